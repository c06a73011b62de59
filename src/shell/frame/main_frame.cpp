// The main form's frame: one pass of every per-frame step in a fixed order,
// split by the client's situation (a pending leave, a server move, the login
// screens, the game world, a cut-scene).
#include <algorithm>
#include <exception>
#include <utility>

#include "actors/hum_manage.h"
#include "actors/walks/walk_command.h"
#include "base/fault.h"
#include "community/community_calls.h"
#include "events/event_entry.h"
#include "gamedb/rules/staff_rights.h"
#include "guild/guild_calls.h"
#include "housing/housing_access.h"
#include "hud/main_screen/main_panels.h"
#include "items/item_objects.h"
#include "items/items_seams.h"
#include "media/effects/effect_names.h"
#include "media/frame/frame_loop.h"
#include "media/sound/music.h"
#include "media/sound/sound_system.h"
#include "minigames/minigame_seams.h"
#include "navigation/navigation_seams.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/looks/robot_style_form.h"
#include "player/player.h"
#include "shell/frame/auto_supply.h"
#include "shell/frame/frame_stats.h"
#include "shell/frame/main_form.h"
#include "shell/login/login_form.h"
#include "shell/login/server_select_form.h"
#include "shell/roles/role_select_form.h"
#include "tools/tools_seams.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/boxes/talk_msg_form.h"
#include "widgets/widget_state.h"

