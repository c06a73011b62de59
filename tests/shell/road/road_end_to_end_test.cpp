// The road from connecting into the world, over a real socket: the loopback
// server speaks its own framing and scrambling, the client runs the program's
// frame loop with the game connection's queues in it, and the road messages
// act through recording fakes where the login windows and the scene would.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "media/frame/frame_loop.h"
#include "net/control_fields.h"
#include "net/message_groups.h"
#include "net/messages/housing/inn_messages.h"
#include "net/messages/road/login_messages.h"
#include "net/messages/road/login_notice_messages.h"
#include "net/messages/road/road_messages.h"
#include "net/messages/road/road_records.h"
#include "net/messages/scene/move_messages.h"
#include "net/messages/scene/scene_change_messages.h"
#include "net/messages/scene/scene_presence_messages.h"
#include "net/messages/trade/money_messages.h"
#include "net/messages/trade/trade_messages.h"
#include "net/protocol.h"
#include "platform/headless/headless_backend.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "platform/system/random.h"
#include "seams/actors_people.h"
#include "seams/chat.h"
#include "seams/community.h"
#include "seams/gamedb_tables.h"
#include "seams/housing_goods.h"
#include "seams/housing_leisure.h"
#include "seams/hud.h"
#include "seams/shell.h"
#include "seams/shops.h"
#include "seams/trade.h"
#include "seams/widgets.h"
#include "seams/world.h"
#include "shell/connection/connection_windows.h"
#include "shell/connection/game_connection.h"
#include "shell/road/login_windows.h"
#include "testkit/control_form.h"
#include "testkit/loopback_server.h"
#include "testkit/notice_boxes.h"
#include "tests/net/messages/messages_fakes.h"
#include "tests/shell/road_wiring.h"

namespace shell {
namespace {

using net::testing::Bytes;
using testkit::BodyPattern;
using testkit::LoopbackScript;

constexpr int32_t kAccountNo = 123;
constexpr uint32_t kOtherId = 555;

std::string Pair(uint8_t group, uint8_t sub) { return std::to_string(group) + "/" + std::to_string(sub); }

// What the scene entry of the control block does on the wire: it marks the
// player in the world and asks for the bodies it sends, in its order; and the
// event manager's share of the scene change, noted.
class WorldFakes : public net::testing::RoadFakes, public testing::SceneChangeShare {
 public:
  void EnterScene() override {
    Note("enter scene");
    net::Control().InWorld = 1;
    net::TFConnect& protocol = net::FConnect();
    protocol.SendMsg(net::MsgWorldPlayer, 1, 0);
    for (uint8_t sub : {66, 52, 54}) protocol.SendMsg(net::MsgItem, sub, 0);
  }
  void LoadNewScene() override { Note("scene loaded, hold " + std::to_string(net::Control().RecvHold)); }
};

// Hands bodies to the connection and notes each among the fakes' calls.
class NotingSink : public net::OutgoingSink {
 public:
  NotingSink(GameConnection& connection, WorldFakes& fakes) : connection_(connection), fakes_(fakes) {}
  void NB_AddSedQueue(std::string body) override {
    if (body.size() == 1) fakes_.Note("queued " + std::to_string(static_cast<uint8_t>(body[0])));
    if (body.size() >= 2) fakes_.Note("queued " + Pair(static_cast<uint8_t>(body[0]), static_cast<uint8_t>(body[1])));
    connection_.NB_AddSedQueue(std::move(body));
  }

 private:
  GameConnection& connection_;
  WorldFakes& fakes_;
};

class RecordingWindows : public shell::ConnectionWindows {
 public:
  void AppendMemo(const std::string&) override {}
  bool LoginWindowVisible() override { return LoginShown; }
  void ShowExitWindow(const std::string& text, bool buttons) override {
    ExitTexts.push_back(text + (buttons ? " [back, exit]" : ""));
  }
  bool LoginShown = false;
  std::vector<std::string> ExitTexts;
};

class RoadEndToEndTest : public ::testing::Test {
 protected:
  RoadEndToEndTest() {
    protocol_.SetOutgoingSink(&sink_);
    net::RegisterRoadMessages(protocol_);
    net::SetFConnect(&protocol_);
    net::ServerChosen = true;
    conn_.SetTraceLog(true);
    loop_.SetQueueStep([this] { conn_.FrameStep(); });
    loop_.SetDrawCallback([this](platform::Surface&) { fakes_.Note("drawn"); });
    platform::SetLogSink([this](platform::LogLevel, const std::string& line) { log_.push_back(line); });
  }
  ~RoadEndToEndTest() override {
    platform::SetLogSink({});
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
  }

