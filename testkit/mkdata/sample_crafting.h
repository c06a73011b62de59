#pragma once
// The pictures of the crafting windows: the compound window and its amount
// dialog, the brewing window, the cauldron's 24 frames, the level buttons, and the first area
// title the screen effect plays ("T1", 7 frames).
#include <vector>

#include "testkit/picture_archive_writer.h"
#include "testkit/table_writer.h"

namespace mkdata {

std::vector<testkit::ArchiveMember> CraftingPictures();
// The compound window's items of the item table (sample_tables.h names them).
std::vector<testkit::TableRow> CraftingItemRows();

}  // namespace mkdata
