// The item mall: the catalogue's lists and their bounds, the cart and the
// payments in three currencies, the quantity and gift dialogs, the window's
// pages and refusals, the rows' texts, the package contents, the try-on and
// the forge page.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <tuple>

#include "actors/persons/human.h"
#include "community/friends/icq_list.h"
#include "items/windows/obtained_items_form.h"
#include "media/text/text_writer.h"
#include "platform/devices/input.h"
#include "seams/guild.h"
#include "seams/housing_item_windows.h"
#include "seams/hud.h"
#include "seams/minigames.h"
#include "seams/shell.h"
#include "shops/mall/mall_cart_form.h"
#include "shops/mall/mall_count_form.h"
#include "shops/mall/mall_form.h"
#include "shops/mall/mall_gift_form.h"
#include "shops/mall/mall_item_lines.h"
#include "shops/mall/mall_package_form.h"
#include "shops_fixture.h"
#include "testkit/cached_players.h"
#include "testkit/mall_bodies.h"
#include "testkit/widget_harness.h"

namespace shops::test {
namespace {

using testkit::Bytes;
using testkit::MallRow;

// The numbers are 16 bits wide and travel low byte first, so the expected bodies below show them
// split: kHat is 0x8D05 and appears as 05 8D, kPill as 08 8D, kBox as 0A 8D.
enum : uint16_t {
  kHat = 36101,      // kind 2: MaxHp +50
  kCap = 36102,      // kind 2: MaxHp +20, ATK +5
  kCoat = 36103,     // kind 3: MaxHp +50, ATK -20
  kPill = 36104,     // not transferable: Hp +30; stacks
  kScroll = 36105,   // type 113: experience +20 %
  kBox = 36106,      // a package
  kCrit = 36107,     // type 137, level 5: ATK +10
  kOld = 36108,      // required level 90
  kChair = 36109,    // furniture
  kChained = 11117,  // stage 6 of its chain
  kShort = 18069,    // stage 4 of a chain without stage 5
  kTicket = 36110,   // three uses, required level 50
};

// The hat's look code of its second layer for body kind 1: triples 1, 2, 3.
constexpr int32_t kHatLook = 1002003;
// The place in the record is 44 + 16 + 4 = 64: sixteen bytes per layer, counted from layer 1, and
// four per body kind. The preview test sets BodyKind to 1 to read this very entry.
constexpr uint16_t kHatLookAt = 44 + 16 * (2 - 1) + 4 * 1;

// The mall's items are added behind the shop fixture's, so kBlade and the other shop items stay
// usable in these tests.
std::vector<testkit::ItemSpec> MallItems() {
  std::vector<testkit::ItemSpec> items = ShopItems();
  const std::vector<testkit::ItemSpec> own = {
      {.Id = kHat, .NameUtf8 = "星光帽", .Picture = 501, .Kind = 2, .Effect1 = 207, .EffectValue1 = 50},
      {.Id = kCap,
       .NameUtf8 = "小帽",
       .Picture = 501,
       .Kind = 2,
       .Effect1 = 207,
       .Effect2 = 210,
       .EffectValue1 = 20,
       .EffectValue2 = 5},
      {.Id = kCoat,
       .NameUtf8 = "晨衣",
       .Picture = 501,
       .Kind = 3,
       .Effect1 = 207,
       .Effect2 = 210,
       .EffectValue1 = 50,
       .EffectValue2 = -20},
      {.Id = kPill, .NameUtf8 = "大還丹", .Picture = 501, .Flags = 2, .Effect1 = 25, .EffectValue1 = 30},
      {.Id = kScroll, .NameUtf8 = "經驗卷", .Picture = 501, .Type = 113, .Effect1 = 36, .EffectValue1 = 20},
      {.Id = kBox, .NameUtf8 = "福袋", .Picture = 501, .Word425 = 1, .DescriptionUtf8 = "好禮"},
      {.Id = kCrit, .NameUtf8 = "利刃", .Picture = 501, .Type = 137, .Effect1 = 210, .EffectValue1 = 10, .Level = 5},
      {.Id = kOld, .NameUtf8 = "古書", .Picture = 501, .LevelLimit = 90, .DescriptionUtf8 = "一本書"},
      {.Id = kChair, .NameUtf8 = "木椅", .Picture = 501, .Class = 28, .Width = 2, .Height = 2, .Making = 1},
      {.Id = kChained, .NameUtf8 = "強化劍", .Picture = 501, .Kind = 1, .Flags = 0x200},
      {.Id = kShort, .NameUtf8 = "強化盾", .Picture = 501, .Kind = 4, .Flags = 0x200},
      {.Id = kTicket, .NameUtf8 = "門票", .Picture = 501, .LevelLimit = 50, .Uses = 3},
  };
  items.insert(items.end(), own.begin(), own.end());
  return items;
}

// The chain words (record word 20) of the strengthen items.
std::vector<uint8_t> MallTable() {
  std::vector<testkit::TableRow> rows;
  for (const testkit::ItemSpec& spec : MallItems()) {
    testkit::TableRow row = testkit::ItemRow(spec);
    // The two strengthen items get chain words that put them at the end of what can be
    // strengthened; the other records share 1000. The forge test relies on both being refused as
    // at their limit.
    row.Set(gamedb::ItemOffset::Value20, spec.Id == kChained ? 19681 : spec.Id == kShort ? 19651 : 1000);
    if (spec.Id == kHat) row.Set(kHatLookAt, kHatLook);
    rows.push_back(std::move(row));
  }
  return testkit::TableFile(gamedb::kItemFormat, rows);
}

// A row priced in points alone. A currency without a price keeps the row out of that currency's
// lists, so such rows never show up under gold or bonus.
MallRow Points(uint16_t item, uint8_t category, uint16_t price = 10) {
  return {.ItemId = item, .PointsPrice = price, .Category = category};
}

// Stands in for the guild so that a test can choose the members the gift dialog sees.
struct GuildNames : seams::Guild {
  std::vector<std::pair<uint32_t, std::string>> MemberNames() override { return Members; }
  std::vector<std::pair<uint32_t, std::string>> Members;
};

class MallTest : public ShopsTest {
 public:
  // The table is written first and then loaded, which puts the mall's items in place of the table
  // the fixture had. The name and the number 7 matter later: the gift dialog refuses this name as
  // a target and leaves this player out of its list.
  MallTest() {
    roots_.Write("Data\\Item.Dat", MallTable());
    tables_.Item.LoadFromFile(roots_.Files());
    P().Name = B("小明");
    P().Id = 7;
  }
  TZK_ShoppingManager& M() { return services_.Mall; }
  // Sub 1 brings a whole catalogue, sub 2 an update of it; the cart is compared with the new
  // prices on an update.
  bool Catalogue(const std::vector<MallRow>& rows, uint8_t sub = 1) {
    return Receive(testkit::MallCatalogueBody(sub, rows));
  }
  // Tabs run one ahead of the categories: category 1 is listed on tab 2, category 4 on tab 5. Tab
  // 1 holds the featured rows.
  size_t Listed(uint8_t mode, int32_t tab) { return M().List(mode, tab).size(); }
  // The gift dialog of the first hat of tab 2, open: the shopping process runs.
  void OpenGiftDialog() {
    // A failed ASSERT leaves this helper but not the test that called it, so callers check
    // HasFatalFailure before they go on.
    ASSERT_TRUE(Catalogue({Points(kHat, 1)}));
    mall_.Visible = 1;
    mall_.SetTab(2);
    mall_.GiftClick(1);
    ASSERT_TRUE(mall_.ShoppingProcess);
  }
  // Buys slot 1 of the page shown.
  void BuyFirst(uint8_t mode, int32_t tab) {
    mall_.SetMode(mode);
    mall_.SetTab(tab);
    mall_.BuyClick(1);
  }

