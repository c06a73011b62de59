// The item messages of group 23 as the dispatcher hands them over: bag
// lists, gains and the one gain flow, list changes, the durability report,
// and the bad bodies each handler stops at.
#include "net/messages/items/item_messages.h"
#include "items/bag/thing_ops.h"
#include "net/message_groups.h"
#include "net/messages/items/bag_messages.h"
#include "net/messages/items/equipment_messages.h"
#include "net/messages/items/item_use_messages.h"
#include "net/messages/simple_records.h"
#include "seams/events.h"
#include "seams/fight.h"
#include "seams/fight_autoplay.h"
#include "seams/housing_goods.h"
#include "seams/trade.h"

#include "items_fixture.h"

namespace items::test {
namespace {

using net::MsgItem;

// The tests encode a server body, hand it to Receive and compare what it left in the player, the
// bag grid and the recorded notices, lines and sounds. The subtype picks the handler, and
// Receive's answer tells whether the body was accepted or stopped at a bad field; list records
// handled before the stop stay. The bag is held twice, as slots in P().Bag and as covered cells in
// I().BagGrid, and the two must change together. Calls into other modules are caught by structs
// put in place with ScopedService, which count or store what they are told.
net::BagItem Record(uint8_t slot, uint16_t id, uint8_t count) { return {slot, id, count, {}}; }

// The subtype alone decides what becomes of the same record: 6 shows its notice, 68 is a gift that
// may fly from an event NPC, and 203 is a fight gain whose notice waits.
std::string Gain(uint8_t sub, uint16_t id, uint16_t count) { return net::ItemGained{sub, id, count, {}}.Encode(); }

class ItemMessagesTest : public ItemsTest {};

TEST_F(ItemMessagesTest, BagListFillsItsSlotsAndStopsAtABadSlot) {
  // A short body and a bad slot end differently. A record cut off by the end of the body leaves
  // its slot empty and the body is still accepted, while slot 0 or 51 makes Receive return false.
  // Behind the bad slot nothing more is applied: slot 4 keeps count 0 although its record is
  // whole.
  struct Case {
    const char* Name;
    std::string Body;
    bool Ok;
    std::vector<std::pair<int, uint8_t>> Filled;  // slot, count
  } cases[] = {
      {"two records and one byte more",
       testkit::OversizeBody(net::BagList{{Record(1, kPotion, 12), Record(3, kArmour, 1)}}.Encode(), 1),
       true,
       {{1, 12}, {3, 1}}},
      {"a cut second record",
       testkit::CutBody(net::BagList{{Record(1, kPotion, 12), Record(3, kArmour, 1)}}.Encode(), 55),
       true,
       {{1, 12}, {3, 0}}},
      {"slot 51 ends it",
       net::BagList{{Record(2, kPotion, 4), Record(51, kSword, 1), Record(4, kSword, 1)}}.Encode(),
       false,
       {{2, 4}, {4, 0}}},
      {"slot 0 is malformed", net::BagList{{Record(0, kPotion, 4)}}.Encode(), false, {}},
  };
  for (Case& c : cases) {
    // Slots and grid are cleared together; with only one of them emptied, a case would meet
    // remains of the case before it.
    for (actors::TThing& t : P().Bag) ThingClear(t);
    I().BagGrid.Clear();
    EXPECT_EQ(Receive(c.Body), c.Ok) << c.Name;
    for (auto [slot, count] : c.Filled) EXPECT_EQ(P().Bag[slot].Count, count) << c.Name << " slot " << slot;
  }
  EXPECT_EQ(I().BagGrid.Cell(8).Owner, 0);
}

TEST_F(ItemMessagesTest, BagListMarksTheGridCellsOfAWideItem) {
  ASSERT_TRUE(Receive(net::BagList{{Record(3, kArmour, 1)}}.Encode()));
  // The grid has five cells to a row, so the 2 x 2 armour at 3 covers 3 and 4 and, one row down, 8
  // and 9. Each of them names 3 as its owner.
  for (int32_t cell : {3, 4, 8, 9}) EXPECT_EQ(I().BagGrid.Cell(cell).Owner, 3) << cell;
}

TEST_F(ItemMessagesTest, ASlotOfAnotherItemLeavesTheGridFirst) {
  Put(1, kArmour, 1);
  // The armour has to leave the grid before the potions go in. Otherwise cells 2, 6 and 7 would
  // still name slot 1 as their owner, although it now holds an item of one cell.
  ASSERT_TRUE(Receive(net::BagList{{Record(1, kPotion, 7)}}.Encode()));
  EXPECT_EQ(P().Bag[1].ItemId, kPotion);
  EXPECT_EQ(P().Bag[1].Count, 7);
  EXPECT_EQ(I().BagGrid.Cell(1).ItemId, kPotion);
  for (int32_t cell : {2, 6, 7}) EXPECT_EQ(I().BagGrid.Cell(cell).Owner, 0) << cell;
}

TEST_F(ItemMessagesTest, FiveGainsWaitAndTheSixthShowsAtOnce) {
  // A 203 gain holds back its notice but not its units: five gains of 2 make 10 in slot 1 at once,
  // while each gain takes one of the pairs 1 to 5.
  for (int k = 0; k < 5; ++k) ASSERT_TRUE(Receive(Gain(203, kPotion, 2)));
  EXPECT_TRUE(rec_.Notices.empty());
  EXPECT_EQ(P().Bag[1].Count, 10);
  for (int pair = 1; pair <= 5; ++pair) EXPECT_EQ(P().GainedItems.ItemIds[pair], kPotion) << pair;
  // All five pairs are taken, so this gain has nowhere to wait, and its notice comes straight away
  // with the sound.
  ASSERT_TRUE(Receive(Gain(6, kSword, 1)));
  ASSERT_EQ(rec_.Notices.size(), 1u);
  EXPECT_EQ(rec_.Notices[0].Text, B("得到 1 個 短劍"));
  EXPECT_EQ(rec_.Notices[0].Ms, 1300);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"sound\\wav0152.wav"});
  // Showing the waiting gains empties their pairs and also switches CollectGains off.
  I().Things.ShowGainedItems();
  EXPECT_EQ(P().GainedItems.ItemIds[1], 0);
  EXPECT_FALSE(I().Things.CollectGains);
}

