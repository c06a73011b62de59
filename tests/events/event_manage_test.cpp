// The event manager as the item messages reach it: the current event NPC and
// the treasure lights, with the real item managers, an event NPC present and
// absent.
#include "events/event_manage.h"

#include "actors/hum_manage.h"
#include "actors/persons/human.h"
#include "media/effects/light.h"
#include "seams/events.h"
#include "seams/events_item_windows.h"

#include "../items/items_fixture.h"

namespace events::test {
namespace {

using items::test::kArmour;
using items::test::kPotion;

constexpr int32_t kNpcSlot = 3;

class EventManageTest : public items::test::ItemsTest {
 protected:
  EventManageTest() {
    npc_.MapX = 460, npc_.MapY = 380, npc_.BodyKind = 1;
    people_.SetEventNpc(kNpcSlot, &npc_);
    P().ScreenX = 400, P().ScreenY = 300, P().NamePlateHeight = 100;
    Map().SetViewOrigin(100, 50);
  }
  void Frames(int count) {
    for (int frame = 0; frame < count; ++frame) {
      clock_.Advance(30);
      events_.DrawTreasureLights();
    }
  }
  int Running() const {
    int n = 0;
    for (const TEveTreasureLight& slot : events_.TreasureLights) n += slot.Running() ? 1 : 0;
    return n;
  }

