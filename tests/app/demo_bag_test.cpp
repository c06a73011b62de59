// The demo server's bag: the moves it allows and refuses, and where the goods
// it hands in land.
#include "demo/demo_bag.h"

#include <gtest/gtest.h>

#include "demo/login_scripts.h"
#include "mkdata/sample_bag_tools.h"
#include "mkdata/sample_shops.h"
#include "mkdata/sample_tables.h"
#include "mkdata/sample_worn_extras.h"
#include "net/message_groups.h"
#include "net/messages/items/equipment_messages.h"
#include "testkit/bytes.h"

namespace {

using testkit::DemoBag;
using testkit::kDemoArmourSlot;
using testkit::kDemoPotionCount;
using testkit::kDemoPotionSlot;
using testkit::kDemoShieldSlot;
constexpr uint16_t kPotion = mkdata::kDemoPotionId;

// The entry's bag: potions in 1, the 2 x 2 armour in 3 (over 3, 4, 8, 9),
// the remote in 6, the 2 x 3 shield in 11 (over 11, 12, 16, 17, 21, 22), the
// fireworks in 15, the car in 20; cells 2, 5, 7 and 10 are free.
TEST(DemoBagTest, AMoveGoesWhereTheBagHasRoomAndNowhereElse) {
  struct Case {
    const char* What;
    uint8_t Source, Count, Target;
    bool Moves;
  };
  const Case cases[] = {
      {"the whole stack into a free cell", kDemoPotionSlot, kDemoPotionCount, 2, true},
      {"a part of it split off", kDemoPotionSlot, 5, 7, true},
      {"more than the stack holds", kDemoPotionSlot, kDemoPotionCount + 1, 2, false},
      {"nothing", kDemoPotionSlot, 0, 2, false},
      {"onto its own cell", kDemoPotionSlot, 1, kDemoPotionSlot, false},
      {"onto another kind", kDemoPotionSlot, 1, testkit::kDemoRemoteSlot, false},
      {"onto a cell the armour covers", kDemoPotionSlot, 1, 9, false},
      {"onto a cell the shield covers", kDemoPotionSlot, 1, 22, false},
      {"out of the bag", kDemoPotionSlot, 1, 51, false},
      {"from outside the bag", 0, 1, 2, false},
      {"the armour a cell down, partly over its own cells", kDemoArmourSlot, 1, 8, true},
      {"the armour a cell right, over the free cell 5 and its own", kDemoArmourSlot, 1, 4, true},
      {"the armour past the bag's right edge", kDemoArmourSlot, 1, 5, false},
      {"the shield onto the armour", kDemoShieldSlot, 1, 2, false},
      {"the shield past the bag's bottom", kDemoShieldSlot, 1, 41, false},
      {"a stack not followed here, onto a free cell", 2, 1, 5, true},
      {"a stack not followed here, onto a followed one", 2, 1, kDemoPotionSlot, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    DemoBag bag = DemoBag::Entry();
    const net::BagItem* source = bag.At(c.Source);
    const net::BagItem before = source ? *source : net::BagItem{};
    EXPECT_EQ(bag.Move(c.Source, c.Count, c.Target), c.Moves);
    if (!source) continue;
    const net::BagItem* target = bag.At(c.Target);
    if (c.Moves) {
      ASSERT_NE(target, nullptr);
      EXPECT_EQ(target->ItemId, before.ItemId);
      EXPECT_EQ(target->Count, c.Count);
      EXPECT_EQ(target->Slot, c.Target);
      EXPECT_EQ(bag.CountOf(before.ItemId), before.Count) << "nothing lost or made";
    } else {
      EXPECT_EQ(bag.At(c.Source)->Count, before.Count) << "nothing moved";
    }
  }
}

TEST(DemoBagTest, SplitStacksJoinAgainUpToAFullStack) {
  DemoBag bag = DemoBag::Entry();
  ASSERT_TRUE(bag.Move(kDemoPotionSlot, 4, 2));
  EXPECT_EQ(bag.CellOf(kPotion), kDemoPotionSlot);
  ASSERT_TRUE(bag.Move(2, 4, kDemoPotionSlot)) << "back onto its own kind";
  EXPECT_EQ(bag.At(kDemoPotionSlot)->Count, kDemoPotionCount);
  EXPECT_EQ(bag.At(2), nullptr);
  bag.Gain(kPotion, DemoBag::kStackLimit - kDemoPotionCount);
  ASSERT_TRUE(bag.Move(kDemoPotionSlot, 1, 2));
  bag.Gain(kPotion, 1);
  EXPECT_EQ(bag.At(kDemoPotionSlot)->Count, DemoBag::kStackLimit) << "the first stack with room takes it";
  EXPECT_FALSE(bag.Move(2, 1, kDemoPotionSlot)) << "a full stack takes no more";
}

// Potions handed in without a cell go onto the stacks with room, then into
// the first cells free, past those the armour covers; a named cell taken
// by a moved stack, or covered by a large item, sends the gain to the first
// free one.
TEST(DemoBagTest, GoodsHandedInLandWhereTheClientPutsThem) {
  DemoBag bag = DemoBag::Entry();
  ASSERT_TRUE(bag.Move(kDemoPotionSlot, kDemoPotionCount, 2));
  bag.Gain(kPotion, DemoBag::kStackLimit - kDemoPotionCount + 3);
  EXPECT_EQ(bag.At(2)->Count, DemoBag::kStackLimit);
  ASSERT_NE(bag.At(1), nullptr) << "cell 1 is the first one free";
  EXPECT_EQ(bag.At(1)->Count, 3);
  bag.Gain(mkdata::kDemoOreId, 5);
  EXPECT_EQ(bag.CellOf(mkdata::kDemoOreId), 0) << "a kind whose size the demo does not know is not followed";

  const net::BagItem given = bag.Give({2, mkdata::kDemoBoneId, 1, {}});
  EXPECT_EQ(given.Slot, 5) << "2 holds the potions; 3 and 4 lie under the armour";
  EXPECT_TRUE(bag.Holds(5, mkdata::kDemoBoneId));
  EXPECT_EQ(bag.Give({7, mkdata::kDemoBoneId, 1, {}}).Slot, 7) << "a free named cell is kept";
  EXPECT_EQ(bag.Give({12, mkdata::kDemoRodId, 1, {}}).Slot, 10) << "12 lies under the shield, 8 and 9 the armour";

  bag.TakeById(mkdata::kSilverCoinId, 60);
  EXPECT_EQ(bag.CountOf(mkdata::kSilverCoinId), 60u) << "120 less 60, the first stacks first";
  EXPECT_EQ(bag.At(testkit::kDemoCoinSlots[0]), nullptr);
}

// What the role wears in the special slots comes back with the world entry's
// extra set (23/204), at its slot, so a second login keeps it worn.
TEST(DemoBagTest, TheWorldEntryListsTheSpecialSlotsWorn) {
  testkit::DemoRole role = testkit::DefaultDemoRole();
  role.ExtraWorn[9] = {9, mkdata::kDemoAmuletId, 1, {}};
  const std::vector<std::string> bodies = testkit::DemoItemBodies(role);
  ASSERT_GE(bodies.size(), 3u);
  const net::EquipList extra = net::EquipList::Decode(net::BodyReader(bodies[2]));
  ASSERT_EQ(extra.Sub, net::EquipList::kExtraSet);
  ASSERT_EQ(extra.Entries.size(), 1u);
  EXPECT_EQ(extra.Entries[0].Item.ItemId, mkdata::kDemoAmuletId);
  EXPECT_EQ(extra.Entries[0].Slot, 9);
}

// A worn extra item dropped or thrown into the bin is cleared on the
// server's side as the client is told: the role's with 23/213, a partner's
// with 23/214; a slot or a row the role has not is not answered.
TEST(DemoBagTest, AWornExtraItemDiscardedIsClearedOnBothSides) {
  struct Case {
    const char* What;
    std::string Request;
    std::string Answer;  // empty: none
    uint8_t Cleared;     // the role's extra slot that empties, 0 for none
  };
  const Case cases[] = {
      {"dropped on the ground", testkit::Bytes({net::MsgItem, 113, 9}), net::EquipSlotReport{213, 0, 9, 0, 0}.Encode(),
       9},
      {"into the recycle bin", testkit::Bytes({net::MsgItem, 127, 9}), net::EquipSlotReport{213, 0, 9, 0, 0}.Encode(),
       9},
      {"the partner's into the bin", testkit::Bytes({net::MsgItem, 128, 1, 12}),
       net::EquipSlotReport{214, 1, 12, 0, 0}.Encode(), 0},
      {"no extra slot 13", testkit::Bytes({net::MsgItem, 113, 13}), "", 0},
      {"no partner in row 3", testkit::Bytes({net::MsgItem, 128, 3, 12}), "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const testkit::DemoRoleMemory role = testkit::NewDemoRoleMemory();
    role->ExtraWorn[9] = {9, mkdata::kDemoAmuletId, 1, {}};
    testkit::LoopbackScript script;
    testkit::AnswerWornDropRequest(script, role);
    const std::string& request = c.Request;
    std::vector<std::string> said;
    for (const testkit::LoopbackScript::Rule& rule : script.Rules())
      if (rule.Pattern.Mismatch(request).empty() && rule.Make)
        for (std::string& body : rule.Make(request)) said.push_back(std::move(body));
    if (c.Answer.empty()) {
      EXPECT_TRUE(said.empty());
    } else {
      EXPECT_EQ(said, std::vector<std::string>{c.Answer});
    }
    EXPECT_EQ(role->ExtraWorn[9].ItemId, c.Cleared == 9 ? 0 : mkdata::kDemoAmuletId);
    EXPECT_EQ(role->Bag.CountOf(mkdata::kDemoAmuletId), 1u) << "the bag's own amulet stays; nothing comes back";
  }
}

}  // namespace
