// Map NPCs on a real map's walk grid and the test clock: the cells they
// block, their timed states and the way each move mode walks its path.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/persons/map_npc.h"
#include "base/service.h"
#include "local_record_fake.h"
#include "platform/devices/surface.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "seams/events_scripts.h"
#include "seams/guild.h"
#include "seams/items_objects.h"
#include "seams/player_values.h"
#include "world/map_object.h"
#include "world/world_objects.h"

namespace actors {
namespace {

using TCells = std::set<std::pair<int32_t, int32_t>>;

// Runs map NPCs on a walk grid cleared to open ground and checks both the records and the cells
// they leave marked. The fixture places one NPC in slot 1503; Run advances the clock 30 ms before
// each Tick, and Blocked gathers the cells that carry the kNpcStands bit. Walking, hiding, showing
// and placing an NPC also free or mark cells, so tests compare position and grid together. Where
// an NPC depends on items, the guild or scripts, a local fake takes that service's place for the
// length of the test.
class NpcTest : public ::testing::Test {
 protected:
  NpcTest() : clock(1000, 46000.0), scoped(clock), world(surface) {
    world.CreateMap("", {});
    Map().Width = Map().Height = 18000;
    for (auto& column : Map().Grid) column.fill(world::kOpenGround);
    InstallPeopleWithLocalRecord(seams_, world, [] { return nullptr; });
    npc.InitSpeed();
    npc.Id = 20100;
    npc.MoveMode = 1;
    npc.TimedState = 1;
    // Cells are 20 pixels wide and the index is one higher: 205 / 20 + 1 = 11 and 305 / 20 + 1 =
    // 16. Placing the NPC this way marks nothing; that takes MarkCell.
    npc.SetPosition(205, 305);  // walk-grid index (11, 16)
    npc.LastMoveTick = clock.TickCount();
  }
  world::TMap& Map() { return *world.Map(); }
  TCells Blocked() const {
    TCells cells;
    // Only the one bit is tested, so the ground value stored in the same byte does not matter.
    for (size_t i = 0; i < world.Map()->Grid.size(); ++i)
      for (size_t j = 0; j < world.Map()->Grid[i].size(); ++j)
        if (world.Map()->Grid[i][j] & world::kNpcStands) cells.insert({int32_t(i), int32_t(j)});
    return cells;
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      clock.Advance(30);
      npc.Tick();
    }
  }

