// The player and map-NPC updates as one table: a body through the dispatcher
// and what it leaves in the local player, the table player, the cached
// record and the event NPCs; cut or out-of-range bodies change nothing.
#include "actors/messages/player_updates.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actors/dress/look_pattern.h"
#include "actors/hum_manage.h"
#include "actors/messages/player_cache.h"
#include "base/service.h"
#include "media/pictures/database/picture_database.h"
#include "net/field_codec.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "seams/chat.h"
#include "seams/community.h"
#include "seams/events.h"
#include "seams/items_role_window.h"
#include "sprite_support.h"
#include "testkit/receive.h"
#include "testkit/test_roots.h"

namespace actors::test {
namespace {

// Sends bodies through a dispatcher and checks the persons, the event NPC and the recording seams
// afterwards. The fixture publishes its own THumManage through the global SetHumManage, with the
// local player as 1001, another player as 5000 in slot 2 and one NPC in event slot 3. Handlers
// reach these by id or by slot, so what a test reads back are the fixture's own objects. Seams
// that a single test needs are published inside that test.
constexpr uint32_t kLocal = 1001, kOther = 5000;

struct RecordingEvents final : seams::Events {
  std::vector<int> Removed;
  void RemoveEventNpc(int slot) override { Removed.push_back(slot); }
};

// The windows that show the local player's figure, shown anew.
struct RecordingWindows final : seams::RoleWindow {
  // Both windows add to one counter, so refreshing each of them once gives the 2 that the 25/15
  // case expects.
  int Refreshed = 0;
  void RefreshRoleWindow() override { ++Refreshed; }
  void RefreshStatusInfoWindow() override { ++Refreshed; }
};

class PlayerUpdates : public SpriteTest {
 public:
  // The manager gets the pictures through a callback, and the database is declared before it, so
  // it is ready earlier and destroyed later.
  PlayerUpdates() : manager([this] { return &pictures; }) {
    net::ServerChosen = true;
    SetHumManage(&manager);
    RegisterPlayerUpdates(connect);
    manager.LocalPlayer().Id = int32_t{kLocal};
    manager.EnsurePlayer(2);
    manager.SetPlayerId(2, int32_t{kOther});
    manager.UpdateCount();
    npc.Id = 20001, npc.Kind = 3, npc.LookNo = 5;
    manager.SetEventNpc(3, &npc);
    world.Local = &manager.LocalPlayer();
    platform::SetLogSink([this](platform::LogLevel, const std::string& line) { logged.push_back(line); });
  }
  ~PlayerUpdates() override {
    platform::SetLogSink({});
    // The manager is a member and dies with the fixture, so the global pointer to it is withdrawn
    // first. The sink captures this and goes for the same reason.
    SetHumManage(nullptr);
    net::ServerChosen = false;
  }
  THuman& Other() { return *manager.Player(2); }
  THuman& Local() { return manager.LocalPlayer(); }
  ::testing::AssertionResult Dispatch(const std::string& body) { return testkit::Receive(connect, body); }