namespace shell {

namespace {

constexpr double kLeaveDelayMs = 3200;
constexpr double kEnterDelayMs = 3100;
constexpr double kMsPerDay = 86400000.0;
constexpr uint32_t kSideWindowIntervalMs = 250;
constexpr int32_t kWebStripTop = 555;

bool MainFrameIsCutSceneState(uint8_t state) { return state == 1 || state == 3 || state == 4; }

}  // namespace

void TForm1::Call(TFrameCall call) {
  const TFrameStats::Span span(FrameStats, FrameStats ? FrameRowOf(call) : TFrameRow{});
  services_->Run(call);
  frameSteps_.Run(call);
}

bool TForm1::Ask(TFrameQuery query) { return services_->Ask(query) || frameSteps_.Ask(query); }

// The main form's own rows: the steps over its connection, buffers, world,
// transitions, effects, login screens and input.
void TForm1::AddOwnFrameSteps() {
  media::TFrameSteps& steps = frameSteps_;
  using C = TFrameCall;
  steps.Add(C::SendQueue, [this] {
    // The frame moves every network call on: the game socket and the forum's web call.
    if (TGetUrl* url = windows_.GetUrl()) url->Poll();
    connection_.PollSocket();
    connection_.NB_DelSedQueue();
  });
  steps.Add(C::ReceiveQueue, [this] { connection_.NB_DelRevQueue(); });
  steps.Add(C::ReleasePicturesOverBudget, [this] {
    if (pictures_) memoryBudget_.ReleasePicturesOverBudget(*pictures_, releasablePictures_);
  });
  steps.Add(C::ClearBackBuffer, [this] {
    backBufferClearSkipped_ = FirstDrawCoversBackBuffer();
    if (!backBufferClearSkipped_) loop_.BackBuffer().Clear();
  });
  steps.Add(C::ClearHover, [this] { InputDevice().ClearHover(); });
  steps.Add(C::DrawLoadingProgress, [this] { DrawLoadingProgress(); });
  steps.Add(C::AgePictures, [this] {
    if (pictures_) pictures_->AgeSurfaces();
  });
  steps.Add(C::DrawWebStrip, [this] { DrawWebStrip(); });
  steps.Add(C::CursorUpdate, [this] {
    if (cursor_) cursor_->Update();
  });
  steps.Add(C::Present, [this] {
    presentPending_ = true;
    ForgetShownLoading(LoadingScreen);
  });
  steps.Add(C::Flip, [this] {
    if (std::exchange(presentPending_, false)) PresentFrame();
  });
  steps.Add(C::Transition, [this] { transitions_.Transition(); });
  steps.Add(C::RestoreStillBuffer, [this] { transitions_.RestoreStillBuffer(); });
  steps.Add(C::ZoomStill, [this] { transitions_.ZoomStill(zoomSource_); });
  steps.Add(C::CopyBufToStillBuf, [this] { transitions_.CopyBufToStillBuf(1); });
  steps.Add(C::ClearRemainFieldTrans, [this] { transitions_.ClearRemainFieldTrans(); });
  steps.Add(C::GrowEffectRect, [this] { transitions_.GrowEffectRect(); });
  steps.Add(C::EdgeScroll, [this] { transitions_.EdgeScroll(InputDevice().MouseX, InputDevice().MouseY); });
  steps.Add(C::DrawBackground, [this] {
    if (effects_) effects_->SetBackdropTinted(false);
    // The last film's kept ground stands in for the map's background.
    if (events::DrawFilmBackdrop()) return;
    const platform::Surface& back = loop_.BackBuffer();
    // The view may have moved since the clear was left out.
    if (backBufferClearSkipped_ && !world_.BackgroundCovers(back.Width(), back.Height())) ClearSkippedBackBuffer();
    backBufferClearSkipped_ = false;
    // The weather's blend over the whole backdrop goes on with the backdrop,
    // which may keep it, when nothing draws between the two (a house's steps
    // do).
    uint32_t over = effects_ ? effects_->BackdropTint() : 0;
    if (over != 0 && Ask(TFrameQuery::HouseFurnitureScene)) over = 0;
    if (effects_) effects_->SetBackdropTinted(world_.DrawBackground(over) && over != 0);
  });
  steps.Add(C::DrawDoors, [this] { world_.DrawDoors(); });
  steps.Add(C::MapScroll, [this] { world_.MapScroll(); });
  steps.Add(C::AboutTest, [this] {
    world_.DrawDeveloperOverlays();
    if (ctrl_.DebugSwitches[0] == 0) events::DrawEventOutlines();
  });
  steps.Add(C::SleepingMark, [this] { sleepingMark_.Step(ScreenWidth, ScreenHeight); });
  steps.Add(C::InnAnswerStep, [this] {
    if (ctrl_.InWorld) housing::InnAnswerStep();
  });
  steps.Add(C::IdleEmotion, [this] { community::IdleEmotion(platform::GetClock().TickCount(), Input.LastInputTick); });
  steps.Add(C::StartDoor, [] {
    if (TQo_SelectServer* servers = SelectServerWindow()) servers->StartDoor(1);
  });
  // The role's word on entering has had its time: the entry goes out.
  for (const uint8_t slot : {1, 2})
    steps.Add(slot == 1 ? C::EnterGameSlot1 : C::EnterGameSlot2, [slot] {
      if (TQo_SelectCharacter* roles = SelectCharacter()) roles->EnterGame(slot);
    });
  steps.Add(C::DrawGround, [] {
    if (TGround* ground = LoginGround().get()) {
      ground->Counter = 0;
      ground->Draw();
    }
  });
  steps.Add(C::LoginTimeout, [] {
    if (TQo_IDPassored* login = IDPassored()) login->CheckLoginTimeout();
  });
  for (TFrameCall sound : {C::SetSystemVolume1, C::SetSystemVolume2, C::CheckStartMusic, C::AboutSound})
    steps.Add(sound, [this, sound] { LoginSoundStep(sound); });
  steps.Add(C::StopAmbientSounds, [] { media::UpdateAmbientSounds(-1, -1); });
  steps.Add(C::StopMusic, [] { media::StopMusic(); });
  steps.Add(C::SoundFocusStep, [] { media::SoundFocusStep(true); });
  steps.Add(C::SoundFocusLost, [] { media::SoundFocusStep(false); });
  // The story box's request is cleared before the capture: a capture that
  // fails is not tried again every frame.
  steps.Add(C::GetPicAndSave2, [this] {
    widgets::TalkBoxes().ClearScreenshotRequest();
    GetPicAndSave2();
  });
  steps.AddAnswer(TFrameQuery::ScreenshotRequested, [] { return widgets::TalkBoxes().ScreenshotRequested(); });
  steps.Add(C::KeyboardWalk, [this] { routing_.KeyboardWalk(); });
  steps.Add(C::MouseArrowPlay, [this] {
    if (pictures_) MouseArrowPlay(Input, WalkArrow, *pictures_, world_.ViewOrigin());
  });
  steps.Add(C::AutoSupplyTick, [this] { shell::AutoSupplyTick(tables_.Item); });
  steps.Add(C::BattleArrowPlay, [this] {
    if (pictures_) shell::BattleArrowPlay(BattleArrow, *pictures_);
  });
  for (TFrameCall effect : {C::RunWeather, C::DrawClouds, C::DrawWeather, C::TimedEffectsStep, C::EffectLightsStep})
    steps.Add(effect, [this, effect] {
      if (effects_) effects_->Run(effect);
    });
  // The main screen gives way to a film or a story and comes back after it.
  steps.Add(C::HideMainPanels, [this] { ctrl_.HideMainPanels(); });
  steps.AddAnswer(TFrameQuery::HouseFurnitureScene, [this] { return routing_.HouseFurnitureScene(); });
}

// Each widget pass has its own guard: a fault there is swallowed and the
// frame goes on.
void TForm1::GuardedWidgets(TFrameCall call) {
  const TFrameStats::Span span(FrameStats, FrameStats ? FrameRowOf(call) : TFrameRow{});
  try {
    services_->Run(call);
    if (call == TFrameCall::TickWidgets) UIHandler().TickAll();
    if (call == TFrameCall::DrawWidgets) UIHandler().DrawAll();
  } catch (const std::exception&) {
  }
}

// The frame's first drawing is the background (the login ground, or the
// world's backgrounds): when it covers the back buffer with opaque pixels,
// clearing the buffer first changes nothing.
bool TForm1::FirstDrawCoversBackBuffer() {
  const platform::Surface& back = loop_.BackBuffer();
  if (ctrl_.InWorld) {
    if (FightFrameDrawsGround()) return Ask(TFrameQuery::FightGroundCoversScreen);
    return world_.BackgroundCovers(back.Width(), back.Height()) && WorldFrameDrawsBackground();
  }
  TGround* ground = LoginGround().get();
  return ground && ground->CoversTarget(back.Width(), back.Height());
}

bool TForm1::FirstDrawStillAhead() { return WorldFrameDrawsBackground() || FightFrameDrawsGround(); }

// As far as known before the frame's steps run: events may still change it,
// which ClearSkippedBackBuffer answers.
bool TForm1::WorldFrameDrawsBackground() {
  const uint8_t state = ctrl_.SceneState;
  return (state == 0 || (state == 2 && !FrozenScreen)) && !transitions_.StillShown &&
         !Ask(TFrameQuery::StoryScenePlays);
}

// The fight's frame over its still picture, which draws the battle ground first.
bool TForm1::FightFrameDrawsGround() {
  const uint8_t state = ctrl_.SceneState;
  return (state == 0 || (state == 2 && !FrozenScreen)) && transitions_.StillShown && transitions_.TransitionKind == 0 &&
         Ask(TFrameQuery::FightFieldExists);
}

void TForm1::ClearSkippedBackBuffer() {
  if (!std::exchange(backBufferClearSkipped_, false)) return;
  loop_.BackBuffer().Clear();
}

void TForm1::DrawWebStrip() {
  if (!pictures_ || WebStripPic < 0) return;
  const int32_t f = BrowserButtonState, h = WebStripHeight;
  pictures_->DrawClipped(WebStripPic, 0, kWebStripTop, TRect{0, f * h, WebStripWidth, f * h + h}, 1, 0);
}

void TForm1::DXTimer1Timer() {
  // Every frame closes its measure, however it ends.
  struct FrameEnd {
    TFrameStats* Stats;
    explicit FrameEnd(TFrameStats* stats) : Stats(stats) {
      if (Stats) Stats->StartFrame();
    }
    ~FrameEnd() {
      if (Stats) Stats->EndFrame();
    }
  } const end{FrameStats};
  if (!WindowsLoaded) return;
  // A frame that faulted after its present never flipped: nothing of it shows.
  presentPending_ = false;
  try {
    if (!DelayedActionStep()) return;
    if (Ask(TFrameQuery::SideWindowVisible) &&
        (Ask(TFrameQuery::SideWindowActive) || FrameTicks - SideWindowTicks > kSideWindowIntervalMs)) {
      Call(TFrameCall::DrawSideWindow);
      SideWindowTicks = FrameTicks;
    }
    Call(TFrameCall::HideMiniMaps);
    Call(TFrameCall::ReleasePicturesOverBudget);
    FrameNow = platform::GetClock().Now();
    Call(TFrameCall::SendQueue);
    Call(TFrameCall::ReceiveQueue);
    if (ctrl_.ServerMoving) {
      Call(TFrameCall::DrawLoadingProgress);
      return;
    }
    Call(TFrameCall::AutoSupplyTick);
    if (Ask(TFrameQuery::SurfaceLost)) return;
    Call(TFrameCall::ClearBackBuffer);
    FrameTicks = platform::GetClock().TickCount();
    widgets::SetFrameTime(FrameTicks);
    if (effects_) effects_->StartFrame(FrameTicks);
    Call(TFrameCall::ClearHover);
    Call(TFrameCall::AgePictures);
    if (!ctrl_.InWorld) {
      LoginFrame();
    } else {
      GameFrame();
    }
  } catch (const std::exception&) {
    // The rest of this frame is abandoned; the next one runs as usual.
  }
}

// False when the frame ends here.
bool TForm1::DelayedActionStep() {
  if (DelayedAction == 0) return true;
  const double elapsed = (platform::GetClock().Now() - DelayedActionTime) * kMsPerDay;
  if (DelayedAction == 1 || DelayedAction == 2) {
    if (elapsed >= kLeaveDelayMs) {
      if (DelayedAction == 1) {
        Call(TFrameCall::ReturnToLogin);
        Call(TFrameCall::StopAmbientSounds);
        platform::GetClock().Sleep(50);
        Call(TFrameCall::StopMusic);
        platform::GetClock().Sleep(50);
      } else {
        Call(TFrameCall::QuitGame);
      }
      DelayedAction = 0;
      DelayedActionTime = 0;
    }
    Call(TFrameCall::Flip);
    return false;
  }
  if (DelayedAction == 3 || DelayedAction == 4) {
    if (elapsed >= kEnterDelayMs) {
      Call(DelayedAction == 3 ? TFrameCall::EnterGameSlot1 : TFrameCall::EnterGameSlot2);
      DelayedAction = 0;
      DelayedActionTime = 0;
    }
    return true;
  }
  DelayedAction = 0;
  return true;
}

void TForm1::LoginFrame() {
  if (ServerListShown == 1) Call(TFrameCall::StartDoor);
  Call(TFrameCall::SetSystemVolume1);
  Call(TFrameCall::CheckStartMusic);
  Call(TFrameCall::DrawGround);
  Call(TFrameCall::LoginTimeout);
  if (transitions_.TransitionKind != 0) Call(TFrameCall::Transition);
  Call(TFrameCall::DrawWebStrip);
  GuardedWidgets(TFrameCall::TickWidgets);
  GuardedWidgets(TFrameCall::DrawWidgets);
  if (ServerListShown == 0) {
    Call(TFrameCall::StartDoor);
    ServerListShown = 1;
  }
  Call(TFrameCall::AboutSound);
  Call(TFrameCall::CursorUpdate);
  Call(TFrameCall::Present);
  Call(TFrameCall::Flip);
}

void TForm1::GameFrame() {
  // The side window is the client's own: sound goes on while it has the focus.
  const bool ours = Active || Ask(TFrameQuery::SideWindowActive);
  if (sound_ && !Active) sound_->SetFocused(ours);
  Call(ours ? TFrameCall::SoundFocusStep : TFrameCall::SoundFocusLost);
  if (Ask(TFrameQuery::StaffRight101)) Call(TFrameCall::GmFormStep);
  Call(TFrameCall::IdleEmotion);
  Call(TFrameCall::SetSystemVolume2);
  Call(TFrameCall::DelayedEventLoad);
  Call(TFrameCall::EventUpdate);
  Call(TFrameCall::FestivalCountdown);
  Call(TFrameCall::DungeonTimer);
  // The events above may have turned the frame away from its first draw.
  if (backBufferClearSkipped_ && !FirstDrawStillAhead()) ClearSkippedBackBuffer();
  const uint8_t state = ctrl_.SceneState;
  // The freeze belongs to a film's last picture (state 2): once the event
  // ends, a later film must not find the screen still frozen.
  if (state == 0) FrozenScreen = 0;
  if (state == 0 || (state == 2 && !FrozenScreen)) {
    GameWorldFrame();
  } else if (MainFrameIsCutSceneState(state) && !FrozenScreen) {
    CutSceneFrame();
  }
  // Otherwise the screen stays frozen on the still picture.
}

void TForm1::GameWorldFrame() {
  if (Ask(TFrameQuery::PlayerTimedEffectSet)) Call(TFrameCall::PlayerTimedEffect);
  const bool inFight = Ask(TFrameQuery::InFight);
  Call(inFight ? TFrameCall::ClearFightTarget : TFrameCall::ClearActorTarget);
  Call(TFrameCall::HoldToWalk);
  if (Ask(TFrameQuery::FightFieldExists)) Call(TFrameCall::StopPositionWatch);
  if (Ask(TFrameQuery::PlayerCityScene)) Call(TFrameCall::MapScroll);
  Call(TFrameCall::UpdatePersons);
  Call(TFrameCall::GroundItemsStep);
  Call(TFrameCall::MiniGameUpdate);
  Call(TFrameCall::PlayerChecks);
  // In a fight the battle frame is shown when hidden; it steps while shown.
  if (inFight || Ask(TFrameQuery::BattleMapFrameVisible)) Call(TFrameCall::RefreshMapFrames);

  const bool story = Ask(TFrameQuery::StoryScenePlays);
  const bool backdrop = Ask(TFrameQuery::CutSceneBackdrop);
  // So may the fight's and the world's steps above.
  if (backBufferClearSkipped_ && !FirstDrawStillAhead()) ClearSkippedBackBuffer();
  if (transitions_.StillShown) {
    if (transitions_.TransitionKind == 0) {
      // Under a fight the older mini-maps hide first, each on its own kind of scene.
      if (Ask(TFrameQuery::FightFieldExists)) {
        Call(TFrameCall::FightMiniMaps);
        // The fight's view may have moved or begun to shake since the clear was left out.
        if (backBufferClearSkipped_ && !Ask(TFrameQuery::FightGroundCoversScreen)) ClearSkippedBackBuffer();
        backBufferClearSkipped_ = false;
        Call(TFrameCall::FightStillFrame);
      } else {
        Call(TFrameCall::RestoreStillBuffer);
      }
    }
  } else if (!story) {
    const bool house = Ask(TFrameQuery::HouseFurnitureScene);
    Call(TFrameCall::MiniMapRules);
    Call(TFrameCall::DrawBackground);
    Call(TFrameCall::RefreshSmallMaps);
    if (house) Call(TFrameCall::HouseSteps);
    // While a cut-scene backdrop is set, the world itself is not drawn.
    if (!backdrop) Call(TFrameCall::BuildSceneList);
    Call(TFrameCall::RunWeather);
    Call(TFrameCall::SpecialFloorStep);
    if (!backdrop) Call(TFrameCall::DrawScene);
    Call(TFrameCall::RobotStyleStep);
    if (!backdrop) Call(TFrameCall::PlayerOverlayStep);
    if (!backdrop) Call(TFrameCall::EventSceneDraw);
    Call(TFrameCall::DrawClouds);
    if (!backdrop) Call(TFrameCall::DrawDoors);
    if (house) Call(TFrameCall::WaymarkPaint);
    Call(TFrameCall::DrawWeather);
    Call(TFrameCall::EventLights);
    Call(TFrameCall::MiniGameDraw);
    if (Ask(TFrameQuery::GuideBookVisible)) Call(TFrameCall::GuideBookOverlay);
    Call(TFrameCall::MouseArrowPlay);
    Call(TFrameCall::StarSystemStep);
  }
  AfterScene(story, backdrop);
}

void TForm1::AfterScene(bool story, bool backdrop) {
  if (Ask(TFrameQuery::InnWaiting)) {
    Call(TFrameCall::SleepingMark);
    Call(TFrameCall::PlayerLight);
  }
  const bool inFight = Ask(TFrameQuery::InFight);
  if (!inFight && transitions_.TransitionKind == 16) Call(TFrameCall::RestoreStillBuffer);
  if (inFight) {
    if (transitions_.StillShown && ctrl_.FightScreen) ctrl_.FightScreen = 0;
    Call(TFrameCall::FightFieldUpdate);
    Call(TFrameCall::FightFieldStep2);
    Call(TFrameCall::BattleArrowPlay);
    Call(TFrameCall::FightDimming);
  } else if (Ask(TFrameQuery::FightFieldExists) && transitions_.TransitionKind == 2) {
    ctrl_.FightScreen = 0;
  } else if (Ask(TFrameQuery::FightFieldExists)) {
    // The fight has just ended.
    Call(TFrameCall::ClearPlayerFightFlag);
    ctrl_.RecvHold = 0;
    ctrl_.FightScreen = 0;
    Call(TFrameCall::StartFightEndTransition);
  }
  if (transitions_.TransitionKind != 0) Call(TFrameCall::Transition);
  Call(TFrameCall::EffectLightsStep);
  Call(TFrameCall::OrganStep);
  Call(TFrameCall::TimedEffectsStep);
  const bool storyWaits = Ask(TFrameQuery::StoryBoxWaiting);
  if (story || !storyWaits) GuardedWidgets(TFrameCall::TickWidgets);

  // A shown box takes the keys: a held arrow must not walk behind it.
  if (!messageBoxes_ || !messageBoxes_->Shown()) Call(TFrameCall::KeyboardWalk);
  Call(TFrameCall::PlayerPeriodicSteps);

  if (!Ask(TFrameQuery::SurfaceLost)) {
    Call(TFrameCall::FurnitureDraw);
    if (Ask(TFrameQuery::TalkCaptionOn)) Call(TFrameCall::TalkCaption);
    if (!inFight) Call(TFrameCall::AboutTest);
    const bool sceneShown = !MainFrameIsCutSceneState(ctrl_.SceneState) && !transitions_.StillShown &&
                            transitions_.TransitionKind == 0 && !backdrop && !story;
    if (sceneShown) {
      Call(TFrameCall::SceneOverlay);
      Call(TFrameCall::PlayerStatusOverlay);
    }
    Call(TFrameCall::PillarTrackMouse);
    Call(TFrameCall::MiniGameStep2);
    if (inFight) Call(TFrameCall::FightFieldDraw);
    Call(TFrameCall::GroundItemsDraw);
    // The character-info window's step, its page: the present step names it
    // too, but drawn after the windows it would cover its own back button, so
    // it runs once, here, under them.
    Call(TFrameCall::RoleIntroPage);
    GuardedWidgets(TFrameCall::DrawWidgets);
    if (Ask(TFrameQuery::HeartIndicatorOn)) Call(TFrameCall::HeartIndicator);
    Call(TFrameCall::DragItemPass);
  }

  Call(TFrameCall::AgePictures);
  if (transitions_.GrowSteps == 0) {
    Call(TFrameCall::Present);
  } else if (Ask(TFrameQuery::PlayerSwims) && transitions_.TransitionKind == 17) {
    transitions_.EffectRect = transitions_.ClampedEffectRect();
    zoomSource_ = transitions_.EffectRect;
    Call(TFrameCall::ZoomStill);
    Call(TFrameCall::Present);
    Call(TFrameCall::EdgeScroll);
  } else {
    Call(TFrameCall::Present);
  }

  Call(TFrameCall::AboutSound);
  if (!Ask(TFrameQuery::PlayerActionState2)) Call(TFrameCall::EventScriptStep);
  if (Ask(TFrameQuery::GamePlatformActive)) Call(TFrameCall::GamePlatformStep);
  if (Ask(TFrameQuery::PlayerTaskFlags)) Call(TFrameCall::TaskViewRefresh);
  Call(TFrameCall::InnAnswerStep);

  if (story) {
    if (Ask(TFrameQuery::WorldMapFrameVisible)) Call(TFrameCall::HideWorldMapFrame);
    Call(TFrameCall::StoryManagerSteps);
    if (!storyWaits) GuardedWidgets(TFrameCall::TickWidgets);
    GuardedWidgets(TFrameCall::DrawWidgets);
    Call(TFrameCall::Present);
    Call(TFrameCall::HideMainPanels);
  }
  if (!Ask(TFrameQuery::BackdropMode)) Call(TFrameCall::ShowLevelUp);
  Call(TFrameCall::CursorUpdate);
  if (!story && storyWaits) GuardedWidgets(TFrameCall::TickWidgets);
  Call(TFrameCall::Flip);
  if (Ask(TFrameQuery::ScreenshotRequested)) Call(TFrameCall::GetPicAndSave2);
}

void TForm1::CutSceneFrame() {
  Call(TFrameCall::CloseStoryScene);
  if (transitions_.TransitionKind == 16) Call(TFrameCall::ClearRemainFieldTrans);
  GuardedWidgets(TFrameCall::TickWidgets);
  Call(TFrameCall::CutSceneScript);
  Call(TFrameCall::CutSceneDraw);
  if (!Ask(TFrameQuery::StoryBoxWaiting)) GuardedWidgets(TFrameCall::TickWidgets);
  if (ctrl_.SceneState == 2) {
    Call(TFrameCall::CopyBufToStillBuf);
    FrozenScreen = 1;
  }
  Call(TFrameCall::CutSceneLastStep);
  GuardedWidgets(TFrameCall::DrawWidgets);
  zoomSource_ = {0, 0, ScreenWidth, ScreenHeight};
  Call(TFrameCall::ZoomStill);
  Call(TFrameCall::Present);
  Call(TFrameCall::HideMainPanels);
  Call(TFrameCall::Flip);

  const uint8_t state = ctrl_.SceneState;
  if (state == 0 || state == 2) {
    if (Ask(TFrameQuery::PhotoBookReplaySet)) {
      Call(TFrameCall::PhotoBookReplay);
      return;
    }
    Call(TFrameCall::ShowMainHud);
    RecentreAfterMapFilm();
    Call(TFrameCall::CutSceneMusic);
    Call(TFrameCall::FreeCutScenePlayer);
    GrowToWholeScreen();
    StartQueuedCutScene();
    return;
  }
  Call(TFrameCall::Flip);
  if (Ask(TFrameQuery::ScreenshotRequested)) Call(TFrameCall::GetPicAndSave2);
}

// A film whose ground was the film's own map leaves the game's map to be
// centred on the player and its background drawn again.
bool TForm1::RecentreAfterMapFilm() {
  if (!events::TakeMapRedrawPending()) return false;
  const player::TPlayer* me = player::LocalPlayer();
  const TPoint at = me ? TPoint{me->MapX, me->MapY} : TPoint{};
  world_.CenterView(at.X, at.Y);
  world_.DrawBackground();
  return true;
}

void TForm1::GrowToWholeScreen() {
  // The magnifier steps back out all the way (each step is one level).
  for (int level = 0; transitions_.GrowSteps > 0 && level <= kMaxMagnifierLevel; ++level)
    Call(TFrameCall::GrowEffectRect);
}

// A queued name is a file of the script folder: one that would reach outside
// it is dropped with a log line and the next one is tried.
bool TForm1::StartQueuedCutScene() {
  while (!WaitingScripts.empty()) {
    const std::string next = WaitingScripts.front();
    WaitingScripts.erase(WaitingScripts.begin());
    if (!media::IsPlainFileName(next)) {
      platform::LogWarning("cut-scene queue: \"" + next + "\" is no plain script name; dropped");
      continue;
    }
    ctrl_.SceneState = 1;
    services_->StartCutScene(next);
    return true;
  }
  return events::PlayQueuedFilm();
}

bool TForm1::EndCutScene() {
  if (!ctrl_.IsStateBusy()) return false;
  try {
    Call(TFrameCall::ShowMainHud);
    Call(TFrameCall::CutSceneMusic);
    if (RecentreAfterMapFilm()) {
      // The redraw took the music's time: it starts again where it was.
      platform::GetClock().Sleep(100);
      Call(TFrameCall::CutSceneMusic);
    }
    Call(TFrameCall::FreeCutScenePlayer);
    GrowToWholeScreen();
    const bool started = StartQueuedCutScene();
    if (widgets::TQo_TalkMsgFormPlus* box = windows_.TalkBox())
      box->MouseDown(mouseInfo_.ButtonHeld, mouseInfo_.X, mouseInfo_.Y);
    // A queued film that started keeps its state 1, or no frame would drive it.
    if (!started) ctrl_.SceneState = 0;
  } catch (const RangeFault& fault) {
    platform::LogWarning(std::string("cut-scene end: ") + fault.what());
    return false;
  }
  return true;
}

}  // namespace shell
