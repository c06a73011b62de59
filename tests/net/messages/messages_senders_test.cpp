// The game-master console's bodies (group 16) and the small requests of
// groups 5 and 8, from the state their windows hold.
#include <functional>

#include "base/big5_text.h"
#include "messages_fakes.h"
#include "net/messages/player/player_state_messages.h"
#include "net/messages/player/progress_messages.h"
#include "net/messages/tools/game_master_messages.h"

namespace net::testing {
namespace {

class SendersTest : public RoadTest {
 protected:
  SendersTest() { fakes.PlayerId = 0x0A; }

  std::vector<std::string> Sent(uint8_t group, uint8_t sub) {
    sink.Bodies.clear();
    connect.SendMsg(group, sub, 0);
    return sink.Bodies;
  }

  // Targets A..E are 1, 2, 3, 0x04030201 and 5.
  GmConsole gm{2,     3,     0x04030201, 5,   {6, 7, 8, 9}, 0xAB,  0x11223344, "10015",
               "why", "258", "memo",     "7", "-1",         "gs1", 0x0A};
  std::vector<std::string> SentConsole(uint8_t sub) {
    sink.Bodies.clear();
    SendGmConsole(sub, gm);
    return sink.Bodies;
  }
};

TEST_F(SendersTest, ConsoleBodies) {
  const std::string d = Bytes({1, 2, 3, 4});
  struct Case {
    uint8_t sub;
    std::string tail;
  };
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
    EXPECT_TRUE(Sent(16, c.sub).empty()) << "the console sends its values typed";
  }
  const std::string memo = Bytes({16, 13}) + d + Bytes({2}) + "memo";
  EXPECT_EQ(GmText::Decode(BodyReader(memo)).Encode(), memo);
  for (uint8_t sub : {2, 32, 36, 37, 44}) EXPECT_TRUE(SentConsole(sub).empty()) << int(sub);
  // The scene requests carry the scene the console normalised.
  sink.Bodies.clear();
  SendGmScene(36, 10015);
  SendGmScene(37, 10016);
  SendGmScene(38, 10017);  // not a scene request
  EXPECT_EQ(sink.Bodies,
            (std::vector<std::string>{Bytes({16, 36, 0x1F, 0x27, 0, 0}), Bytes({16, 37, 0x20, 0x27, 0, 0})}));
  Log.clear();
  // A number box holding no number faults; a text a length byte cannot
  // announce is not sent.
  gm.Edit1 = "x";
  EXPECT_THROW(SentConsole(24), RangeFault);
  gm.GSIDEdit = std::string(300, 'g');
  EXPECT_TRUE(SentConsole(43).empty());
  EXPECT_EQ(Log.size(), 1u);
}

TEST_F(SendersTest, PlayerStateAndAttributeRequests) {
  const AbilityPoints rows{{{28, 2}, {33, 0x01000000}}};
  struct Case {
    uint8_t group, sub;
    std::function<void()> send;
    std::string body;
  };
  const Case cases[] = {
      {5, 6, [] { SendOfficerRequest("off"); }, Bytes({5, 6}) + "off"},
      {5, 7, [] { SendFriendStatus(2); }, Bytes({5, 7, 2})},
      {5, 8, [this] { connect.SendMsg(5, 8, 0); }, Bytes({5, 8})},
      {5, 9, [] { SendBookText(9, "case"); }, Bytes({5, 9}) + "case"},
      {5, 10, [] { SendBookText(10, "case"); }, Bytes({5, 10}) + "case"},
      {5, 11, [] { SendBookText(11, "desk"); }, Bytes({5, 11}) + "desk"},
      {5, 12, [] { SendBookText(12, "desk"); }, Bytes({5, 12}) + "desk"},
      {5, 14, [this] { connect.SendMsg(5, 14, 0); }, Bytes({5, 14})},
      {5, 16, [this] { connect.SendMsg(5, 16, 0); }, Bytes({5, 16})},
      {5, 17, [] { SendSystemOption(3); }, Bytes({5, 17, 3})},
      {5, 18,
       [] {
         SendSkillMemoryChange({1, 3, 0x01020304, 0, 0});
       },
       Bytes({5, 18, 1, 3, 4, 3, 2, 1})},
      {8, 1, [&rows] { SendAbilityPoints(rows); }, Bytes({8, 1, 0, 2, 28, 2, 0, 0, 0, 33, 0, 0, 0, 1})},
      {8, 2, [] { SendDebugAttributeRecords("\x1c\x01"); }, Bytes({8, 2, 0x1c, 1})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.group) + "/" + std::to_string(c.sub));
    sink.Bodies.clear();
    c.send();
    EXPECT_EQ(sink.Bodies, std::vector<std::string>{c.body});
  }
  for (uint8_t sub : {5, 13, 19}) EXPECT_TRUE(Sent(5, sub).empty()) << int(sub);
  // A book text names its own sub-code; another sends nothing.
  sink.Bodies.clear();
  SendBookText(6, "case");
  EXPECT_TRUE(sink.Bodies.empty());
  // The fight bar's and the remote controller's automatic-play codes, with no
  // prepared text.
  for (uint8_t code : {4, 5, 6, 7}) {
    sink.Bodies.clear();
    SendAutoPlayState(code);
    EXPECT_EQ(sink.Bodies, std::vector<std::string>{Bytes({5, 18, code})});
  }
  // More rows than the count byte holds: a fault, and nothing sent.
  sink.Bodies.clear();
  EXPECT_THROW(SendAbilityPoints(AbilityPoints{std::vector<AbilityPoints::Record>(256)}), RangeFault);
  EXPECT_TRUE(sink.Bodies.empty());
  // The debug menu's attribute records: the member, the count, then each
  // code and its signed value.
  const DebugAttributeRecords restore{2, {{28, 500}, {29, -1}}};
  EXPECT_EQ(restore.Payload(), Bytes({2, 2, 28, 0xF4, 1, 0, 0, 29, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ((DebugAttributeRecords{0, {}}.Payload()), Bytes({0, 0}));
  const AbilityPoints points = AbilityPoints::Decode(BodyReader(cases[11].body));
  EXPECT_EQ(points.Encode(), cases[11].body);
  const std::string cut = cases[11].body.substr(0, 12);
  EXPECT_TRUE(AbilityPoints::Decode(BodyReader(cut)).Truncated);
  EXPECT_EQ(AbilityPoints::Decode(BodyReader(cut)).Records.size(), 1u);
}

// The debug menu's forced disconnect, and the partner command it keeps
// without sending.
TEST_F(SendersTest, DebugMenuBodies) {
  sink.Bodies.clear();
  SendProgressByte({MsgSkill, 1, 0x2A});
  EXPECT_EQ(sink.Bodies, std::vector<std::string>{Bytes({67, 1, 0x2A})});
  EXPECT_EQ((IdBody{MsgPartner, 1, 10015}.Encode()), Bytes({15, 1, 0x1F, 0x27, 0, 0}));
}

}  // namespace
}  // namespace net::testing
