// The owner's rearranging: turning and taking back the selected piece, the
// arrange panel's modes, the decoration window's pillar modes and the
// stored furniture window's list and drop.
#include "housing/furniture/furniture_arrange.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/big5_text.h"
#include "grid_fixture.h"
#include "housing/furniture/fur_adjust_form.h"
#include "housing/furniture/home_adorn_form.h"
#include "housing/furniture/retain_fur_form.h"
#include "housing/housing_owner.h"
#include "items/bag/item_grid.h"
#include "testkit/notice_boxes.h"
#include "testkit/widget_harness.h"

namespace housing {
namespace {

using housing::testing::GridFixture;
using housing::testing::kBed;
using housing::testing::kCart;
using housing::testing::kRoomOpener;
using housing::testing::kShelf;
using housing::testing::kTable;
using housing::testing::kVase;

std::string Le32(int32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
  return s;
}
std::string MoveBody(uint16_t id, RecFurnitureCell c, uint8_t turned) {
  return std::string{62, 3, static_cast<char>(id & 0xFF), static_cast<char>(id >> 8)} + Le32(c.X) + Le32(c.Y) +
         Le32(c.Z) + std::string(1, static_cast<char>(turned));
}
std::string TakeBody(uint16_t id) {
  return std::string{62, 2, static_cast<char>(id & 0xFF), static_cast<char>(id >> 8)};
}

class Arrange : public testkit::WidgetFixture {
 public:
  void ShowText(const std::string& big5, int32_t) { notices.push_back(big5); }

 protected:
  Arrange()
      : house({[this] { return &f.items; },
               {},
               {},
               [this] { return &kinds; },
               [this] { return player; },
               [this] { return zone; },
               {},
               {},
               [this] { return &bag; },
               [this] { return scene; }}) {
    house.RenewFurnitureGrid(
        {60, 30, 1472, 960, {{0, 3}, {1, 1}, {5, 6}, {6, 7}}, {67, -183}, {69, -170}, {67, -183}, 1});
    kinds = {3, 1, 0, 0, 0, 6, 7};
    m().Send = [this](const std::string& body) { sent.push_back(body); };
    house.Pillars.Send = [this](const std::string& body) { pillarSent.push_back(body); };
    m().HouseOwnerId = house.LocalId();
    bed = m().AddUtensil(GridFixture::Piece(kBed, 30, 40), 2, 0);
    table = m().AddUtensil(GridFixture::Piece(kTable, 30, 44), 3, 0);
    shelf = m().AddUtensil(GridFixture::Piece(kShelf, 40, 44), 4, 0);
    m().AddUtensil(GridFixture::Piece(kVase, 40, 44, 2), 5, 0);
    FreeBagCells(50);
  }
  TUtensilManage& m() { return house.Utensils; }
  TWY_FurnitureMng& grid() { return *house.Furniture(); }
  void Select(int32_t slot) { m().SelectedSlot = static_cast<uint16_t>(slot); }
  void FreeBagCells(int32_t n) {
    bag.Clear();
    for (int32_t c = 1; c <= 50 - n; ++c) bag.Cells[static_cast<size_t>(c)] = {static_cast<uint8_t>(c), 1, 1};
  }
  void StandAt(int32_t x, int32_t y) {
    const TPoint p = grid().CellToScreen({x, y, 1});
    player = {p.X, p.Y + 15};
  }
  void Clear() {
    sent.clear();
    notices.clear();
  }
  std::vector<std::string> Texts(const char* utf8) {
    return utf8 ? std::vector<std::string>{base::Big5Text(utf8)} : std::vector<std::string>{};
  }
  std::vector<std::string> Bodies(const std::string& body) {
    return body.empty() ? std::vector<std::string>{} : std::vector<std::string>{body};
  }

