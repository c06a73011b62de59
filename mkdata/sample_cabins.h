#pragma once
// The cabins of the sample data: the cabin items with their figures, the
// style items, the figures of every style and the style window's pictures.
#include <filesystem>
#include <map>
#include <vector>

#include "testkit/sprite_writer.h"
#include "testkit/table_writer.h"

namespace mkdata {

inline constexpr uint16_t kCabinFigure = 9090, kHomeFigure = 9091;
// The first style set's kit.
inline constexpr uint16_t kCabinStyleKit = 34022;

// Items 36002 (a cabin) and 36003 (a home) with their figures as link
// words, and the style items 34022 and 34160.
std::vector<testkit::TableRow> CabinItemRows();
// The shapes of set "009" (from 9000) by row: the two cabin figures, the
// looks of both style sets and the general figure 9083, each in poses 0..2.
std::map<int, testkit::SpriteShape> CabinSpriteRows();
// The style window's skin and "default\Form_Pattern"; the number of files.
int WriteCabinPictures(const std::filesystem::path& dataDir);

}  // namespace mkdata
