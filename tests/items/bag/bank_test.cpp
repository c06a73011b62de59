// The item bank's cells: group 30 and the cell rules.
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/simple_records.h"
#include "net/messages/trade/money_messages.h"

#include "items_fixture.h"

namespace items::test {
namespace {

using net::MsgBankItem;

// The tests feed encoded group 30 bodies to Receive and then look at the player's BankItems, where
// OwnerCell names the cell of the item lying over a cell. Subtypes 1 and 4 place items in given
// cells, 2 deposits wherever there is room, 5 takes a count out of a cell, 7 works on the bag
// side's marks and 8 empties the bank. Cells lie five to a row, so a 2 x 2 item at 9 also covers
// 10, 14 and 15.
net::BankItem Bank(uint16_t id, uint8_t count) {
  net::BankItem item;
  item.ItemId = id;
  item.A = count;
  return item;
}

std::string BankAddBody(uint16_t id, uint8_t count) {
  net::BodyWriter body(MsgBankItem, 2);
  Bank(id, count).Encode(body);
  return body.Take();
}

class BankTest : public ItemsTest {};

TEST_F(BankTest, DepositFillsStacksThenFreeCells) {
  ASSERT_TRUE(Receive(net::BankSlotItems{1, {{3, Bank(kPotion, 45)}, {7, Bank(kPotion, 45)}}}.Encode()));
  // The 120 units first top up the stacks at 3 and 7 with 5 each. Of the 110 left, free cells take
  // 50 at 1, 50 at 2 and the last 10 at 4, since 3 is full by then.
  ASSERT_TRUE(Receive(BankAddBody(kPotion, 120)));
  auto& bank = P().BankItems;
  EXPECT_EQ(bank[3].Count, 50);
  EXPECT_EQ(bank[7].Count, 50);
  EXPECT_EQ(bank[1].Count, 50);
  EXPECT_EQ(bank[2].Count, 50);
  EXPECT_EQ(bank[4].Count, 10);
}

TEST_F(BankTest, BlockTravelsInItsOwnOrder) {
  net::BankItem item = Bank(kSword, 1);
  item.B = 77;       // wear
  item.E = 0x1234;   // BankWordA
  item.Look = 4242;  // BankWordC
  ASSERT_TRUE(Receive(net::BankSlotItems{4, {{6, item}}}.Encode()));
  const actors::TBankThing& c = P().BankItems[6];
  EXPECT_EQ(c.Wear, 77);
  EXPECT_EQ(c.BankWordA, 0x1234);
  EXPECT_EQ(c.BankWordC, 4242);
  EXPECT_EQ(c.PicIndex, db_.GetPicIndex("503"));
}

TEST_F(BankTest, WideItemMarksItsCellsAndATakeFreesThem) {
  ASSERT_TRUE(Receive(net::BankSlotItems{4, {{9, Bank(kArmour, 1)}}}.Encode()));
  for (int cell : {9, 10, 14, 15}) EXPECT_EQ(P().BankItems[cell].OwnerCell, 9) << cell;
  EXPECT_EQ(P().BankItems[11].OwnerCell, 0);
  ASSERT_TRUE(Receive(net::BankSlotItems{4, {{20, Bank(kPotion, 5)}}}.Encode()));
  // Taking 3 of the 5 potions leaves 2, so the cell keeps its owner; the mark goes when a take
  // empties the item, as the armour's does below.
  ASSERT_TRUE(Receive(net::ByteFields<2>{MsgBankItem, 5, {20, 3}}.Encode()));
  EXPECT_EQ(P().BankItems[20].OwnerCell, 20);
  ASSERT_TRUE(Receive(net::ByteFields<2>{MsgBankItem, 5, {9, 1}}.Encode()));
  for (int cell : {9, 10, 14, 15}) EXPECT_EQ(P().BankItems[cell].OwnerCell, 0) << cell;
}

// The list (30/1) marks a placed item's cells whatever count went in; a
// single cell (30/4) marks them only when the whole count did.
TEST_F(BankTest, TheListMarksEveryPlacedItemAndTheSingleCellOnlyAWholeOne) {
  ASSERT_TRUE(Receive(net::BankSlotItems{1, {{9, Bank(kArmour, 2)}}}.Encode()));
  EXPECT_EQ(P().BankItems[9].Count, 1);
  for (int cell : {9, 10, 14, 15}) EXPECT_EQ(P().BankItems[cell].OwnerCell, 9) << cell;
  ASSERT_TRUE(Receive(net::BankSlotItems{4, {{12, Bank(kArmour, 2)}}}.Encode()));
  EXPECT_EQ(P().BankItems[12].Count, 1);
  for (int cell : {12, 13, 17, 18}) EXPECT_EQ(P().BankItems[cell].OwnerCell, 0) << cell;
}

TEST_F(BankTest, FreeCellKeepsWideAndTallItemsInside) {
  TBankThingManage& bank = I().Bank;
  auto fillAllBut = [&](std::vector<int> free) {
    for (int cell = 1; cell <= 50; ++cell) {
      actors::TBankThing& c = P().BankItems[cell];
      const bool open = std::find(free.begin(), free.end(), cell) != free.end();
      c.ItemId = open ? 0 : kPotion;
      c.Count = open ? 0 : 1;
      c.OwnerCell = open ? 0 : static_cast<uint8_t>(cell);
    }
  };
  // Cells 5 and 6 are both free and have neighbouring numbers, but 5 ends the first row and 6
  // begins the second, so a wide item must not start at 5.
  fillAllBut({5, 6});
  EXPECT_NE(bank.FindFreeCell(kWide), 5);
  // 45 and 50 are the last two cells of the right-hand column; a tall item started at 45 must not
  // run out at the bottom.
  fillAllBut({45, 50});
  EXPECT_NE(bank.FindFreeCell(kTall), 45);
  fillAllBut({50});
  EXPECT_EQ(bank.FindFreeCell(kPotion), 50);
  fillAllBut({});
  ASSERT_TRUE(Receive(BankAddBody(kSword, 1)));
  EXPECT_EQ(LastNotice(), B("錢莊物品己達上限,無法再新增"));
}

TEST_F(BankTest, BadCellEndsTheListAndEmptyAllClears) {
  // Cell 51 is past the last of 50. The body is refused there, but the record before it has
  // already been applied, so cell 2 keeps its 3 potions.
  EXPECT_FALSE(Receive(net::BankSlotItems{1, {{2, Bank(kPotion, 3)}, {51, Bank(kPotion, 3)}}}.Encode()));
  EXPECT_EQ(P().BankItems[2].Count, 3);
  ASSERT_TRUE(Receive(net::BareBody{MsgBankItem, 8}.Encode()));
  EXPECT_EQ(P().BankItems[2].Count, 0);
  EXPECT_EQ(P().BankItems[2].PicIndex, -1);
}

TEST_F(BankTest, BagSideSelectionClearedFreesBusyFive) {
  // Two different Busy values show that the message frees by value: the 5 is cleared and the 2
  // stays.
  I().Things.SlotMarks[4].Busy = 5;
  I().Things.SlotMarks[5].Busy = 2;
  ASSERT_TRUE(Receive(net::BareBody{MsgBankItem, 7}.Encode()));
  EXPECT_EQ(I().Things.SlotMarks[4].Busy, 0);
  EXPECT_EQ(I().Things.SlotMarks[5].Busy, 2);
}

}  // namespace
}  // namespace items::test
