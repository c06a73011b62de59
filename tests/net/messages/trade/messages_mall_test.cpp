/*
 * Pins the mall's refusal notices and the 8/12 cart body: a known code gives a text with its time,
 * a code without a text gives an empty result, and a cart must come back from its own bytes
 * unchanged.
 */
#include <gtest/gtest.h>

#include "base/fault.h"
#include "net/messages/trade/mall_messages.h"

namespace net {
namespace {

TEST(MallMessages, RefusalNoticesBySub) {
  EXPECT_EQ(EightTwelveNotice(2), (TimedNotice{"擁有點數不足，無法交易", 1500}));
  EXPECT_EQ(EightTwelveNotice(7), (TimedNotice{"擁有點數不足", 1500}));
  EXPECT_EQ(EightTwelveNotice(8), (TimedNotice{"伺服器忙碌中", 1500}));
  EXPECT_FALSE(EightTwelveNotice(5));
  EXPECT_EQ(EggNotice(1), (TimedNotice{"身上夥伴欄位不足，無法開啟夥伴蛋", 1500}));
  EXPECT_EQ(EggNotice(5), (TimedNotice{"身上夥伴欄位不足，無法使用夥伴兌換卷", 1500}));
  EXPECT_FALSE(EggNotice(6));
}

// The 8/12 cart's count says how many pairs follow; a cut pair faults.
TEST(MallMessages, EightTwelveCartRoundTrips) {
  const EightTwelveCart cart{{{3, 1}, {5, 2}}};
  const std::string body = cart.Encode();
  EXPECT_EQ(EightTwelveCart::Decode(BodyReader(body)).Pairs, cart.Pairs);
  // The view owns no bytes, so body has to stay alive while it is read.
  EXPECT_THROW(EightTwelveCart::Decode(BodyReader(std::string_view(body).substr(0, 6))), RangeFault);
}

}  // namespace
}  // namespace net