  GridFixture f;
  std::array<uint8_t, 7> kinds{};
  TPoint player;
  uint8_t zone = 0;
  uint16_t scene = 63501;
  items::TWY_ItemGrid bag{50, 50, &f.items};
  THousing house;
  std::vector<std::string> sent, pillarSent, notices;
  testkit::NoticeBoxes boxes{*this};
  int32_t bed = 0, table = 0, shelf = 0;
};

// Turning: the flag flips (anything but 0 becomes 0), the grid must allow
// the turned piece, and only the owner on a house floor may turn.
TEST_F(Arrange, TurningTheSelectedPiece) {
  struct Case {
    const char* what;
    int32_t* slot;
    uint8_t turnedBefore;
    bool visitor;
    uint16_t scene;
    std::string body;
    const char* notice;
    TArrangeOutcome outcome;
  } const cases[] = {
      {"0 turns to 1", &bed, 0, false, 63501, MoveBody(2, {30, 40, 1}, 1), nullptr, TArrangeOutcome::HidePanel},
      {"255 turns to 0", &bed, 255, false, 63501, MoveBody(2, {30, 40, 1}, 0), nullptr, TArrangeOutcome::HidePanel},
      {"a piece that may not turn", &table, 0, false, 63501, "", nullptr, TArrangeOutcome::KeepPanel},
      {"something stands on it", &shelf, 0, false, 63501, "", "請先將上面的器具取下", TArrangeOutcome::KeepPanel},
      {"a visitor", &bed, 0, true, 63501, "", "不在自己家裡，不能執行此功能", TArrangeOutcome::KeepPanel},
      {"outside a home scene", &bed, 0, false, 10001, "", nullptr, TArrangeOutcome::KeepPanel},
  };
  for (const Case& c : cases) {
    Clear();
    RecFurniture r = *grid().Record(m().Utensils[static_cast<size_t>(*c.slot)].UtensilId);
    r.SetTurned(c.turnedBefore);
    grid().StoreRecord(m().Utensils[static_cast<size_t>(*c.slot)].UtensilId, r);
    m().HouseOwnerId = c.visitor ? house.LocalId() + 1 : house.LocalId();
    scene = c.scene;
    m().PendingId2 = 77;
    Select(*c.slot);
    EXPECT_EQ(RotateSelected(house), c.outcome) << c.what;
    EXPECT_EQ(sent, Bodies(c.body)) << c.what;
    EXPECT_EQ(notices, Texts(c.notice)) << c.what;
    // A refused turn leaves the pending request alone.
    EXPECT_EQ(m().PendingId2, c.body.empty() ? 77 : 0) << c.what;
  }
}

// Taking back: the checks in their order, the bag room (a copy: the bag
// itself is untouched) and what stays of the panel.
TEST_F(Arrange, TakingBackTheSelectedPiece) {
  struct Case {
    const char* what;
    int32_t* slot;
    int32_t freeCells;
    bool jobRunning;
    std::string body;
    const char* notice;
    TArrangeOutcome outcome;
  } const cases[] = {
      {"into the bag", &table, 1, false, TakeBody(3), nullptr, TArrangeOutcome::HidePanel},
      {"a full bag", &table, 0, false, "", "身上物己滿,無法放置", TArrangeOutcome::HidePanel},
      {"while a job runs", &table, 50, true, "", "物品製作中，不能收回", TArrangeOutcome::KeepPanel},
      {"something stands on it", &shelf, 50, false, "", "請先將上面的器具取下", TArrangeOutcome::KeepPanel},
  };
  for (const Case& c : cases) {
    Clear();
    FreeBagCells(c.freeCells);
    house.Jobs.Jobs[1] = c.jobRunning ? TMakingJobRecord{1, 0, 1234, 3, 0, 1} : TMakingJobRecord{};
    Select(*c.slot);
    EXPECT_EQ(GatherSelected(house), c.outcome) << c.what;
    EXPECT_EQ(sent, Bodies(c.body)) << c.what;
    EXPECT_EQ(notices, Texts(c.notice)) << c.what;
    EXPECT_EQ(bag.Cell(50).ItemId, c.freeCells == 0 ? 1 : 0) << c.what;
  }
}

// The carrier goes back with everything standing in it: each needs a cell.
TEST_F(Arrange, TheCarrierNeedsRoomForItsLoad) {
  const int32_t cart = m().AddUtensil(GridFixture::Piece(kCart, 34, 40), 8, 0);
  ASSERT_NE(cart, 0);
  grid().StoreRecord(9, GridFixture::Piece(kVase, 0, 0, 0));
  RecFurniture loaded = *grid().Record(8);
  loaded.SetChild(1, 9);
  grid().StoreRecord(8, loaded);
  Select(cart);
  FreeBagCells(1);
  GatherSelected(house);
  EXPECT_EQ(notices, Texts("身上物己滿,無法放置"));
  EXPECT_TRUE(sent.empty());
  Clear();
  FreeBagCells(2);
  GatherSelected(house);
  EXPECT_EQ(sent, Bodies(TakeBody(8)));
}

// A cabin room opener on the partition line of room 1 (y 39): with one
// opener counted and the line closed by pillars, taking it back is refused
// while the player stands in another room, and sent from room 1 itself.
TEST_F(Arrange, TakingBackARoomOpenerKeepsAPassage) {
  zone = 5;
  for (int32_t row = 5; row <= 16; ++row) ASSERT_TRUE(house.Pillars.PlacePillar(row, 24, 5));  // line y = 38
  RecFurniture opener = GridFixture::Piece(kRoomOpener, 35, 39, 1, 5);
  m().AddUtensil(opener, 20, 0);
  grid().StoreRecord(20, opener);
  const int32_t slot = m().IndexOfUtensil(20);
  ASSERT_NE(slot, 0);
  Select(slot);
  StandAt(35, 30);  // room 2 (kind 5)
  EXPECT_EQ(GatherSelected(house), TArrangeOutcome::KeepPanel);
  EXPECT_EQ(notices, Texts("請保留可行走的通道"));
  EXPECT_TRUE(sent.empty());
  Clear();
  StandAt(35, 45);  // room 1 (kind 4)
  GatherSelected(house);
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(sent, Bodies(TakeBody(20)));
}

TEST_F(Arrange, ThePanelsModesAndCounter) {
  TWY_FurAdjust panel;
  panel.House = &house;
  h.UI.Register(&panel);
  panel.Show();
  panel.ModeButton->OnClick();
  EXPECT_EQ(m().DecorMode, 1);
  EXPECT_EQ(house.Pillars.EditMode, 3);
  panel.ModeButton->OnClick();
  EXPECT_EQ(m().DecorMode, 0);
  EXPECT_EQ(notices, (std::vector<std::string>{base::Big5Text("裝潢模式"), base::Big5Text("一般模式")}));
  std::vector<std::string> captions;
  for (int i = 0; i < 5; ++i) {
    panel.CounterButton->OnClick();
    captions.push_back(panel.CounterButton->Caption);
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"1", "2", "3", "4", "1"}));
  EXPECT_EQ(m().CounterUsed, 1);
  // The pillar mode buttons, then a turn that hides the panel.
  panel.PillarModeButtons[2]->OnClick();
  EXPECT_EQ(house.Pillars.EditMode, 2);
  Select(bed);
  panel.RotateButton->OnClick();
  EXPECT_EQ(sent, Bodies(MoveBody(2, {30, 40, 1}, 1)));
  EXPECT_FALSE(panel.Visible);
  // The arrange bytes go with the utensils.
  m().ClearAll();
  EXPECT_EQ(m().DecorMode + m().CounterUsed + m().ModeCounter, 0);
  h.UI.Unregister(&panel);
}

