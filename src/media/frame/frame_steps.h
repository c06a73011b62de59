#pragma once
// The frame's agenda and its table of steps. The shell runs the frame in a
// fixed order of named steps and questions; each owner adds the rows it does
// for a step, or answers a question, when it is installed, as it registers
// its routes. A step nobody added does nothing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace media {

// The frame's steps, in the names the frame records them by.
// clang-format off
#define FRAME_CALLS(X)                                                                                   \
  X(ReturnToLogin) X(StopAmbientSounds) X(StopMusic) X(QuitGame) X(EnterGameSlot1) X(EnterGameSlot2) X(Flip)    \
  X(DrawSideWindow) X(HideMiniMaps) X(ReleasePicturesOverBudget) X(SendQueue) X(ReceiveQueue)                   \
  X(DrawLoadingProgress) X(AutoSupplyTick) X(ClearBackBuffer) X(ClearHover) X(AgePictures) X(StartDoor)         \
  X(SetSystemVolume1) X(CheckStartMusic) X(DrawGround) X(LoginTimeout) X(Transition) X(DrawWebStrip)           \
  X(TickWidgets) X(DrawWidgets) X(AboutSound) X(CursorUpdate) X(Present) X(SoundFocusStep) X(SoundFocusLost)    \
  X(GmFormStep) X(IdleEmotion) X(SetSystemVolume2) X(DelayedEventLoad) X(EventUpdate) X(FestivalCountdown)      \
  X(DungeonTimer) X(PlayerTimedEffect) X(ClearFightTarget) X(ClearActorTarget) X(HoldToWalk)                   \
  X(StopPositionWatch) X(MapScroll) X(UpdatePersons) X(GroundItemsStep) X(MiniGameUpdate) X(PlayerChecks)         \
  X(RefreshMapFrames) X(FightMiniMaps) X(FightStillFrame) X(RestoreStillBuffer) X(MiniMapRules) X(DrawBackground) \
  X(RefreshSmallMaps) X(HouseSteps) X(BuildSceneList) X(RunWeather) X(SpecialFloorStep) X(DrawScene)            \
  X(RobotStyleStep) X(PlayerOverlayStep) X(EventSceneDraw) X(DrawClouds) X(DrawDoors) X(WaymarkPaint)          \
  X(DrawWeather) X(EventLights) X(MiniGameDraw) X(GuideBookOverlay) X(MouseArrowPlay) X(StarSystemStep)      \
  X(SleepingMark) X(PlayerLight) X(FightFieldUpdate) X(FightFieldStep2) X(BattleArrowPlay)                     \
  X(ClearPlayerFightFlag) X(StartFightEndTransition) X(EffectLightsStep) X(OrganStep) X(TimedEffectsStep)      \
  X(KeyboardWalk) X(PlayerPeriodicSteps) X(FurnitureDraw) X(TalkCaption) X(AboutTest) X(SceneOverlay)           \
  X(PlayerStatusOverlay) X(PillarTrackMouse) X(MiniGameStep2) X(FightFieldDraw) X(GroundItemsDraw)             \
  X(HeartIndicator) X(DragItemPass) X(ZoomStill) X(EdgeScroll) X(EventScriptStep)         \
  X(GamePlatformStep) X(TaskViewRefresh) X(InnAnswerStep) X(HideWorldMapFrame) X(StoryManagerSteps)            \
  X(HideMainPanels) X(ShowLevelUp) X(GetPicAndSave2) X(CloseStoryScene) X(ClearRemainFieldTrans)               \
  X(CutSceneScript) X(CutSceneDraw) X(CopyBufToStillBuf) X(CutSceneLastStep) X(PhotoBookReplay)                \
  X(ShowMainHud) X(CutSceneMusic) X(FreeCutScenePlayer) X(GrowEffectRect)      \
  X(FightDimming) X(RoleIntroPage)
// clang-format on

// What the frame asks; a question nobody answers is no. PlayerActionState2
// is such a one: the local player keeps no action state that can be 2, so
// the event script steps every frame and the hold to walk does not ask it.
// clang-format off
#define FRAME_QUERIES(X)                                                                                 \
  X(SurfaceLost) X(SideWindowVisible) X(SideWindowActive) X(StaffRight101)                                     \
  X(PlayerTimedEffectSet) X(InFight) X(FightFieldExists) X(FightGroundCoversScreen) X(PlayerCityScene)         \
  X(BattleMapFrameVisible)                                                                                   \
  X(StoryScenePlays) X(HouseFurnitureScene) X(CutSceneBackdrop) X(GuideBookVisible) X(InnWaiting)             \
  X(StoryBoxWaiting) X(TalkCaptionOn) X(HeartIndicatorOn) X(PlayerSwims)               \
  X(PlayerActionState2) X(GamePlatformActive) X(PlayerTaskFlags) X(WorldMapFrameVisible) X(BackdropMode)       \
  X(ScreenshotRequested) X(PhotoBookReplaySet)
// clang-format on

#define FRAME_ENUM_ENTRY(name) name,
enum class TFrameCall : uint8_t { FRAME_CALLS(FRAME_ENUM_ENTRY) };
enum class TFrameQuery : uint8_t { FRAME_QUERIES(FRAME_ENUM_ENTRY) };
#undef FRAME_ENUM_ENTRY

class TFrameSteps {
 public:
  using Step = std::function<void()>;
  using Answer = std::function<bool()>;

  // Rows of one step run in the order they were added.
  void Add(TFrameCall Call, Step Row) { steps_[Index(Call)].push_back(std::move(Row)); }
  void Run(TFrameCall Call) const {
    for (const Step& row : steps_[Index(Call)]) row();
  }
  // A question is yes when any of its answers says so.
  void AddAnswer(TFrameQuery Query, Answer Row) { answers_[Index(Query)].push_back(std::move(Row)); }
  bool Ask(TFrameQuery Query) const {
    for (const Answer& row : answers_[Index(Query)])
      if (row()) return true;
    return false;
  }

 private:
  template <class E>
  static size_t Index(E e) {
    return static_cast<size_t>(e);
  }
#define FRAME_COUNT_ENTRY(name) +1
  static constexpr size_t kCalls = 0 FRAME_CALLS(FRAME_COUNT_ENTRY);
  static constexpr size_t kQueries = 0 FRAME_QUERIES(FRAME_COUNT_ENTRY);
#undef FRAME_COUNT_ENTRY
  std::array<std::vector<Step>, kCalls> steps_;
  std::array<std::vector<Answer>, kQueries> answers_;
};

}  // namespace media
