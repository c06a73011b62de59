// Selling from the house: the goods' description, the price window's
// refusals and requests, the vending rows, the buying window's count and
// purchase, and the stall case and ice box with the replies that fill them.
#include "housing/stalls/sale_forms.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "base/fault.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "housing/housing_owner.h"
#include "housing/housing_seams.h"
#include "housing/stalls/capsule_forms.h"
#include "housing/stalls/goods_description.h"
#include "housing/utensils/case_forms.h"
#include "housing/utensils/vehicle_case_forms.h"
#include "items/bag/item_grid.h"
#include "items/items.h"
#include "items/slots/equip_image.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "player/player.h"
#include "sent_bodies.h"
#include "testkit/bytes.h"
#include "testkit/furniture_rows.h"
#include "testkit/item_rows.h"
#include "testkit/notice_boxes.h"
#include "testkit/table_writer.h"
#include "testkit/talk_boxes.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"
#include "widgets/lists/img_list_item.h"
#include "widgets/text/editor.h"

namespace housing {
namespace {

// These are item numbers of the test table. Each needs two bytes in a message, low byte first: the
// stall's 39059 is 0x9893 and goes out as 0x93, 0x98.
constexpr uint16_t kStall = 39059, kCase = 39086, kSaleFormsVending = 39090;
constexpr uint16_t kSword = 1101, kDrink = 1102, kBread = 1103, kGun = 1104, kCharm = 1105;
// Ids of the placed pieces, as opposed to their item numbers above. They stay below 256, so an
// expected body can write a two-byte id as the constant followed by 0, and a one-byte id as the
// constant alone.
constexpr uint16_t kStallId = 7, kCaseId = 8, kVendingId = 9, kCarCaseId = 10, kPlatformId = 11;
constexpr uint16_t kSaleFormsCart = 1106;  // a vehicle
constexpr uint16_t kCapsuleId = 12;
constexpr uint32_t kSaleFormsMe = 5, kNeighbour = 77;

using housing::testing::Sink;
using SaleFormsUB = testkit::UtensilBodies;

// The texts here are typed as UTF-8 while notices, questions and item names are held in Big5, so
// an expected text has to be converted before it is compared.
std::string SaleFormsB(const char* utf8) { return base::Big5Text(utf8); }

// Puts a furnished house, a player and a connection together without a server. A test drives a
// form by calling its methods, reads the requests it queued from `sink.Bodies`, and plays the
// server's part by handing a reply to Receive. What the player is told ends up in `notices`, and
// what he is asked in `talk`. The forms are created inside the tests, after the constructor has
// set the global house and connection they work with.
class Selling : public testkit::WidgetFixture {
 public:
  // Public, unlike the rest of the fixture, because `boxes` is built on this object and delivers
  // the notices here.
  void ShowText(const std::string& big5, int32_t ms) { notices.push_back({big5, ms}); }