  // The windows are plain members, so each test starts with fresh ones. The shared pick-up area,
  // items::TObtItemForm, is deliberately not among them: the full-bag test needs it absent at
  // first and creates it itself.
  TZK_ShoppingForm mall_;
  TZK_ShoppingCarForm cart_;
  THJ_ShoppingCountForm count_;
  THJ_ShoppingGiftForm gift_;
  TEggInfoForm package_;
  testkit::CachedPlayers online_;
};

// ---- the catalogue

TEST_F(MallTest, EachListKeepsItsCapacityAndOnlyItsCurrency) {
  struct Case {
    const char* what;
    std::vector<MallRow> rows;
    uint8_t mode;
    int32_t tab;
    size_t kept;
    bool loaded = true;
  };
  const std::vector<MallRow> many1(45, Points(kHat, 1));
  // Once a tab's points list is full, a later row enters no list of it, in
  // any currency.
  std::vector<MallRow> fullThenGold(40, Points(kHat, 1));
  // Rows 41 and 42 follow forty points rows. The second has no points price at all and is still
  // kept out of the bonus list, since the full points list is checked before any currency is
  // looked at.
  fullThenGold.push_back({.ItemId = kHat, .PointsPrice = 5, .Category = 1, .GoldPrice = 9});
  fullThenGold.push_back({.ItemId = kHat, .Category = 1, .BonusPrice = 9});
  const std::vector<MallRow> many4(25, Points(kPill, 4));
  const std::vector<MallRow> gold41(41, {.ItemId = kHat, .Category = 1, .GoldPrice = 9});
  const MallRow goldOnly{.ItemId = kHat, .Category = 1, .GoldPrice = 9};
  // Featured and priced in points and bonus but not in gold, so it must appear on tab 1 under
  // bonus and not under gold.
  const MallRow featured{.ItemId = kHat, .PointsPrice = 5, .Featured = 2, .Category = 1, .BonusPrice = 3};
  const Case cases[] = {
      {"45 category-1 points rows keep 40", many1, kMallPoints, 2, 40},
      {"25 category-4 rows keep 20", many4, kMallPoints, 5, 20},
      {"a gold-only row enters the gold list", {goldOnly}, kMallGold, 2, 1},
      {"... and no points list", {goldOnly}, kMallPoints, 2, 0},
      {"... nor a bonus list", {goldOnly}, kMallBonus, 2, 0},
      {"41 gold rows: the 41st overfills the gold list, nothing is loaded", gold41, kMallGold, 2, 0, false},
      {"a full points list keeps a later row out of the gold list", fullThenGold, kMallGold, 2, 0},
      {"... and out of the bonus list", fullThenGold, kMallBonus, 2, 0},
      {"featured: the featured list of each priced currency", {featured}, kMallBonus, 1, 1},
      {"... not the unpriced one", {featured}, kMallGold, 1, 0},
      {"category 5 only for furniture", {Points(kHat, 5), Points(kChair, 5)}, kMallPoints, 6, 1},
  };
  for (const Case& c : cases) {
    // The body is accepted even when its rows overfill a list; Loaded tells whether the catalogue
    // was taken.
    ASSERT_TRUE(Catalogue(c.rows)) << c.what;
    EXPECT_EQ(M().Loaded != 0, c.loaded) << c.what;
    EXPECT_EQ(Listed(c.mode, c.tab), c.kept) << c.what;
  }
  // The overfilled load empties the cart and the points copy as well.
  ASSERT_TRUE(Catalogue({Points(kHat, 1)}));
  M().AddToCart(*M().Row(kMallPoints, 2, 1), 1);
  M().PointsCopy = 50;
  ASSERT_TRUE(Catalogue(gold41));
  EXPECT_EQ(M().CartLength, 0);
  EXPECT_EQ(M().PointsCopy, 0);
  EXPECT_EQ(Listed(kMallPoints, 2), 0u);
}

// A damaged catalogue is treated as no catalogue: the lists, the cart and the copied points
// balance all go, so nothing can be bought at prices from a load that failed half way. An item the
// table does not know is milder and costs only its own row.
TEST_F(MallTest, ACutCatalogueEmptiesEverythingAndAnUnknownItemIsSkipped) {
  ASSERT_TRUE(Catalogue({Points(kHat, 1)}));
  M().AddToCart(*M().Row(kMallPoints, 2, 1), 1);
  M().PointsCopy = 50;
  ASSERT_TRUE(Receive(testkit::MallCatalogueBody(1, {Points(kHat, 1)}, 2)));
  EXPECT_FALSE(M().Loaded);
  EXPECT_EQ(M().CartLength, 0);
  EXPECT_EQ(M().PointsCopy, 0);
  EXPECT_EQ(Listed(kMallPoints, 2), 0u);
  ASSERT_TRUE(Receive(testkit::CutBody(testkit::MallCatalogueBody(1, {Points(kHat, 1)}), 10)));
  EXPECT_FALSE(M().Loaded) << "a row cut short";
  // A good catalogue is loaded before each cut one. Without it Loaded would still be false from
  // the round before and the check would prove nothing.
  for (const size_t size : {2u, 3u}) {
    ASSERT_TRUE(Catalogue({Points(kHat, 1)}));
    ASSERT_TRUE(Receive(testkit::CutBody(testkit::MallCatalogueBody(1, {Points(kHat, 1)}), size)));
    EXPECT_FALSE(M().Loaded) << "cut before its row count, at " << size << " bytes";
  }

  // Item 12345 is not in the table. Its row must still be stepped over in full, or the coat's item
  // number and price would be read from the wrong bytes.
  ASSERT_TRUE(Catalogue({Points(12345, 1, 7), Points(kCoat, 1, 8)}));
  ASSERT_EQ(Listed(kMallPoints, 2), 1u);
  EXPECT_EQ(M().Row(kMallPoints, 2, 1)->ItemId, kCoat);
  EXPECT_EQ(M().Row(kMallPoints, 2, 1)->PointsPrice, 8) << "the next row read at its own offset";
  ASSERT_TRUE(Receive(testkit::OversizeBody(testkit::MallCatalogueBody(1, {Points(kCoat, 1)}), 5)));
  EXPECT_TRUE(M().Loaded) << "bytes past the rows are not read";
}

// The hat goes from 10 to 11 and is dropped; the coat stays at 20 and is kept. The cart counts
// from 1 and closes its gaps, so the coat moves from entry 2 to entry 1 and its quantity of 2 has
// to move with it.
TEST_F(MallTest, AnUpdateDropsACartEntryWhosePriceChanged) {
  ASSERT_TRUE(Catalogue({Points(kHat, 1, 10), Points(kCoat, 1, 20)}));
  M().AddToCart(*M().Row(kMallPoints, 2, 1), 1);
  M().AddToCart(*M().Row(kMallPoints, 2, 2), 2);
  ASSERT_TRUE(Catalogue({Points(kHat, 1, 11), Points(kCoat, 1, 20)}, 2));
  ASSERT_EQ(M().CartLength, 1);
  EXPECT_EQ(M().Cart[1].ItemId, kCoat);
  EXPECT_EQ(M().Quantity[1], 2);
  EXPECT_EQ(LastNotice(), B("購物車已經重新整理了"));
  EXPECT_TRUE(M().CartChanged);
}

// ---- purchases

TEST_F(MallTest, APointsPurchaseWaitsForTheBalanceAndSendsOnce) {
  ASSERT_TRUE(Catalogue({{.ItemId = kPill, .Pack = 5, .PointsPrice = 10, .Category = 3, .Tag = 9}}));
  Sent().clear();
  // Category 3 goes through the quantity dialog. A category-1 row, as in the gold test, is bought
  // at once with a quantity of one.
  BuyFirst(kMallPoints, 4);
  ASSERT_TRUE(count_.Visible);
  count_.Editor->SetText("3");
  count_.Confirm();
  // Confirming ends the dialog's shopping process, yet the buy below is still refused: the pending
  // balance request blocks it by itself.
  EXPECT_FALSE(mall_.ShoppingProcess);
  EXPECT_EQ(M().CartTotal, 30);
  cart_.Checkout();
  EXPECT_EQ(Sent(), (std::vector<std::string>{Bytes({34, 1, 1})})) << "the second checkout waits for the same answer";
  rec_.Notices.clear();
  mall_.BuyClick(1);
  EXPECT_EQ(LastNotice(), B("請先完成或取消購物流程")) << "no buy while the payment waits";
  EXPECT_FALSE(count_.Visible);
  EXPECT_TRUE(services_.MallWaitingForBalance());
  services_.ContinuePurchase(100);
  EXPECT_FALSE(M().PointsPending);
  // After 75 come the currency, the number of entries and, per entry, the item, its category, the
  // quantity and the tag. The quantity is 3 packs, not 15 pieces, and the price of 10 is per pack,
  // which gives the total of 30.
  EXPECT_EQ(LastSent(), Bytes({75, 1, 1, 0x08, 0x8D, 3, 3, 9}));
  // The order leaves the entry in the cart; it is removed when the result, with 1 as its last
  // value, reports it bought.
  ASSERT_TRUE(Receive(testkit::MallEntryResultBody(kPill, 3, 3, 1)));
  EXPECT_EQ(M().CartLength, 0);
}

// While the quiz contest's window (the puzzle window) is shown the cart
// hides instead of showing and its checkout sends nothing.
TEST_F(MallTest, TheQuizWindowKeepsTheCartShutAndItsCheckoutStill) {
  ASSERT_TRUE(Catalogue({Points(kHat, 1)}));
  // The cart holds something to buy, so the silence of the checkout comes from the quiz and not
  // from an empty cart.
  M().AddToCart(*M().Row(kMallPoints, 2, 1), 1);
  struct QuizShown final : seams::MiniGames {
    bool ConundrumShown() override { return true; }
  } quiz;
  base::ScopedService<seams::MiniGames> quizSeam{quiz};
  Sent().clear();
  cart_.Show();
  EXPECT_FALSE(cart_.Visible);
  cart_.Checkout();
  EXPECT_TRUE(Sent().empty());
}

// Gold and bonus need no balance request, as the player's own figures are at hand: the order goes
// out at once or is refused with a notice. Half of 99 gold is 49.5, rounded up to 50, so 49 is
// refused and 50 is enough.
TEST_F(MallTest, GoldAndBonusPayAtOnceWithinTheirBalance) {
  ASSERT_TRUE(Catalogue({{.ItemId = kHat, .Percent = 50, .Category = 1, .BonusPrice = 15, .GoldPrice = 99, .Tag = 4}}));
  P().Gold = 49;
  Sent().clear();
  BuyFirst(kMallGold, 2);
  EXPECT_EQ(LastNotice(), B("擁有金幣不足，無法交易"));
  EXPECT_TRUE(Sent().empty());
  P().Gold = 50;
  mall_.BuyClick(1);
  // The body names one entry although the buy was tried twice: the refused attempt must not leave
  // a second hat to be paid for.
  EXPECT_EQ(LastSent(), Bytes({75, 5, 1, 0x05, 0x8D, 1, 1, 4}));
  // Bonus 15 at 50 % for three units is 22.5, rounded up once.
  M().ClearCart();
  M().AddToCart(*M().Row(kMallBonus, 2, 1), 3);
  // Checkout pays in the currency of the mall's mode, so the mode has to follow the bonus row put
  // into the cart by hand. GiftBalance is the bonus balance, here one short of the total of 23.
  mall_.SetMode(kMallBonus);
  P().GiftBalance = 22;
  cart_.Checkout();
  EXPECT_EQ(M().CartTotal, 23);
  EXPECT_EQ(LastNotice(), B("擁有紅利不足，無法交易"));
}

// The entry count in the body must match the entries that follow it, so a hat with quantity 0 is
// neither listed nor counted, and the body starts its list with the coat.
TEST_F(MallTest, TheBodyCountsOnlyEntriesWithAQuantityAndResultsRemoveTheFirstMatch) {
  ASSERT_TRUE(Catalogue({Points(kHat, 1), Points(kCoat, 1)}));
  M().AddToCart(*M().Row(kMallPoints, 2, 1), 0);
  M().AddToCart(*M().Row(kMallPoints, 2, 2), 2);
  M().SendPurchase(1);
  EXPECT_EQ(LastSent(), Bytes({75, 1, 1, 0x07, 0x8D, 1, 2, 0}));
  M().ClearCart();
  M().AddToCart(*M().Row(kMallPoints, 2, 1), 0);
  Sent().clear();
  M().SendPurchase(1);
  EXPECT_TRUE(Sent().empty()) << "nothing to buy, nothing sent";

  M().ClearCart();
  M().AddToCart(*M().Row(kMallPoints, 2, 1), 1);
  M().AddToCart(*M().Row(kMallPoints, 2, 2), 1);
  M().AddToCart(*M().Row(kMallPoints, 2, 1), 1);
  // Hat, coat, hat: the result for a hat takes out the first one and the rest move up, leaving
  // coat and hat. One result removes one entry, so the second hat still waits for its own.
  ASSERT_TRUE(Receive(testkit::MallEntryResultBody(kHat, 1, 1, 1)));
  ASSERT_EQ(M().CartLength, 2);
  EXPECT_EQ(M().Cart[1].ItemId, kCoat);
  EXPECT_EQ(M().Cart[2].ItemId, kHat);
  // A result ending in 0 reports a failure: the player is told, and the entry stays in the cart.
  ASSERT_TRUE(Receive(testkit::MallEntryResultBody(kHat, 1, 1, 0)));
  EXPECT_EQ(LastNotice(), B("購買 [星光帽] 失敗"));
  EXPECT_EQ(M().CartLength, 2);
}

// CheckRoom answers 1 when the bag is full, which is not yet a refusal. PayWithPoints goes on if
// the shared pick-up area can take the item and gives up only without it.
TEST_F(MallTest, AFullBagStillBuysWhileTheSharedAreaHasRoom) {
  ASSERT_TRUE(Catalogue({Points(kHat, 1)}));
  for (int32_t slot = 1; slot <= 50; ++slot) Put(slot, kBlade, 1);
  M().AddToCart(*M().Row(kMallPoints, 2, 1), 1);
  // Checkout would work out the total and fetch the balance; both are set by hand because
  // PayWithPoints is called directly. They are equal, so a balance that just covers the total is
  // enough.
  M().CartTotal = 10;
  M().PointsCopy = 10;
  EXPECT_EQ(M().CheckRoom(), 1);
  Sent().clear();
  M().PayWithPoints();
  EXPECT_EQ(LastNotice(), B("共同提領區已無空間")) << "no shared area at all";
  // Creating the window is all it takes to have a shared area with room; the same call that was
  // refused above now sends the order.
  items::TObtItemForm shared;
  M().PayWithPoints();
  EXPECT_EQ(LastSent(), Bytes({75, 1, 1, 0x05, 0x8D, 1, 1, 0}));
}

// Each furniture entry of the cart takes a furniture record of its own.
TEST_F(MallTest, EachFurnitureEntryNeedsAFreeRecord) {
  struct Records : seams::HousingItemWindows {
    int32_t FreeFurnitureRecords() override { return Free; }
    int32_t Free = 0;
  } records;
  base::ScopedService<seams::HousingItemWindows> scope{records};
  ASSERT_TRUE(Catalogue({Points(kChair, 1)}));
  const TMallEntry chair = *M().Row(kMallPoints, 2, 1);
  // The entries are written straight into the cart, with quantities and length to match, since
  // CheckRoom reads all three.
  M().Cart[1] = M().Cart[2] = chair;
  M().Quantity[1] = M().Quantity[2] = 1;
  M().CartLength = 2;
  // Two chairs need two records, so one free record is as bad as none and CheckRoom answers 2.
  // With two or more it answers 0, which means there is room.
  for (auto [free, answer] : {std::pair{0, 2}, {1, 2}, {2, 0}, {130, 0}}) {
    records.Free = free;
    EXPECT_EQ(M().CheckRoom(), answer) << free << " free records";
  }
}

// The first number is the new balance and is copied in any case. The second is the amount
// deducted, and it decides whether anything is said: 0 stays silent, 30 gives two chat lines and a
// notice.
TEST_F(MallTest, PurchaseAnswersWriteTheirLines) {
  ASSERT_TRUE(Receive(testkit::MallPurchaseDoneBody(480, 0, kHat, 1)));
  EXPECT_EQ(M().PointsCopy, 480);
  EXPECT_TRUE(rec_.Lines.empty()) << "nothing deducted, nothing said";
  ASSERT_TRUE(Receive(testkit::MallPurchaseDoneBody(450, 30, kHat, 0)));
  ASSERT_EQ(rec_.Lines.size(), 2u);
  EXPECT_EQ(rec_.Lines[0].Text, B("購買 星光帽 成功，扣除點數:30"));
  EXPECT_EQ(rec_.Lines[1].Text, B("剩餘點數:450"));
  ASSERT_FALSE(rec_.SecondNotices.empty());
  EXPECT_EQ(rec_.SecondNotices.back().Text, B("購買 星光帽 成功，扣除點數:30"));
  ASSERT_TRUE(Receive(testkit::MallRefusalBody(2)));
  EXPECT_EQ(LastNotice(), B("跨年限定,目前無法購買"));
  ASSERT_TRUE(Receive(testkit::MallGiftNoticeBody(B("阿") + "\x01" + B("明"), kHat)));
  EXPECT_EQ(LastNotice(), B("阿明從商城買了 星光帽 要送給你")) << "a control byte is dropped";
  // The cut falls inside the name. What is left is shown in whole characters, here the first one,
  // and the body is still accepted.
  ASSERT_TRUE(Receive(testkit::CutBody(testkit::MallGiftNoRoomBody(B("阿明")), 5)));
  EXPECT_EQ(LastNotice(), B("阿沒空間放禮物了")) << "a name cut whole";
}

// ---- the quantity and gift dialogs

TEST_F(MallTest, TheQuantityDialogPricesPerUnitAndBoundsTheCount) {
  struct Case {
    uint16_t price;
    uint8_t percent, pack;
    const char* typed;
    int32_t quantity;
    int64_t total, figure;
  };
  // Two limits cut the typed count: 50 units, so 60 becomes 50, and 250 pieces, so 13 packs of 20,
  // which would be 260 pieces, become 12. Empty text counts as 0. Figure drops fractions: totals
  // of 1000, 500 and 120 give 30, 15 and 3, and 24 gives 0.
  const Case cases[] = {
      {15, 50, 1, "3", 3, 24, 0},      {250, 100, 1, "4", 4, 1000, 30}, {10, 100, 1, "60", 50, 500, 15},
      {10, 100, 20, "13", 12, 120, 3}, {10, 100, 1, "", 0, 0, 0},
  };
  for (const Case& c : cases) {
    count_.Open({.ItemId = kPill, .Valid = 1, .Pack = c.pack, .PointsPrice = c.price, .Percent = c.percent});
    count_.Editor->SetText(c.typed);
    const int32_t quantity = count_.CheckedQuantity();
    EXPECT_EQ(quantity, c.quantity) << c.typed;
    EXPECT_EQ(count_.Total(quantity), c.total) << c.typed;
    EXPECT_EQ(THJ_ShoppingCountForm::Figure(count_.Total(quantity)), c.figure) << c.typed;
  }
  // The notice comes from the row with the pack of 20. The row after it, with nothing typed, must
  // not write one of its own.
  EXPECT_EQ(LastNotice(), B("物品總量不可超過250個"));
  // The checkout cuts a pack of 20 bought 50 times to 12 units.
  ASSERT_TRUE(Catalogue({{.ItemId = kPill, .Pack = 20, .PointsPrice = 10, .Category = 3}}));
  // AddToCart takes 50 packs as they are; the limit of 250 pieces is applied at the checkout,
  // where 250 / 20 gives 12 units and a total of 120.
  M().AddToCart(*M().Row(kMallPoints, 4, 1), 50);
  cart_.Checkout();
  EXPECT_EQ(M().Quantity[1], 12);
  EXPECT_EQ(M().CartTotal, 120);
}

// The checks run in a fixed order: a name is given, it is not the player's own, it belongs to
// someone online, and the gold suffices. The first three rows have gold enough, so their notices
// can come only from the name.
TEST_F(MallTest, AGiftGoesOnlyToAnotherOnlinePlayerWithinTheBalance) {
  online_.Set({{2001, B("阿明")}});
  const TMallEntry entry{
      .ItemId = kHat, .Category = 1, .Valid = 1, .Pack = 1, .Percent = 50, .GoldPrice = 99, .Tag = 6};
  gift_.SetEntry(entry, kMallGold);
  struct Case {
    std::string target;
    int32_t gold;
    std::string notice;
  };
  const Case cases[] = {{"", 100, B("請輸入要送禮對象的名稱")},
                        {B("小明"), 100, B("不可送禮給自己")},
                        {B("阿華"), 100, B("目前線上找不到符合名字的玩家")},
                        {B("阿明"), 49, B("擁有金幣不足，無法交易")}};
  Sent().clear();
  for (const Case& c : cases) {
    gift_.TargetEditor->SetText(c.target);
    P().Gold = c.gold;
    gift_.Confirm();
    EXPECT_EQ(LastNotice(), c.notice);
  }
  EXPECT_TRUE(Sent().empty());
  P().Gold = 50;
  // The editor still holds the online player's name from the last row, and 50 gold is just the
  // sale price of 99 at 50 %. The body carries the receiver's number in four bytes, 2001 as D1 07
  // 00 00, before the entry count and the entry.
  gift_.Confirm();
  EXPECT_EQ(LastSent(), Bytes({75, 8, 0xD1, 0x07, 0, 0, 1, 0x05, 0x8D, 1, 1, 6}));
}

TEST_F(MallTest, TheGiftDialogShowsTheOfferWithItsSalePriceAndLines) {
  P().Level = 20;
  struct Case {
    TMallEntry Entry;
    uint8_t Mode;
    // Texts that must be among those drawn; others may be drawn too. Prices end at x 240 with
    // eight pixels per digit, so "99" starts at 224 and "7" at 232.
    std::vector<std::tuple<int32_t, int32_t, TColor, std::string>> Texts;  // at the window's offsets
  };
  const Case cases[] = {
      {{.ItemId = kHat, .Category = 1, .Valid = 1, .Pack = 1, .Percent = 50, .GoldPrice = 99},
       kMallGold,
       {{240 - 16, 50, kWhite, "99"}, {240 - 16, 65, kWhite, "50"}, {68, 55, kGreen, B("星光帽")}}},
      {{.ItemId = kTicket, .Category = 1, .Valid = 1, .Pack = 1, .PointsPrice = 7, .Percent = 100},
       kMallPoints,
       {{240 - 8, 50, kWhite, "7"}, {70, 69, kWhite, B("(3次)")}}},
      {{.ItemId = kOld, .Category = 1, .Valid = 1, .Pack = 1, .Percent = 100},
       kMallPoints,
       {{70, 71, kRed, B("需求等級:90")}}},
      {{.ItemId = kPill, .Category = 4, .Valid = 1, .Pack = 5, .Percent = 100},
       kMallPoints,
       {{70, 69, kWhite, B("(5個)")}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Entry.ItemId);
    gift_.SetEntry(c.Entry, c.Mode);
    std::vector<media::TTextOutCall> texts;
    media::SetTextOutHook([&](const media::TTextOutCall& call) { texts.push_back(call); });
    gift_.Paint();
    // The hook writes into the local vector, so it has to be taken off before the vector goes out
    // of scope.
    media::SetTextOutHook({});
    const TPoint at = gift_.GetScreenPos();
    for (const auto& want : c.Texts) {
      const auto [x, y, colour, text] = want;
      // Place and text together select the call; the colour is compared afterwards, so a wrong
      // colour is reported as such and not as a missing text.
      const auto drawn = std::find_if(texts.begin(), texts.end(), [&](const media::TTextOutCall& t) {
        return t.X == at.X + std::get<0>(want) && t.Y == at.Y + std::get<1>(want) && t.Text == std::get<3>(want);
      });
      ASSERT_NE(drawn, texts.end()) << x << "," << y << " " << text << " of " << [&] {
        std::string all;
        for (const media::TTextOutCall& t : texts)
          all += std::to_string(t.X - at.X) + "," + std::to_string(t.Y - at.Y) + " " + t.Text + "; ";
        return all;
      }();
      EXPECT_EQ(drawn->TextColor, colour);
    }
  }
}

// Friends are listed first, then guild members not yet named. The player himself (7), a member
// already listed as a friend (2001) and a member with the number 0 are left out.
TEST_F(MallTest, TheGiftListNamesEachFriendAndMemberOnce) {
  community::TQD_ICQList friends;
  friends.Table.FriendCount = 2;
  friends.Table.Entries[1].Id = 2001;
  friends.Table.Entries[1].Name.Set(B("阿明"));
  friends.Table.Entries[2].Id = 2002;
  friends.Table.Entries[2].Name.Set(B("阿華"));
  GuildNames guild;
  guild.Members = {{7, B("小明")}, {2001, B("阿明")}, {2003, B("小芳")}, {0, B("空")}};
  base::ScopedService<seams::Guild> g{guild};
  gift_.FillNames();
  EXPECT_EQ(gift_.Names, (std::vector<std::string>{B("阿明"), B("阿華"), B("小芳")}));
  // Toggling takes the friends out. The first name stays because he is a guild member too, while
  // the player known only as a friend disappears.
  gift_.ToggleFriends();
  EXPECT_EQ(gift_.Names, (std::vector<std::string>{B("阿明"), B("小芳")}));
  // Picks count from 0. No one has been set as online in this test, so picking a listed name gives
  // the notice.
  gift_.PickName(0);
  EXPECT_EQ(LastNotice(), B("該玩家目前不在線上"));
}

// ---- the window

TEST_F(MallTest, PagesFollowTheShownList) {
  struct Case {
    int32_t rows, tab, page, pages;
    uint16_t firstPrice;  // the price of the row slot 1 shows (its row number)
    int32_t shownSlots;
  };
  // A page has eight slots: 9 rows fill two pages and row 9 stands alone on the second. 80 rows
  // give ten pages, the last starting at row 73 = 9 * 8 + 1, and a further step stays there. No
  // rows still count as one page.
  const Case cases[] = {{0, 2, 1, 1, 0, 0}, {9, 2, 2, 2, 9, 1}, {80, 4, 10, 10, 73, 8}, {80, 4, 11, 10, 73, 8}};
  for (const Case& c : cases) {
    std::vector<MallRow> rows;
    const uint8_t category = c.tab == 4 ? 3 : 1;
    for (int32_t r = 1; r <= c.rows; ++r) rows.push_back(Points(kHat, category, static_cast<uint16_t>(r)));
    ASSERT_TRUE(Catalogue(rows));
    mall_.SetMode(kMallPoints);
    mall_.SetTab(c.tab);
    for (int32_t p = 1; p < c.page; ++p) mall_.NextPage();
    EXPECT_EQ(mall_.Pages(), c.pages) << c.rows;
    EXPECT_EQ(M().Page, std::min(c.page, c.pages)) << c.rows;
    // SlotRow answers null for a slot without a row, which the price check and the count of shown
    // slots both rely on.
    const TMallEntry* first = mall_.SlotRow(1);
    EXPECT_EQ(first ? first->PointsPrice : 0, c.firstPrice) << c.rows;
    int32_t shown = 0;
    for (int32_t s = 1; s <= 8; ++s) shown += mall_.SlotRow(s) ? 1 : 0;
    EXPECT_EQ(shown, c.shownSlots) << c.rows;
  }
}

// A tab chosen hides the row buttons and the forge page's two buttons.
TEST_F(MallTest, ATabHidesTheForgeButtons) {
  mall_.SetMode(kMallForge);
  ASSERT_TRUE(mall_.ForgeOkButton->Visible && mall_.ForgeCancelButton->Visible);
  // The tab is chosen without leaving the forge mode through SetMode first, so SetTab has to hide
  // the buttons itself.
  mall_.SetTab(3);
  EXPECT_FALSE(mall_.ForgeOkButton->Visible || mall_.ForgeCancelButton->Visible);
}

TEST_F(MallTest, AnOpenDialogRefusesEveryOtherStep) {
  OpenGiftDialog();
  ASSERT_FALSE(HasFatalFailure());
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"tab", [&] { mall_.TabClick(3); }}, {"mode", [&] { mall_.ModeClick(kMallGold); }},
      {"buy", [&] { mall_.BuyClick(1); }}, {"gift", [&] { mall_.GiftClick(1); }},
      {"close", [&] { mall_.Hide(); }},
  };
  for (const auto& [what, step] : steps) {
    // Emptied before each step, so the notice must come from the step just taken. That also shows
    // that being refused does not end the shopping process: the fifth step is refused like the
    // first.
    rec_.Notices.clear();
    step();
    EXPECT_EQ(LastNotice(), B("請先完成或取消購物流程")) << what;
  }
  EXPECT_EQ(mall_.Tab, 2);
  EXPECT_EQ(mall_.Mode, kMallPoints);
  EXPECT_TRUE(mall_.Visible);
  // Hiding the dialog in its regular way ends the shopping process, after which the same Hide that
  // was refused above closes the mall.
  gift_.Hide();
  mall_.Hide();
  EXPECT_FALSE(mall_.Visible);
}

// A hide of every window puts the gift dialog away without its own way out:
// the shopping process ends with it, and the mall takes its steps again.
TEST_F(MallTest, ADialogPutAwayWithEveryWindowEndsTheProcess) {
  OpenGiftDialog();
  ASSERT_FALSE(HasFatalFailure());
  // Clears the flag directly instead of calling Hide, so the mall is left with its shopping
  // process still set. The next step has to notice that no dialog is shown, end the process and
  // then carry on, without a refusal.
  gift_.Visible = 0;
  rec_.Notices.clear();
  mall_.TabClick(3);
  EXPECT_EQ(mall_.Tab, 3);
  EXPECT_FALSE(mall_.ShoppingProcess);
  EXPECT_TRUE(rec_.Notices.empty());
  mall_.Hide();
  EXPECT_FALSE(mall_.Visible);
}

// ---- the rows' texts

TEST_F(MallTest, EffectLinesSumUpTheItem) {
  struct Case {
    uint16_t item;
    std::string line;
  };
  // Effects are joined with a comma and a blank, and a negative value brings its own sign. Type
  // 113 adds a percent sign, an item not transferable gets a prefix, and a package shows its
  // description. For kCrit the phrase with 20 % stands for level 5, set off by five more blanks.
  const Case cases[] = {
      {kCoat, "MaxHp+50, ATK-20"},
      {kScroll, B("經驗值") + "+20%"},
      {kPill, B("(此物不可轉讓交易)") + "Hp+30"},
      {kBox, B("好禮")},
      {kCrit, "ATK+10,      " + B("具") + "20%" + B("爆擊可能")},
  };
  for (const Case& c : cases) EXPECT_EQ(MallEffectLine(tables_.Item, c.item), c.line) << c.item;
  // 28 bytes fit. A longer line is cut to 26 plus two dots, so it is never wider than the limit.
  // When the cut would fall inside a two-byte character, that character goes as a whole, which
  // leaves 25 bytes before the dots.
  const std::string exact(28, 'a'), longer(29, 'a');
  EXPECT_EQ(ShownEffectLine(exact), exact);
  EXPECT_FALSE(EffectLineCut(exact));
  EXPECT_EQ(ShownEffectLine(longer), std::string(26, 'a') + "..");
  EXPECT_EQ(ShownEffectLine(std::string(25, 'a') + B("好禮")), std::string(25, 'a') + "..") << "never half a character";
}

// Every row's names come before any effect line, so the box over a cut line
// is not drawn over by the pictures and names of the row below.
TEST_F(MallTest, EffectLinesAreDrawnAfterEveryRowsNames) {
  ASSERT_TRUE(Catalogue({Points(kCoat, 1), Points(kScroll, 1)}));
  mall_.SetMode(kMallPoints);
  mall_.SetTab(2);
  std::vector<std::string> texts;
  media::SetTextOutHook([&](const media::TTextOutCall& call) { texts.push_back(call.Text); });
  mall_.Paint();
  media::SetTextOutHook({});
  // Gives the index of the first call with this text, or the number of calls if there is none. The
  // two ASSERT_LT checks are needed for that reason: an effect line never drawn would otherwise
  // count as drawn last and pass.
  const auto at = [&](const std::string& text) { return std::find(texts.begin(), texts.end(), text) - texts.begin(); };
  ASSERT_LT(at(B("經驗卷")), static_cast<std::ptrdiff_t>(texts.size()));
  ASSERT_LT(at("MaxHp+50, ATK-20"), static_cast<std::ptrdiff_t>(texts.size()));
  EXPECT_GT(at("MaxHp+50, ATK-20"), at(B("經驗卷"))) << "the first row's effect line after the second row's name";
}

TEST_F(MallTest, TheLevelLineOnlyOutsideCategoriesTwoToFour) {
  for (uint8_t category = 1; category <= 5; ++category) {
    // Level 20 is below the required 90 throughout, so the category alone decides whether the line
    // appears: it does for 1 and 5.
    const TMallRowLines lines = MallRowLines(tables_.Item, {.ItemId = kOld, .Category = category, .Pack = 3}, 20);
    const bool shown = category < 2 || category > 4;
    EXPECT_EQ(lines.LevelLimit, shown ? B("需求等級:90") : std::string()) << int{category};
  }
  EXPECT_EQ(MallRowLines(tables_.Item, {.ItemId = kPill, .Category = 4, .Pack = 5}, 20).Pack, "(5" + B("個)"));
}

// ---- the package contents

TEST_F(MallTest, APackageAnswerLaysOutItsItems) {
  // The answer lists the contents but not the package they belong to. The title is made from the
  // item remembered when the request was sent, which is set by hand here.
  mall_.PackageItem = kBox;
  ASSERT_TRUE(Receive(testkit::MallPackageBody({})));
  EXPECT_FALSE(package_.Visible);
  std::vector<std::pair<uint16_t, uint8_t>> twelve(12, {kPill, 5});
  twelve[0].second = 1;
  ASSERT_TRUE(Receive(testkit::MallPackageBody(twelve)));
  EXPECT_TRUE(package_.Visible);
  EXPECT_EQ(package_.W, 353);
  const int32_t screen = base::Service<seams::MainForm>().ScreenWidth();
  // Integer division makes this differ from halving the difference: 353 / 2 is 176, so rounding
  // the two halves together could put the window one pixel off.
  EXPECT_EQ(package_.X, screen / 2 - 353 / 2) << "half the screen less half the window, each halved alone";
  EXPECT_EQ(package_.Y, 60);
  EXPECT_EQ(package_.Title, B("福袋  包含的物品"));
  package_.Hide();
  // The slots take the first 50 items although the window stays hidden; FreeSlot answers 0 because
  // slots count from 1.
  ASSERT_TRUE(Receive(testkit::MallPackageBody(std::vector<std::pair<uint16_t, uint8_t>>(51, {kPill, 1}))));
  EXPECT_FALSE(package_.Visible) << "more than 50 items are not shown";
  EXPECT_EQ(package_.FreeSlot(), 0) << "50 slots filled";
  // Two records, the second cut off. Slot 2 was filled by the 51 items before, so finding it empty
  // also shows that an answer clears the slots before it fills them.
  ASSERT_TRUE(Receive(testkit::CutBody(testkit::MallPackageBody({{kPill, 1}, {kPill, 2}}), 6)));
  EXPECT_TRUE(package_.Slots[1].Shown);
  EXPECT_FALSE(package_.Slots[2].Shown) << "a cut record is not read";
}

// ---- try-on

TEST_F(MallTest, TryingOnPutsOnTakesOffAndCountsTheStats) {
  ASSERT_TRUE(Catalogue({Points(kHat, 1), Points(kCap, 1), Points(kCoat, 3), Points(kBox, 4)}));
  P().MaxHp = 300;
  mall_.ResetTryOn();
  mall_.SetMode(kMallPoints);
  mall_.SetTab(2);
  mall_.TryOnRow(1);
  EXPECT_EQ(LastNotice(), B("試穿 [星光帽]"));
  EXPECT_EQ(mall_.Delta[TZK_ShoppingForm::kMaxHp], 50);
  mall_.TryOnRow(2);
  EXPECT_EQ(mall_.Delta[TZK_ShoppingForm::kMaxHp], 20) << "the second hat replaces the first";
  EXPECT_EQ(mall_.Delta[TZK_ShoppingForm::kAtk], 5);
  mall_.TryOnRow(2);
  EXPECT_EQ(LastNotice(), B("已將試穿的 [小帽] 卸下了"));
  EXPECT_EQ(mall_.Delta[TZK_ShoppingForm::kMaxHp], 0);
  EXPECT_EQ(mall_.Delta[TZK_ShoppingForm::kAtk], 0);
  EXPECT_EQ(mall_.Base[TZK_ShoppingForm::kMaxHp], 300);
  rec_.Notices.clear();
  mall_.SetTab(4);
  mall_.TryOnRow(1);
  EXPECT_TRUE(rec_.Notices.empty()) << "category 3 is not tried on";
  // For a package the same click tries nothing on but asks for the contents, and PackageItem keeps
  // its number for the title of the answer.
  Sent().clear();
  mall_.SetTab(5);
  mall_.TryOnRow(1);
  EXPECT_EQ(Sent(), (std::vector<std::string>{Bytes({75, 10, 0x0A, 0x8D})}));
  EXPECT_EQ(mall_.PackageItem, kBox);
}

// Beside ATK, DEF, MATK, MDEF and SPD stand the attributes each is made of:
// the player's second, third, first, fifth and fourth (codes 28, 29, 27, 33, 30).
TEST_F(MallTest, TheStatRowsShowTheAttributeOfTheirStat) {
  // Five different values, so that two rows swapped would show up in the expected list.
  P().Stat27 = 101, P().Stat28 = 102, P().Stat29 = 103, P().Stat30 = 104, P().Stat33 = 105;
  std::vector<media::TTextOutCall> texts;
  media::SetTextOutHook([&](const media::TTextOutCall& call) { texts.push_back(call); });
  mall_.DrawStatusPanel();
  media::SetTextOutHook({});
  const TPoint at = mall_.GetScreenPos();
  std::vector<std::string> shown;
  // Goes by row and looks up the text at each row's place, 14 pixels apart, so the result follows
  // the rows on the screen and not the order in which they were drawn.
  for (int32_t r = 0; r < 5; ++r)
    for (const media::TTextOutCall& t : texts)
      if (t.X == at.X + 716 && t.Y == at.Y + 440 + 14 * r) shown.push_back(t.Text);
  EXPECT_EQ(shown, (std::vector<std::string>{"102", "103", "101", "105", "104"}));
}

// The status panel's rank icon is the main panel's, with the rank's name and
// the player's merit under the pointer.
TEST_F(MallTest, TheRankIconIsTheMainPanelsWithItsMerit) {
  struct Hud final : seams::Hud {
    void DrawMeritIcon(int32_t rank, int32_t x, int32_t y, int32_t merit) override {
      Calls.push_back({rank, x, y, merit});
    }
    std::vector<std::array<int32_t, 4>> Calls;
  } hud;
  base::ScopedService<seams::Hud> scope{hud};
  // Attr67 is the rank handed to the icon and Attr69 the merit shown with it. Comparing the whole
  // list also requires that the icon is drawn just once.
  P().Attr67 = 3, P().Attr69 = 1234;
  mall_.ResetTryOn();
  mall_.DrawStatusPanel();
  const TPoint at = mall_.GetScreenPos();
  EXPECT_EQ(hud.Calls, (std::vector<std::array<int32_t, 4>>{{3, at.X + 720, at.Y + 52, 1234}}));
}

TEST_F(MallTest, TheTriedHatDressesThePreviewNeverThePlayer) {
  ASSERT_TRUE(Catalogue({Points(kHat, 1)}));
  P().BodyKind = 1;
  // Filled with 4, a digit the hat's look does not contain, so every place the hat rewrites can be
  // told from one it left alone.
  P().LookPattern.fill(4);
  mall_.SetMode(kMallPoints);
  mall_.SetTab(2);
  mall_.ResetTryOn();
  ASSERT_EQ(mall_.Preview->Id, P().Id);
  mall_.TryOnRow(1);
  // This reference is read again after the reset below, so ResetTryOn has to dress the same figure
  // anew and must not replace it.
  const actors::THuman& preview = *mall_.Preview;
  EXPECT_EQ(preview.MainEquip[2].ItemId, kHat);
  // Places 12 to 17 are the two head triples. The code 1002003 splits into 001, 002 and 003, and
  // the last two are written here digit by digit.
  EXPECT_EQ(std::vector<uint8_t>(preview.LookPattern.begin() + 12, preview.LookPattern.begin() + 18),
            (std::vector<uint8_t>{0, 0, 2, 0, 0, 3}))
      << "the hat's layer-2 look rewrites the head's triples";
  EXPECT_EQ(mall_.SmallFigure->MainEquip[2].ItemId, kHat);
  EXPECT_EQ(P().MainEquip[2].ItemId, 0);
  EXPECT_EQ(P().LookPattern[14], 4) << "the player keeps his own look";
  // Taking the hat off clears the head to zeros and does not bring back the player's 4s; those
  // return with ResetTryOn.
  mall_.TryOnRow(1);
  EXPECT_EQ(preview.MainEquip[2].ItemId, 0) << "taken off, the slot stays empty";
  EXPECT_EQ(std::vector<uint8_t>(preview.LookPattern.begin() + 12, preview.LookPattern.begin() + 18),
            (std::vector<uint8_t>{0, 0, 0, 0, 0, 0}))
      << "and the head no longer wears the hat";
  mall_.ResetTryOn();
  EXPECT_EQ(preview.LookPattern[14], 4) << "the reset dresses the preview as the player";
}

// The tip hangs right of the pointer: its text 4 right of and 20 above it,
// only over clothes (not the package) of tabs 1 and 2 not yet clicked.
TEST_F(MallTest, TheTryOnTipStandsRightOfThePointer) {
  ASSERT_TRUE(Catalogue({Points(kHat, 1), Points(kHat, 3), Points(kBox, 1)}));
  mall_.SetMode(kMallPoints);
  struct Case {
    int32_t Tab, Slot, Clicked;
    bool Shown;
  };
  // The first case meets all conditions, and each of the others breaks one: the slot was already
  // clicked, the tab is 4, or the row is the package.
  const Case cases[] = {{2, 1, 0, true}, {2, 1, 1, false}, {4, 1, 0, false}, {2, 2, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tab " << c.Tab << " slot " << c.Slot << " clicked " << c.Clicked);
    mall_.SetTab(c.Tab);
    mall_.ClickedSlot = static_cast<uint8_t>(c.Clicked);
    const TRect& r = mall_.SlotRects[static_cast<size_t>(c.Slot)];
    // The pointer is put inside the slot's own rectangle, so the tip's place is checked against a
    // position at which it can really appear.
    mall_.Mouse = {r.Left + 10, r.Top + 20};
    std::vector<media::TTextOutCall> texts;
    media::SetTextOutHook([&](const media::TTextOutCall& call) { texts.push_back(call); });
    mall_.DrawTryOnTip(c.Slot);
    media::SetTextOutHook({});
    if (!c.Shown) {
      EXPECT_TRUE(texts.empty());
      continue;
    }
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Text, B("擊點後可試穿"));
    EXPECT_EQ(texts[0].X, mall_.Mouse.X + 4);
    EXPECT_EQ(texts[0].Y, mall_.Mouse.Y - 20);
  }
}

// ---- the cart

TEST_F(MallTest, TheCartRowsShowTheirQuantitiesCountsAndLevels) {
  P().Level = 20;
  // All entries cost 10 points at 100 %, which keeps the total at the end easy to follow.
  const auto entry = [](uint16_t item, uint8_t category, uint8_t pack) {
    TMallEntry e;
    e.ItemId = item;
    e.Category = category;
    e.Pack = pack;
    e.PointsPrice = 10;
    e.Percent = 100;
    return e;
  };
  struct Case {
    TMallEntry Entry;
    const char* Count;
    const char* Level;
    const char* Tip;
  };
  // An item with uses shows them as its count and moves its level into the tip, leaving the level
  // column empty. One without uses keeps the level in its column and has no tip.
  const Case cases[] = {
      {entry(kChair, 4, 20), "(20個)", "", ""},
      {entry(kTicket, 1, 1), "(3次)", "", "使用次數:3次需求等級:50"},
      {entry(kOld, 1, 1), "", "需求等級:90", ""},
      {entry(kHat, 1, 1), "", "", ""},
  };
  for (const Case& c : cases) {
    const TCartRowLines lines = CartRowLines(c.Entry);
    EXPECT_EQ(lines.Count, B(c.Count)) << c.Entry.ItemId;
    EXPECT_EQ(lines.LevelLimit, B(c.Level)) << c.Entry.ItemId;
    EXPECT_EQ(lines.Tip, B(c.Tip)) << c.Entry.ItemId;
  }
  // The quantities as the rows show them: a category-1 row one, a package
  // of 20 twice 40, a category-3 piece typed but at most 50, and an item
  // that cannot be placed one whatever its category.
  M().AddToCart(entry(kHat, 1, 1), 1);
  M().AddToCart(entry(kPill, 4, 20), 2);
  M().AddToCart(entry(kPill, 3, 1), 7);
  M().AddToCart(entry(kChair, 4, 20), 1);
  cart_.Show();
  cart_.RefreshRows();
  // Paint is what reads the editors: it cuts the typed 75 to 50, writes that back into the editor
  // and stores it as the cart's quantity.
  cart_.QuantityEditors[3]->SetText("75");
  cart_.Paint();
  cart_.Paint();  // the total follows the quantity typed a frame later
  EXPECT_EQ(cart_.QuantityEditors[1]->Text, "1");
  EXPECT_TRUE(cart_.QuantityEditors[1]->ReadOnly);
  // The row shows pieces, 2 packs of 20, while the cart's quantity and the price count packs. In
  // the total this row therefore adds 2 * 10 and not 40 * 10.
  EXPECT_EQ(cart_.QuantityEditors[2]->Text, "40");
  EXPECT_TRUE(cart_.QuantityEditors[2]->ReadOnly);
  EXPECT_EQ(cart_.QuantityEditors[3]->Text, "50");
  EXPECT_FALSE(cart_.QuantityEditors[3]->ReadOnly);
  EXPECT_EQ(M().Quantity[3], 50);
  EXPECT_EQ(cart_.QuantityEditors[4]->Text, "1");
  // Four entries are in the cart, so the fifth row must not offer its delete button.
  EXPECT_FALSE(cart_.DeleteButtons[5]->Visible);
  // 10 + 20 + 500 + 10 = 540: the third row counts with the 50 it was cut to.
  EXPECT_EQ(M().CartTotal, 10 + 2 * 10 + 50 * 10 + 10);
}

// The uses and level of a row are a text box hanging below and right of a
// point 15 left of and 10 above the pointer, not a hint above and left.
TEST_F(MallTest, TheCartRowTipIsATextBoxBelowThePointer) {
  P().Level = 20;
  TMallEntry ticket;
  ticket.ItemId = kTicket;
  ticket.Category = 1;
  ticket.Pack = 1;
  ticket.PointsPrice = 10;
  ticket.Percent = 100;
  M().AddToCart(ticket, 1);
  cart_.Show();
  const TRect& r = cart_.TipRects[1];
  // The tip is drawn for the row whose tip rectangle holds the pointer, so the pointer goes inside
  // that of row 1.
  cart_.Mouse = {r.Left + 40, r.Top + 20};
  testkit::WidgetHarness surface(800, 600);
  std::vector<media::TTextOutCall> texts;
  media::SetTextOutHook([&](const media::TTextOutCall& call) { texts.push_back(call); });
  cart_.Paint();
  media::SetTextOutHook({});
  const std::string tip = B("使用次數:3次需求等級:50");
  const auto drawn =
      std::find_if(texts.begin(), texts.end(), [&](const media::TTextOutCall& t) { return t.Text == tip; });
  ASSERT_NE(drawn, texts.end());
  // The box's corner is 15 left of and 10 above the pointer, and the text stands 3 further in on
  // both axes.
  EXPECT_EQ(drawn->X, cart_.Mouse.X - 15 + 3);
  EXPECT_EQ(drawn->Y, cart_.Mouse.Y - 10 + 3);
}

TEST_F(MallTest, TheCartsEffectLineStepsItsPhrasesFurther) {
  const gamedb::TFItem& items = tables_.Item;
  const std::string stats = "ATK+10, ";
  // Both lines come from the same item and differ in the gap before the critical-hit phrase, five
  // blanks in the mall and seven in the cart, so neither function can take the other's place.
  EXPECT_EQ(MallEffectLine(items, kCrit), stats + std::string(5, ' ') + B("具20%爆擊可能"));
  EXPECT_EQ(CartEffectLine(items, kCrit), stats + std::string(7, ' ') + B("具20%爆擊可能"));
  EXPECT_EQ(CartEffectLine(items, kPill), "Hp+30") << "no prefix for an item not transferable";
}

// ---- the game corner

TEST_F(MallTest, AGameStartedFromTheCornerBringsTheMallBack) {
  mall_.SetMode(kMallGameCorner);
  // The spot is given a known rectangle, relative to the window, and the pointer is then placed
  // inside it in screen coordinates.
  mall_.GameSpots[6] = {336, 90, 436, 190};
  const TPoint at = mall_.GetScreenPos();
  mall_.Mouse = {at.X + 340, at.Y + 90 + 18 + 5};
  mall_.HitGameSpot();
  ASSERT_EQ(mall_.HoveredSpot, 6);
  P().FightState = 1;
  mall_.HitGameSpot();
  EXPECT_EQ(mall_.HoveredSpot, 0) << "no spot during a fight";
  P().FightState = 0;
  // The fight cleared the hovered spot. It must be found again, because GameSpotClick takes the
  // game's number from HoveredSpot and not from the pointer.
  mall_.HitGameSpot();
  Sent().clear();
  mall_.GameSpotClick();
  EXPECT_EQ(Sent(), (std::vector<std::string>{Bytes({75, 4, 6})}));
  EXPECT_EQ(mall_.StartedFromMall, 1);
  mall_.Hide();
  Sent().clear();
  // The flag set by the click is used up here: the mall is shown again and asks for the balance
  // with {34, 1, 0}, whose last byte is 1 when a purchase waits for it. With the flag cleared, the
  // second call below neither shows nor sends anything.
  ShowMallAfterGame();
  EXPECT_TRUE(mall_.Visible);
  EXPECT_EQ(mall_.StartedFromMall, 0);
  EXPECT_EQ(Sent(), (std::vector<std::string>{Bytes({34, 1, 0})}));
  mall_.Hide();
  Sent().clear();
  ShowMallAfterGame();
  EXPECT_FALSE(mall_.Visible) << "a game not started from the mall";
  EXPECT_TRUE(Sent().empty());
}

// ---- the forge page

TEST_F(MallTest, TheForgePageSelectsChecksAndTakesItsResult) {
  // The sound is made known first, so that playing it on success can be checked at the end.
  sounds_.AddEffect("sound\\SEB0300.wav");
  Carry(1, kBlade, 2);
  mall_.SelectForgeItem(1);
  EXPECT_EQ(mall_.ForgeSlot, 0) << "a stack of two";
  // The two items reach their limit differently, one at the chain's sixth stage, the other because
  // its chain has no fifth. Both can be selected; the refusal comes when the forge is confirmed.
  // Cancelling frees the page for the next round, which reuses bag slot 2.
  for (uint16_t item : {kChained, kShort}) {
    Carry(2, item, 1);
    mall_.SelectForgeItem(2);
    ASSERT_EQ(mall_.ForgeSlot, 2);
    EXPECT_TRUE(mall_.Strengthen);
    mall_.ForgeOkClick();
    EXPECT_EQ(LastNotice(), B("已達強化上限")) << item;
    mall_.ForgeCancelClick();
  }
  Carry(3, kBlade, 1);
  mall_.SelectForgeItem(3);
  EXPECT_EQ(mall_.ForgeCost, 3);
  // The copied balance of 10 covers the cost of 3; ForgeConfirmed is called directly, without the
  // question before it.
  M().PointsCopy = 10;
  Sent().clear();
  mall_.ForgeConfirmed();
  EXPECT_EQ(Sent(), (std::vector<std::string>{Bytes({75, 3, 3})}));
  // While the request waits the selection is locked, so the answer still meets the item it was
  // sent for.
  mall_.SelectForgeItem(4);
  EXPECT_EQ(mall_.ForgeSlot, 3) << "nothing changes while the request waits";
  // The answer gives success, the bag slot and the new level. The level is written into the bag,
  // and the item is selected again so that it can be forged further.
  ASSERT_TRUE(Receive(testkit::MallForgeResultBody(1, 3, 1)));
  EXPECT_EQ(LastNotice(), B("[ 長刀 ] 鍛造成功"));
  EXPECT_EQ(P().Bag[3].PlusLevel, 1);
  EXPECT_EQ(mall_.ForgeSlot, 3) << "selected again";
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"sound\\SEB0300.wav"}));
  // Slot 60 lies beyond the bag's 50 slots, and the body after it has no result at all. Both are
  // accepted.
  ASSERT_TRUE(Receive(testkit::MallForgeResultBody(1, 60, 9)));
  ASSERT_TRUE(Receive(Bytes({75, 6})));
}

