// The item mall over the loopback demo: the catalogue arrives with the world,
// the mall button shows it, a gold-coin buy goes out at once and its answer
// speaks in the chat and the centre; a points buy asks the quantity, then the
// balance, then sends the cart; a package's contents come back in their
// window.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/big5_text.h"
#include "demo/demo_mall.h"
#include "demo/login_scripts.h"
#include "hud/main_screen/button_bars.h"
#include "mkdata/sample_mall.h"
#include "mkdata/sample_tables.h"
#include "player/player.h"
#include "program_fixture.h"
#include "shops/mall/mall_count_form.h"
#include "shops/mall/mall_form.h"
#include "shops/mall/mall_gift_form.h"
#include "shops/mall/mall_package_form.h"
#include "shops/shop_context.h"
#include "shops/shops_seams.h"
#include "testkit/bytes.h"

namespace {

using testkit::Bytes;

class ProgramMall : public app_tests::ProgramFixture {
 protected:
  shops::TZK_ShoppingForm& Open() {
    EnterDemoWorld(testkit::DemoServerScript());
    EXPECT_TRUE(TransitionOver());
    AwaitWorldStepsOver();
    hud::TWY_MainBtnForm* bar = hud::MainButtonBar();
    EXPECT_NE(bar, nullptr);
    if (bar) Click(*bar->Buttons[6]);
    Frames(2);
    return *shops::ShoppingForm();
  }
};

// A player who presses the button as soon as the world shows, while the second
// player still walks, finds the goods, not the notice of a missing list.
TEST_F(ProgramMall, TheButtonPressedAtTheEntryOpensTheMall) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_TRUE(TransitionOver());
  AwaitNoticeClosed();
  hud::TWY_MainBtnForm* bar = hud::MainButtonBar();
  ASSERT_NE(bar, nullptr);
  Click(*bar->Buttons[6]);
  Frames(2);
  ASSERT_NE(shops::ShoppingForm(), nullptr);
  EXPECT_TRUE(shops::ShoppingForm()->Visible);
}

TEST_F(ProgramMall, GoldCoinsBuyAtOncePointsAskTheQuantityAndTheBalance) {
  shops::TZK_ShoppingForm& mall = Open();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(mall.Visible);
  EXPECT_TRUE(RunUntil([&] { return Sent(Bytes({34, 1, 0})); }, 200));
  EXPECT_EQ(WindowAgainstGolden("mall_points_featured", mall), "");

  // Gold coins: the coat of tab 2, bought at once.
  mall.ModeClick(shops::kMallGold);
  mall.TabClick(2);
  Frames(2);
  EXPECT_EQ(WindowAgainstGolden("mall_gold_clothes", mall), "");
  player::TPlayer& me = Me();
  const int32_t gold = me.Gold;
  Click(*mall.BuyButtons[1]);
  const std::string coat = Bytes({75, 5, 1, 0x96, 0x8E, 1, 1, 2});
  ASSERT_TRUE(RunUntil([&] { return Sent(coat); }, 200)) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return me.Gold == gold - 150; }, 200)) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return shops::CarriedCount(mkdata::kMallCoatId) == 1; }, 200))
      << "the coat comes into the bag";

  // Points: the pill of tab 3, three units.
  mall.ModeClick(shops::kMallPoints);
  mall.TabClick(3);
  Frames(2);
  Click(*mall.BuyButtons[1]);
  shops::THJ_ShoppingCountForm& count = *shops::ShoppingCountForm();
  ASSERT_TRUE(count.Visible);
  count.Editor->SetText("3");
  Frames(1);
  EXPECT_EQ(WindowAgainstGolden("mall_quantity", count), "");
  count.Confirm();
  ASSERT_TRUE(RunUntil([&] { return Sent(Bytes({34, 1, 1})); }, 200));
  const std::string pills = Bytes({75, 1, 1, 0x97, 0x8E, 2, 3, 3});
  ASSERT_TRUE(RunUntil([&] { return Sent(pills); }, 200)) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return shops::CarriedCount(mkdata::kMallPillId) == 3 * 5; }, 200))
      << "three packs of five pills";

  // Bonus: the page of the package, then its contents.
  mall.ModeClick(shops::kMallBonus);
  mall.TabClick(5);
  Frames(2);
  EXPECT_EQ(WindowAgainstGolden("mall_bonus_packages", mall), "");
  mall.TryOnRow(1);
  ASSERT_TRUE(RunUntil([] { return shops::PackageForm() && shops::PackageForm()->Visible; }, 200))
      << server_->TranscriptHex();
  EXPECT_TRUE(Sent(Bytes({75, 10, 0x99, 0x8E})));
  Frames(1);
  EXPECT_EQ(WindowAgainstGolden("mall_package", *shops::PackageForm()), "");
  shops::PackageForm()->Hide();

  // The forge page, which no control of the window reaches: the bag as the
  // role window holds it, the armour picked with its forge cost.
  mall.SetMode(shops::kMallForge);
  Frames(1);
  mall.SelectForgeItem(testkit::kDemoArmourSlot);
  Frames(1);
  EXPECT_EQ(mall.ForgeSlot, testkit::kDemoArmourSlot);
  EXPECT_EQ(mall.ForgeImages[testkit::kDemoPotionSlot]->ItemId, mkdata::kDemoPotionId);
  EXPECT_EQ(WindowAgainstGolden("mall_forge_page", mall), "");
}

