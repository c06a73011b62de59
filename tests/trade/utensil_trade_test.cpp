// The utensil trade: marking utensils in the bag, the offer laid down with
// its ascending slots, agreeing, cancelling that waits for the server, the
// other side's utensils placed in the grid, and the request's own order.
#include "trade/trade_utensil_form.h"

#include <gtest/gtest.h>

#include "items/bag/bag_busy.h"
#include "net/messages/trade/trade_messages.h"
#include "peer_trade_fixture.h"
#include "testkit/bytes.h"
#include "trade/trade_manage.h"

namespace trade {
namespace {

using testkit::Bytes;

enum : uint16_t {
  kUtensilTradeLamp = 22001,    // class 29, one cell
  kUtensilTradeCart = 22002,    // class 39, a vehicle, 2 x 3
  kUtensilTradeLoom = 22003,    // class 30, 2 x 2
  kUtensilTradeSealed = 22004,  // class 29, not transferable
  kUtensilTradePotion = 22005,  // no utensil
};

// The constructor writes the item table and installs the people first, registers the trade
// messages to manage_, and builds the form last. manage_ is declared before form_, so the form is
// destroyed first.
class UtensilTradeTest : public test::PeerTradeTest {
 public:
  UtensilTradeTest() {
    WriteItems(
        {{.Id = kUtensilTradeLamp, .NameUtf8 = "燈", .Picture = 501, .Kind = 1, .Class = 29},
         {.Id = kUtensilTradeCart, .NameUtf8 = "車", .Picture = 501, .Kind = 1, .Class = 39, .Width = 2, .Height = 3},
         {.Id = kUtensilTradeLoom, .NameUtf8 = "機", .Picture = 501, .Kind = 1, .Class = 30, .Width = 2, .Height = 2},
         {.Id = kUtensilTradeSealed, .NameUtf8 = "封", .Picture = 501, .Kind = 1, .Class = 29, .Flags = 0x02},
         {.Id = kUtensilTradePotion, .NameUtf8 = "藥", .Picture = 501, .Kind = 1}});
    InstallPeople();
    RegisterPartnerTradeMessages(connect_, manage_);
    form_ = std::make_unique<TWy_TradeUtensilForm>();
    P().Gold = 1000;
  }
  // The form is refreshed from the role window after the bag changes, so an item has to be put
  // down through here before its slot is clicked.
  void Bag(int32_t slot, uint16_t id) {
    Put(slot, id, 1);
    role_->CopyFromRoleWindow();
    form_->CopyFromRoleWindow();
  }
  // Plays the server's opening message, then empties the sent and notice records, so later checks
  // count from an open window. A failing ASSERT leaves just this helper; the test body still runs
  // on.
  void Open() {
    Other();
    ASSERT_TRUE(Receive(net::TradePlayer{.Sub = 40, .PlayerId = kOtherId}.Encode()));
    ASSERT_TRUE(form_->Visible);
    Sent().clear();
    rec_.Notices.clear();
  }

  TTradeFNpcManage manage_;
  std::unique_ptr<TWy_TradeUtensilForm> form_;
};

TEST_F(UtensilTradeTest, ThreeMarksGoOutAscendingAndOkSendsOnce) {
  Open();
  for (int32_t slot : {12, 3, 7}) Bag(slot, kUtensilTradeLamp);
  for (int32_t slot : {12, 3, 7}) form_->BagSlotClick(slot);
  EXPECT_EQ(form_->MarkedCount, 3);
  EXPECT_EQ(items::BagBusy(3), 2);
  form_->OwnGold->SetText("256");
  form_->OkClick();
  form_->OkClick();
  // The slots were clicked as 12, 3, 7 but go out ascending behind the money: 256 is 0x100,
  // written low byte first as 0, 1, 0, 0. Comparing the whole list also shows that the second
  // OkClick sent nothing.
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({25, 41, 0, 1, 0, 0, 3, 7, 12})});
  EXPECT_FALSE(form_->OkButton->Visible);
  EXPECT_TRUE(form_->TradeButton->Visible);
  form_->BagSlotClick(3);
  EXPECT_EQ(items::BagBusy(3), 2) << "the offer is down: the marks stay";
  form_->TradeClick();
  // Sub 42 carries a code: 1 agrees here, 2 is what the close button sends, and 3, when received,
  // means the other side cancelled.
  EXPECT_EQ(LastSent(), Bytes({25, 42, 1}));
  EXPECT_FALSE(form_->TradeButton->Visible);
}

TEST_F(UtensilTradeTest, MarkingFollowsTheUtensilRules) {
  Open();
  Bag(1, kUtensilTradeLamp);
  Bag(2, kUtensilTradePotion);
  Bag(3, kUtensilTradeSealed);
  struct Case {
    int32_t Slot;
    const char* Notice;
    uint8_t Busy;
    uint8_t Marked;
  };
  const Case cases[] = {
      {1, "", 2, 1},
      {1, "", 0, 0},  // a second click unmarks
      {2, "此物品不得做器具交易", 0, 0},
      {3, "為不可轉讓的物品, 無法交易", 0, 0},
      {4, "", 0, 0},  // an empty slot
  };
  // The cases share one form and run in order: the first marks slot 1 and the second unmarks it,
  // which brings MarkedCount back to 0 for the slots after it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Slot);
    // Without this, a case that expects no notice could read the one left by an earlier case.
    rec_.Notices.clear();
    form_->BagSlotClick(c.Slot);
    EXPECT_EQ(LastNotice(), B(c.Notice));
    EXPECT_EQ(items::BagBusy(c.Slot), c.Busy);
    EXPECT_EQ(form_->MarkedCount, c.Marked);
  }
}

