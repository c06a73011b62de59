// The remaining message groups on the wire: server bodies written field by
// field, through the loopback server, the game connection and the real
// dispatcher, to recording handlers on the owners' lines; the client's bodies
// against their golden bytes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "base/service.h"
#include "connection_fixture.h"
#include "net/messages/dungeon_messages.h"
#include "net/messages/organisation_messages.h"
#include "net/messages/play_messages.h"
#include "seams/community.h"
#include "seams/guild.h"
#include "seams/hud.h"
#include "seams/minigames.h"
#include "seams/missions.h"
#include "seams/player.h"
#include "seams/shops.h"
#include "seams/tools.h"
#include "rest_bodies.h"
#include "wire_body.h"

namespace shell {
namespace {

using testkit::BodyPattern;
using testkit::LoopbackScript;


class RestWireTest : public ConnectionFixture {
 protected:
  RestWireTest() {
    protocol_.SetOutgoingSink(&conn_);
    net::RegisterPlayMessages(protocol_);
    net::ServerChosen = true;
    for (const ServerBody& row : RestBodies()) {
      const auto group = static_cast<uint8_t>(row.body[0]);
      const auto sub = static_cast<uint8_t>(row.body[1]);
      protocol_.RegisterReceiver(group, sub, [this, trip = row.roundTrip](const net::BodyReader& body) {
        received_.emplace_back(body.Bytes());
        encoded_.push_back(trip(body));
      });
    }
  }
  ~RestWireTest() override { net::ServerChosen = false; }

