/*
 * Checks how a fight's ground is prepared: an entry record is chosen by scene byte or id, the
 * cells of its scene fill the battle grid, and its zones give each side an exit. Tests that load a
 * scene first write small table files and read them in, then call Load, which empties the grid,
 * the entry and the names so that no case sees another's results. The outcome is read from those
 * three objects, while notices end up in a recorder. The exit rule and the music file name are
 * also tested by direct calls without tables.
 */
#include "fight/field/fight_entry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "base/service.h"
#include "fight/grid/battle_grid.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "ground_fixture.h"
#include "seams/widgets.h"
#include "testkit/fight_tables.h"
#include "testkit/notice_boxes.h"
#include "testkit/table_writer.h"

namespace fight_test {
namespace {

// Keeps every notice with its duration in the order shown, so a test can ask for exactly one or
// for none.
struct RecordingNotices final {
  std::vector<std::pair<std::string, int32_t>> Shown;
  void ShowText(const std::string& big5, int32_t ms) { Shown.emplace_back(big5, ms); }
};

class FightEntryTest : public GroundTest {
 protected:
  // The fixture's entries and scenes; the scene table knows the scenes listed.
  void LoadTables(std::vector<uint16_t> knownScenes = {59001, 59007, 59081, 59100}) {
    roots.Write("Data\\Enter.dat", testkit::EnterFile(testkit::FightEntryFixture()));
    roots.Write("Data\\Chip.dat", testkit::ChipFile(testkit::FightSceneFixture()));
    // The scene table needs its home template, 10000.
    std::vector<testkit::TableRow> scenes{testkit::TableRow(gamedb::kSceneFormat, {{gamedb::SceneOffset::Id, 10000}})};
    for (uint16_t id : knownScenes)
      scenes.push_back(testkit::TableRow(gamedb::kSceneFormat, {{gamedb::SceneOffset::Id, id}}));
    roots.Write(gamedb::kSceneFormat.Path, testkit::TableFile(gamedb::kSceneFormat, scenes));
    // The tables are read from the files written above, so every write has to come before these
    // loads.
    tables->FightEntries.LoadFromFile(roots.Files());
    tables->FightScenes.LoadFromFile(roots.Files());
    // ASSERT_TRUE leaves only this helper when it fails, and it needs the helper to return void.
    ASSERT_TRUE(tables->SceneData.LoadFromFile(roots.Files()));
  }

  // Returns what LoadFightScene returns; 0 means that no scene was loaded. Without a ground only
  // the grid, the entry and the names are filled.
  int32_t Load(uint8_t sceneByte, uint32_t entryId, uint8_t useSceneByte = 0, bool fixed = false,
               fight::KP_TBattleGround* ground = nullptr) {
    grid->Clear();
    entry = {};
    names.Names.clear();
    return fight::LoadFightScene(*tables, sceneByte, entryId, useSceneByte, fixed, *grid, entry, ground, names);
  }

  // Row 0 stands for no entry, so callers check that EntryIndex is not 0 before they use this.
  const gamedb::rFightEnterInfo& Record() const { return tables->FightEntries.Row(entry.EntryIndex); }

