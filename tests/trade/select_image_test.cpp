// The stall goods slot: the card's hint by days or points, the goods' values
// kept, the card's cleared, and the widget never dragged.
#include "trade/select_image.h"

#include <gtest/gtest.h>

#include "base/big5_text.h"
#include "net/messages/trade/stall_goods_messages.h"
#include "testkit/widget_harness.h"
#include "trade/stall_buy_form.h"

namespace trade {
namespace {

// Feeds goods and cards into a slot widget and compares what the slot then holds. CardText is
// checked alone first; the second test drives one slot through goods, card, Clear and card again.
// The days and points behind the slot's hint come from the purchase form living in the same test,
// not from the goods record.
class SelectImageTest : public testkit::WidgetFixture {};

TEST_F(SelectImageTest, TheCardHintNamesDaysElsePoints) {
  struct Case {
    uint16_t Days, Points;
    const char* Text;
  };
  for (const Case& c : {Case{30, 500, "Tamsk儲值卡30天"}, Case{0, 500, "Tamsk儲值卡500點"}, Case{0, 0, "Tamsk儲值卡"}})
    EXPECT_EQ(CardText(c.Days, c.Points), base::Big5Text(c.Text));
}

TEST_F(SelectImageTest, GoodsKeepTheirValuesTheCardNone) {
  TWy_BuyItemStallForm buy;
  buy.CardDays = 30;
  TWy_SelectImage slot;
  slot.Name = "ItemStallSelectedItem";
  const net::StallGoods::Goods goods{.Slot = 3,
                                     .ItemId = 40001,
                                     .Count = 9,
                                     .Wear = 7,
                                     .Price = 1,
                                     .ExtByteB = 2,
                                     .PlusLevel = 4,
                                     .InlaidId = 52001,
                                     .ExpireTime = 5.5,
                                     .Refine = 3,
                                     .Adjust = 0x12,
                                     .LookId = 0,
                                     .Echo = 0,
                                     .Instance = 77};
  // The last argument is the count kept, so 5 wins over the record's 9. PlusLevel 4 lands in the
  // slot's ExtByteB, where the record's own ExtByteB of 2 does not, and Refine 3 becomes the
  // slot's PlusLevel.
  slot.SetGoods(2, goods, 5);
  EXPECT_EQ(slot.Number, 2);
  EXPECT_EQ(slot.Count, 5);
  EXPECT_EQ(slot.ExtByteB, 4);
  EXPECT_EQ(slot.ExtWordB, 52001);
  EXPECT_EQ(slot.PlusLevel, 3);
  EXPECT_EQ(slot.ExtByteC, 0x12);
  EXPECT_EQ(slot.ExtInt, 77);

  // Wear 9 and PlusLevel 4 are given here so that the zeros below show the card dropping them, not
  // an empty record.
  slot.SetGoods(0, {.Slot = kCardSlot, .ItemId = kCardItem, .Wear = 9, .PlusLevel = 4}, 1);
  EXPECT_EQ(slot.Count, 1);
  EXPECT_EQ(slot.Wear, 0);
  EXPECT_EQ(slot.ExtByteB, 0);
  EXPECT_EQ(slot.Hint, base::Big5Text("Tamsk儲值卡30天"));

  slot.Mark = 1;
  slot.Clear();
  EXPECT_EQ(slot.ItemId, 0);
  EXPECT_EQ(slot.Mark, 0);
  EXPECT_EQ(slot.Draggable, 0) << "a press starts no drag";

  buy.CardDays = 0;
  slot.SetGoods(0, {.Slot = kCardSlot, .ItemId = kCardItem}, 1);
  // CardText(0, 0) still gives the bare card name, but the slot leaves its hint empty in that
  // case.
  EXPECT_EQ(slot.Hint, "") << "neither days nor points: no hint";
  buy.CardPoints = 500;
  slot.SetGoods(0, {.Slot = kCardSlot, .ItemId = kCardItem}, 1);
  EXPECT_EQ(slot.Hint, base::Big5Text("Tamsk儲值卡500點"));
}

}  // namespace
}  // namespace trade
