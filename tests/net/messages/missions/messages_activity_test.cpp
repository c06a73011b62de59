/*
 * Checks how activity records become text for the player and where a bad one is refused. An
 * InstantPurchase filled by one of two small builders goes through InstantPurchaseLine with a
 * name, and the Big5 line that comes back is compared whole. Notices are looked up by sub-code and
 * kind, where an unlisted pair gives nothing. The talk order's slot limit is checked through an
 * encode and a decode.
 */
#include <gtest/gtest.h>

#include "base/big5_text.h"
#include "base/fault.h"
#include "net/messages/missions/activity_messages.h"

namespace net {
namespace {

using base::Big5Text;

InstantPurchase Named(uint8_t kind, uint16_t id, uint32_t points) {
  InstantPurchase purchase;
  purchase.Kind = kind;
  purchase.Id = id;
  purchase.Points = points;
  return purchase;
}

// Kind 3 is the purchase that lists resources; it is shown without a name, so Id keeps its
// default.
InstantPurchase Resources(uint32_t points, uint32_t ore, uint32_t gold, uint32_t food, uint32_t population) {
  InstantPurchase purchase;
  purchase.Kind = 3;
  purchase.Points = points;
  purchase.Ore = ore;
  purchase.Gold = gold;
  purchase.Food = food;
  purchase.Population = population;
  return purchase;
}

TEST(ActivityMessages, InstantPurchaseLines) {
  struct Case {
    InstantPurchase purchase;
    std::string name;
    std::string line;
  };
  // A resource or cost of 0 is left out of the line, so all zeros leave just the opening words.
  // Points wrap as ore does: 70,000 - 65,536 = 4,464. In the last case the name is 1 + 20 = 21
  // bytes and 完成 brings it to 25; one more character would make 27.
  const Case cases[] = {
      {Resources(0, 0, 0, 0, 0), "", Big5Text("立即取得")},
      // Each value is its low 16 bits: 65,537 ore is 1.
      {Resources(30, 65537, 0, 5, 0), "", Big5Text("立即取得礦1個 糧5個 花費商城點數30點")},
      {Named(1, 3, 70000), Big5Text("城牆"), Big5Text("城牆完成扣點成功需花費點數4464點")},
      // The name and "完成扣點成功" together are cut to 26 bytes on a whole
      // character: 25 here.
      {Named(2, 9, 5), "a" + Big5Text("一二三四五六七八九十"),
       "a" + Big5Text("一二三四五六七八九十完成需花費點數") + "5" + Big5Text("點")},
  };
  for (const Case& c : cases) EXPECT_EQ(InstantPurchaseLine(c.purchase, c.name), c.line);
  InstantPurchase making;
  making.Kind = 4;
  EXPECT_FALSE(InstantPurchaseLine(making, ""));
}

TEST(ActivityMessages, NoticesBySubAndKind) {
  EXPECT_EQ(ActivityNotice(26, 1), (TimedNotice{"目前活動未開始", 2000}));
  EXPECT_EQ(ActivityNotice(26, 2), (TimedNotice{"參加活動需滿10級以上", 2000}));
  EXPECT_EQ(ActivityNotice(26, 3), (TimedNotice{"目前無活動進行", 2000}));
  EXPECT_FALSE(ActivityNotice(26, 4));
  EXPECT_EQ(ActivityNotice(27, 0), (TimedNotice{"等級未滿十級無法使用都市系統", 2000}));
  EXPECT_EQ(ActivityNotice(29, 0), (TimedNotice{"扣點失敗", 2000}));
  EXPECT_EQ(ActivityNotice(32, 0), (TimedNotice{"本功能目前不開放", 2000}));
  EXPECT_EQ(ActivityNotice(33, 0), (TimedNotice{"累積熟練度不足，無法學習", 2000}));
  EXPECT_FALSE(ActivityNotice(28, 0));
}

TEST(ActivityMessages, NpcSlotAboveOneHundredFaults) {
  // Encoding does not check the slot: 101 is written without a fault, and the limit acts when the
  // body is decoded.
  const std::string last = NpcTalkOrder{100}.Encode();
  const std::string beyond = NpcTalkOrder{101}.Encode();
  EXPECT_EQ(NpcTalkOrder::Decode(BodyReader(last)).Slot, 100);
  EXPECT_THROW(NpcTalkOrder::Decode(BodyReader(beyond)), RangeFault);
}

}  // namespace
}  // namespace net
