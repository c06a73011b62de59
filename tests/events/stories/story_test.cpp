// Picture stories as the event script drives them: the presentation's steps
// (kind 25) with their timers and actors, how a story closes, and the story
// scenes (kind 31) whose runner walks condition groups, shows boxes, waits,
// and offers the leave button once its lists have run out.
#include <gtest/gtest.h>

#include "actors/sprites/sprite_set.h"
#include "media/sound/music.h"
#include "media/sound/sound_system.h"
#include "story_fixture.h"
#include "testkit/bytes.h"
#include "testkit/heard_sounds.h"
#include "testkit/sprite_writer.h"

namespace events::test {
namespace {

using testkit::CgMember;

// A story whose head list runs event 1 with the given condition blocks.
CgMember HeadStory(std::vector<testkit::EveCondition> conditions, std::vector<testkit::EveInteract> surfaces = {}) {
  CgMember m;
  m.SceneName = "test";
  m.Head.Events = {1};
  testkit::EveEvent event;
  event.Index = 1;
  event.Conditions = std::move(conditions);
  m.Events = {event};
  m.Interacts = std::move(surfaces);
  return m;
}

testkit::EveCondition Always(std::vector<testkit::EveCdnFields> results) {
  return {StoryCdn(0, 0, 0, 1), std::move(results)};
}

// Show the player's copy in a slot (command 3): what a test sees run.
testkit::EveCdnFields ShowIn(uint16_t slot) { return StoryResult(1, 3, 0, slot); }

TEST_F(StoryTest, AWaitOrShakeOfZeroLastsASecondAndFinishesOnlyItsOwnStep) {
  Story({});
  for (const uint8_t type : {0, 2}) {
    ServerStep(25, 0, 1, 0, 1, 0);
    ServerStep(25, 0, 8, type, 0, 0);
    EXPECT_EQ(M().StepDone, 0) << int(type);
    EXPECT_EQ(A().Shaking, type == 0 ? 1 : 0);
    EXPECT_EQ(A().Waiting, type == 2 ? 1 : 0);
    clock_.Advance(1000);
    Frames();
    EXPECT_EQ(M().StepDone, 0) << "equal is not more";
    clock_.Advance(1);
    Frames();
    EXPECT_EQ(M().StepDone, 1) << int(type);
  }
  // A wait the story runner started while the step is another kind finishes
  // nothing of the script.
  ServerStep(25, 0, 1, 0, 1, 0);
  M().Step.Kind = 1;
  M().StepDone = 0;
  A().StartWait(0);
  clock_.Advance(1001);
  Frames();
  EXPECT_EQ(A().Waiting, 0);
  EXPECT_EQ(M().StepDone, 0);
}

TEST_F(StoryTest, ATrembleFinishesItsStepWhenItEndsOrAtOnceWithoutItsActor) {
  Story({});
  ServerStep(25, 0, 1, 0, 1, 0);
  ServerStep(25, 0, 9, 3, 500, kGuard);
  EXPECT_EQ(M().StepDone, 1) << "no actor of the NPC is shown";
  ServerStep(25, 1, 6, 2, 0, kGuard);
  ServerStep(25, 0, 9, 3, 500, kGuard);
  EXPECT_EQ(M().StepDone, 0);
  EXPECT_EQ(A().Actors[2].Trembling, 1);
  clock_.Advance(501);
  Frames();
  EXPECT_EQ(M().StepDone, 1);
  EXPECT_EQ(A().Actors[2].Trembling, 0);
}

TEST_F(StoryTest, ActorsTakeTheirSlotsStandingPlaces) {
  Story({});
  ServerStep(25, 0, 1, 0, 1, 0);
  ServerStep(25, 0, 5, 1, 0, 1);
  ServerStep(25, 0, 5, 2, 0, 1);
  EXPECT_EQ(A().Actors[1].Shown, 0) << "one copy of the player at a time";
  EXPECT_EQ(A().Actors[2].Shown, 1);
  EXPECT_EQ(A().Actors[2].ScreenX, 400);
  ServerStep(25, 3, 6, 4, 0, kGuard);
  const TAvgHuman& npc = A().Actors[4];
  EXPECT_EQ(npc.Shown, 1);
  EXPECT_EQ(npc.Source, 3);
  EXPECT_EQ(npc.Variant, 3);
  EXPECT_EQ(npc.Id, kGuard);
  EXPECT_EQ(npc.ScreenX, 600);
  EXPECT_EQ(npc.ScreenY, 571);
  // A non-zero x replaces the slot's place; the same NPC shown again leaves
  // its old slot.
  ServerStep(25, 1, 6, 3, 250, kGuard);
  EXPECT_EQ(A().Actors[4].Shown, 0);
  EXPECT_EQ(A().Actors[3].HomeX, 250);
  ServerStep(25, 0, 7, 2, 0, 0);
  for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(A().Actors[slot].Shown, 0) << slot;
}

TEST_F(StoryTest, AFinishAskedForClosesLaterAndOnlyAForcedOneOverridesTheHelpMode) {
  Story({});
  ServerStep(25, 0, 1, 0, 1, 0);
  ServerStep(25, 0, 2, 2, 0, 0);
  EXPECT_EQ(A().Active, 1) << "reason 2 only marks the story";
  A().CloseScene(0);
  EXPECT_EQ(A().Active, 0);
  EXPECT_TRUE(hud_.Shown.empty()) << "mode 0 leaves the main-screen windows";
  // A battle ground's close restores the main screen but leaves the function
  // bar and the world mini-map frame aside.
  ServerStep(25, 0, 1, 0, 1, 0);
  ServerStep(25, 0, 2, 2, 0, 0);
  A().CloseScene(1);
  EXPECT_EQ(A().Active, 0);
  EXPECT_EQ(hud_.Shown, std::vector<uint8_t>{StoryHud::kKeptAside});
  hud_.Shown.clear();

  ServerStep(25, 0, 1, 0, 1, 0);
  ServerStep(25, 0, 2, 1, 0, 0);
  EXPECT_EQ(A().Active, 0);
  EXPECT_EQ(hud_.Shown, std::vector<uint8_t>{1});

  ServerStep(25, 0, 1, 0, 1, 0);
  A().HelpMode = 1;
  A().Finish(1, false);
  EXPECT_EQ(A().Active, 1);
  A().Finish(0, true);
  EXPECT_EQ(A().Active, 0);
}

TEST_F(StoryTest, AFinishStopsTheVoicesButTheCloseOfAFinishAskedForLetsThemPlay) {
  testkit::HeardSounds sounds({}, {"601.ogg"});
  struct Case {
    const char* Name;
    void (*Close)(TAvgManage&);
    bool StillPlaying;
  } cases[] = {
      {"a finish", [](TAvgManage& a) { a.Finish(1, false); }, false},
      {"a forced finish", [](TAvgManage& a) { a.Finish(0, true); }, false},
      {"the frame's close of a finish asked for",
       [](TAvgManage& a) {
         a.Finish(2, false);
         a.CloseScene(0);
       },
       true},
      {"a battle ground's close",
       [](TAvgManage& a) {
         a.Finish(2, false);
         a.CloseScene(1);
       },
       true},
  };
  Story({});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ServerStep(25, 0, 1, 0, 1, 0);
    sounds.Heard();
    media::PlaySoundEffect("601.ogg");
    ASSERT_EQ(sounds.Playing(), std::vector<std::string>{"601.ogg"});
    c.Close(A());
    EXPECT_EQ(A().Active, 0);
    EXPECT_EQ(!sounds.Playing().empty(), c.StillPlaying);
  }
}

TEST_F(StoryTest, MusicByNumberPlaysTheFileWhenItIsThere) {
  Story({});
  testkit::HeardSounds sounds({"sound\\Bgm0007.wav"});
  roots_.Write("sound\\Bgm0007.wav", std::string("RIFF"));
  ServerStep(25, 0, 1, 0, 1, 0);
  ServerStep(25, 0, 4, 3, 7, 0);
  EXPECT_EQ(A().BgmFile, "sound\\Bgm0007.wav");
  EXPECT_EQ(media::CurrentMusicName, "sound\\Bgm0007.wav");
  ServerStep(25, 0, 4, 1, 8, 0);
  EXPECT_EQ(A().WavFile, "") << "a missing file plays nothing";
  ServerStep(25, 0, 4, 9, 7, 0);
  EXPECT_EQ(A().SebFile, "");
}

TEST(StoryAnchor, AnAnchoredActorStandsByItsFramesHeader) {
  // x = home + jitter + C - 2A - B - r - 150, r taking B up to a multiple of 4.
  struct Case {
    TAnchorFrame frame;
    int32_t x;
  };
  for (const Case& c : {Case{{10, 100, 400}, 600 + 3 + 400 - 20 - 100 - 0 - 150},
                        Case{{10, 101, 400}, 600 + 3 + 400 - 20 - 101 - 3 - 150},
                        Case{{10, 102, 400}, 600 + 3 + 400 - 20 - 102 - 2 - 150},
                        Case{{10, 103, 400}, 600 + 3 + 400 - 20 - 103 - 1 - 150}})
    EXPECT_EQ(AnchoredX(600, 3, c.frame), c.x) << c.frame.B;
}

// The player's window set "004f" with shape 4601: its row 3, frame 0 has
// canvas width 100, image x 10 and width 41.
class AnchoredStoryTest : public StoryTest {
 protected:
  AnchoredStoryTest() {
    testkit::SpriteShape shape;
    shape.Frames.push_back(testkit::MakeSpriteFrame(100, 8, 10, 0, 41, 8, [](uint32_t, uint32_t) { return true; }));
    shape.RowCounts[3] = 1;
    shape.LastRow = 3;
    const testkit::SpriteSetFiles files = testkit::WriteSpriteSet(testkit::ShapesAtRows({{1, shape}}));
    roots_.Write("jma\\004f.jma", files.Jma);
    roots_.Write("jma\\004f.jxa", files.Jxa);
    set_ = std::make_unique<actors::Trole_show>(roots_.Files(), "004f", 0);
    set_->ShapeIdBase = 4600;
  }
  actors::Trole_show* SetNamed(std::string_view name) override { return name == "004f" ? set_.get() : nullptr; }
  std::unique_ptr<actors::Trole_show> set_;
};

TEST_F(AnchoredStoryTest, AnAnchoredPlayerCopyStandsByTheFrameItDraws) {
  Story({});
  Me().BodyKind = 3;
  Me().SecondLookNo = 0;
  ServerStep(25, 0, 1, 0, 1, 0);
  ServerStep(25, 0, 10, 2, 0, 1);  // anchored, slot 2 (x 400)
  A().DrawActors();
  // 400 + 100 - 2 x 10 - 41 - 3 - 150
  EXPECT_EQ(A().Actors[2].ScreenX, 286);
  ServerStep(25, 0, 5, 2, 0, 1);  // the same, not anchored
  A().DrawActors();
  EXPECT_EQ(A().Actors[2].ScreenX, 400);
}

// ---- the story scenes

TEST_F(StoryTest, AGroupRunsOnlyWhenAllItsConditionsHold) {
  // Group one: one condition that always holds. Group two: body kind 1 and
  // body kind 1 or 2.
  const auto scene = HeadStory(
      {Always({ShowIn(1)}), {StoryCdn(3, 1, 1, 2), {StoryResult(1, 4, kGuard, 1, 0, 3)}}, {StoryCdn(3, 1, 5), {}}});
  for (const uint8_t body : {1, 2, 3}) {
    Story(scene);
    Me().BodyKind = body;
    ServerStep(25, 0, 1, 0, 1, 0);
    ServerStep(31, 0, 0, 1, kStoryScene, 0);
    EXPECT_EQ(A().CGRunning, 1);
    Frames(6);
    EXPECT_EQ(A().Actors[1].Shown, 1) << int(body);
    EXPECT_EQ(A().Actors[3].Shown, body == 1 ? 1 : 0) << int(body);
    EXPECT_TRUE(A().LeaveOffered()) << "the list ran out";
  }
}

TEST_F(StoryTest, AChoiceAnswerIsTestedByLaterConditions) {
  const auto scene = HeadStory(
      {Always({StoryResult(5, kGuard, 3)}), {StoryCdn(2, 3, 32, 1), {ShowIn(2)}}, {StoryCdn(2, 3, 31, 1), {ShowIn(3)}}},
      {StorySurface(3, 1, {{kLineAsk, 1}, {kLineHello, 3}, {kLineA, 3}, {kLineB, 3}})});
  Story(scene);
  ServerStep(25, 0, 1, 0, 1, 0);
  ServerStep(31, 0, 0, 1, kStoryScene, 0);
  Frames();
  EXPECT_EQ(boxes_.Story.Choices(), base::Big5Text("你好\r山上\r海邊\r")) << "the shown story takes the story box";
  EXPECT_FALSE(A().LeaveOffered());
  boxes_.Story.ChoiceClick(2);
  EXPECT_EQ(A().Answer, 32);
  Frames(6);
  EXPECT_EQ(A().Actors[2].Shown, 1);
  EXPECT_EQ(A().Actors[3].Shown, 0);
}

TEST_F(StoryTest, TheButtonsOfAQuestionGiveTheirAnswers) {
  struct Case {
    void (*press)(testkit::TalkBoxes::Box&);
    uint8_t answer;
  };
  const Case cases[] = {{[](testkit::TalkBoxes::Box& b) { b.OkClick(); }, 20},
                        {[](testkit::TalkBoxes::Box& b) { b.CancelClick(); }, 21},
                        {[](testkit::TalkBoxes::Box& b) { b.CloseClick(); }, 40}};
  // One answer line: OK, Cancel and the close button.
  const auto scene = HeadStory({Always({StoryResult(3, 1, 4)})}, {StorySurface(4, 1, {{kLineAsk, 1}, {kLineYes, 2}})});
  for (const Case& c : cases) {
    Story(scene);
    ServerStep(31, 0, 0, 1, kStoryScene, 0);
    Frames();
    EXPECT_EQ(boxes_.Talk.Text(), base::Big5Text("去哪裡?"));
    c.press(boxes_.Talk);
    EXPECT_EQ(A().Answer, c.answer);
    EXPECT_EQ(A().WaitingBox, 0);
  }
}

TEST_F(StoryTest, AQuestionTakesTheBoxItsResultNames) {
  struct Case {
    uint16_t Value1;
    testkit::TalkBoxes::Box testkit::TalkBoxes::*Box;
  } cases[] = {{0, &testkit::TalkBoxes::Talk}, {2, &testkit::TalkBoxes::StoryChoice}, {3, &testkit::TalkBoxes::Story}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Value1);
    boxes_.Clear();
    const auto scene =
        HeadStory({Always({StoryResult(3, 1, 4, c.Value1)})}, {StorySurface(4, 1, {{kLineAsk, 1}, {kLineYes, 2}})});
    Story(scene);
    ServerStep(31, 0, 0, 1, kStoryScene, 0);
    Frames();
    EXPECT_EQ((boxes_.*c.Box).Text(), base::Big5Text("去哪裡?"));
    EXPECT_EQ(boxes_.Count(), 1u);
  }
}

