// The fight requests of the map and the fight-state messages (11/3's watch
// reset, 11/4, 11/5, 11/15), the outcome panel's messages, the items on the
// field (11/13) and the partner updates (11/14), through the real senders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/persons/map_npc.h"
#include "base/big5_text.h"
#include "command_fixture.h"
#include "fight/field/field_items.h"
#include "fight/field/fight_requests.h"
#include "fight/fight_calls.h"
#include "fight/fight_seams.h"
#include "fight/fight_windows.h"
#include "fight/windows/outcome_panel.h"
#include "gamedb/table_files/table_format.h"
#include "net/messages/fight/fight_field_messages.h"
#include "seams/guild.h"
#include "testkit/item_rows.h"
#include "widgets/buttons/button.h"
#include "world/grid_geometry.h"

namespace fight_tests {
namespace {

// The expected bodies below carry these ids as four bytes, lowest first: 6100 is 0x17D4 and goes
// out as D4 17 00 00, 6200 is 0x1838 and goes out as 38 18 00 00. A new value here changes those
// byte lists too.
constexpr int32_t kTargetId = 6100, kLeaderId = 6200;

// Tests call the manager or feed it an encoded message, then compare the sent bodies and the
// notices. Both lists are emptied by reading them, so each check covers only what happened since
// the last read.
class FightRequests : public CommandFixture {
 protected:
  // Puts another player into the people list under the given id. The slot must have its player
  // object before the id is set, and the count is refreshed last so that it takes in the new
  // entry. The reference is to the list's own object, so a test can change its state afterwards.
  actors::THuman& Other(int32_t id = kTargetId) {
    const int32_t slot = people.FindOrFreeSlot(id);
    actors::THuman& p = people.EnsurePlayer(slot);
    people.SetPlayerId(slot, id);
    people.UpdateCount();
    return p;
  }
  // Joins each notice's text and its display time into one string, so that a single comparison
  // covers both. The recorder is cleared, so a second call returns only later notices.
  std::vector<std::string> NoticeTexts() {
    std::vector<std::string> out;
    for (const auto& [text, ms] : recorder.Notices) out.push_back(text + "/" + std::to_string(ms));
    recorder.Notices.clear();
    return out;
  }
  // Builds the expected side in the form NoticeTexts gives, such as the Big5 text followed by
  // "/1500".
  static std::string Notice(const char* utf8, int ms) { return base::Big5Text(utf8) + "/" + std::to_string(ms); }
};

// The refusal list in its order: each case turns one more condition on, so
// the notice is always the first rule that applies.
TEST_F(FightRequests, ThePkRulesRefuseInTheirOrder) {
  using fight::TRequestParty;
  using fight::TRequestPlace;
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table can capture nothing. They reach the
    // place and the two parties only through their arguments.
    void (*set)(TRequestPlace&, TRequestParty&, TRequestParty&);
    const char* notice;
    bool cleared;
  };
  // The conditions pile up, so each row must outrank every row above it: the table runs from the
  // weakest rule to the strongest. A row put too early would show its own notice and then hide the
  // rows that follow it.
  const Case cases[] = {
      {"training scene", [](auto& p, auto&, auto&) { p.TrainingScene = true; }, "修行場景禁止PK", true},
      {"stall", [](auto&, auto&, auto& t) { t.Stall = true; }, "不可對擺攤者進行PK", true},
      {"PK switch off", [](auto& p, auto&, auto&) { p.PkSwitchOff = true; }, "PK 開關關閉無法 PK 玩家", true},
      {"cupid", [](auto& p, auto&, auto&) { p.CupidTarget = true; }, "不能Pk邱比特", true},
      {"watching", [](auto&, auto&, auto& t) { t.FightState = 4; }, "對方在觀戰中,無法PK", true},
      {"171 px", [](auto&, auto&, auto& t) { t.X = 171; }, "距離太遠", true},
      {"target busy", [](auto&, auto&, auto& t) { t.Busy = true; }, "對方忙碌中，無法執行此項動作", true},
      {"target fishing", [](auto&, auto&, auto& t) { t.Fishing = true; }, "對方釣魚中", true},
      {"own bathing", [](auto&, auto& o, auto&) { o.Bathing = true; }, "洗澡中，取消動作", false},
      {"own fishing", [](auto&, auto& o, auto&) { o.Fishing = true; }, "正在釣魚中，取消動作", false},
      {"no PK scene", [](auto& p, auto&, auto&) { p.PkForbidden = true; }, "此場景不能PK", false},
  };
  // One place and one pair of parties serve the whole loop. Making them anew for each case would
  // leave only one condition set and prove nothing about the order.
  TRequestPlace place;
  TRequestParty own, target;
  own.Id = kOwnId, target.Id = kTargetId;
  // The weakest refusal is set up first: the target is in a team led by the player. It stays true
  // through the whole table, so each later notice has to win over it.
  target.TeamState = 2, target.LeaderId = kOwnId;
  bool cleared = true;
  auto refusal = fight::PkRefusal(place, own, target, fight::kPkReach, cleared);
  ASSERT_TRUE(refusal);
  EXPECT_EQ(std::string(refusal->Text), "不能pk自己的隊員");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.set(place, own, target);
    refusal = fight::PkRefusal(place, own, target, fight::kPkReach, cleared);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(std::string(refusal->Text), c.notice);
    EXPECT_EQ(cleared, c.cleared) << "the request fields are cleared from the target's fishing on";
  }
  // The PK switch counts only outside the battle-royale event.
  TRequestPlace royale;
  // With the switch off and the event here, only the event's exception can let the request
  // through. The target at 270 also lies past the 170 px of the ordinary reach, so the result
  // depends on the wider reach passed in.
  royale.PkSwitchOff = royale.RoyaleHere = true;
  TRequestParty far = TRequestParty{};
  far.X = 270;
  EXPECT_FALSE(fight::PkRefusal(royale, TRequestParty{}, far, fight::kRoyaleReach, cleared));
}

