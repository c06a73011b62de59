/*
 * Assembles fight entries, fight scenes and structure lists in memory from literal values. Small
 * builders place plain arguments into record fields, and the demo, walled and fixture functions
 * feed them cells, zones and ids. An entry names its scene by SceneId, while zones, links and
 * structures refer to cells by column and row, so shifting a grid means shifting all of these with
 * it. Results are returned by value and share no state.
 */
#include "testkit/fight_tables.h"

#include "base/types.h"

#include <utility>

namespace testkit {

EnterRecord FightEntryRecord(int32_t entryId, uint16_t sceneId, std::vector<FightZone> zones) {
  EnterRecord r;
  r.EntryId = entryId;
  r.SceneId = sceneId;
  r.Cells = std::move(zones);
  return r;
}

ChipRecord::Cell FightChipCell(uint8_t col, uint8_t row, uint8_t kind, uint8_t cost, int32_t linkCol, int32_t linkRow,
                               uint8_t height) {
  ChipRecord::Cell c;
  // The order matters beyond this function: DemoFightScene finds its link cells again by Bytes[0]
  // as column and Bytes[1] as row.
  c.Bytes = {col, row, kind, cost};
  c.Link1 = linkCol;
  c.Link2 = linkRow;
  c.Byte12 = height;
  return c;
}

ChipRecord FightSceneRecord(uint16_t sceneId, uint8_t layout, uint16_t ground, uint16_t third,
                            std::vector<ChipRecord::Cell> cells, int32_t offsetX, int32_t offsetY) {
  ChipRecord r;
  r.Value0 = ground;
  r.Value2 = layout;
  r.SceneId = sceneId;
  r.Value5 = third;
  r.Cells = std::move(cells);
  r.Int1 = offsetX;
  r.Int2 = offsetY;
  return r;
}

EnterRecord DemoFightEntry() {
  return FightEntryRecord(kDemoFightScene, kDemoFightScene,
                          {{5, 40, 2}, {5, 42, 2}, {5, 44, 2}, {9, 30, 3}, {10, 34, 3}, {10, 36, 3}});
}

ChipRecord DemoFightScene() {
  std::vector<ChipRecord::Cell> cells;
  // Row by row, 20 rows of 12 columns give 240 cells. The kind regions below do not overlap, so
  // the order of those tests does not matter; a cell that matches none stays kind 1 at height 0.
  for (uint8_t row = 27; row <= 46; ++row) {
    for (uint8_t col = 3; col <= 14; ++col) {
      uint8_t kind = 1, height = 0;
      if (col <= 6 && row >= 38) kind = 2;                     // the own side's entry corner
      if (col >= 8 && col <= 11 && row <= 37) kind = 3;        // the enemy's
      if (col >= 13 && row >= 42) height = row >= 45 ? 2 : 1;  // a raised corner
      if (col == 14 && row <= 29) kind = 5;                    // the escape cells
      if (col == 3 && row <= 30) kind = 6;                     // a stream
      cells.push_back(FightChipCell(col, row, kind, 1, 0, 0, height));
    }
  }
  // Two steps up onto the raised corner lead to its top cells.
  for (ChipRecord::Cell& c : cells) {
    // The links need the finished list, as they are set on cells found by position. (12, 42) leads
    // to (13, 44) at height 1, and (12, 45) to (13, 46) at height 2.
    if (c.Bytes[0] == 12 && c.Bytes[1] == 42) c.Link1 = 13, c.Link2 = 44;
    if (c.Bytes[0] == 12 && c.Bytes[1] == 45) c.Link1 = 13, c.Link2 = 46;
  }
  return FightSceneRecord(kDemoFightScene, 2, kDemoGroundPicture, kDemoSkyPicture, std::move(cells));
}

std::vector<ChipRecord::Object> DemoFightSceneObjects() {
  // Map pixels of the picture's corner: the bed between the two sides, the
  // lamp on the own side, the tree on the enemy's.
  return {{kFlowerBedObject, 520, 1115}, {20002, 570, 1025}, {20001, 970, 885}};
}

std::vector<int32_t> StructureElements() {
  return {20180, 20181, kTreadElement, 20190, 20191, 20200, 20201, 20210, 20240, 20241, 20250, 20251,
          20260, 20261, 20270,         20271, 20280, 20281, 20290, 20291, 20292, 20293, 20300};
}

std::vector<FightStructure> DemoFightStructures() {
  // (7, 36) and its right-bottom neighbour (7, 37), on the own side.
  return {{1, kWallElement, 7, 36, 0, 1, 100, 122}, {2, kWallElement, 7, 37, 0, 1, 100, 122}};
}

EnterRecord WalledFightEntry() {
  return FightEntryRecord(kWalledFightEntry, kWalledFightEntry, {{8, 60, 2}, {10, 60, 2}, {8, 30, 3}, {10, 30, 3}});
}

ChipRecord WalledFightScene() {
  std::vector<ChipRecord::Cell> cells;
  // Covers columns 2..25 and rows 25..64, 960 cells of kind 1, so the entry zones and the
  // structures of the walled fight all land on existing cells.
  for (uint8_t row = 25; row <= 64; ++row)
    for (uint8_t col = 2; col <= 25; ++col) cells.push_back(FightChipCell(col, row, 1));
  ChipRecord scene = FightSceneRecord(kWalledFightEntry, 2, kDemoGroundPicture, kDemoSkyPicture, std::move(cells));
  // The world's sample tree (ground object 20001) beside the wall.
  scene.Objects = {{20001, 1200, 700}};
  return scene;
}

std::vector<FightStructure> WalledFightStructures() {
  std::vector<FightStructure> list;
  uint8_t slot = 0;
  // The wall runs right-top from (4, 46) to (14, 26), the gate in its middle.
  TPoint cell{4, 46};
  // The column grows only when leaving an odd row, so two steps move one column right and two rows
  // up: (4, 46), (4, 45), (5, 44). Piece k = 10 is the gate at (9, 36), and k = 20 ends the wall
  // at (14, 26).
  for (int32_t k = 0; k < 21; ++k) {
    const bool gate = k == 10;
    list.push_back({++slot, gate ? kGateElement : kWallElement, cell.X, cell.Y, 0, 2, 100, uint16_t(gate ? 120 : 122)});
    cell = {cell.Y % 2 ? cell.X + 1 : cell.X, cell.Y - 1};
  }
  // Slots go on from the wall's 1..21, so the treads take 22..29. Each pass adds one tread of side
  // 1 in row 56 and one of side 2 in row 34, six columns further right.
  for (int32_t col : {6, 8, 10, 12}) {
    list.push_back({++slot, kTreadElement, col, 56, 0, 1, 100, 117});
    list.push_back({++slot, kTreadElement, col + 6, 34, 0, 2, 100, 117});
  }
  return list;
}

std::vector<EnterRecord> FightEntryFixture() {
  // Four of these entries share scene 59007, so entry id and scene id must not be taken as equal:
  // 59008, 59250 and 59253 have no scene of their own.
  return {
      DemoFightEntry(),
      FightEntryRecord(59007, 59007, {{20, 40, 3}, {20, 42, 3}, {20, 44, 2}, {22, 40, 2}, {24, 40, 3}, {26, 40, 2}}),
      FightEntryRecord(59008, 59007, {{20, 40, 2}, {20, 42, 3}, {20, 44, 2}, {22, 40, 3}, {24, 40, 2}}),
      FightEntryRecord(59250, 59007, {{10, 20, 3}, {10, 21, 3}, {30, 40, 2}}),
      FightEntryRecord(59253, 59007, {{10, 20, 3}, {30, 40, 2}}),
      FightEntryRecord(kFixedLayoutEntry, 59100, {{5, 24, 2}, {6, 24, 2}, {10, 24, 3}, {11, 24, 3}}),
  };
}

std::vector<ChipRecord> FightSceneFixture() {
  // The gaps are part of the fixture: (25, 40) is absent, the link of (23, 40) leads to the listed
  // cell (20, 40), and those of (24, 40) and (25, 41) lead to cells that are not in the list.
  std::vector<ChipRecord::Cell> cells{
      FightChipCell(20, 40, 1, 2, 0, 0, 2),
      FightChipCell(21, 40, 4),
      FightChipCell(22, 40, 6),
      FightChipCell(23, 40, 5, 1, 20, 40),
      FightChipCell(24, 40, 2, 1, 60, 40),
      FightChipCell(26, 40, 3, 3, 0, 0, 1),
      FightChipCell(70, 40, 1),
      FightChipCell(25, 41, 0, 1, 25, 43),
  };
  std::vector<ChipRecord::Cell> arena;
  // Columns 8 and 9 are left out, which splits the arena into two blocks; the fixed-layout entry
  // has two zones in each.
  for (uint8_t row = 24; row <= 31; ++row)
    for (uint8_t col : {3, 4, 5, 6, 7, 10, 11}) arena.push_back(FightChipCell(col, row, 1));
  return {DemoFightScene(), FightSceneRecord(59007, 3, 59007, 0, std::move(cells), 40, 20),
          FightSceneRecord(59100, 1, 59100, 0, std::move(arena))};
}

}  // namespace testkit
