// The help mode: the hot-spot file read into consecutive slots, the spots of
// the player's scene and the script's page turned into an NPC talk or a door
// click, and the help window's leave button placed by the page's marker.
#include <gtest/gtest.h>

#include "events/event_entry.h"
#include "events/stories/help_spots.h"
#include "story_fixture.h"
#include "testkit/bytes.h"

namespace events::test {
namespace {

using testkit::HelpSpotRecord;

constexpr uint16_t kScene = 12000;

TEST(HelpSpotsFile, RecordsFillConsecutiveSlotsShiftedToTheScreen) {
  const std::string text =
      testkit::WriteHelpSpots({{kScene, 2, 500, 600, 1, 5, {{132, 140, 40, 20, 9}, {10, 10, 5, 5, 1}, {0, 0, 1, 1, 2}}},
                               {kScene, 3, 0, 0, 0, 1, {{300, 300, 10, 10, 4}}}});
  THotSpots spots{};
  EXPECT_EQ(ParseHelpSpots(text, spots), 4);
  const T_CgEve& first = spots[1];
  EXPECT_EQ(first.Key, kScene);
  EXPECT_EQ(first.Page, 2);
  EXPECT_EQ(first.X, 100);
  EXPECT_EQ(first.Y, 100);
  EXPECT_EQ(first.MarkerX, 500);
  EXPECT_EQ(first.LinkKind, 1);
  EXPECT_EQ(first.Code, 9);
  EXPECT_EQ(spots[3].Code, 2);
  EXPECT_EQ(spots[4].Page, 3) << "the next record goes on at the following slot";
  EXPECT_EQ(spots[5].Key, 0);
  // A spot at x 100 with width 40 takes x 101..139.
  for (const auto& [x, in] :
       std::vector<std::pair<uint16_t, bool>>{{100, false}, {101, true}, {139, true}, {140, false}})
    EXPECT_EQ(first.Contains(x, 110), in) << x;
}

TEST(HelpSpotsFile, ABadFileStopsWhereItBreaksKeepingWhatCameBefore) {
  testkit::LogCapture log;
  struct Case {
    const char* what;
    std::string text;
    int filled;
    bool logged;
  };
  HelpSpotRecord big{kScene, 1, 0, 0, 0, 1, {}};
  big.Spots.assign(601, {50, 50, 5, 5, 1});
  HelpSpotRecord wide{kScene, 1, 0, 0, 0, 1, {{50, 50, 5, 5, 1}, {50, 50, 70000, 5, 1}}};
  HelpSpotRecord code{kScene, 1, 0, 0, 0, 1, {{50, 50, 5, 5, 256}}};
  HelpSpotRecord page{kScene, 256, 0, 0, 0, 1, {{50, 50, 5, 5, 1}}};
  HelpSpotRecord cut{kScene, 1, 0, 0, 0, 1, {{50, 50, 5, 5, 1}}, 3};
  const Case cases[] = {
      {"601 spots", testkit::WriteHelpSpots({big}), 600, true},
      {"a width past 65535", testkit::WriteHelpSpots({wide}), 1, true},
      {"a code past 255", testkit::WriteHelpSpots({code}), 0, true},
      {"a page past 255", testkit::WriteHelpSpots({page}), 0, true},
      {"a file cut short", testkit::WriteHelpSpots({cut}), 1, true},
      {"a line that is no number", "12000\r\n1\r\nabc\r\n", 0, true},
      {"blank lines only", "\r\n\r\n", 0, false},
  };
  for (const Case& c : cases) {
    THotSpots spots{};
    const size_t before = log.Lines().size();
    EXPECT_EQ(ParseHelpSpots(c.text, spots), c.filled) << c.what;
    EXPECT_EQ(log.Lines().size() > before, c.logged) << c.what;
  }
}

class HelpModeTest : public StoryTest {
 protected:
  HelpModeTest() {
    // Page 4: a door spot (door 5, code 9) and an NPC spot (slot 1, code 7);
    // a second record of the page moves the leave button.
    Story({}, testkit::WriteHelpSpots({{kScene, 4, 132, 140, 1, 5, {{132, 140, 40, 20, 9}}},
                                       {kScene, 4, 332, 240, 0, 1, {{332, 340, 40, 20, 7}}},
                                       {kScene, 5, 0, 0, 1, 5, {{532, 540, 40, 20, 3}}}}));
    ServerStep(25, 0, 1, 0, 1, 0);
    Sent();
  }
  void HelpPage(uint32_t number, uint8_t mode) { ServerStep(25, 0, 12, mode, number, 0); }
};

TEST_F(HelpModeTest, TheHelpWindowShowsWithTheLastMarkerOfThePage) {
  HelpPage(2004, 1);  // page 4
  EXPECT_EQ(A().HelpPage, 4);
  EXPECT_EQ(A().HelpMode, 1);
  EXPECT_TRUE(help_.Visible);
  EXPECT_EQ(help_.Button.X, 300);
  EXPECT_EQ(help_.Button.Y, 200);
  HelpPage(4, 2);
  EXPECT_EQ(A().HelpMode, 0);
  EXPECT_FALSE(help_.Visible);
  // Without the story shown, nothing switches.
  A().Finish(0, true);
  HelpPage(4, 1);
  EXPECT_EQ(A().HelpMode, 0);
}

TEST_F(HelpModeTest, ADoorSpotClicksTheDoorOnceAndOnlyTheLeftButtonCounts) {
  HelpPage(4, 1);
  EXPECT_FALSE(ClickStoryObject(platform::MouseButton::Right, 110, 110));
  EXPECT_FALSE(ClickStoryObject(platform::MouseButton::Left, 100, 110)) << "the spot's edge";
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(ClickStoryObject(platform::MouseButton::Left, 110, 110));
  EXPECT_EQ(Sent(), (std::vector<std::string>{testkit::Bytes({88, 9, 9}), testkit::Bytes({20, 4, 5, 0})}));
  EXPECT_EQ(M().DoorCode, 4);
  EXPECT_EQ(M().CurrentDoor, 5);
  EXPECT_EQ(M().ClickUsed, 1);
  EXPECT_EQ(M().WaitServer, 1);
  // One spot a page until the help mode is switched off; switching it on
  // again does not free it.
  EXPECT_FALSE(ClickStoryObject(platform::MouseButton::Left, 310, 310));
  HelpPage(4, 1);
  EXPECT_FALSE(ClickStoryObject(platform::MouseButton::Left, 310, 310));
  HelpPage(4, 2);
  HelpPage(4, 1);
  EXPECT_TRUE(ClickStoryObject(platform::MouseButton::Left, 310, 310));
  const std::vector<std::string> sent = Sent();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.front(), testkit::Bytes({88, 9, 7}));
}

TEST_F(HelpModeTest, AnNpcSpotPointsAtItsNpcAndSwitchingOffClearsThePointerWhole) {
  HelpPage(4, 1);
  EXPECT_TRUE(ClickStoryObject(platform::MouseButton::Left, 310, 310));
  EXPECT_EQ(people_.Pointed().Valid, 1);
  EXPECT_EQ(people_.Pointed().Kind, 3) << "an event NPC";
  EXPECT_EQ(people_.Pointed().Index, 1);
  HelpPage(4, 2);
  EXPECT_EQ(people_.Pointed().Valid, 0);
  EXPECT_EQ(people_.Pointed().Kind, 0);
  EXPECT_EQ(people_.Pointed().Index, 0) << "no NPC left as the target";
}

// The server answers the spot's 88/9 with 88/7: the page's spot is free again
// without the help mode switched off.
TEST_F(HelpModeTest, TheServersAnswerFreesThePagesSpot) {
  RegisterActivityAnswers(connect_, M());
  HelpPage(4, 1);
  ASSERT_TRUE(ClickStoryObject(platform::MouseButton::Left, 310, 310));
  EXPECT_FALSE(ClickStoryObject(platform::MouseButton::Left, 310, 310));
  Sent();
  ASSERT_TRUE(connect_.DispatchMsg(testkit::Bytes({88, 7})));
  EXPECT_EQ(A().HelpSpotTaken, 0);
  EXPECT_TRUE(ClickStoryObject(platform::MouseButton::Left, 310, 310));
  const std::vector<std::string> sent = Sent();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.front(), testkit::Bytes({88, 9, 7}));
}

