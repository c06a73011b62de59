// The storeroom windows over the player's storeroom list: the slots and the
// grid rebuilt every frame, the multi-cell frames, the slot search, the
// items placed for the utensil manager and the three move requests with their
// neighbour cells.
#include "items/windows/garage_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/big5_text.h"
#include "gamedb/game_tables.h"
#include "item_widgets_fixture.h"
#include "items/item_entries.h"
#include "items/item_state.h"
#include "items/items.h"
#include "items/slots/drag_item.h"
#include "net/message_groups.h"
#include "net/messages/housing/utensil_messages.h"
#include "net/messages/items/bag_messages.h"
#include "net/protocol.h"
#include "player/player.h"
#include "seams/housing_utensils.h"
#include "seams/widgets.h"
#include "testkit/notice_boxes.h"

namespace items {
namespace {

using testkit::Rgb565;

constexpr uint16_t kGarageFormArmour = 401, kGarageFormPotion = 402, kGarageFormSmall = 403;
constexpr uint16_t kFrame = Rgb565(9, 50, 9), kGarageFormIcon = Rgb565(25, 10, 25);

class Queue final : public net::OutgoingSink {
 public:
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  std::vector<std::string> Bodies;
};

// The utensil manager hands the warehouse's registers to the sender, as the
// house's manager will.
class GarageRequests final : public seams::HousingUtensils {
 public:
  TWy_GarageForm* Garage = nullptr;
  UtensilRequest PendingUtensilRequest() override {
    UtensilRequest r;
    r.GarageBagSlot = Garage->MoveFrom;
    r.GarageColumn = Garage->MoveTo;
    r.GarageRow = Garage->MoveCount;
    r.GarageNumber = Garage->ContainerId;
    return r;
  }
};

class Notices final {
 public:
  void ShowText(const std::string& big5, int32_t ms) { Shown.push_back(big5 + " " + std::to_string(ms)); }
  std::vector<std::string> Shown;
};

class GarageFormTest : public ItemWidgetsFixture {
 protected:
  void SetUp() override {
    roots.Write("Data\\Item.Dat", testkit::TableFile(gamedb::kItemFormat, {ItemRow(kGarageFormArmour, 6001, 2, 2, 2),
                                                                           ItemRow(kGarageFormPotion, 6002),
                                                                           ItemRow(kGarageFormSmall, 6002)}));
    tables.Item.LoadFromFile(roots.Files());
    SetItemTable(&tables.Item);
    h.AddSolid("6001", 66, 66, kGarageFormIcon);
    h.AddSolid("2x2Grid", 68, 68, kFrame);
    LoadGridPictures();
    h.Shell.Width = 800;
    h.Shell.Height = 600;
    garage = new TWy_GarageForm;
    h.UI.Register(garage);
    requests.Garage = garage;
    net::RegisterUtensilMessages(connect);
    connect.SetOutgoingSink(&queue);
    net::SetFConnect(&connect);
    net::ServerChosen = true;
  }
  void TearDown() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
    ItemWidgetsFixture::TearDown();
  }
  void Store(int32_t slot, uint16_t id, uint8_t count) {
    local.GarageItems[static_cast<size_t>(slot)].ItemId = id;
    local.GarageItems[static_cast<size_t>(slot)].Count = count;
    local.GarageItems[static_cast<size_t>(slot)].PicIndex =
        h.Pictures().GetPicIndex(id == kGarageFormArmour ? "6001" : "6002");
  }

