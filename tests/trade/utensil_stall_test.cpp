// The own utensil stall's set-up and the purchase from another player's
// utensil stall: stepping through the bag's large utensils, the three slots
// and their marks, opening with its exact request (a parked vehicle recalled
// first), the sale reports, and on the buying side the bag-cell map that
// decides where a chosen utensil would land, the total and the request.
#include <gtest/gtest.h>

#include <functional>

#include "items/windows/item_grid_form.h"
#include "net/messages/trade/stall_goods_messages.h"
#include "net/messages/trade/stall_messages.h"
#include "peer_trade_fixture.h"
#include "seams/guild.h"
#include "testkit/bytes.h"
#include "trade/buy_utensil_form.h"
#include "trade/trade_seams.h"
#include "trade/utensil_stall_form.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/input_device.h"
#include "widgets/text/memo.h"

namespace trade {
namespace {

using testkit::Bytes;

// The encoded messages further down carry these ids low byte first: kCart, 22002, is 0x55F2 and
// appears as 0xF2, 0x55.
enum : uint16_t {
  kLamp = 22001,      // class 29, one cell: never on the stall
  kCart = 22002,      // class 39, a vehicle, 2 x 3
  kLoom = 22003,      // class 30, 2 x 2
  kSealed = 22004,    // 2 x 2, not transferable
  kBeam = 22005,      // 3 x 1
  kPole = 22006,      // 1 x 2
  kRail = 22007,      // 4 x 1
  kBench = 22008,     // 3 x 1, with a picture of its own
  kCrate = 22009,     // 2 x 3, with a picture of its own
  kUnlisted = 22099,  // not in the item table
};

// The members stay public because the refusal table's lambdas take the fixture by reference as
// UtensilStallTest and reach its windows from outside the class.
class UtensilStallTest : public test::PeerTradeTest {
 public:
  static constexpr const char* kLayouts[] = {"Form_Buy2Utensil_1", "Form_Buy3Utensil_1"};
  UtensilStallTest() {
    // A size left out means one cell in that direction, so the lamp is 1 x 1 and the beam 3 x 1.
    // Flags 0x02 is what makes the sealed utensil non-transferable. It shares its class and its 2
    // x 2 size with nothing that would get it skipped, so stepping past it can only come from the
    // flag.
    WriteItems({{.Id = kLamp, .NameUtf8 = "燈", .Picture = 501, .Kind = 1, .Class = 29},
                {.Id = kCart, .NameUtf8 = "車", .Picture = 501, .Kind = 1, .Class = 39, .Width = 2, .Height = 3},
                {.Id = kLoom, .NameUtf8 = "機", .Picture = 501, .Kind = 1, .Class = 30, .Width = 2, .Height = 2},
                {.Id = kSealed,
                 .NameUtf8 = "封",
                 .Picture = 501,
                 .Kind = 1,
                 .Class = 29,
                 .Width = 2,
                 .Height = 2,
                 .Flags = 0x02},
                {.Id = kBeam, .NameUtf8 = "樑", .Picture = 501, .Kind = 1, .Class = 29, .Width = 3},
                {.Id = kPole, .NameUtf8 = "竿", .Picture = 501, .Kind = 1, .Class = 29, .Height = 2},
                {.Id = kRail, .NameUtf8 = "軌", .Picture = 501, .Kind = 1, .Class = 29, .Width = 4},
                {.Id = kBench, .NameUtf8 = "凳", .Picture = 502, .Kind = 1, .Class = 29, .Width = 3},
                {.Id = kCrate, .NameUtf8 = "箱", .Picture = 502, .Kind = 1, .Class = 29, .Width = 2, .Height = 3}});
    std::vector<testkit::ArchiveMember> members;
    for (const char* name : kLayouts) members.emplace_back(std::string(name) + ".bmp", testkit::StripBmp(0, 8, 8, 1));
    // Picture 502 is 120 x 110, larger than any tint expected of the bench or the crate. A mark
    // that took the whole picture's size instead of the drawn part would therefore fail the tint
    // test.
    members.emplace_back("502.bmp", testkit::StripBmp(0, 120, 110, 1));
    roots_.Write("pic\\stall.Bmg", testkit::WritePictureArchive(members));
    media::RegisterArchive(db_.Archives, roots_.Files(), "pic\\stall.Bmg");
    for (const char* name : kLayouts) media::LoadPicture(db_, name, 0, 0, 1);
    media::LoadPicture(db_, "502", 0, 0, 1);
    InstallPeople();
    RegisterUtensilStallMessages(connect_);
    RegisterUtensilStallGoods(connect_);
    stall_ = std::make_unique<TVX_UtensilStallForm>();
    buy_ = std::make_unique<TVX_BuyUtensilForm>();
  }
  void Bag(int32_t slot, uint16_t id) {
    // Put fills the player's bag, and the copy afterwards brings the role window's view in line
    // with it. Tests that only exercise the buying side's cell map call Put alone.
    Put(slot, id, 1);
    role_->CopyFromRoleWindow();
  }
  // Selects the bag slot and puts it on the stall at the price.
  void Offer(int32_t slot, const char* price = "100") {
    // Selection is written directly, so the filter that the stepping buttons apply is bypassed.
    // This lets a test offer a slot that is already on the stall, or a vehicle in use.
    // ShowSelection follows so that the window shows the slot about to be confirmed.
    stall_->Selection = slot;
    stall_->ShowSelection();
    stall_->SalePrice->SetText(price);
    stall_->ConfirmSellClick();
  }
  // The mark is read from the bag's grid window, not from the stall, so it shows whether the stall
  // kept the two in step.
  uint8_t StallMark(int32_t slot) { return items::RoleGridWindow()->Slot(slot).UtensilStallMark; }
  static std::string Opening(std::initializer_list<int> goods) {
    // The 8 is the byte length of the shop name, four Big5 characters of two bytes each. The goods
    // that follow are a count, then for each utensil its bag slot and a four-byte price, low byte
    // first: {1, 1, 100, 0, 0, 0} is one utensil from bag slot 1 at 100.
    return Bytes({23, 65, 8}) + B("個人商店") + Bytes(goods);
  }
  // A 23/133 with these goods (seller 4321).
  static std::string Goods(std::vector<net::UtensilStallGoods::Goods> goods) {
    return net::UtensilStallGoods{.SellerId = kOtherId, .Unread = std::string(12, '\0'), .Offered = std::move(goods)}
        .Encode();
  }
  // Presses and clicks a purchase slot, as the mouse does.
  void Choose(int32_t slot) {
    // Both halves are needed: a click that no press came before leaves the slot unchosen.
    buy_->SlotMouseDown(slot);
    buy_->SlotClick(slot);
  }
  std::vector<int32_t> CoveredCells() const {
    std::vector<int32_t> cells;
    // Cells are numbered from 1, left to right and then down, five to a row, so index 0 of the
    // array is passed over. Cell 16 is the first column of the fourth row.
    for (int32_t c = 1; c <= TVX_BuyUtensilForm::kCells; ++c)
      if (buy_->Cells[static_cast<size_t>(c)]) cells.push_back(c);
    return cells;
  }

