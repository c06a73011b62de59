#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/service.h"
#include "main_form_fixture.h"
#include "media/pictures/archives/archive_list.h"
#include "media/sound/music.h"
#include "media/sound/sound_system.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/actors_people.h"
#include "testkit/bmp_writer.h"
#include "testkit/heard_sounds.h"
#include "testkit/jpeg_writer.h"
#include "testkit/map_writer.h"
#include "testkit/picture_archive_writer.h"
#include "world/map_object.h"
#include "world/world_objects.h"

namespace shelltest {
namespace {

using Calls = std::vector<std::string>;

// ---- the timer's gate

TEST_F(MainFormTest, TheTimerPostsNothingWhileAFrameIsPendingAndOneAfterIt) {
  CreateInWorld();
  platform::FrameTimer& timer = loop_.Timer();
  // A posted frame stays pending until the loop is drained, so this tick succeeds and the next one
  // is refused.
  ASSERT_TRUE(timer.Tick());
  EXPECT_FALSE(timer.Tick());  // the first frame is still waiting
  // A frame lasting 100 ms: the three ticks inside it post nothing.
  std::vector<bool> postedDuringFrame;
  // The hook runs while the frame is being handled. The clock moves a full interval before each
  // tick, so a refusal there comes from the unfinished frame and not from a tick that is too
  // early.
  services_.OnRun = [&](TFrameCall call) {
    if (call != TFrameCall::SendQueue) return;
    for (int i = 0; i < 3; ++i) {
      clock_.Advance(platform::kFrameInterval);
      postedDuringFrame.push_back(timer.Tick());
    }
  };
  loop_.Drain();
  EXPECT_EQ(postedDuringFrame, (std::vector<bool>{false, false, false}));
  EXPECT_EQ(loop_.Queue().Pending(), 0u);  // skipped, not queued
  EXPECT_TRUE(timer.Tick());               // exactly one frame after it
  EXPECT_FALSE(timer.Tick());
  EXPECT_EQ(loop_.Queue().Pending(), 1u);
}

TEST_F(MainFormTest, AFaultInAFrameAbandonsItAndTheNextFrameRunsInFull) {
  CreateInWorld();
  // The failing step is still logged, which is why Has finds it below. It lies in the middle of a
  // world frame, before the drawing, so Present and Flip show whether the rest was abandoned.
  services_.FailOn = "MiniGameUpdate";
  ASSERT_TRUE(loop_.Timer().Tick());
  loop_.Drain();
  EXPECT_TRUE(services_.Has("MiniGameUpdate"));
  EXPECT_FALSE(services_.Has("Present"));
  EXPECT_FALSE(services_.Has("Flip"));
  // If an abandoned frame kept its pending mark, this tick would be refused and no later frame
  // could be posted.
  EXPECT_TRUE(loop_.Timer().Tick());  // the faulted frame still counts as handled
  services_.FailOn.clear();
  // Cleared after the tick, which only posts the frame, so the checks below see the second frame
  // alone.
  services_.Calls.clear();
  loop_.Drain();
  EXPECT_TRUE(services_.Has("Present"));
  EXPECT_TRUE(services_.Has("Flip"));
}

TEST_F(MainFormTest, AWidgetFaultIsSwallowedAndTheFrameGoesOn) {
  CreateInWorld();
  // Unlike the MiniGameUpdate fault above, a fault in this step is caught inside the frame, so the
  // later steps still reach Present and Flip.
  services_.FailOn = "TickWidgets";
  Frame();
  EXPECT_TRUE(services_.Has("Present"));
  EXPECT_TRUE(services_.Has("Flip"));
}

TEST_F(MainFormTest, NoFrameRunsBeforeTheWindowsAreLoaded) {
  WriteFightTables();
  form_ = std::make_unique<shell::TForm1>(roots_.Files(), loop_);
  form_->AdoptSeams(app::InstallSeams(*form_));
  form_->SetServices(&services_);
  // An empty loader lets FormCreate succeed while the windows stay unloaded, which is the state
  // this test needs.
  form_->LoadMenu = [](shell::TForm1&) {};
  ASSERT_TRUE(form_->FormCreate());
  services_.Calls.clear();
  loop_.RunStepped(3);
  EXPECT_TRUE(services_.Calls.empty());
  // The count can be compared with zero here because the empty loader presents no loading screen.
  // The login test below has to take a baseline first.
  EXPECT_EQ(backend_.Headless().PresentCount(), 0u);
}

// ---- the login screens

TEST_F(MainFormTest, LoginFramesRunTheirStepsInOrder) {
  WriteFightTables();
  ASSERT_TRUE(Create());
  services_.Calls.clear();
  const uint64_t presentedBefore = backend_.Headless().PresentCount();  // the loading screen's
  Frame();
  // These eight steps open both login frames. The world frame further down begins with the same
  // eight.
  const Calls head = {"HideMiniMaps",   "ReleasePicturesOverBudget", "SendQueue",  "ReceiveQueue",
                      "AutoSupplyTick", "ClearBackBuffer",           "ClearHover", "AgePictures"};
  Calls first = head;
  for (const char* c : {"SetSystemVolume1", "CheckStartMusic", "DrawGround", "LoginTimeout", "DrawWebStrip",
                        "TickWidgets", "DrawWidgets", "StartDoor", "AboutSound", "CursorUpdate", "Present", "Flip"})
    first.push_back(c);
  // Whole lists are compared, so a step that is missing, added or moved fails the test. In this
  // first frame StartDoor comes after DrawWidgets, while in the second it comes right after the
  // shared head.
  EXPECT_EQ(services_.Calls, first);
  EXPECT_EQ(form_->ServerListShown, 1);
  // From the second frame on the door starts first; a running transition steps.
  services_.Calls.clear();
  // A kind other than 0 means a transition is running, which adds the Transition step between
  // LoginTimeout and DrawWebStrip.
  form_->Transitions().TransitionKind = 3;
  Frame();
  Calls second = head;
  for (const char* c : {"StartDoor", "SetSystemVolume1", "CheckStartMusic", "DrawGround", "LoginTimeout", "Transition",
                        "DrawWebStrip", "TickWidgets", "DrawWidgets", "AboutSound", "CursorUpdate", "Present", "Flip"})
    second.push_back(c);
  EXPECT_EQ(services_.Calls, second);
  EXPECT_EQ(backend_.Headless().PresentCount(), presentedBefore + 2);
}

TEST_F(MainFormTest, TheWebStripShowsTheThirdOfThePictureItsStateChooses) {
  WriteFightTables();
  ASSERT_TRUE(Create());
  // Three 2-row frames of a 4-pixel-wide strip: red, azure, blue.
  testkit::BmpImage strip = testkit::SolidBmp(4, 6, {255, 0, 0});
  // Pixels are stored row by row, so with a width of 4 the pixel (x, y) is at y * 4 + x. Rows 2
  // and 3 form the middle frame.
  for (int32_t y = 2; y < 4; ++y)
    for (int32_t x = 0; x < 4; ++x) strip.Pixels[y * 4 + x] = {0, 128, 255};
  for (int32_t y = 4; y < 6; ++y)
    for (int32_t x = 0; x < 4; ++x) strip.Pixels[y * 4 + x] = {0, 0, 255};
  const std::vector<uint8_t> file = testkit::WriteBmp(strip);
  ASSERT_TRUE(form_->Pictures().AddFromStream(file, "Web01", "pic\\", 0, 1));
  form_->WebStripPic = form_->Pictures().GetPicIndex("Web01");
  form_->WebStripWidth = 4;
  form_->WebStripHeight = 2;
  // State 1 with a strip height of 2 starts at picture row 1 * 2 = 2, the azure frame.
  form_->BrowserButtonState = 1;
  ASSERT_GE(form_->WebStripPic, 0);
  ASSERT_EQ(form_->Pictures().GetPicWidth(form_->WebStripPic), 4);
  Frame();
  ASSERT_TRUE(services_.Has("DrawWebStrip"));
  const platform::HeadlessDisplay& shown = backend_.Headless();
  // The strip appears at the left edge in rows 555 and 556. Azure (0, 128, 255) in 16-bit 5-6-5
  // colour is green 128 >> 2 = 32 and blue 255 >> 3 = 31, so 32 << 5 | 31 = 0x041F. Red would read
  // 0xF800 and blue 0x001F.
  for (int32_t y = 555; y < 557; ++y)
    for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(shown.Pixel(x, y), 0x041F) << x << "," << y;
  // The pixels just right of, below and above the strip stay black, so neither a wider copy nor a
  // neighbouring frame of the picture has spilled over.
  EXPECT_EQ(shown.Pixel(4, 555), 0);
  EXPECT_EQ(shown.Pixel(0, 557), 0);
  EXPECT_EQ(shown.Pixel(0, 554), 0);
}

// ---- delayed actions

TEST_F(MainFormTest, ALeaveActionOnlyFlipsForItsDelayThenRuns) {
  CreateInWorld();
  form_->DelayedAction = 1;
  form_->DelayedActionTime = clock_.Now();
  // The clock counts in days, and a day has 86400000 ms, so this adds 3199 ms. That is still too
  // early; the 2 ms added below bring it to 3201 and the action runs. The next test shows that
  // 3200 ms is enough.
  clock_.SetNow(clock_.Now() + 3199.0 / 86400000.0);
  Frame();
  EXPECT_EQ(services_.Calls, Calls{"Flip"});  // nothing sent or received meanwhile
  services_.Calls.clear();
  clock_.SetNow(clock_.Now() + 2.0 / 86400000.0);
  Frame();
  EXPECT_EQ(services_.Calls, (Calls{"ReturnToLogin", "StopAmbientSounds", "StopMusic", "Flip"}));
  // Back at 0, the action is not pending any more, so a later frame does not run it again.
  EXPECT_EQ(form_->DelayedAction, 0);
}

TEST_F(MainFormTest, AfterTheReturnToLoginTheLeaveActionSilencesTheLoopsAndTheMusic) {
  CreateInWorld();
  testkit::HeardSounds sounds{{"sound\\wind.wav", "sound\\bgm.wav"}};
  // What plays when the frame comes to its stops, after the return to login.
  services_.OnRun = [](TFrameCall call) {
    // Both sounds start just before the stop steps take effect. A stop made earlier, during the
    // return to login, could not silence them, so the order of the steps matters here.
    if (call != TFrameCall::StopAmbientSounds) return;
    media::PlayAmbientSound("sound\\wind.wav", 0, 0, 0, 0, 100);
    media::PlayMusic("sound\\bgm.wav", false);
  };
  form_->DelayedAction = 1;
  form_->DelayedActionTime = clock_.Now();
  clock_.SetNow(clock_.Now() + 3200.0 / 86400000.0);
  Frame();
  ASSERT_TRUE(services_.Has("StopAmbientSounds"));
  EXPECT_FALSE(media::SoundSystem->Stream(media::MusicStream)->Playing());
  // Every ambient stream is checked, the last one included, so the test does not depend on which
  // stream the sound was given.
  for (int32_t i = media::FirstAmbientStream; i <= media::LastAmbientStream; ++i)
    EXPECT_FALSE(media::SoundSystem->Stream(i)->Playing()) << "ambient stream " << i;
}

TEST_F(MainFormTest, AnEnterActionRunsAfterItsDelayAndTheFrameGoesOn) {
  CreateInWorld();
  form_->DelayedAction = 4;
  form_->DelayedActionTime = clock_.Now();
  // While an enter action waits, the frame runs as usual and messages are still sent. The leave
  // action above differs, as it does nothing but flip until its delay is over.
  Frame();
  EXPECT_FALSE(services_.Has("EnterGameSlot2"));
  EXPECT_TRUE(services_.Has("SendQueue"));
  services_.Calls.clear();
  clock_.SetNow(clock_.Now() + 3100.0 / 86400000.0);
  Frame();
  ASSERT_FALSE(services_.Calls.empty());
  // The action is the first step of the frame in which it falls due, and the normal steps follow
  // it up to Present.
  EXPECT_EQ(services_.Calls.front(), "EnterGameSlot2");
  EXPECT_TRUE(services_.Has("Present"));
  EXPECT_EQ(form_->DelayedAction, 0);
}

// ---- the game world

TEST_F(MainFormTest, AGameWorldFrameRunsItsStepsInOrder) {
  CreateInWorld();
  Frame();
  // The order is part of the contract, so a new step must be entered here at its exact place.
  // AgePictures stands in the list twice, in the opening steps and again just before Present.
  const Calls expected = {"HideMiniMaps",     "ReleasePicturesOverBudget",
                          "SendQueue",        "ReceiveQueue",
                          "AutoSupplyTick",   "ClearBackBuffer",
                          "ClearHover",       "AgePictures",
                          "SoundFocusStep",   "IdleEmotion",
                          "SetSystemVolume2", "DelayedEventLoad",
                          "EventUpdate",      "FestivalCountdown",
                          "DungeonTimer",     "ClearActorTarget",
                          "HoldToWalk",       "UpdatePersons",
                          "GroundItemsStep",  "MiniGameUpdate",
                          "PlayerChecks",     "MiniMapRules",
                          "DrawBackground",   "RefreshSmallMaps",
                          "BuildSceneList",   "RunWeather",
                          "SpecialFloorStep", "DrawScene",
                          "RobotStyleStep",   "PlayerOverlayStep",
                          "EventSceneDraw",   "DrawClouds",
                          "DrawDoors",        "DrawWeather",
                          "EventLights",      "MiniGameDraw",
                          "MouseArrowPlay",   "StarSystemStep",
                          "EffectLightsStep", "OrganStep",
                          "TimedEffectsStep", "TickWidgets",
                          "KeyboardWalk",     "PlayerPeriodicSteps",
                          "FurnitureDraw",    "AboutTest",
                          "SceneOverlay",     "PlayerStatusOverlay",
                          "PillarTrackMouse", "MiniGameStep2",
                          "GroundItemsDraw",  "RoleIntroPage",
                          "DrawWidgets",      "DragItemPass",
                          "AgePictures",      "Present",
                          "AboutSound",       "EventScriptStep",
                          "InnAnswerStep",    "ShowLevelUp",
                          "CursorUpdate",     "Flip"};
  EXPECT_EQ(services_.Calls, expected);
}

// The program's map with one background picture of 880 x 640 at (0, 0),
// which covers the screen from the view (0, 0) and leaves the first column
// undrawn from the view (-1, 0).
void LoadCoveringMap(testkit::TempRoots& roots, shell::TForm1& form) {
  // A grid of 110 by 80 blocks of 8 pixels each gives the 880 x 640 picture.
  const testkit::Rgb colours[] = {{40, 200, 40}};
  // The member name carries the number 7001 that the map's background entry below refers to. If
  // the two differ, the map finds no picture and nothing covers the screen.
  roots.Write("pic\\map.Jmg", testkit::WritePictureArchive({testkit::ArchiveMember(
                                  "7001.jpg", testkit::WriteJpeg(testkit::FlatBlocks(110, 80, 8, colours)))}));
  media::TQo_CachePicDB& pictures = form.Pictures();
  media::RegisterArchive(pictures.Archives, pictures.Files, "pic\\map.Jmg");
  testkit::MapDescription map;
  map.Width = 2000;
  map.Height = 1000;
  map.Backgrounds = {{7001, 0, 0}};
  form.World().Map()->LoadMember(testkit::WriteMap(map), "10101", false);
}

TPoint CoveringView(bool covers) { return covers ? TPoint{0, 0} : TPoint{-1, 0}; }

// The clear is left out only for a frame whose background covers the screen
// when it is drawn; a frame turned away from the background (a story scene, a
// still picture) or a background no longer covering is cleared after all.
TEST_F(MainFormTest, TheWorldFrameClearsUnlessItsBackgroundCoversTheScreen) {
  // atClear is the view when the frame decides about clearing, and atDraw the view once the
  // background is drawn. storyFromEvents turns the story scene on in EventUpdate, which runs after
  // the clear step. kept says whether the frame got by without any clear.
  const struct {
    const char* name;
    bool atClear, atDraw, story, storyFromEvents, still;
    bool kept;
  } cases[] = {
      {"covering", true, true, false, false, false, true},
      {"not covering", false, false, false, false, false, false},
      {"covering no longer when drawn", true, false, false, false, false, false},
      {"covering, but a story scene plays", true, true, true, false, false, false},
      {"covering, until the events start a story scene", true, true, false, true, false, false},
      {"covering, but the still picture shows", true, true, false, false, true, false},
  };
  CreateInWorld();
  LoadCoveringMap(roots_, *form_);
  world::TWorld& world = form_->World();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TPoint atClear = CoveringView(c.atClear), atDraw = CoveringView(c.atDraw);
    world.SetViewOrigin(atClear.X, atClear.Y);
    services_.Yes.clear();
    if (c.story) services_.Yes.insert(TFrameQuery::StoryScenePlays);
    form_->Transitions().StillShown = c.still;
    platform::Surface& back = loop_.BackBuffer();
    // A leftover mark in the back buffer: if it is still there when the background is about to be
    // drawn, nothing has cleared the buffer before that.
    back.Pixels()[5 * back.Width() + 5] = 0x1234;
    // The pixel as the background's drawing finds it, and the first column
    // as the frame presents it (cleared late where the view moved).
    uint16_t beforeDraw = 0, firstColumn = 0;
    // Set anew for each case before its frame runs, because the hook refers to variables that live
    // for one pass of the loop.
    services_.OnRun = [&](TFrameCall call) {
      if (call == TFrameCall::EventUpdate && c.storyFromEvents) services_.Yes.insert(TFrameQuery::StoryScenePlays);
      if (call == TFrameCall::DrawBackground) {
        // Read before the view moves. In a frame that never reaches this step, such as the one
        // showing the still picture, beforeDraw stays 0 and the case counts as not kept.
        beforeDraw = back.Pixel(5, 5);
        world.SetViewOrigin(atDraw.X, atDraw.Y);
      }
      if (call == TFrameCall::Present) firstColumn = back.Pixel(0, 5);
    };
    Frame();
    // Both halves are needed. In "covering no longer when drawn" the mark survives up to the
    // drawing, but the view then moves to (-1, 0) and the late clear leaves column 0 at 0, so kept
    // is false. In "covering" column 0 shows the picture's colour.
    EXPECT_EQ(beforeDraw == 0x1234 && firstColumn != 0, c.kept);
  }
  // The last hook holds references to locals of the finished loop, so it must not be called again.
  services_.OnRun = nullptr;
}

// Under a fight the first draw is the battle ground over the still picture:
// the clear is left out only while the ground covers the screen when drawn,
// and a frame that does not reach the ground (the entry transition, the
// events starting a cut scene) is cleared after all.
TEST_F(MainFormTest, TheFightFrameClearsUnlessItsGroundCoversTheScreen) {
  // transition is the transition kind during the frame, and stateFromEvents is the scene state
  // that EventUpdate sets after the clear step. With atDraw false, the ground stops covering the
  // screen at FightMiniMaps, the step just before the ground.
  const struct {
    const char* name;
    bool atClear, atDraw;
    uint8_t transition, stateFromEvents;
    bool kept;
  } cases[] = {
      {"covering", true, true, 0, 0, true},
      {"an edge left uncovered", false, false, 0, 0, false},
      {"covering no longer when drawn", true, false, 0, 0, false},
      {"covering, but the entry transition runs", true, true, 2, 0, false},
      {"covering, until the events start a cut scene", true, true, 0, 1, false},
  };
  CreateInWorld();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The assignment replaces the whole set, so no answer from the case before carries over.
    services_.Yes = {TFrameQuery::InFight, TFrameQuery::FightFieldExists};
    if (c.atClear) services_.Yes.insert(TFrameQuery::FightGroundCoversScreen);
    form_->Transitions().StillShown = true;
    form_->Transitions().TransitionKind = c.transition;
    form_->Ctrl().SceneState = 0;
    platform::Surface& back = loop_.BackBuffer();
    back.Pixels()[5 * back.Width() + 5] = 0x1234;
    // 0xFFFF means not sampled yet, and it differs both from the mark and from a cleared pixel.
    uint16_t afterGround = 0xFFFF;
    services_.OnRun = [&](TFrameCall call) {
      if (call == TFrameCall::EventUpdate) form_->Ctrl().SceneState = c.stateFromEvents;
      if (call == TFrameCall::FightMiniMaps && !c.atDraw) services_.Yes.erase(TFrameQuery::FightGroundCoversScreen);
      if (call == TFrameCall::FightFieldUpdate || call == TFrameCall::Present) {
        // Takes the first sample only. That is FightFieldUpdate when the frame reaches it; when a
        // transition or cut scene keeps it away, Present supplies the sample instead, so a late
        // clear is seen in either case.
        if (afterGround == 0xFFFF) afterGround = back.Pixel(5, 5);
      }
    };
    Frame();
    EXPECT_EQ(afterGround == 0x1234, c.kept);
  }
  // The scene state, the transition and the still picture belong to the form and not to the loop,
  // so they are put back by hand.
  form_->Transitions().TransitionKind = 0;
  form_->Transitions().StillShown = false;
  form_->Ctrl().SceneState = 0;
  services_.OnRun = nullptr;
}