  actors::THumManage people_;
  actors::THuman npc_;
  TEventManage events_{{[this] { return &db_; }, [this]() -> const gamedb::TFItem* { return &tables_.Item; },
                        [this] { return &people_; }, [this]() -> actors::THuman* { return &P(); }, nullptr, nullptr,
                        nullptr, nullptr}};
  base::ScopedService<seams::Events> scope_{events_};
};

TEST_F(EventManageTest, TheCurrentEventNpcIsTheMapNpcOfTheEventInProgress) {
  struct Case {
    const char* Name;
    int32_t Current;
    bool Present;
  } cases[] = {
      {"no event in progress", 0, false},
      {"the NPC of the event", kNpcSlot, true},
      {"an empty map-NPC slot", kNpcSlot + 1, false},
      {"beyond the table", 101, false},
  };
  for (const Case& c : cases) {
    events_.CurrentNpc = c.Current;
    const auto place = events_.CurrentEventNpc();
    ASSERT_EQ(place.has_value(), c.Present) << c.Name;
    if (!place) continue;
    EXPECT_EQ(place->X, 460) << c.Name;
    EXPECT_EQ(place->Y, 380) << c.Name;
    EXPECT_EQ(place->Height, npc_.FigureHeight()) << c.Name;
  }
  events_.CurrentNpc = kNpcSlot;
  events_.EnterScene();
  EXPECT_FALSE(events_.CurrentEventNpc()) << "a new scene has no event in progress";
}

// A window a script step keeps open (the partner revival) holds the next
// step until it closes, through the seam the player's windows call.
TEST_F(EventManageTest, AWaitingWindowHoldsTheNextStepUntilItCloses) {
  seams::Events& seam = base::Service<seams::Events>();
  events_.StepDone = 1;
  seam.SetWaitingWindow(true);
  events_.Update();
  EXPECT_EQ(events_.StepDone, 1) << "held while the window is open";
  seam.SetWaitingWindow(false);
  events_.Update();
  EXPECT_EQ(events_.StepDone, 0) << "the next step is asked for";
}

// 23/68: the gift's icon flies from the event NPC to the player's name plate
// and the light ends when it lands; without an event NPC nothing flies.
TEST_F(EventManageTest, AGiftFliesFromTheEventNpcToThePlayer) {
  for (bool present : {true, false}) {
    SCOPED_TRACE(present ? "with the event NPC" : "without one");
    events_.CurrentNpc = present ? kNpcSlot : 0;
    ASSERT_TRUE(Receive(net::ItemGained{68, kPotion, 1, {}}.Encode()));
    EXPECT_EQ(LastNotice(), B("得到 1 個 藥水"));
    ASSERT_EQ(Running(), present ? 1 : 0);
    if (!present) continue;
    const TEveTreasureLight& slot = events_.TreasureLights[1];
    EXPECT_EQ(slot.Kind, 1);
    EXPECT_EQ(slot.X, 460);
    EXPECT_EQ(slot.Y, 380);
    EXPECT_EQ(slot.Light->PicName, "501");
    EXPECT_EQ(slot.Light->X, 360);
    EXPECT_EQ(slot.Light->Y, 330);
    EXPECT_EQ(slot.Light->TargetX, 400);
    EXPECT_EQ(slot.Light->TargetY, 280);
    Frames(200);
    EXPECT_EQ(Running(), 0);
  }
}

// An item the event NPC drops falls from him (his y less half his height)
// and shows when it lands; without one it lies there at once.
TEST_F(EventManageTest, AnItemTheEventNpcDropsFallsFromHim) {
  events_.CurrentNpc = kNpcSlot;
  ASSERT_TRUE(Receive(net::GroundItemAdded{kArmour, 500, 400, 0, 2}.Encode()));
  EXPECT_FALSE(I().Ground.At(1)->Visible);
  EXPECT_EQ(I().Ground.DropFlightCount(), 1u);
  for (int frame = 0; frame < 200 && I().Ground.DropFlightCount() > 0; ++frame) {
    clock_.Advance(30);
    I().Ground.DrawFlights();
  }
  EXPECT_TRUE(I().Ground.At(1)->Visible);
  events_.CurrentNpc = 0;
  ASSERT_TRUE(Receive(net::GroundItemAdded{kArmour, 520, 400, 0, 2}.Encode()));
  EXPECT_TRUE(I().Ground.At(2)->Visible);
  EXPECT_EQ(I().Ground.DropFlightCount(), 0u);
}

TEST_F(EventManageTest, TreasureLightsUseSlotsOneToSixAndRefuseUnknownItems) {
  events_.ShowTreasureLight(10, 10, 1, 65000);
  events_.ShowTreasureLight(10, 10, 2, kPotion);
  EXPECT_EQ(Running(), 0) << "an item the table lacks, and a kind beyond 1";
  for (int k = 1; k <= 6; ++k) {
    events_.ShowTreasureLight(100 * k, 200, 0, 0);
    events_.TreasureLights[static_cast<size_t>(k)].Light->FrameOffset = static_cast<uint8_t>(k == 4 ? 9 : k);
  }
  EXPECT_EQ(Running(), 6);
  EXPECT_FALSE(events_.TreasureLights[0].Running());
  // The seventh stops the one furthest on and takes its slot.
  events_.ShowTreasureLight(777, 200, 0, 0);
  EXPECT_EQ(Running(), 6);
  EXPECT_EQ(events_.TreasureLights[4].X, 777);
  EXPECT_EQ(events_.TreasureLights[4].Light->FrameOffset, 0);
  EXPECT_EQ(events_.TreasureLights[4].Light->PicName, "S10061");
  // A sparkle stays on its map point while the view moves.
  Map().SetViewOrigin(300, 100);
  events_.DrawTreasureLights();
  EXPECT_EQ(events_.TreasureLights[4].Light->X, 477);
  EXPECT_EQ(events_.TreasureLights[4].Light->Y, 100);
}

// A window a script step opened (the item bank, the career windows) closes:
// the installer hands it to the script's own entries, and its set takes that
// answer out again.
TEST(EventsSeams, AClosedScriptWindowReachesTheScript) {
  {
    base::ServiceSet set;
    net::TFConnect connect;
    InstallEventsSeams(set, connect, {});
    ASSERT_NE(base::ServiceSlot<seams::EventsItemWindows>(), nullptr) << "not the seam's inert default";
    seams::EventsItemWindows& windows = base::Service<seams::EventsItemWindows>();
    windows.ClearWaitingWindow();
    windows.ContinueScript();
  }
  EXPECT_EQ(base::ServiceSlot<seams::EventsItemWindows>(), nullptr);
}

}  // namespace
}  // namespace events::test