  std::unique_ptr<TVX_UtensilStallForm> stall_;
  std::unique_ptr<TVX_BuyUtensilForm> buy_;
};

TEST_F(UtensilStallTest, SteppingVisitsOnlyFreeLargeTransferableUtensils) {
  Bag(1, kLamp);
  Bag(3, kLoom);
  Bag(7, kSealed);
  Bag(50, kCart);
  stall_->Show();
  EXPECT_EQ(stall_->Selection, 0);
  EXPECT_EQ(stall_->ShopName->Text, B("個人商店"));
  stall_->NextUtensilClick();
  EXPECT_EQ(stall_->Selection, 3);
  EXPECT_EQ(stall_->SelectImage->ItemId, kLoom);
  EXPECT_EQ(stall_->SelectMemo->Lines.front(), B("機"));
  stall_->NextUtensilClick();
  EXPECT_EQ(stall_->Selection, 50) << "the sealed one and the one-cell lamp are passed";
  stall_->NextUtensilClick();
  EXPECT_EQ(stall_->Selection, 50) << "none after: the selection stays";
  // Going back from 50 passes the sealed utensil in 7 as well, so the filter holds in both
  // directions.
  stall_->PrevUtensilClick();
  EXPECT_EQ(stall_->Selection, 3);
  // The flag is set by hand to reach the refusal without sending an opening request.
  stall_->StallOpen = 1;
  stall_->NextUtensilClick();
  EXPECT_EQ(LastNotice(), B(" 擺攤中，無法執行動作"));
  EXPECT_EQ(stall_->Selection, 3);
}

TEST_F(UtensilStallTest, ConfirmFillsSlotsMovesOnAndRefusesAFourth) {
  for (int32_t slot : {1, 3, 5, 21}) Bag(slot, kLoom);
  stall_->Show();
  Offer(1, "100");
  EXPECT_EQ(stall_->SlotBag[1], 1);
  EXPECT_EQ(stall_->SlotPrices[1]->Text, "100");
  EXPECT_EQ(StallMark(1), 1);
  EXPECT_EQ(stall_->Selection, 3) << "the selection moves on to the next utensil";
  EXPECT_EQ(stall_->Slots[1]->ItemId, kLoom);
  // The slot is centred on x = 315, so its left edge depends on the width of the utensil it holds:
  // a width of 66 would put it at 282.
  EXPECT_EQ(stall_->Slots[1]->X, 134 + 181 - stall_->Slots[1]->W / 2);
  Offer(1, "100");
  EXPECT_EQ(stall_->Count, 1) << "a slot already on the stall goes on once";
  Offer(3);
  Offer(5);
  Offer(21);
  EXPECT_EQ(LastNotice(), B("無法擺出這麼多種東西"));
  EXPECT_EQ(stall_->Count, 3);
  EXPECT_EQ(StallMark(21), 0);
  // Clearing also takes the marks off the bag, which makes 1, 3 and 5 selectable again. With 21
  // then offered, nothing free follows it, and the search runs backwards and meets 5 first.
  stall_->ClearSlots();
  Offer(21);
  EXPECT_EQ(stall_->Selection, 5) << "backwards when none follows";
  stall_->ClearSlots();
  for (int32_t slot : {1, 3, 5, 21}) EXPECT_EQ(StallMark(slot), 0);
  Offer(3, "0");
  EXPECT_EQ(LastNotice(), B("金額不得為0"));
  EXPECT_EQ(stall_->Count, 0);
}

// A marked utensil is tinted over the part of its picture that is drawn, the
// cells with their 2-pixel gaps; an item the table lacks over one bare cell.
TEST_F(UtensilStallTest, AMarkedUtensilIsTintedOverItsDrawnIcon) {
  const struct {
    uint16_t Id;
    int32_t W, H;
  } cases[] = {{kBench, 100, 32}, {kCrate, 66, 100}, {kUnlisted, 32, 32}};
  // A cell is 32 pixels and a gap 2, so three cells measure 3 * 32 + 2 * 2 = 100 and two measure 2
  // * 32 + 2 = 66. The bench is thus 100 x 32 and the crate 66 x 100.
  for (const auto& c : cases) {
    buy_->SetSlot(c.Id, 1, 1, 0, 0, 0);
    const TPoint at = buy_->Slots[1]->GetScreenPos();
    EXPECT_EQ(buy_->Slots[1]->MarkRect(), (TRect{at.X, at.Y, at.X + c.W, at.Y + c.H})) << c.Id;
  }
}

TEST_F(UtensilStallTest, OneSlotMarkedAtATimeAndCancelKeepsThePrice) {
  for (int32_t slot : {1, 3}) Bag(slot, kLoom);
  stall_->Show();
  Offer(1, "100");
  Offer(3, "250");
  EXPECT_EQ(stall_->Selection, 0) << "the last free utensil is on: nothing left to select";
  EXPECT_EQ(stall_->SelectImage->ItemId, 0);
  stall_->SlotClick(1);
  stall_->SlotClick(2);
  EXPECT_EQ(stall_->Slots[1]->Marked, 0);
  EXPECT_EQ(stall_->Slots[2]->Marked, 1);
  stall_->SlotClick(2);
  EXPECT_EQ(stall_->Slots[2]->Marked, 0);
  EXPECT_EQ(stall_->MarkedSlot, 0);
  stall_->SlotClick(3);
  EXPECT_EQ(stall_->MarkedSlot, 0) << "an empty slot does nothing";

  stall_->SlotClick(2);
  // Cancelling acts on the marked slot, here slot 2 holding bag slot 3. It frees the bag slot and
  // lowers the count but leaves the price text behind, which the next opening attempt has to deal
  // with.
  stall_->CancelSellClick();
  EXPECT_EQ(stall_->Selection, 3) << "the utensil goes back to the selection";
  EXPECT_EQ(stall_->SlotBag[2], 0);
  EXPECT_EQ(StallMark(3), 0);
  EXPECT_EQ(stall_->Count, 1);
  EXPECT_EQ(stall_->SlotPrices[2]->Text, "250");
  Sent().clear();
  stall_->OpenStallClick();
  EXPECT_TRUE(Sent().empty()) << "the leftover price resets first";
  EXPECT_EQ(stall_->SlotPrices[2]->Text, "0");
  // Only the second attempt sends. Its goods name slot 1 alone, since the cancelled slot no longer
  // holds a bag slot.
  stall_->OpenStallClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{Opening({1, 1, 100, 0, 0, 0})});
  EXPECT_TRUE(stall_->StallOpen);
  EXPECT_FALSE(stall_->Visible);
}

TEST_F(UtensilStallTest, AParkedVehicleIsRecalledBeforeTheStallOpens) {
  Bag(4, kLoom);
  Bag(11, kCart);
  P().Bag[11].InUse = 1;
  stall_->Show();
  Offer(4, "7");
  Offer(11, "70000");
  stall_->OpenStallClick();
  // The order of the two messages matters: 15/10 names bag slot 11 and the cart's id, and the
  // stall opening comes after it. The price 70000 is 0x11170, hence 0x70, 0x11, 0x01, 0x00.
  EXPECT_EQ(Sent(), (std::vector<std::string>{Bytes({15, 10, 11, 0xF2, 0x55}),
                                              Opening({2, 4, 7, 0, 0, 0, 11, 0x70, 0x11, 0x01, 0x00})}));
  EXPECT_EQ(P().VehicleItemSlot, 11);
  EXPECT_EQ(P().VehicleItemRequested, kCart);
}

TEST_F(UtensilStallTest, OpeningChecksStopAtTheFirstRefusal) {
  // Scene 777 is a siege, whose refusal gives its own notice.
  struct Siege : seams::Guild {
    bool RefuseStallInSiege(uint16_t scene) override {
      if (scene != 777) return false;
      // The seam shows its own notice before returning true. The stall must stay silent after
      // that, because a further notice would replace this one as the last.
      widgets::NoticeBoxes().ShowText(base::Big5Text("攻城戰場景不可擺攤"), 2000);
      return true;
    }
  } siege;
  base::ScopedService<seams::Guild> siegeScope{siege};
  struct Case {
    const char* Name;
    std::function<void(UtensilStallTest&)> Set;
    const char* Notice;
  };
  const Case cases[] = {
      {"a team fight scene", [](auto& t) { t.P().SceneNo = 12064; }, "團P場，不可擺攤"},
      {"a siege", [](auto& t) { t.P().SceneNo = 777; }, "攻城戰場景不可擺攤"},
      {"bathing", [](auto& t) { t.P().InHotSpring = 1; }, "洗澡中，無法擺攤"},
      {"in a team", [](auto& t) { t.P().TeamState = 1; }, "組隊中不能擺攤"},
      {"riding", [](auto& t) { t.P().Riding = 1; }, "騎乘中，取消動作"},
      {"another stall", [](auto& t) { t.P().PartnerStallOpen = true; }, "你無法一次擺兩種以上的攤位"},
      {"no name", [](auto& t) { t.stall_->ShopName->SetText(""); }, "請輸入店名"},
      {"a staff mark in the name", [](auto& t) { t.stall_->ShopName->SetText("GM shop"); }, "請勿使用不合法的字眼"},
      {"nothing offered", [](auto& t) { t.stall_->ClearSlots(); }, "請至少賣一樣物品"},
  };
  Bag(3, kLoom);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case starts from a state that can open, with one loom offered, so only the change made
    // by Set can cause the refusal.
    P().SceneNo = 1;
    P().InHotSpring = P().Riding = 0;
    P().TeamState = 0;
    P().PartnerStallOpen = false;
    stall_->ClearSlots();
    stall_->Show();
    Offer(3);
    c.Set(*this);
    Sent().clear();
    rec_.Notices.clear();
    stall_->OpenStallClick();
    EXPECT_EQ(LastNotice(), B(c.Notice));
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(stall_->StallOpen);
  }
}

