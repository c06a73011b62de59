#pragma once
// The demo role's house: scene 63501, its map and the seven room
// backgrounds, the furniture rows of Item.Dat and their pictures, and the
// pieces the demo server lists when the role walks in.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "base/types.h"
#include "testkit/furniture_rows.h"
#include "testkit/pack_writer.h"
#include "testkit/table_writer.h"

namespace mkdata {

inline constexpr uint16_t kHouseSceneId = 63501;
// The first scene's door into the house, and where the role arrives: the
// middle of cell (36, 48) of the house grid.
inline constexpr TPoint kHouseDoorAt{1300, 300};
inline constexpr TPoint kHouseArrival{457, 687};

inline constexpr uint16_t kHouseCarrier = 38049, kHouseVase = 39110, kHouseFixture = 39031, kHouseSeat = 39046,
                          kHouseGate = 39052, kHouseWardrobe = 39120, kHouseBed = 39123, kHouseLamp = 39122,
                          kHouseFloor = 39062, kHouseWall = 39064, kHouseWallEdge = 39065, kHousePillar = 39300;

std::vector<testkit::FurnitureSpec> SampleHouseItems();
std::vector<testkit::TableRow> SampleHouseItemRows();
// The house's map under a map number: the scene's own, and 10000, the map
// every house floor loads.
inline constexpr uint16_t kHouseFloorMap = 10000;
testkit::PackMember SampleHouseMap(uint16_t number);
int WriteSampleHouse(const std::filesystem::path& dataDir);

}  // namespace mkdata
