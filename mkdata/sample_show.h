#pragma once
// The fighters on show: the cut-in banner, the portrait frame's pictures
// (frames, backgrounds, border tiles and corners), the siege side markers,
// the information panel's back, and the portrait sprites whose portrait pose
// is the framed kind: the players' portrait family and the monsters' one.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "testkit/picture_archive_writer.h"
#include "testkit/sprite_writer.h"

namespace mkdata {

// The monsters' framed portrait shape. The shared NPC family finds 8200 in
// "008_a01", the last of its sets whose first shape (8164) is not above it.
inline constexpr uint16_t kMonsterPortraitShape = 8200;
inline constexpr const char* kMonsterPortraitSet = "008_a01";
inline constexpr uint16_t kMonsterPortraitSetFirst = 8164;
// Its one frame: 70 x 80 pixels of one colour.
inline constexpr uint16_t kMonsterPortraitW = 70, kMonsterPortraitH = 80;
inline constexpr testkit::SpriteRgb kMonsterPortraitColour{150, 110, 70};

// The looks the cut-in figure sets cover.
inline constexpr size_t kCutInLooks = 16;

std::vector<testkit::ArchiveMember> ShowPictures();
// The sprite sets "004f", "005f", "008_a01" and the cut-in figures "004Sh"
// and "005Sh"; the files written.
int WriteShowSprites(const std::filesystem::path& dataDir);

}  // namespace mkdata
