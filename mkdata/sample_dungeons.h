#pragma once
// The pictures of the dungeon window and the detail window, written into
// both skins.
#include <filesystem>

namespace mkdata {

int WriteDungeonPictures(const std::filesystem::path& dataDir);

}  // namespace mkdata