TEST_F(MainFormTest, ACutSceneBackdropKeepsTheWorldUndrawn) {
  CreateInWorld();
  services_.Yes = {TFrameQuery::CutSceneBackdrop};
  Frame();
  // The scene list, the scene, its doors and the overlays are left out under a backdrop, while the
  // weather, the special floor and Present go on.
  for (const char* skipped : {"BuildSceneList", "DrawScene", "PlayerOverlayStep", "EventSceneDraw", "DrawDoors",
                              "SceneOverlay", "PlayerStatusOverlay"})
    EXPECT_FALSE(services_.Has(skipped)) << skipped;
  for (const char* kept : {"RunWeather", "SpecialFloorStep", "RobotStyleStep", "Present"})
    EXPECT_TRUE(services_.Has(kept)) << kept;
}

TEST_F(MainFormTest, TheStillPictureStandsInForTheWorldUnderATransition) {
  CreateInWorld();
  form_->Transitions().StillShown = true;
  Frame();
  // The saved picture is restored in place of drawing the background, and the overlays over the
  // scene are left out with it.
  EXPECT_TRUE(services_.Has("RestoreStillBuffer"));
  EXPECT_FALSE(services_.Has("DrawBackground"));
  EXPECT_FALSE(services_.Has("SceneOverlay"));
  EXPECT_FALSE(services_.Has("FightMiniMaps")) << "no fight";
}