// The decoration window: shown it moves pillars, its buttons pick the
// mode, and closing it ends the edit unless that would close the passage.
TEST_F(Arrange, TheDecorationWindowDrivesThePillarEditor) {
  TWy_HomeAdornForm adorn;
  adorn.House = &house;
  h.UI.Register(&adorn);
  adorn.Show();
  EXPECT_EQ(house.Pillars.EditMode, 3);
  adorn.AddButton->OnClick();
  EXPECT_EQ(house.Pillars.EditMode, 1);
  adorn.RemoveButton->OnClick();
  EXPECT_EQ(house.Pillars.EditMode, 2);
  adorn.EditButton->OnClick();
  EXPECT_EQ(house.Pillars.EditMode, 3);
  adorn.CloseButton->OnClick();
  EXPECT_EQ(house.Pillars.EditMode, 0);
  EXPECT_FALSE(adorn.Visible);
  // Left by a right press on the floor, the edit closes the window too.
  adorn.Show();
  house.Pillars.SetEditMode(0);
  EXPECT_EQ(house.Pillars.EditMode, 0);
  EXPECT_FALSE(adorn.Visible);
  // In the cabin with room 2 walled off, closing is refused and the window stays.
  zone = 5;
  for (int32_t row = 5; row <= 16; ++row) ASSERT_TRUE(house.Pillars.PlacePillar(row, 12, 5));  // line y = 26
  StandAt(35, 20);
  adorn.Show();
  adorn.SmallCloseButton->OnClick();
  EXPECT_EQ(house.Pillars.EditMode, 3);
  EXPECT_TRUE(adorn.Visible);
  h.UI.Unregister(&adorn);
}

