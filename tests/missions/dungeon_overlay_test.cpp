// The running dungeon's time and win conditions over the screen: over the
// world the time stands at the top centre and the conditions at (600, 50);
// over a fight both start at (9, 205), the conditions a line lower. Nothing
// is drawn before the dungeon runs or outside its scenes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "missions/dungeons.h"
#include "missions/dup_mis_form.h"
#include "net/protocol.h"
#include "testkit/local_player_maker.h"
#include "testkit/table_writer.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"

namespace missions {
namespace {

struct Line {
  int32_t X, Y;
  std::string Text;
  bool operator==(const Line&) const = default;
};

class DungeonOverlay : public testkit::WidgetFixture {
 protected:
  DungeonOverlay() {
    testkit::TableRow statue(gamedb::kNpcFormat);
    statue.Set(gamedb::NpcOffset::Id, 300).Text(gamedb::NpcOffset::Name, base::Big5Text("石像"));
    roots_.Write("Data/Npc.Dat", testkit::TableFile(gamedb::kNpcFormat, {statue}));
    tables_.Npc.LoadFromFile(roots_.Files());
    dungeons_.AddDungeon(12001, 0);  // kind 1: scenes 63001..63010
    player_.Player().SceneNo = 63001;
    dungeons_.DupState = 2;
    window_.Record.MinutesLeft = 75;
    window_.Record.Conditions[1] = {0, 300, 3, 1};
  }
  std::vector<Line> Drawn(int32_t x, int32_t y, bool fight) {
    h.Texts.clear();
    dungeons_.DrawTimeLeft(x, y, fight);
    std::vector<Line> lines;
    for (const media::TTextOutCall& t : h.Texts) lines.push_back({t.X, t.Y, t.Text});
    return lines;
  }

  testkit::TempRoots roots_;
  testkit::LocalPlayerMaker player_{&roots_.Files()};
  gamedb::TGameTables tables_;
  net::TFConnect connect_;
  TDungeons dungeons_{connect_, [this] { return &tables_; }};
  base::ScopedService<seams::Missions> seam_{dungeons_};
  TDupMisForm window_;
};

TEST_F(DungeonOverlay, OverTheWorldAndOverAFight) {
  const std::string time = base::Big5Text("1小時15分鐘"), goal = base::Big5Text("勝利條件:"),
                    statue = base::Big5Text("石像") + " 1/3";
  EXPECT_EQ(
      Drawn(600, 50, false),
      (std::vector<Line>{{335, 10, base::Big5Text("剩餘時間:")}, {407, 10, time}, {600, 50, goal}, {600, 65, statue}}));
  EXPECT_EQ(
      Drawn(9, 205, true),
      (std::vector<Line>{{9, 205, base::Big5Text("剩餘時間:")}, {81, 205, time}, {9, 220, goal}, {9, 235, statue}}));
  // Every condition met: the mission is done.
  window_.Record.Conditions[1].Done = 3;
  EXPECT_EQ(Drawn(9, 205, true).back(), (Line{9, 235, base::Big5Text("任務已完成")}));
  // Joined but not started, or outside the dungeon's scenes: nothing.
  dungeons_.DupState = 1;
  EXPECT_TRUE(Drawn(600, 50, false).empty());
  dungeons_.DupState = 2;
  player_.Player().SceneNo = 500;
  EXPECT_TRUE(Drawn(600, 50, false).empty());
}

}  // namespace
}  // namespace missions
