// The game connection's socket events and queue rules that do not need bytes
// on the wire, and the close that comes together with a disconnect notice.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/big5_text.h"
#include "connection_fixture.h"
#include "seams/widgets.h"
#include "shell/connection/connection_windows.h"
#include "testkit/notice_boxes.h"

namespace shell {
namespace {

using base::Big5Text;
using testkit::LoopbackFrame;
using testkit::LoopbackScript;

class RecordingWindows : public shell::ConnectionWindows {
 public:
  bool ServerList = false, LoginVisible = false, AccountVisible = false, ExitShown = false;
  std::vector<std::string> Calls;

  void AppendMemo(const std::string& big5) override { Calls.push_back("memo " + big5); }
  void ClearMemo() override { Calls.push_back("clear memo"); }
  bool ServerListShown() override { return ServerList; }
  bool LoginWindowVisible() override { return LoginVisible || AccountVisible; }
  bool AccountPasswordWindowVisible() override { return AccountVisible; }
  void HideLoginWindows() override { Calls.push_back("hide login"); }
  void CancelAccountApplication() override { Calls.push_back("cancel account"); }
  bool ExitWindowShown() override { return ExitShown; }
  void ShowExitWindow(const std::string& big5, bool buttons) override {
    Calls.push_back("exit " + big5 + (buttons ? " +buttons" : ""));
  }
  void StartTransition(uint8_t kind) override { Calls.push_back("transition " + std::to_string(kind)); }
};

class RecordingNotices {
 public:
  std::vector<std::string> Shown;
  void ShowText(const std::string& big5, int ms) { Shown.push_back(big5 + " " + std::to_string(ms)); }
};

class ConnectionEvents : public ConnectionFixture {
 protected:
  RecordingWindows windows_;
  base::ScopedService<shell::ConnectionWindows> installWindows_{windows_};
  RecordingNotices notices_;
  testkit::NoticeBoxes installNotices_{notices_};
};

TEST_F(ConnectionEvents, DisconnectTellsThePlayerOnlyWhereTheyWouldSeeIt) {
  const std::string lost = Big5Text("與Server連線中斷");
  const std::string told = "exit " + lost + " +buttons";
  struct Case {
    const char* Name;
    bool Login, Account, ExitShown, InGame;
    std::string Reason;
    std::vector<std::string> Calls;
    std::vector<std::string> Notices;
    bool ServerList = false;
  };
  const std::vector<Case> cases = {
      {"login screens", true, false, false, false, "", {"clear memo", "hide login", told, "transition 1"}, {}},
      {"the picked server's first answer awaited",
       false,
       false,
       false,
       false,
       "",
       {"clear memo", "hide login", told, "transition 1"},
       {}},
      {"account password window",
       false,
       true,
       false,
       false,
       "",
       {"clear memo", "hide login", "cancel account", told, "transition 1"},
       {Big5Text("取消帳號申請") + " 2000"}},
      {"in the world", false, false, false, true, "", {"clear memo", "hide login", told, "transition 1"}, {}},
      {"reason left by the notice",
       false,
       false,
       false,
       true,
       "R",
       {"clear memo", "hide login", "exit R +buttons", "transition 1"},
       {}},
      {"exit window already up", false, false, true, true, "", {"clear memo"}, {}},
      {"server list", false, false, false, false, "", {"clear memo"}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    windows_.LoginVisible = c.Login;
    windows_.AccountVisible = c.Account;
    windows_.ExitShown = c.ExitShown;
    windows_.ServerList = c.ServerList;
    windows_.Calls.clear();
    notices_.Shown.clear();
    ctrl_.InWorld = c.InGame;
    ctrl_.RoleEntered = 1;
    ctrl_.Disconnected = 0;
    ctrl_.ExitReason = c.Reason;
    conn_.NB_AddSedQueue(Body(1));
    conn_.NB_AddRevQueue(Body(2));
    ctrl_.RecvHold = 1;  // the queued body is held, not handled

    conn_.ClientSocket1Disconnect();
    EXPECT_EQ(windows_.Calls, c.Calls);
    EXPECT_EQ(notices_.Shown, c.Notices);
    EXPECT_EQ(ctrl_.RoleEntered, 0);
    EXPECT_EQ(ctrl_.Disconnected, c.Calls.size() > 1 ? 1 : 0);
    EXPECT_TRUE(conn_.SendQueue().empty());
    EXPECT_EQ(conn_.ReceiveQueue().size(), 1u) << "it waits for its hold";
    EXPECT_TRUE(handled_.empty());
    EXPECT_EQ(ctrl_.RecvHold, 1);
    conn_.Close();
  }
}

// A hold whose release never came (a scene change or a fight cut off by the
// close) must not keep the next connection from handling bodies.
TEST_F(ConnectionEvents, EveryEndOfTheConnectionReleasesTheReceiveHold) {
  const std::vector<std::pair<const char*, std::function<void()>>> ends = {
      {"close", [this] { conn_.Close(); }},
      {"disconnect, then the next connection",
       [this] {
         conn_.ClientSocket1Disconnect();
         Start(LoopbackScript());
       }},
      {"error, then the next connection",
       [this] {
         conn_.ClientSocket1Error(ECONNRESET);
         Start(LoopbackScript());
       }},
  };
  for (const auto& [name, end] : ends) {
    SCOPED_TRACE(name);
    conn_.NB_AddRevQueue(Body(1));
    ctrl_.RecvHold = 6;
    end();
    EXPECT_EQ(ctrl_.RecvHold, 0);
    handled_.clear();
    conn_.NB_AddRevQueue(Body(2));
    conn_.NB_DelRevQueue();
    EXPECT_EQ(handled_, std::vector<std::string>{Body(2)});
    conn_.Close();
  }
}

// The error only closes: a body received before it is still handled, under
// its hold, and the queues are emptied by the next server's opening.
TEST_F(ConnectionEvents, ErrorClosesAndShowsTheExitWindowOutsideTheServerList) {
  const std::string text = "exit " + Big5Text("無法與Server取得連繫");
  for (bool serverList : {false, true}) {
    SCOPED_TRACE(serverList);
    windows_.ServerList = serverList;
    windows_.Calls.clear();
    handled_.clear();
    conn_.NB_AddSedQueue(Body(1));
    conn_.NB_AddRevQueue(Body(2));
    ctrl_.RecvHold = 1;
    conn_.ClientSocket1Error(ECONNRESET);
    EXPECT_EQ(windows_.Calls, serverList ? std::vector<std::string>{} : std::vector<std::string>{text});
    EXPECT_FALSE(conn_.IsOpen());
    EXPECT_EQ(conn_.SendQueue().size(), 1u);
    EXPECT_EQ(ctrl_.RecvHold, 1);
    EXPECT_TRUE(handled_.empty());
    ctrl_.RecvHold = 0;
    conn_.NB_DelRevQueue();
    EXPECT_EQ(handled_, std::vector<std::string>{Body(2)});
    conn_.Close();
  }
}

TEST_F(ConnectionEvents, ConnectRecordsBothAddressesAndRefusalIsAnError) {
  Start(LoopbackScript().Wait(0x7FFFFFFF));  // keeps the server up
  ASSERT_TRUE(Pump([&] { return conn_.IsConnected(); }));
  EXPECT_EQ(ctrl_.PeerAddress, "127.0.0.1");
  EXPECT_EQ(ctrl_.LocalAddress, "127.0.0.1");
  EXPECT_EQ(windows_.Calls, std::vector<std::string>{"memo " + Big5Text("連入Server Port") + "127.0.0.1"});

  uint16_t port = server_->Port();
  server_.reset();  // nothing listens there any more
  windows_.Calls.clear();
  conn_.SetEndpointOverride(Endpoint{"127.0.0.1", port});
  conn_.Open("game.server.invalid");
  ASSERT_TRUE(Pump([&] { return !conn_.IsOpen(); }));
  EXPECT_EQ(windows_.Calls, std::vector<std::string>{"exit " + Big5Text("無法與Server取得連繫")});
}

TEST_F(ConnectionEvents, DisconnectNoticeArrivingWithTheCloseLeavesItsReason) {
  // The notice's handler fills the reason, as the connection-control messages do.
  protocol_.RegisterReceiver(net::MsgControl, [this](const net::BodyReader& body) {
    ctrl_.ExitReason = "reason " + std::to_string(body.Sub());
  });
  windows_.LoginVisible = true;
  Start(LoopbackScript().Send(std::string("\x00\x04", 2)).Close());
  ASSERT_TRUE(Pump([&] { return !conn_.IsOpen(); })) << Transcript();
  EXPECT_NE(std::find(windows_.Calls.begin(), windows_.Calls.end(), "exit reason 4 +buttons"), windows_.Calls.end());
}

TEST_F(ConnectionEvents, HoldAndEmptiedQueueStopTheDrain) {
  for (uint8_t i = 1; i <= 5; ++i) conn_.NB_AddRevQueue(Body(i));
  onBody_ = [this](const std::string& body) {
    if (body == Body(2)) ctrl_.RecvHold = 1;
    if (body == Body(4)) conn_.Close();  // a logout reset empties the queue
  };
  conn_.NB_DelRevQueue();
  EXPECT_EQ(handled_.size(), 2u);  // the body that set the hold is handled and removed
  EXPECT_EQ(conn_.ReceiveQueue().size(), 3u);
  conn_.NB_DelRevQueue();
  EXPECT_EQ(handled_.size(), 2u);  // held

  ctrl_.RecvHold = 0;
  conn_.NB_DelRevQueue();
  EXPECT_EQ(handled_, (std::vector<std::string>{Body(1), Body(2), Body(3), Body(4)}));
  EXPECT_TRUE(conn_.ReceiveQueue().empty());
}

TEST_F(ConnectionEvents, CuttingStopsAtItsPassLimitAndGoesOnNextPoll) {
  // 100,000 pairs of bytes without a marker, then a frame: the first cutting
  // drops 65,536 pairs and stops; the rest is cut at the next poll even
  // though nothing new arrives.
  std::string garbage(200000, '\0');
  conn_.ClientSocket1Read(garbage + LoopbackFrame(Body(6)));
  EXPECT_TRUE(conn_.ReceiveQueue().empty());
  EXPECT_EQ(ctrl_.RecvBuffer.size(), garbage.size() - 2 * kCutPasses + kFrameHeader + 2);
  conn_.PollSocket();
  ASSERT_EQ(conn_.ReceiveQueue().size(), 1u);
  EXPECT_EQ(conn_.ReceiveQueue().front(), Body(6));
  EXPECT_TRUE(ctrl_.RecvBuffer.empty());
}

TEST_F(ConnectionEvents, SendFramesCarryTheBodyLength) {
  struct Case {
    size_t Size;
    bool Queued;
  };
  for (Case c : {Case{1, true}, Case{kMaxBody, true}, Case{kMaxBody + 1, false}}) {
    SCOPED_TRACE(c.Size);
    conn_.Close();
    conn_.NB_AddSedQueue(Body(1, c.Size));
    ASSERT_EQ(conn_.SendQueue().size(), c.Queued ? 1u : 0u);
    if (!c.Queued) continue;
    const std::string& frame = conn_.SendQueue().front();
    EXPECT_EQ(frame.size(), kFrameHeader + c.Size);
    EXPECT_EQ(frame.substr(0, 4),
              std::string({'\xF4', '\x44', static_cast<char>(c.Size & 0xFF), static_cast<char>(c.Size >> 8)}));
    EXPECT_EQ(frame.substr(4), Body(1, c.Size));
  }
}

TEST_F(ConnectionEvents, FullBacklogLeavesTheSocketUnread) {
  Start(LoopbackScript().Send(Body(8)).Wait(0x7FFFFFFF));
  ctrl_.RecvHold = 1;
  conn_.NB_AddRevQueue(std::string(kReceiveBacklog, 'x'));  // a group nobody handles
  ASSERT_TRUE(Pump([&] { return conn_.IsConnected() && server_->ClientConnected(); }));
  for (int i = 0; i < 20; ++i) Round();
  EXPECT_TRUE(ctrl_.RecvBuffer.empty());
  EXPECT_EQ(conn_.ReceiveQueue().size(), 1u);

  ctrl_.RecvHold = 0;
  conn_.NB_DelRevQueue();
  ASSERT_TRUE(PumpQueued(1));
  EXPECT_EQ(conn_.ReceiveQueue().front(), Body(8));
}

TEST(ParseEndpoint, AcceptsHostAndPortForms) {
  struct Case {
    const char* Text;
    bool Ok;
    const char* Host;
    uint16_t Port;
  };
  for (Case c : {
           Case{"127.0.0.1:7000", true, "127.0.0.1", 7000},
           Case{"game.example", true, "game.example", kGamePort},
           Case{"[::1]:65535", true, "::1", 65535},
           Case{"[::1]", true, "::1", kGamePort},
           Case{"::1", false, "", 0},
           Case{"host:", false, "", 0},
           Case{":7000", false, "", 0},
           Case{"host:0", false, "", 0},
           Case{"host:65536", false, "", 0},
           Case{"host:70x", false, "", 0},
           Case{"[::1]7000", false, "", 0},
           Case{"[::1", false, "", 0},
           Case{"", false, "", 0},
       }) {
    SCOPED_TRACE(c.Text);
    auto endpoint = ParseEndpoint(c.Text);
    ASSERT_EQ(endpoint.has_value(), c.Ok);
    if (!c.Ok) continue;
    EXPECT_EQ(endpoint->Host, c.Host);
    EXPECT_EQ(endpoint->Port, c.Port);
  }
}

TEST(StreamScrambling, IsOneXorInBothDirections) {
  const std::string data("\x00\xF4\x44\xFF", 4);
  EXPECT_EQ(TFCtrl::ScrambleForSend(data, 0x0F), std::string("\x0F\xFB\x4B\xF0", 4));
  EXPECT_EQ(TFCtrl::UnscrambleReceived(TFCtrl::ScrambleForSend(data, 0x0F), 0x0F), data);
  EXPECT_EQ(TFCtrl::ScrambleForSend(data, 0), TFCtrl::ScrambleForSend(data, kStreamKey));  // 0: the built-in key
}

}  // namespace
}  // namespace shell
