// The extra bag, item bank, express and withdrawal windows drawn on the
// headless surface, each against its golden frame.
#include <gtest/gtest.h>

#include "actors/sprite_world.h"
#include "gamedb/game_tables.h"
#include "items/bag/bag_busy.h"
#include "items/bag/thing_ops.h"
#include "items/item_state.h"
#include "items/items.h"
#include "items/windows/bank_item_form.h"
#include "items/windows/express_form.h"
#include "items/windows/extra_bag_form.h"
#include "items/windows/obtained_items_form.h"
#include "net/messages/trade/mall_messages.h"
#include "player/player.h"
#include "testkit/golden_image.h"
#include "testkit/item_rows.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"

namespace items {
namespace {

using testkit::Rgb565;

// Each kind of picture gets its own solid colour, so one pixel read from the surface tells what
// was drawn there.
constexpr uint16_t kForm = Rgb565(6, 10, 14), kButton = Rgb565(20, 30, 8), kIcon = Rgb565(28, 50, 4),
                   kBig = Rgb565(4, 40, 28), kMark = Rgb565(31, 10, 10);
constexpr uint16_t kTool = 34006, kItemWindowsFramePotion = 30001, kItemWindowsFrameArmour = 11001,
                   kItemWindowsFrameCoat = 11002;

// The sprite world, the item table and TItems all look at this one set of tables, so every window
// sees the same names and footprints.
struct TablesWorld final : actors::TSpriteWorld {
  const gamedb::TGameTables* Tables() override { return &tables; }
  gamedb::TGameTables tables;
};

class ItemWindowsFrame : public ::testing::Test {
 protected:
  ItemWindowsFrame() {
    roots.Write(
        "Data\\Item.Dat",
        testkit::ItemTableFile(
            {{.Id = kTool, .NameUtf8 = "鐵鏟", .Picture = 501},
             {.Id = kItemWindowsFramePotion, .NameUtf8 = "藥水", .Picture = 501},
             {.Id = kItemWindowsFrameArmour, .NameUtf8 = "皮甲", .Picture = 502, .Kind = 2, .Width = 2, .Height = 2},
             {.Id = kItemWindowsFrameCoat, .NameUtf8 = "外衣", .Picture = 504, .Kind = 2, .Width = 2, .Height = 2}}));
    // The file has to be written before this load, and the table filled before the windows ask it
    // for an item's size.
    world.tables.Item.LoadFromFile(roots.Files());
    SetItemTable(&world.tables.Item);
    actors::SetSpriteWorld(&world);
    h.AddSolid("501", 32, 32, kIcon);
    h.AddSolid("502", 66, 66, kBig);
    h.AddSolid("504", 64, 64, kBig);  // smaller than its 66 x 66 footprint
    h.AddSolid("1x1Grid_2", 32, 32, kMark);
    for (const char* button :
         {"Btn_Close_s_1", "Btn_Close_S_1", "Btn_Close_1", "btn_close_1", "Btn_ArrowL_1", "Btn_ArrowR_1",
          "Btn_SendOut_1", "Btn_Stop_1", "Btn_nameList_1", "Btn_ArrowUp_3", "Btn_ArrowDn_3"})
      h.AddSolid(button, 17, 17, kButton);
    // Reads the frame pictures from the harness, so 1x1Grid_2 must have been added by now.
    GridPictures().Load(h.Pictures());
  }
  // These globals point at members of the fixture or hold pictures from its harness. They are
  // reset in the destructor body, while the members still exist, so that the next test does not
  // reach a destroyed object.
  ~ItemWindowsFrame() override {
    actors::SetSpriteWorld(nullptr);
    SetItemTable(nullptr);
    GridPictures() = TGridPictures{};
  }
  // Fills both the bag record and the grid that tracks covered cells, which have to agree. The
  // grid takes the count as a byte, so counts above 255 would differ between the two.
  void Put(int32_t slot, uint16_t id, int32_t count) {
    ThingAdd(local.Bag[static_cast<size_t>(slot)], id, count, {}, items.Catalog());
    uint8_t cell = static_cast<uint8_t>(slot);
    items.Grid().AddItem(id, static_cast<uint8_t>(count), cell);
  }
  void Show(widgets::TQo_GrBasic* window) {
    h.UI.Register(window);
    window->Show();
    // Placed after Show so that the window's own coordinates are also surface coordinates in the
    // pixel checks.
    window->SetPos(0, 0);
    // The grid windows copy after they drew: the second frame shows the copy.
    h.Frame();
    h.Frame();
  }
  // Returns an empty string when the surface matches the golden frame, which is why the tests
  // compare with "".
  std::string Golden(const char* name) {
    return testkit::CompareWithGolden(name, h.Main.Target().Pixels, h.Main.Width(), h.Main.Height());
  }

