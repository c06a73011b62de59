// The console's own controls and buttons, its timed broadcasts paced by the
// test clock over the loopback server, and the tools' bodies on the wire
// against their golden bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../shell/connection/wire_body.h"
#include "net/messages/tools/gm_console_messages.h"
#include "platform/system/text_codec.h"
#include "tools_fixture.h"

namespace tools::testing {
namespace {

using ConsoleLines = std::vector<std::string>;
using testkit::BodyPattern;
using testkit::LoopbackScript;

ConsoleLines Utf8(const ConsoleLines& lines) {
  ConsoleLines out;
  for (const std::string& line : lines) out.push_back(platform::Big5ToUtf8(line));
  return out;
}

class ConsoleTest : public ToolsFixture {
 protected:
  // Program frames 30 ms apart: the server's step, the frame's broadcast
  // step, then the connection's.
  bool BroadcastFrames(const std::function<bool()>& until) {
    return testkit::PumpUntil(
        [&] {
          clock_.Advance(30);
          server_->Step();
          tools_.BroadcastTick();
          conn_.FrameStep();
        },
        until, 20000);
  }
  void Connect(LoopbackScript script) {
    protocol_.SetOutgoingSink(&conn_);
    Start(std::move(script));
    ASSERT_TRUE(Pump([&] { return server_->ClientConnected() && conn_.IsOpen(); })) << Transcript();
  }
};

TEST_F(ConsoleTest, TheLettersGridSelectsWritersWithCtrl) {
  for (uint32_t id : {5001u, 5002u, 5003u, 5004u, 5005u}) Receive(Body(199, 3).U32(id).U32(0).U32(0).Text("x"));
  console_.StringGrid5Click(0);
  EXPECT_TRUE(console_.Selection.empty());
  EXPECT_TRUE(console_.Memo8.empty());
  console_.StringGrid5Click(3);
  console_.StringGrid5KeyDown(true);
  console_.StringGrid5Click(5);
  console_.StringGrid5KeyUp();
  EXPECT_EQ(console_.Selection, (ConsoleLines{"5003", "5005"}));
  EXPECT_EQ(Utf8(console_.Memo8), (ConsoleLines{"傳送玩家", "玩家ID: 5003", "玩家ID: 5005"}));
  // "查玩家" asks for each selected writer, in list order.
  console_.Button48Click();
  EXPECT_EQ(Sent(), (ConsoleLines{Body(199, 1).U32(5003).U32(7000), Body(199, 1).U32(5005).U32(7000)}));
  EXPECT_EQ(tools_.Record.Targets.D, 5005u);
  // Without Ctrl a click starts the selection again.
  console_.StringGrid5Click(1);
  EXPECT_EQ(Utf8(console_.Memo8), (ConsoleLines{"傳送玩家", "玩家ID: 5001"}));
  // "傳送" with no reply text sends nothing.
  console_.Button46Click();
  EXPECT_TRUE(Sent().empty());
  console_.Button48Click();
  EXPECT_EQ(Sent(), ConsoleLines{Body(199, 1).U32(5001).U32(7000)});
  console_.Button47Click();
  EXPECT_TRUE(console_.Selection.empty());
  EXPECT_EQ(Utf8(console_.Memo8), ConsoleLines{"傳送玩家"});
}

TEST_F(ConsoleTest, ControlsFeedTheSendersAndTheChannelKey) {
  EXPECT_EQ(console_.Label26, "3");
  console_.MuteChannels[6] = true;
  console_.CheckBox3Click();
  EXPECT_EQ(console_.Label26, "67");
  // "查對應Id" sends only a typed server id.
  console_.Button62Click();
  EXPECT_TRUE(Sent().empty());
  console_.GSIDEdit = "abc";
  console_.Button62Click();
  EXPECT_EQ(Sent(), ConsoleLines{Bytes({16, 43, 3, 'a', 'b', 'c'})});
  // 199/4: the mail target and the StrEdit text.
  tools_.Record.Targets.D = 5001;
  console_.StrEdit = "hey";
  net::SendGmMail(static_cast<uint32_t>(Me().Id), tools_.Record.Targets.D, console_.StrEdit);
  EXPECT_EQ(Sent(), ConsoleLines{Body(199, 4).U32(7000).U32(5001).Text("hey")});
  // A place of "瞬移" fills the three fields; past the places nothing does.
  console_.Locations = {{"a", 10001, 30, 40}};
  console_.TreeView1Click(0);
  console_.TreeView1Click(1);
  EXPECT_EQ((ConsoleLines{console_.Edit6, console_.Edit7, console_.Edit8}), (ConsoleLines{"10001", "30", "40"}));
  // The IP page's "Clear" hides it and goes back to "Function".
  console_.Memo11 = {"x"};
  console_.IpPageShown = true;
  console_.ActivePage = 0;
  console_.Button61Click();
  EXPECT_TRUE(console_.Memo11.empty());
  EXPECT_FALSE(console_.IpPageShown);
  EXPECT_EQ(console_.ActivePage, TGmForm::kFunctionPage);
}

// A game master (kinds 105..107) hears all-area chat only while "戴耳機" is
// ticked; anyone else always hears it.
TEST_F(ConsoleTest, OnlyTheHeadsetLetsAGameMasterHearAllAreaChat) {
  struct Case {
    uint32_t Id;
    bool Headset, Shown;
  } cases[] = {{150, false, false}, {150, true, true}, {4500350, false, false}, {5, false, true}, {7000, false, true}};
  for (const Case& c : cases) {
    Me().Id = static_cast<int32_t>(c.Id);
    console_.Headset = c.Headset;
    EXPECT_EQ(tools_.AllAreaLineShown(), c.Shown) << c.Id << " " << c.Headset;
  }
}

// The server id and the broadcasts stay well under the frame: a longer id
// is not sent, a longer broadcast goes out cut to whole characters.
TEST_F(ConsoleTest, LongTextsStayUnderTheirLimits) {
  console_.GSIDEdit = std::string(256, 'a');
  console_.Button62Click();
  EXPECT_TRUE(Sent().empty());
  console_.Rows[0].Message = std::string(253, 'a') + B5("大家好");
  console_.BtnStartClick(0);
  EXPECT_EQ(console_.Rows[0].Message, std::string(253, 'a') + B5("大"));
  clock_.Advance(60001);
  console_.BroadcastTick();
  EXPECT_EQ(Sent(), ConsoleLines{Body(199, 6).U32(7000).Text(std::string(253, 'a') + B5("大"))});
}

// A click on another player while a pick waits (cursor kinds 6, 7, 8): the
// pointer back, the target kept, and the request with its console line.
TEST_F(ConsoleTest, AGameMasterPickTakesTheClickedPlayer) {
  fakes_.Pointer = 7;
  tools_.OfferGmPick(5001);
  EXPECT_EQ(fakes_.Pointer, 0);
  EXPECT_EQ(tools_.Record.Targets.B, 5001u);
  EXPECT_EQ(Sent(), ConsoleLines{Bytes({16, 3, 0x89, 0x13, 0, 0, 0, 0, 0, 0, 0})});
  EXPECT_EQ(Utf8(console_.Memo5), ConsoleLines{"玩家 5001 被禁言"});
  fakes_.Pointer = 8;
  fakes_.Entered = false;  // not logged in: the target only
  tools_.OfferGmPick(5002);
  EXPECT_EQ(tools_.Record.Targets.C, 5002u);
  EXPECT_TRUE(Sent().empty());
  tools_.OfferGmPick(5003);  // no pick waits any more
  EXPECT_EQ(tools_.Record.Targets.C, 5002u);
}

// Starting a row asks first; a refused question or an interval that is no
// whole number leaves it idle. "全停" and the logout stop every row without
// a question, and a row sends at most once a frame.
TEST_F(ConsoleTest, BroadcastRowsStartAfterTheQuestionAndStopAllAtOnce) {
  console_.Rows[0].Message = "a";
  console_.Rows[0].Minutes = "2";
  answer_ = false;
  console_.BtnStartClick(0);
  EXPECT_FALSE(console_.Rows[0].Running);
  EXPECT_EQ(Utf8(asked_), ConsoleLines{"訊息：a\r2 分鐘發話一次\r你確定要輸出該訊息嗎?\r"});
  answer_ = true;
  console_.BtnStartClick(0);
  console_.Rows[2].Minutes = "x";
  console_.BtnStartClick(2);
  EXPECT_FALSE(console_.Rows[2].Running);
  EXPECT_EQ(log_.back(), "broadcast row 3 not started: its interval is no whole number of minutes up to 71582");
  console_.Rows[2].Minutes = "1";
  console_.BtnStartClick(2);
  EXPECT_TRUE(console_.Rows[0].Running && console_.Rows[2].Running);
  EXPECT_EQ(asked_.size(), 3u);

  clock_.Advance(5 * 60000);
  console_.BroadcastTick();
  console_.BroadcastTick();
  EXPECT_EQ(Sent(), (ConsoleLines{Body(199, 6).U32(7000).Text("a"), Body(199, 6).U32(7000)}));

  answer_ = false;
  console_.BtnStopClick(0);
  EXPECT_TRUE(console_.Rows[0].Running);
  console_.Button59Click();
  EXPECT_FALSE(console_.Rows[0].Running || console_.Rows[1].Running || console_.Rows[2].Running);
  EXPECT_EQ(asked_.size(), 4u) << "only the stop button asks";
  clock_.Advance(5 * 60000);
  console_.BroadcastTick();
  EXPECT_TRUE(Sent().empty());
}

// Row 2 started with "1": its first 199/6 reaches the server more than one
// minute after the start, the next one a minute after that.
TEST_F(ConsoleTest, ABroadcastRowSendsOneIntervalAfterItsStart) {
  const std::string shout = Body(199, 6).U32(7000).Text(B5("大家好"));
  Connect(LoopbackScript().Expect(BodyPattern::Exact(shout)).Expect(BodyPattern::Exact(shout)));
  ASSERT_FALSE(HasFatalFailure());
  console_.Rows[1].Message = B5("大家好");
  console_.BtnStartClick(1);
  const uint32_t started = clock_.TickCount();
  ASSERT_TRUE(BroadcastFrames([&] { return server_->Done(); })) << Transcript();
  EXPECT_TRUE(server_->Passed()) << Transcript();
  const auto& frames = server_->Frames();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_GT(frames[0].Tick - started, 60000u);
  EXPECT_LE(frames[0].Tick - started, 60000u + 2 * 30);
  EXPECT_GT(frames[1].Tick - frames[0].Tick, 60000u);
  EXPECT_LE(frames[1].Tick - frames[0].Tick, 60000u + 30);
}

// The server's answers through the loopback server and the game connection
// reach the manager and the monitor; the client's bodies match their golden
// bytes, the replies among them answering the server's 199/1.
TEST_F(ConsoleTest, TheToolsBodiesOnTheWire) {
  tools_.Manager.Slots[4] = {4, 5001, "re", 46000.0};
  Connect(
      LoopbackScript()
          .SendFrames(
              {Body(16, 9).U8(2), Body(199, 12).U8(1).U32(5001).Text("hi"), Body(200, 2).U8(1), Body(199, 1).U32(5001)})
          .Expect(BodyPattern::Exact(shell::Hex("c7 03 58 1b 00 00 04 00 89 13 00 00 00 00 00 00 00 76 e6 40 72 65")))
          .Expect(BodyPattern::Exact(shell::Hex("c7 01 89 13 00 00 58 1b 00 00")))
          .Expect(BodyPattern::Exact(shell::Hex("c8 67 02 01 00 00 00 03 00")))
          .Expect(BodyPattern::Exact(shell::Hex("c8 c9 02")))
          .Expect(BodyPattern::Exact(shell::Hex("10 2b 02 41 42"))));
  ASSERT_FALSE(HasFatalFailure());
  // The replies leave as the server's 199/1 is read, after the bodies before it.
  ASSERT_TRUE(RunFrames([&] { return !server_->Frames().empty(); })) << Transcript();
  EXPECT_EQ(Utf8(console_.Memo5), ConsoleLines{"鎖單一角色成功"});
  EXPECT_EQ(Utf8(console_.Memo7), ConsoleLines{"全頻：5001  hi"});
  EXPECT_EQ(Utf8(monitor_.Memo1), ConsoleLines{"GS-DB 連線狀態...OK <" + NowText() + ">"});
  console_.Selection = {"5001"};
  console_.Button48Click();
  monitor_.PageControl2Change(1);
  monitor_.Traces[1].ProtocolBox = monitor_.Traces[1].ChatBox = true;
  monitor_.IdEdit = "4500001";
  monitor_.Button5Click();
  monitor_.IncreaseButtonClick(2);
  console_.GSIDEdit = "AB";
  console_.Button62Click();
  ExpectScriptPassed();
  EXPECT_EQ(ErrorLines(), 0u);
}

}  // namespace
}  // namespace tools::testing
