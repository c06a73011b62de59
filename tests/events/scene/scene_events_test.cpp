// Entering a scene: the key chosen, the member loaded from the package into
// the tables, the NPCs placed; then the triggers the player's clicks and
// steps fire, and the event's end.
#include "chat/leave_word.h"
#include "events/stories/avg_manage.h"
#include "scene_events_fixture.h"

#include "actors/persons/follow_npc.h"
#include "base/big5_text.h"
#include "items/item_objects.h"
#include "net/messages/events/event_messages.h"
#include "platform/headless/headless_backend.h"
#include "seams/housing_goods.h"
#include "seams/minigames.h"
#include "seams/player_events.h"
#include "testkit/item_rows.h"
#include "testkit/receive.h"
#include "widgets/input_device.h"
#include "widgets/pointer/pointer.h"

namespace events::test {
namespace {

using testkit::EveDoor;
using testkit::EveMember;

TEST_F(SceneEventsTest, TheSceneKeyFollowsHomeModeDungeonAndSceneGroup) {
  dungeons_.DungeonScene = 63011;
  dungeons_.DungeonId = 63001;
  struct Case {
    uint16_t Scene;
    uint8_t Mode;
    uint16_t Key;
  } cases[] = {
      {63600, 5, 10186}, {63600, 1, 10000}, {63600, 3, 10083}, {63011, 0, 63001},
      {61250, 0, 10500}, {58002, 0, 58002}, {60016, 0, 60016},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TEventManage::SceneKeyOf(c.Scene, c.Mode), c.Key) << c.Scene << " mode " << int(c.Mode);
  }
}

TEST_F(SceneEventsTest, AMissingMemberFallsBackTo12003AndBothMissingShowTheLoadMessage) {
  EveMember fallback;
  fallback.Npcs = {NpcAt(1, kGuard, 50, 60)};
  Package({.Entries = {Entry(12003, testkit::WriteEveMember(fallback))}});
  Me().SceneNo = 58002;
  M().EnterScene();
  EXPECT_EQ(M().SceneKey, 12003);
  EXPECT_EQ(M().Tables.RoleCount, 1);
  EXPECT_TRUE(shown_.Messages.empty());

  Package({.Entries = {Entry(12004, testkit::EmptyEveMember())}});
  M().EnterScene();
  EXPECT_EQ(shown_.Messages, std::vector<std::string>{base::Big5Text("erg中找不到") +
                                                      "58002.eveIn <procedure TEventManage.LoadEventFile>"});
  EXPECT_EQ(M().Tables.RoleCount, 0);
}

TEST_F(SceneEventsTest, RecordsLandInTheirSlotsAndTheLastHomeDoorHoldsTheWaymark) {
  EveMember member;
  member.Npcs = {NpcAt(7, kGuard, 40, 40), NpcAt(3, kTrader, 80, 40)};
  EveDoor first, second;
  first.Index = 2, first.Head.X = first.Head.Y = 3, first.X2 = 4, first.Y2 = 5;
  second.Index = 1, second.Head.X = 6, second.Head.Y = 2, second.X2 = 6, second.Y2 = 2;
  member.Doors = {first, second};
  member.Events = {EventOf(5, 1)};
  Me().SceneNo = 63600;
  Me().RoomByte = 1;
  Package({.Entries = {Entry(10000, testkit::WriteEveMember(member))}});
  M().EnterScene();
  EXPECT_EQ(M().SceneKey, 10000);
  // Roles are packed in index order; doors keep their own index.
  ASSERT_EQ(M().Tables.RoleCount, 2);
  EXPECT_EQ(M().Tables.Roles[1]->Number, 3);
  EXPECT_EQ(M().Tables.Roles[2]->Number, 7);
  ASSERT_EQ(M().Tables.DoorCount, 2);
  EXPECT_EQ(M().Tables.Doors[2]->Left, 40);
  EXPECT_EQ(M().Tables.Doors[1]->Left, 100);
  EXPECT_EQ(M().EventSlotOfNumber[5], 1);
  EXPECT_EQ(M().Waymark.Shown, 1);
  EXPECT_EQ(M().Waymark.Point, (TPoint{40, 40}));  // the door scanned last: index 2
  // The shell's second entry makes nothing twice.
  M().EnterScene();
  EXPECT_EQ(M().Tables.RoleCount, 2);
  EXPECT_EQ(M().Tables.EventCount, 1);
  EXPECT_TRUE(shown_.Messages.empty());
}

// Each door loaded decides the exit mark: shown at the door in a home of a
// free mode, hidden in any other scene; a member the reader refuses leaves
// the tables empty.
TEST_F(SceneEventsTest, TheExitMarkFollowsEachLoadedSceneAndARefusedMemberLoadsNothing) {
  EveMember doors;
  EveDoor door;
  door.Index = 1, door.Head.X = 6, door.Head.Y = 2, door.X2 = 6, door.Y2 = 2;
  doors.Doors = {door};
  doors.Npcs = {NpcAt(1, kGuard, 40, 40)};
  const std::vector<uint8_t> refused = {1, 0};  // cut inside the head
  Package({.Entries = {Entry(10000, testkit::WriteEveMember(doors)), Entry(10081, testkit::WriteEveMember(doors)),
                       Entry(58002, testkit::WriteEveMember(doors)), Entry(58003, refused)}});
  struct Case {
    const char* Name;
    uint16_t Scene;
    uint8_t Mode;
    uint8_t MarkShown;
    int Roles;
  } cases[] = {
      {"own home, free mode", 63600, 1, 1, 1},
      {"plain scene", 58002, 0, 0, 1},
      {"own home again", 63600, 0, 1, 1},
      {"home of a special mode", 63600, 2, 0, 1},
      {"own home before a refused member", 63600, 1, 1, 1},
      {"refused member", 58003, 0, 1, 0},  // no door loaded: the mark stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    shown_.Messages.clear();
    Me().SceneNo = c.Scene;
    Me().RoomByte = c.Mode;
    M().EnterScene();
    EXPECT_EQ(M().Waymark.Shown, c.MarkShown);
    EXPECT_EQ(M().Tables.RoleCount, c.Roles);
    if (c.Roles == 0) {
      ASSERT_FALSE(shown_.Messages.empty());
      EXPECT_EQ(shown_.Messages.back(), "Open EveMrg Error!!");
      EXPECT_EQ(M().Tables.DoorCount, 0);
    } else {
      EXPECT_TRUE(shown_.Messages.empty());
    }
  }
}

TEST_F(SceneEventsTest, PlacementFacesAreasDownHoldsTheSpotlitNpcAndStopsAtAnUnknownNpc) {
  EveMember member;
  testkit::EveNpc area = NpcAt(1, kGuard, 100, 100);
  area.MoveKind = 4;  // run-time 5: an area
  area.ParamA = 30, area.ParamB = 20;
  area.Facing = 1;
  testkit::EveNpc hidden = NpcAt(2, kSpotlit, 10, 10);
  hidden.Head.Flags = 4;  // bit 0 clear: withdrawn
  testkit::EveNpc before = NpcAt(3, kTrader, 60, 70);
  testkit::EveNpc ghost = NpcAt(4, kGhost, 10, 10);
  testkit::EveNpc after = NpcAt(5, kGuard, 80, 90);
  member.Npcs = {area, hidden, before, ghost, after};
  EveDoor lit;
  lit.Index = 1, lit.Head.X = lit.Head.Y = 1, lit.LightKind = 3, lit.LightX = 5;
  member.Doors = {lit};
  Me().SpotlightFlag = 1;
  Enter(member);
  ASSERT_EQ(M().Tables.RoleCount, 5);
  EXPECT_EQ(Npc(1)->ActionRow % 8, 4);
  EXPECT_NE(Npc(2)->TimedState, 2);  // the 20/33 flag keeps its state
  EXPECT_EQ(people_.EventNpc(3), Npc(3));
  EXPECT_EQ(Npc(3)->MapX, 60);
  EXPECT_EQ(Npc(3)->TimedState, 1);
  ASSERT_NE(Npc(4), nullptr);  // the unknown NPC's slot stays, withdrawn
  EXPECT_EQ(Npc(4)->TimedState, 2);
  // The roles after it are not placed; the doors still are.
  EXPECT_EQ(Npc(5), nullptr);
  EXPECT_EQ(people_.EventNpc(5), nullptr);
  EXPECT_EQ(world_.Doors()->Count(), 1);

  Me().SpotlightFlag = 0;
  M().EnterScene();
  EXPECT_EQ(Npc(2)->TimedState, 2);
}

TEST_F(SceneEventsTest, TheKindTenListKeepsAHundredAndLitDoorsNeedALightPoint) {
  EveMember member;
  for (uint16_t i = 1; i <= 100; ++i) member.Npcs.push_back(NpcAt(i, kKindTen, i, 10));
  EveDoor lit, dark;
  lit.Index = 1, lit.Head.X = lit.Head.Y = 1, lit.LightKind = 3, lit.LightX = 5;
  dark.Index = 2, dark.Head.X = dark.Head.Y = 1, dark.LightKind = 3;
  dark.Head.X = 2, dark.X2 = 2;
  member.Doors = {lit, dark};
  Enter(member);
  int listed = 0;
  for (int i = 1; i <= actors::kEventNpcSlots; ++i) listed += people_.MapNpcLayer[static_cast<size_t>(i)] != 0;
  EXPECT_EQ(listed, 100);
  // Door 2's light point is its corner (20, 0) plus (0, 0): lit too; a door
  // whose record puts the point at the map's corner gets none.
  EXPECT_EQ(world_.Doors()->Count(), 2);
  member.Doors[1].Head.X = 1;
  member.Doors[1].X2 = 1;
  Enter(member);
  EXPECT_EQ(world_.Doors()->Count(), 1);
}

// A fight an event starts takes its music from the fight record of the
// event's number: its value byte (1 the lively tune, 2 and 3 the calm one).
TEST_F(SceneEventsTest, TheFightRecordOfAnEventNumberGivesTheFightsMusicByte) {
  EveMember member;
  for (auto [index, music] : {std::pair<uint16_t, uint8_t>{4, 1}, {9, 3}}) {
    testkit::EveBattle battle;
    battle.Index = index;
    battle.FightValue = music;
    member.Battles.push_back(battle);
  }
  Enter(member);
  struct Case {
    uint16_t Number;
    int Row;
    uint8_t Music;
  } cases[] = {{4, 1, 1}, {9, 2, 3}, {5, 0, 0}, {0, 0, 0}};
  for (const Case& c : cases) {
    if (c.Number != 0) {
      EXPECT_EQ(M().FindEventRecord(c.Number), c.Row) << c.Number;
    }
    EXPECT_EQ(M().FightMusicByte(c.Number), c.Music) << c.Number;
  }
}

TEST_F(SceneEventsTest, AnNpcShowingAnItemHasItsItemObjectUntilTheSceneGoes) {
  roots_.Write(gamedb::kItemFormat.Path, testkit::ItemTableFile({{.Id = 30001, .NameUtf8 = "木劍", .Picture = 501}}));
  tables_.Item.LoadFromFile(roots_.Files());
  widgets::TQo_HInputDevice device;
  items::TItemObjects objects([&]() -> widgets::TQo_HInputDevice& { return device; }, &tables_.Item);
  EveMember member;
  testkit::EveNpc sword = NpcAt(1, kGuard, 200, 220), unknown = NpcAt(2, kTrader, 300, 300);
  sword.ItemShown = unknown.ItemShown = 1;
  sword.ItemId = 30001;
  unknown.ItemId = 30999;
  member.Npcs = {sword, unknown, NpcAt(3, kGuard, 100, 100)};
  Enter(member);
  ASSERT_NE(objects.NpcItem(1), nullptr);
  EXPECT_EQ((TPoint{objects.NpcItem(1)->GroundX, objects.NpcItem(1)->GroundY}), (TPoint{Npc(1)->MapX, Npc(1)->MapY}));
  EXPECT_EQ(Npc(1)->GroundItemLook, 1) << "drawn as the item, not as a figure";
  EXPECT_EQ(objects.NpcItem(2), nullptr) << "an item the table does not hold";
  EXPECT_EQ(objects.NpcItem(3), nullptr);
  M().ClearScene();
  EXPECT_EQ(objects.NpcItem(1), nullptr);
}

// ---- triggers

class TriggerTest : public SceneEventsTest {
 protected:
  TriggerTest() {
    EveMember member;
    member.Npcs = {NpcAt(1, kGuard, 200, 200, {1}), NpcAt(2, kTrader, 400, 400, {2})};
    EveDoor walkIn, other;
    walkIn.Index = 1, walkIn.Head.X = walkIn.Head.Y = 41, walkIn.X2 = walkIn.Y2 = 42, walkIn.Head.Events = {3};
    other.Index = 2, other.Head.X = 51, other.Head.Y = 41, other.X2 = 51, other.Y2 = 41;
    other.Head.Events = {3};
    member.Doors = {walkIn, other};
    member.Events = {EventOf(1, 1), EventOf(2, 2), EventOf(3, 0)};
    member.Events[2].EveFlags = 0;  // the doors' event: walk-in only
    Enter(member);
  }
  void MoveTo(int32_t x, int32_t y) { Me().MapX = x, Me().MapY = y; }
  // The server ends the event (20/8).
  void EndEvent() {
    net::TFConnect receiver;
    net::RegisterEventMessages(receiver);
    testkit::Receive(receiver, std::string{20, 8});
  }
};

TEST_F(TriggerTest, ADoorFiresOnceUntilLeftAndChecksWaitFor200MsOr20Px) {
  MoveTo(795, 810);
  Step(0);  // checked: just outside the door
  MoveTo(805, 810);
  Step(100);  // neither 200 ms nor 20 px since the last check
  EXPECT_TRUE(Triggers().empty());
  Step(101);
  EXPECT_EQ(Triggers(), (std::vector<std::pair<int, int>>{{8, 1}}));
  EndEvent();
  Step(300);
  EXPECT_EQ(Triggers().size(), 1u);  // still standing in it
  MoveTo(900, 700);
  Step(0);  // moved more than 20 px: checked at once
  MoveTo(812, 812);
  Step(0);
  EXPECT_EQ(Triggers().size(), 2u);
}

TEST_F(TriggerTest, NoDoorFiresByWalkingInWhileTheHelpModeIsOn) {
  M().Avg->HelpMode = 1;
  MoveTo(805, 810);
  Step(250);
  EXPECT_TRUE(Triggers().empty());
  M().Avg->HelpMode = 0;
  Step(250);
  EXPECT_EQ(Triggers(), (std::vector<std::pair<int, int>>{{8, 1}}));
}

TEST_F(TriggerTest, AnApproachFiresAgainAfter6000MsNot5000) {
  MoveTo(395, 392);  // within 20 px of NPC 2 at (400, 400)
  Step(250);
  ASSERT_EQ(Triggers(), (std::vector<std::pair<int, int>>{{2, 2}}));
  EndEvent();
  EXPECT_EQ(M().Busy(), 0);
  Step(5000);
  EXPECT_EQ(Triggers().size(), 1u);
  Step(1000);
  EXPECT_EQ(Triggers().size(), 2u);
}

// The rest belongs to the NPC, which goes with its scene.
TEST_F(TriggerTest, AnApproachRestsNotInTheNextScene) {
  MoveTo(395, 392);
  Step(250);
  ASSERT_EQ(Triggers().size(), 1u);
  EndEvent();
  M().EnterScene();
  Step(250);
  EXPECT_EQ(Triggers().size(), 2u);
}

TEST_F(TriggerTest, FromASeaOrAirVehicleAnApproachReachesFortyPixels) {
  MoveTo(370, 400);  // 30 px from NPC 2 at (400, 400)
  Step(250);
  EXPECT_TRUE(Triggers().empty()) << "on foot the reach is 20 px";
  Me().VehicleState = 2;
  Me().VehicleTravel = 1;
  MoveTo(371, 400);
  Step(250);
  EXPECT_TRUE(Triggers().empty()) << "a land vehicle keeps it";
  for (const uint8_t travel : {2, 3}) {
    Me().VehicleTravel = travel;
    MoveTo(370 + travel, 400);
    Step(6250);  // past the last approach's rest
    ASSERT_FALSE(Triggers().empty()) << int(travel);
    EXPECT_EQ(Triggers().back(), (std::pair<int, int>{2, 2})) << int(travel);
    EndEvent();
  }
  EXPECT_EQ(Triggers().size(), 2u);
}

TEST_F(TriggerTest, ClicksOnDoorsAndNpcs) {
  // A walk-in-only door takes no click: it goes on to the world.
  EXPECT_FALSE(M().ClickDoor(1005, 805));
  EXPECT_TRUE(Triggers().empty());
  // A pick that is no event NPC (player 1 here) starts no talk, whatever
  // its index.
  MoveTo(210, 210);
  people_.SetPointed(1);
  M().TalkToClickedNpc();
  EXPECT_TRUE(Triggers().empty());
  // Clicking NPC 1 (click event) sends [20, 1, 1] and swallows the release
  // of the press still held.
  widgets::TMouseInfo mouse;
  mouse.ButtonHeld = 1;
  widgets::TMouseInfo* const before = widgets::SetMouseInfo(&mouse);
  people_.SetPointed(actors::kPlayerSlots + 1);
  M().TalkToClickedNpc();
  widgets::SetMouseInfo(before);
  EXPECT_EQ(Triggers(), (std::vector<std::pair<int, int>>{{1, 1}}));
  EXPECT_EQ(M().WaitServer, 1);
  EXPECT_TRUE(M().TakeClickUsed());
  EXPECT_FALSE(M().TakeClickUsed());
  // A click while the script's talk box is up and nothing is asked marks the
  // step done.
  M().WaitServer = 0;
  M().TalkToClickedNpc();
  EXPECT_EQ(M().StepDone, 1);
  EXPECT_EQ(Triggers().size(), 1u);
  // The talk begun when a walk towards the NPC arrives, the press long
  // released, leaves the player's next release alone.
  EndEvent();
  M().StepDone = 0;
  mouse.ButtonHeld = 0;
  widgets::SetMouseInfo(&mouse);
  M().TalkToClickedNpc();
  widgets::SetMouseInfo(before);
  EXPECT_EQ(Triggers().size(), 2u);
  EXPECT_FALSE(M().TakeClickUsed());
}

// NPC 38010 is held as a speaker is, where it stands, until the event ends.
TEST_F(TriggerTest, TheSpotlitNpcClickedIsHeldUntilTheEnd) {
  EveMember member;
  member.Npcs = {NpcAt(1, kSpotlit, 200, 200, {1})};
  member.Events = {EventOf(1, 1)};
  Enter(member);
  MoveTo(210, 210);
  people_.SetPointed(actors::kPlayerSlots + 1);
  M().TalkToClickedNpc();
  ASSERT_EQ(Triggers(), (std::vector<std::pair<int, int>>{{1, 1}}));
  EXPECT_EQ(M().Held.FindHeld(1), 1);
  EXPECT_EQ(Npc(1)->Held, 1);
  EXPECT_EQ(Npc(1)->Talking, 1);
  EndEvent();
  EXPECT_EQ(M().Held.FindHeld(1), 0);
  EXPECT_EQ(Npc(1)->Held, 0);
  EXPECT_EQ(Npc(1)->Talking, 0);
}

TEST_F(TriggerTest, WhileTheLeaveWordBoardIsShownAnNpcClickDoesNothing) {
  chat::TVH_LeaveWordForm board;
  board.Visible = 1;
  people_.SetPointed(actors::kPlayerSlots + 1);
  MoveTo(210, 210);
  M().TalkToClickedNpc();
  EXPECT_TRUE(Triggers().empty());
  EXPECT_FALSE(M().TakeClickUsed());
  board.Visible = 0;
  M().TalkToClickedNpc();
  EXPECT_EQ(Triggers(), (std::vector<std::pair<int, int>>{{1, 1}}));
}

struct QuietHousing : seams::HousingGoods {
  bool InnResting() override { return Resting; }
  bool Resting = false;
};
struct QuietGames : seams::MiniGames {
  bool MiniGameRunning() override { return Running; }
  bool ConundrumShown() override { return Riddle; }
  bool Running = false, Riddle = false;
};

TEST_F(TriggerTest, AnNpcClickIsSilentWhileADealOrAGameWindowIsOpen) {
  QuietHousing housing;
  QuietGames games;
  base::ScopedService<seams::HousingGoods> housingScope{housing};
  base::ScopedService<seams::MiniGames> gamesScope{games};
  struct Case {
    const char* Window;  // a class shown, or empty
    bool Resting, Running, Riddle;
  } cases[] = {
      {"Txw_Charge"},
      {"TMoneyAccountForm"},
      {"TThingSaleForm"},
      {"TINNAnsForm"},
      {"", true},
      {"TINNAskForm"},
      {"TINNFNpcForm"},
      {"TNB_WareMenu"},
      {"TQo_NPCUpgradeForm"},
      {"TQo_WeddingFriendList"},
      {"TQo_CoupleList"},
      {"TNB_SaleMenu"},
      {"TWY_BackGround"},
      {"TWY_ZMChessBackGrd"},
      {"TVX_BankItemForm"},
      {"TWy_InnForm"},
      {"", false, true},
      {"", false, false, true},
  };
  people_.SetPointed(actors::kPlayerSlots + 1);
  MoveTo(210, 210);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Window) + (c.Resting ? " resting" : "") + (c.Running ? " mini-game" : "") +
                 (c.Riddle ? " riddle" : ""));
    shown_.Windows = {c.Window};
    housing.Resting = c.Resting, games.Running = c.Running, games.Riddle = c.Riddle;
    M().TalkToClickedNpc();
    EXPECT_TRUE(Triggers().empty());
    EXPECT_EQ(M().Busy(), 0);
    EXPECT_FALSE(M().TakeClickUsed());
  }
  // A window the list does not name holds nothing back.
  shown_.Windows = {"TQo_SystemForm"};
  housing.Resting = games.Running = games.Riddle = false;
  M().TalkToClickedNpc();
  EXPECT_EQ(Triggers(), (std::vector<std::pair<int, int>>{{1, 1}}));
}