 protected:
  // The house gets its tables, player and bag as callbacks into this fixture. Those members are
  // declared before `house`, so they are built before it and destroyed after it.
  Selling()
      : house({[this] { return &tables.Item; },
               [this] { return &h.Pictures(); },
               {},
               [this] { return &kinds; },
               {},
               [] { return uint8_t{0}; },
               [this] { return &me; },
               [this]() -> const gamedb::TGameTables* { return &tables; },
               [this] { return &bag; },
               [] { return uint16_t{63502}; }}) {
    // The stall and the stall case share type 110; their rows below differ in Level, 1 against 3.
    // The vending machine has a type of its own, 111.
    testkit::FurnitureSpec stall{kStall, "攤", 30, 2, 1, 1};
    stall.Type = 110;
    testkit::FurnitureSpec stallCase{kCase, "櫃", 31, 2, 1, 1};
    stallCase.Type = 110;
    testkit::FurnitureSpec vending{kSaleFormsVending, "販賣機", 32, 1, 1, 1};
    vending.Type = 111;
    // The table goes through a real file in the temporary root, so the rows pass through the same
    // loader as game data. A test may write the file again and reload it.
    roots.Write(gamedb::kItemFormat.Path,
                testkit::TableFile(
                    gamedb::kItemFormat,
                    {testkit::FurnitureRow(stall).Set(gamedb::ItemOffset::Level, 1),
                     testkit::FurnitureRow(stallCase).Set(gamedb::ItemOffset::Level, 3),
                     testkit::FurnitureRow(vending).Set(gamedb::ItemOffset::Level, 1),
                     testkit::FurnitureRow({kCarCaseItem, "車庫", 33, 2, 2, 1}),
                     testkit::FurnitureRow({kDisplayPlatform, "平台", 34, 2, 2, 1}),
                     testkit::FurnitureRow({kCapsuleMachineItem, "轉蛋機", 35, 1, 1, 1}),
                     testkit::ItemRow({.Id = kSaleFormsCart, .NameUtf8 = "車", .Picture = 45, .Class = 39}),
                     testkit::ItemRow({.Id = kSword, .NameUtf8 = "劍", .Picture = 40, .Kind = 3, .Effect1 = 210}),
                     testkit::ItemRow({.Id = 10001, .NameUtf8 = "石", .Picture = 40}),
                     testkit::ItemRow({.Id = kDrink, .NameUtf8 = "汁", .Picture = 41, .Kind = 7, .Class = 23}),
                     testkit::ItemRow({.Id = kBread, .NameUtf8 = "餅", .Picture = 42, .Kind = 7, .Class = 32}),
                     testkit::ItemRow({.Id = kGun,
                                       .NameUtf8 = "槍",
                                       .Picture = 43,
                                       .Kind = 3,
                                       .Class = 11,
                                       .Uses = 10,
                                       .DescriptionUtf8 = "好槍"}),
                     testkit::ItemRow({.Id = kCharm,
                                       .NameUtf8 = "符",
                                       .Picture = 44,
                                       .Kind = 7,
                                       .DurationHours = 48,
                                       .DescriptionUtf8 = "護身"})}));
    tables.Item.LoadFromFile(roots.Files());
    // One solid picture for each picture number used in the rows above. A new row with another
    // number needs its name added here.
    for (const char* name : {"30", "31", "32", "33", "34", "35", "40", "41", "42", "43", "44", "45"})
      h.AddSolid(name, 32, 32, 0x1234);
    house.RenewFurnitureGrid(
        {60, 30, 1472, 960, {{0, 3}, {1, 1}, {5, 6}, {6, 7}}, {67, -183}, {69, -170}, {67, -183}, 1});
    me.Id = kSaleFormsMe;
    me.Gold = 1000;
    // The pieces are placed after the item table is loaded and the grid is laid out, since Place
    // works on both by item number and cell.
    Place(kStall, kStallId, 30, 40);
    Place(kCase, kCaseId, 34, 40);
    Place(kSaleFormsVending, kVendingId, 30, 44);
    Place(kCarCaseItem, kCarCaseId, 36, 44);
    Place(kDisplayPlatform, kPlatformId, 40, 44);
    Place(kCapsuleMachineItem, kCapsuleId, 42, 40);
    // Requests leave through the global connection and land in `sink`. Replies come back through
    // the same object, whose handlers are bound to this house by RegisterHousingMessages.
    connect.SetOutgoingSink(&sink);
    net::SetFConnect(&connect);
    net::ServerChosen = true;
    RegisterHousingMessages(connect, house);
    SetHousing(&house);
  }
  // The two globals point at members of this fixture and are cleared before those members are
  // destroyed, so that no later test reaches a dead house or connection.
  ~Selling() override {
    SetHousing(nullptr);
    net::SetFConnect(nullptr);
  }
  // A piece is entered twice under one id, in the furniture grid and among the utensils. Tests
  // that call RemoveUtensil later take back just the second entry.
  void Place(uint16_t item, int32_t id, int32_t x, int32_t y) {
    RecFurniture r;
    r.SetItemId(item);
    r.SetCell({x, y, 1});
    house.Furniture()->AddFurniture(id, r, false);
    house.Utensils.AddUtensil(r, id, 0);
  }
  // 62/21: a good offered on a stand, with its item block's bytes.
  void Offer(uint16_t utensil, uint16_t index, uint8_t cell, uint16_t item, uint8_t count, uint32_t price,
             std::string block = std::string(50, '\0')) {
    // The item number overwrites the first two bytes of whatever block the caller passed, low byte
    // first: the drink's 1102 is 0x044E and gives 0x4E, 0x04. A caller's block therefore needs at
    // least two bytes and should put its own data further on.
    block[0] = static_cast<char>(item & 0xFF), block[1] = static_cast<char>(item >> 8);
    // The offer names the neighbour as owner whoever owns the house in the test. `index` is the
    // good's number in the house's list, `cell` its place on the stand; the two are independent. A
    // failed ASSERT leaves this helper but not the calling test.
    ASSERT_TRUE(Receive(net::BodyWriter(net::MsgUtensil, 21)
                            .U32(kNeighbour)
                            .U16(index)
                            .U16(utensil)
                            .U8(cell)
                            .U8(3)
                            .U8(count)
                            .U32(price)
                            .Bytes(block)
                            .Take()));
  }
  // Changes just the item number and count of the bag slot; other fields keep what they had.
  // Calling it again for a slot replaces the stack, which the refill test uses.
  void Carry(uint8_t slot, uint16_t item, uint8_t count) {
    me.Bag[slot].ItemId = item;
    me.Bag[slot].Count = count;
  }
  // Passes on the dispatcher's result. The tests below expect false for a message whose handler
  // faults on a number out of range.
  bool Receive(const std::string& body) { return connect.DispatchMsg(body); }
  // Gives an empty string when nothing was shown. A notice stays the last one until another comes
  // or the test clears the list, so a test that expects silence clears it first and checks
  // `notices` itself.
  std::string Last() const { return notices.empty() ? std::string() : notices.back().first; }
  // Positions in `bytes` count from 1, as the kGood...Byte constants do, hence the n - 1; a
  // position of 0 would wrap around. The result refers to the one shared `good`, which the next
  // call wipes, so two goods from here cannot be compared side by side.
  TStallInFurItem& Good(uint16_t item, std::initializer_list<std::pair<size_t, uint8_t>> bytes) {
    TStallInFurItem& g = good;
    g.ItemData.fill(0);
    g.ItemId = item;
    g.ItemData[0] = item & 0xFF, g.ItemData[1] = item >> 8;
    for (auto [n, v] : bytes) g.ItemData[n - 1] = v;
    return g;
  }