// The PK switch is set aside while the battle-royale event runs with the
// player in its arena: its scene alone is not enough.
TEST_F(FightRequests, TheRoyaleExceptionNeedsTheEventRunningHere) {
  // The scene answer is fixed to true and only the arena answer varies, so the two expectations
  // differ by that alone.
  struct Royale final : seams::Guild {
    bool IsBattleRoyaleScene(uint16_t) override { return true; }
    bool InRoyaleArena() override { return Running; }
    bool Running = false;
  } royale;
  // Installs the stub as the guild service for this scope. It is declared after the stub and is
  // therefore destroyed before it, so the service never points at a dead object.
  base::ScopedService<seams::Guild> scope{royale};
  EXPECT_FALSE(manager->RequestPlace(kTargetId).RoyaleHere) << "the arena's scene without the event";
  royale.Running = true;
  EXPECT_TRUE(manager->RequestPlace(kTargetId).RoyaleHere);
}

// The body is 11, 2, a request code, four bytes of id and two bytes of index. Code 2 is the
// challenge to a player and 5 the joining of a fight under way; the index stays 0 for players.
TEST_F(FightRequests, APkRequestSendsTheLeaderAndOnlyInPkMode) {
  Me().FightState = 0;
  actors::THuman& target = Other();
  target.MapX = 170;
  manager->RequestPk(3, target);
  EXPECT_TRUE(TakeSent().empty()) << "the watch mode does not challenge";
  manager->RequestPk(1, target);
  EXPECT_EQ(TakeSent(), std::vector{Bytes({11, 2, 2, 0xD4, 0x17, 0, 0, 0, 0})}) << "170 px is sent";
  target.MapX = 171;
  manager->RequestPk(1, target);
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_EQ(NoticeTexts(), std::vector{Notice("距離太遠", 1500)});
  // Back within reach, so that the distance rule no longer refuses and the team rule decides what
  // is sent.
  target.MapX = 0;
  target.TeamState = 2, target.LeaderId = kLeaderId;
  manager->RequestPk(1, target);
  EXPECT_EQ(TakeSent(), std::vector{Bytes({11, 2, 2, 0x38, 0x18, 0, 0, 0, 0})})
      << "another team's member names its leader";
  // Fishing clears the fields even though the distance refuses.
  manager->RequestTargetId = 77, manager->RequestIndex = 3;
  // The two request fields were given non-zero values beforehand, so the zeros below can only come
  // from this refusal.
  target.Fishing = 1;
  manager->RequestPk(1, target);
  EXPECT_EQ(manager->RequestTargetId, 0u);
  EXPECT_EQ(manager->RequestIndex, 0);
  // During the battle royale a fighting player is joined.
  target.Fishing = 0;
  target.FightState = 1;
  // Without a team the request names the target himself again, 6100 instead of the leader's 6200.
  target.TeamState = 0;
  manager->RequestRoyalePk(0, target);
  EXPECT_EQ(TakeSent(), std::vector{Bytes({11, 2, 5, 0xD4, 0x17, 0, 0, 0, 0})});
}