// Under the still picture of a fight the older mini-maps hide (each on its
// own kind of scene) before the battle ground is drawn.
TEST_F(MainFormTest, UnderAFightsStillPictureTheMiniMapsHideBeforeTheGround) {
  CreateInWorld();
  services_.Yes = {TFrameQuery::FightFieldExists};
  form_->Transitions().StillShown = true;
  Frame();
  const Calls tail = services_.From("FightMiniMaps");
  // Stops the test here if the step was not logged, since tail[1] would then read past the end of
  // the list.
  ASSERT_GE(tail.size(), 2u);
  EXPECT_EQ(tail[1], "FightStillFrame");
  EXPECT_FALSE(services_.Has("RestoreStillBuffer"));
}

TEST_F(MainFormTest, TheFirstFrameAfterAFightStartsTheEndTransition) {
  CreateInWorld();
  // The field still exists but InFight is not answered with yes, while FightScreen still says that
  // the fight was on screen. The three together make this the first frame after a fight.
  services_.Yes = {TFrameQuery::FightFieldExists};
  form_->Ctrl().RecvHold = 1;
  form_->Ctrl().FightScreen = 1;
  Frame();
  const Calls tail = services_.From("ClearPlayerFightFlag");
  ASSERT_GE(tail.size(), 2u);
  EXPECT_EQ(tail[1], "StartFightEndTransition");
  // Both fields are reset in the same frame that starts the end transition.
  EXPECT_EQ(form_->Ctrl().RecvHold, 0);
  EXPECT_EQ(form_->Ctrl().FightScreen, 0);
}

