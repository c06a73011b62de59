#pragma once
// The fighters on show: the cut-in banner, the portrait frame's pictures
// (frames, backgrounds, border tiles and corners), the siege side markers,
// the information panel's back, and the portrait sprites whose portrait pose
// is the framed kind: the players' portrait family and the monsters' one.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "testkit/picture_archive_writer.h"

namespace mkdata {

// The monsters' framed portrait shape (the first of the "008un" set).
inline constexpr uint16_t kMonsterPortraitShape = 8200;

// The looks the cut-in figure sets cover.
inline constexpr size_t kCutInLooks = 16;

std::vector<testkit::ArchiveMember> ShowPictures();
// The sprite sets "004f", "005f", "008un" and the cut-in figures "004Sh"
// and "005Sh"; the files written.
int WriteShowSprites(const std::filesystem::path& dataDir);

}  // namespace mkdata