// The arena's double click reaches the request through the fight's seam,
// against the player it names.
TEST_F(FightRequests, TheArenasPointedPlayerIsAskedToFightThroughTheSeam) {
  actors::THuman& target = Other();
  target.FightState = 1;
  const std::unique_ptr<seams::Fight> seam = fight::NewFightSeam(*manager);
  // The seam takes an id, not a person, and looks the player up. An id that finds nobody ends
  // there without a message.
  seam->RequestPointedPk(kTargetId + 1);
  EXPECT_TRUE(TakeSent().empty()) << "nobody in view by that id";
  seam->RequestPointedPk(kTargetId);
  EXPECT_EQ(TakeSent(), std::vector{Bytes({11, 2, 5, 0xD4, 0x17, 0, 0, 0, 0})});
}

// The request raises the in-fight byte as it is sent, before any answer. The 11/3 message with
// value 1 has to lower it again, or the player would stay marked as in a fight.
TEST_F(FightRequests, AWatchSetsTheInFightByteAndARefusalClearsIt) {
  actors::THuman& target = Other();
  manager->RequestWatch(3, target);
  EXPECT_TRUE(TakeSent().empty()) << "a player who is not fighting is not watched";
  EXPECT_TRUE(NoticeTexts().empty());
  target.FightState = 1;
  manager->RequestWatch(3, target);
  EXPECT_EQ(TakeSent(), std::vector{Bytes({11, 2, 4, 0xD4, 0x17, 0, 0, 0, 0})});
  EXPECT_EQ(manager->InFightByte, 1);
  Receive(net::FightByte{3, 1}.Encode());
  EXPECT_EQ(manager->InFightByte, 0);
}

TEST_F(FightRequests, AProtectedMonsterIsRefusedAndAnotherChallenged) {
  // The two rows differ in Byte106 alone: 1 refuses the challenge, and the field left out of the
  // second row lets it pass. The file must be written before the table is loaded from it.
  testkit::TableRow guarded(gamedb::kNpcFormat, {{gamedb::NpcOffset::Id, 3001}, {gamedb::NpcOffset::Byte106, 1}});
  testkit::TableRow plain(gamedb::kNpcFormat, {{gamedb::NpcOffset::Id, 3002}});
  roots.Write(gamedb::kNpcFormat.Path, testkit::TableFile(gamedb::kNpcFormat, {guarded, plain}));
  world.tables.Npc.LoadFromFile(roots.Files());
  actors::THuman npc;
  npc.Id = 3001;
  manager->RequestNpcPk(1, &npc, 7);
  EXPECT_EQ(NoticeTexts(), std::vector{Notice("不可PK", 1200)});
  npc.Id = 3002;
  manager->RequestNpcPk(1, &npc, 7);
  // Code 3 is the challenge to an NPC. 3002 is 0x0BBA, sent as BA 0B 00 00, and the index 7 fills
  // the last two bytes.
  EXPECT_EQ(TakeSent(), std::vector{Bytes({11, 2, 3, 0xBA, 0x0B, 0, 0, 7, 0})});
}

