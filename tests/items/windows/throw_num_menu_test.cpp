// The quantity dialog: where the arrows and Max stop in each mode, what OK
// refuses and what it hands on, and its window as a golden frame.
#include "items/windows/throw_num_menu.h"

#include "item_widgets_fixture.h"
#include "items_fixture.h"
#include "seams/shops.h"
#include "testkit/golden_image.h"

namespace items::test {
namespace {

// Stands in for the shop service: a test sets whether the shop is shown and reads back each
// purchase as a key and a count.
struct Shop : seams::Shops {
  bool NpcStoreShown() override { return Shown; }
  void NpcStoreBuy(uint16_t key, int32_t count) override { Bought.push_back({key, count}); }
  bool Shown = false;
  std::vector<std::pair<uint16_t, int32_t>> Bought;
};

class ThrowNumMenuTest : public ItemsTest {
 protected:
  // Every test starts with a stack of 20 in bag cell 3, the upper bound the bag modes are checked
  // against.
  ThrowNumMenuTest() { Put(3, kPotion, 20); }
  TNB_ThrowThingNumMenu& M() { return menu_; }
  std::string Shown() const { return menu_.CountEditor->Text; }
  TNB_ThrowThingNumMenu menu_;
  Shop shop_;
  // Declared after shop_ so that it is destroyed first: the service is never left pointing at a
  // dead shop.
  base::ScopedService<seams::Shops> shopScope_{shop_};
};

TEST_F(ThrowNumMenuTest, ArrowsAndMaxStopAtTheSourceStack) {
  // Cell 3 is the source and cell 8 the target. The count starts at 1, two steps give 3, and at 20
  // another step changes nothing.
  M().OpenBagMove(3, 8);
  EXPECT_EQ(M().Visible, 1);
  EXPECT_EQ(Shown(), "1");
  M().More();
  M().More();
  EXPECT_EQ(Shown(), "3");
  M().MaxClicked();
  EXPECT_EQ(Shown(), "20");
  M().More();
  EXPECT_EQ(Shown(), "20");
  M().CountEditor->SetText("1");
  M().Less();
  EXPECT_EQ(Shown(), "1");
  // Bag to the pledge bag stops at the bag cell as well.
  M().OpenExtraBagMove(3, 2, 41);
  M().MaxClicked();
  EXPECT_EQ(Shown(), "20");
}

TEST_F(ThrowNumMenuTest, AnEmptyEditorCountsFromNothingAndOkPutsTheStackBack) {
  M().OpenBagMove(3, 8);
  // Empty text counts as 0 for the arrows: More gives 0 + 1 = 1, and Less is held at the lower
  // bound 1. Ok refuses it instead, writes the whole stack of 20 and keeps the window open.
  M().CountEditor->SetText("");
  M().More();
  EXPECT_EQ(Shown(), "1");
  M().CountEditor->SetText("");
  M().Less();
  EXPECT_EQ(Shown(), "1");
  M().CountEditor->SetText("");
  M().Ok();
  EXPECT_EQ(LastNotice(), B("物品數量有誤"));
  EXPECT_EQ(rec_.Notices.back().Ms, 1500);
  EXPECT_EQ(Shown(), "20");
  EXPECT_EQ(M().Visible, 1);
  // More than the stack: the same.
  rec_.Notices.clear();
  M().CountEditor->SetText("25");
  M().Ok();
  EXPECT_EQ(Shown(), "20");
  EXPECT_EQ(LastNotice(), B("物品數量有誤"));
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ThrowNumMenuTest, OkMovesThePartOfTheStackOrClosesOnZero) {
  M().OpenBagMove(3, 8);
  // A typed 0 is a valid way to cancel, unlike empty text: the window closes with no notice needed
  // and no request sent. It must therefore be opened again for the second half.
  M().CountEditor->SetText("0");
  M().Ok();
  EXPECT_EQ(M().Visible, 0);
  EXPECT_TRUE(Sent().empty());
  M().OpenBagMove(3, 8);
  M().CountEditor->SetText("5");
  M().Ok();
  EXPECT_EQ(M().Visible, 0);
  ASSERT_EQ(Sent().size(), 1u);
  // Bytes 23 and 10, then source cell 3, count 5 and target cell 8.
  EXPECT_EQ(Sent()[0], std::string("\x17\x0A\x03\x05\x08", 5));
}

TEST_F(ThrowNumMenuTest, TheWarehouseModeCountsTheWarehouseCell) {
  // Warehouse cell 4 and bag cell 4 hold the same item in different counts, so reading the wrong
  // container would show 30 instead of 12.
  P().GarageItems[4].ItemId = kPotion;
  P().GarageItems[4].Count = 12;
  Put(4, kPotion, 30);
  M().OpenWarehouseTakeOut(4, 9);
  M().Show();
  M().MaxClicked();
  EXPECT_EQ(Shown(), "12");
}

TEST_F(ThrowNumMenuTest, TheShopModeBoundsItsNumberAndNeedsTheShop) {
  M().OpenShopBuy(30001);
  // The arrow does not go past 50 in this mode. A typed 300 gets past the arrows, so Ok has to
  // check the number again; it buys nothing and stays open.
  M().CountEditor->SetText("50");
  M().More();
  EXPECT_EQ(Shown(), "50");
  M().CountEditor->SetText("300");
  shop_.Shown = true;
  M().Ok();
  EXPECT_EQ(M().Visible, 1);
  EXPECT_TRUE(shop_.Bought.empty());
  M().CountEditor->SetText("7");
  // With a good number but no shop shown, Ok buys nothing. The later Ok succeeds without a new
  // opening, so the key 30001 and the typed 7 were kept.
  shop_.Shown = false;
  M().Ok();
  EXPECT_TRUE(shop_.Bought.empty());
  shop_.Shown = true;
  M().Ok();
  EXPECT_EQ(shop_.Bought, (std::vector<std::pair<uint16_t, int32_t>>{{30001, 7}}));
  EXPECT_EQ(M().Visible, 0);
}

TEST_F(ThrowNumMenuTest, OpeningForABagMoveChecksTheSourceCell) {
  I().Things.SlotMarks[3].Busy = 9;
  M().OpenBagMove(3, 8);
  EXPECT_EQ(M().Visible, 0);
  // The first mark is cleared before the second is set, so the second refusal can come only from
  // InUse, the one checked for its notice.
  I().Things.SlotMarks[3].Busy = 0;
  P().Bag[3].InUse = 1;
  M().OpenBagMove(3, 8);
  EXPECT_EQ(M().Visible, 0);
  EXPECT_EQ(LastNotice(), B("請先將東西收起來，才可以存入！"));
}

class ThrowNumMenuFrameTest : public ItemWidgetsFixture {};

TEST_F(ThrowNumMenuFrameTest, TheWindowSitsInTheMiddleOfTheScreenWithItsButtons) {
  using testkit::Rgb565;
  // The 208 x 94 window placed at (4, 3) leaves a border of 4 pixels at the sides and 3 above and
  // below. Each picture has its own solid colour, so a misplaced or swapped button changes the
  // frame.
  testkit::WidgetHarness big(216, 100);
  big.AddSolid("Form_ThrowThing", 208, 94, Rgb565(6, 12, 6));
  big.AddSolid("btn_ok_s", 67, 25 * 3, Rgb565(0, 40, 0));
  big.AddSolid("btn_Cancel_s", 67, 25 * 3, Rgb565(25, 0, 0));
  big.AddSolid("Btn_ArrowL_12", 17, 17 * 3, Rgb565(0, 0, 31));
  big.AddSolid("Btn_ArrowR_12", 17, 17 * 3, Rgb565(0, 63, 31));
  big.AddSolid("max", 34, 19 * 3, Rgb565(31, 63, 0));
  big.Background = Rgb565(1, 1, 1);
  auto* menu = new TNB_ThrowThingNumMenu;
  // The position before SetPos is the middle of an 800 x 600 screen: (800 - 208) / 2 = 296 and
  // (600 - 94) / 2 = 253.
  EXPECT_EQ(menu->X, 296);
  EXPECT_EQ(menu->Y, 253);
  menu->SetPos(4, 3);
  big.UI.Register(menu);
  menu->OpenDrop(1);
  big.Frame();
  std::vector<uint16_t> pixels;
  for (int32_t y = 0; y < big.Main.Height(); ++y)
    for (int32_t x = 0; x < big.Main.Width(); ++x) pixels.push_back(big.Main.At(x, y));
  EXPECT_EQ(testkit::CompareWithGolden("throw_thing_dialog", pixels.data(), big.Main.Width(), big.Main.Height()), "");
  // back() on an empty vector is undefined, so the test must stop here if no text was drawn.
  ASSERT_FALSE(big.Texts.empty());
  EXPECT_EQ(big.Texts.back().Text, "1");
}

}  // namespace
}  // namespace items::test