TEST_F(UtensilStallTest, SalesEmptyTheirSlotsAndStopWaitsForTheServer) {
  for (int32_t slot : {1, 3}) Bag(slot, kLoom);
  stall_->Show();
  Offer(1, "100");
  Offer(3, "250");
  stall_->OpenStallClick();
  // The window's StallOpen only records the request. This player flag stands for the server's
  // confirmation, and stopping needs it.
  P().UtensilStallOpen = true;
  Sent().clear();
  const std::string sale =
      net::StallSale{.Sub = 134, .Kind = 1, .ItemId = kLoom, .Count = 1, .Money = 250, .BagSlot = 3}.Encode();
  ASSERT_TRUE(Receive(sale));
  // Both offers are looms, so the item id cannot tell them apart. The report's bag slot 3 picks
  // out stall slot 2, the one that was filled from it.
  EXPECT_EQ(stall_->SlotBag[2], 0);
  EXPECT_EQ(stall_->SlotBag[1], 1) << "the same utensil in another bag slot stays";
  EXPECT_EQ(stall_->Count, 2) << "a sale does not lower the count";
  EXPECT_EQ(stall_->Income, 250);
  ASSERT_FALSE(rec_.Lines.empty());
  EXPECT_EQ(rec_.Lines.back().Text, B("賣出 機1個"));
  ASSERT_TRUE(
      Receive(net::StallSale{.Sub = 134, .Kind = 2, .ItemId = 0, .Count = 1, .Money = 9, .BagSlot = 0}.Encode()));
  EXPECT_EQ(rec_.Lines.back().Text, B("賣出 Tamsk儲值卡"));
  // A body cut before the money is refused whole.
  EXPECT_FALSE(Receive(Bytes({23, 134, 1, 0xD3, 0x55})));
  // The income is 250 + 9 = 259, and the cut report added nothing to it.
  EXPECT_EQ(stall_->Income, 259);

  stall_->StopStallClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({23, 66})});
  EXPECT_EQ(stall_->Count, 0);
  EXPECT_EQ(stall_->Income, 0);
  EXPECT_EQ(StallMark(1), 0);
  EXPECT_TRUE(stall_->SalePrice->Visible);
}