TEST_F(MallTest, TheForgePageMirrorsTheBagAndItsSlotsClick) {
  Carry(4, kBlade, 1);
  // Given a value of its own, so that the copy can be seen to take the picture from the bag
  // window's cell as well as the item.
  role_->Slot(4).PicIndex = 3;
  mall_.SetMode(kMallForge);
  EXPECT_TRUE(mall_.ForgeImages[1]->Visible);
  EXPECT_TRUE(mall_.ForgeOkButton->Visible);
  EXPECT_FALSE(mall_.BuyButtons[1]->Visible);
  mall_.CopyBagImages();
  EXPECT_EQ(mall_.ForgeImages[4]->ItemId, kBlade);
  EXPECT_EQ(mall_.ForgeImages[4]->PicIndex, 3);
  // Images stand 34 pixels apart from x 110, so the fourth is at 110 + 34 * 3 = 212.
  EXPECT_EQ(mall_.ForgeImages[4]->X, 110 + 34 * 3);
  mall_.ForgeImages[4]->MouseDown(platform::kLeftDown, 0, 0);
  ASSERT_EQ(mall_.ForgeSlot, 4);
  EXPECT_EQ(mall_.ForgeTarget->ItemId, kBlade) << "the target shows the selected item";
  EXPECT_EQ(role_->Slot(4).BusyState, 8);
  EXPECT_EQ(mall_.ForgeTarget->BusyState, 0) << "the target shows the item without the cell's mark";
  // The page's images are copies, so the busy mark the selection put on the bag window's cell
  // appears here only after another copy.
  mall_.CopyBagImages();
  EXPECT_EQ(mall_.ForgeImages[4]->BusyState, 8) << "the mark shows on the page too";
  // A right click on the target gives the item back: the selection, the target's picture and the
  // mark on the bag cell have to go together, or the cell would stay busy with nothing selected.
  mall_.ForgeTarget->MouseDown(platform::kRightDown, 0, 0);
  EXPECT_EQ(mall_.ForgeSlot, 0);
  EXPECT_EQ(mall_.ForgeTarget->ItemId, 0);
  EXPECT_EQ(role_->Slot(4).BusyState, 0);
  mall_.ForgeImages[4]->MouseDown(platform::kLeftDown, 0, 0);
  mall_.ForgeImages[4]->MouseDown(platform::kRightDown, 0, 0);
  EXPECT_EQ(mall_.ForgeSlot, 0) << "the right click on the selected slot";
  // Leaving the forge mode has to hide the images and the target, or they would lie over the rows
  // of the list.
  mall_.SetMode(kMallPoints);
  EXPECT_FALSE(mall_.ForgeImages[1]->Visible);
  EXPECT_FALSE(mall_.ForgeTarget->Visible);
}

}  // namespace
}  // namespace shops::test
