#pragma once
#include <filesystem>

namespace mkdata {

// The black list's window (in the white skin, where it is looked for), the
// notice board's windows and buttons and the leave-word board's buttons.
int WriteBoardPictures(const std::filesystem::path& dataDir);

}  // namespace mkdata