TEST_F(UtensilStallTest, ARequestedStallWaitsForTheServer) {
  Bag(3, kLoom);
  stall_->Show();
  Offer(3);
  stall_->OpenStallClick();
  ASSERT_TRUE(stall_->StallOpen);
  // Before the server's opening stop does nothing and close keeps the slots.
  stall_->Show();
  Sent().clear();
  stall_->StopStallClick();
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(stall_->Visible);
  stall_->CloseClick();
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(stall_->Visible);
  EXPECT_TRUE(stall_->StallOpen);
  EXPECT_EQ(stall_->SlotBag[1], 3);
  EXPECT_EQ(StallMark(3), 1);
  // Once it is open, stop closes it.
  P().UtensilStallOpen = true;
  stall_->Show();
  stall_->StopStallClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({23, 66})});
  EXPECT_FALSE(stall_->StallOpen);
  EXPECT_EQ(stall_->SlotBag[1], 0);
  EXPECT_EQ(StallMark(3), 0);
  EXPECT_FALSE(stall_->Visible);
}

TEST_F(UtensilStallTest, TheServersClosingClearsThroughTheSeam) {
  Bag(3, kLoom);
  stall_->Show();
  Offer(3);
  stall_->OpenStallClick();
  TTradeServices services;
  // The call names no window: the service finds the stall form itself, and no stop request from
  // the player is involved.
  services.ClearUtensilStallSlots();
  EXPECT_FALSE(stall_->StallOpen);
  EXPECT_EQ(stall_->SlotBag[1], 0);
  EXPECT_EQ(StallMark(3), 0);
}

