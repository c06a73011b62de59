// The lines the dispatcher handles itself for owners whose windows come
// later: fixed notices, the modal ones, the message box and the instant
// purchase line, each through the real dispatcher.
#include <gtest/gtest.h>

#include "messages_fakes.h"
#include "net/routes.h"
#include "seams/shell.h"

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

}  // namespace
}  // namespace net::testing
