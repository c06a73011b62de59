// The game-master console's bodies (group 16) and the small requests of
// groups 5 and 8, from the state their windows hold.
#include "base/big5_text.h"
#include "messages_fakes.h"
#include "net/messages/game_master_messages.h"
#include "net/messages/player_state_messages.h"
#include "seams/fight.h"
#include "seams/items.h"
#include "seams/tools.h"

namespace net::testing {
namespace {

// The 8/2 request must carry these two raw bytes (28 and 1) unchanged behind its group and
// sub-code.
class ConsoleFake : public seams::Tools {
 public:
  std::string DebugAttributeRecords() override { return "\x1c\x01"; }
};

// RoadFakes is the items seam already (the ground items of a scene change).
class WindowsFake : public RoadFakes, public seams::Fight {
 public:
  std::string OfficerRequestText() override { return "off"; }
  uint8_t SystemOptionByte() override { return 3; }
  uint8_t FriendStatus() override { return 2; }
  std::string BookcaseText() override { return "case"; }
  std::string BookDeskText() override { return "desk"; }
  std::string SkillRecordText() override { return "rec"; }
  std::vector<std::pair<uint8_t, uint32_t>> AbilityAllocation() override { return Rows; }
  std::vector<std::pair<uint8_t, uint32_t>> Rows = {{28, 2}, {33, 0x01000000}};
};

// Binds the two fakes to the seams for the length of one test. The scoped services are declared
// after the fakes, so they are destroyed first and no seam outlives the object it points to.
class SendersTest : public RoadTest {
 protected:
  SendersTest()
      : tools_(console), hud_(windows), community_(windows), housing_(windows), fight_(windows), items_(windows) {
    fakes.PlayerId = 0x0A;
  }

  // Clears the sink first, so the result holds just what this one request queued; an empty result
  // means the pair sent nothing.
  std::vector<std::string> Sent(uint8_t group, uint8_t sub) {
    sink.Bodies.clear();
    connect.SendMsg(group, sub, 0);
    return sink.Bodies;
  }

  ConsoleFake console;
  WindowsFake windows;
  // Targets A..E are 1, 2, 3, 0x04030201 and 5.
  GmConsole gm{2,     3,     0x04030201, 5,   {6, 7, 8, 9}, 0xAB,  0x11223344, "10015",
               "why", "258", "memo",     "7", "-1",         "gs1", 0x0A};
  // Goes through the typed console function, not SendMsg, with whatever gm holds at that moment; a
  // test may edit gm between calls.
  std::vector<std::string> SentConsole(uint8_t sub) {
    sink.Bodies.clear();
    SendGmConsole(sub, gm);
    return sink.Bodies;
  }