// Records are applied one by one, each to the player with its id, and a record cut short is left
// out instead of being read past the end of the body.
TEST_F(FightRequests, FightStateRecordsApplyWholeRecordsOfOtherPlayers) {
  actors::THuman& a = Other(kTargetId);
  actors::THuman& b = Other(kLeaderId);
  net::FightStates states;
  states.Records = {{2, kTargetId, 0, 7}, {2, kLeaderId, 0, 4}};
  const std::string body = states.Encode();
  // Keeps the two leading bytes and seven more, one piece too short for the first record.
  Receive(body.substr(0, 2 + 7));
  EXPECT_EQ(a.FightState, 0) << "7 bytes hold no record";
  Receive(body);
  EXPECT_EQ(a.FightState, 7);
  EXPECT_EQ(b.FightState, 4);
}

// 22/4 places each map NPC and keeps a flag byte of 1 or 2 on it; any other
// flag byte leaves the NPC's flag as it was.
TEST_F(FightRequests, MapNpcStatesPlaceTheNpcsAndKeepTheirFlag) {
  // The list holds plain pointers to these local objects, which is why the loop at the end takes
  // them out again before they go out of scope.
  actors::TMapNpc first(1503), second(1504), third(1505);
  // Starts at 2 so that the flag byte 3 in its record, if it were stored, would show. Its position
  // is still taken from the same record.
  third.FightFlag = 2;
  people.SetEventNpc(3, &first);
  people.SetEventNpc(4, &second);
  people.SetEventNpc(5, &third);
  net::NpcFightStates states;
  states.Records = {{3, 0, 0, 400, 300, 1, 0, 0}, {4, 0, 0, 420, 310, 2, 0, 0}, {5, 0, 0, 440, 320, 3, 0, 0}};
  Receive(states.Encode());
  EXPECT_EQ(first.FightFlag, 1);
  EXPECT_EQ(second.FightFlag, 2);
  EXPECT_EQ(third.FightFlag, 2);
  EXPECT_EQ((TPoint{first.MapX, first.MapY}), (TPoint{400, 300}));
  EXPECT_EQ((TPoint{third.MapX, third.MapY}), (TPoint{440, 320}));
  for (int32_t slot : {3, 4, 5}) people.SetEventNpc(slot, nullptr);
}

// The first message leaves 5 behind, so the 2 after the short message shows that a body without
// the byte sets the default and does not keep the earlier value.
TEST_F(FightRequests, TheReturnTransitionDefaultsTo2) {
  Receive(net::FightByte{15, 5}.Encode());
  EXPECT_EQ(manager->ReturnTransition, 5);
  Receive(Bytes({11, 15}));
  EXPECT_EQ(manager->ReturnTransition, 2);
}

TEST_F(FightRequests, SupportersTakeTheirOwnOtherFormByte) {
  net::SupportFighters support;
  support.Setup = 1;
  for (uint8_t i = 0; i < 2; ++i) {
    net::FighterRecord r = Record(6, 7100 + i, 20, static_cast<uint8_t>(40 + 2 * i), 2);
    // The first record gets 0 and the second 1. If one record's byte were used for the whole
    // group, one of the two checks below would fail.
    r.Attributes[22] = i;  // the second record's own flag is 1
    support.Fighters.push_back(r);
  }
  Receive(support.Encode());
  EXPECT_EQ(At(20, 40).Block.OtherForm, 0);
  EXPECT_EQ(At(20, 42).Block.OtherForm, 1);
  // The fighter joins in that form, and 11/16/2 turns it back.
  EXPECT_EQ(At(20, 40).RobotForm, 0);
  EXPECT_EQ(At(20, 42).RobotForm, 1);
  Receive(net::FightCellEffect{16, 2, 20, 42}.Encode());
  EXPECT_EQ(At(20, 42).RobotForm, 0);
}