// ---- buying

TEST_F(UtensilStallTest, ChosenUtensilsTakeTheFirstFreePlaceRowByRow) {
  P().Gold = 1000000;
  ASSERT_TRUE(Receive(Goods({{.Slot = 4, .ItemId = kCart, .Count = 1, .Price = 10},
                             {.Slot = 5, .ItemId = kCart, .Count = 1, .Price = 10},
                             {.Slot = 6, .ItemId = kCart, .Count = 1, .Price = 10}})));
  ASSERT_TRUE(buy_->Visible);
  EXPECT_EQ(buy_->W, 572);
  buy_->SlotClick(1);
  EXPECT_EQ(buy_->ChosenPlace[1], 0) << "a click without its press does nothing";
  for (int32_t i : {1, 2, 3}) Choose(i);
  EXPECT_EQ(buy_->ChosenPlace, (std::array<int32_t, 4>{0, 1, 3, 16}));
  // A cart covers two columns and three rows. The first takes 1, 2, 6, 7, 11, 12 and the second
  // starts at 3. Column 5 alone is too narrow for the third, which drops to the fourth row at 16.
  EXPECT_EQ(CoveredCells(), (std::vector<int32_t>{1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14, 16, 17, 21, 22, 26, 27}));
  Choose(2);
  EXPECT_EQ(CoveredCells(), (std::vector<int32_t>{1, 2, 6, 7, 11, 12, 16, 17, 21, 22, 26, 27}))
      << "unmarking frees exactly its cells";
  // A bag change drops every mark and maps the bag again.
  Bag(2, kLamp);
  TTradeServices().RefreshUtensilBuyWindow();
  EXPECT_EQ(buy_->Slots[1]->Marked + buy_->Slots[3]->Marked, 0);
  EXPECT_EQ(CoveredCells(), std::vector<int32_t>{2});
}