  testkit::TempRoots roots;
  gamedb::TGameTables tables;
  player::TPlayer me{0};
  std::array<uint8_t, 7> kinds{3, 1, 0, 0, 0, 6, 7};
  items::TWY_ItemGrid bag{50, 50, &tables.Item};
  THousing house;
  Sink sink;
  net::TFConnect connect;
  items::TItems manager{{[this] { return &tables; }, [this] { return &h.Pictures(); }, [this] { return &me; }}};
  std::vector<std::pair<std::string, int32_t>> notices;
  testkit::NoticeBoxes boxes{*this};
  testkit::TalkBoxes talk;
  TStallInFurItem good;
};

TEST_F(Selling, GoodsDescriptionsFollowTheItemDataAndTheTable) {
  // The sword's one attribute is ATK (code 210); the test rows set its value.
  auto sword = [this](int32_t value) {
    // The row stores the value less 100, so 110 is written as +10 and 90 as -10, the figures the
    // descriptions show. A value of 100 is stored as 0 and is not mentioned.
    roots.Write(gamedb::kItemFormat.Path,
                testkit::TableFile(
                    gamedb::kItemFormat,
                    {testkit::ItemRow(
                        {.Id = kSword, .NameUtf8 = "劍", .Kind = 3, .Effect1 = 210, .EffectValue1 = value - 100})}));
    tables.Item.LoadFromFile(roots.Files());
  };
  struct Case {
    const char* what;
    int32_t value;
    std::initializer_list<std::pair<size_t, uint8_t>> bytes;
    std::string name, description;
  };
  const std::string ok = SaleFormsB("狀況:完好");
  // Name and description are checked together because refinement and enhancement appear in both.
  // Refinement 3 is "+3" in the name and +6 on the attribute; enhancement 2 is +4 there. At
  // durability 250 the enhancement is gone from both, while the table's own +10 remains.
  const Case cases[] = {
      {"a value of 100 shows no attribute", 100, {}, SaleFormsB("劍"), ok},
      {"90 below", 90, {}, SaleFormsB("劍"), "ATK:-10 " + ok},
      {"110 above", 110, {}, SaleFormsB("劍"), "ATK:+10 " + ok},
      {"a negative modifier of 1", 110, {{kGoodModifierByte, 0x90}}, SaleFormsB("劍"), "ATK:+9 " + ok},
      {"refinement doubles for one attribute", 110, {{kGoodRefineByte, 3}}, SaleFormsB("劍+3"), "ATK:+10+6 " + ok},
      {"enhancement 2 adds 4", 110, {{kGoodEnhanceByte, 2}}, SaleFormsB("劍+強2"), "ATK:+10+4 " + ok},
      {"durability 150 is usable", 100, {{kGoodDurabilityByte, 150}}, SaleFormsB("劍"), SaleFormsB("狀況:堪用")},
      {"durability 250 is broken and drops the enhancement",
       110,
       {{kGoodDurabilityByte, 250}, {kGoodEnhanceByte, 2}},
       SaleFormsB("劍"),
       "ATK:+10 " + SaleFormsB("狀況:毀壞")},
  };
  for (const Case& c : cases) {
    // The table has to be reloaded before the good is described, since the attribute's value comes
    // from the row and not from the item data.
    sword(c.value);
    const TStallInFurItem& g = Good(kSword, c.bytes);
    EXPECT_EQ(GoodName(tables.Item, g, true), c.name) << c.what;
    EXPECT_EQ(GoodDescription(tables.Item, g, 0), c.description) << c.what;
  }
}

TEST_F(Selling, UsesAndTimeLimitsInTheDescription) {
  // 125 of 250 worn on ten uses: five left, as shells for class 11.
  EXPECT_EQ(GoodDescription(tables.Item, Good(kGun, {{kGoodDurabilityByte, 125}}), 0),
            SaleFormsB("彈數:5次") + " " + SaleFormsB("好槍"));
  // Times are in days. By the expected texts, what is left is the stored time plus the row's 48
  // hours, less `now`: stored 1.5 days ago, 48 - 36 leaves 12 hours; 1.99 days ago leaves about a
  // quarter of an hour; 3 days ago is past the end.
  auto charm = [this](double expiry, double now) {
    TStallInFurItem& g = Good(kCharm, {});
    // The item data is a plain byte array and the position counts from 1, so the double may lie
    // unaligned. Copying its bytes avoids reading or writing it through a misaligned pointer.
    std::memcpy(g.ItemData.data() + kGoodExpiryByte - 1, &expiry, sizeof expiry);
    return GoodDescription(tables.Item, g, now);
  };
  const double now = 46000;
  EXPECT_EQ(charm(now, now), SaleFormsB("(時效:2天)") + " " + SaleFormsB("護身"));
  EXPECT_EQ(charm(now - 1.5, now), SaleFormsB("(時效:12小時)") + " " + SaleFormsB("護身"));
  EXPECT_EQ(charm(now - 1.99, now), SaleFormsB("(時效:1小時內)") + " " + SaleFormsB("護身"));
  EXPECT_EQ(charm(now - 3, now), SaleFormsB("(時效:已損壞)") + " " + SaleFormsB("護身"));
  // More than the duration left (the server clock behind): the duration.
  EXPECT_EQ(charm(now + 5, now), SaleFormsB("(時效:2天)") + " " + SaleFormsB("護身"));
}

TEST_F(Selling, ThePriceWindowRefusesBadPricesAndSendsByMode) {
  TVX_StallItemInFurForm price;
  Carry(4, kDrink, 6);
  // In order: the stand's cell, the utensil, the item, the count, the bag slot and the mode. The
  // cell matters for the vending machine alone among the two requests checked here.
  price.Offer({0, kStallId, kDrink, 6, 4, TVX_StallItemInFurForm::kStall});
  price.ConfirmClick();
  EXPECT_EQ(Last(), SaleFormsB("賣價輸入錯誤，請重新輸入"));
  EXPECT_TRUE(price.Visible);
  price.Price->SetText("");
  notices.clear();
  price.ConfirmClick();
  EXPECT_TRUE(notices.empty() && sink.Bodies.empty()) << "an empty price does nothing";
  // Left at 0 shows -1 for one frame, then 0.
  price.Price->SetText("0");
  price.PriceDown();
  price.Paint();
  EXPECT_EQ(price.Price->Text, "-1");
  price.Paint();
  EXPECT_EQ(price.Price->Text, "0");
  // The upper bound is eight nines. A step up from there leaves the price as it is.
  price.Price->SetText("99999999");
  price.PriceUp();
  EXPECT_EQ(price.Price->Text, "99999999");

  price.Price->SetText("250");
  price.ConfirmClick();
  ASSERT_EQ(sink.Bodies.size(), 1u);
  // Utensil and item take two bytes each, then come bag slot 4, count 6 and the price in four
  // bytes. The window closes as soon as the request is queued, without waiting for a reply.
  EXPECT_EQ(sink.Bodies[0], testkit::Bytes({62, 21, kStallId, 0, kDrink & 0xFF, kDrink >> 8, 4, 6, 250, 0, 0, 0}));
  EXPECT_FALSE(price.Visible);
  // The vending machine carries the chosen cell.
  price.Offer({3, kVendingId, kDrink, 6, 4, TVX_StallItemInFurForm::kVending});
  price.Price->SetText("9");
  price.ConfirmClick();
  EXPECT_EQ(sink.Bodies.back(),
            testkit::Bytes({62, 24, kVendingId, 0, kDrink & 0xFF, kDrink >> 8, 4, 6, 9, 0, 0, 0, 3}));
}

TEST_F(Selling, TheStallCaseTakesFoodWhileARecordIsFree) {
  TVX_StallItemInFurForm price;
  TZK_StallCaseForm stallCase;
  // The sword is turned away for what it is, before room is considered: all records are still free
  // at this point.
  Carry(2, kSword, 1);
  price.Offer({0, kCaseId, kSword, 1, 2, TVX_StallItemInFurForm::kStallCase});
  price.Price->SetText("30");
  price.ConfirmClick();
  EXPECT_EQ(Last(), SaleFormsB("此物品無法存放置"));
  Carry(3, kBread, 5);
  // Four records are all a player has, so filling 1 to 4 leaves no room for the bread, although it
  // is of a kind the case accepts.
  for (int32_t r = 1; r <= 4; ++r) SetStallCaseRecord(me, r, {kCaseId, 1, kDrink, 1, 10});
  price.Offer({0, kCaseId, kBread, 5, 3, TVX_StallItemInFurForm::kStallCase});
  price.Price->SetText("30");
  price.ConfirmClick();
  EXPECT_EQ(Last(), SaleFormsB("你沒有足夠的空間可以販售了！"));
  EXPECT_TRUE(price.Visible);
  EXPECT_TRUE(sink.Bodies.empty());
  // Emptying a single record is enough. The price window stayed open after the refusal and still
  // holds the offer and the typed 30, so the same click now succeeds, and the stall case window is
  // shown in its place.
  SetStallCaseRecord(me, 3, {});
  price.ConfirmClick();
  EXPECT_EQ(sink.Bodies, std::vector<std::string>{testkit::Bytes({62, 58, 1, kCaseId, 3, 30, 0, 0, 0})});
  EXPECT_TRUE(stallCase.Visible);
  EXPECT_FALSE(price.Visible);
}

TEST_F(Selling, TheBuyingWindowKeepsTheCountWithinWhatMayBeBought) {
  TVX_BuyitemFOrm buy;
  // The count is held to 50 and to what is available: 60 of 80 becomes 50, 60 of 30 becomes 30.
  // With 1000 gold and a price of 10,000,000, 5 falls to 1 and not to 0, so lack of money is left
  // for OK to report. A negative count becomes 0, and empty text is left alone so that the player
  // can go on typing.
  struct Case {
    uint8_t available;
    int32_t unit;
    const char* typed;
    const char* kept;
  } cases[] = {{80, 10, "60", "50"},     {30, 10, "60", "30"}, {80, 10000000, "5", "1"},
               {80, 10000000, "1", "1"}, {80, 10, "-3", "0"},  {80, 10, "", ""}};
  for (const Case& c : cases) {
    buy.Available = c.available;
    buy.UnitPrice = c.unit;
    buy.CountEditor->SetText(c.typed);
    buy.CorrectCount();
    EXPECT_EQ(buy.CountEditor->Text, c.kept) << c.typed << " of " << int(c.available);
  }
}

TEST_F(Selling, AVisitorBuysFromTheStallAndTheVendingMachine) {
  // Makes the player a visitor. Tests that leave the owner alone play the owner's side.
  house.Utensils.HouseOwnerId = kNeighbour;
  TVX_BuyitemFOrm buy;
  TVX_VendingmachineForm vending;
  std::string block(50, '\0');
  // Four different bytes, so that a wrong offset or order would show. They must come back in this
  // order at the end of the purchase.
  block[5] = 0x44, block[6] = 0x33, block[7] = 0x22, block[8] = 0x11;  // the serial
  Offer(kStallId, 2, 1, kDrink, 20, 15, block);
  house.Utensils.StallGoods()[2].Click();
  ASSERT_TRUE(buy.Visible);
  EXPECT_EQ(buy.Mode, TVX_BuyitemFOrm::kStall);
  buy.CountEditor->SetText("4");
  buy.OkClick();
  // After the owner's four bytes come the good's index 2, the count, the item and the serial. The
  // price is not part of the request.
  EXPECT_EQ(sink.Bodies.back(),
            testkit::Bytes({62, 23, kNeighbour, 0, 0, 0, 2, 0, 4, kDrink & 0xFF, kDrink >> 8, 0x44, 0x33, 0x22, 0x11}));
  // Not enough money: the window stays.
  house.Utensils.StallGoods()[2].Click();
  // 20 pieces at 15 cost 300, one more than the 299 gold set next.
  buy.CountEditor->SetText("20");
  me.Gold = 299;
  buy.OkClick();
  EXPECT_EQ(Last(), SaleFormsB("金錢不足"));
  EXPECT_TRUE(buy.Visible);
  // The cell emptied under the open window (sold to another): OK buys nothing.
  me.Gold = 1000;
  buy.CountEditor->SetText("1");
  // The cell is emptied directly, with no message to close the window, so OK has to look at the
  // good itself again rather than at what it held when clicked.
  const auto held = house.Utensils.StallGoods()[2].ItemId;
  house.Utensils.StallGoods()[2].ItemId = 0;
  const size_t sent = sink.Bodies.size();
  buy.OkClick();
  EXPECT_EQ(sink.Bodies.size(), sent) << "no purchase of an empty cell";
  house.Utensils.StallGoods()[2].ItemId = held;
  me.Gold = 299;
  // The seller takes it back while it is looked at.
  ASSERT_TRUE(Receive(net::BodyWriter(net::MsgUtensil, 22).U32(kNeighbour).U16(2).U16(kStallId).Take()));
  EXPECT_EQ(Last(), SaleFormsB("玩家已將物品回收了"));
  EXPECT_FALSE(buy.Visible);

  // Two filled cells still make five rows; a right click asks a visitor nothing.
  Offer(kVendingId, 1, 2, kDrink, 3, 40, block);
  Offer(kVendingId, 5, 4, kBread, 1, 70);
  vending.UtensilId = kVendingId;
  vending.Rebuild();
  // Rows count from 0 and cells from 1, so the drink in cell 2 is row 1 and the bread in cell 4 is
  // row 3. Empty cells keep their blank row; without it a clicked row would no longer lead to its
  // cell.
  ASSERT_EQ(vending.Goods->Count(), 5);
  EXPECT_EQ(vending.Goods->Rows[1].TextCells[3].Text, "40");
  EXPECT_EQ(vending.Goods->Rows[0].TextCells[1].Text, "");
  EXPECT_EQ(vending.Shown(), std::nullopt) << "hidden: no drops";
  vending.Show();
  ASSERT_TRUE(vending.Shown());
  // Entry 0 is unused here, so that the filled cells 2 and 4 are found under their own numbers.
  EXPECT_EQ(vending.Shown()->RowFilled, (std::array<bool, 6>{false, false, true, false, true, false}));
  vending.RowRightClicked(1);
  EXPECT_EQ(talk.Count(), 0u);
  vending.RowPicked(0);
  EXPECT_FALSE(buy.Visible) << "an empty row";
  vending.RowPicked(1);
  ASSERT_TRUE(buy.Visible);
  EXPECT_EQ(buy.Mode, TVX_BuyitemFOrm::kVending);
  me.Gold = 1000;
  buy.CountEditor->SetText("2");
  buy.OkClick();
  // The request names the good by its index 1, not by its cell 2 or its row.
  EXPECT_EQ(sink.Bodies.back(),
            testkit::Bytes({62, 26, kNeighbour, 0, 0, 0, 1, 0, 2, kDrink & 0xFF, kDrink >> 8, 0x44, 0x33, 0x22, 0x11}));
}

TEST_F(Selling, TheOwnerWithdrawsVendingGoodsAndNeverBuysThem) {
  TVX_BuyitemFOrm buy;
  TVX_VendingmachineForm vending;
  vending.UtensilId = kVendingId;
  // Index 6, cell 3, hence row 2 below. The three numbers differ so that a mix-up would show in
  // the request, which carries the index.
  Offer(kVendingId, 6, 3, kDrink, 3, 40);
  vending.RowPicked(2);
  EXPECT_FALSE(buy.Visible);
  // The right click only asks. StopSelling, called as the answer yes, takes no argument and relies
  // on the row remembered from here.
  vending.RowRightClicked(2);
  EXPECT_EQ(talk.Last().Text(), SaleFormsB("是否要停止販售這項物品？"));
  vending.StopSelling();
  EXPECT_EQ(sink.Bodies, std::vector<std::string>{testkit::Bytes({62, 25, 6, 0})});
}

TEST_F(Selling, StallCaseRecordsRefillTakeBackAndReprice) {
  TZK_StallCaseForm stallCase;
  TVX_BuyitemFOrm buy;
  // A record of 120 shows stacks of 50, 50 and 20.
  ASSERT_TRUE(Receive(SaleFormsUB::StallCaseSet(kSaleFormsMe, 2, {kCaseId, 1, kBread, 120, 100})));
  // One message updates both the player's record and the good on display, under the same number.
  // The click that follows goes from the good back to the record.
  EXPECT_EQ(StallCaseRecord(me, 2).Count, 120);
  EXPECT_EQ(house.Utensils.ExhibitGoods()[2].ItemId, kBread);
  house.Utensils.ExhibitGoods()[2].Click();
  ASSERT_TRUE(stallCase.Visible);
  EXPECT_EQ(stallCase.RecordIndex, 2);
  // Entry 0 is a filler, since the window's slots count from 1. Five stacks of 50 make 250 the
  // most a record can hold.
  const int32_t counts[] = {0, 50, 50, 20, 0, 0};
  for (int32_t i = 1; i <= 5; ++i) EXPECT_EQ(stallCase.Slots[static_cast<size_t>(i)]->Count, counts[i]) << i;
  // Refills: 240 + 30 is cut to a limit of 10; + 10 needs none.
  ASSERT_TRUE(Receive(SaleFormsUB::StallCaseSet(kSaleFormsMe, 2, {kCaseId, 1, kBread, 240, 100})));
  // At 240 of 250 just 10 more fit. A stack of 30 is sent with an extra byte giving that limit,
  // while a stack of 10 fits whole and is sent without one.
  Carry(6, kBread, 30);
  stallCase.PutIn(6, 0, 0);
  Carry(6, kBread, 10);
  stallCase.PutIn(6, 0, 0);
  Carry(7, kDrink, 1);
  stallCase.PutIn(7, 0, 0);
  EXPECT_EQ(Last(), SaleFormsB("非同種類物品不可置入"));
  EXPECT_EQ(sink.Bodies, (std::vector<std::string>{testkit::Bytes({62, 58, 2, kCaseId, 6, 2, 10}),
                                                   testkit::Bytes({62, 58, 2, kCaseId, 6, 2})}));
  sink.Bodies.clear();
  // Of 240 pieces the first four stacks take 200, so the fifth holds 40, and that count goes into
  // the request beside the record's number.
  stallCase.TakeBack(5);
  EXPECT_EQ(sink.Bodies, std::vector<std::string>{testkit::Bytes({62, 58, 3, kCaseId, 2, 40})});
  // The same price sends nothing; a new one is sent.
  sink.Bodies.clear();
  stallCase.ChangePrice(100);
  stallCase.ChangePrice(120);
  EXPECT_EQ(sink.Bodies, std::vector<std::string>{testkit::Bytes({62, 58, 4, kCaseId, 2, 120, 0, 0, 0})});
  // 100 to 120 tells the owner; a new record tells nothing.
  notices.clear();
  ASSERT_TRUE(Receive(SaleFormsUB::StallCaseSet(kSaleFormsMe, 2, {kCaseId, 1, kBread, 240, 120})));
  EXPECT_EQ(Last(), SaleFormsB("價格變更為") + "120");
  notices.clear();
  ASSERT_TRUE(Receive(SaleFormsUB::StallCaseSet(kSaleFormsMe, 3, {kCaseId, 2, kDrink, 5, 10})));
  EXPECT_TRUE(notices.empty());
  // Sold out: the record and the good are emptied.
  ASSERT_TRUE(Receive(SaleFormsUB::StallCaseSold(kSaleFormsMe, 3, 5, kCaseId)));
  EXPECT_EQ(StallCaseRecord(me, 3).ItemId, 0);
  EXPECT_EQ(house.Utensils.ExhibitGoods()[3].ItemId, 0u);
  // A record above 4 faults before anything is written.
  EXPECT_FALSE(Receive(SaleFormsUB::StallCaseSet(kSaleFormsMe, 5, {kCaseId, 3, kDrink, 5, 10})));
  EXPECT_FALSE(Receive(SaleFormsUB::StallCaseSold(kSaleFormsMe, 5, 1, kCaseId)));
  EXPECT_EQ(StallCaseRecord(me, 2).Count, 240);
}

TEST_F(Selling, AVisitorsBuyingWindowFollowsTheStallCase) {
  house.Utensils.HouseOwnerId = kNeighbour;
  TVX_BuyitemFOrm buy;
  ASSERT_TRUE(Receive(SaleFormsUB::StallCaseSet(kNeighbour, 1, {kCaseId, 1, kBread, 20, 30})));
  ASSERT_TRUE(Receive(SaleFormsUB::StallCaseSet(kNeighbour, 2, {kCaseId, 2, kDrink, 20, 30})));
  house.Utensils.ExhibitGoods()[1].Click();
  ASSERT_TRUE(buy.Visible);
  EXPECT_EQ(buy.Mode, TVX_BuyitemFOrm::kStallCase);
  buy.CountEditor->SetText("2");
  buy.OkClick();
  // Unlike a purchase from the stall, this one names the record and carries the price, 30 in four
  // bytes, but neither item nor serial.
  EXPECT_EQ(sink.Bodies.back(), testkit::Bytes({62, 59, kNeighbour, 0, 0, 0, 1, 0, 2, 30, 0, 0, 0}));
  // A count change updates it; the other good withdrawn closes it.
  house.Utensils.ExhibitGoods()[1].Click();
  ASSERT_TRUE(Receive(SaleFormsUB::StallCaseSet(kNeighbour, 1, {kCaseId, 1, kBread, 12, 30})));
  EXPECT_EQ(Last(), SaleFormsB("販售數量變更為") + "12");
  EXPECT_EQ(buy.Available, 12);
  EXPECT_TRUE(buy.Visible);
  ASSERT_TRUE(Receive(SaleFormsUB::StallCaseSet(kNeighbour, 2, {})));
  EXPECT_EQ(Last(), SaleFormsB("屋主已回收販賣物品"));
  EXPECT_FALSE(buy.Visible);
}

TEST_F(Selling, TheIceBoxKeepsTenSlots) {
  TZK_IceBoxForm box;
  // The fixture places no ice box, so the id is set by hand. It is the fourth byte of both
  // requests below.
  box.UtensilId = 12;
  ASSERT_TRUE(Receive(SaleFormsUB::IceBoxSlot(4, kBread, 3)));
  EXPECT_EQ(IceBoxItem(me, 4), kBread);
  EXPECT_EQ(box.Slots[4]->ItemId, kBread);
  // A drink dropped on the taken slot 4 goes to the first free one.
  Carry(9, kDrink, 2);
  box.PutIn(9, 4);
  Carry(10, kSword, 1);
  box.PutIn(10, 1);
  EXPECT_EQ(Last(), SaleFormsB("此物品無法存放置"));
  // Each slot is overwritten, taken or not, which leaves none free for the next PutIn.
  for (uint8_t s = 1; s <= 10; ++s) ASSERT_TRUE(Receive(SaleFormsUB::IceBoxSlot(s, kBread, 1)));
  box.PutIn(9, 4);  // full: nothing sent
  // An empty slot is asked for too.
  ASSERT_TRUE(Receive(SaleFormsUB::IceBoxEmptied(6)));
  EXPECT_EQ(box.Slots[6]->ItemId, 0);
  box.TakeOut(6);
  // Two requests in all: the drink from bag slot 9 into slot 1, and the taking out of slot 6. The
  // refused sword and the drink offered to a full box must have added nothing.
  EXPECT_EQ(sink.Bodies,
            (std::vector<std::string>{testkit::Bytes({62, 52, 1, 12, 1, 9}), testkit::Bytes({62, 52, 2, 12, 6})}));
  // Slots outside 1..10 fault before anything is written.
  EXPECT_FALSE(Receive(SaleFormsUB::IceBoxSlot(11, kDrink, 1)));
  EXPECT_FALSE(Receive(SaleFormsUB::IceBoxSlot(0, kDrink, 1)));
  EXPECT_EQ(IceBoxItem(me, 1), kBread);
}

// 62/47: a vehicle into a case cell from the record of the same number.
std::string CaseItem(uint16_t utensil, uint8_t cell, uint16_t item) {
  // The item block begins with the item number, low byte first: the vehicle's 1106 is 0x0452 and
  // gives 0x52, 0x04.
  std::string block(50, '\0');
  block[0] = static_cast<char>(item & 0xFF), block[1] = static_cast<char>(item >> 8), block[2] = 1;
  return net::BodyWriter(net::MsgUtensil, 47).U16(utensil).U8(cell).U8(cell).Bytes(block).Take();
}

TEST_F(Selling, TheCarCaseFillsFreeSlotsAndKeepsItsRestrictedColumn) {
  TUseCarCaseForm carCase;
  carCase.UtensilId = kCarCaseId;
  ASSERT_TRUE(Receive(testkit::Bytes({62, 51, 1})));
  ASSERT_TRUE(carCase.Visible);
  EXPECT_EQ(carCase.Restricted, 1);
  ASSERT_TRUE(Receive(CaseItem(kCarCaseId, 1, kSaleFormsCart)));
  EXPECT_EQ(carCase.Slots[1]->ItemId, kSaleFormsCart);
  // Slot 1 taken: slot 2.
  carCase.PutIn(12, 1);
  EXPECT_EQ(sink.Bodies.back(), testkit::Bytes({62, 47, kCarCaseId, 0, 12, 2}));
  // PutIn just sends the request; slot 2 is filled by this reply. With 1 and 2 taken, the free
  // slots left are 3 and 4, the restricted column.
  ASSERT_TRUE(Receive(CaseItem(kCarCaseId, 2, kSaleFormsCart)));
  // Only the restricted column is free: silent on a taken slot, told on a free one.
  sink.Bodies.clear();
  carCase.PutIn(12, 1);
  EXPECT_TRUE(sink.Bodies.empty() && notices.empty());
  carCase.PutIn(12, 3);
  EXPECT_EQ(Last(), SaleFormsB("該空間只具備提領功能"));
  EXPECT_TRUE(sink.Bodies.empty());
  // 23/136's state 2 lifts the restriction.
  carCase.Restricted = 2;
  // The target slot 1 is still taken, so the search goes on to the first free slot, which is now
  // allowed to be 3.
  carCase.PutIn(12, 1);
  EXPECT_EQ(sink.Bodies.back(), testkit::Bytes({62, 47, kCarCaseId, 0, 12, 3}));
  // A cell or record past 4 faults before it is stored.
  EXPECT_FALSE(Receive(CaseItem(kCarCaseId, 5, kSaleFormsCart)));
  // Picked up from the floor: the window hides at its next frame.
  house.Utensils.RemoveUtensil(kCarCaseId);
  carCase.Paint();
  EXPECT_FALSE(carCase.Visible);
}

TEST_F(Selling, TheShownVehicleIsClearedBeforeItLeavesTheCase) {
  TUseCarCaseForm carCase;
  TUseApronForm apron;
  carCase.UtensilId = kCarCaseId;
  apron.UtensilId = kPlatformId;
  ASSERT_TRUE(Receive(testkit::Bytes({62, 54, 0})));
  ASSERT_TRUE(apron.Visible);
  ASSERT_TRUE(Receive(CaseItem(kCarCaseId, 3, kSaleFormsCart)));
  apron.ChooseShown(2);
  EXPECT_TRUE(sink.Bodies.empty()) << "an empty slot";
  apron.ChooseShown(3);
  // The window remembers the chosen slot when it sends this, with no reply received in between.
  // The calls below depend on that memory.
  EXPECT_EQ(sink.Bodies.back(), testkit::Bytes({62, 49, kPlatformId, 0, 3, 0, 0, 0, 3, 0, 0, 0}));
  apron.UnchooseShown(1);
  EXPECT_EQ(sink.Bodies.size(), 1u) << "not the shown slot";
  sink.Bodies.clear();
  carCase.TakeOut(3);
  // The order matters: first the platform is cleared, then the vehicle is taken out of cell 3. In
  // the clearing request the leading pair holds the slot number, where choosing had the platform's
  // id, and both four-byte numbers are 0.
  EXPECT_EQ(sink.Bodies, (std::vector<std::string>{testkit::Bytes({62, 49, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
                                                   testkit::Bytes({62, 48, kCarCaseId, 0, 3})}));
  EXPECT_EQ(apron.ShownSlot, 0);
  // The slot in the car case is emptied by this reply and not by the request.
  ASSERT_TRUE(Receive(testkit::Bytes({62, 48, kCarCaseId, 0, 3, 3})));
  EXPECT_EQ(carCase.Slots[3]->ItemId, 0);
  // The platform's own report hides its window; without a car case it does not open.
  ASSERT_TRUE(Receive(SaleFormsUB::PlatformItem(kSaleFormsMe, 0, kPlatformId, kSaleFormsCart)));
  EXPECT_FALSE(apron.Visible);
  house.Utensils.RemoveUtensil(kCarCaseId);
  ASSERT_TRUE(Receive(testkit::Bytes({62, 54, 0})));
  EXPECT_FALSE(apron.Visible);
  EXPECT_EQ(Last(), SaleFormsB("展示平台需搭配車庫使用"));
}

// 62/31: a capsule stack loaded into the machine's cell from record `index`.
std::string Capsules(uint32_t owner, uint8_t cell, uint16_t item, uint8_t count, uint8_t index) {
  return net::BodyWriter(net::MsgUtensil, 31).U32(owner).U16(kCapsuleId).U8(cell).U16(item).U8(count).U8(index).Take();
}
// The price doubles as the machine's state: above 0 it is running, 0 means it is paused.
std::string CapsulePrice(int32_t price) {
  return net::BodyWriter(net::MsgUtensil, 32).U16(kCapsuleId).I32(price).Take();
}

TEST_F(Selling, TheCapsuleMachineIsPricedOnlyFullAndPaused) {
  TVX_SellEggMachineForm sell;
  OpenCapsuleMachine(house, kCapsuleId);
  ASSERT_TRUE(sell.Visible);
  // Owner 0 is accepted as the player's own house here. Nine filled cells of ten are one short of
  // what a price needs.
  for (uint8_t c = 1; c <= 9; ++c) ASSERT_TRUE(Receive(Capsules(0, c, kDrink, 10, c)));
  EXPECT_EQ(sell.FirstFreeCell(), 10);
  sell.PriceEditor->SetText("20");
  sell.SetPriceClick();
  EXPECT_EQ(Last(), SaleFormsB("轉蛋機未放滿十格"));
  // A tenth stack of nine pieces blocks the price.
  ASSERT_TRUE(Receive(Capsules(0, 10, kBread, 9, 10)));
  sell.SetPriceClick();
  EXPECT_EQ(Last(), SaleFormsB("轉蛋機中每樣物品數量最少需為10個"));
  // A second message for cell 10 replaces the nine pieces with twelve; the counts are not added
  // up.
  ASSERT_TRUE(Receive(Capsules(0, 10, kBread, 12, 10)));
  sell.SetPriceClick();
  // SetPriceClick checks the machine and asks; ConfirmPrice, called as the answer yes, sends the
  // request. The success notice appears at once, but the machine counts as running after the
  // server's price arrives.
  EXPECT_EQ(talk.Last().Text(), SaleFormsB("請問是否確定要將轉一次轉蛋的價格設為") + "20");
  sell.ConfirmPrice();
  EXPECT_EQ(sink.Bodies.back(), testkit::Bytes({62, 32, kCapsuleId, 0, 20, 0, 0, 0}));
  EXPECT_EQ(Last(), SaleFormsB("轉蛋機設定成功"));
  // Running: no new price, no taking back; the stop sends 0 unasked.
  ASSERT_TRUE(Receive(CapsulePrice(20)));
  sell.Show();
  sell.SetPriceClick();
  EXPECT_EQ(Last(), SaleFormsB("請先暫停販售，方可變更售價"));
  sink.Bodies.clear();
  sell.TakeBackCell(3);
  EXPECT_EQ(Last(), SaleFormsB("請先暫停販售，方可取回物品"));
  EXPECT_TRUE(sell.Selling());
  sell.PauseClick();
  EXPECT_EQ(sink.Bodies, std::vector<std::string>{testkit::Bytes({62, 32, kCapsuleId, 0, 0, 0, 0, 0})});
  ASSERT_TRUE(Receive(CapsulePrice(0)));
  EXPECT_EQ(sell.PriceEditor->Text, "0");
  sell.TakeBackCell(3);
  EXPECT_EQ(sink.Bodies.back(), testkit::Bytes({62, 35, kCapsuleId, 0, 3}));
  sell.SetPutTarget(7, 4);
  EXPECT_EQ(sink.Bodies.back(), testkit::Bytes({62, 31, kCapsuleId, 0, 7, 4}));
  // A record past 60 faults; another owner's stack is not loaded.
  EXPECT_FALSE(Receive(Capsules(0, 1, kDrink, 10, 61)));
  ASSERT_TRUE(Receive(Capsules(kNeighbour, 1, kBread, 10, 20)));
  // The neighbour's message was dispatched without a fault and simply ignored, so cell 1 still
  // holds the drink and not the bread.
  EXPECT_EQ(house.Utensils.CapsuleAt(kCapsuleId, 1)->ItemId, kDrink);
}

TEST_F(Selling, TheOwnersCapsuleCellsLieOnTheirBackground) {
  constexpr uint16_t kGround = 0x0F0F;
  // Differs from the 0x1234 of the item pictures, so a pixel of this colour can be told from an
  // item's.
  h.AddSolid("Panel_itemGr_10_1", 174, 72, kGround);
  TVX_SellEggMachineForm sell;
  TVX_BuyEggMachineForm buy;
  for (TEggMachineForm* form : {static_cast<TEggMachineForm*>(&sell), static_cast<TEggMachineForm*>(&buy)}) {
    form->UtensilId = kCapsuleId;
    form->SetPos(0, 0);
    h.UI.Register(form);
  }
  sell.Show();
  h.Frame();
  // Between the background's left edge and the first cell, and inside an empty cell.
  EXPECT_EQ(h.Main.At(24, 140), kGround);
  EXPECT_EQ(h.Main.At(30, 140), kGround);
  // Both windows lie at 0, 0, so the owner's is hidden first; otherwise its background would still
  // be found at the tested pixel.
  sell.Hide();
  house.Utensils.HouseOwnerId = kNeighbour;
  // Shown directly, because OpenCapsuleMachine refuses a visitor while the machine is paused, and
  // no price has been received here.
  buy.Show();
  h.Frame();
  EXPECT_NE(h.Main.At(24, 140), kGround) << "the visitor's cells have none";
  // The interface was given pointers to two local forms. They are taken out before the forms go
  // out of scope.
  h.UI.Unregister(&sell);
  h.UI.Unregister(&buy);
}

TEST_F(Selling, AVisitorTurnsTheCapsuleMachineOnlyWhileItRuns) {
  house.Utensils.HouseOwnerId = kNeighbour;
  TVX_BuyEggMachineForm buy;
  ASSERT_TRUE(Receive(Capsules(kNeighbour, 1, kDrink, 10, 1)));
  // No price has arrived yet, so the machine counts as paused and the visitor is told instead of
  // being shown the window.
  OpenCapsuleMachine(house, kCapsuleId);
  EXPECT_EQ(Last(), SaleFormsB("此轉蛋機暫停使用中"));
  EXPECT_FALSE(buy.Visible);
  ASSERT_TRUE(Receive(CapsulePrice(2000)));
  ASSERT_TRUE(Receive(testkit::Bytes({62, 34, kCapsuleId, 0, 9})));
  OpenCapsuleMachine(house, kCapsuleId);
  ASSERT_TRUE(buy.Visible);
  // Opening the window as a visitor sends a request of its own, naming the machine and its owner.
  EXPECT_EQ(sink.Bodies.back(), testkit::Bytes({62, 36, kCapsuleId, 0, kNeighbour, 0, 0, 0}));
  EXPECT_EQ(buy.PriceEditor->Text, "2000");
  // Less money than a turn: told, no question.
  buy.TurnClick();
  EXPECT_EQ(Last(), SaleFormsB("你的金錢不足"));
  EXPECT_EQ(talk.Count(), 0u);
  me.Gold = 5000;
  buy.TurnClick();
  EXPECT_EQ(talk.Last().Text(), SaleFormsB("轉一次轉蛋的金額為") + "2000");
  buy.ConfirmTurn();
  // The turn carries the price the visitor agreed to: 2000 is 0x07D0, sent as 0xD0, 0x07, 0, 0.
  EXPECT_EQ(sink.Bodies.back(), testkit::Bytes({62, 33, kNeighbour, 0, 0, 0, kCapsuleId, 0, 0xD0, 0x07, 0, 0}));
  // The owner pauses it while it is open: the window closes.
  ASSERT_TRUE(Receive(CapsulePrice(0)));
  EXPECT_EQ(Last(), SaleFormsB("此轉蛋機暫停使用中"));
  EXPECT_FALSE(buy.Visible);
}

}  // namespace
}  // namespace housing