// 88/1: the server has the player talk to a map NPC, as the talk cursor's
// click on it; an empty slot does nothing and a slot past 100 is refused.
TEST_F(HelpModeTest, TheServersTalkOrderPointsAtItsMapNpc) {
  RegisterActivityAnswers(connect_, M());
  struct Case {
    const char* what;
    uint8_t slot;
    bool handled;
    uint8_t kind;
    int32_t index;
  };
  const Case cases[] = {
      {"an empty slot", 2, true, 0, 0},
      {"a slot past 100", 101, false, 0, 0},
      {"the guard's slot", 1, true, 3, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(connect_.DispatchMsg(testkit::Bytes({88, 1, c.slot})), c.handled) << c.what;
    EXPECT_EQ(people_.Pointed().Kind, c.kind) << c.what;
    EXPECT_EQ(people_.Pointed().Index, c.index) << c.what;
  }
}

// The help bytes and the last door stood in belong to the player: the one
// the logout renews starts with the help mode off, its spots free, its doors
// walkable, standing in no door.
TEST_F(HelpModeTest, TheLogoutResetEndsTheHelpMode) {
  HelpPage(4, 1);
  ASSERT_TRUE(ClickStoryObject(platform::MouseButton::Left, 110, 110));
  M().LastDoor = 3;
  FreeEventSceneObjects();
  EXPECT_EQ(A().HelpMode, 0);
  EXPECT_EQ(A().HelpSpotTaken, 0);
  EXPECT_EQ(A().HelpDoorTaken, 0);
  EXPECT_EQ(M().LastDoor, 0);
}

TEST_F(HelpModeTest, SpotsOfAnotherPageOrSceneAndEmptyTargetsArePassedOver) {
  HelpPage(5, 1);
  EXPECT_FALSE(ClickStoryObject(platform::MouseButton::Left, 110, 110)) << "page 4's spot";
  Me().SceneNo = 12001;
  EXPECT_FALSE(ClickStoryObject(platform::MouseButton::Left, 510, 510)) << "another scene";
  Me().SceneNo = kScene;
  M().Tables.Doors[5].reset();
  EXPECT_FALSE(ClickStoryObject(platform::MouseButton::Left, 510, 510)) << "no door 5";
  EXPECT_TRUE(Sent().empty());
}

TEST_F(HelpModeTest, TheHelpModeKeepsTheStoryUntilItsLeaveButton) {
  HelpPage(4, 1);
  A().Finish(1, false);
  EXPECT_EQ(A().Active, 1);
  // The leave button: the help mode off, the saved choice step run again, 88/8.
  M().Step = {};
  A().SavedStep.Kind = 15;
  A().SavedStep.Operand1 = 2;
  LeaveHelpWindow();
  EXPECT_EQ(A().HelpMode, 0);
  EXPECT_EQ(M().Step.Kind, 15);
  const std::vector<std::string> sent = Sent();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), testkit::Bytes({88, 8}));
}

}  // namespace
}  // namespace events::test