  platform::TestClock clock{0, 46000.0};
  platform::ScopedClock scoped{clock};
  media::TQo_CachePicDB pictures{roots.Files()};
  THumManage manager;
  THuman npc{1503};
  net::TFConnect connect;
  RecordingEvents events;
  base::ScopedService<seams::Events> eventsSeam{events};
  RecordingWindows windows;
  base::ScopedService<seams::RoleWindow> windowsSeam{windows};
  std::vector<std::string> logged;
};

net::BodyWriter Body(uint8_t group, uint8_t sub) { return net::BodyWriter(group, sub); }

// In 23/235 the first byte picks the field, 1 for StarLevel and 2 for StarLevel2, followed by the
// id, the level and the target. In 22/7 the emotion byte counts from 100, so 5 shows as 105.
TEST_F(PlayerUpdates, EachBodyLeavesItsFields) {
  struct Case {
    const char* what;
    std::string body;
    std::function<bool(PlayerUpdates&)> holds;
  };
  const Case cases[] = {
      {"23/235 kind 1 sets the first star level", Body(23, 235).U8(1).U32(kOther).U8(4).U8(2).Take(),
       [](PlayerUpdates& t) { return t.Other().StarLevel == 4 && t.Other().StarLevel2 == 0; }},
      {"23/235 kind 2 on the local player's id", Body(23, 235).U8(2).U32(kLocal).U8(7).U8(2).Take(),
       [](PlayerUpdates& t) { return t.Local().StarLevel2 == 7; }},
      {"23/235 of target 4 without a main partner changes nothing", Body(23, 235).U8(1).U32(kOther).U8(4).U8(4).Take(),
       [](PlayerUpdates& t) { return t.Other().StarLevel == 0; }},
      {"22/7 shows emotion 105 over the NPC", Body(22, 7).U16(3).U8(5).Take(),
       [](PlayerUpdates& t) { return t.npc.EmotionNo == 105; }},
      {"22/7 on an empty slot does nothing", Body(22, 7).U16(4).U8(5).Take(),
       [](PlayerUpdates& t) { return t.npc.EmotionNo == 0; }},
      {"22/7 past slot 100 is logged", Body(22, 7).U16(101).U8(5).Take(),
       [](PlayerUpdates& t) { return t.npc.EmotionNo == 0 && t.logged.size() == 1; }},
      {"25/15 tags the local and the other player, the local player's windows shown anew; a cut record is not read",
       Body(25, 15).U32(kLocal).U16(9).U32(kOther).U16(300).U32(kOther).Take(),
       [](PlayerUpdates& t) {
         // Records of 25/15 are 6 bytes, an id and a tag, repeated to the end of the body. The
         // last one has its id but no tag and is dropped without a fault, so player 5000 keeps
         // 300.
         return t.Local().HumanTag == 9 && t.Other().HumanTag == 300 && t.windows.Refreshed == 2;
       }},
      {"25/15 without the local player leaves his windows", Body(25, 15).U32(kOther).U16(7).Take(),
       [](PlayerUpdates& t) { return t.Other().HumanTag == 7 && t.windows.Refreshed == 0; }},
  };
  for (const Case& c : cases) {
    // Clears the fields the rows check, so a value left by one row cannot satisfy or spoil the
    // next. Add any newly checked field here.
    Other().StarLevel = Other().StarLevel2 = 0;
    Local().StarLevel2 = 0;
    npc.EmotionNo = 0;
    windows.Refreshed = 0;
    logged.clear();
    EXPECT_TRUE(Dispatch(c.body)) << c.what;
    EXPECT_TRUE(c.holds(*this)) << c.what;
  }
}

TEST_F(PlayerUpdates, CutBodiesFaultAndChangeNothing) {
  // The body ends after the id, before the level and the target. The handler must fault without
  // having stored a level.
  EXPECT_FALSE(Dispatch(Body(23, 235).U8(1).U32(kOther).Take()));
  EXPECT_EQ(Other().StarLevel, 0);
}

TEST_F(PlayerUpdates, LookPartsSplitIntoThePersonAndTheCachedRecord) {
  TLookPattern expected{};
  expected.fill(4);
  // The expected pattern comes from the splitter itself, so the test pins down which part number
  // and type the handlers pass: part 1 for 23/53 and part 5 for 23/103.
  SeparatePatt(expected, 123456789, 1, 255);
  Other().LookPattern.fill(4);
  EXPECT_TRUE(Dispatch(Body(23, 53).U32(kOther).U32(123456789).Take()));
  EXPECT_EQ(Other().LookPattern, expected);
  // Continues from the first result: the second body must add part 5 and leave part 1 standing.
  SeparatePatt(expected, 987654321, 5, 255);
  EXPECT_TRUE(Dispatch(Body(23, 103).U32(kOther).U32(987654321).Take()));
  EXPECT_EQ(Other().LookPattern, expected);
  const TLookPattern before = Local().LookPattern;
  EXPECT_TRUE(Dispatch(Body(23, 53).U32(4242).U32(1).Take())) << "an unknown id changes nobody";
  EXPECT_EQ(Local().LookPattern, before);
}

// The leave-word board hears of every change, part 1 as look number 1 and
// part 5 as look number 2; it keeps only the player's own. The friends and
// the organisation keep the code by its part.
TEST_F(PlayerUpdates, LookPartsReachTheLeaveWordBoardAndTheFriendRecords) {
  struct Looks final : seams::Chat {
    std::vector<std::string> Heard;
    void SetLeaveWordLook(uint8_t number, uint32_t id, uint32_t value) override {
      Heard.push_back(std::to_string(number) + " " + std::to_string(id) + " " + std::to_string(value));
    }
  } looks;
  struct Codes final : seams::Community {
    std::vector<std::string> Heard;
    // Part and id are written in the order the board uses for number and id, so the two lists can
    // be compared line by line.
    void SetLookCode(uint32_t id, uint8_t part, uint32_t code) override {
      Heard.push_back(std::to_string(part) + " " + std::to_string(id) + " " + std::to_string(code));
    }
  } codes;
  base::ScopedService<seams::Chat> chatSeam{looks};
  base::ScopedService<seams::Community> communitySeam{codes};
  EXPECT_TRUE(Dispatch(Body(23, 53).U32(kOther).U32(123).Take()));
  EXPECT_TRUE(Dispatch(Body(23, 103).U32(kOther).U32(456).Take()));
  EXPECT_EQ(looks.Heard,
            (std::vector<std::string>{"1 " + std::to_string(kOther) + " 123", "2 " + std::to_string(kOther) + " 456"}));
  // The second code is number 2 on the board but part 5 here, so the handler cannot pass the same
  // number to both.
  EXPECT_EQ(codes.Heard,
            (std::vector<std::string>{"1 " + std::to_string(kOther) + " 123", "5 " + std::to_string(kOther) + " 456"}));
}

TEST_F(PlayerUpdates, FireworksStartAtEveryWholePoint) {
  EXPECT_TRUE(Dispatch(Body(23, 54).U16(100).U16(200).U16(300).U16(400).U16(5).Take()));
  // Five words make two whole points, and the lone 5 is dropped. Each point starts two fireworks,
  // so entries 2 and 3 belong to the second point, 300 and 400: one lies 6 along X, at 306, the
  // other 87 along Y, at 487.
  ASSERT_EQ(manager.Fireworks.size(), 4u);
  EXPECT_EQ(manager.Fireworks[2].MapX, 306);
  EXPECT_EQ(manager.Fireworks[3].MapY, 487);
}

TEST_F(PlayerUpdates, AnNpcActionNeedsFramesInOneOfItsRows) {
  // Action 8 uses rows 8..15, action 0 rows 0..7; the figure has frames in row 0 only.
  Open("001", testkit::ShapesAtRows({{5, OneRowShape()}}))->ShapeIdBase = 1000;
  // The body names event slot 3 and action 8. Being accepted does not mean being shown: without
  // frames in its rows the pose stays off.
  EXPECT_TRUE(Dispatch(Body(22, 8).U16(3).U8(8).Take()));
  EXPECT_EQ(npc.PoseOn, 0) << "no frames in rows 8..15";
  EXPECT_TRUE(Dispatch(Body(22, 8).U16(3).U8(0).Take()));
  EXPECT_EQ(npc.PoseOn, 1);
  // Two bodies were sent but one removal is recorded, for the slot whose pose could start.
  EXPECT_EQ(events.Removed, (std::vector<int>{3}));
  // The row count sets how far the search for frames goes: 8 rows for action 0, 2 for action 30,
  // and 1 for a number such as 99.
  EXPECT_EQ(ActionRowCount(0), 8);
  EXPECT_EQ(ActionRowCount(30), 2);
  EXPECT_EQ(ActionRowCount(99), 1);
}

// 25/34 is taken and changes nothing: no line of a body nobody handles.
TEST_F(PlayerUpdates, ThePlayersValuesAreTakenQuietly) {
  // Started before the body is sent, so that a line about an unhandled message would be caught.
  testkit::LogCapture log;
  EXPECT_TRUE(Dispatch(Body(25, 34).U32(5000).U16(7).Take()));
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace actors::test