 private:
  base::ScopedService<seams::Tools> tools_;
  base::ScopedService<seams::Hud> hud_;
  base::ScopedService<seams::Community> community_;
  base::ScopedService<seams::Housing> housing_;
  base::ScopedService<seams::Fight> fight_;
  base::ScopedService<seams::Items> items_;
};

TEST_F(SendersTest, ConsoleBodies) {
  const std::string d = Bytes({1, 2, 3, 4});
  struct Case {
    uint8_t sub;
    std::string tail;
  };
  // Numbers go out little-endian and texts without a terminator. The same "10015" is sent as text
  // by 11 but as a number by 38, where 10015 = 0x271F gives 1F 27 00 00. The text "-1" becomes
  // four FF bytes in 26, and 43 puts a length byte before its text.
  const Case cases[] = {
      {3, Bytes({2, 0, 0, 0, 0xAB, 0x44, 0x33, 0x22, 0x11})},
      {39, Bytes({2, 0, 0, 0, 0xAB, 0x44, 0x33, 0x22, 0x11})},
      {4, Bytes({3, 0, 0, 0})},
      {5, d},
      {34, d},
      {6, Bytes({5, 0, 0, 0})},
      {11, "10015"},
      {12, d + "why"},
      {13, d + Bytes({2}) + "memo"},  // the byte keeps the low 8 bits of 258
      {15, d + Bytes({2})},
      {17, ""},
      {41, ""},
      {24, Bytes({7, 0, 0, 0})},
      {26, Bytes({0xFF, 0xFF, 0xFF, 0xFF})},
      {38, Bytes({0x1F, 0x27, 0, 0, 0x0A, 0, 0, 0}) + "why"},
      {40, Bytes({6, 7, 8, 9})},
      {43, Bytes({3}) + "gs1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.sub));
    const std::string body = Bytes({16, c.sub}) + c.tail;
    EXPECT_EQ(SentConsole(c.sub), std::vector<std::string>{body});
    // The same pair asked through SendMsg must queue nothing, or a console request could go out
    // twice.
    EXPECT_TRUE(Sent(16, c.sub).empty()) << "the console sends its values typed";
  }
  const std::string memo = Bytes({16, 13}) + d + Bytes({2}) + "memo";
  EXPECT_EQ(GmText::Decode(BodyReader(memo)).Encode(), memo);
  // These codes get no body from the console function; 36 and 37 are sent by SendGmScene below
  // instead.
  for (uint8_t sub : {2, 32, 36, 37, 44}) EXPECT_TRUE(SentConsole(sub).empty()) << int(sub);
  // The scene requests carry the scene the console normalised.
  sink.Bodies.clear();
  SendGmScene(36, 10015);
  SendGmScene(37, 10016);
  SendGmScene(38, 10017);  // not a scene request
  EXPECT_EQ(sink.Bodies,
            (std::vector<std::string>{Bytes({16, 36, 0x1F, 0x27, 0, 0}), Bytes({16, 37, 0x20, 0x27, 0, 0})}));
  // Emptied here so that the final count covers just the two failing sends that follow.
  Log.clear();
  // A number box holding no number faults; a text a length byte cannot
  // announce is not sent.
  gm.Edit1 = "x";
  EXPECT_THROW(SentConsole(24), RangeFault);
  // 300 characters exceed the 255 that one length byte can express, so the request is dropped and
  // no exception is thrown.
  gm.GSIDEdit = std::string(300, 'g');
  EXPECT_TRUE(SentConsole(43).empty());
  EXPECT_EQ(Log.size(), 1u);
}

TEST_F(SendersTest, PlayerStateAndAttributeRequests) {
  struct Case {
    uint8_t group, sub;
    std::string body;
  };
  // In the 8/1 body the 2 before the first record is the number of rows. Each row is a one-byte id
  // and a 32-bit value, low byte first, so 0x01000000 ends as 0, 0, 0, 1.
  const Case cases[] = {
      {5, 6, Bytes({5, 6}) + "off"},
      {5, 7, Bytes({5, 7, 2})},
      {5, 8, Bytes({5, 8})},
      {5, 9, Bytes({5, 9}) + "case"},
      {5, 10, Bytes({5, 10}) + "case"},
      {5, 11, Bytes({5, 11}) + "desk"},
      {5, 12, Bytes({5, 12}) + "desk"},
      {5, 14, Bytes({5, 14})},
      {5, 16, Bytes({5, 16})},
      {5, 17, Bytes({5, 17, 3})},
      {5, 18, Bytes({5, 18}) + "rec"},
      {8, 1, Bytes({8, 1, 0, 2, 28, 2, 0, 0, 0, 33, 0, 0, 0, 1})},
      {8, 2, Bytes({8, 2, 0x1c, 1})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.group) + "/" + std::to_string(c.sub));
    EXPECT_EQ(Sent(c.group, c.sub), std::vector<std::string>{c.body});
  }
  for (uint8_t sub : {5, 13, 19}) EXPECT_TRUE(Sent(5, sub).empty()) << int(sub);
  // The fight bar's automatic-play codes are typed, with no prepared text.
  for (uint8_t code : {4, 5}) {
    sink.Bodies.clear();
    connect.SendMsg(5, 18, code);
    EXPECT_EQ(sink.Bodies, std::vector<std::string>{Bytes({5, 18, code})});
  }
  const AbilityPoints points = AbilityPoints::Decode(BodyReader(cases[11].body));
  EXPECT_EQ(points.Encode(), cases[11].body);
  // The body has 14 bytes: four of header and two records of five. Cutting it to 12 leaves the
  // second record three bytes, so it is dropped and Truncated is set.
  const std::string cut = cases[11].body.substr(0, 12);
  EXPECT_TRUE(AbilityPoints::Decode(BodyReader(cut)).Truncated);
  EXPECT_EQ(AbilityPoints::Decode(BodyReader(cut)).Records.size(), 1u);
}

}  // namespace
}  // namespace net::testing