// A click on an offer's picture right after a tab click: the pointer's move
// reaches the tab it leaves, yet the slot it ends on is the one clicked.
TEST_F(ProgramMall, AClickOnAnOfferRightAfterATabTriesItOnOrOpensItsPackage) {
  shops::TZK_ShoppingForm& mall = Open();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(mall.Visible);
  const auto clickSlot = [&](int32_t tab) {
    Click(*mall.TabButtons[static_cast<size_t>(tab)]);
    const TRect& r = mall.SlotRects[1];
    ClickAt((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  };
  clickSlot(2);
  EXPECT_EQ(mall.ClickedSlot, 1);
  EXPECT_GT(mall.Delta[shops::TZK_ShoppingForm::kMaxHp], 0) << "the hat of the clothes tab is tried on";
  AwaitNoticeClosed();  // the try-on notice lies over the tabs
  clickSlot(5);
  EXPECT_TRUE(RunUntil([] { return shops::PackageForm() && shops::PackageForm()->Visible; }, 200))
      << server_->TranscriptHex();
}

// A gift of the coat on sale for gold coins: its dialog shows the full price
// struck through with the sale price and the half-price mark under it.
TEST_F(ProgramMall, AGiftShowsTheOfferWithItsSalePrice) {
  shops::TZK_ShoppingForm& mall = Open();
  ASSERT_FALSE(HasFatalFailure());
  mall.ModeClick(shops::kMallGold);
  mall.TabClick(2);
  Frames(2);
  Click(*mall.GiftButtons[1]);
  Frames(2);
  shops::THJ_ShoppingGiftForm& gift = *shops::ShoppingGiftForm();
  ASSERT_TRUE(gift.Visible);
  EXPECT_EQ(WindowAgainstGolden("mall_gift_on_sale", gift), "");
}

// A gift of the hat to the second player, as a player gives it: his name
// clicked in the list, then OK. The request names him, and the points it
// took come back as a purchase's summary.
TEST_F(ProgramMall, AGiftToTheSecondPlayerIsPaidAndToldBack) {
  shops::TZK_ShoppingForm& mall = Open();
  ASSERT_FALSE(HasFatalFailure());
  const shops::TZK_ShoppingManager& manager = dynamic_cast<shops::TShopsServices&>(shops::Services()).Mall;
  ASSERT_TRUE(RunUntil([&] { return manager.PointsCopy > 0; }, 200)) << "the balance the opening asks";
  const int32_t points = manager.PointsCopy;
  Click(*mall.GiftButtons[1]);
  Frames(2);
  shops::THJ_ShoppingGiftForm& gift = *shops::ShoppingGiftForm();
  ASSERT_TRUE(gift.Visible);
  const auto him = std::find(gift.Names.begin(), gift.Names.end(), base::Big5Text(testkit::kDemoSecondPlayerNameUtf8));
  ASSERT_NE(him, gift.Names.end());
  const int32_t row = static_cast<int32_t>(him - gift.Names.begin());
  ClickAt(gift.X + 28 + 40, gift.Y + 157 + 26 * row + 13);
  ASSERT_EQ(gift.TargetEditor->Text, *him);
  ClickAt(gift.X + 46 + 33, gift.Y + 377 + 12);
  const std::string asked = Bytes({75, 7, 0x35, 0x04, 0, 0, 1, 0x95, 0x8E, 1, 1, 1});
  ASSERT_TRUE(RunUntil([&] { return Sent(asked); }, 200)) << server_->TranscriptHex();
  EXPECT_FALSE(gift.Visible);
  EXPECT_TRUE(RunUntil([&] { return manager.PointsCopy == points - 120; }, 200)) << server_->TranscriptHex();
  EXPECT_EQ(shops::CarriedCount(mkdata::kMallHatId), 0) << "the hat goes to the friend";
}

}  // namespace

// The bonus the entry told pays the bonus page's goods: the pill's pack for
// its bonus price, which the bonus shown then lacks.
TEST_F(ProgramMall, TheBonusToldAtTheEntryBuysTheBonusGoods) {
  shops::TZK_ShoppingForm& mall = Open();
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& me = Me();
  const int32_t bonus = testkit::DefaultDemoRole().Bonus;
  ASSERT_TRUE(RunUntil([&] { return me.GiftBalance == bonus; }, 200)) << server_->TranscriptHex();
  mall.ModeClick(shops::kMallBonus);
  mall.TabClick(3);
  Frames(2);
  Click(*mall.BuyButtons[1]);
  if (shops::THJ_ShoppingCountForm* count = shops::ShoppingCountForm(); count && count->Visible) {
    count->Editor->SetText("1");
    Frames(1);
    count->Confirm();
  }
  ASSERT_TRUE(RunUntil([&] { return !SentBodies(75, 6).empty(); }, 200))
      << "the bonus pays for it: " << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return shops::CarriedCount(mkdata::kMallPillId) == 5; }, 200)) << server_->TranscriptHex();
  // The pack of five at 35 % of 15.
  EXPECT_EQ(me.GiftBalance, bonus - 5);
}