// The strip's and the input bar's leave: the outcome panel keeps the
// spectator's choice 3, which the 11/1 carries.
TEST_F(FightRequests, ASpectatorsLeaveKeepsItsChoiceOnThePanel) {
  fight::TFightForm1& panel = manager->OutcomePanel();
  panel.Outcome = 0;
  // The free functions find the manager through this global pointer. It is set back to null before
  // the test ends, because the fixture's manager does not outlive the test.
  fight::SetFightManage(manager.get());
  fight::LeaveSpectating();
  fight::SetFightManage(nullptr);
  EXPECT_EQ(panel.Outcome, 3);
  EXPECT_EQ(TakeSent(), (std::vector{Bytes({11, 1, 3})}));
}

// The bodies are read once after all the clicks, so the exact list of three also shows that
// cancelling the medal sends nothing.
TEST_F(FightRequests, TheOutcomePanelSendsItsBytes) {
  fight::TFightForm1& panel = manager->OutcomePanel();
  panel.WinClick();
  panel.EscapeClick();
  panel.MedalSlot = 12;
  panel.MedalCancelled();
  EXPECT_EQ(panel.MedalSlot, 0);
  EXPECT_EQ(panel.Outcome, 3) << "cancelling leaves the outcome";
  panel.MedalSlot = 9;
  panel.MedalConfirmed();
  EXPECT_EQ(TakeSent(), (std::vector{Bytes({11, 0, 1}), Bytes({11, 1, 3}), Bytes({23, 106, 1, 9})}));
  // Minimising moves the panel as well as shrinking it: 170 to the right and 25 down, to 33 by 31.
  // The second toggle must undo that offset exactly, or the panel would creep across the screen
  // with every pair of clicks.
  const int32_t x = panel.X, y = panel.Y;
  panel.ToggleMinimize();
  EXPECT_EQ((std::array{panel.X, panel.Y, panel.W, panel.H}), (std::array{x + 170, y + 25, 33, 31}));
  EXPECT_EQ(panel.WinButton->Visible, 0);
  panel.ToggleMinimize();
  EXPECT_EQ((std::array{panel.X, panel.Y, panel.W, panel.H}), (std::array{x, y, 220, 133}));
  EXPECT_EQ(panel.WinButton->Visible, 1);
  panel.SeatClick();
  EXPECT_EQ(panel.SeatButton->Caption, base::Big5Text("座(無)"));
  panel.SeatClick();
  EXPECT_EQ(panel.SeatButton->Caption, base::Big5Text("座(有)"));

  // The hot key's medal question answers through the panel: the slot kept,
  // the outcome set to a win before the body is sent.
  panel.Outcome = 3;
  fight::SetFightManage(manager.get());
  fight::RememberMedalSlot(14);
  EXPECT_EQ(panel.MedalSlot, 14);
  // Forgets slot 14 and sends nothing: the list read further down holds only the body for slot 15.
  fight::CancelVictory();
  EXPECT_EQ(panel.MedalSlot, 0);
  fight::RememberMedalSlot(15);
  fight::ConfirmVictory();
  EXPECT_EQ(panel.Outcome, 1);
  EXPECT_EQ(TakeSent(), (std::vector{Bytes({23, 106, 1, 15})}));
  fight::SetFightManage(nullptr);
}

// The medal question's OK acts only in the fight it was asked in: once that
// fight is decided, or another has begun, it sends nothing and says why.
TEST_F(FightRequests, TheMedalsOkUsesNothingOutsideTheFightItWasAskedIn) {
  struct Case {
    const char* what;
    bool anotherFight;
  };
  const Case cases[] = {{"the fight is decided", false}, {"another fight has begun", true}};
  fight::SetFightManage(manager.get());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(StartBody({Record(2, kOwnId, kOwnCol, kOwnRow, 1), Record(6, kMonster, kMonCol, kMonRow, 2)}));
    ASSERT_NE(Me().FightState, 0);
    // Throws away whatever starting the fight sent, so that the emptiness check below speaks of
    // the OK alone.
    TakeSent();
    fight::RememberMedalSlot(15);
    // Here the player is fighting when he answers, so his fight state alone cannot refuse the
    // medal; the fight the question belongs to has to be told apart from the present one.
    if (c.anotherFight)
      Start(StartBody({Record(2, kOwnId, kOwnCol, kOwnRow, 1)}));
    else
      Me().FightState = 0;
    fight::ConfirmVictory();
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(manager->OutcomePanel().MedalSlot, 0) << "the slot is forgotten";
    EXPECT_EQ(NoticeTexts(), (std::vector{Notice("戰鬥中才可以使用", 2000)}));
  }
  fight::SetFightManage(nullptr);
}

}  // namespace
}  // namespace fight_tests

