#pragma once
// The pictures of the crafting windows: the compound window and its amount
// dialog, the brewing window, the cauldron's 24 frames, the level buttons, the
// first area title the screen effect plays ("T1", 7 frames), the making
// information window and its signs, and the life skills window's skin.
#include <vector>

#include "testkit/picture_archive_writer.h"
#include "testkit/table_writer.h"

namespace mkdata {

// Those whose names no archive entry holds lie loose in the skin folders
// (SavePictureArchive).
std::vector<testkit::ArchiveMember> CraftingPictures();
// The making utensils of the house: a workbench, a furnace beside it (the
// two together make more of each product) and the brewing barrel; the drink
// the barrel brews.
inline constexpr uint16_t kDemoWorkbenchId = 39075, kDemoFurnaceId = 39082, kDemoBarrelId = 39002;
inline constexpr uint16_t kDemoDrinkId = 32029;
// The bracelet takes an hour at the workbench.
inline constexpr uint16_t kDemoBraceletMinutes = 60;
// The workbench's picture in the house, and its work frames "-01".."-06".
inline constexpr uint16_t kDemoWorkbenchPicture = 30115;

// The compound window's items of the item table (sample_tables.h names
// them), the utensils and the drink.
std::vector<testkit::TableRow> CraftingItemRows();
// The making recipes of the three utensils (Data\Compound2.Dat).
std::vector<testkit::TableRow> CraftingRecipeRows();

}  // namespace mkdata
