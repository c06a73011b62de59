// The tool, material and pledge bags: what they request, what they refuse
// and how the server's answers change their entries.
#include "items/windows/extra_bag_form.h"

#include <initializer_list>

#include "items/role_window/role_window_seams.h"
#include "items/slots/drag_item.h"
#include "items_fixture.h"
#include "seams/fight_autoplay.h"
#include "seams/housing_utensils.h"
#include "seams/items_role_window.h"
#include "testkit/bytes.h"

namespace items::test {
namespace {

using testkit::Bytes;

// Stands in for the house's utensil service and only counts the calls, so a test can tell how
// often a running making job was held.
struct Tent : seams::HousingUtensils {
  void HoldRunningMakingJob() override { ++Held; }
  int Held = 0;
};

class ExtraBagTest : public ItemsTest {
 public:
  ExtraBagTest() {
    // Bags are stored under their kind, 1 to 3. Index 0 stays a null pointer, so Bag(0) must not
    // be called.
    for (uint8_t k = 1; k <= 3; ++k) bags_[k] = std::make_unique<TRW_Form>(k);
  }
  TRW_Form& Bag(int kind) { return *bags_[static_cast<size_t>(kind)]; }
  // Writes one three-byte record: id low byte, id high byte, count. Entry 2 takes bytes 6 to 8,
  // and id 34086 (0x8526) is stored as 0x26, 0x85. The record array starts at kind - 1, while
  // ExtraBagExpansions is indexed by the kind itself. Nothing is checked here and the window's
  // cells are not touched, so a test that reads cells calls Refresh first.
  void SetEntry(int kind, int entry, uint16_t id, uint8_t count) {
    auto& bag = P().ExtraBags[static_cast<size_t>(kind - 1)];
    bag[3u * entry] = static_cast<uint8_t>(id & 0xFF);
    bag[3u * entry + 1] = static_cast<uint8_t>(id >> 8);
    bag[3u * entry + 2] = count;
  }
  // An empty queue gives an empty string, so a missing request fails the comparison instead of
  // reading past the vector.
  std::string LastSent() const { return queue_.Bodies.empty() ? std::string() : queue_.Bodies.back(); }