TEST_F(StoryTest, ALineHoldsTheStoryUntilClickedAndABoxWrapsWithoutIndent) {
  // A line is modal; a question is not. The player asks with the large
  // look and no portrait flag, an NPC with both.
  using Box = testkit::TalkBoxes::Box;
  struct Case {
    const char* Name;
    testkit::EveCdnFields Result;
    Box testkit::TalkBoxes::*Shown;
    uint8_t Modal, LargePortrait, PortraitFlag;
  } cases[] = {
      {"an NPC's line", StoryResult(2, 2, kGuard, kLineLong), &testkit::TalkBoxes::Adventure, 1, 0, 1},
      {"the player's line", StoryResult(2, 1, kLineLong), &testkit::TalkBoxes::Adventure, 1, 1, 1},
      {"the player's question", StoryResult(5, 1, 3), &testkit::TalkBoxes::Story, 0, 1, 0},
      {"an NPC's question", StoryResult(5, kGuard, 3), &testkit::TalkBoxes::Story, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    boxes_.Clear();
    Story(HeadStory({Always({c.Result})}, {StorySurface(3, 1, {{kLineLong, 1}, {kLineYes, 2}, {kLineNo, 2}})}));
    Me().BodyKind = 1;
    ServerStep(25, 0, 1, 0, 1, 0);
    ServerStep(31, 0, 0, 1, kStoryScene, 0);
    Frames();
    const Box& box = boxes_.*c.Shown;
    ASSERT_EQ(box.Shown.size(), 1u);
    EXPECT_EQ(box.Modal, c.Modal);
    EXPECT_EQ(box.LargePortrait, c.LargePortrait);
    EXPECT_EQ(box.PortraitFlag, c.PortraitFlag);
    ASSERT_GE(box.Lines.size(), 2u);
    EXPECT_NE(box.Lines[1].substr(0, 1), " ") << "the wrapped line starts at the margin";
  }
}

TEST_F(StoryTest, AChoiceWithNoBoxToShowCountsAsClosed) {
  // Surface 5 shows no box (kind 2); surface 9 does not exist.
  for (const uint16_t surface : {5, 9}) {
    const auto scene =
        HeadStory({Always({StoryResult(3, 1, surface), ShowIn(1)})}, {StorySurface(5, 2, {{kLineAsk, 1}})});
    Story(scene);
    ServerStep(31, 0, 0, 1, kStoryScene, 0);
    Frames();
    EXPECT_EQ(A().Answer, 40) << surface;
    EXPECT_EQ(A().WaitingBox, 0) << surface;
    Frames(2);
    EXPECT_EQ(A().Actors[1].Shown, 1) << surface << ": the runner goes on";
  }
}

TEST_F(StoryTest, AWaitCommandHoldsTheRunnerWithoutShaking) {
  Story(HeadStory({Always({StoryResult(1, 6, 2, 0, 0), ShowIn(1)})}));
  ServerStep(25, 0, 1, 0, 1, 0);
  ServerStep(31, 0, 0, 1, kStoryScene, 0);
  Frames();
  EXPECT_EQ(A().Waiting, 1);
  EXPECT_EQ(A().Shaking, 0);
  clock_.Advance(1000);
  Frames();
  EXPECT_EQ(A().Actors[1].Shown, 0);
  clock_.Advance(1);
  Frames();
  EXPECT_EQ(A().Actors[1].Shown, 1);
}

TEST_F(StoryTest, TheLeaveButtonEndsTheSceneAndTheScriptGoesOn) {
  // The head list's first group never holds (no answer yet); its second talks.
  Story(HeadStory({{StoryCdn(2, 0, 0, 1), {}}, Always({StoryResult(2, 1, kLineHello, 1)})}));
  ServerStep(25, 0, 1, 0, 1, 0);
  Sent();
  ServerStep(31, 0, 0, 1, kStoryScene, 0);
  EXPECT_EQ(M().StepDone, 0);
  Frames();
  EXPECT_EQ(boxes_.Adventure.Text(), base::Big5Text("你好"));
  EXPECT_FALSE(A().LeaveOffered()) << "a box is open";
  M().Update();
  EXPECT_TRUE(Sent().empty()) << "the script waits while the scene runs";
  boxes_.Adventure.Close();
  Frames(3);
  ASSERT_TRUE(A().LeaveOffered());
  // Pressed, the head list runs again: its talk holds, so the scene stays.
  A().LeaveClicked();
  EXPECT_EQ(A().CGRunning, 1);
  boxes_.Adventure.Close();
  Frames(3);
  // A head list with nothing to run ends the scene.
  Story(HeadStory({{StoryCdn(4, 0, 0, 1), {ShowIn(1)}}}));
  ServerStep(25, 0, 1, 0, 1, 0);
  ServerStep(31, 0, 0, 1, kStoryScene, 0);
  Sent();
  Frames();
  ASSERT_TRUE(A().LeaveOffered());
  A().LeaveClicked();
  EXPECT_EQ(A().CGRunning, 0);
  EXPECT_EQ(A().Active, 1) << "the script closes the presentation itself";
  M().WaitServer = 0;
  M().Update();
  EXPECT_EQ(Sent(), std::vector<std::string>{testkit::Bytes({20, 6})});
}

TEST_F(StoryTest, AnNpcsLineAndAQuestionSpeakTheirVoices) {
  // The NPC's line speaks its talk id, the question its first line's; the
  // player's own line is silent. Each voice outlasts the box it came with.
  testkit::HeardSounds sounds({}, {"601.ogg", "602.ogg", "603.ogg"});
  struct Case {
    const char* Name;
    testkit::EveCdnFields Result;
    std::vector<std::string> Heard;
  } cases[] = {
      {"an NPC's line", StoryResult(2, 2, kGuard, kLineHello), {"601.ogg"}},
      {"the player's line", StoryResult(2, 1, kLineYes, 1), {}},
      {"a question", StoryResult(5, kGuard, 3), {"602.ogg"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Story(HeadStory({Always({c.Result})}, {StorySurface(3, 1, {{kLineAsk, 1}, {kLineYes, 2}, {kLineNo, 2}})}));
    ServerStep(25, 0, 1, 0, 1, 0);
    ServerStep(31, 0, 0, 1, kStoryScene, 0);
    sounds.Heard();
    Frames();
    EXPECT_EQ(A().WaitingBox, 1);
    EXPECT_EQ(sounds.Playing(), c.Heard);
    // The voice is the talk box's, so closing the story's box leaves it on.
    if (c.Result.Category == 5)
      boxes_.Last().CancelClick();
    else
      boxes_.Last().Close();
    EXPECT_EQ(A().WaitingBox, 0);
    EXPECT_EQ(sounds.Heard(), c.Heard);
  }
}

TEST_F(StoryTest, TheSightseeingEndSendsItsBodyFirst) {
  Story(HeadStory({Always({StoryResult(4, 2), ShowIn(1)})}));
  ServerStep(31, 0, 0, 1, kStoryScene, 0);
  Sent();
  Frames();
  EXPECT_EQ(Sent(), std::vector<std::string>{testkit::Bytes({87, 21})});
  EXPECT_EQ(A().CGRunning, 0);
  EXPECT_EQ(A().Actors[1].Shown, 0) << "nothing after the end runs";
}

TEST_F(StoryTest, ALumpRunsItsListOnlyWhileTheSceneWaits) {
  CgMember scene = HeadStory({Always({StoryResult(2, 1, kLineHello)})});
  testkit::EveEvent lumpEvent;
  lumpEvent.Index = 2;
  lumpEvent.Conditions = {Always({ShowIn(4)})};
  scene.Events.push_back(lumpEvent);
  scene.Lumps = {{1, {"well", 100, 100, {2}}, 200, 200}};
  Story(scene);
  ServerStep(31, 0, 0, 1, kStoryScene, 0);
  Frames();
  A().LumpClicked(150, 150);
  boxes_.Adventure.Close();
  Frames(3);
  EXPECT_EQ(A().Actors[4].Shown, 0) << "clicked while the head list ran";
  A().LumpClicked(150, 150);
  Frames(3);
  EXPECT_EQ(A().Actors[4].Shown, 1);
}

TEST_F(StoryTest, ASceneThatFailsToLoadLetsTheScriptGoOn) {
  Story(HeadStory({}));
  ServerStep(31, 0, 0, 1, 999, 0);  // 999 and 12003 are not in the package
  EXPECT_EQ(A().CGRunning, 0);
  EXPECT_EQ(M().StepDone, 1);
}

}  // namespace
}  // namespace events::test
