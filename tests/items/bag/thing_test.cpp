// Carried items and item slots: the slot record's operations, the busy and
// usable checks and the searches over the bag.
#include "items/bag/thing_ops.h"

#include "items/windows/extra_bag_form.h"
#include "items_fixture.h"

namespace items::test {
namespace {

class ThingTest : public ItemsTest {
 protected:
  // Entry e of extra bag 0..2 holds count of the item.
  void Entry(size_t bag, size_t e, uint16_t id, uint8_t count) {
    P().ExtraBags[bag][3 * e] = id & 0xFF;
    P().ExtraBags[bag][3 * e + 1] = id >> 8;
    P().ExtraBags[bag][3 * e + 2] = count;
  }
};

TEST_F(ThingTest, AddFillsStacksToFiftyAndOverwritesOthers) {
  net::ItemAttributes strong;
  strong.Wear = 30;
  strong.ExtByteB = 3;
  struct Case {
    uint16_t Id;
    uint8_t Before;
    int32_t N;
    uint8_t Added, After;
  } cases[] = {
      {kPotion, 40, 30, 10, 50},                        // fills to the limit
      {kPotion, 44, 5, 5, 49},                          // 49 stays below it
      {kPotion, 0, 3, 3, 3},     {kSword, 1, 7, 1, 1},  // N is not looked at
      {kPotion, 0, 0, 0, 0},                            // nothing to add
      {kPotion, 12, 0, 0, 12},   {kSword, 1, 0, 0, 1}, {0, 0, 5, 0, 0},
  };
  for (const Case& c : cases) {
    actors::TThing t(7);
    if (c.Before) ThingAdd(t, c.Id, c.Before, {}, Catalog());
    EXPECT_EQ(ThingAdd(t, c.Id, c.N, strong, Catalog()), c.Added) << c.Id << " " << int(c.Before) << "+" << c.N;
    EXPECT_EQ(t.Count, c.After);
    EXPECT_EQ(t.SlotNo, 7);
  }
  actors::TThing sword(1);
  ThingAdd(sword, kSword, 1, {}, Catalog());
  ThingAdd(sword, kSword, 1, strong, Catalog());
  EXPECT_EQ(sword.Wear, 30);
  EXPECT_EQ(sword.ExtByteB, 3);
}

TEST_F(ThingTest, AddOverAnotherIdClearsTheSlotFirst) {
  actors::TThing t(4);
  ThingAdd(t, kPotion, 20, {}, Catalog());
  EXPECT_EQ(ThingAdd(t, kGold100, 2, {}, Catalog()), 2);
  EXPECT_EQ(t.ItemId, kGold100);
  EXPECT_EQ(t.Count, 2);
}

TEST_F(ThingTest, IconByPictureNumberFallsBackTo1000) {
  actors::TThing a(1), b(2);
  ThingAdd(a, kPotion, 1, {}, Catalog());
  ThingAdd(b, kNoIcon, 1, {}, Catalog());
  EXPECT_EQ(a.PicIndex, db_.GetPicIndex("501"));
  EXPECT_EQ(b.PicIndex, db_.GetPicIndex("1000"));
  EXPECT_NE(b.PicIndex, -1);
}

TEST_F(ThingTest, TakeTheWholeCountClearsButKeepsTheSlotNumber) {
  actors::TThing t(9);
  t.PicIndex2 = 5;
  ThingAdd(t, kPotion, 7, {}, Catalog());
  EXPECT_EQ(ThingTake(t, 3), 3);
  EXPECT_EQ(t.Count, 4);
  EXPECT_EQ(ThingTake(t, 7), 4);
  EXPECT_EQ(t.ItemId, 0);
  EXPECT_EQ(t.PicIndex, -1);
  EXPECT_EQ(t.SlotNo, 9);
  EXPECT_EQ(t.PicIndex2, 5);
}

// A take from a bag slot and from a bank cell: the count taken is the same
// rule for both; emptied, the slot is cleared whole (but for its numbers) and
// the bank cell loses only its item, its count and its picture.
TEST_F(ThingTest, TakeCountsAlikeForBothRecordsAndEmptiesEachItsOwnWay) {
  struct Case {
    int32_t N;
    uint8_t Taken, Left;
  } cases[] = {{3, 3, 4}, {7, 7, 0}, {9, 7, 0}, {0, 0, 7}, {-2, 0, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.N);
    actors::TThing slot(9);
    slot.PicIndex2 = 5;
    ThingAdd(slot, kPotion, 7, {}, Catalog());
    slot.Wear = 30;
    actors::TBankThing cell(4);
    BankAdd(cell, kPotion, 7, {}, Catalog());
    cell.Wear = 30;
    EXPECT_EQ(ThingTake(slot, c.N), c.Taken);
    EXPECT_EQ(BankTake(cell, c.N), c.Taken);
    EXPECT_EQ(slot.Count, c.Left);
    EXPECT_EQ(cell.Count, c.Left);
    const bool emptied = c.Left == 0;
    EXPECT_EQ(slot.ItemId, emptied ? 0 : kPotion);
    EXPECT_EQ(cell.ItemId, emptied ? 0 : kPotion);
    EXPECT_EQ(slot.PicIndex == -1, emptied);
    EXPECT_EQ(cell.PicIndex == -1, emptied);
    EXPECT_EQ(slot.Wear, emptied ? 0 : 30);
    EXPECT_EQ(cell.Wear, 30) << "a bank cell keeps the rest of its record";
    EXPECT_EQ(slot.SlotNo, 9);
    EXPECT_EQ(slot.PicIndex2, 5);
    EXPECT_EQ(cell.SlotNo, 4);
  }
}

TEST_F(ThingTest, CheckSlotBusyAnswersTheStateWithItsNotice) {
  TThingManage& m = I().Things;
  m.SlotMarks[3].Busy = 2;
  m.SlotMarks[4].Busy = 11;
  m.SlotMarks[5].Busy = 16;
  m.SlotMarks[7].Busy = 9;
  m.SlotMarks[8].Busy = 10;
  m.SlotMarks[9].Busy = 12;
  struct Case {
    int32_t Slot;
    uint8_t Own;
    uint8_t Result;
    const char* Notice;
    int32_t Ms;
  } cases[] = {
      {3, 0, 2, "物品交易選取中，無法執行這個動作", 2000},
      {3, 2, 0, nullptr, 0},  // the caller's own selection
      {4, 0, 11, "物品修復選取中，無法執行這個動作", 1000},
      {5, 0, 16, "物品鎖定中,無法執行操作", 1000},
      {6, 0, 0, nullptr, 0},
      // The rod and the remote in use answer as the forging lock (8).
      {7, 0, 8, "釣桿使用中，無法執行這個動作", 2000},
      {8, 0, 8, "自動遙控器使用中，無法執行這個動作", 2000},
      {8, 10, 0, nullptr, 0},
      {9, 0, 12, "物品鎖定中,無法執行操作", 1000},
      {0, 0, 255, nullptr, 0},
      {51, 0, 255, nullptr, 0},
  };
  for (const Case& c : cases) {
    rec_.Notices.clear();
    EXPECT_EQ(m.CheckSlotBusy(c.Slot, true, c.Own), c.Result) << c.Slot;
    ASSERT_EQ(rec_.Notices.size(), c.Notice ? 1u : 0u) << c.Slot;
    if (c.Notice) {
      EXPECT_EQ(rec_.Notices[0].Text, B(c.Notice));
      EXPECT_EQ(rec_.Notices[0].Ms, c.Ms);
    }
  }
}

TEST_F(ThingTest, UsableSlotsAndTheClosedItemNoticeEveryTime) {
  TThingManage& m = I().Things;
  Put(1, kPotion, 3);
  Put(2, kSword, 1);
  m.SlotMarks[2].Locks[4] = 1;
  EXPECT_TRUE(m.IsBagSlotUsable(1));
  EXPECT_FALSE(m.IsBagSlotUsable(2));
  EXPECT_FALSE(m.IsBagSlotUsable(0));
  EXPECT_FALSE(m.IsBagSlotUsable(51));
  const uint16_t closed[] = {kPotion};
  m.SetClosedItems(closed);
  EXPECT_FALSE(m.IsBagSlotUsable(1));
  EXPECT_FALSE(m.IsBagSlotUsable(1));
  ASSERT_EQ(rec_.Notices.size(), 2u);
  EXPECT_EQ(rec_.Notices[1].Text, B("本週不開放該物品"));
}

TEST_F(ThingTest, FindItemSlotTakesTheFirstUsableWithRoom) {
  TThingManage& m = I().Things;
  Put(3, kPotion, 50);
  Put(5, kPotion, 10);
  Put(7, kPotion, 10);
  EXPECT_EQ(m.FindItemSlot(kPotion, false, 0), 3);
  EXPECT_EQ(m.FindItemSlot(kPotion, true, 1), 5);
  m.SlotMarks[5].Locks[0] = 1;
  EXPECT_EQ(m.FindItemSlot(kPotion, true, 0), 7);
  EXPECT_EQ(m.FindItemSlot(kPotion, true, 3), 0);  // the material bag only
  EXPECT_EQ(m.FindItemSlot(kSword, false, 0), 0);
}

// After the carried bag the search goes on in the extra bags, within their
// usable entries: the tool bag's entry e answers 50 + e, the material bag's 75 + e.
TEST_F(ThingTest, FindItemSlotGoesOnInTheExtraBags) {
  TThingManage& m = I().Things;
  TRW_Form tools(1), materials(2);
  Entry(0, 2, kToolItem, 1);
  Entry(0, 7, kOre, 5);  // beyond the five usable entries
  Entry(1, 4, kOre, 50);
  Entry(1, 5, kOre, 10);
  EXPECT_EQ(m.FindItemSlot(kToolItem, false, 0), 52);
  EXPECT_EQ(m.FindItemSlot(kToolItem, false, 2), 52);
  EXPECT_EQ(m.FindItemSlot(kToolItem, false, 1), 0) << "the carried bag only";
  EXPECT_EQ(m.FindItemSlot(kOre, false, 0), 79);
  EXPECT_EQ(m.FindItemSlot(kOre, true, 3), 80);
  Put(9, kOre, 3);
  EXPECT_EQ(m.FindItemSlot(kOre, true, 0), 9) << "the carried bag first";
  // The same numbering asked slot by slot, as the career change asks it.
  for (const auto& [slot, usable] : {std::pair{52, true}, {57, false}, {79, true}, {9, true}, {126, false}})
    EXPECT_EQ(m.IsAnySlotUsable(slot), usable) << slot;
}

// A take by id (23/7) empties the carried bag's stacks first, then goes on
// in the extra bags' usable entries, as the search finds them.
TEST_F(ThingTest, ATakeByIdGoesOnInTheExtraBags) {
  TThingManage& m = I().Things;
  TRW_Form tools(1), materials(2);
  Entry(0, 2, kToolItem, 1);
  m.RemoveItemCount(kToolItem, 1);
  EXPECT_EQ(tools.EntryCount(2), 0) << "in the tool bag only";
  EXPECT_EQ(tools.EntryId(2), 0);

  Put(4, kOre, 3);
  Entry(1, 1, kOre, 5);
  m.RemoveItemCount(kOre, 6);
  EXPECT_EQ(P().Bag[4].Count, 0);
  EXPECT_EQ(materials.EntryCount(1), 2) << "the rest from the material bag";
  EXPECT_EQ(materials.EntryId(1), kOre);
  m.RemoveItemCount(kOre, 9);
  EXPECT_EQ(materials.EntryCount(1), 0) << "a count past what is held takes it all";
}

}  // namespace
}  // namespace items::test
