#pragma once
// The item-use tools of the bag and their windows: the charm magnet, a worn
// motorbike for vehicle repair, the sewing kit and two hats to sew, a hair
// dye, the collection book, a blueprint with its formula and the victory
// medal.
#include <cstdint>
#include <vector>

#include "testkit/picture_archive_writer.h"
#include "testkit/table_writer.h"

namespace mkdata {

inline constexpr uint16_t kDemoMagnetId = 34021;
inline constexpr uint16_t kDemoBikeId = 48001;  // vehicle kind 6: 4 points to repair
inline constexpr uint16_t kDemoSewingKitId = 34167;
inline constexpr uint16_t kDemoFlowerHatId = 20011, kDemoStrawHatId = 20012;  // kind 1
inline constexpr uint16_t kDemoHairDyeId = 30040;                             // type 56
inline constexpr uint16_t kDemoCollectionBookId = 30041;                      // type 101
inline constexpr uint16_t kDemoBlueprintId = 30042;                           // type 103
inline constexpr uint16_t kDemoCartModelId = 48101;                           // the blueprint's product
inline constexpr uint16_t kDemoMedalId = 34165;  // the victory medal: wins the fight it is used in
// Two monsters of the collection book, with collection keys 1 and 2.
inline constexpr uint16_t kDemoSquirrelId = 20105, kDemoWaspId = 20106;

std::vector<testkit::TableRow> ItemToolItemRows();
std::vector<testkit::TableRow> ItemToolNpcRows();
// The blueprint's formula (Data\Compound2.Dat).
std::vector<testkit::TableRow> ItemToolRecipeRows();
std::vector<testkit::ArchiveMember> ItemToolPictures();

}  // namespace mkdata
