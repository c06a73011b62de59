#pragma once
// The mini-games' pictures: the start windows, the exit buttons, the
// score and time labels and digits, and each game's board and strips,
// written into both skins.
#include <filesystem>

namespace mkdata {

int WriteMiniGamePictures(const std::filesystem::path& dataDir);

}  // namespace mkdata