TEST_F(UtensilStallTest, TheBagMapKeepsInsideFiveColumnsAndTenRows) {
  struct Case {
    const char* Name;
    std::vector<std::pair<int32_t, uint16_t>> Carried;
    uint16_t Wanted;
    int32_t Place;
  };
  std::vector<std::pair<int32_t, uint16_t>> allButLast;
  for (int32_t s = 1; s <= 49; ++s) allButLast.push_back({s, kLamp});
  // The rail is four wide but stops at the row's edge. Had it run on into cell 6, the beam would
  // land at 7 instead. The pole at cell 50 would need an eleventh row, so the answer is 0, meaning
  // no place.
  const Case cases[] = {
      {"three wide skips columns 4 and 5", {{1, kLamp}, {2, kLamp}, {3, kLamp}}, kBeam, 6},
      {"a rail in column 3 covers only 3..5", {{3, kRail}}, kBeam, 6},
      {"one by two with only cell 50 free", allButLast, kPole, 0},
      {"one cell fits in cell 50", allButLast, kLamp, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    for (int32_t s = 1; s <= 50; ++s) P().Bag[s] = actors::TThing(static_cast<uint8_t>(s));
    for (const auto& [slot, id] : c.Carried) Put(slot, id, 1);
    // The two calls together rebuild the map from the present bag. Nothing of the previous case's
    // cells may remain, or the places found would shift.
    buy_->ClearSlots();
    buy_->MarkBagCells();
    EXPECT_EQ(buy_->FindFreePlace(c.Wanted), c.Place);
  }
  // The rail standing in column 3 marks columns 3..5 of its row, no more.
  for (int32_t s = 1; s <= 50; ++s) P().Bag[s] = actors::TThing(static_cast<uint8_t>(s));
  Put(3, kRail, 1);
  buy_->ClearSlots();
  buy_->MarkBagCells();
  EXPECT_EQ(CoveredCells(), (std::vector<int32_t>{3, 4, 5}));
}

TEST_F(UtensilStallTest, AFullBagRefusesTheChoice) {
  for (int32_t s = 1; s <= 49; ++s) Put(s, kLamp, 1);
  ASSERT_TRUE(Receive(Goods({{.Slot = 9, .ItemId = kPole, .Count = 1, .Price = 5}})));
  EXPECT_EQ(buy_->W, 211);
  Choose(1);
  EXPECT_EQ(LastNotice(), B("物品欄已滿"));
  EXPECT_EQ(buy_->Slots[1]->Marked, 0);
}

TEST_F(UtensilStallTest, BuyingChecksTheGoldAgainstPriceTimesCount) {
  ASSERT_TRUE(Receive(Goods({{.Slot = 7, .ItemId = kLamp, .Count = 1, .Price = 100},
                             {.Slot = 9, .ItemId = kLamp, .Count = 3, .Price = 100}})));
  EXPECT_EQ(buy_->W, 392);
  buy_->BuyClick();
  EXPECT_TRUE(Sent().empty()) << "nothing marked";
  Choose(1);
  Choose(2);
  // The total is 100 * 1 + 100 * 3 = 400, which is why 399 gold is refused and 400 is enough.
  EXPECT_EQ(buy_->MarkedTotal(), 400);
  widgets::TQo_HInputDevice device;
  buy_->FramePass(device);
  EXPECT_EQ(buy_->Total->Text, "200") << "the window shows the prices, not times their counts";
  P().Gold = 399;
  buy_->BuyClick();
  EXPECT_EQ(LastNotice(), B("身上金錢不足夠"));
  EXPECT_TRUE(Sent().empty());
  // The gold is still 399 here, so getting the mini-game notice shows that this check comes before
  // the one for gold.
  owners_.Game = true;
  buy_->BuyClick();
  EXPECT_EQ(LastNotice(), B("目前禁止此功能"));
  owners_.Game = false;
  P().Gold = 400;
  buy_->BuyClick();
  // After 23/68 come the seller's id in four bytes, 4321 being 0x10E1, and then a slot and count
  // for each marked utensil. The slots are the seller's 7 and 9, not the window's 1 and 2, and no
  // price is sent.
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({23, 68, 0xE1, 0x10, 0, 0, 7, 1, 9, 3})});
  EXPECT_FALSE(buy_->Visible);
  EXPECT_EQ(buy_->Slots[1]->ItemId, 0) << "hiding resets the window";
}

TEST_F(UtensilStallTest, GoodsBodiesCutOrLong) {
  std::vector<net::UtensilStallGoods::Goods> four(4, {.Slot = 1, .ItemId = kLamp, .Count = 1, .Price = 1});
  ASSERT_TRUE(Receive(Goods(four)));
  EXPECT_EQ(buy_->W, 572) << "a fourth record is dropped";
  EXPECT_EQ(buy_->Slots[3]->ItemId, kLamp);
  // 14 bytes of a record: whole records only, so none: the one-utensil
  // layout, and the goods of the message before are gone.
  std::string cut = Goods({{.Slot = 1, .ItemId = kLamp, .Count = 1, .Price = 1}});
  cut.resize(cut.size() - 1);
  // Unlike a cut sale report, a cut goods message is still accepted, with the incomplete record
  // left out.
  ASSERT_TRUE(Receive(cut));
  EXPECT_EQ(buy_->W, 211);
  for (int32_t i : {1, 2, 3}) EXPECT_EQ(buy_->Slots[static_cast<size_t>(i)]->ItemId, 0);
  Choose(1);
  buy_->BuyClick();
  EXPECT_TRUE(Sent().empty()) << "nothing to choose";
}

}  // namespace
}  // namespace trade