  std::unique_ptr<gamedb::TGameTables> tables = std::make_unique<gamedb::TGameTables>();
  std::unique_ptr<fight::TBattleGrid> grid = std::make_unique<fight::TBattleGrid>();
  fight::TFightEntry entry;
  fight::TGroundNames names;
  // Declared before noticeSeam, which is built from it; members are destroyed in reverse order, so
  // the recorder also outlives the seam.
  RecordingNotices notices;
  testkit::NoticeBoxes noticeSeam{notices};
};

TEST_F(FightEntryTest, TheEntryComesFromTheSceneByteOrTheId) {
  LoadTables();
  struct Case {
    const char* name;
    uint8_t sceneByte;
    uint32_t entryId;
    uint8_t useSceneByte;
    bool fixed;
    int32_t entryUsed;
    bool notice;
  };
  // Scene byte 7 stands for entry 59007, and 99 for an entry the table lacks. The notice appears
  // only when an id was really asked for and not found: 77777 brings it, while byte 99 and a fixed
  // layout with id 0 fall back to 59001 silently.
  for (const Case& c : std::vector<Case>{
           {"id 0, scene 7: 59007 without notice", 7, 0, 0, false, 59007, false},
           {"an id is used when the choice byte is 0", 7, 59008, 0, false, 59008, false},
           {"the choice byte keeps the scene byte", 7, 59008, 1, false, 59007, false},
           {"a fixed layout always takes the id", 7, 40001, 1, true, 40001, false},
           {"an unknown id falls back to 59001 with the notice", 7, 77777, 0, false, 59001, true},
           {"an unknown scene byte falls back without notice", 99, 0, 0, false, 59001, false},
           {"a fixed layout with id 0 falls back", 7, 0, 0, true, 59001, false},
       }) {
    SCOPED_TRACE(c.name);
    notices.Shown.clear();
    Load(c.sceneByte, c.entryId, c.useSceneByte, c.fixed);
    // EntryId keeps the id that was asked for, even 77777; the record in use is reached through
    // EntryIndex.
    EXPECT_EQ(entry.EntryId, c.entryId);
    ASSERT_NE(entry.EntryIndex, 0);
    EXPECT_EQ(Record().EntryId, c.entryUsed);
    if (c.notice) {
      ASSERT_EQ(notices.Shown.size(), 1u);
      EXPECT_EQ(notices.Shown[0], std::make_pair(base::Big5Text("資料檔有誤"), 2000));
    } else {
      EXPECT_TRUE(notices.Shown.empty());
    }
  }
}

TEST_F(FightEntryTest, NoEntryAtAllLeavesTheFieldAlone) {
  roots.Write("Data\\Enter.dat", testkit::EnterFile({testkit::FightEntryRecord(59007, 59007, {})}));
  tables->FightEntries.LoadFromFile(roots.Files());
  // Scene byte 8 asks for 59008, and the fallback 59001 is missing as well, since the table holds
  // 59007 alone.
  EXPECT_EQ(Load(8, 0), 0);
  EXPECT_EQ(entry.EntryIndex, 0);
  EXPECT_EQ(grid->BaseWalkMap[20][40], fight::kWalkFree) << "the walk map is not touched";
}

TEST_F(FightEntryTest, SceneCellsFillTheGrid) {
  LoadTables();
  ASSERT_NE(Load(7, 0), 0);
  struct Case {
    int32_t col, row;
    uint8_t kind, cost, height, walk;
  };
  // Walking does not follow from the kind alone: the cell at (21,40) has kind 4 and a cost of 2
  // but is blocked, while its neighbours of kinds 6 and 5 are free. Both kind-0 cells are blocked,
  // one of them with a cost.
  for (const Case& c : std::vector<Case>{{20, 40, 1, 4, 2, fight::kWalkFree},
                                         {21, 40, 4, 2, 0, fight::kWalkBlocked},  // a field cell, but blocked
                                         {22, 40, 6, 2, 0, fight::kWalkFree},
                                         {23, 40, 5, 2, 0, fight::kWalkFree},
                                         {26, 40, 3, 6, 1, fight::kWalkFree},
                                         {25, 41, 0, 2, 0, fight::kWalkBlocked},
                                         {27, 40, 0, 0, 0, fight::kWalkBlocked}}) {
    SCOPED_TRACE(testing::Message() << c.col << "," << c.row);
    const fight::TBattleCell& cell = grid->Cell(c.col, c.row);
    EXPECT_EQ(cell.Kind, c.kind);
    EXPECT_EQ(cell.MoveCost, c.cost);
    EXPECT_EQ(cell.Height, c.height);
    EXPECT_EQ(grid->BaseWalkMap[c.col][c.row], c.walk);
  }
  EXPECT_TRUE(grid->IsFieldCell(21, 40));
  EXPECT_TRUE(grid->IsRiverCell(22, 40));
  // The lookup runs backwards: it is given the cell where a link ends and returns the cell where
  // the link starts. The point (0,0) means that no link ends there.
  EXPECT_EQ(grid->LinkSourceOf(20, 40, false), (TPoint{23, 40}));
  EXPECT_EQ(grid->LinkSourceOf(25, 43, false), (TPoint{0, 0})) << "a kind-0 cell leaves no link source";
  EXPECT_EQ(grid->Cell(24, 40).LinkCol, 60) << "a link outside the grid is kept but leads nowhere";
}

TEST_F(FightEntryTest, AnUnknownSceneFallsBackTo59081) {
  // Two steps fail in turn: 59007 is unknown to the scene table, so 59081 is tried, and that has
  // no cells to load. The entry was chosen before this, so its index stays set although the result
  // is 0.
  LoadTables({59001, 59100});  // 59007 not in the scene table, 59081 not in Chip.dat
  EXPECT_EQ(Load(7, 0), 0);
  EXPECT_NE(entry.EntryIndex, 0);
  EXPECT_EQ(grid->Cell(20, 40).Kind, 0);
}

TEST_F(FightEntryTest, ExitCellsFromTheZones) {
  struct Case {
    const char* name;
    std::vector<testkit::FightZone> zones;
    std::array<int32_t, 4> exits;
  };
  // A zone is column, row and kind; the exits are side 1's column and row, then side 2's. In the
  // first case side 2 gets zone 2, (2,20), and side 1 the last zone of kind 2, (6,60).
  for (const Case& c : std::vector<Case>{
           {"6 zones, first of kind 3: side 2 leaves by zone 2; side 1 by the last kind 2",
            {{1, 10, 3}, {2, 20, 3}, {3, 30, 2}, {4, 40, 2}, {5, 50, 3}, {6, 60, 2}},
            {6, 60, 2, 20}},
           {"5 zones, first of kind 2: side 1 leaves by zone 3; side 2 by the last kind 3",
            {{1, 10, 2}, {2, 20, 3}, {3, 30, 2}, {4, 40, 3}, {5, 50, 2}},
            {3, 30, 4, 40}},
           {"no zones of a kind keep that side's exit", {{1, 10, 1}, {2, 20, 3}}, {7, 7, 2, 20}},
           {"no zones at all", {}, {7, 7, 7, 7}},
       }) {
    SCOPED_TRACE(c.name);
    gamedb::rFightEnterInfo record;
    record.CellCount = static_cast<uint8_t>(c.zones.size());
    // Zones are numbered from 1, so the list is one longer than the count and entry 0 stays empty.
    record.Cells.resize(c.zones.size() + 1);
    for (std::size_t i = 0; i < c.zones.size(); ++i)
      record.Cells[i + 1] = {c.zones[i][0], c.zones[i][1], c.zones[i][2]};
    // No zone uses the pair (7,7), so a 7 in the result shows an exit that was left as it was.
    std::array<int32_t, 4> exits{7, 7, 7, 7};
    fight::SetExitCells(record, exits);
    EXPECT_EQ(exits, c.exits);
  }
}

TEST_F(FightEntryTest, TheDemoEntryLaysOutItsGroundAndExits) {
  LoadTables();
  WritePictures({{"59001", testkit::SolidBmp(16, 16, {90, 140, 60})}});
  // Load is given a ground only in this test, which is what lets it check the draw mode and layer
  // as well as the grid.
  fight::KP_TBattleGround& g = MakeGround();
  g.ResetForFight();
  EXPECT_NE(Load(1, 0, 0, false, &g), 0);
  EXPECT_EQ(g.DrawMode, fight::kGroundTwoLayers);
  EXPECT_EQ(g.Layer1On, 1);
  // The names include 59002 although only the picture of 59001 was written.
  EXPECT_EQ(names.Names, (std::vector<std::string>{"59001", "0", "59002"}));
  EXPECT_EQ(entry.ExitCells, (std::array<int32_t, 4>{5, 44, 10, 36}))
      << "zone 3 for side 1, the last of kind 3 for side 2";
  EXPECT_EQ(grid->CellHeightOffset(14, 46), -100);
  EXPECT_EQ(grid->LinkSourceOf(13, 44, false), (TPoint{12, 42}));
  EXPECT_EQ(grid->Cell(5, 40).Kind, fight::kCellMeEnter);
  EXPECT_EQ(grid->Cell(9, 30).Kind, fight::kCellEnemyEnter);
}

TEST(FightMusic, ByNumberOrSiege) {
  // The number is padded to four digits, so 12 becomes 0012. With number 0 a siege takes 0046, and
  // otherwise the last argument is returned unchanged.
  EXPECT_EQ(fight::FightMusicFile("D\\", 12, false, "x"), "D\\Sound\\BGM0012.wav");
  EXPECT_EQ(fight::FightMusicFile("", 0, true, "x"), "Sound\\BGM0046.wav");
  EXPECT_EQ(fight::FightMusicFile("", 0, false, "x"), "x");
}

}  // namespace
}  // namespace fight_test