// The waiting gains go to the second box one notice each, up to the first
// empty pair, with one sound; nothing waits, nothing shows.
TEST_F(ItemMessagesTest, WaitingGainsShowOneByOneUpToTheFirstEmptyPair) {
  auto& gained = P().GainedItems;
  // Entry 0 is not a pair. Pair 3 is empty, so pair 4 lies behind a gap and shows whether the walk
  // stops there.
  gained.ItemIds = {0, kPotion, kSword, 0, kPotion, 0};
  gained.Counts = {0, 2, 1, 0, 5, 0};
  // The pairs are filled, but CollectGains is still off, and that flag decides whether anything
  // waits. The call must then give neither a notice nor a sound.
  I().Things.ShowGainedItems();
  EXPECT_TRUE(rec_.SecondNotices.empty());  // not waiting
  EXPECT_TRUE(Sounds().empty());

  I().Things.CollectGains = true;
  I().Things.ShowGainedItems();
  ASSERT_EQ(rec_.SecondNotices.size(), 2u);
  EXPECT_EQ(rec_.SecondNotices[0].Text, B("得到 2 個 ") + I().Catalog().Name(kPotion));
  EXPECT_EQ(rec_.SecondNotices[1].Text, B("得到 1 個 短劍"));
  EXPECT_EQ(rec_.SecondNotices[1].Ms, 1300);
  EXPECT_TRUE(rec_.Notices.empty());
  // Two notices, yet one sound: it belongs to the whole showing and not to each gain.
  EXPECT_EQ(Sounds(), std::vector<std::string>{"sound\\wav0152.wav"});
  EXPECT_EQ(gained.ItemIds[1], 0);
  EXPECT_EQ(gained.ItemIds[2], 0);
  EXPECT_EQ(gained.ItemIds[4], kPotion);  // behind the empty pair
  EXPECT_FALSE(I().Things.CollectGains);
}

// 23/203 counts each gain on the fight field; 23/68's gift flies from the
// current event NPC to the player, also when its notice is kept quiet.
struct GainOwners : seams::Fight, seams::Events {
  void CountFightGain() override { ++FightGains; }
  // An empty optional means that there is no current event NPC, and a gift then has no place to
  // fly from.
  std::optional<EventNpcPlace> CurrentEventNpc() override { return Npc; }
  void ShowTreasureLight(int32_t x, int32_t y, uint8_t kind, uint16_t itemId) override {
    Lights.push_back({x, y, kind, itemId});
  }
  struct Light {
    int32_t X, Y;
    uint8_t Kind;
    uint16_t ItemId;
    bool operator==(const Light&) const = default;
  };
  int FightGains = 0;
  std::optional<EventNpcPlace> Npc;
  std::vector<Light> Lights;
};