TEST(StoredFurnitureIcon, ShrinksBySideNearerTheFrame) {
  struct Case {
    int32_t w, h;
    TPoint fitted;
  } const cases[] = {
      {68, 40, {34, 20}}, {40, 68, {20, 34}}, {34, 50, {23, 34}}, {30, 30, {30, 30}}, {34, 34, {34, 34}}};
  for (const Case& c : cases) EXPECT_EQ(TWy_RetainFurForm::FitIcon(c.w, c.h), c.fitted) << c.w << " x " << c.h;
}

// The list holds the stored records in slot order (for the owner only);
// a stored piece dropped on a cell is placed in the player's zone as a move.
TEST_F(Arrange, StoredFurnitureIsListedAndPlaced) {
  TWy_RetainFurForm form;
  form.House = &house;
  h.UI.Register(&form);
  form.Show();
  EXPECT_EQ(form.List->Count(), 0) << "no stored furniture: an empty list";
  EXPECT_TRUE(form.Visible);
  for (auto [slot, item] : {std::pair{40, kTable}, std::pair{12, kBed}}) {
    RecFurniture r = GridFixture::Piece(item, 0, 0, 0, 1);
    r.SetStored(1);
    grid().StoreRecord(slot, r);
  }
  form.FillList();
  EXPECT_EQ(form.StoredSlots[0], 12);
  EXPECT_EQ(form.StoredSlots[1], 40);
  EXPECT_EQ(form.StoredSlots[2], 0);
  ASSERT_EQ(form.List->Count(), 2);
  EXPECT_EQ(form.List->Items[0], "12");
  EXPECT_EQ(form.List->Rows[1].TextCells[1].Text, base::Big5Text("桌"));
  m().PlaceStored(40, {33, 47, 1}, 0);
  EXPECT_EQ(sent, Bodies(MoveBody(40, {33, 47, 1}, 0)));
  sent.clear();
  m().PlaceStored(40, {0, 0, 0}, 0);
  m().PlaceStored(40, {40, 44, 1}, 0);  // on the shelf
  EXPECT_TRUE(sent.empty());
  m().HouseOwnerId = house.LocalId() + 1;
  form.FillList();
  EXPECT_EQ(form.List->Count(), 0) << "a visitor sees nothing";
  h.UI.Unregister(&form);
}

}  // namespace
}  // namespace housing