TEST_F(MainFormTest, AFrozenScreenDrawsNothingButMessagesFlow) {
  CreateInWorld();
  for (uint8_t state : {2, 1}) {
    SCOPED_TRACE(int{state});
    services_.Calls.clear();
    form_->Ctrl().SceneState = state;
    form_->FrozenScreen = 1;
    Frame();
    EXPECT_TRUE(services_.Has("SendQueue"));
    EXPECT_TRUE(services_.Has("ReceiveQueue"));
    // DungeonTimer is the fifteenth step of the world frame above. The frame ends right there, so
    // the walking and drawing steps, Present and Flip are all missing.
    EXPECT_EQ(services_.Calls.back(), "DungeonTimer");
  }
}

// ---- cut-scenes

TEST_F(MainFormTest, ACutSceneEndingStartsTheNextQueuedScript) {
  CreateInWorld();
  form_->Ctrl().SceneState = 1;
  form_->WaitingScripts = {"first", "second"};
  // The script ends in the middle of the frame. The frame still draws and presents the cut-scene's
  // last picture, and the end steps, from ShowMainHud on, follow after the flip.
  services_.OnRun = [&](TFrameCall call) {
    if (call == TFrameCall::CutSceneScript) form_->Ctrl().SceneState = 0;
  };
  Frame();
  const Calls tail = services_.From("CloseStoryScene");
  const Calls expected = {"CloseStoryScene",
                          "TickWidgets",
                          "CutSceneScript",
                          "CutSceneDraw",
                          "TickWidgets",
                          "CutSceneLastStep",
                          "DrawWidgets",
                          "ZoomStill",
                          "Present",
                          "HideMainPanels",
                          "Flip",
                          "ShowMainHud",
                          "CutSceneMusic",
                          "FreeCutScenePlayer",
                          "StartCutScene:first"};
  EXPECT_EQ(tail, expected);
  // The state is 1 again because the next script has started within the same frame. One name
  // leaves the queue each time, so "second" waits for the end of "first".
  EXPECT_EQ(form_->Ctrl().SceneState, 1);
  EXPECT_EQ(form_->WaitingScripts, std::vector<std::string>{"second"});
}