  platform::TestClock clock;
  platform::ScopedClock scoped;
  platform::Surface surface{800, 600};
  mutable world::TWorld world;
  base::ServiceSet seams_;
  TMapNpc npc{1503};
};

TEST_F(NpcTest, AWalkOnceNpcFreesItsTwoCellsForAWalkAndBlocksThemWhereItArrives) {
  npc.MarkCell();
  EXPECT_EQ(Blocked(), (TCells{{11, 15}, {11, 16}}));
  // The cells are freed as the walk is ordered, before the first step, and are marked again only
  // on arrival.
  npc.WalkTo(405, 305, 16);
  EXPECT_DOUBLE_EQ(npc.Speed, 16 / 8.0 * 0.16) << "the speed byte over 8";
  EXPECT_TRUE(Blocked().empty());
  // At 0.32 pixels per ms a frame covers nearly 10 pixels, so the 200 pixels take a little over 20
  // frames and 40 are plenty.
  Run(40);
  EXPECT_EQ((TPoint{npc.MapX, npc.MapY}), (TPoint{405, 305}));
  EXPECT_EQ(Blocked(), (TCells{{21, 15}, {21, 16}}));
}

TEST_F(NpcTest, WhoTouchesTheGridAndHowMuch) {
  const struct {
    const char* what;
    int32_t slot;
    uint16_t id;
    uint8_t kind;
    uint32_t exempt;
    // An ordinary event NPC blocks its own cell and the one above it. The zero counts also show
    // that the fixture's NPC, placed on the same spot but never marked, adds nothing.
    size_t cells;
  } cases[] = {{"an event NPC", 1503, 20100, 0, 0, 2},   {"NPC 15166", 1503, 15166, 0, 0, 10},
               {"Npc.Dat kind 9", 1503, 20100, 9, 0, 0}, {"Npc.Dat kind 10", 1503, 20100, 10, 0, 0},
               {"an exempt NPC", 1503, 20100, 0, 7, 0},  {"not an event NPC", 5, 20100, 0, 0, 0}};
  for (const auto& c : cases) {
    TMapNpc n(c.slot);
    n.Id = c.id;
    n.NpcKind = c.kind;
    n.BlockExemptB = c.exempt;
    n.SetPosition(205, 305);
    n.MarkCell();
    EXPECT_EQ(Blocked().size(), c.cells) << c.what;
    // ClearCell has to undo exactly what MarkCell did, otherwise cells left over from one case
    // would be counted in the next.
    n.ClearCell();
    EXPECT_TRUE(Blocked().empty()) << c.what;
  }
  // NPC 15166 frees the same ten cells when hidden, and moves them along.
  npc.Id = 15166;
  npc.ShowNow();
  EXPECT_EQ(
      Blocked(),
      (TCells{{10, 15}, {11, 15}, {12, 15}, {10, 16}, {11, 16}, {12, 16}, {10, 17}, {11, 17}, {12, 17}, {11, 18}}));
  // 245 / 20 + 1 = 13, so the block moves from columns 10 to 12 over to columns 12 to 14; column
  // 10 must come free.
  npc.PlaceAt(245, 305);
  EXPECT_EQ(Blocked().count({13, 16}), 1u);
  EXPECT_EQ(Blocked().count({10, 16}), 0u);
  npc.HideNow();
  EXPECT_TRUE(Blocked().empty());
  // At the grid's edge the cells beyond it are not written.
  npc.ShowNow();
  // 18000 / 20 + 1 = 901. Of the three-by-three block only columns and rows 900 and 901 are on the
  // grid, which leaves four cells; the extra cell below the block falls outside too.
  npc.PlaceAt(18000, 18000);
  EXPECT_EQ(Blocked().size(), 4u) << "only the cells on the grid";
}

TEST_F(NpcTest, AnNpcHiddenForAWhileIsNeitherMovedNorDrawnUntilDue) {
  npc.SetTimedHidden(1000);
  EXPECT_EQ(npc.TimedState, 4);
  EXPECT_TRUE(Blocked().empty());
  clock.Advance(990);
  EXPECT_FALSE(npc.FrameUpdate());
  // 990 + 10 reaches the full 1000 ms, and the NPC is back at exactly that moment, not one tick
  // later.
  clock.Advance(10);
  EXPECT_TRUE(npc.FrameUpdate());
  EXPECT_EQ(npc.TimedState, 1);
  EXPECT_EQ(Blocked(), (TCells{{11, 15}, {11, 16}})) << "shown again, it blocks its cells";
  npc.SetTimedState(500);  // shown for a while
  clock.Advance(500);
  EXPECT_FALSE(npc.FrameUpdate());
  EXPECT_EQ(npc.TimedState, 2);
  npc.SetTimedHidden(kForeverMs);
  // Longer than the 65535000 ms itself, so a plain comparison of times would have ended the state
  // here.
  clock.Advance(100000000);
  EXPECT_FALSE(npc.FrameUpdate()) << "65535000 ms never ends";
}

struct DrawnItems : seams::ItemObjects {
  void DrawNpcItem(int32_t slot) override { Slots.push_back(slot); }
  std::vector<int32_t> Slots;
};

TEST_F(NpcTest, AnNpcShowingAnItemIsDrawnByItsItemObjectUnlessHidden) {
  DrawnItems items;
  base::ScopedService<seams::ItemObjects> scope{items};
  npc.FrameUpdate();
  EXPECT_TRUE(items.Slots.empty()) << "a figure";
  npc.GroundItemLook = 1;
  npc.FrameUpdate();
  // The item object is given 3 for slot 1503, the number counted from 1500.
  EXPECT_EQ(items.Slots, std::vector<int32_t>{3});
  npc.HideNow();
  npc.FrameUpdate();
  EXPECT_EQ(items.Slots.size(), 1u);
}

// NPC 14229 in the arena scene hides while the battle royale runs there and
// shows again when it does not.
TEST_F(NpcTest, TheArenaNpcFollowsTheBattleRoyale) {
  struct Royale final : seams::Guild {
    bool Running = true;
    bool InRoyaleArena() override { return Running; }
  } royale;
  base::ScopedService<seams::Guild> guild{royale};
  npc.Id = 14229;
  base::Service<seams::PlayerValues>().SetScene(10072);
  EXPECT_FALSE(npc.FrameUpdate());
  EXPECT_EQ(npc.TimedState, 2);
  royale.Running = false;
  EXPECT_TRUE(npc.FrameUpdate());
  EXPECT_EQ(npc.TimedState, 1);
  royale.Running = true;
  // The battle royale runs again, so only the change of scene can keep the NPC visible.
  base::Service<seams::PlayerValues>().SetScene(10073);
  EXPECT_TRUE(npc.FrameUpdate()) << "elsewhere the rule does not apply";
}

TEST_F(NpcTest, PatrolsGoBackAndForthOrLoop) {
  npc.MoveMode = 4;
  npc.PathLen = 3;
  npc.Path[1] = {205, 305};
  npc.Path[2] = {305, 305};
  npc.Path[3] = {405, 305};
  // The waypoint each advance heads for.
  const auto visits = [this](uint8_t kind) {
    npc.PatrolKind = kind;
    npc.SetPosition(205, 305);
    npc.PathPos = 0;
    std::vector<int32_t> xs;
    for (int i = 0, last = 0; i < 400 && xs.size() < 6; ++i) {
      Run(1);
      if (npc.PathPos != last) xs.push_back(npc.TargetX);
      last = npc.PathPos;
    }
    return xs;
  };
  // Back and forth: the path is reversed at its end, so the first waypoint
  // of the way back is where the NPC stands.
  EXPECT_EQ(visits(2), (std::vector<int32_t>{205, 305, 405, 405, 305, 205}));
  // The back-and-forth run has reversed the stored path in place, leaving 405 first, so the
  // waypoints are written again before the loop is tried.
  npc.Path[1] = {205, 305};
  npc.Path[2] = {305, 305};
  npc.Path[3] = {405, 305};
  EXPECT_EQ(visits(3), (std::vector<int32_t>{205, 305, 405, 205, 305, 405}));
}

TEST_F(NpcTest, AWanderingNpcDrawsNewWaypointsInItsAreaAfterItsThirty) {
  npc.MoveMode = 3;
  npc.AreaLeft = 100, npc.AreaTop = 200;
  npc.AreaWidth = 60, npc.AreaHeight = 40;
  // A fixed seed makes the drawn waypoints the same on each run.
  platform::Randomize(9);
  npc.StartWandering();
  EXPECT_EQ(npc.Path[1], (TPoint{100, 200}));
  // Entries 2 to 30 are the 29 drawn points; entry 1 is the area's top left corner.
  const std::vector<TPoint> first(npc.Path.begin() + 2, npc.Path.begin() + 31);
  for (const TPoint& p : first) {
    EXPECT_TRUE(p.X >= 100 && p.X < 160 && p.Y >= 200 && p.Y < 240);
  }
  // Standing at the last waypoint, the next advance draws a new set and carries on at entry 2, not
  // 1.
  npc.PathPos = 30;
  Run(1);
  EXPECT_EQ(npc.PathPos, 2);
  const std::vector<TPoint> second(npc.Path.begin() + 2, npc.Path.begin() + 31);
  EXPECT_NE(first, second);
  EXPECT_EQ((TPoint{npc.TargetX, npc.TargetY}), npc.Path[2]);
}

TEST_F(NpcTest, AFrozenNpcStaysPut) {
  npc.WalkTo(405, 305, 0);
  // Freezing holds the walk already ordered without dropping it: after Unfreeze the NPC reaches
  // 405 with no second WalkTo.
  npc.Freeze();
  Run(40);
  EXPECT_EQ((TPoint{npc.MapX, npc.MapY}), (TPoint{205, 305}));
  npc.Unfreeze();
  Run(60);
  EXPECT_EQ((TPoint{npc.MapX, npc.MapY}), (TPoint{405, 305}));
}

// A script's walk does not move a frozen NPC either; once let go it walks
// the script's route.
TEST_F(NpcTest, AFrozenNpcStaysPutOnAScriptWalk) {
  struct ScriptWalk final : seams::EventsScripts {
    bool WalkActive() override { return true; }
    // The script side also knows slot 1503 as NPC 3; the 1 returned is the walk slot that
    // NextWalkPoint is then asked for.
    int FindWalk(uint16_t npc) override { return npc == 3 ? 1 : 0; }
    std::optional<TPoint> NextWalkPoint(int slot) override {
      return slot == 1 ? std::optional<TPoint>{TPoint{305, 305}} : std::nullopt;
    }
  } walk;
  base::ScopedService<seams::EventsScripts> scripts{walk};
  npc.Freeze();
  Run(40);
  EXPECT_EQ((TPoint{npc.MapX, npc.MapY}), (TPoint{205, 305}));
  // Although a script walk is active, the frozen NPC counts as standing and does not walk on the
  // spot.
  EXPECT_EQ(npc.Standing, 1);
  npc.Unfreeze();
  Run(40);
  EXPECT_EQ((TPoint{npc.MapX, npc.MapY}), (TPoint{305, 305}));
}

}  // namespace
}  // namespace actors