  std::array<std::unique_ptr<TRW_Form>, 4> bags_;
  Tent tent_;
  // Declared after tent_, so the registration ends before the object it refers to is destroyed.
  base::ScopedService<seams::HousingUtensils> h_{tent_};
};

TEST_F(ExtraBagTest, ExpansionsSizeTheWindowAndTheUsableEntries) {
  // A bag starts with 5 usable entries and each expansion adds a row of 5, so two give 5 + 2 * 5 =
  // 15. Cell 7 is then the second cell of the second row, one 34-pixel step right and down from
  // (25, 53).
  P().ExtraBagExpansions[1] = 2;
  Bag(1).Layout();
  EXPECT_EQ(Bag(1).W, 213);
  EXPECT_EQ(Bag(1).H, 192);
  EXPECT_EQ(Bag(1).UsableCount(), 15);
  EXPECT_TRUE(Bag(1).Cells[15]->Visible);
  EXPECT_FALSE(Bag(1).Cells[16]->Visible);
  EXPECT_EQ(Bag(1).Cells[7]->X, 25 + 34);
  EXPECT_EQ(Bag(1).Cells[7]->Y, 53 + 34);
  EXPECT_EQ(Bag(1).CloseButton->Y, 96 + 67);
  SetEntry(1, 2, kToolItem, 5);
  // Entry 16 is the first one past the usable 15, so the move is dropped without a request; the
  // same move to 15 goes out.
  Bag(1).MoveInside(2, 16, 5);
  EXPECT_TRUE(Sent().empty());
  Bag(1).MoveInside(2, 15, 5);
  EXPECT_EQ(LastSent(), Bytes({23, 141, 4, 2, 15, 5}));
}

TEST_F(ExtraBagTest, StoringTakesWhatTheEntryHasRoomForAndRefusesOtherSorts) {
  struct Case {
    const char* Name;
    int Kind;
    uint16_t Id;
    std::string Want;  // sent body, or empty
    const char* Notice;
    int32_t Ms;
  };
  // The second byte of a request is 140 plus the kind. After it come action 2, the entry, the bag
  // slot and the count. An entry holds at most 50, so one with 10 takes 40 of the 45 offered.
  const Case cases[] = {
      {"45 onto an entry of 10", 1, kToolItem, Bytes({23, 141, 2, 3, 4, 40}), "", 0},
      {"a tool item not in the list", 1, kPotion, "", "此物品無法存放工具欄", 1500},
      {"a material of class 31", 2, kOre, Bytes({23, 142, 2, 3, 4, 40}), "", 0},
      {"a class 32 item", 2, kCloth, "", "此物品無法存放原料欄", 1000},
      {"a pledge of class 21", 3, kToken, Bytes({23, 143, 2, 3, 4, 40}), "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The cases share one fixture. Without clearing, LastSent could return an earlier case's body
    // and the count of notices would add up.
    Sent().clear();
    rec_.Notices.clear();
    P().Bag = {};
    I().Grid().Clear();
    P().ExtraBags = {};
    Put(4, c.Id, 45);
    SetEntry(c.Kind, 3, c.Id, 10);
    Bag(c.Kind).StoreFromBag(4, 3, 10);
    if (c.Want.empty()) {
      EXPECT_TRUE(Sent().empty());
      ASSERT_EQ(rec_.Notices.size(), 1u);
      EXPECT_EQ(rec_.Notices[0].Text, B(c.Notice));
      EXPECT_EQ(rec_.Notices[0].Ms, c.Ms);
    } else {
      EXPECT_EQ(LastSent(), c.Want);
    }
  }
}

TEST_F(ExtraBagTest, AnotherItemInTheEntryGoesToTheFirstFreeUsableOne) {
  Put(4, kToolItem, 3);
  // Entries 1 and 3 hold a different tool, so the store aimed at 3 falls back to entry 2. That is
  // the fourth byte of the request below.
  SetEntry(1, 1, 34031, 1);
  SetEntry(1, 3, 34031, 1);
  Bag(1).StoreFromBag(4, 3, 3);
  EXPECT_EQ(LastSent(), Bytes({23, 141, 2, 2, 4, 3}));
  // Five entries used: no usable free one, nothing sent.
  for (int e = 1; e <= 5; ++e) SetEntry(1, e, 34031, 1);
  // The first request is still queued and would hide whether the second call sent anything.
  Sent().clear();
  Bag(1).StoreFromBag(4, 3, 3);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ExtraBagTest, TakingOutProbesTheBagForAFreeCell) {
  SetEntry(2, 1, kOre, 7);
  Put(1, kPotion, 2);
  Bag(2).TakeToBag(1, 1, 7);  // cell 1 holds another item: the first free cell
  EXPECT_EQ(LastSent(), Bytes({23, 142, 3, 1, 2, 7}));
  Put(3, kOre, 45);
  // Cell 3 already has 45 of the same ore, so only 50 - 45 = 5 of the 7 asked for are requested.
  // The entry still holds 7 here, since the earlier request alone changed nothing.
  Bag(2).TakeToBag(1, 3, 7);
  EXPECT_EQ(LastSent(), Bytes({23, 142, 3, 1, 3, 5}));
  for (int s = 1; s <= 50; ++s)
    if (P().Bag[s].Count == 0) Put(s, kPotion, 1);
  Sent().clear();
  // Cell 3 still has room for 5 ore, yet this call is refused: it wants an empty cell and does not
  // top up a stack.
  Bag(2).TakeOutToBag(1);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(LastNotice(), B("身上欄位空間不足"));
}

TEST_F(ExtraBagTest, AFifthExpansionIsRefused) {
  // With 3 done the fourth expansion is still requested; with 4 done nothing may go out. The queue
  // is cleared on each pass, so the check after the loop sees only the refused one.
  for (uint8_t done : {3, 4}) {
    Sent().clear();
    P().ExtraBagExpansions[3] = done;
    Bag(3).RequestExpansion(9);
  }
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(LastNotice(), B("信物欄擴增已達上限"));
  P().ExtraBagExpansions[3] = 3;
  Bag(3).RequestExpansion(9);
  EXPECT_EQ(LastSent(), Bytes({23, 143, 1, 9}));
}

TEST_F(ExtraBagTest, AnswersChangeTheEntries) {
  // Action 2 with two records after the sub-code and action byte.
  ASSERT_TRUE(Receive(Bytes({23, 245, 2, 1, 0x26, 0x85, 5, 4, 0x2F, 0x85, 9})));
  // The second byte of an answer is 244 plus the kind. Each record is entry, id low, id high,
  // count, so 1, 0x26, 0x85, 5 puts five of 0x8526 = 34086 into entry 1.
  EXPECT_EQ(Bag(1).EntryId(1), 34086);
  EXPECT_EQ(Bag(1).EntryCount(4), 9);
  // No Refresh was called: the answer itself brings the cells up to date.
  EXPECT_EQ(Bag(1).Cells[1]->Count, 5);
  // A record cut by the end is not read; an entry outside 1..25 is skipped.
  ASSERT_TRUE(Receive(Bytes({23, 245, 2, 30, 0x26, 0x85, 5, 2, 0x26, 0x85})));
  EXPECT_EQ(Bag(1).EntryId(2), 0);
  // Action 4 with the whole count: the entry empties, the vehicle and busy marks stay.
  TNB_EquipImage& cell = *Bag(1).Cells[4];
  cell.VehicleMark = 1;
  cell.BusyState = 6;
  cell.SelectMark = 2;
  cell.ForageMark = 1;
  ASSERT_TRUE(Receive(Bytes({23, 245, 4, 4, 0, 9})));
  EXPECT_EQ(Bag(1).EntryId(4), 0);
  EXPECT_EQ(cell.ItemId, 0);
  EXPECT_EQ(cell.VehicleMark, 1);
  EXPECT_EQ(cell.BusyState, 6);
  EXPECT_EQ(cell.SelectMark, 0);
  EXPECT_EQ(cell.ForageMark, 0);
  // Less than the whole count only lowers it; a move adds to the target.
  ASSERT_TRUE(Receive(Bytes({23, 245, 4, 1, 0, 2})));
  // The last byte is the amount taken, 5 - 2 = 3. The same byte equalled the whole count of 9 for
  // entry 4 above.
  EXPECT_EQ(Bag(1).EntryCount(1), 3);
  ASSERT_TRUE(Receive(Bytes({23, 245, 6, 1, 5, 0x26, 0x85, 3})));
  // The move carried all 3 that were left, so entry 1 empties while entry 5, empty before, ends
  // with 3.
  EXPECT_EQ(Bag(1).EntryId(1), 0);
  EXPECT_EQ(Bag(1).EntryCount(5), 3);
  // Action 5 grows the bag and tells so.
  ASSERT_TRUE(Receive(Bytes({23, 246, 5, 1})));
  EXPECT_EQ(P().ExtraBagExpansions[2], 1);
  EXPECT_EQ(Bag(2).UsableCount(), 10);
  EXPECT_EQ(LastNotice(), B("原料欄空間已擴增"));
}

// Counts the stops, which lets the test tell "left alone" from "stopped once".
struct RemotePlay final : seams::FightAutoPlay {
  void StopRemotePlay() override { ++Stops; }
  int Stops = 0;
};

// A remote controller in use from the tool bag: the server emptying another
// entry leaves play alone, taking the controller's entry stops it.
TEST_F(ExtraBagTest, TakingTheRemoteControllerFromTheToolBagStopsPlay) {
  RemotePlay play;
  base::ScopedService<seams::FightAutoPlay> scope{play};
  SetEntry(1, 3, kRemote, 1);
  SetEntry(1, 1, kToolItem, 2);
  // Tool bag entries are numbered on from the 50 carried bag slots, so entry 3 is slot 53.
  I().Things.RemoteSlot = 50 + 3;
  P().RemotePlay.Bytes[0] = 1;
  ASSERT_TRUE(Receive(Bytes({23, 245, 4, 1, 0, 2})));
  EXPECT_EQ(play.Stops, 0);
  ASSERT_TRUE(Receive(Bytes({23, 245, 4, 3, 0, 1})));
  EXPECT_EQ(play.Stops, 1);
}

TEST_F(ExtraBagTest, TheResetBeforeANewLoginEmptiesAllThreeBags) {
  for (int k = 1; k <= 3; ++k) {
    // The same tool id goes into all three kinds because SetEntry bypasses the sort check; any
    // nonzero record will do to show that the reset clears it.
    SetEntry(k, 2, kToolItem, 7);
    Bag(k).Refresh();
    Bag(k).Cells[2]->SelectMark = 2;
    Bag(k).PendingEntry = 2;
    Bag(k).PendingText = "x";
  }
  // The shell's reset of the player windows reaches them through the role window's seam.
  ResetRoleWindows();
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(Bag(k).EntryId(2), 0);
    EXPECT_EQ(Bag(k).EntryCount(2), 0);
    EXPECT_EQ(Bag(k).Cells[2]->SelectMark, 0);
    EXPECT_EQ(Bag(k).PendingEntry, 0);
    EXPECT_TRUE(Bag(k).PendingText.empty());
  }
}

TEST_F(ExtraBagTest, YesToTheTentQuestionUsesTheSharedSlot) {
  SetEntry(1, 3, kTent, 1);
  P().CampPlace[2] = 1;
  P().MakingJob.Utensil = 5;
  Bag(1).UseItem(3);
  ASSERT_EQ(boxes_.Ask.Shown.size(), 1u);
  EXPECT_EQ(boxes_.Ask.Shown[0], B("物品製作中，收回帳棚將暫停製作！"));
  EXPECT_EQ(boxes_.Ask.Modal, 1) << "the rest of the screen waits for the answer";
  // Checked before OkClick: the job is already held while the question is open, not only after a
  // yes.
  EXPECT_EQ(tent_.Held, 1);
  boxes_.Ask.OkClick();
  EXPECT_EQ(I().Things.UseSlot, 53);
}

TEST_F(ExtraBagTest, ADragOntoTheCarriedBagTakesTheRoomLeft) {
  TQo_DragItem drag(nullptr);
  SetEntry(1, 2, kToolItem, 30);
  // The drag starts from a window cell, so the entry written above must reach the cell first.
  Bag(1).Refresh();
  TNB_EquipImage& from = *Bag(1).Cells[2];
  TNB_EquipImage bagCell;
  // Slot kind 1 with sub-kind 255 is what the item-grid window gives its own slots, and Tag is the
  // slot number. The drop is therefore read as onto bag slot 6, where 40 leave room for 10 of the
  // 30.
  bagCell.SetSlotKind(1, 255);
  bagCell.Tag = 6;
  Put(6, kToolItem, 40);
  drag.ItemId = kToolItem;
  drag.Visible = 1;
  drag.Source = &from;
  Bag(1).DropItem(drag, &bagCell);
  EXPECT_EQ(LastSent(), Bytes({23, 141, 3, 2, 6, 10}));
  // Onto a cell of another bag: cancelled.
  Sent().clear();
  bagCell.SetSlotKind(36, 255);
  Bag(1).DropItem(drag, &bagCell);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(drag.Source, nullptr);
}

}  // namespace
}  // namespace items::test
