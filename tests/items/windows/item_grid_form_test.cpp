// The item-grid window: slot widgets on the 34-pixel grid, the copy of the
// role window's bag every frame while shown, and the frames around items of
// several cells, as a golden frame of the small headless surface.
#include "items/windows/item_grid_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "item_widgets_fixture.h"
#include "items/items.h"
#include "testkit/golden_image.h"

namespace items {
namespace {

using testkit::Rgb565;

constexpr uint16_t kItemGridFormSmall = 401, kItemGridFormTall = 402, kWide = 403;  // 1 x 1, 2 x 3, 6 x 1
constexpr uint16_t kPaper = Rgb565(4, 8, 4), kItemGridFormFrame = Rgb565(31, 60, 0),
                   kItemGridFormBack = Rgb565(1, 1, 1);
constexpr uint16_t kSmallIcon = Rgb565(0, 20, 31), kTallIcon = Rgb565(25, 10, 5), kWideIcon = Rgb565(10, 40, 10);

// A 2-pixel outline, transparent inside.
testkit::SyntheticPicture Outline(int32_t w, int32_t h) {
  testkit::SyntheticPicture p{w, h, {}};
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      p.Pixels.push_back(x < 2 || y < 2 || x >= w - 2 || y >= h - 2 ? kItemGridFormFrame : 0);
  return p;
}

// The role window as far as the grid windows read it.
class RoleWindow final : public TWy_ItemGridForm {
 public:
  bool StatusPageShown() const override { return StatusPage; }
  bool StatusPage = false;
};

class ItemGridFormTest : public ItemWidgetsFixture {
 protected:
  void SetUp() override {
    LoadItems(
        {ItemRow(kItemGridFormSmall, 8001), ItemRow(kItemGridFormTall, 8002, 2, 3, 2), ItemRow(kWide, 8003, 6, 1, 2)});
    h.AddSolid("8001", 32, 32, kSmallIcon);
    h.AddSolid("8002", 66, 100, kTallIcon);
    h.AddSolid("8003", 32, 32, kWideIcon);
    h.AddPicture("2x3Grid", Outline(66, 100));
    h.AddPicture("1x1Grid", Outline(32, 32));
    h.AddSolid("Form_Grid", 172, 140, kPaper);
    h.Background = kItemGridFormBack;
    LoadGridPictures();
    role = new RoleWindow;
    role->Visible = 0;
    h.UI.Register(role);
    SetRoleGridWindow(role);
    window = new TWy_ItemGridForm;
    window->SetPicture("Form_Grid", 10, 5, 172, 140, 0, 0, 0, 172, 140);
    window->PlaceSlots(2, 2);
    h.UI.Register(window);
    window->Show();
  }
  void TearDown() override {
    SetRoleGridWindow(nullptr);
    ItemWidgetsFixture::TearDown();
  }
  // Bag slot N of the role window holds the item, its grid cells too.
  void Put(int32_t n, uint16_t id, const char* picture) {
    TNB_EquipImage& s = role->Slot(n);
    s.ItemId = id;
    s.PicIndex = h.Pictures().GetPicIndex(picture);
    s.Count = 1;
    uint8_t cell = static_cast<uint8_t>(n);
    role->Grid.AddItem(id, 1, cell);
  }
  RoleWindow* role = nullptr;
  TWy_ItemGridForm* window = nullptr;
};

TEST_F(ItemGridFormTest, SlotNLiesOnTheThirtyFourPixelGrid) {
  TWy_ItemGridForm bare;
  for (int32_t n : {1, 2, 5, 6, 23, 50}) {
    EXPECT_EQ(bare.Slot(n).X, 34 * ((n - 1) % 5)) << n;
    EXPECT_EQ(bare.Slot(n).Y, 34 * ((n - 1) / 5)) << n;
    EXPECT_EQ(bare.Slot(n).Tag, n);
    EXPECT_EQ(bare.Slot(n).SlotKind, 1);
    EXPECT_EQ(bare.Slot(n).SubKind, 255);
    EXPECT_EQ(bare.Slot(n).Name, "ItemImage");
  }
  EXPECT_EQ(bare.Slots[0]->Visible, 0);
  EXPECT_EQ(bare.Grid.Capacity, 50);
}

TEST_F(ItemGridFormTest, TheCopiedBagWearsTheFrameOfItsTwoByThreeItemOnly) {
  Put(1, kItemGridFormSmall, "8001");
  Put(3, kItemGridFormTall, "8002");
  role->Slot(3).SetSize(66, 100);
  Put(16, kWide, "8003");
  h.Frame();  // the copy follows the window's own pass
  h.Frame();
  EXPECT_EQ(window->Slot(3).ItemId, kItemGridFormTall);
  EXPECT_EQ(window->Grid.Cell(9).Owner, 3);
  const int32_t x3 = 10 + 2 + 68, y3 = 5 + 2;  // slot 3 on the screen
  EXPECT_EQ(h.Main.At(x3, y3), kItemGridFormFrame);
  EXPECT_EQ(h.Main.At(x3 + 65, y3 + 99), kItemGridFormFrame);
  EXPECT_EQ(h.Main.At(x3 + 10, y3 + 10), kTallIcon);
  EXPECT_EQ(h.Main.At(12, 7), kSmallIcon);   // a 1 x 1 has no frame
  EXPECT_EQ(h.Main.At(12, 109), kWideIcon);  // nor has a 6-wide item
  std::vector<uint16_t> pixels;
  for (int32_t y = 0; y < h.Main.Height(); ++y)
    for (int32_t x = 0; x < h.Main.Width(); ++x) pixels.push_back(h.Main.At(x, y));
  EXPECT_EQ(testkit::CompareWithGolden("item_grid_window", pixels.data(), h.Main.Width(), h.Main.Height()), "");
}

TEST_F(ItemGridFormTest, TheRoleWindowsStatusPageLeavesTheVisibilityAsItWas) {
  Put(2, kItemGridFormSmall, "8001");
  role->Slot(2).Visible = 0;
  role->StatusPage = true;
  h.Frame();
  EXPECT_EQ(window->Slot(2).Visible, 1);
  EXPECT_EQ(window->Slot(2).ItemId, kItemGridFormSmall);
  role->StatusPage = false;
  h.Frame();
  EXPECT_EQ(window->Slot(2).Visible, 0);
  window->Hide();
  role->Slot(2).ItemId = kItemGridFormTall;
  h.Frame();
  EXPECT_EQ(window->Slot(2).ItemId, kItemGridFormSmall);  // a hidden window copies nothing
}

}  // namespace
}  // namespace items
