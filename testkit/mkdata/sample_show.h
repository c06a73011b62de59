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

std::vector<testkit::ArchiveMember> ShowPictures();
// The sprite sets "004f", "005f" and "008un"; the files written.
int WriteShowSprites(const std::filesystem::path& dataDir);

}  // namespace mkdata
