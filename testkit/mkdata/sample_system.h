#pragma once
#include <filesystem>

namespace mkdata {

// The system window and the display-switches window: their frames, function
// buttons, small switches, volume bar and check mark.
int WriteSystemWindowPictures(const std::filesystem::path& dataDir);

}  // namespace mkdata
