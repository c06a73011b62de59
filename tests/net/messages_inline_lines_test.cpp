// The lines the dispatcher handles itself for owners whose windows come
// later: fixed notices, the modal ones, the marriage record, the message box
// and the instant purchase line, each through the real dispatcher.
#include <gtest/gtest.h>

#include <bit>

#include "messages_fakes.h"
#include "net/routes.h"
#include "seams/shell.h"
#include "testkit/little_endian.h"

namespace net::testing {
namespace {

class InlineLinesTest : public RoadTest {
 protected:
  std::vector<std::string> Received(const std::string& body) {
    fakes.Calls.clear();
    EXPECT_TRUE(Receive(body));
    return fakes.Calls;
  }
};

std::string Notice(const char* utf8, int ms) { return "notice " + Big5(utf8) + " " + std::to_string(ms); }
std::string Modal(const char* utf8, int ms) { return "modal notice " + Big5(utf8) + " " + std::to_string(ms); }

std::string Le32(uint32_t value) {
  std::vector<uint8_t> bytes;
  testkit::PutLe32(bytes, value);
  return {bytes.begin(), bytes.end()};
}
std::string Le64(double value) {
  const auto bits = std::bit_cast<uint64_t>(value);
  return Le32(static_cast<uint32_t>(bits)) + Le32(static_cast<uint32_t>(bits >> 32));
}

// Every line of the table is the dispatcher's own (no owner's handler is
// registered here) and shows what its code says; codes outside show nothing.
TEST_F(InlineLinesTest, FixedNoticesByGroupAndCode) {
  struct Case {
    std::string body;
    std::vector<std::string> calls;
  } cases[] = {
      {Bytes({61, 4}), {"talk 0 " + Big5("樂透號碼已開出，請至樂賭場查詢") + " 0 255"}},
      {Bytes({61, 5, 1}), {Notice("兌獎時間時間是開獎日20:00到下次開獎日18:00前喔!", 2200)}},
      {Bytes({61, 5, 2}), {Notice("你身上太多錢了", 1200)}},
      {Bytes({61, 5, 3}), {Notice("本期樂透你沒中獎", 1200)}},
      {Bytes({61, 5, 4}), {Notice("這一期還沒開獎哦", 1200)}},
      {Bytes({61, 5, 5}), {Notice("已經停止下注了，請下期再來吧!", 1200)}},
      {Bytes({61, 5, 6}), {Notice("已經沒有可兌獎的彩卷，請等待下期開獎", 1200)}},
      {Bytes({61, 5, 7}), {Notice("請先兌獎上ㄧ期的彩卷再下注吧", 1200)}},
      {Bytes({61, 5, 8}), {Notice("現在為樂透機器維護時間，請稍待!", 1200)}},
      {Bytes({61, 5, 9}), {Notice("因物品欄己滿,隔日補發", 1200)}},
      {Bytes({61, 5, 0}), {}},
      {Bytes({61, 5, 10}), {}},
      {Bytes({65, 2}), {Notice("本場景小木屋數已達上限，不能再新增小木屋!!!", 2000)}},
      {Bytes({65, 8}), {Notice("此帳棚, 目前禁止進入", 1500)}},
      {Bytes({67, 3}), {Notice("兌換獎品失敗, 或已經兌換過", 2000)}},
      {Bytes({67, 4}), {Notice("已經有相同的夥伴, 交易失敗", 2000)}},
      {Bytes({82, 5}), {Notice("超過三筆留言，無法新增訊息", 1300)}},
      {Bytes({82, 16}), {Notice("無刪除此信件之權限", 1300)}},
      {Bytes({83, 1}), {Notice("身上夥伴欄位不足，無法開啟夥伴蛋", 1500)}},
      {Bytes({83, 2}), {Notice("身上已有相同的夥伴", 1500)}},
      {Bytes({83, 3}), {Notice("帳棚已有相同夥伴", 1500)}},
      {Bytes({83, 4}), {Notice("夥伴寄存員已有相同夥伴", 1500)}},
      {Bytes({83, 5}), {Notice("身上夥伴欄位不足，無法使用夥伴兌換卷", 1500)}},
      {Bytes({88, 26, 2}), {Modal("參加活動需滿10級以上", 2000)}},
      {Bytes({88, 26, 4}), {}},
      {Bytes({88, 33}), {Modal("累積熟練度不足，無法學習", 2000)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::vector<uint8_t>(c.body.begin(), c.body.end())));
    const Route* route =
        FindRoute(Direction::ToClient, static_cast<uint8_t>(c.body[0]), static_cast<uint8_t>(c.body[1]));
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(route->Owns, Owner::Net);
    EXPECT_EQ(Received(c.body), c.calls);
  }
  // A body that ends before the code it reads is the one error line, and the
  // next body is handled.
  EXPECT_FALSE(Receive(Bytes({61, 5})));
  EXPECT_FALSE(Receive(Bytes({88, 26})));
  EXPECT_EQ(ErrorLines(), 2);
  EXPECT_EQ(Received(Bytes({82, 6})), std::vector<std::string>{Notice("留言版空間已滿，無法新增訊息", 1300)});
}

// 45/1 stores the spouse and the time before its notice; a time the body
// does not hold whole is no time; the divorce clears the whole record.
TEST_F(InlineLinesTest, MarriageRecordBeforeItsNotices) {
  const std::string married = Bytes({45, 1, 0}) + Le32(5001) + Le64(46000.5);
  EXPECT_EQ(Received(married), (std::vector<std::string>{"spouse 5001 92001", Notice("結婚成功", 2000)}));
  EXPECT_EQ(Received(married.substr(0, 14)), (std::vector<std::string>{"spouse 5001 0", Notice("結婚成功", 2000)}));
  EXPECT_EQ(Received(Bytes({45, 1, 4})), std::vector<std::string>{Notice("Server紀錄飽和", 2000)});
  EXPECT_EQ(Received(Bytes({45, 2, 1, 0, 0, 0, 0})),
            (std::vector<std::string>{"spouse 0 0", "marriage state 0", Notice("離婚成功", 2000)}));
  EXPECT_EQ(Received(Bytes({45, 2, 1, 0, 0, 0, 1})), std::vector<std::string>{Notice("玩家單身", 2000)});
  EXPECT_EQ(Received(Bytes({45, 3}) + Le32(6001) + Le64(1.0) + Bytes({2})),
            (std::vector<std::string>{"spouse 6001 2", "marriage state 2"}));
  EXPECT_FALSE(Receive(Bytes({45, 3}) + Le32(6001) + Le64(1.0)));  // the state byte is missing
  EXPECT_EQ(Received(Bytes({45, 13, 7})), std::vector<std::string>{"marriage state 7"});
  fakes.Cached[77] = Big5("阿明");
  EXPECT_EQ(Received(Bytes({45, 9}) + Le32(77) + Le32(1200)),
            std::vector<std::string>{"notice " + Big5("收來賓 ") + Big5("阿明") + Big5(" 禮金 ") + "1200" +
                                     Big5(" 金") + " 2000"});
  EXPECT_EQ(Received(Bytes({45, 8, 2})), std::vector<std::string>{Notice("對方不願意與你結為夫妻", 2000)});
}

}  // namespace
}  // namespace net::testing