  std::vector<std::string> received_;
  std::vector<std::string> encoded_;
};

TEST_F(RestWireTest, ServerBodiesReachTheOwnersAndEncodeToTheSameBytes) {
  std::vector<std::string> bodies;
  for (const ServerBody& row : RestBodies()) bodies.push_back(row.body);
  Start(LoopbackScript().SendFrames(bodies));
  ASSERT_TRUE(RunFrames([&] { return received_.size() >= bodies.size(); })) << Transcript();
  EXPECT_EQ(received_, bodies);
  EXPECT_EQ(encoded_, bodies);
  EXPECT_EQ(ErrorLines(), 0u);
}

// Every cut of every body: a cut that ends inside a field read as a byte
// faults with one "error: " line, the rest decode what they hold; the next
// body is always handled.
TEST_F(RestWireTest, CutBodiesFaultOnceOrDecodeWhatTheyHold) {
  const std::string next = Wire(39, 20).Body();
  for (const ServerBody& row : RestBodies()) {
    for (std::size_t size = 2; size < row.body.size(); ++size) {
      SCOPED_TRACE(std::string(row.what) + " cut to " + std::to_string(size));
      const std::size_t errors = ErrorLines();
      EXPECT_EQ(protocol_.DispatchMsg(row.body.substr(0, size)), row.Decodes(size));
      EXPECT_EQ(ErrorLines() - errors, row.Decodes(size) ? 0u : 1u);
      received_.clear();
      EXPECT_TRUE(protocol_.DispatchMsg(next));
      ASSERT_EQ(received_.size(), 1u);
      EXPECT_EQ(received_.back(), next);
    }
  }
}

// Counts above what the bodies hold, and a lead byte ending a text.
TEST_F(RestWireTest, CountsAboveTheBodyAndDanglingLeadBytes) {
  // 39/2 announcing five entries with two deputies but holding two records.
  Wire org(39, 2);
  org.LenText("o").U8(2).U8(5);
  Member(org, 1, "a");
  Member(org, 2, "b");
  EXPECT_FALSE(protocol_.DispatchMsg(org.Body()));
  // 39/24 announcing three pairs with one.
  EXPECT_FALSE(protocol_.DispatchMsg(Wire(39, 24).U32(1).U8(3).U8(1).U8(1).Body()));
  // A name whose last byte is a Big5 lead byte keeps the bytes before it.
  const std::string update = Wire(39, 60).U32(5).LenText("abc\xA4").Fill(6, 0).U32(0).U32(0).U8(0).Body();
  EXPECT_TRUE(protocol_.DispatchMsg(update));
  EXPECT_EQ(net::MemberUpdate::Decode(net::BodyReader(received_.back())).Profile.Name, "abc");
  // 85/1 and 85/4 announcing more entries than they hold keep the whole ones.
  const std::string list = Wire(85, 1).U8(1).U8(1).U8(5).U16(10001).LenText("a").LenText("").U8(1).Body();
  EXPECT_TRUE(protocol_.DispatchMsg(list));
  const net::DungeonListPage page = net::DungeonListPage::Decode(net::BodyReader(received_.back()));
  EXPECT_EQ(page.Entries.size(), 1u);
  EXPECT_TRUE(page.Truncated);
  const std::string details = Wire(85, 4).U16(10001).U8(9).LenText("a").U32(5).Body();
  EXPECT_TRUE(protocol_.DispatchMsg(details));
  EXPECT_TRUE(net::DungeonDetails::Decode(net::BodyReader(received_.back())).Truncated);
  EXPECT_EQ(ErrorLines(), 2u);
}

class OrganWindows : public seams::Guild, public seams::Community {
 public:
  uint32_t TargetId() override { return 5001; }
  uint8_t ChoiceByte() override { return 1; }
  std::string CreationName() override { return "org"; }
  int32_t DonationMoney() override { return 1000; }
  std::vector<uint8_t> DonationSlots() override { return {3, 4}; }
  std::array<bool, 5> GrantedRights() override { return {true, true, false, false, true}; }
  std::string EmblemDrawing() override { return Emblem(0x5A); }
  std::vector<uint32_t> TakeMissingEmblems(std::size_t max) override {
    std::vector<uint32_t> taken;
    while (next <= 12 && taken.size() < max) taken.push_back(next++);
    return taken;
  }
  std::array<std::string, 7> WeaponBankBoxes() override { return {"", "3", "", "", "", "", "258"}; }
  uint32_t OrganMailRecipient() override { return 5002; }
  std::string OrganMailText() override { return "hi"; }
  uint32_t next = 1;
};

TEST_F(RestWireTest, OrganisationClientBodiesMatchTheirGoldenBytes) {
  OrganWindows windows;
  base::ScopedService<seams::Guild> useGuild(windows);
  base::ScopedService<seams::Community> useCommunity(windows);
  Start(LoopbackScript()
            .Expect(BodyPattern::Exact(Hex("27 01 6F 72 67")))
            .Expect(BodyPattern::Exact(Hex("27 02 89 13 00 00")))
            .Expect(BodyPattern::Exact(Hex("27 03 89 13 00 00 01")))
            .Expect(BodyPattern::Exact(Hex("27 04 01 8A 13 00 00 68 69")))
            .Expect(BodyPattern::Exact(Hex("27 06")))
            .Expect(BodyPattern::Exact(Hex("27 0F E8 03 00 00 03 04")))
            .Expect(BodyPattern::Exact(Hex("27 10 89 13 00 00 05 01 01 02 01 03 00 04 00 05 01")))
            .Expect(BodyPattern::Exact(Hex("27 11 00")))
            .Expect(BodyPattern::Exact(Hex("27 12") + Emblem(0x5A)))
            .Expect(BodyPattern::Exact(Hex("27 34 02 03 00 07 02 01")))
            .Close());
  for (uint8_t sub : {1, 2, 3, 4, 6, 15, 16, 17, 18, 52}) protocol_.SendMsg(net::MsgOrganization, sub, 0);
  ASSERT_TRUE(RunFrames([&] { return server_->Done(); })) << Transcript();
  EXPECT_TRUE(server_->Passed()) << Transcript();
}

class DungeonWindows : public seams::Missions {
 public:
  uint8_t ListPage() override { return 2; }
  uint8_t MemberPage() override { return 1; }
  std::string CreateRequestText() override { return Hex("11 27 02 67 6F"); }
  uint16_t RequestedScene() override { return 10001; }
  uint16_t DetailScene() override { return 10002; }
  uint16_t DupScene() override { return 10003; }
  uint32_t KickTarget() override { return 5001; }
};

TEST_F(RestWireTest, DungeonClientBodiesMatchTheirGoldenBytes) {
  DungeonWindows windows;
  base::ScopedService<seams::Missions> useMissions(windows);
  const char* golden[] = {"55 01", "55 02 02", "55 03 11 27 02 67 6F", "55 04 11 27", "55 05 12 27", "55 06",
                          "55 07", "55 08 12 27", "55 09", "55 0A", "55 0B 01", "55 0C", "55 0D 13 27 89 13 00 00"};
  LoopbackScript script;
  for (const char* hex : golden) script.Expect(BodyPattern::Exact(Hex(hex)));
  Start(script.Close());
  for (uint8_t sub = 1; sub <= 13; ++sub) protocol_.SendMsg(net::MsgDungeon, sub, 0);
  ASSERT_TRUE(RunFrames([&] { return server_->Done(); })) << Transcript();
  EXPECT_TRUE(server_->Passed()) << Transcript();
}

class MarriageWindows : public seams::Guild, public seams::Community, public seams::LocalPlayer {
 public:
  uint32_t AllianceTarget() override { return 800; }
  uint32_t TargetId() override { return 801; }
  uint8_t ChoiceByte() override { return 3; }
  uint8_t RebirthSlot() override { return 2; }
  uint32_t ProposerId() override { return 5001; }
  uint8_t ProposalAnswer() override { return 1; }
  std::string WeddingInvitation() override { return Hex("01 00 00 00 8A 13 00 00 68 69"); }
  uint32_t CashGiftReceiver() override { return 5001; }
  int32_t CashGiftAmount() override { return 500; }
};

TEST_F(RestWireTest, AllianceRebirthAndMarriageClientBodiesMatchTheirGoldenBytes) {
  MarriageWindows windows;
  base::ScopedService<seams::Guild> useGuild(windows);
  base::ScopedService<seams::Community> useCommunity(windows);
  base::ScopedService<seams::LocalPlayer> usePlayer(windows);
  const std::pair<std::pair<uint8_t, uint8_t>, const char*> golden[] = {
      {{43, 1}, "2B 01 20 03 00 00"},
      {{43, 2}, "2B 02 21 03 00 00 03"},
      {{43, 3}, "2B 03"},
      {{43, 4}, "2B 04"},
      {{44, 1}, "2C 01 02"},
      {{45, 1}, "2D 01 01 00 00 00 8A 13 00 00 68 69"},
      {{45, 2}, "2D 02 89 13 00 00 F4 01 00 00"},
      {{45, 3}, "2D 03 89 13 00 00 01"},
      {{45, 4}, "2D 04"},
  };
  LoopbackScript script;
  for (const auto& [pair, hex] : golden) script.Expect(BodyPattern::Exact(Hex(hex)));
  Start(script.Close());
  for (const auto& [pair, hex] : golden) protocol_.SendMsg(pair.first, pair.second, 0);
  ASSERT_TRUE(RunFrames([&] { return server_->Done(); })) << Transcript();
  EXPECT_TRUE(server_->Passed()) << Transcript();
}

class RoyaleTicketHolder : public seams::LocalPlayer {
 public:
  uint8_t RoyaleTicketSlot() override { return 50; }
};

TEST_F(RestWireTest, ContestCastleAndRoyaleClientBodiesMatchTheirGoldenBytes) {
  RoyaleTicketHolder holder;
  base::ScopedService<seams::LocalPlayer> usePlayer(holder);
  Start(LoopbackScript()
            .Expect(BodyPattern::Exact(Hex("45 03")))
            .Expect(BodyPattern::Exact(Hex("46 03")))
            .Expect(BodyPattern::Exact(Hex("46 04")))
            .Expect(BodyPattern::Exact(Hex("46 07")))
            .Expect(BodyPattern::Exact(Hex("4D 32")))
            .Close());
  protocol_.SendMsg(net::MsgContest, 3, 0);
  for (uint8_t sub : {3, 4, 7}) protocol_.SendMsg(net::MsgCastle, sub, 0);
  protocol_.SendMsg(net::MsgBattleRoyale, 0, 0);
  ASSERT_TRUE(RunFrames([&] { return server_->Done(); })) << Transcript();
  EXPECT_TRUE(server_->Passed()) << Transcript();
}

class GmTools : public seams::Tools, public seams::LocalPlayer {
 public:
  uint32_t Id() override { return 150; }
  GmTargets Targets() override { return {0, 0, 0, 5001, 0, {}}; }
  std::string ControlText(Control control) override { return control == Control::StrEdit ? "hey" : "no"; }
  seams::GmReplySlot CurrentReply() override { return {2, 5002, 0.0, "ok"}; }
  std::string MonitorRequest() override { return *net::MonitorTracePayload(1, 4500001, 3); }
};

TEST_F(RestWireTest, ConsoleAndMonitorClientBodiesMatchTheirGoldenBytes) {
  GmTools tools;
  base::ScopedService<seams::Tools> useTools(tools);
  base::ScopedService<seams::LocalPlayer> usePlayer(tools);
  Start(LoopbackScript()
            .Expect(BodyPattern::Exact(Hex("C7 01 89 13 00 00 96 00 00 00")))
            .Expect(BodyPattern::Exact(Hex("C7 03 96 00 00 00 02 00 8A 13 00 00 00 00 00 00 00 00 00 00 6F 6B")))
            .Expect(BodyPattern::Exact(Hex("C7 04 96 00 00 00 89 13 00 00 68 65 79")))
            .Expect(BodyPattern::Exact(Hex("C8 67 01 01 00 00 00 03 00")))
            .Close());
  for (uint8_t sub : {1, 3, 4}) protocol_.SendMsg(net::MsgGmCommand, sub, 0);
  protocol_.SendMsg(net::MsgMonitor, 103, 0);
  ASSERT_TRUE(RunFrames([&] { return server_->Done(); })) << Transcript();
  EXPECT_TRUE(server_->Passed()) << Transcript();
}

class GameObjects : public seams::MiniGames, public seams::LocalPlayer {
 public:
  uint32_t Id() override { return 5001; }
  uint8_t ResultByte() override { return 2; }
  uint8_t StakeNumber() override { return 16; }
  uint32_t StakeValue(uint8_t number) override { return number == 16 ? 0x2710 : 0; }
  uint8_t BirdRound() override { return 3; }
  uint32_t BirdRoundValue(uint8_t round) override { return round == 3 ? 70000 : 0; }
  double BirdTime() override { return 2.0; }
  uint8_t DiceBetSide() override { return 1; }
  uint32_t DiceStake() override { return 1000; }
  uint32_t ThreeDiceStake() override { return 500; }
  std::string BoardMoveText() override { return "ab"; }
  std::array<uint8_t, 5> LottoNumbers() override { return {1, 7, 13, 40, 42}; }
  uint8_t PlayChoice(uint8_t game) override { return game + 0x40; }
  uint8_t PlayChoice2(uint8_t) override { return 0x99; }
  uint8_t DollTarget() override { return 0x33; }
};

// Mini-game moves take their step from the extra integer; the dice bet has no sub byte.
TEST_F(RestWireTest, GameClientBodiesMatchTheirGoldenBytes) {
  GameObjects games;
  base::ScopedService<seams::MiniGames> useGames(games);
  base::ScopedService<seams::LocalPlayer> usePlayer(games);
  struct Send {
    uint8_t group, sub;
    int32_t extra;
    const char* hex;
  };
  const Send sends[] = {
      {57, 1, 4, "39 01 02"},
      {57, 5, 0, "39 05 89 13 00 00"},
      {57, 11, 3, "39 0B 03 10 10"},
      {57, 13, 4, "39 0D 04 03 70 11 01 00 00 00 00 00 00 00 00 40"},
      {58, 0, 0, "3A 01 E8 03 00 00"},
      {59, 1, 0, "3B 01 F4 01 00 00"},
      {60, 1, 0, "3C 01 61 62"},
      {60, 2, 0, "3C 02"},
      {60, 3, 0, "3C 03"},
      {61, 1, 0, "3D 01 01 07 0D 28 2A"},
      {71, 6, 0, "47 06 46"},
      {71, 7, 0, "47 07 47 33"},
      {71, 8, 0, "47 08 48"},
      {71, 9, 0, "47 09 49 99"},
      {71, 10, 0, "47 0A"},
      {71, 11, 0, "47 0B"},
      {71, 12, 0, "47 0C 4C"},
      {71, 14, 0, "47 0E 4E"},
      {71, 16, 0, "47 10 50"},
      {71, 19, 0, "47 13 53"},
      {71, 20, 0, "47 14 54 99"},
  };
  LoopbackScript script;
  for (const Send& send : sends) script.Expect(BodyPattern::Exact(Hex(send.hex)));
  Start(script.Close());
  for (const Send& send : sends) protocol_.SendMsg(send.group, send.sub, send.extra);
  ASSERT_TRUE(RunFrames([&] { return server_->Done(); })) << Transcript();
  EXPECT_TRUE(server_->Passed()) << Transcript();
}

class MallWindows : public seams::Shops, public seams::Hud {
 public:
  std::vector<CartEntry> MallCart() override { return {{1001, 2, 3, 4}, {1002, 5, 0, 6}, {0x0102, 7, 1, 8}}; }
  uint8_t MallChosenTab() override { return 4; }
  uint16_t MallEnhanceItem() override { return 0x1234; }
  Gift MallGift() override { return {5001, 1001, 2, 3}; }
  std::vector<std::pair<uint8_t, uint8_t>> EightTwelveCart() override { return {{3, 1}, {5, 2}}; }
  std::string ObtainedTakeText() override { return "xy"; }
  double CalcAccumulator() override { return 1.5; }
  double CalcOperand() override { return 2.0; }
  uint32_t CalcPendingOperator() override { return 3; }
  uint32_t CalcNewOperator() override { return 4; }
};

// A cart entry of quantity 0 is counted but not sent; both calculator
// requests are 21 bytes without a sub byte.
TEST_F(RestWireTest, MallComputerAndEightTwelveClientBodiesMatchTheirGoldenBytes) {
  MallWindows windows;
  base::ScopedService<seams::Shops> useShops(windows);
  base::ScopedService<seams::Hud> useHud(windows);
  struct Send {
    uint8_t group, sub;
    int32_t extra;
    const char* hex;
  };
  const Send sends[] = {
      {75, 1, 0, "4B 01 03 E9 03 02 03 04 02 01 07 01 08"},
      {75, 3, 0, "4B 03 04"},
      {75, 4, 16, "4B 04 10"},
      {75, 6, 0, "4B 06 03 E9 03 02 03 04 02 01 07 01 08"},
      {75, 8, 0, "4B 08 89 13 00 00 01 E9 03 02 01 03"},
      {75, 10, 0, "4B 0A 34 12"},
      {78, 0, 1, "4E 00 00 00 00 00 00 F8 3F 00 00 00 00 00 00 00 40 03 00 00 00"},
      {78, 0, 2, "4E 00 00 00 00 00 00 F8 3F 00 00 00 00 00 00 00 40 04 00 00 00"},
      {80, 1, 0, "50 01 02 03 01 05 02"},
      {80, 2, 0, "50 02"},
      {80, 3, 0, "50 03"},
      {80, 21, 0, "50 15 78 79"},
  };
  LoopbackScript script;
  for (const Send& send : sends) script.Expect(BodyPattern::Exact(Hex(send.hex)));
  Start(script.Close());
  protocol_.SendMsg(net::MsgMall, 2, 0);  // asked for, builds nothing
  for (const Send& send : sends) protocol_.SendMsg(send.group, send.sub, send.extra);
  ASSERT_TRUE(RunFrames([&] { return server_->Done(); })) << Transcript();
  EXPECT_TRUE(server_->Passed()) << Transcript();
}

// The emblem requests: ten ids, then the last two a second later, however
// often the manager asks.
TEST_F(RestWireTest, EmblemRequestsArePacedByTheClock) {
  OrganWindows windows;
  base::ScopedService<seams::Guild> useGuild(windows);
  Start(LoopbackScript()
            .Expect(BodyPattern::Exact(Hex("27 13 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 05 00 00 00 "
                                           "06 00 00 00 07 00 00 00 08 00 00 00 09 00 00 00 0A 00 00 00")))
            .Expect(BodyPattern::Exact(Hex("27 13 0B 00 00 00 0C 00 00 00")))
            .Close());
  // Past the connection's own pause between two sends, so the wire shows the pacing.
  ASSERT_TRUE(RunFrames([&] { return clock_.TickCount() >= kStartTick + 300; }));
  ASSERT_TRUE(RunFrames([&] {
    protocol_.SendMsg(net::MsgOrganization, 19, 0);
    return server_->Done();
  })) << Transcript();
  EXPECT_TRUE(server_->Passed()) << Transcript();
  ASSERT_EQ(server_->Frames().size(), 2u);
  EXPECT_GE(server_->Frames()[1].Tick - server_->Frames()[0].Tick, 1000u);
  EXPECT_LT(server_->Frames()[1].Tick - server_->Frames()[0].Tick, 1100u);
}

}  // namespace
}  // namespace shell