  // Large enough for the widest window, the bank with 414 pixels, and the tallest, the express
  // window with 547.
  testkit::WidgetHarness h{420, 560};
  testkit::TempRoots roots;
  TablesWorld world;
  player::TPlayer local{-1};
  // The lambdas look up tables, pictures and player at each call, so items is declared after the
  // members they read.
  TItems items{{[this] { return &world.tables; }, [this] { return &h.Pictures(); }, [this] { return &local; }}};
};

TEST_F(ItemWindowsFrame, ToolBagWithTwoExpansions) {
  h.AddSolid("Form_Tools_2", 213, 192, kForm);
  local.ExtraBagExpansions[1] = 2;
  // The first and the last entry that two expansions make usable, 5 + 2 * 5 = 15. The records go
  // to ExtraBags[0], although the expansions of the same bag are at index 1.
  for (auto [entry, count] : {std::pair{1, 5}, std::pair{15, 12}}) {
    local.ExtraBags[0][3u * entry] = kTool & 0xFF;
    local.ExtraBags[0][3u * entry + 1] = kTool >> 8;
    local.ExtraBags[0][3u * entry + 2] = static_cast<uint8_t>(count);
  }
  auto* bag = new TRW_Form(1);
  // Takes the size and the visible cells from the expansions, so it comes after they are set.
  bag->Layout();
  Show(bag);
  EXPECT_EQ(h.Main.At(25 + 10, 53 + 10), kIcon);                // entry 1
  // Entry 15 is column 14 % 5 = 4 and row 14 / 5 = 2, hence 4 * 34 and 68 from the first cell; the
  // 10 lands inside the icon.
  EXPECT_EQ(h.Main.At(25 + 4 * 34 + 10, 53 + 68 + 10), kIcon);  // entry 15
  EXPECT_EQ(h.Main.At(25 + 10, 53 + 102 + 10), kForm);          // entry 16: not laid out
  EXPECT_EQ(Golden("extra_bag_tools_2"), "");
}

TEST_F(ItemWindowsFrame, BankWithABankItemAndAMarkedBagCell) {
  h.AddSolid("Form_itemBank_1", 414, 467, kForm);
  local.BankItems[1].ItemId = kItemWindowsFrameArmour;
  local.BankItems[1].Count = 1;
  // The record is filled by hand rather than through ThingAdd, so its picture is looked up here
  // too.
  local.BankItems[1].PicIndex = h.Pictures().GetPicIndex("502");
  auto* bank = new TVX_BankItemForm();
  Show(bank);
  // 40 pixels in from the corner is past the first 34-pixel cell both ways, so only a picture
  // spanning several cells can colour this point.
  EXPECT_EQ(h.Main.At(23 + 40, 78 + 40), kBig);  // the bank's 2 x 2 armour
  EXPECT_EQ(Golden("item_bank"), "");
}

TEST_F(ItemWindowsFrame, ExpressWithAChosenItem) {
  h.AddSolid("Form_Express_1", 291, 547, kForm);
  h.AddSolid("Form_Express_2", 228, 322, kForm);
  Put(3, kItemWindowsFramePotion, 5);
  auto* express = new TVX_ExpressForm();
  express->PressCell(3);
  express->SelectItem(3);
  // Put fills the bag and the grid but not this window's slot, so the slot's picture and id are
  // written directly.
  express->Slot(3).PicIndex = h.Pictures().GetPicIndex("501");
  express->Slot(3).ItemId = kItemWindowsFramePotion;
  Show(express);
  EXPECT_EQ(h.Main.At(205 + 10, 163 + 44 + 10), kIcon);  // target 1
  EXPECT_EQ(Golden("express_delivery"), "");
}

TEST_F(ItemWindowsFrame, WithdrawalAreaWithTwoLines) {
  h.AddSolid("Form_MakeThing_1", 288, 449, kForm);
  auto* obtained = new TObtItemForm();
  // Hands the list over as a decoded message, without a connection; each record gives one line.
  obtained->RevList(net::ObtainedList{{{1, kItemWindowsFramePotion, 10}, {2, kItemWindowsFrameArmour, 1}}});
  Show(obtained);
  EXPECT_EQ(obtained->List->Count(), 2);
  EXPECT_EQ(Golden("withdrawal_area"), "");
}

// A 2 x 2 item's line shows its icon in a 34 x 34 square from the line's
// corner, whether its picture holds the whole footprint or less of it.
TEST_F(ItemWindowsFrame, AMultiCellLineShowsItsIconScaledTo34) {
  h.AddSolid("Form_MakeThing_1", 288, 449, kForm);
  auto* obtained = new TObtItemForm();
  for (const uint16_t id : {kItemWindowsFrameArmour, kItemWindowsFrameCoat}) {
    SCOPED_TRACE(id);
    // The potion on the first line is drawn in kIcon, so kBig pixels can only come from the second
    // line's item.
    obtained->RevList(net::ObtainedList{{{1, kItemWindowsFramePotion, 10}, {2, id, 1}}});
    Show(obtained);
    // The second line starts at (22, 79 - 2 + 32) in the window at (0, 0).
    constexpr int32_t kLeft = 22, kTop = 109, kSide = 34;
    int32_t inside = 0, outside = 0;
    // Scans 36 x 36 pixels, the expected square plus a border one pixel wide. The inside must be
    // all 34 * 34 = 1156 in the icon's colour, and none of the 140 border pixels may have it. An
    // icon drawn too small fails the first count, one too large or shifted fails the second.
    for (int32_t y = kTop - 1; y <= kTop + kSide; ++y)
      for (int32_t x = kLeft - 1; x <= kLeft + kSide; ++x) {
        const bool in = x >= kLeft && x < kLeft + kSide && y >= kTop && y < kTop + kSide;
        (in ? inside : outside) += h.Main.At(x, y) == kBig;
      }
    EXPECT_EQ(inside, kSide * kSide);
    EXPECT_EQ(outside, 0);
  }
}

}  // namespace
}  // namespace items
