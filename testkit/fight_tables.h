#pragma once
// Fight entries (Data\Enter.dat) and fight scenes (Data\Chip.dat) for tests
// and the sample data: builders for one record, the demo fight's ground
// (entry and scene 59001) and a small set of entries and scenes that show the
// cases of the fight set-up (zones of kinds 2 and 3, safe zones, links,
// heights, kind-4 and kind-6 cells, a fixed-layout entry).
#include <array>
#include <cstdint>
#include <vector>

#include "testkit/table_writer.h"

namespace testkit {

using FightZone = std::array<uint8_t, 3>;  // column, row, kind (or safe-zone shape)

EnterRecord FightEntryRecord(int32_t entryId, uint16_t sceneId, std::vector<FightZone> zones);
ChipRecord::Cell FightChipCell(uint8_t col, uint8_t row, uint8_t kind, uint8_t cost = 1, int32_t linkCol = 0,
                               int32_t linkRow = 0, uint8_t height = 0);
// layout: 1 a map, 2 two picture layers (ground picture and JPEG grid), 3 one
// JPEG grid; offsets: the scene's placement of the layers.
ChipRecord FightSceneRecord(uint16_t sceneId, uint8_t layout, uint16_t ground, uint16_t third,
                            std::vector<ChipRecord::Cell> cells, int32_t offsetX = 0, int32_t offsetY = 0);

// The demo fight: 12 x 20 cells (columns 3..14, rows 27..46), heights 0..2,
// two links, the own side's entry cells around (5, 40) and the enemy's
// around (9, 30); the ground picture 59001 over the JPEG grid 59002.
inline constexpr uint16_t kDemoFightScene = 59001;
inline constexpr uint16_t kDemoGroundPicture = 59001, kDemoSkyPicture = 59002;
inline constexpr int32_t kDemoGroundWidth = 1500, kDemoGroundHeight = 1250;
EnterRecord DemoFightEntry();
ChipRecord DemoFightScene();
// The ground objects the sample data sets on the demo fight's scene: a flat
// flower bed (ground object 20004, under everything) and the world's tree
// and lamp (20001, 20002, standing among the fighters).
inline constexpr int32_t kFlowerBedObject = 20004;
std::vector<ChipRecord::Object> DemoFightSceneObjects();

// The scene elements of the structures on the fight grid (20180..20300):
// walls of building kind 122 (20241 as set, the rest their joined variants),
// gates of kind 120 (20201 as set) and the tread plate of kind 117. A
// definition's one cell (1, 1) lands on the cell the structure is set on.
inline constexpr int32_t kWallElement = 20241, kGateElement = 20201, kTreadElement = 20185;
std::vector<int32_t> StructureElements();
// One structure of an 11/251 list.
struct FightStructure {
  uint8_t Slot = 0;
  int32_t Element = 0;
  int32_t Col = 0, Row = 0;
  uint8_t Value = 0, Side = 1;
  uint16_t Max = 100, Kind = 0;
};
// The demo fight's two walls, side by side between the fighters.
std::vector<FightStructure> DemoFightStructures();
// The walled fight 59300 on scene 59300 (24 x 40 cells): a wall of kind 122
// across the middle with a gate of kind 120 in it, and treads of kind 117 on
// each side's approach.
inline constexpr int32_t kWalledFightEntry = 59300;
EnterRecord WalledFightEntry();
ChipRecord WalledFightScene();
std::vector<FightStructure> WalledFightStructures();

// Fixture entries: 59001 (the demo), 59007 (6 zones, the first of kind 3),
// 59008 (5 zones, the first of kind 2), 59250 and 59253 (shape-3 and shape-2
// zones), 40001 (the fixed-layout arena on scene 59100).
inline constexpr int32_t kFixedLayoutEntry = 40001;
std::vector<EnterRecord> FightEntryFixture();
// Fixture scenes in ascending order: 59001, 59007 (one JPEG layer, cells of
// every kind, links and heights), 59100 (the arena, a map).
std::vector<ChipRecord> FightSceneFixture();

}  // namespace testkit