TEST_F(MainFormTest, ACutSceneTurningToStateTwoFreezesTheScreen) {
  CreateInWorld();
  form_->Ctrl().SceneState = 3;
  services_.OnRun = [&](TFrameCall call) {
    if (call == TFrameCall::CutSceneScript) form_->Ctrl().SceneState = 2;
  };
  Frame();
  // The picture is saved before the screen freezes, and FrozenScreen then holds the later frames
  // back as in the frozen screen test above.
  EXPECT_TRUE(services_.Has("CopyBufToStillBuf"));
  EXPECT_EQ(form_->FrozenScreen, 1);
}

// 20/48 ends the cut-scene in the order the map, the music and the queue need.
TEST_F(MainFormTest, TheServersCutSceneEndStartsTheNextQueuedScript) {
  CreateInWorld();
  world::TMap& map = *form_->World().Map();
  map.Width = 2000, map.Height = 2000;
  // Chosen away from the player's position, so that any centring on the player would change the
  // view and be noticed below.
  const TPoint view{300, 200};
  map.SetViewOrigin(view.X, view.Y);
  player::TPlayer& me = *player::LocalPlayer();  // the program's own, at (640, 480)
  me.MapX = 640, me.MapY = 480;
  const std::string end("\x14\x30", 2);  // 20/48

  // No cut-scene running: nothing happens.
  services_.Calls.clear();
  // The message counts as handled even when there is no cut-scene to end, whereas EndCutScene
  // itself reports false.
  EXPECT_TRUE(form_->Protocol().DispatchMsg(end));
  EXPECT_FALSE(form_->EndCutScene());
  EXPECT_TRUE(services_.Calls.empty());

  // queued is the list before the message and stillQueued the list after it. state is the scene
  // state afterwards: 1 if another script was started, 0 if no usable name was left. calls must
  // match exactly.
  struct Case {
    const char* what;
    std::vector<std::string> queued, stillQueued;
    uint8_t state;
    Calls calls;
  };
  const Case cases[] = {
      {"two scripts queued",
       {"first", "second"},
       {"second"},
       1,
       {"ShowMainHud", "CutSceneMusic", "FreeCutScenePlayer", "StartCutScene:first"}},
      // Queued names are files of the script folder: the others are dropped.
      {"names reaching outside the folder dropped",
       {"..\\evil", "sub\\x", "C:x", "third", "last"},
       {"last"},
       1,
       {"ShowMainHud", "CutSceneMusic", "FreeCutScenePlayer", "StartCutScene:third"}},
      {"only unusable names queued", {"../up", ""}, {}, 0, {"ShowMainHud", "CutSceneMusic", "FreeCutScenePlayer"}},
      // The map is redrawn only when the cut-scene left a redraw pending,
      // which no cut-scene does until the event scripts are built.
      {"nothing queued", {}, {}, 0, {"ShowMainHud", "CutSceneMusic", "FreeCutScenePlayer"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A state other than 0 means a cut-scene is running; with 0 the message would do nothing, as
    // checked above. It is set for each case because the case before may have left 0 or 1.
    form_->Ctrl().SceneState = 3;
    form_->WaitingScripts = c.queued;
    services_.Calls.clear();
    EXPECT_TRUE(form_->Protocol().DispatchMsg(end));
    EXPECT_EQ(services_.Calls, c.calls);
    EXPECT_EQ(form_->World().ViewOrigin(), view) << "the view is not centred on the player";
    EXPECT_EQ(form_->Ctrl().SceneState, c.state);
    EXPECT_EQ(form_->WaitingScripts, c.stillQueued);
  }
}

// Stands in for the people of the map: slot 3 holds an NPC and every other slot answers 0. State
// changes are recorded in the order they arrive.
class MapNpcStates final : public seams::People {
 public:
  uint16_t MapNpcId(int slot) override { return slot == 3 ? 20001 : 0; }
  void SetMapNpcState(int slot, uint8_t state) override { set.emplace_back(slot, state); }
  std::vector<std::pair<int, uint8_t>> set;
};

TEST_F(MainFormTest, TheServersMapObjectStateReachesTheMapNpc) {
  CreateInWorld();
  MapNpcStates npcs;
  // The fake serves as the People service for this scope. npcs is declared first, so it outlives
  // the registration.
  base::ScopedService<seams::People> people(npcs);
  // The length is given explicitly because the zero byte inside the message would otherwise end
  // the string. Bytes 03 00 are the index 3, low byte first, and 09 is the state, which yields the
  // pair {3, 9}. In the second message 65 00 is 101.
  EXPECT_TRUE(form_->Protocol().DispatchMsg(std::string("\x16\x0c\x01\x03\x00\x09", 6)));
  EXPECT_EQ(npcs.set, (std::vector<std::pair<int, uint8_t>>{{3, 9}}));
  // Index 101 is past the map NPCs: the message's fault, logged, nothing set.
  EXPECT_FALSE(form_->Protocol().DispatchMsg(std::string("\x16\x0c\x01\x65\x00\x09", 6)));
  // Still the one entry from the first message, so the refused index changed nothing.
  EXPECT_EQ(npcs.set.size(), 1u);
}

TEST_F(MainFormTest, ARunningCutSceneFlipsTwice) {
  CreateInWorld();
  form_->Ctrl().SceneState = 4;
  services_.Yes = {TFrameQuery::ScreenshotRequested};
  Frame();
  const Calls tail = services_.From("HideMainPanels");
  // A cut-scene that goes on flips twice, while the ending one above flips once before its end
  // steps. The requested screenshot is taken after both flips.
  EXPECT_EQ(tail, (Calls{"HideMainPanels", "Flip", "Flip", "GetPicAndSave2"}));
}

}  // namespace
}  // namespace shelltest