TEST_F(ItemMessagesTest, FightGainsAreCountedAndAnEventNpcsGiftFlies) {
  GainOwners owners;
  // One object serves both seams, so a single gain can be checked for its fight count and its
  // flight together.
  base::ScopedService<seams::Fight> fight(owners);
  base::ScopedService<seams::Events> events(owners);
  struct Case {
    const char* Name;
    uint8_t Sub;
    bool Npc, Skip;
    int FightGains;
    size_t Flights, Notices;
  } cases[] = {
      {"a fight gain", 203, true, false, 1, 0, 0},           {"a gift with an event NPC", 68, true, false, 0, 1, 1},
      {"a quiet gift still flies", 68, true, true, 0, 1, 0}, {"a gift without an event NPC", 68, false, false, 0, 0, 1},
      {"a plain gain never flies", 6, true, false, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    owners.FightGains = 0;
    owners.Npc = c.Npc ? std::optional<seams::Events::EventNpcPlace>({300, 200, 80}) : std::nullopt;
    // A fight gain leaves CollectGains on and a pair filled. Both are reset here, so that a case's
    // notices do not depend on the cases before it.
    I().Things.CollectGains = false;
    I().Things.SkipNextNotice = c.Skip;
    P().GainedItems = {};
    rec_.Notices.clear();
    owners.Lights.clear();
    ASSERT_TRUE(Receive(Gain(c.Sub, kPotion, 1)));
    EXPECT_EQ(owners.FightGains, c.FightGains);
    ASSERT_EQ(owners.Lights.size(), c.Flights);
    if (c.Flights) {
      // The flight starts from the NPC's 300 and 200 and carries the gained item's id.
      EXPECT_EQ(owners.Lights[0], (GainOwners::Light{300, 200, 1, kPotion}));
    }
    EXPECT_EQ(rec_.Notices.size(), c.Notices);
  }
}

TEST_F(ItemMessagesTest, GainNoticeWordsAndSuppressions) {
  // This partner is the one the player has in the coat cases. A gain of kPartnerCoat, made for
  // him, goes without a notice, while kOtherCoat, made for a partner the player lacks, is told.
  auto& partner = P().Followers[2];
  partner = std::make_unique<actors::TFollowNpc>(-1, 0);
  partner->Present = 1;
  partner->Id = 12004;
  struct Case {
    const char* Name;
    uint16_t Id;
    bool LoggedIn, Skip;
    const char* Notice;
    bool Marked = false;  // the server's conversion mark came first
  } cases[] = {
      {"plain", kPotion, true, false, "得到 3 個 藥水"},
      {"converted", kConverted, true, false, "轉換成3 個 點數"},
      {"marked as converted", kPotion, true, false, "轉換成3 個 藥水", true},
      {"skip once", kPotion, true, true, nullptr},
      {"skip once spends the mark", kPotion, true, true, nullptr, true},
      {"not logged in", kPotion, false, false, nullptr},
      {"made for a partner the player has", kPartnerCoat, true, false, nullptr},
      {"made for a partner the player lacks", kOtherCoat, true, false, "得到 3 個 大外套"},
      {"unidentified", kSealedBox, true, false, nullptr},
  };
  for (const Case& c : cases) {
    rec_.Notices.clear();
    rec_.LoggedIn = c.LoggedIn;
    I().Things.SkipNextNotice = c.Skip;
    P().ItemConvertFlag = c.Marked ? 1 : 0;
    // The bag is not emptied between cases and the potions pile up in slot 1, so the count is
    // taken afresh before each gain.
    const uint8_t before = P().Bag[1].Count;
    ASSERT_TRUE(Receive(Gain(6, c.Id, 3))) << c.Name;
    EXPECT_EQ(rec_.Notices.size(), c.Notice ? 1u : 0u) << c.Name;
    if (c.Notice) {
      EXPECT_EQ(LastNotice(), B(c.Notice)) << c.Name;
    }
    if (!c.LoggedIn) {
      // Before login the body is accepted but adds nothing to the bag.
      EXPECT_EQ(P().Bag[1].Count, before) << c.Name;
    }
    // The skip covers one gain. The cases that set it must find it spent, or the next gain would
    // be silent too.
    EXPECT_FALSE(I().Things.SkipNextNotice);
    if (c.LoggedIn) {
      EXPECT_EQ(P().ItemConvertFlag, 0) << c.Name << ": the mark covers one gain";
    }
  }
}

TEST_F(ItemMessagesTest, DurabilityCapsAt250AndLeavesStacksAlone) {
  Put(2, kSword, 1);
  Put(3, kPotion, 5);
  // The third value picks the place: 1 the bag, 2 the player's worn items, 3 a partner's, with his
  // row as the last value. The fourth is the slot and the fifth the wear, so this report gives bag
  // slot 2 a wear of 400, stored as 250.
  net::DurabilityUpdate report{140, 1, 1, 2, 400, 0};
  ASSERT_TRUE(Receive(report.Encode()));
  EXPECT_EQ(P().Bag[2].Wear, 250);
  report.Slot = 3;
  // The same report aimed at the five potions is accepted, but a stack carries no wear and stays
  // at 0.
  ASSERT_TRUE(Receive(report.Encode()));
  EXPECT_EQ(P().Bag[3].Wear, 0);
  report.Slot = 0;
  EXPECT_FALSE(Receive(report.Encode()));
  // The player's and a partner's worn items (the partner's row last).
  auto& partner = P().Followers[3];
  partner = std::make_unique<actors::TFollowNpc>(-1, 0);
  partner->Present = 1;
  P().MainEquip[1].ItemId = kSword;
  partner->MainEquip[1].ItemId = kSword;
  ASSERT_TRUE(Receive(net::DurabilityUpdate{140, 1, 2, 1, 77, 0}.Encode()));
  EXPECT_EQ(P().MainEquip[1].Wear, 77);
  ASSERT_TRUE(Receive(net::DurabilityUpdate{140, 1, 3, 1, 300, 3}.Encode()));
  EXPECT_EQ(partner->MainEquip[1].Wear, 250);
  EXPECT_EQ(P().MainEquip[1].Wear, 77);
  ASSERT_TRUE(Receive(net::DurabilityUpdate{140, 1, 3, 1, 5, 4}.Encode())) << "an empty row changes nothing";
  // Row 11 is past the last partner row and is refused, unlike row 4, which is in range but empty
  // and is accepted without effect.
  EXPECT_FALSE(Receive(net::DurabilityUpdate{140, 1, 3, 1, 5, 11}.Encode()));
  EXPECT_EQ(partner->MainEquip[1].Wear, 250);
}

TEST_F(ItemMessagesTest, ClockKindStillSetsTheServerClock) {
  net::ItemStateReport report;
  // Kind 3 reports a time and not an item's state: Clock goes unchanged into net::ServerClock.
  report.Kind = 3;
  report.Clock = 45123.25;
  ASSERT_TRUE(Receive(report.Encode()));
  EXPECT_EQ(net::ServerClock, 45123.25);
}

TEST_F(ItemMessagesTest, UsedItemsLinesSkipUsersAboveFour) {
  P().Name = B("阿明");
  // The first number of a record is the user. 0 is the player, whose name opens the line; 6 is
  // above 4, so its record gives no line, yet the body as a whole is still accepted.
  net::ItemCountList used{52, {{0, kPotion, 3}, {6, kPotion, 1}}};
  ASSERT_TRUE(Receive(used.Encode()));
  ASSERT_EQ(rec_.Lines.size(), 1u);
  EXPECT_EQ(rec_.Lines[0].Text, B("阿明使用藥水3個"));
  EXPECT_EQ(rec_.Lines[0].Kind, 10);
  EXPECT_EQ(rec_.Lines[0].Colour, 255);
  EXPECT_EQ(rec_.Lines[0].Speaker, 0);
}

TEST_F(ItemMessagesTest, SlotGainsListAndNextDayNotice) {
  // For subtype 100 the first number is the bag slot to fill. One notice covers the whole body:
  // each item adds its name and count followed by a space, which is why the expected text ends in
  // one.
  ASSERT_TRUE(Receive(net::ItemCountList{100, {{4, kPotion, 2}, {5, kSword, 1}}}.Encode()));
  EXPECT_EQ(P().Bag[4].Count, 2);
  EXPECT_EQ(P().Bag[5].ItemId, kSword);
  EXPECT_EQ(LastNotice(), B("得到藥水2個 短劍1個 "));
  // Subtype 101 only announces what will be made up the next day because the bag is full. The 7
  // potions are named in the notice but do not enter the bag.
  ASSERT_TRUE(Receive(net::ItemCountList{101, {{0, kPotion, 7}}}.Encode()));
  EXPECT_EQ(LastNotice(), B("因物品欄己滿,隔日補發藥水7個 "));
  EXPECT_EQ(P().Bag[1].Count, 0);
}

TEST_F(ItemMessagesTest, TakeMoveAndRemoveKeepTheGrid) {
  Put(1, kPotion, 20);
  Put(2, kPotion, 5);
  // The values after the subtype are the source slot, the count and the target: 8 of the 20
  // potions go to slot 6 and 12 stay.
  ASSERT_TRUE(Receive(net::BagSlotChange{10, 1, 8, 6}.Encode()));
  EXPECT_EQ(P().Bag[1].Count, 12);
  EXPECT_EQ(P().Bag[6].Count, 8);
  EXPECT_EQ(I().BagGrid.Cell(6).Count, 8);
  // Subtype 9 takes from a slot and needs no target, hence the 0. The take removes all 8 potions,
  // so the grid cell must lose its owner as well.
  ASSERT_TRUE(Receive(net::BagSlotChange{9, 6, 8, 0}.Encode()));
  EXPECT_EQ(P().Bag[6].Count, 0);
  EXPECT_EQ(I().BagGrid.Cell(6).Owner, 0);
  // Taking by id may run over several stacks: of the 14, slot 1 gives its 12 and slot 2 the other
  // 2, which leaves 3 there.
  ASSERT_TRUE(Receive(net::ItemIdByte{7, kPotion, 14}.Encode()));
  EXPECT_EQ(P().Bag[1].Count, 0);
  EXPECT_EQ(P().Bag[2].Count, 3);
  // Target slot 60 does not exist. The body is refused and the source keeps its potion, so nothing
  // is lost on the way.
  EXPECT_FALSE(Receive(net::BagSlotChange{10, 2, 1, 60}.Encode()));
  EXPECT_EQ(P().Bag[2].Count, 3);
  // A move of more than the slot holds moves nothing.
  ASSERT_TRUE(Receive(net::BagSlotChange{10, 2, 4, 9}.Encode()));
  EXPECT_EQ(P().Bag[2].Count, 3);
  EXPECT_EQ(P().Bag[9].Count, 0);
}

// A gain without a slot fills stacks of 50 from the first free cell; a gain
// into a given slot puts there what fits and looks nowhere else.
TEST_F(ItemMessagesTest, ABagGainIntoAGivenSlotStaysInThatSlot) {
  // Slot 0 means that no slot is given: 120 potions go into the empty bag as 50, 50 and 20.
  ASSERT_TRUE(Receive(net::BagItemGained{{0, kPotion, 120, {}}}.Encode()));
  EXPECT_EQ(P().Bag[1].Count, 50);
  EXPECT_EQ(P().Bag[2].Count, 50);
  EXPECT_EQ(P().Bag[3].Count, 20);
  for (actors::TThing& t : P().Bag) ThingClear(t);
  I().BagGrid.Clear();
  Put(5, kPotion, 45);
  // Slot 5 has room for 5 of the 20. The other 15 do not spill over, so the loop below finds every
  // other slot empty.
  ASSERT_TRUE(Receive(net::BagItemGained{{5, kPotion, 20, {}}}.Encode()));
  EXPECT_EQ(P().Bag[5].Count, 50);
  for (int32_t s = 1; s <= 50; ++s)
    if (s != 5) {
      EXPECT_EQ(P().Bag[s].Count, 0) << "slot " << s;
    }
}

// The utensil-stall purchase window follows each bag change the server
// reports; a queued fight gain and a vanish notice leave the bag as it is.
struct UtensilBuyWindow final : seams::Trade {
  void RefreshUtensilBuyWindow() override { ++Refreshes; }
  int Refreshes = 0;
};

TEST_F(ItemMessagesTest, TheUtensilBuyWindowFollowsEveryBagChange) {
  UtensilBuyWindow window;
  base::ScopedService<seams::Trade> scope(window);
  Put(1, kPotion, 20);
  // The cases run in order on one bag without a reset. The takes and the move live on the 20
  // potions put into slot 1, so a new case must not use them up.
  struct Case {
    const char* Name;
    std::string Body;
    int Refreshes;
  } cases[] = {
      {"8 into a slot", net::BagItemGained{{5, kSword, 1, {}}}.Encode(), 1},
      {"6 with its notice", Gain(6, kPotion, 1), 1},
      {"203 queued for later", Gain(203, kPotion, 1), 0},
      {"7 taken by id", net::ItemIdByte{7, kPotion, 2}.Encode(), 1},
      {"9 taken from a slot", net::BagSlotChange{9, 1, 1, 0}.Encode(), 1},
      {"10 moved", net::BagSlotChange{10, 1, 1, 7}.Encode(), 1},
      {"26 a vanish notice", net::ItemIdByte{26, kPotion, 1}.Encode(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    window.Refreshes = 0;
    ASSERT_TRUE(Receive(c.Body));
    EXPECT_EQ(window.Refreshes, c.Refreshes);
  }
}

// A worn item broken and replaced (23/35, 23/212) or expired with a
// replacement (23/140 kind 2) during a fight marks its position on the
// owner's fighter: the player's in slot 1; for a broken item a partner's in
// slot 2, for an expired one the fighter found by the partner's id.
struct FieldMarks final : seams::Fight {
  void MarkFighterEquipChanged(const EquipChangeMark& m) override { Marks.push_back(m); }
  std::vector<EquipChangeMark> Marks;
};

TEST_F(ItemMessagesTest, AnEquipmentChangeInAFightIsMarkedOnTheField) {
  FieldMarks field;
  base::ScopedService<seams::Fight> scope(field);
  P().Id = 777;
  auto& partner = P().Followers[1];
  partner = std::make_unique<actors::TFollowNpc>(-1, 0);
  partner->Present = 1;
  partner->Id = 12004;
  // Slot -1 means that no mark is expected. Slot 0 means that the mark names its fighter by
  // PartnerId and OwnerId, and the two ids are compared only then; the 12004 in the rows with slot
  // 1 or 2 is not checked.
  struct Case {
    const char* Name;
    std::string Body;
    uint8_t FightState;
    int Slot;
    uint32_t PartnerId;
    bool Extra;
    uint8_t Position;
    uint16_t ItemId;
  } cases[] = {
      {"35 of the player", net::EquipBroken{35, 0, 0, kSword}.Encode(), 1, 1, 12004, false, 1, kSword},
      {"35 of a partner", net::EquipBroken{35, 1, 0, kArmour}.Encode(), 1, 2, 12004, false, 2, kArmour},
      {"212 at extra position 8", net::EquipBroken{212, 0, 8, kTall}.Encode(), 1, 1, 12004, true, 8, kTall},
      {"35 outside a fight", net::EquipBroken{35, 0, 0, kSword}.Encode(), 0, -1, 0, false, 0, 0},
      {"expired on the player", net::ItemExpiry{2, 1, 0, kSword, 0, {}}.Encode(), 1, 1, 12004, false, 1, kSword},
      {"expired on a partner", net::ItemExpiry{3, 1, 1, kSword, 0, {}}.Encode(), 1, 0, 12004, false, 1, kSword},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    for (actors::THuman* h : {static_cast<actors::THuman*>(&P()), static_cast<actors::THuman*>(partner.get())}) {
      // A case may replace the item it hits, so both wearers get the timed item back each time;
      // the expiry cases need something with a time limit to run out.
      h->MainEquip[1].ItemId = kTimed;
      h->MainEquip[1].Wear = 9;
    }
    // The state decides whether a mark is made: "35 outside a fight" sends the same body as the
    // first case, but with state 0, and must leave Marks empty.
    P().FightState = c.FightState;
    field.Marks.clear();
    ASSERT_TRUE(Receive(c.Body));
    if (c.Slot < 0) {
      EXPECT_TRUE(field.Marks.empty());
      continue;
    }
    ASSERT_EQ(field.Marks.size(), 1u);
    const auto& m = field.Marks[0];
    EXPECT_EQ(m.FighterSlot, c.Slot);
    if (c.Slot == 0) {
      EXPECT_EQ(m.PartnerId, c.PartnerId);
      EXPECT_EQ(m.OwnerId, 777u);
    }
    EXPECT_EQ(m.Extra, c.Extra);
    // A 35 body carries position 0, and the place follows from the item: the sword is marked at 1
    // and the armour at 2. A 212 body names its position itself, here 8 in the extra set.
    EXPECT_EQ(m.Position, c.Position);
    EXPECT_EQ(m.ItemId, c.ItemId);
  }
}

struct ItemMessagesRemotePlay final : seams::FightAutoPlay {
  // Counted and not just flagged, so that stopping twice for one change fails as well.
  void StopRemotePlay() override { ++Stops; }
  int Stops = 0;
};

// While automatic play runs, the server taking its remote controller out of
// its slot stops it; changes elsewhere in the bag, or with play off, do not,
// even before the controller's slot is filled (play resumed by a reconnection
// before the new login's bag came).
TEST_F(ItemMessagesTest, AutomaticPlayStopsWhenTheServerTakesItsRemoteController) {
  constexpr uint8_t kSlot = 12;
  struct Case {
    const char* What;
    std::string Body;
    bool Active;
    int Stops;
    bool Held = true;
  } cases[] = {
      {"dropped or traded away (23/9)", net::BagSlotChange{9, kSlot, 1, 0}.Encode(), true, 1},
      {"moved to another slot (23/10)", net::BagSlotChange{10, kSlot, 1, 20}.Encode(), true, 1},
      {"taken by its id (23/7)", net::ItemIdByte{7, kRemote, 1}.Encode(), true, 1},
      {"another item put in its slot", net::BagList{{Record(kSlot, kPotion, 3)}}.Encode(), true, 1},
      {"another slot emptied", net::BagSlotChange{9, 3, 1, 0}.Encode(), true, 0},
      {"play not running", net::BagSlotChange{9, kSlot, 1, 0}.Encode(), false, 0},
      {"another slot filled before the controller's", net::BagList{{Record(3, kPotion, 2)}}.Encode(), true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    ItemMessagesRemotePlay play;
    base::ScopedService<seams::FightAutoPlay> scope{play};
    for (actors::TThing& t : P().Bag) ThingClear(t);
    I().BagGrid.Clear();
    if (c.Held) Put(kSlot, kRemote, 1);
    // Slot 3 gets a potion so that "another slot emptied" really takes something out while the
    // controller stays in slot 12.
    Put(3, kPotion, 1);
    // RemoteSlot names the controller's slot, and the first byte of RemotePlay says whether play
    // runs. Both are set after the bag is filled, so filling it is no part of what is tested.
    I().Things.RemoteSlot = kSlot;
    P().RemotePlay.Bytes[0] = c.Active ? 1 : 0;
    ASSERT_TRUE(Receive(c.Body));
    EXPECT_EQ(play.Stops, c.Stops);
  }
}

TEST_F(ItemMessagesTest, StoredListsStopAtTheirLastSlot) {
  // Subtype 43 fills the city store, which ends at slot 50, and 61 the sale list, which ends at
  // 10. Each list has one good record and one a single slot too far: the body is refused, but the
  // good record stays.
  net::StoredList ware{43, {{1, kPotion, 4, 0, 0, 0}, {51, kPotion, 1, 0, 0, 0}}};
  EXPECT_FALSE(Receive(ware.Encode()));
  EXPECT_EQ(P().CityStoreItems[1].Count, 4);
  net::StoredList sale{61, {{10, kSword, 1, 9, 0, 0}, {11, kSword, 1, 0, 0, 0}}};
  EXPECT_FALSE(Receive(sale.Encode()));
  EXPECT_EQ(P().SaleItems[10].Wear, 9);
  // Slot 1 already holds 4 potions. Of the 50 added, 46 fill it up to 50 and the last 4 open slot
  // 2.
  ASSERT_TRUE(Receive(net::StoredAdd{44, {0, kPotion, 50, 0, 0, 0}}.Encode()));
  EXPECT_EQ(P().CityStoreItems[1].Count, 50);
  EXPECT_EQ(P().CityStoreItems[2].Count, 4);
  // Subtype 45 empties the one store slot it names.
  ASSERT_TRUE(Receive(net::ByteBody{MsgItem, 45, 1}.Encode()));
  EXPECT_EQ(P().CityStoreItems[1].Count, 0);
  // Slot 11 is refused by 62, just as it was in the sale list above, whose last slot is 10.
  EXPECT_FALSE(Receive(net::ByteBody{MsgItem, 62, 11}.Encode()));
}

TEST_F(ItemMessagesTest, ExpiryByPlaceWithReplacements) {
  P().Id = 555;
  Put(2, kTimed, 1);
  Put(3, kPotion, 9);
  ThingAdd(P().GarageItems[4], kTimed, 1, {}, Catalog());
  ThingAdd(P().PackItems[25], kSword, 1, {}, Catalog());
  P().BankItems[6] = actors::TBankThing(6);
  BankAdd(P().BankItems[6], kArmour, 1, {}, Catalog());
  // BankAdd is handed just the one cell, so the other cells of the 2 x 2 armour are marked by this
  // separate call. Without it, the check that cell 7 is free after the replacement would prove
  // nothing.
  I().Bank.MarkCovered(6, kArmour, 6);
  P().MainEquip[3].ItemId = kTimed;
  // In each body the first number is the place, the second the slot and the fourth the
  // replacement, 0 for none. Places 5 and 6 remove nothing that is checked here: their line is
  // made from the item in the fifth number and, for a partner, the name in the body.
  struct Case {
    const char* Name;
    net::ItemExpiry Body;
    const char* Line;  // nullptr: none
  } cases[] = {
      {"bag, replaced", {1, 2, 0, kSword, 0, {}}, "身上攜帶的[時裝]使用期限已到，物品損毀"},
      {"bag, a stack stays", {1, 3, 0, 0, 0, {}}, nullptr},
      {"worn", {2, 3, 0, 0, 0, {}}, "身上裝備的[時裝]使用期限已到，物品損毀"},
      {"storeroom", {4, 4, 0, kPotion, 0, {}}, "儲藏室的[時裝]使用期限已到，物品損毀"},
      {"a partner's text", {5, 0, 0, 0, kSword, B("小白")}, "小白身上裝備的[短劍]使用期限已到，物品損毀"},
      {"furniture", {6, 0, 0, 0, kSword, {}}, "家具內存放的[短劍]使用期限已到，物品損毀"},
      {"bank, replaced", {7, 6, 0, kSword, 0, {}}, "存放於道具寄存員的[皮甲]使用期限已到，物品損毀"},
      {"value-added space", {9, 25, 0, 0, 0, {}}, "存放於加值空間中的[短劍]使用期限已到，物品損毀"},
  };
  for (const Case& c : cases) {
    rec_.Lines.clear();
    ASSERT_TRUE(Receive(c.Body.Encode())) << c.Name;
    ASSERT_EQ(rec_.Lines.size(), c.Line ? 1u : 0u) << c.Name;
    if (c.Line) {
      EXPECT_EQ(rec_.Lines[0].Text, B(c.Line)) << c.Name;
      EXPECT_EQ(rec_.Lines[0].Speaker, 555) << c.Name;
    }
  }
  EXPECT_EQ(P().Bag[2].ItemId, kSword);
  // The replacement goes into the bag with wear 250, the value of a broken item, and not as a new
  // one.
  EXPECT_EQ(P().Bag[2].Wear, 250);
  // An expiry aimed at a stack does nothing: the 9 potions stay and no line is written, though the
  // body is accepted.
  EXPECT_EQ(P().Bag[3].Count, 9);
  EXPECT_EQ(P().MainEquip[3].ItemId, 0);
  EXPECT_EQ(P().GarageItems[4].ItemId, kPotion);
  // The replacement comes as a single unit, even for potions, which stack.
  EXPECT_EQ(P().GarageItems[4].Count, 1);
  EXPECT_EQ(P().BankItems[6].ItemId, kSword);
  EXPECT_EQ(P().BankItems[7].OwnerCell, 0) << "the armour's cells are free";
  EXPECT_EQ(P().PackItems[25].Count, 0);
  EXPECT_FALSE(Receive(net::ItemExpiry{1, 51, 0, 0, 0, {}}.Encode()));
}

// A partner kept at the inn: his record's worn item is told and replaced.
TEST_F(ItemMessagesTest, AStoredPartnersTimedItemIsToldAndReplaced) {
  struct Stored final : seams::HousingGoods {
    std::string StoredPartnerName(uint8_t row) override { return row == 3 ? base::Big5Text("小黑") : ""; }
    // Only row 3 has a name and items. A handler that asked for another row would get an empty
    // name and id 0, and the expected line would not appear.
    uint16_t StoredPartnerEquip(uint8_t row, uint8_t slot) override { return row == 3 ? Worn[slot] : 0; }
    void SetStoredPartnerEquip(uint8_t row, uint8_t slot, uint16_t id) override {
      if (row == 3) Worn[slot] = id;
    }
    std::array<uint16_t, 7> Worn{0, 0, kTimed, kSword, 0, 0, 0};
  } stored;
  base::ScopedService<seams::HousingGoods> scope{stored};
  rec_.Lines.clear();
  // Place 8 is a partner at the inn: slot 2 of row 3, with the sword as the replacement. The name,
  // the old item and the new one all pass through the HousingGoods service.
  ASSERT_TRUE(Receive(net::ItemExpiry{8, 2, 3, kSword, 0, {}}.Encode()));
  ASSERT_EQ(rec_.Lines.size(), 1u);
  EXPECT_EQ(rec_.Lines[0].Text, B("小黑身上裝備的[時裝]使用期限已到，物品損毀"));
  EXPECT_EQ(stored.Worn[2], kSword);
  // An item without a time limit goes without a line.
  ASSERT_TRUE(Receive(net::ItemExpiry{8, 3, 3, 0, 0, {}}.Encode()));
  EXPECT_EQ(rec_.Lines.size(), 1u);
  // Keeping quiet does not mean keeping the item: the replacement 0 is still written, so the
  // sword's slot ends up empty.
  EXPECT_EQ(stored.Worn[3], 0);
  EXPECT_FALSE(Receive(net::ItemExpiry{8, 7, 3, 0, 0, {}}.Encode())) << "slots 1..6";
}

TEST_F(ItemMessagesTest, WornItemsWearDownAndBreak) {
  P().MainEquip[1].ItemId = kSword;
  P().ExtraEquip[11].ItemId = kTall;
  // The values after the subtype are the row, the slot and the new wear. From 250 up the item is
  // broken; the extra set's report of 251 gives the broken notice and is stored as 250. During a
  // fight the notice is left out.
  struct Case {
    const char* Name;
    std::string Body;
    uint8_t Fight;
    const char* Notice;
  } cases[] = {
      {"worn down", net::EquipSlotReport{27, 0, 1, 120, 0}.Encode(), 0, nullptr},
      {"broken outside a fight", net::EquipSlotReport{27, 0, 1, 250, 0}.Encode(), 0, "短劍毀壞"},
      {"broken in a fight", net::EquipSlotReport{27, 0, 1, 250, 0}.Encode(), 7, nullptr},
      {"extra set", net::EquipSlotReport{221, 0, 11, 251, 0}.Encode(), 0, "長杖毀壞"},
      {"enhancement failed", net::EquipSlotReport{250, 0, 1, 90, 0}.Encode(), 0, "因強化失敗，被強化裝備增加損壞度50"},
  };
  for (const Case& c : cases) {
    rec_.Notices.clear();
    P().FightState = c.Fight;
    ASSERT_TRUE(Receive(c.Body)) << c.Name;
    EXPECT_EQ(rec_.Notices.size(), c.Notice ? 1u : 0u) << c.Name;
    if (c.Notice) {
      EXPECT_EQ(LastNotice(), B(c.Notice)) << c.Name;
    }
  }
  EXPECT_EQ(P().ExtraEquip[11].Wear, 250);
  // A report sets the wear and does not add to it or keep the higher value: after two reports of
  // 250 the last one's 90 stands.
  EXPECT_EQ(P().MainEquip[1].Wear, 90);
  EXPECT_FALSE(Receive(net::EquipSlotReport{28, 3, 1, 10, 0}.Encode())) << "no partner in row 3";

  // A partner's item: broken by wear its notice names the partner first; broken
  // by a failed enhancement it names the item alone.
  P().FightState = 0;
  auto& partner = P().Followers[2];
  partner = std::make_unique<actors::TFollowNpc>(-1, 0);
  partner->Present = 1;
  partner->Name = B("阿福");
  struct Broken {
    uint8_t Sub;
    const char* Notice;
  };
  for (const Broken& b : {Broken{28, "阿福 短劍毀壞"}, Broken{250, "短劍毀壞"}}) {
    partner->MainEquip[1].ItemId = kSword;
    rec_.Notices.clear();
    ASSERT_TRUE(Receive(net::EquipSlotReport{b.Sub, 2, 1, 250, 0}.Encode())) << int{b.Sub};
    // The same slot and wear are sent in both passes, so the difference in the notice comes from
    // the subtype alone.
    EXPECT_EQ(LastNotice(), B(b.Notice)) << int{b.Sub};
    EXPECT_EQ(partner->MainEquip[1].Wear, 250);
  }
}

// 23/51 and 23/214 empty one main or extra slot of the player (row 0) or a
// partner row: only that slot, keeping its number. An empty row, a slot past
// 6 (12), or a partner's slot 0 faults and clears nothing.
TEST_F(ItemMessagesTest, AnEquipmentSlotIsClearedAtTheEdgesOfItsRange) {
  // Rows 1 and 10 are the two ends of the partner range. Both are filled, so that a clear that
  // lands one row off at either end has an item to hit.
  for (const size_t row : {1, 10}) {
    P().Followers[row] = std::make_unique<actors::TFollowNpc>(-1, 0);
    P().Followers[row]->Present = 1;
  }
  P().Followers[2] = std::make_unique<actors::TFollowNpc>(-1, 0);  // made, not present
  std::vector<actors::THuman*> people{&P(), P().Followers[1].get(), P().Followers[10].get()};
  auto dress = [&] {
    for (actors::THuman* h : people) {
      for (uint8_t s = 0; s < 13; ++s) {
        // MainEquip has 7 entries and ExtraEquip 13, so from s = 7 on there is no main entry to
        // dress. Entry 0 is filled in both sets as well, which lets the sweep below see that a
        // body with slot 0 leaves it alone.
        for (actors::TEquip* e : {s < 7 ? &h->MainEquip[s] : nullptr, &h->ExtraEquip[s]}) {
          if (!e) continue;
          *e = actors::TEquip{.ItemId = kSword, .Wear = 9, .ExtWordC = 77, .SlotNo = s, .PicIndex = 3};
        }
      }
    }
  };
  struct Case {
    const char* Name;
    uint8_t Sub, Row, Slot;
    bool Cleared;
  } cases[] = {
      {"main, first row and slot", 51, 1, 1, true},
      {"main, last slot", 51, 1, 6, true},
      {"main, last row", 51, 10, 6, true},
      {"main slot 0", 51, 1, 0, false},
      {"main slot past the last", 51, 1, 7, false},
      {"row 0 is the player", 51, 0, 1, true},
      {"the player's slot past the last", 51, 0, 7, false},
      {"the player's last extra slot", 214, 0, 12, true},
      {"a row without its partner", 51, 2, 1, false},
      {"an empty row", 51, 3, 1, false},
      {"a row past the last", 51, 11, 1, false},
      {"extra, first slot", 214, 1, 1, true},
      {"extra, last row and slot", 214, 10, 12, true},
      {"extra slot 0", 214, 10, 0, false},
      {"extra slot past the last", 214, 1, 13, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // All three people are dressed again before each case; a slot still empty from an earlier case
    // could hide a wrong clear.
    dress();
    EXPECT_EQ(bool(Receive(net::EquipSlotReport{c.Sub, c.Row, c.Slot, 0, 0}.Encode())), c.Cleared);
    const bool extra = c.Sub == 214;
    for (size_t who = 0; who < people.size(); ++who) {
      // people holds the player, row 1 and row 10 in that order, so the index 0, 1 or 2 is turned
      // back into the row number that the body uses.
      const uint8_t row = who == 0 ? 0 : who == 1 ? 1 : 10;
      for (uint8_t s = 0; s < 13; ++s) {
        for (const bool inExtra : {false, true}) {
          if (!inExtra && s >= 7) continue;
          const actors::TEquip& e = inExtra ? people[who]->ExtraEquip[s] : people[who]->MainEquip[s];
          // At most one entry of the whole sweep is the target: for "main, last row" it is slot 6
          // of row 10's main set. Every other entry must still have the sword, the 77 and the
          // picture 3, and in a refused case there is no target at all.
          const bool target = c.Cleared && row == c.Row && s == c.Slot && inExtra == extra;
          EXPECT_EQ(e.ItemId, target ? 0 : kSword) << "row " << int(row) << (inExtra ? " extra " : " main ") << int(s);
          EXPECT_EQ(e.ExtWordC, target ? 0 : 77);
          EXPECT_EQ(e.PicIndex, target ? -1 : 3);
          EXPECT_EQ(e.SlotNo, s);
        }
      }
    }
  }
}

TEST_F(ItemMessagesTest, BrokenItemReplacedOnlyAtItsOwnPosition) {
  P().MainEquip[1].ItemId = kSword;
  P().MainEquip[1].ExtWordC = 777;
  // The slot already holds a sword, so the id alone would not show that the body was applied; the
  // wear of 250 does. The body's position is 0, and main slot 1 follows from the item itself.
  ASSERT_TRUE(Receive(net::EquipBroken{35, 0, 0, kSword}.Encode()));
  EXPECT_EQ(P().MainEquip[1].ItemId, kSword);
  EXPECT_EQ(P().MainEquip[1].Wear, 250);
  EXPECT_EQ(P().MainEquip[1].ExtWordC, 777) << "the look stays outside a fight";
  // Each of these has an item or a position that does not fit: 35 needs an item that has a main
  // slot, and for 212 position 13 is one past the last extra slot.
  struct Case {
    const char* Name;
    net::EquipBroken Body;
  } ignored[] = {
      {"35 of kind 0", {35, 0, 0, kPotion}},
      {"212 at position 13", {212, 0, 13, kTall}},
      {"212 of kind 18", {212, 0, 5, kKind18}},
      {"212 of kind 1", {212, 0, 5, kSword}},
  };
  for (const Case& c : ignored) {
    // An ignored body is still answered with true, so the copies taken before it are what proves
    // that neither set changed.
    const auto main = P().MainEquip;
    const auto extra = P().ExtraEquip;
    ASSERT_TRUE(Receive(c.Body.Encode())) << c.Name;
    for (int s = 0; s < 7; ++s) EXPECT_EQ(P().MainEquip[s].ItemId, main[s].ItemId) << c.Name;
    for (int s = 0; s < 13; ++s) EXPECT_EQ(P().ExtraEquip[s].ItemId, extra[s].ItemId) << c.Name;
  }
}

}  // namespace
}  // namespace items::test