TEST_F(TriggerTest, NoApproachFiresWhileTheHelpModeIsOn) {
  M().Avg->HelpMode = 1;
  MoveTo(395, 392);
  Step(250);
  EXPECT_TRUE(Triggers().empty());
  M().Avg->HelpMode = 0;
  Step(250);
  EXPECT_EQ(Triggers(), (std::vector<std::pair<int, int>>{{2, 2}}));
}

TEST_F(TriggerTest, TalkingToThePartnersFamilyHidesItUntilTheEventEnds) {
  // Families by the family word, a record without one standing for its id.
  struct Case {
    const char* Name;
    uint16_t Partner;
    int Slot;  // clicked: 1 the guard, 2 the trader
    bool Hidden;
  } cases[] = {
      {"the guard's own kind", kGuard, 1, true},
      {"another NPC", kTrader, 1, false},
      {"one family word", kCousin, 2, true},
      {"a partner the table does not hold", kGhost, 1, false},
  };
  actors::TFollowNpc& partner = *Me().FollowerRow(3);
  partner.Present = 1;
  Me().MainPartnerRow = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    partner.Id = c.Partner;
    partner.Shown = 1;
    M().WaitServer = 0;
    people_.SetPointed(actors::kPlayerSlots + c.Slot);
    MoveTo(c.Slot * 200 + 5, c.Slot * 200 + 5);
    M().TalkToClickedNpc();
    ASSERT_EQ(M().Busy(), 1);
    EXPECT_EQ(partner.Shown, c.Hidden ? 0 : 1);
    EndEvent();
    EXPECT_EQ(partner.Shown, 1) << "back when the event ends";
    EXPECT_EQ(Me().EventHiddenPartnerRow, 0);
  }
  // The player's seam shows it again too (the partner follows again).
  partner.Id = kGuard;
  M().WaitServer = 0;
  people_.SetPointed(actors::kPlayerSlots + 1);
  M().TalkToClickedNpc();
  ASSERT_EQ(partner.Shown, 0);
  base::Service<seams::PlayerEvents>().SetPartnerFollowing();
  EXPECT_EQ(partner.Shown, 1);
}

TEST_F(TriggerTest, ADoorWalkedIntoResetsTheAnimatedPointer) {
  platform::HeadlessDisplay display{64, 48};
  widgets::TMouseInfo mouse;
  widgets::Txw_Cursor cursor(display, roots_.Files(), mouse);
  cursor.SetKind(5);
  MoveTo(805, 810);
  Step(250);
  ASSERT_EQ(Triggers(), (std::vector<std::pair<int, int>>{{8, 1}}));
  EXPECT_EQ(cursor.Kind, 12) << "kind 0: the default pointer";
}

TEST_F(TriggerTest, FishingRefusesAndGameMastersSendNothing) {
  people_.SetPointed(actors::kPlayerSlots + 1);
  Me().Fishing = 1;
  M().TalkToClickedNpc();
  EXPECT_EQ(shown_.Notices, std::vector<std::string>{base::Big5Text("正在釣魚中，取消動作")});
  Me().Fishing = 0;
  Me().Id = 150;  // a game master's id
  M().TalkToClickedNpc();
  EXPECT_TRUE(Triggers().empty());
}

}  // namespace
}  // namespace events::test
