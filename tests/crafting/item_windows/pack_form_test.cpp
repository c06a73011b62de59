// The item pack: where a drag out of the pack lands and what it asks the
// server for, the neighbouring cell a blocked move takes, the rows that bound
// every request, and the server's answers, hostile ones included.
#include "crafting/item_windows/pack_form.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "../items/items_fixture.h"
#include "items/bag/pack_access.h"
#include "items/bag/thing_ops.h"
#include "items/slots/drag_item.h"
#include "items/windows/throw_num_menu.h"
#include "testkit/bytes.h"
#include "testkit/pack_bodies.h"
#include "widgets/pointer/pointer.h"

namespace crafting {
namespace {

using items::test::kArmour;
using items::test::kPotion;
using items::test::kSword;
using testkit::Bytes;

// The values are sums of single bits: 8 for the left button, 16 for the right, 4 for Ctrl and 1
// for Shift. So 12 is 8 + 4, 20 is 16 + 4 and 13 is 8 + 4 + 1.
constexpr uint8_t kCtrlLeft = 12, kCtrlRight = 20, kCtrlShiftLeft = 13, kLeft = 8;

class PackTest : public items::test::ItemsTest {
 public:
  PackTest() {
    // The pointer state is shared by the widgets. The fixture puts its own in place and keeps the
    // former one, which the destructor sets back; otherwise the shared pointer would go on naming
    // a destroyed member.
    before_ = widgets::SetMouseInfo(&mouse_);
    // Set before the form is fitted, since the fit reads it: five rows of five cells make the
    // whole pack of 25 usable.
    P().PackRows = 5;
    form_ = std::make_unique<TWy_MiniThingGridForm>();
    form_->FitToPackSize();
    RegisterPackHandlers(connect_);
  }
  ~PackTest() override {
    form_.reset();
    widgets::SetMouseInfo(before_);
  }
  void InPack(int32_t cell, uint16_t id, int32_t count) {
    // The item is written straight into the player's pack, so the form has to be told to bring its
    // widgets and grid up to date.
    items::ThingAdd(P().PackItems[cell], id, count, {}, Catalog());
    form_->Refresh();
  }
  // A drag of the pack's cell, grabbed at (gx, gy) inside its widget.
  void Drop(int32_t cell, int32_t gx, int32_t gy, widgets::TQo_GrBasic* target, uint8_t shift) {
    // Builds the drag by hand instead of moving the mouse. The grab point is in pixels from the
    // widget's corner and, at 34 pixels a cell, tells which cell of a larger item was held.
    items::TNB_EquipImage& src = form_->Slot(cell);
    src.GrabX = gx;
    src.GrabY = gy;
    items::TQo_DragItem drag(nullptr);
    drag.Visible = 1;
    drag.ItemId = src.ItemId;
    drag.Source = &src;
    mouse_.ShiftState = shift;
    form_->DropOnto(drag, target);
    EXPECT_EQ(drag.Source, nullptr) << "every drop ends with the source cleared";
  }
  items::TNB_EquipImage& BagTarget(int32_t slot) {
    // One widget plays each bag slot in turn: the tag is the slot number, so a later call renames
    // the same object.
    bagSlot_.SetSlotKind(1, 255);
    bagSlot_.Tag = slot;
    return bagSlot_;
  }