  // What the server-selection screen does: open, then greet with [0].
  void Connect(LoopbackScript script) {
    server_ = std::make_unique<testkit::LoopbackServer>(std::move(script));
    conn_.SetEndpointOverride(Endpoint{server_->Host(), server_->Port()});
    conn_.Open("game.server.invalid");
    protocol_.SendMsg(net::MsgControl, 0, 0);
  }
  // Program frames (each moves the clock one frame interval), the server
  // stepped between them, until `until` holds. Notes the tick of every send
  // attempt.
  bool RunUntil(const std::function<bool()>& until) {
    return testkit::PumpUntil(
        [this] {
          server_->Step();
          loop_.RunStepped(1);
          if (ctrl_.LastSendTick != lastSend_) sendTicks_.push_back(lastSend_ = ctrl_.LastSendTick);
        },
        until);
  }
  bool RunUntilCalled(const std::string& call) {
    return RunUntil([&] { return fakes_.Called(call); });
  }
  void ExpectServerPassed() {
    ASSERT_TRUE(RunUntil([this] { return server_->Done(); })) << server_->TranscriptHex();
    for (const std::string& failure : server_->Failures()) ADD_FAILURE() << failure;
    EXPECT_TRUE(server_->Passed()) << server_->TranscriptHex();
  }
  // The calls hold `lines` in this order, with any others between them.
  bool CalledInOrder(const std::vector<std::string>& lines) const {
    auto at = fakes_.Calls.begin();
    for (const std::string& line : lines) {
      at = std::find(at, fakes_.Calls.end(), line);
      if (at == fakes_.Calls.end()) return false;
      ++at;
    }
    return true;
  }
  bool Logged(const std::string& prefix) const {
    return std::any_of(log_.begin(), log_.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  }
  size_t ErrorLines() const {
    return static_cast<size_t>(
        std::count_if(log_.begin(), log_.end(), [](const std::string& l) { return l.rfind("error: ", 0) == 0; }));
  }
  size_t LogIndex(const std::string& prefix) const {
    auto it = std::find_if(log_.begin(), log_.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    return static_cast<size_t>(it - log_.begin());
  }

  platform::TestClock clock_{5000};
  platform::ScopedClock scopedClock_{clock_};
  WorldFakes fakes_;
  TFCtrl ctrl_;
  net::TFConnect protocol_;
  GameConnection conn_{ctrl_, protocol_};
  NotingSink sink_{conn_, fakes_};
  RecordingWindows windows_;
  platform::HeadlessBackend backend_{8, 4};
  media::FrameLoop loop_{backend_.MainDisplay(), 8, 4};
  std::unique_ptr<testkit::LoopbackServer> server_;
  std::vector<std::string> log_;
  uint32_t lastSend_ = ctrl_.LastSendTick;
  std::vector<uint32_t> sendTicks_;

  // The road the shell runs, after the protocol object it registers with.
  testing::TestRoad road_{protocol_};

 private:
  base::ScopedService<shell::ConnectionWindows> windowsService_{windows_};
  base::ScopedService<seams::People> others_{fakes_};
  base::ScopedService<seams::TableLookups> data_{fakes_};
  base::ScopedService<seams::World> world_{fakes_};
  base::ScopedService<testing::SceneChangeShare> events_{fakes_};
  base::ScopedService<seams::RoadShell> shell_{fakes_};
  base::ScopedService<shell::RoadForm> roadForm_{fakes_};
  testkit::ScopedControl control_{ctrl_};
  base::ScopedService<shell::LoginWindows> login_{fakes_};
  base::ScopedService<seams::Hud> panels_{fakes_};
  base::ScopedService<seams::Navigation> navigation_{fakes_};
  base::ScopedService<seams::Housing> housing_{fakes_};
  base::ScopedService<seams::HousingGoods> housingGoods_{fakes_};
  base::ScopedService<seams::HousingLeisure> housingLeisure_{fakes_};
  base::ScopedService<seams::Community> community_{fakes_};
  testkit::NoticeBoxes notice_{fakes_};
  base::ScopedService<seams::Chat> chat_{fakes_};
};

net::RoleRecord SlotOneRole() {
  net::RoleRecord role;
  role.Slot = 1;
  role.Name = "hero";
  role.Level = 12;
  role.MaxHp = 300;
  role.Hp = 280;
  role.Equipment = {101, 0, 0, 0, 0, 7};
  return role;
}

net::OwnSceneRecord OwnRecord() {
  net::OwnSceneRecord rec;
  rec.Id = kAccountNo;
  rec.BodyKind = 2;
  rec.Scene = 1001;
  rec.X = 400;
  rec.Y = 300;
  rec.Equipment = {101};
  rec.Name = "hero";
  rec.Profile = "hi";
  return rec;
}

std::string Xor(std::string text, uint8_t key) {
  for (char& c : text) c = static_cast<char>(c ^ key);
  return text;
}

TEST_F(RoadEndToEndTest, FromTheGreetingIntoTheWorldAndOut) {
  // The login's key is the tick count modulo 255; the clock is moved on to it below.
  constexpr uint8_t key = 77;
  const std::string login =
      Bytes({63, 1, 4, kAccountNo, 0, 0, 0, 'A', 'B', 0x03, 0x04, 'p', 'w', '1', '2', 6, key}) + Xor("123456", key);
  net::SceneChange change;
  change.Id = kAccountNo;
  change.Scene = 12001;  // above 9999: a scene with a map
  change.X = 80;
  change.Y = 90;
  Connect(LoopbackScript()
              .Expect(BodyPattern::Exact(Bytes({0})))
              .Send(net::EncodeLoginGate({3, 1, "gate"}))
              .Expect(BodyPattern::Exact(login))
              .SendFrames({net::AccountNumber{2, kAccountNo}.Encode(), net::RoleList{{SlotOneRole()}, false}.Encode()})
              .Expect(BodyPattern::Exact(Bytes({63, 2, 1})))
              .Send(OwnRecord().Encode())
              .Expect(BodyPattern(net::MsgWorldPlayer, 1).Bytes(2, "127.0.0.1").Size(11))
              .Send(Bytes({5, 4}))
              .Expect(BodyPattern(net::MsgMove, 1).U16(3, 300).U16(5, 200))
              .Expect(BodyPattern(net::MsgMove, 1).U16(3, 301).U16(5, 200))
              .SendFrames({change.Encode(), net::OtherWalk{kOtherId, 2, 50, 60}.Encode()})
              .Expect(BodyPattern::Exact(Bytes({12, 1})))
              .Send(Bytes({0, 14}))
              .Expect(BodyPattern::Exact(Bytes({0})))
              .Close());

  // The connect answer reaches the main form; the login window then logs in.
  ASSERT_TRUE(RunUntilCalled("login gate 3 1 gate")) << server_->TranscriptHex();
  clock_.Advance((255 + key - clock_.TickCount() % 255) % 255);
  net::SendLogin(net::LoginRequestOf(1, "AB00123", "pw12"), 123456);

  // The account number and the role list fill the role selection.
  ASSERT_TRUE(RunUntilCalled("role list shown")) << server_->TranscriptHex();
  EXPECT_EQ(road_.Me().AccountNo, kAccountNo);
  EXPECT_EQ(fakes_.Roles, std::vector<net::RoleRecord>{SlotOneRole()});
  net::SendChooseRole(1);

  // The own record places the player and runs the scene entry; 5/4 shows
  // the persons again.
  ASSERT_TRUE(RunUntil([&] { return actors::HumManage()->EnteredWorldFlag == 1; })) << server_->TranscriptHex();
  EXPECT_EQ(road_.Me().Id, kAccountNo);
  EXPECT_EQ(ctrl_.RoleEntered, 1);
  EXPECT_EQ(ctrl_.InWorld, 1);
  EXPECT_EQ(road_.Me().MapX, 400);
  EXPECT_EQ(road_.Me().MapY, 300);
  EXPECT_TRUE(CalledInOrder({"enter scene", "queued 37/1"}));
  // Of the scene entry's bodies only 37/1 has its builder so far; the others
  // are noted in the entry's order.
  EXPECT_LT(LogIndex("not handled yet: 23/66 to server"), LogIndex("not handled yet: 23/52 to server"));
  EXPECT_LT(LogIndex("not handled yet: 23/52 to server"), LogIndex("not handled yet: 23/54 to server"));
  EXPECT_LT(LogIndex("not handled yet: 23/54 to server"), log_.size());

  // Two walk commands to one target put one 6/1 on the wire.
  const auto walk = [&](net::MapPoint target) {
    net::SendWalkReport(1, fakes_.PlayerWalkFacing, target, static_cast<uint32_t>(road_.Me().Id));
  };
  walk({300, 200});
  walk({300, 200});
  walk({301, 200});

  // The scene change loads the new scene under the hold and queues 12/1 before
  // the body behind it is handled.
  ASSERT_TRUE(RunUntil([&] { return Logged("recv: \\x06\\x01"); })) << server_->TranscriptHex();
  EXPECT_TRUE(CalledInOrder({"scene loaded, hold 1", "queued 12/1"}));
  EXPECT_FALSE(events::EventManage()->SceneChangePending);
  EXPECT_EQ(ctrl_.RecvHold, 0);

  // The disconnect notice leaves its line for the socket's close.
  ExpectServerPassed();
  ASSERT_TRUE(RunUntil([&] { return !windows_.ExitTexts.empty(); })) << server_->TranscriptHex();
  EXPECT_EQ(windows_.ExitTexts, std::vector<std::string>{base::Big5Text("斷線:") + "14 [back, exit]"});
  EXPECT_TRUE(CalledInOrder({"queued 0", "transition 1"}));
  EXPECT_EQ(ctrl_.Disconnected, 1);
  EXPECT_EQ(ctrl_.RoleEntered, 0);
  EXPECT_EQ(ErrorLines(), 0u);

  // Send attempts were at least one send interval apart.
  ASSERT_GE(sendTicks_.size(), server_->Frames().size());
  for (size_t i = 1; i < sendTicks_.size(); ++i)
    EXPECT_GE(static_cast<uint32_t>(sendTicks_[i] - sendTicks_[i - 1]), kSendInterval) << "attempt " << i;

  // The log shows the exchange but never the password, which did go out.
  const auto& frames = server_->Frames();
  EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [&](const auto& f) { return f.Body == login; }));
  EXPECT_TRUE(Logged("send: 63/1 (carries a password; withheld)"));
  EXPECT_TRUE(Logged("recv: \\x01\\x09"));
  // The server's role list shares the login's pair but carries no password.
  EXPECT_TRUE(Logged("recv: ?\\x01"));
  EXPECT_FALSE(Logged("recv: 63/1"));
  for (const std::string& line : log_) EXPECT_EQ(line.find("pw12"), std::string::npos) << line;
}

// With the play messages registered, the scene entry's item bodies go out in
// its order, and leaving the zone is answered even when its frame comes one
// byte per read.
TEST_F(RoadEndToEndTest, TheSceneEntrySendsItsItemBodiesAndTheZoneAnswer) {
  net::RegisterPlayMessages(protocol_);
  const std::string zoneLeft = Bytes({23, 121});
  const size_t frameBytes = testkit::LoopbackFrame(zoneLeft).size();
  std::vector<size_t> everyByte;
  for (size_t cut = 1; cut < frameBytes; ++cut) everyByte.push_back(cut);
  Connect(LoopbackScript()
              .Expect(BodyPattern::Exact(Bytes({0})))
              .Send(OwnRecord().Encode())
              .Expect(BodyPattern(net::MsgWorldPlayer, 1))
              .Expect(BodyPattern::Exact(Bytes({23, 66})))
              .Expect(BodyPattern::Exact(Bytes({23, 52})))
              .Expect(BodyPattern::Exact(Bytes({23, 54})))
              .SendSplit({zoneLeft}, everyByte)
              .Expect(BodyPattern::Exact(Bytes({23, 52})))
              .Close());
  road_.Me().AccountNo = kAccountNo;
  ExpectServerPassed();
  EXPECT_FALSE(Logged("not handled yet: 23/"));
  EXPECT_EQ(ErrorLines(), 0u);
}

// The owners' handlers as a recording stand-in registers them: each body that
// reaches one is noted with its pair and size.
void RegisterRecorders(net::TFConnect& protocol, WorldFakes& fakes, uint8_t group, std::initializer_list<int> subs) {
  for (int sub : subs)
    protocol.RegisterReceiver(group, sub, [&fakes](const net::BodyReader& body) {
      fakes.Note("owner got " + Pair(body.Group(), body.Sub()) + " of " + std::to_string(body.Size()));
    });
}

// A trade, a bank deposit and withdrawal, and a night at the inn, over the
// real connection and dispatcher with the play messages registered.
TEST_F(RoadEndToEndTest, ATradeTheBankAndAnInnNightReachTheirOwners) {
  net::RegisterPlayMessages(protocol_);
  RegisterRecorders(protocol_, fakes_, net::MsgTrade, {1, 2, 3});
  RegisterRecorders(protocol_, fakes_, net::MsgAtm, {1, 2});
  RegisterRecorders(protocol_, fakes_, net::MsgInn, {2});
  net::TradeItems offer{500, {net::TradeItem{30001, 1, 2, 70000, 300, 3, 4, 400, 46000.5, 5, 6, 30002}}};
  Connect(LoopbackScript()
              .Expect(BodyPattern::Exact(Bytes({0})))
              // The other player asks; the window offers money and two items.
              .Send(net::TradePlayer{1, kOtherId}.Encode())
              .Expect(BodyPattern::Exact(Bytes({25, 2, 0xB0, 4, 0, 0, 3, 7})))
              .Send(offer.Encode())
              .Expect(BodyPattern::Exact(Bytes({25, 3, 1})))
              .Send(net::TradeState{2, 4}.Encode())
              // A deposit and a withdrawal of the bank money window.
              .Expect(BodyPattern::Exact(Bytes({29, 2, 0x10, 0x27, 0, 0})))
              .Send(net::MoneyAmount{net::MsgAtm, 1, 10000}.Encode())
              .Expect(BodyPattern::Exact(Bytes({29, 1, 0x88, 0x13, 0, 0})))
              .Send(net::MoneyAmount{net::MsgAtm, 2, 5000}.Encode())
              // The inn's price, the rest accepted, the rest begins; what follows waits for it.
              .Send(net::InnRestPrice{120}.Encode())
              .Expect(BodyPattern::Exact(Bytes({31, 1})))
              .SendFrames({Bytes({31, 10}), Bytes({31, 13})}));
  ASSERT_TRUE(RunUntilCalled("owner got 25/1 of 6")) << server_->TranscriptHex();
  net::SendTradeOffer("1200", {3, 7});
  ASSERT_TRUE(RunUntilCalled("owner got 25/3 of 32")) << server_->TranscriptHex();
  net::SendTradeDecision({3, 1});
  ASSERT_TRUE(RunUntilCalled("owner got 25/2 of 3")) << server_->TranscriptHex();
  net::SendMoneyAmount({net::MsgAtm, 2, 10000});
  ASSERT_TRUE(RunUntilCalled("owner got 29/1 of 6")) << server_->TranscriptHex();
  net::SendMoneyAmount({net::MsgAtm, 1, 5000});
  ASSERT_TRUE(RunUntilCalled("owner got 29/2 of 6")) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntilCalled("owner got 31/2 of 6")) << server_->TranscriptHex();
  protocol_.SendMsg(net::MsgInn, 1, 0);
  ASSERT_TRUE(RunUntilCalled("inn rest")) << server_->TranscriptHex();
  // The notice behind the rest waits while the hold stands, whatever the frames.
  ExpectServerPassed();
  const std::string lodged = "notice " + base::Big5Text("在夥伴寄存員裡已經有一位相同的夥伴") + " 2000";
  for (int frame = 0; frame < 20; ++frame) loop_.RunStepped(1);
  EXPECT_EQ(ctrl_.RecvHold, net::kInnRestHold);
  EXPECT_FALSE(fakes_.Called(lodged));
  // The rest's screen change ends: the queue moves again.
  ctrl_.RecvHold = 0;
  ASSERT_TRUE(RunUntilCalled(lodged));
  EXPECT_EQ(ErrorLines(), 0u);
}

TEST_F(RoadEndToEndTest, TheDisconnectWindowShowsTheServersReason) {
  struct Case {
    const char* Name;
    std::string Notice;  // empty: the server closes without a notice
    std::string Shown;
  };
  const Case cases[] = {
      {"reason text withheld", Bytes({0, 14}), base::Big5Text("斷線:") + "14"},
      {"reason text shown", Bytes({0, 60}), "60:" + base::Big5Text("與Server連線中斷")},
      {"unknown code", Bytes({0, 200}), "255:" + base::Big5Text("與Server連線中斷")},
      {"no notice", "", base::Big5Text("與Server連線中斷")},
  };
  windows_.LoginShown = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    windows_.ExitTexts.clear();
    ctrl_.ExitReason.clear();
    LoopbackScript script;
    script.Expect(BodyPattern::Exact(Bytes({0})));
    if (!c.Notice.empty()) script.Send(c.Notice).Expect(BodyPattern::Exact(Bytes({0})));
    Connect(std::move(script.Close()));
    ExpectServerPassed();
    ASSERT_TRUE(RunUntil([&] { return !windows_.ExitTexts.empty(); }));
    EXPECT_EQ(windows_.ExitTexts, std::vector<std::string>{c.Shown + " [back, exit]"});
  }
}

}  // namespace
}  // namespace shell