TEST_F(UtensilTradeTest, CancellingWaitsForTheServerWhichHidesAndReleases) {
  Open();
  Bag(5, kUtensilTradeLamp);
  form_->BagSlotClick(5);
  // The close button just sends the cancel code; the window stays open until the server's answer
  // comes in, which hides it and frees slot 5.
  form_->CloseButton->OnClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({25, 42, 2})});
  EXPECT_TRUE(form_->Visible);
  ASSERT_TRUE(Receive(net::TradeState{.Sub = 42, .Code = 3}.Encode()));
  EXPECT_FALSE(form_->Visible);
  EXPECT_EQ(LastNotice(), B("對方取消交易"));
  EXPECT_EQ(items::BagBusy(5), 0);
  EXPECT_EQ(Sent().size(), 1u) << "the verdict's hide sends nothing";
  // Esc or a group hide releases the marks like the verdict and sends nothing.
  Open();
  form_->BagSlotClick(5);
  ASSERT_EQ(items::BagBusy(5), 2);
  form_->Hide();
  EXPECT_FALSE(form_->Visible);
  EXPECT_EQ(items::BagBusy(5), 0);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(UtensilTradeTest, TheOtherOfferTakesFirstFreeCellsOfItsSize) {
  Open();
  net::UtensilOffer offer{.Money = 90,
                          .Utensils = {{.ItemId = kUtensilTradeLoom, .ExtInt = 5, .ExtWordA = 6, .Wear = 7},
                                       {.ItemId = kUtensilTradeLamp}}};
  ASSERT_TRUE(Receive(offer.Encode()));
  EXPECT_EQ(form_->PeerGold->Text, "90");
  // Cells count from 1 in rows of five, so the 2 x 2 loom placed at cell 1 also covers 2, 6 and 7.
  // All four name owner 1, and the lamp then goes to cell 3, the next free one.
  for (int32_t cell : {1, 2, 6, 7}) EXPECT_EQ(form_->PeerGrid.Cell(cell).Owner, 1) << cell;
  const items::TNB_EquipImage& loom = *form_->PeerImages[1];
  EXPECT_EQ(loom.W, 66);
  EXPECT_EQ(loom.H, 66);
  EXPECT_EQ(loom.ItemId, kUtensilTradeLoom);
  EXPECT_EQ(loom.ExtInt, 5);
  EXPECT_EQ(loom.Wear, 7);
  EXPECT_EQ(form_->PeerImages[3]->ItemId, kUtensilTradeLamp);
  // Carts of 2 x 3 never take the fifth column: 1, 3, 16, 18, 31.
  form_->Show();
  net::UtensilOffer carts{.Money = 0, .Utensils = {}};
  // Two carts fill columns 1 to 4 of the first three rows. A third would stick out at column 5, so
  // it starts in row 4 at 3 * 5 + 1 = 16, and the fifth in row 7 at 6 * 5 + 1 = 31.
  for (int i = 0; i < 5; ++i) carts.Utensils.push_back({.ItemId = kUtensilTradeCart});
  ASSERT_TRUE(Receive(carts.Encode()));
  EXPECT_EQ(form_->PeerImages[1]->ItemId, kUtensilTradeCart);
  EXPECT_EQ(form_->PeerImages[3]->ItemId, kUtensilTradeCart);
  EXPECT_EQ(form_->PeerImages[16]->ItemId, kUtensilTradeCart);
  EXPECT_EQ(form_->PeerImages[18]->ItemId, kUtensilTradeCart);
  EXPECT_EQ(form_->PeerImages[31]->ItemId, kUtensilTradeCart);
}

TEST_F(UtensilTradeTest, OpeningShowsTheWindowEvenForAStallKeeper) {
  P().ItemStallOpen = true;
  // Open() is not used here, as it clears the notice this test reads.
  Other();
  ASSERT_TRUE(Receive(net::TradePlayer{.Sub = 40, .PlayerId = kOtherId}.Encode()));
  EXPECT_TRUE(form_->Visible);
  EXPECT_EQ(LastNotice(), B("擺攤中，取消動作"));
  EXPECT_EQ(form_->PeerName->Text, "");
  form_->OkClick();
  EXPECT_TRUE(Sent().empty());
}

TEST_F(UtensilTradeTest, TheRequestHasItsOwnOrder) {
  TTradeUtensilManage requests;
  player::TBasePlayer& other = Other();
  owners_.Cursor = kUtensilTradeCursor;
  other.Fishing = 1;
  owners_.Game = true;
  requests.RequestUtensilTrade(kOtherId);
  EXPECT_EQ(LastNotice(), B("對方釣魚中")) << "fishing comes before the mini-game";
  other.Fishing = 0;
  requests.RequestUtensilTrade(kOtherId);
  // With the fishing state gone, the mini-game alone is enough to answer with the cancel code
  // instead of a request.
  EXPECT_EQ(LastSent(), Bytes({25, 42, 2}));
  owners_.Game = false;
  requests.RequestUtensilTrade(kOtherId);
  // The player id follows as four bytes, low byte first: 0xE1, 0x10, 0, 0 is 0x10E1, or 4321.
  EXPECT_EQ(LastSent(), Bytes({25, 40, 0xE1, 0x10, 0, 0}));
}

}  // namespace
}  // namespace trade