namespace fight_tests {
namespace {

// Adds an item table of three known ids, so that an id outside it can stand for an unknown item.
class FieldItemsAndPartners : public FightRequests {
 protected:
  void SetUp() override {
    FightRequests::SetUp();
    // The kinds matter to the partner test: 501 of kind 2 lands in main place 2 and 502 of kind 5
    // in main place 5, while 503 is used for the extra row. The base set-up must run first, since
    // the table is loaded into its world.
    roots.Write("Data\\Item.Dat", testkit::ItemTableFile({{.Id = 501, .NameUtf8 = "a", .Picture = 1, .Kind = 2},
                                                          {.Id = 502, .NameUtf8 = "b", .Picture = 2, .Kind = 5},
                                                          {.Id = 503, .NameUtf8 = "c", .Picture = 3, .Kind = 31}}));
    world.tables.Item.LoadFromFile(roots.Files());
  }
  // Each record is the item id in two bytes, lowest first, then column, row and two more bytes: F5
  // 01 is 501 and F6 01 is 502.
  void AddItems(std::vector<std::array<uint8_t, 6>> records) {
    net::FieldItems items;
    items.Kind = 1;
    items.Added = std::move(records);
    Receive(items.Encode());
  }
  // A take names only the cell, not the item or its place, so two items on one cell need a rule
  // for which one goes.
  void Take(uint16_t col, uint16_t row) {
    net::FieldItems items;
    items.Kind = 2, items.TakeA = col, items.TakeB = row;
    Receive(items.Encode());
  }
  const fight::TbattleFieldItemManager& Items() { return *Field().FieldItems; }
};

TEST_F(FieldItemsAndPartners, FifteenItemsAtMostAndATakeMarksTheLowerPlace) {
  AddItems({{0xF5, 1, 20, 30, 0, 0}, {0xF5, 1, 20, 30, 0, 0}, {0x39, 0x30, 21, 30, 0, 0}});
  EXPECT_EQ(Items().Place(1).ItemId, 501);
  EXPECT_EQ(Items().Place(2).ItemId, 501);
  EXPECT_EQ(Items().Place(3).ItemId, 0) << "an unknown item is dropped";
  const TPoint cell = world::GridCellToScreen(20, 30);
  // The icon stands 50 px to the right of the cell's screen point, at the same height.
  EXPECT_EQ((TPoint{Items().Place(1).IconX, Items().Place(1).IconY}), (TPoint{cell.X + 50, cell.Y}));
  Take(20, 30);
  EXPECT_EQ(Items().Place(1).Taken, 1);
  EXPECT_EQ(Items().Place(2).Taken, 0) << "two on one cell: the lower place";
  Take(5, 5);  // nothing there
  // Places 1 and 2 are in use, so thirteen more fill 3 to 15. Place 1 is already marked as taken
  // but still counts as occupied, which is why the next item finds no room.
  std::vector<std::array<uint8_t, 6>> more(13, {0xF6, 1, 22, 30, 0, 0});
  more.push_back({0xF6, 1, 23, 30, 0, 0});  // the 16th
  AddItems(more);
  EXPECT_EQ(Items().Place(15).ItemId, 502);
  EXPECT_EQ(Items().FindItemAt(23, 30), -1) << "dropped while 1..15 are full";
  // A take only marks the place; this call frees it. The new item then goes into the lowest free
  // place, 1.
  Field().FieldItems->ClearTaken();
  AddItems({{0xF6, 1, 23, 30, 0, 0}});
  EXPECT_EQ(Items().FindItemAt(23, 30), 1) << "accepted once a taken place is free";
}

// An update finds its fighter by owner and partner id, except for 14/7, which goes by cell. The
// steps build on each other: the equipment one step leaves is the starting point of the next.
TEST_F(FieldItemsAndPartners, PartnerUpdatesChangeOnlyTheirOwnFighterAndRow) {
  const uint8_t slot = SlotOf(kOtherCol, kOtherRow);
  fight::TFightHum& partner = *Field().Fighter(slot);
  // Kind 4 and the owner's id make this fighter the player's partner; the updates look for both.
  partner.Kind = 4;
  partner.OwnerId = kOwnId;
  net::PartnerUpdate u;
  u.Kind = 1, u.OwnerId = kOwnId, u.PartnerId = static_cast<uint16_t>(kOther), u.Count = 3;
  // The count says three, but place 13 lies past the extra row and stops the reading, so the valid
  // entry for place 4 after it is not applied.
  u.Entries = {{503, 2}, {503, 13}, {503, 4}};
  partner.ExtraEquip[7].ItemId = 99;
  Receive(u.Encode());
  EXPECT_EQ(partner.ExtraEquip[2].ItemId, 503);
  EXPECT_EQ(partner.ExtraEquip[4].ItemId, 0) << "slot 13 ends the list";
  EXPECT_EQ(partner.ExtraEquip[7].ItemId, 0) << "the row was cleared first";

  partner.MainEquip[2].ItemId = 501;
  // Starts from an empty message so that the entries and the count of the previous update do not
  // travel along.
  u = {};
  u.Kind = 4, u.OwnerId = kOwnId, u.PartnerId = static_cast<uint16_t>(kOther);
  Receive(u.Encode());
  EXPECT_EQ(partner.MainEquip[2].ItemId, 0) << "count 0 only clears the main row";
  u.Count = 2, u.Items = {501, 502};
  Receive(u.Encode());
  EXPECT_EQ(partner.MainEquip[2].ItemId, 501);
  EXPECT_EQ(partner.MainEquip[5].ItemId, 502);

  // 14/7 needs a clone on the cell.
  u = {};
  u.Kind = 7, u.Column = kOtherCol, u.Row = kOtherRow, u.Slot = 2;
  Receive(u.Encode());
  EXPECT_EQ(partner.MainEquip[2].ItemId, 501);
  // The same message now finds a clone on the cell and empties main place 2, where before it
  // changed nothing.
  partner.Kind = 32;
  Receive(u.Encode());
  EXPECT_EQ(partner.MainEquip[2].ItemId, 0);

  // A renaming keeps whole Big5 characters of the first 16 bytes.
  partner.Kind = 4;
  u = {};
  u.Kind = 9, u.OwnerId = kOwnId, u.PartnerId = static_cast<uint16_t>(kOther), u.StateA = 3, u.StateB = 4;
  // Fifteen letters and one two-byte character make 17 bytes. A cut at 16 would leave half a
  // character, so the name ends after the 15 letters.
  u.Name = "abcdefghijklmno" + base::Big5Text("夥");
  // A copy taken before the update, since the fighter's own block is what the update might change.
  const std::string before(partner.LookPattern.begin(), partner.LookPattern.end());
  Receive(u.Encode());
  EXPECT_EQ(partner.Name, "abcdefghijklmno");
  EXPECT_EQ(partner.PartnerStateA, 3);
  EXPECT_EQ(partner.PartnerStateB, 4);
  EXPECT_EQ(std::string(partner.LookPattern.begin(), partner.LookPattern.end()), before)
      << "a partner id outside the nine classes keeps its look";

  // Nothing while the player does not fight.
  Me().FightState = 0;
  u = {};
  u.Kind = 5, u.OwnerId = kOwnId, u.PartnerId = static_cast<uint16_t>(kOther), u.ItemId = 502;
  // Place 5 still holds 502 from the earlier update. It is emptied first, as otherwise the check
  // could not tell an ignored message from an applied one.
  partner.MainEquip[5].ItemId = 0;
  Receive(u.Encode());
  EXPECT_EQ(partner.MainEquip[5].ItemId, 0);
}

}  // namespace
}  // namespace fight_tests