  gamedb::TGameTables tables;
  player::TPlayer local{-1};
  TItems items{{[this] { return &tables; }, [this] { return &h.Pictures(); }, [this] { return &local; }}};
  TWy_GarageForm* garage = nullptr;
  GarageRequests requests;
  base::ScopedService<seams::HousingUtensils> housingScope{requests};
  Notices notices;
  testkit::NoticeBoxes noticeScope{notices};
  net::TFConnect connect;
  Queue queue;
};

TEST_F(GarageFormTest, A2x2InSlot7CoversItsFourCellsWithA66PixelSlotAndItsFrame) {
  Store(7, kGarageFormArmour, 1);
  EXPECT_EQ(garage->X, (800 - 209) / 2);  // centred on the 800 x 600 screen
  EXPECT_EQ(garage->Y, (600 - 461) / 2);
  garage->SetPos(0, -60);  // onto the small test surface
  garage->Show();
  h.Frame();  // the pass draws, then rebuilds
  h.Frame();
  for (int32_t cell : {7, 8, 12, 13}) EXPECT_EQ(garage->Grid.Cell(cell).Owner, 7) << cell;
  EXPECT_EQ(garage->Grid.Cell(9).Owner, 0);
  EXPECT_EQ(garage->Slot(7).W, 66);
  EXPECT_EQ(garage->Slot(7).H, 66);
  EXPECT_EQ(garage->Slot(8).W, 32);
  const TPoint at = garage->Slot(7).GetScreenPos();
  EXPECT_EQ(at.X, garage->X + 19 + 34);
  EXPECT_EQ(at.Y, garage->Y + 74 + 34);
  EXPECT_EQ(h.Main.At(at.X + 67, at.Y + 67), kFrame);  // the frame under the icon, past its edge
  EXPECT_EQ(h.Main.At(at.X + 1, at.Y + 1), kGarageFormIcon);
  local.GarageItems[7] = actors::TThing(7);
  h.Frame();
  EXPECT_EQ(garage->Grid.Cell(12).Owner, 0);  // rebuilt every frame
}

// An item on a stall marks its warehouse or container slot busy, so that it
// cannot be dragged; the mark follows the list every frame.
// The five-by-five container frames its items of several cells as the bag
// does.
TEST_F(GarageFormTest, TheFiveByFiveContainerFramesA2x2) {
  garage->Hide();
  TWy_ThingGrid25Form box;
  h.UI.Register(&box);
  Store(7, kGarageFormArmour, 1);
  box.SetPos(0, -60);
  box.Show();
  h.Frame();
  h.Frame();
  const TPoint at = box.Slot(7).GetScreenPos();
  EXPECT_EQ(box.Slot(7).W, 66);
  EXPECT_EQ(h.Main.At(at.X + 67, at.Y + 67), kFrame);
  h.UI.Unregister(&box);
}

TEST_F(GarageFormTest, AnItemOnAStallMarksItsSlotBusy) {
  TWy_ThingGrid25Form box;
  for (TStoreroomForm* window : {static_cast<TStoreroomForm*>(garage), static_cast<TStoreroomForm*>(&box)}) {
    Store(3, kGarageFormPotion, 5);
    local.GarageItems[3].OnStall = 1;
    Store(4, kGarageFormPotion, 1);
    window->Show();
    window->FramePass(h.Device);
    EXPECT_EQ(window->Slot(3).BusyState, 1) << window->Name;
    EXPECT_EQ(window->Slot(4).BusyState, 0) << window->Name;
    local.GarageItems[3].OnStall = 0;
    window->FramePass(h.Device);
    EXPECT_EQ(window->Slot(3).BusyState, 0) << window->Name;
    window->Hide();
  }
}

TEST_F(GarageFormTest, FindSlotSearchesFromItsStart) {
  Store(3, kGarageFormPotion, 5);
  Store(9, kGarageFormPotion, 5);
  struct Case {
    int32_t start, slot;
  };
  for (const Case& c : {Case{0, 3}, Case{1, 3}, Case{4, 9}, Case{10, 0}, Case{50, 0}, Case{51, 0}})
    EXPECT_EQ(garage->FindSlot(kGarageFormPotion, c.start), c.slot) << "from " << c.start;
  garage->RemoveItem(kGarageFormPotion, 5);
  EXPECT_EQ(local.GarageItems[3].ItemId, 0);
  EXPECT_EQ(local.GarageItems[9].Count, 5);
}

TEST_F(GarageFormTest, AddItemTakesTheFirstFreeCellAndTellsTheGain) {
  garage->Show();
  Store(1, kGarageFormArmour, 1);
  h.Frame();  // the grid knows the armour's four cells
  net::ItemAttributes a;
  a.Wear = 30;
  garage->AddItem(kGarageFormSmall, 3, 1, 0, a);
  EXPECT_EQ(local.GarageItems[3].ItemId, kGarageFormSmall);
  EXPECT_EQ(local.GarageItems[3].Count, 3);
  ASSERT_EQ(notices.Shown.size(), 1u);
  EXPECT_EQ(notices.Shown[0], base::Big5Text("得到 ") + "3" + base::Big5Text(" 個 ") + " 1500");
}

TEST_F(GarageFormTest, AMoveToTheTopRightCornerTriesCells4_9And10) {
  EXPECT_EQ(NeighbourCells(5), (std::vector<int32_t>{4, 9, 10}));
  EXPECT_EQ(NeighbourCells(1), (std::vector<int32_t>{2, 6, 7}));
  EXPECT_EQ(NeighbourCells(50), (std::vector<int32_t>{44, 45, 49}));
  garage->ContainerId = 0x1234;
  Store(20, kGarageFormArmour, 1);
  Store(4, kGarageFormPotion, 1);
  garage->Show();
  h.Frame();
  EXPECT_TRUE(garage->MoveWithin(20, 5, true, 1));  // 5 and 4 do not fit: 9 does
  EXPECT_EQ(garage->MoveTo, 9);
  ASSERT_EQ(queue.Bodies.size(), 1u);
  EXPECT_EQ(queue.Bodies[0], std::string("\x3E\x08\x14\x09\x01\x34\x12", 7));
  EXPECT_FALSE(garage->MoveWithin(20, 5, false, 1));  // without the neighbours: nothing
  EXPECT_EQ(queue.Bodies.size(), 1u);
  EXPECT_TRUE(garage->MoveWithin(20, 19, false, 1));  // its own cells count as free
  EXPECT_EQ(garage->MoveTo, 19);
}

// The warehouse's drags take the grid's drop rules: a press and release on
// the same slot moves nothing, a drag to another slot moves the stack.
TEST_F(GarageFormTest, AClickOnAStoredItemMovesNothingAndADragMovesIt) {
  TQo_DragItem drag{&h.Device};
  SetDragItem(&drag);
  const auto frame = [&] {
    h.Frame();
    drag.FramePass(h.Device);
  };
  h.AddSolid("6002", 32, 32, kGarageFormIcon);
  garage->ContainerId = 0x1234;
  Store(20, kGarageFormPotion, 5);
  garage->Show();
  frame();
  const auto centre = [&](int32_t slot) {
    const TRect r = garage->Slot(slot).GetScreenRect();
    return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  };
  const TPoint from = centre(20), to = centre(30);
  for (const TPoint at : {from, to}) {
    h.Move(from.X, from.Y);
    frame();
    h.Press(from.X, from.Y);
    frame();
    h.Move(at.X, at.Y);
    frame();
    h.Release(at.X, at.Y);
    frame();
  }
  SetDragItem(nullptr);
  EXPECT_EQ(queue.Bodies, std::vector<std::string>{std::string("\x3E\x08\x14\x1E\x05\x34\x12", 7)})
      << "the release on its own slot moves nothing; the one on slot 30 moves the five";
}

TEST_F(GarageFormTest, TheFiveByFiveContainerShowsTwentyFiveCellsOfTheSameList) {
  TWy_ThingGrid25Form box;
  EXPECT_EQ(box.X, 800 - 209);
  EXPECT_EQ(box.Y, 100);
  EXPECT_EQ(box.Grid.Capacity, 25);
  EXPECT_TRUE(box.Slot(25).Visible);
  EXPECT_FALSE(box.Slot(26).Visible);
  EXPECT_EQ(box.Slot(1).SlotKind, 15);
  Store(24, kGarageFormPotion, 4);
  local.GarageItems[24].ExtWordC = 77;
  Store(26, kGarageFormPotion, 1);  // beyond its cells
  // A role window's bag is not what the container shows.
  TWy_ItemGridForm role;
  role.Slot(24).ItemId = kGarageFormArmour;
  role.Slot(24).Count = 9;
  role.Slot(24).BusyState = 5;
  role.Slot(24).ExtWordC = 55;
  SetRoleGridWindow(&role);
  box.Show();
  box.FramePass(h.Device);
  SetRoleGridWindow(nullptr);
  EXPECT_EQ(box.Slot(24).Count, 4);
  EXPECT_EQ(box.Slot(24).ItemId, kGarageFormPotion);
  EXPECT_EQ(box.Slot(24).BusyState, 0);
  EXPECT_EQ(box.Slot(24).ExtWordC, 0);  // only the wear and the two bytes are copied
  EXPECT_EQ(box.Slot(26).Count, 0);
  box.CloseSmallButton->OnClick();
  EXPECT_FALSE(box.Visible);
}

// The scene entry empties the grids of both storeroom windows, and the
// container rebuilds its slots from the storeroom list even while hidden.
TEST_F(GarageFormTest, TheSceneEntryEmptiesTheStoreroomGridsAndTheContainerTakesTheNewList) {
  TWy_ThingGrid25Form box;
  uint8_t cell = 4;
  garage->Grid.AddItem(kGarageFormPotion, 2, cell);
  cell = 6;
  box.Grid.AddItem(kGarageFormPotion, 3, cell);
  EmptyItemGrids();
  EXPECT_EQ(garage->Grid.Cell(4).ItemId, 0);
  EXPECT_EQ(box.Grid.Cell(6).ItemId, 0);
  Store(3, kGarageFormSmall, 5);
  ResetSmallItemWindow();
  EXPECT_FALSE(box.Visible);
  EXPECT_EQ(box.Slot(3).ItemId, kGarageFormSmall);
  EXPECT_EQ(box.Slot(3).Count, 5);
  EXPECT_EQ(box.Grid.Cell(3).ItemId, kGarageFormSmall);
}

}  // namespace
}  // namespace items
