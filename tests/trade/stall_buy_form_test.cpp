// The item stall purchase window as far as it is built: the server's goods
// show it for their seller (a card offer first, six rows at most), the close
// buttons hide it, and the trade owner answers whose goods it shows.
#include "trade/stall_buy_form.h"

#include <gtest/gtest.h>

#include "base/service.h"
#include "net/message_groups.h"
#include "net/messages/trade/stall_goods_messages.h"
#include "net/protocol.h"
#include "testkit/widget_harness.h"
#include "trade/trade_seams.h"

namespace trade {
namespace {

// Sends encoded goods messages through a connection and checks the window and the trade services
// that answer for it. DispatchMsg reaches the form through the handlers the fixture registers, and
// the services then report the form's state, so both are alive together in each test. ServerChosen
// outlives a single test, so the fixture sets it and the destructor puts it back to false.
class StallBuyFormTest : public testkit::WidgetFixture {
 protected:
  StallBuyFormTest() {
    net::ServerChosen = true;
    RegisterStallGoodsMessages(connect);
  }
  ~StallBuyFormTest() override { net::ServerChosen = false; }
  static net::StallGoods::Goods Goods(uint8_t slot) {
    return {.Slot = slot, .ItemId = 40001, .Count = 3, .Price = 100};
  }

  net::TFConnect connect;
  TWy_BuyItemStallForm form;
  TTradeServices trade;
};

TEST_F(StallBuyFormTest, TheGoodsShowTheWindowForTheirSeller) {
  struct Case {
    const char* Name;
    int32_t CardPrice;
    std::size_t Goods;
    std::size_t Rows;
    uint8_t FirstSlot;
  };
  // Room is counted in rows, card included: with a card and 8 goods, the card takes row 0 and
  // goods 1 to 5 fill the other five. Slot 99 marks the card's row.
  const Case cases[] = {
      {"two goods", 0, 2, 2, 1},
      {"a card offer takes row 0", 500, 2, 3, 99},
      {"rows past the sixth are not kept", 0, 8, 6, 1},
      {"with a card five goods fit", 500, 8, 6, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    net::StallGoods goods{
        .SellerId = 4321, .CardDays = 0x10007, .CardPoints = 0, .CardPrice = c.CardPrice, .Offered = {}};
    for (std::size_t i = 1; i <= c.Goods; ++i) goods.Offered.push_back(Goods(static_cast<uint8_t>(i)));
    ASSERT_TRUE(connect.DispatchMsg(goods.Encode()));
    EXPECT_TRUE(form.Visible);
    EXPECT_EQ(form.SellerId, 4321u);
    EXPECT_EQ(form.CardDays, 7) << "the low 16 bits count";
    EXPECT_EQ(form.RowCount, c.Rows);
    EXPECT_EQ(form.Rows[0].Slot, c.FirstSlot);
    if (c.CardPrice != 0) {
      EXPECT_EQ(form.Rows[0].ItemId, TWy_BuyItemStallForm::kCardItem);
      EXPECT_EQ(form.Rows[0].Price, c.CardPrice);
      EXPECT_EQ(form.Rows[1], Goods(1));
    }
    EXPECT_TRUE(trade.StallBuyShown());
    EXPECT_EQ(trade.StallBuyKeeper(), 4321u);
  }
  // A cut goods record is not read.
  std::string cut =
      net::StallGoods{.SellerId = 9, .CardDays = 0, .CardPoints = 0, .CardPrice = 0, .Offered = {Goods(5)}}.Encode();
  // One byte short, the only record is dropped whole, yet the message still counts as handled and
  // its header takes effect: seller 9, with the rows of the last case gone.
  cut.pop_back();
  ASSERT_TRUE(connect.DispatchMsg(cut));
  EXPECT_EQ(form.SellerId, 9u);
  EXPECT_EQ(form.RowCount, 0u);
}

TEST_F(StallBuyFormTest, EitherCloseButtonHidesAndShowingAgainClears) {
  for (widgets::TQo_FixedButton* close : {form.CloseButton, form.CloseSmallButton}) {
    ASSERT_TRUE(connect.DispatchMsg(
        net::StallGoods{.SellerId = 4321, .CardDays = 0, .CardPoints = 0, .CardPrice = 0, .Offered = {Goods(1)}}
            .Encode()));
    close->OnClick();
    EXPECT_FALSE(form.Visible);
    EXPECT_FALSE(trade.StallBuyShown());
    EXPECT_EQ(trade.StallBuyKeeper(), 0u) << "a hidden window shows nobody's goods";
    // Shown without a message, the window must not bring back seller 4321 and the row it held
    // before it was closed.
    form.Show();
    EXPECT_EQ(form.SellerId, 0u);
    EXPECT_EQ(form.RowCount, 0u);
    form.Hide();
  }
  // The browse owner is a value of its own: it is kept here while the window is hidden and the
  // keeper is 0.
  trade.SetBrowseOwner(55);
  EXPECT_EQ(trade.BrowseOwner(), 55u);
}

}  // namespace
}  // namespace trade