  widgets::TMouseInfo mouse_;
  widgets::TMouseInfo* before_ = nullptr;
  items::TNB_ThrowThingNumMenu menu_;
  std::unique_ptr<TWy_MiniThingGridForm> form_;
  items::TNB_EquipImage bagSlot_;
};

TEST_F(PackTest, DropsOutOfThePackAskForExactlyOneMoveOrNothing) {
  struct Case {
    const char* what;
    std::function<void(PackTest&)> setup;
    int32_t cell, gx, gy;
    // A function and not a pointer, so that the target is looked up after the case's setup has
    // run.
    std::function<widgets::TQo_GrBasic*(PackTest&)> target;
    uint8_t shift;
    std::optional<std::string> sent;  // nullopt: nothing sent
    bool dialog = false;
  };
  const auto bag = [](int32_t slot) {
    return [slot](PackTest& t) -> widgets::TQo_GrBasic* { return &t.BagTarget(slot); };
  };
  const auto pack = [](int32_t cell) {
    return [cell](PackTest& t) -> widgets::TQo_GrBasic* { return &t.form_->Slot(cell); };
  };
  const auto armourAt1 = [](PackTest& t) { t.InPack(1, kArmour, 1); };
  // A stack ends at 50, so 30 dropped on 30 leaves room for 20, and 20 is the count the request
  // must carry. One pair tests the bag, the other the pack.
  const auto potions30 = [](PackTest& t) {
    t.InPack(8, kPotion, 30);
    t.Put(12, kPotion, 30);
    t.InPack(9, kPotion, 30);
  };
  // A 2 x 2 item grabbed in its right column, the pointer one cell further right on its own area.
  const auto pointerAt = [](int32_t dx, int32_t dy) {
    return [dx, dy](PackTest& t) {
      t.InPack(1, kArmour, 1);
      // Read after the armour is placed, so the pointer is measured from the widget as it then
      // stands. Both cases grab at (5, 5), in the first cell: 34 + 5 to the right is one cell on
      // and asks for 1 to 2, while (5, 5) is the same cell and asks for nothing.
      const TPoint at = t.form_->Slot(1).GetScreenPos();
      t.mouse_.X = at.X + dx;
      t.mouse_.Y = at.Y + dy;
    };
  };
  // A request reads 68, kind, from, to, count, with kind 1 for pack to bag and 2 for a move inside
  // the pack. The held cell is taken off the target: a grab at x = 40 is one column in (40 div 34
  // = 1), so bag slot 7 becomes 6.
  const Case cases[] = {
      {"to the bag by the grabbed cell", armourAt1, 1, 40, 5, bag(7), kLeft, Bytes({68, 1, 1, 6, 1})},
      {"to the bag above the grab offset", armourAt1, 1, 40, 40, bag(5), kLeft, std::nullopt},
      {"to a bag slot of another item", [](PackTest& t) { t.InPack(2, kSword, 1), t.Put(4, kPotion, 3); }, 2, 5, 5,
       bag(4), kLeft, std::nullopt},
      {"a stack of 30 onto 30 in the bag moves 20", potions30, 8, 5, 5, bag(12), kLeft, Bytes({68, 1, 8, 12, 20})},
      {"a stack of 30 onto 30 in the pack moves 20", potions30, 8, 5, 5, pack(9), kLeft, Bytes({68, 2, 8, 9, 20})},
      {"Ctrl and the left button open the dialog", potions30, 8, 5, 5, bag(12), kCtrlLeft, std::nullopt, true},
      {"Ctrl and the right button open the dialog", potions30, 8, 5, 5, pack(9), kCtrlRight, std::nullopt, true},
      {"Ctrl and Shift is an ordinary drop", potions30, 8, 5, 5, bag(12), kCtrlShiftLeft, Bytes({68, 1, 8, 12, 20})},
      {"a 2 x 2 one cell right on itself", pointerAt(34 + 5, 5), 1, 5, 5, pack(1), kLeft, Bytes({68, 2, 1, 2, 1})},
      {"a 2 x 2 on its grabbed cell", pointerAt(5, 5), 1, 5, 5, pack(1), kLeft, std::nullopt},
      {"a 2 x 2 where a cell it covers is taken",
       [](PackTest& t) {
         t.InPack(1, kArmour, 1);
         t.InPack(3, kSword, 1);
       },
       1, 5, 5, pack(2), kLeft, std::nullopt},
      {"into a closed pack",
       [](PackTest& t) {
         t.InPack(1, kSword, 1);
         items::SetPackOpen(0);
       },
       1, 5, 5, pack(2), kLeft, std::nullopt},
      {"onto no item widget", armourAt1, 1, 5, 5, [](PackTest& t) -> widgets::TQo_GrBasic* { return t.form_.get(); },
       kLeft, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The pack, the bag, the grid, the open flag, the sent list and the dialog are put back before
    // the setup runs. That order matters, since one setup closes the pack itself.
    for (actors::TThing& thing : P().PackItems) items::ThingClear(thing);
    P().Bag = {};
    I().Grid().Clear();
    items::SetPackOpen(1);
    Sent().clear();
    menu_.Hide();
    c.setup(*this);
    Drop(c.cell, c.gx, c.gy, c.target(*this), c.shift);
    if (c.sent) {
      ASSERT_EQ(Sent().size(), 1u);
      EXPECT_EQ(Sent()[0], *c.sent);
    } else {
      EXPECT_TRUE(Sent().empty());
    }
    // A drop with Ctrl sends nothing yet: the request has to wait for the count from the dialog.
    EXPECT_EQ(menu_.Visible != 0, c.dialog);
  }
  // Looks at the latest notice of the whole run, so a case added at the end that raises another
  // notice would change what is found here.
  EXPECT_EQ(rec_.Notices.back().Text, B("此物品欄目前僅有取出的功能"));
  EXPECT_EQ(rec_.Notices.back().Ms, 2000);
}

TEST_F(PackTest, ABlockedMoveTakesTheFirstFreeNeighbourInKeypadOrder) {
  // Cell 13's neighbours 1, 2, 3, 4, 6, 7, 8, 9 on the keypad.
  struct Case {
    std::vector<int32_t> taken;
    uint8_t landed;  // 0: nothing sent
  };
  // Each row blocks the cell that the row before it landed on, which lays the search order bare:
  // 7, 8, 9 above, 12 and 14 beside, 17, 18, 19 below. With the target and its eight neighbours
  // taken, nothing is sent, although other cells are free.
  const Case cases[] = {
      {{13}, 7},
      {{13, 7}, 8},
      {{13, 7, 8}, 9},
      {{13, 7, 8, 9}, 12},
      {{13, 7, 8, 9, 12}, 14},
      {{13, 7, 8, 9, 12, 14}, 17},
      {{13, 7, 8, 9, 12, 14, 17}, 18},
      {{13, 7, 8, 9, 12, 14, 17, 18}, 19},
      {{13, 7, 8, 9, 12, 14, 17, 18, 19}, 0},
  };
  for (const Case& c : cases) {
    for (actors::TThing& thing : P().PackItems) items::ThingClear(thing);
    Sent().clear();
    // The swords are written without a refresh of their own; the InPack that follows refreshes the
    // form for them too.
    for (int32_t cell : c.taken) items::ThingAdd(P().PackItems[cell], kSword, 1, {}, Catalog());
    InPack(25, kPotion, 5);
    // The last argument allows the search for a neighbour. The sword on cell 13 blocks the
    // potions, because different items do not stack.
    form_->PackToPack(25, 13, 5, true);
    if (c.landed == 0) {
      EXPECT_TRUE(Sent().empty());
    } else {
      ASSERT_EQ(Sent().size(), 1u) << c.taken.size();
      EXPECT_EQ(Sent()[0], Bytes({68, 2, 25, c.landed, 5}));
    }
    // The count dialog's moves never search.
    Sent().clear();
    form_->PackToPack(25, 13, 5, false);
    EXPECT_TRUE(Sent().empty());
  }
}

TEST_F(PackTest, TheRowsBoundEveryRequestAndTheTakeOut) {
  InPack(7, kPotion, 4);
  Put(3, kPotion, 2);
  // One row leaves the cells 1 to 5. Cell 7 is then refused as a source and cell 6 as a target,
  // even though cell 7 still holds the potions.
  P().PackRows = 1;
  form_->PackToPack(7, 2, 4, true);
  form_->PackToBag(7, 10, 4, true);
  form_->BagToPack(3, 6, 2, true);
  form_->TakeOutClick(7);
  EXPECT_TRUE(Sent().empty());
  // With no rows there is no valid cell at all, not even cell 1.
  P().PackRows = 0;
  form_->TakeOutClick(1);
  form_->BagToPack(3, 1, 2, true);
  EXPECT_TRUE(Sent().empty());
  // Two rows reach to cell 10, so requests like those refused above now go out. Kind 3 is bag to
  // pack, and kind 4 is the take-out, which names just the cell.
  P().PackRows = 2;
  form_->BagToPack(3, 6, 2, true);
  form_->TakeOutClick(7);
  form_->TakeOutClick(9);  // an empty cell asks all the same
  EXPECT_EQ(Sent(), (std::vector<std::string>{Bytes({68, 3, 3, 6, 2}), Bytes({68, 4, 7}), Bytes({68, 4, 9})}));
  // No free bag cell: the take-out is refused.
  for (int32_t slot = 1; slot <= 50; ++slot) Put(slot, kSword, 1);
  Sent().clear();
  form_->TakeOutClick(7);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(LastNotice(), B("身上欄位空間不足"));
}

TEST_F(PackTest, FitToPackSizeShowsTheRowsAndTheSceneEntryEmptiesThePack) {
  P().PackRows = 2;
  form_->ClearAll();
  form_->FitToPackSize();
  EXPECT_EQ(form_->W, 213);
  EXPECT_EQ(form_->H, 159);
  EXPECT_EQ(form_->CloseButton->Y, 130);
  // Two rows of five are ten cells; the widgets beyond them stay hidden.
  for (int32_t n = 1; n <= 25; ++n) EXPECT_EQ(form_->Slot(n).Visible, n <= 10 ? 1 : 0) << n;
  InPack(1, kArmour, 1);
  // 66 is two cells of 34 pixels less 2.
  EXPECT_EQ(form_->Slot(1).W, 66) << "a 2 x 2 item's widget covers its cells";
  form_->ClearAll();
  // ClearAll empties the player's pack itself, not only the window's view of it.
  EXPECT_EQ(P().PackItems[1].ItemId, 0);
  for (int32_t n = 1; n <= 25; ++n) EXPECT_EQ(form_->Slot(n).Visible, 0) << n;
  // A row count outside 1..5 keeps the skin.
  P().PackRows = 7;
  // The height of 159 belongs to the two rows fitted before; 7 rows leave it as it was.
  form_->FitToPackSize();
  EXPECT_EQ(form_->H, 159);
}

std::string Hex(const std::string& body) {
  std::string out;
  // The bytes are taken as unsigned, or a value above 127 could print as negative. They come out
  // as decimal numbers: 68, 10, 0 prints as "68 10 0 ".
  for (unsigned char c : body) out += std::to_string(c) + " ";
  return out;
}

TEST_F(PackTest, TheServersAnswersChangeOnlyWhatTheyName) {
  // A list: cells 0 and 26 skipped, a short tail ignored.
  ASSERT_TRUE(Receive(testkit::PackListBody(
      {{2, kPotion, 7}, {0, kPotion, 1}, {26, kPotion, 1}, {6, kArmour, 1}, {14, kSword, 1}}, 20)));
  EXPECT_EQ(P().PackItems[2].Count, 7);
  EXPECT_EQ(P().PackItems[6].ItemId, kArmour);
  EXPECT_EQ(P().PackItems[6].Wear, 9);
  EXPECT_EQ(P().PackItems[0].ItemId, 0);
  // A move inside, then out to the bag, then in from the bag.
  ASSERT_TRUE(Receive(Bytes({68, 2, 2, 3, 4})));
  // The count is followed through the three moves: 7 potions split into 3 and 4, the 4 go to bag
  // slot 10 and empty cell 3, and 1 of them comes back to cell 4.
  EXPECT_EQ(P().PackItems[2].Count, 3);
  EXPECT_EQ(P().PackItems[3].Count, 4);
  ASSERT_TRUE(Receive(Bytes({68, 1, 3, 10, 4})));
  EXPECT_EQ(P().PackItems[3].ItemId, 0);
  EXPECT_EQ(P().Bag[10].Count, 4);
  ASSERT_TRUE(Receive(Bytes({68, 3, 10, 4, 1})));
  EXPECT_EQ(P().Bag[10].Count, 3);
  EXPECT_EQ(P().PackItems[4].Count, 1);
  // Removed whole while the window is hidden.
  ASSERT_TRUE(Receive(Bytes({68, 10, 6})));
  EXPECT_EQ(P().PackItems[6].ItemId, 0);

  // Item and count of each pack cell, copied so that any change shows in one comparison.
  const auto snapshot = [this] {
    std::vector<std::pair<uint16_t, uint8_t>> cells;
    for (const actors::TThing& thing : P().PackItems) cells.emplace_back(thing.ItemId, thing.Count);
    return cells;
  };
  const auto before = snapshot();
  const uint8_t bagBefore = P().Bag[10].Count;
  // These bodies are complete, so Receive reports success, and the refusal shows only in the
  // unchanged state. Before them cell 2 holds 3 potions, cell 3 is empty and bag slot 10 holds 3,
  // so a move of 9 to cell 3 fails on its count alone.
  const std::string untouched[] = {
      Bytes({68, 5, 2}),         Bytes({68, 6}),       Bytes({68, 7, 1, 1, 1}), Bytes({68, 8}),
      Bytes({68, 2, 2, 30, 1}),   // a cell past the pack
      Bytes({68, 2, 2, 14, 1}),   // onto another item
      Bytes({68, 2, 2, 3, 9}),    // more than the stack holds
      Bytes({68, 1, 2, 51, 1}),   // a bag slot past the bag
      Bytes({68, 3, 0, 2, 1}),    // bag slot 0
      Bytes({68, 3, 10, 2, 40}),  // more than the bag slot holds
      Bytes({68, 10, 0}),        Bytes({68, 10, 200}),
  };
  for (const std::string& body : untouched) {
    ASSERT_TRUE(Receive(body)) << Hex(body);
    EXPECT_EQ(snapshot(), before) << Hex(body);
    EXPECT_EQ(P().Bag[10].Count, bagBefore) << Hex(body);
  }
  // Cut bodies fault in the guard and change nothing.
  for (const std::string& body : {Bytes({68, 2, 2, 3}), Bytes({68, 1}), Bytes({68, 10})}) {
    EXPECT_FALSE(Receive(body)) << Hex(body);
    EXPECT_EQ(snapshot(), before);
  }
  // An empty list empties the pack.
  ASSERT_TRUE(Receive(Bytes({68, 4})));
  // The form's grid has to be emptied along with the items, or cell 14 would still count as taken.
  EXPECT_EQ(form_->Grid().Cell(14).ItemId, 0);
  for (const actors::TThing& thing : P().PackItems) EXPECT_EQ(thing.ItemId, 0);
  // A list whose second armour lies on the first one's cells keeps the first.
  ASSERT_TRUE(Receive(testkit::PackListBody({{1, kArmour, 1}, {2, kArmour, 1}, {3, kPotion, 4}})));
  // The first armour covers the cells 1, 2, 6 and 7, and the second would need 2, 3, 7 and 8. It
  // is dropped whole and leaves no claim on cell 3, where the potions of the same list then fit.
  EXPECT_EQ(P().PackItems[1].ItemId, kArmour);
  EXPECT_EQ(P().PackItems[2].ItemId, 0);
  EXPECT_EQ(P().PackItems[3].Count, 4);
  // Cell 7 is the first armour's lower right corner, so the grid still names cell 1 as its owner.
  EXPECT_EQ(form_->Grid().Cell(7).Owner, 1);
  // 68/9 shows the window.
  ASSERT_TRUE(Receive(Bytes({68, 9})));
  EXPECT_EQ(form_->Visible, 1);
}

}  // namespace
}  // namespace crafting
