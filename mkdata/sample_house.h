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
// A house's exit: event door 1 of the houses' events, grid cells
// (21, 36)..(22, 37), so map pixels 400..440 x 700..740; the exits table
// names its middle. Through it the role comes out below the house doors.
inline constexpr TPoint kHouseExitCell{21, 36}, kHouseExitLastCell{22, 37};
inline constexpr TPoint kHouseExitAt{420, 720};
inline constexpr TPoint kHouseDoorArrival{1300, 380};
// The neighbour's house, behind a door of the first scene above the role's.
inline constexpr uint16_t kNeighbourHouseSceneId = 63502;
inline constexpr TPoint kNeighbourDoorAt{1300, 200};
// The stairs to the special floor of kind 1: the middle of cell (43, 49) of
// the house grid leads to scene 10081, which the house shows as its zone 2,
// and the role arrives near the floor's second item spot.
inline constexpr uint16_t kSpecialFloorScene = 10081;
inline constexpr uint8_t kSpecialFloorZone = 2;
inline constexpr TPoint kHouseStairsAt{637, 807};
inline constexpr TPoint kSpecialFloorArrival{700, 700};
// Its stairs up, back to the house's floor (the demo server's, not the exits table's).
inline constexpr TPoint kSpecialFloorStairsUp{500, 700};

inline constexpr uint16_t kHouseCarrier = 38049, kHouseVase = 39130, kHouseFixture = 39031, kHouseSeat = 39046,
                          kHouseGate = 39052, kHouseWardrobe = 39120, kHouseBed = 39123, kHouseLamp = 39122,
                          kHouseFloor = 39062, kHouseWall = 39064, kHouseWallEdge = 39065, kHousePillar = 39300;
// The wall lamp hangs on either wall line: its second picture is the next.
inline constexpr uint16_t kHouseFixturePicture = 30148;
// The piggy bank (the item a click opens the silver-coin store for).
inline constexpr uint16_t kHousePiggy = 39121;
// The recycling machine: bag items dropped on it are destroyed or recycled.
inline constexpr uint16_t kHouseRecycler = 38055, kHouseRecyclerPicture = 30140;
// The item whose two pictures stand for the wall lines under a dragged
// wall piece (the lamp of the back wall hangs on pillars).
inline constexpr uint16_t kHouseWallPicture = 39041;

std::vector<testkit::FurnitureSpec> SampleHouseItems();
std::vector<testkit::TableRow> SampleHouseItemRows();
// The house's map under a map number: the scene's own, and 10000, the map
// every house floor loads.
inline constexpr uint16_t kHouseFloorMap = 10000;
testkit::PackMember SampleHouseMap(uint16_t number);
// The special floor's map: every cell open over its own ground.
testkit::PackMember SampleSpecialFloorMap();
int WriteSampleHouse(const std::filesystem::path& dataDir);

}  // namespace mkdata
