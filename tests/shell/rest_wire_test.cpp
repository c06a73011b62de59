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
#include "net/messages/organisation_messages.h"
#include "net/messages/play_messages.h"
#include "seams/community.h"
#include "seams/guild.h"
#include "wire_body.h"

namespace shell {
namespace {

using testkit::BodyPattern;
using testkit::LoopbackScript;

// A member record of 39/2: 4 + 1 + n + 6 + 8 + 1 + m + 4 + 5 + 6 bytes.
Wire& Member(Wire& wire, uint32_t id, std::string_view name) {
  wire.U32(id).LenText(name).U8(30).U8(1).U8(2).U8(3).U8(4).U8(5).U32(0x11).U32(0x22).LenText("t").U32(900);
  return wire.U8(1).U8(0).U8(1).U8(0).U8(0).Fill(6, 0);
}

// One deputy, four entries: 1 and 2 are records, 3 and 4 deputy places left empty.
std::string OrgInfoBody() {
  Wire wire(39, 2);
  wire.LenText("org").U8(1).U8(4);
  Member(wire, 10, "lead");
  Member(wire, 11, "dep");
  return wire.LenText("rules").F64(46001.0).F64(45000.0).U8(1).Body();
}

std::string Emblem(uint8_t fill) { return std::string(net::kEmblemBytes, static_cast<char>(fill)); }

// 39/9: two humans, the first organisation named "ab": cuts inside the ids
// fault at the name length byte.
bool HumanOrgsDecodes(std::size_t size) { return size == 2 || (size >= 11 && size <= 13) || size >= 22; }

std::vector<ServerBody> OrganisationBodies() {
  using namespace net;
  const std::string name = base::Big5Text("青龍");
  return {
      {"creation result", Wire(39, 1).U8(5).Body(), 3, Via<OrganByte>()},
      {"organisation", OrgInfoBody(), OrgInfoBody().size(), Via<OrgInfo>()},
      {"invitation", Wire(39, 3).U32(5001).Body(), 2, Via<OrganId>()},
      {"invitation answer", Wire(39, 4).U32(5001).U8(2).Body(), 7, Via<OrganAnswer>()},
      {"organisation mail", Wire(39, 5).U32(5001).F64(46000.25).Text(name).Body(), 2, Via<OrganMail>()},
      {"member left", Wire(39, 6).U32(5001).Body(), 2, Via<OrganId>()},
      {"leave result", Wire(39, 7).U8(0).U32(5001).Body(), 3, Via<OrganLeaveResult>()},
      {"member joined", Wire(39, 8).U32(5002).Body(), 2, Via<OrganId>()},
      {"humans' organisations", Wire(39, 9).U32(1).U32(2).LenText("ab").U32(3).U32(4).U8(0).Body(), 22,
       Via<HumanOrgs>(), HumanOrgsDecodes},
      {"dissolve result", Wire(39, 10).U8(3).Body(), 3, Via<OrganByte>()},
      {"rules", Wire(39, 11).Text(name).Body(), 2, Via<OrganText>()},
      {"officer added", Wire(39, 12).U32(5003).Body(), 2, Via<OrganId>()},
      {"officer removed", Wire(39, 13).U32(5003).Body(), 2, Via<OrganId>()},
      {"officer set", Wire(39, 14).U8(2).U32(5003).Body(), 3, Via<OrganPost>()},
      {"organisation result", Wire(39, 15).U8(255).Body(), 3, Via<OrganByte>()},
      {"dissolution date", Wire(39, 16).F64(46100.0).Body(), 2, Via<OrganDate>()},
      {"rules help", Wire(39, 17).Body(), 2, Via<OrganSignal>()},
      {"deputy offer", Wire(39, 18).U32(5004).Body(), 2, Via<OrganId>()},
      {"leader offer", Wire(39, 19).U32(5004).Body(), 2, Via<OrganId>()},
      {"mailbox full", Wire(39, 20).Body(), 2, Via<OrganSignal>()},
      {"organisation value", Wire(39, 21).U8(3).U32(77).Body(), 3, Via<OrganIndexValue>()},
      {"donation result", Wire(39, 22).U8(0).Body(), 3, Via<OrganByte>()},
      {"member value", Wire(39, 23).U32(5001).U8(1).U32(1234).Body(), 7, Via<MemberValue>()},
      {"member flags", Wire(39, 24).U32(5001).U8(2).U8(1).U8(1).U8(5).U8(0).Body(), 11, Via<MemberFlags>()},
      {"post accepted", Wire(39, 25).U8(1).U32(5001).Body(), 3, Via<OrganPost>()},
      {"stock A", Wire(39, 26).U8(4).U32(8).Body(), 3, Via<OrganIndexValue>()},
      {"stock B", Wire(39, 27).U8(4).U32(9).Body(), 3, Via<OrganIndexValue>()},
      {"alliance switch", Wire(39, 28).U8(2).Body(), 3, Via<OrganByte>()},
      {"siege refusal", Wire(39, 29).U8(7).Body(), 3, Via<OrganByte>()},
      {"emblem update", Wire(39, 30).U8(1).Text(Emblem(0x35)).Body(), 3 + net::kEmblemBytes, Via<EmblemBody>()},
      {"emblem list", Wire(39, 31).U32(800).U8(1).U32(801).U8(0).Body(), 2, Via<IdByteList>()},
      {"emblem records", Wire(39, 32).U32(800).U8(1).Text(Emblem(0x12)).U32(801).U8(2).Text(Emblem(0x34)).Body(), 2,
       Via<EmblemData>()},
      {"organisation name", Wire(39, 33).Text(name).Body(), 2, Via<OrganText>()},
      {"emblem forced", Wire(39, 34).U32(800).U8(7).Body(), 7, Via<EmblemForced>()},
      {"creation window", Wire(39, 40).Body(), 2, Via<OrganSignal>()},
      {"work A", Wire(39, 50).U8(1).U32(10).Body(), 3, Via<OrganIndexValue>()},
      {"work A2", Wire(39, 51).U8(2).U32(11).U16(12).Body(), 3, Via<OrganWork>()},
      {"work A ends", Wire(39, 53).Body(), 2, Via<OrganSignal>()},
      {"work B", Wire(39, 54).U8(1).U32(13).Body(), 3, Via<OrganIndexValue>()},
      {"work B2", Wire(39, 55).U8(2).U32(14).U8(15).U16(16).Body(), 8, Via<OrganWork>()},
      {"work B ends", Wire(39, 56).Body(), 2, Via<OrganSignal>()},
      {"work C", Wire(39, 57).U32(17).Body(), 2, Via<OrganId>()},
      {"work C2", Wire(39, 58).U32(18).U8(19).U16(20).Body(), 7, Via<OrganWork>()},
      {"work C ends", Wire(39, 59).Body(), 2, Via<OrganSignal>()},
      {"member update", Wire(39, 60).U32(5001).LenText("ab").Fill(6, 3).U32(1).U32(2).LenText("t").Body(), 24,
       Via<MemberUpdate>()},
      {"organisation page", Wire(39, 61).U32(5001).U8(1).U32(5002).U8(0).Body(), 2, Via<IdByteList>()},
      {"welcome", Wire(39, 62).U8(1).Body(), 3, Via<OrganByte>()},
      {"new leader", Wire(39, 63).U32(5002).Body(), 2, Via<OrganId>()},
  };
}

std::vector<ServerBody> ServerBodies() { return OrganisationBodies(); }

class RestWireTest : public ConnectionFixture {
 protected:
  RestWireTest() {
    protocol_.SetOutgoingSink(&conn_);
    net::RegisterPlayMessages(protocol_);
    net::ServerChosen = true;
    for (const ServerBody& row : ServerBodies()) {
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
  for (const ServerBody& row : ServerBodies()) bodies.push_back(row.body);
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
  for (const ServerBody& row : ServerBodies()) {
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
