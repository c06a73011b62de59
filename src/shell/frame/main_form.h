#pragma once
// The main form: owner of everything that lives for the whole program. Its
// creation runs in one fixed order under progress marks, its frame runs the
// per-frame steps of every subsystem in one fixed order, and its shut-down
// says goodbye to the server and frees what creation made.
//
// A step of a built subsystem is dispatched by TForm1::Call to that owner's
// seam (src/seams/<owner>.h), like any other call to a neighbour. Every
// creation, step and question is first seen by name by TMainFormServices, the
// frame's observer, so tests check the order; the questions of owners not
// built yet are answered there (no) until the owner answers from its seam.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/service.h"
#include "fight/fight_calls.h"
#include "gamedb/game_tables.h"
#include "gamedb/screen/memory_budget.h"
#include "media/frame/frame_steps.h"
#include "media/pictures/archives/pack_directory.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/views/pixel_masks.h"
#include "media/text/draw_font.h"
#include "net/protocol.h"
#include "platform/devices/input.h"
#include "platform/files/files.h"
#include "seams/shell.h"
#include "seams/shell_files.h"
#include "shell/connection/game_connection.h"
#include "shell/frame/control_block.h"
#include "shell/frame/form_effects.h"
#include "shell/frame/input_routing.h"
#include "shell/road/road.h"
#include "shell/road/road_form.h"
#include "shell/scene/target_marks.h"
#include "shell/scene/transitions.h"
#include "shell/scene/walk_arrow.h"
#include "shell/startup/loading_screen.h"
#include "shell/startup/program_block.h"
#include "shell/startup/startup_sprites.h"
#include "shell/startup/window_setup.h"
#include "shell/windows/debug_panel.h"
#include "shell/windows/world_message_box.h"
#include "widgets/drawing/inn_overlay.h"
#include "widgets/input_device.h"
#include "widgets/pointer/pointer.h"
#include "widgets/ui_handler.h"
#include "widgets/widget_state.h"
#include "world/world_objects.h"

namespace media {
class FrameLoop;
}
namespace platform {
class AudioOutput;
class Mixer;
}  // namespace platform

namespace shell {

using media::TFrameCall;
using media::TFrameQuery;

const char* FrameCallName(TFrameCall call);
const char* FrameQueryName(TFrameQuery query);

// Closes the main form; posted to this program's own queue only.
constexpr uint32_t kCloseAppMessage = 0x8001;

class TForm1;
class TFrameStats;
class TLoginWiring;
class TFormSound;
class TFormSpriteWorld;

// The frame's observer, not a seam: the program installs none. Inert:
// creates nothing, does nothing, answers no.
class TMainFormServices {
 public:
  virtual ~TMainFormServices() = default;
  // A long-lived object of the creation table, by its class name; a fault
  // raised here stops creation like any other.
  virtual void Create(std::string_view /*className*/) {}
  virtual void Free(std::string_view /*className*/) {}
  // Every frame step, also the ones the main form does itself, is seen here
  // first, in frame order.
  virtual void Run(TFrameCall /*call*/) {}
  virtual bool Ask(TFrameQuery /*query*/) { return false; }
  // A queued cut-scene script starts.
  virtual void StartCutScene(const std::string& /*name*/) {}
  // One step of the system window's level 1 or 2, down or up.
  virtual void StepSystemLevel(uint8_t /*level*/, bool /*up*/) {}
};

// What the transitions ask of the main form and its control block.
class TMainFormTransitionServices final : public TTransitionServices {
 public:
  explicit TMainFormTransitionServices(TFCtrl& ctrl) : ctrl_(ctrl) {}
  bool InWorld() override { return ctrl_.InWorld != 0; }
  void ShowMainHud(uint8_t mode) override;
  uint16_t PlayerScene() override;
  bool IsListedSceneUsable(uint16_t scene) override;
  uint8_t RecvHold() override { return ctrl_.RecvHold; }
  void SetRecvHold(uint8_t value) override { ctrl_.RecvHold = value; }

 private:
  TFCtrl& ctrl_;
};

// The main form and its control block as the subsystems below the shell and
// the road's messages ask about them.
class TMainFormSeam final : public seams::MainForm, public seams::RoadShell, public seams::ShellFiles, public RoadForm {
 public:
  explicit TMainFormSeam(TForm1& form) : form_(form) {}
  net::ControlFields* Control() override;
  bool RoleEntered() override;
  bool InWorld() override;
  uint8_t ControlState() override;
  bool SceneReady() override;
  bool ReceiveHeld() override;
  // The still picture a film left (scene state 2) until a scene change ends.
  bool DrawingSuspended() override;
  void ClearDrawingSuspended() override;
  bool SmallMapChecked() override;
  uint8_t PointerMode() override;
  void SetupMouse(uint8_t mode) override;
  // The walk record's held button: set by a press that walks, cleared by the
  // release and by a click on a person.
  bool HoldWalk() override;
  void RestartClickArrow() override;
  double WalkPressTime() override;
  bool HoldCursorShown() override;
  void SetHoldCursorShown() override;
  bool WindowShown(std::string_view className) override;
  bool DialogueBoxShown() override;
  void HideWindow(std::string_view className) override;
  void ShowWindow(std::string_view className) override;
  void SetWindowVisible(std::string_view className, bool visible) override;
  void HideAllWindows() override;
  void HideForCharacterWindows() override;
  bool PassesWordList(std::string_view big5) override;
  std::string MaskWords(std::string_view big5) override;
  bool NameAcceptable(const std::string& big5) override;
  void DrawRank(int32_t x, int32_t y, uint8_t rank, int32_t merit) override;
  void GetForumUrl(std::function<void(const std::string&)> done) override;
  net::LoginGate KeptLoginGate() override;
  bool ReconnectRequested() override;
  void EndReconnection() override;
  void StartFarewell(uint8_t action) override;
  void ResetSession() override;
  void CloseMainForm() override;
  void ResetDrawClip() override;
  void FilmZoom(uint8_t track) override;
  void MarkActivity() override;
  int32_t ScreenWidth() override;
  int32_t ScreenHeight() override;
  uint8_t MemoryMode() override;
  uint8_t DisplayMode() override;
  std::string ProgramDir() override;
  media::TDrawTarget MainSurface() override;
  media::TDrawTarget SideSurface() override;
  void BlitToStillBuf(const uint16_t* buffer, int32_t pitchBytes, int32_t width, int32_t height, const TRect& source,
                      int32_t x, int32_t y) override;
  bool SideFormVisible() override;
  int32_t SideFormHeight() override;
  platform::FileSystem* Files() override;
  void EnterScene() override;
  void StartTransition(uint8_t kind) override;
  void SetTransitionDone(std::function<void()> done) override;
  void ClearTransitionDone() override;
  uint8_t TransitionKind() override;
  void RevLoginGate(uint16_t value, uint8_t flag, const std::string& big5) override;
  int32_t ChosenSlot() override;
  bool SaveReconnectFile() override;
  bool AutoReconnectOn() override;
  void SetAutoReconnect(bool on) override;
  void FreeLoginBackground() override;
  void LoadMessageSkins() override;
  void ClearDelayedAction() override;
  // Scene entry counts as input: the idle use waits 30 s from it.
  void SetSceneTick(uint32_t tick) override;
  bool SoundOn() override;
  bool LoginMusicPlayerEnabled() override;
  void StopLoginMusicPlayer() override;
  void DisableLoginMusicPlayer() override;
  void StopLoginMusicStream() override;
  void SetSystemVolume(uint8_t mode) override;

 private:
  TForm1& form_;
};

// The caption of the main window and of the chat side window.
inline constexpr std::string_view kGameTitle = "VaelithOnline";

class TForm1 {
 public:
  // Creation itself is FormCreate; the destructor is the shut-down (also
  // known as FormDestroy).
  TForm1(platform::FileSystem& files, media::FrameLoop& loop, TParams params = {},
         std::optional<Endpoint> server = std::nullopt);
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // The creation sequence. False when a stage faulted: its mark was shown
  // ("Tevrun開啟失敗:" and the mark) through the message box and the frame
  // timer was not started.
  bool FormCreate();
  // The close message, handled only when this process posts it to itself:
  // there is no broadcast to other running clients. Closes like the user.
  void WMCloseApp();
  // Alt+F4 is refused while both keys are down.
  bool FormCloseQuery(bool altDown, bool f4Down) const { return !(altDown && f4Down); }
  // The form closing as the user closes it: FormCloseQuery with the keys held
  // now, then the normal end of the message loop and the shut-down. False
  // when refused.
  bool Close();

  // The window's focus. The mixer is heard only with it; activation brings
  // the world's wave music and the system window's levels back, deactivation
  // stops the wave music.
  void FormActivate();
  void FormDeactivate();
  void DXTimer1Activate();
  void DXTimer1Deactivate();

  // One frame (DXTimer1Timer), inside its fault guard; a fault abandons the
  // rest of the frame silently.
  void DXTimer1Timer();
  // Input on the drawing surface, routed as the form's handlers route it.
  void RouteInput(const platform::InputEvent& input);
  // The chat side window's input (events marked as its window's).
  void SideInput(const platform::InputEvent& input);
  void AskForStoryChoice(int32_t x, int32_t y);
  // The question box (THJ_TalkMsgFormPlus) is shown.
  bool StoryBoxShown();
  // The program's message boxes once the windows exist; nullptr before.
  TWorldMessageBox* MessageBoxes() { return messageBoxes_.get(); }
  // Draws the message box shown, if any, and presents the back buffer.
  void PresentFrame();
  // Esc: the topmost window Esc may close.
  void CloseTopWindow() { UIHandler().CloseTopByEsc(); }
  // The pointer mode an action waiting for a click arms; the system pointer
  // stays hidden whatever the mode.
  void SetupMouse(uint8_t mode);
  // The persons within reach marked for the duel pointer.
  void MarkNearbyTargets() { shell::MarkNearbyTargets(TargetMarks, pictures_.get()); }
  // The set-up's windows of a class; null entries are windows not made.
  std::vector<widgets::TQo_GrBasic*> WindowsOf(std::string_view className);
  // F12: the developer panel, only for a player whose settings switch
  // DeveloperMode on.
  void ToggleDebugPanel();
  // Alt+P: the screen and its check record under "photo\", then the notice.
  void GetPicAndSave2();
  // 20/48: the running cut-scene ends and the next queued script starts;
  // false with no cut-scene running or on a fault. Also known as StopMovie.
  bool EndCutScene();
  // The screen-size switch (mode 1: 1024 x 748, else 800 x 600): back
  // buffer, display and text target together, the map view on the player,
  // the fixed screen windows moved to keep their places. False when the
  // display refuses the size.
  bool SetScreenSize(int32_t mode);

  // The window set-up (LoadMenu): runs after the tables and managers exist,
  // drawing the loading screen between its steps, and sets WindowsLoaded as
  // its last step. A fault it raises stops creation like any other. Tests may
  // put a lighter one in its place.
  std::function<void(TForm1&)> LoadMenu;
  // RunWindowSetup over this form's windows, sprite sets and loading screen.
  void RunLoadMenu();
  // The protocol's own handlers and its outgoing sink, without connecting:
  // creation's protocol step, also run on a form that is not created to give
  // it every handler the program has.
  void StartProtocol();
  // The chat side window over the platform's second window, on the side
  // window manager the set-up made.
  void MakeSideWindow();
  // Fonts already read (the start-up forms'), used in place of reading them again.
  void AdoptDrawFont(std::unique_ptr<media::TDrawFont> font) { drawFont_ = std::move(font); }
  void SetServices(TMainFormServices* services) { services_ = services ? services : &inertServices_; }
  // The sound backend over the mixer; without one (a headless run) the
  // silent backend keeps the streams moving.
  std::function<std::unique_ptr<platform::AudioOutput>(platform::Mixer&)> OpenAudio;
  TMainFormServices& Services() { return *services_; }
  // The frame's table of steps and answers: the owners add their rows when
  // they are installed, after the main form's own (AddOwnFrameSteps).
  media::TFrameSteps& FrameSteps() { return frameSteps_; }
  void AddOwnFrameSteps();

  // ---- the state the Parts share (fields of the main form)
  std::string ExeDir;  // the program directory is the root of every program path
  TMainFormModes Modes;
  uint8_t WindowsLoaded = 0;
  uint8_t ServerListShown = 0;
  uint8_t MusicStarted = 0;
  bool FrameTimerStarted = false;
  bool CloseRequested = false;
  // The run's frame measure (--frame-stats); none by default.
  TFrameStats* FrameStats = nullptr;
  bool Active = true;  // the window has the focus
  // The last progress mark creation reached.
  std::string ProgressMark;
  uint16_t ScreenWidth = 800, ScreenHeight = 600;
  uint16_t HalfScreenWidth = 400, HalfScreenHeight = 300;
  // The drawing clip and its flag; the fight's end puts it back to the whole screen.
  TRect DrawClip{0, 0, 800, 600};
  uint8_t DrawClipOn = 0;
  double FrameNow = 0;
  uint32_t FrameTicks = 0;  // also known as FrameTime (the widgets' frame clock)
  uint8_t DelayedAction = 0;
  double DelayedActionTime = 0;
  // The automatic-reconnection switch: the settings window reads and writes
  // it with the user's settings, the remote controller's box flips it.
  bool AutoReconnect = false;
  uint32_t SideWindowTicks = 0;
  uint8_t FrozenScreen = 0;
  // The frame's clear was left out for a background expected to cover the
  // screen; cleared late should the frame not draw it after all.
  bool backBufferClearSkipped_ = false;
  // A present readies the frame and the flip shows it: a frame that presents
  // twice (a story's, whose scene draws between them) shows only the last.
  bool presentPending_ = false;
  uint8_t BrowserButtonState = 0;  // the "Web01" strip's frame, 0..2
  TInputFields Input;
  TWalkArrow WalkArrow;
  TBattleArrow BattleArrow;
  TTargetMarks TargetMarks;
  // The developer panel and its teleport panel, registered with UIHandler
  // (which frees them); null until the windows are set up.
  TDebugPanel* DebugPanel = nullptr;
  TTeleportPanel* TeleportPanel = nullptr;
  std::vector<std::string> WaitingScripts;
  // Start-up pictures: "startup", and the "Web01" strip with the height of one
  // of its three frames.
  int32_t StartupPic = -1, WebStripPic = -1, WebStripWidth = 0, WebStripHeight = 0;
  TLoadingScreen LoadingScreen;
  TContentState Content;

  // ---- the objects it owns
  TFCtrl& Ctrl() { return ctrl_; }
  net::TFConnect& Protocol() { return protocol_; }
  GameConnection& Connection() { return connection_; }
  media::TQo_CachePicDB& Pictures() { return *pictures_; }
  media::TQo_CachePicDB* PicturesIfMade() { return pictures_.get(); }
  // The bytes of decoded pictures the program holds, as its memory budget counts them.
  const gamedb::TMemoryBudget& MemoryBudget() const { return memoryBudget_; }
  gamedb::TGameTables& Tables() { return tables_; }
  // The window managers and input devices the set-up made; their inert
  // stand-ins until then.
  widgets::TQo_UIHandler& UIHandler() { return windows_.UIHandler ? *windows_.UIHandler : uiHandler_; }
  widgets::TQo_HInputDevice& InputDevice() { return windows_.InputDevice ? *windows_.InputDevice : inputDevice_; }
  TGameWindows& Windows() { return windows_; }
  // The effects and the screenshot record; null before the picture database.
  TFormEffects* Effects() { return effects_.get(); }
  // The transition state (StillShown, TransitionKind, GrowSteps, EffectRect)
  // and the still buffer.
  TScreenTransitions& Transitions() { return transitions_; }
  // Stops the login music when the form has sound.
  void StopLoginMusic();
  // Null when the form has no sound.
  TFormSound* FormSound() { return sound_.get(); }
  void SetSystemVolume(uint8_t mode);
  actors::TStartupSprites& StartupSprites() { return sprites_; }
  widgets::TMouseInfo& MouseInfo() { return mouseInfo_; }
  // The map, the door lights and the teleport holder.
  world::TWorld& World() { return world_; }
  // The seams the program installed for this form; they are taken out last
  // in the shut-down.
  void AdoptSeams(std::unique_ptr<base::ServiceSet> seams) { seams_ = std::move(seams); }
  media::FrameLoop& Loop() { return loop_; }
  platform::FileSystem& Files() { return files_; }

 private:
  // One row of the creation table.
  struct TCreationRow {
    const char* MarkBefore;
    const char* ClassName;
    void (TForm1::*Create)();  // nullptr: created through the services
    const char* MarkAfter;
  };
  static const TCreationRow kCreationTable[];

  void Mark(const char* mark) { ProgressMark = mark; }
  void CreateBody();
  void RunCreationTable();
  void StartPictures();
  void LoadStartupPictures();
  void LookUpWebStrip();
  void TargetBackBuffer();
  void StartWidgets();
  void StartFrameTimer();
  void CreateDebugPanel();
  void DrawLoadingProgress();
  bool FirstDrawCoversBackBuffer();
  bool FightFrameDrawsGround();
  bool FirstDrawStillAhead();
  bool WorldFrameDrawsBackground();
  void ClearSkippedBackBuffer();
  // Creation table entries this program holds itself.
  void CreateDrawFont();
  void LoadTalk() { tables_.Talk.LoadFromFile(files_); }
  void LoadItem() { tables_.Item.LoadFromFile(files_); }
  void LoadBuilding() { tables_.Building.LoadFromFile(files_); }
  void LoadRobot() { tables_.Robot.LoadFromFile(files_); }
  void LoadNpc() { tables_.Npc.LoadFromFile(files_); }
  void LoadMark() { tables_.Mark.LoadFromFile(files_); }
  void LoadFormula() { tables_.Formula.LoadFromFile(files_); }
  void LoadSkill() { tables_.Skill.LoadFromFile(files_); }
  void LoadMotionSkill() { presentationTables_ = fight::LoadFightPresentation(files_, ExeDir); }
  void LoadSceneData() { tables_.SceneData.LoadFromFile(files_); }
  void LoadDoorTables();
  void LoadCompound2() { tables_.Compound2.LoadFromFile(files_); }
  void LoadFightScenes() { tables_.FightScenes.LoadFromFile(files_); }
  void LoadFightEntries() { tables_.FightEntries.LoadFromFile(files_); }
  void OpenMapPacks();
  void OpenVoicePacks();
  void OpenGroundObjectPack();
  void CreateMap();
  void CreateDoors() { world_.CreateDoors(pictures_.get()); }
  void CreateElements() { world_.CreateElements(&files_, sceneElementPack_.get(), pictures_.get()); }
  void LoadPixelMasks();
  void CreateProtocol();
  void CreateCheckBmp() { effects_->CreateCheckBmp(); }
  void CreateWeather() { effects_->CreateWeather(); }
  void CreateTimedEffects() { effects_->CreateTimedEffects(); }
  void CreateSceneTitle() { effects_->CreateSceneTitle(); }
  void SetScreenRects();
  void StartSound();
  void StartLoginMusic();

  // The frame's parts.
  void Call(TFrameCall call);
  void LoginSoundStep(TFrameCall call);
  // The observer sees every question first; a yes there stands, else the
  // owners' answers.
  bool Ask(TFrameQuery query);
  bool DelayedActionStep();
  void LoginFrame();
  void GameFrame();
  void GameWorldFrame();
  void AfterScene(bool story, bool backdrop);
  void CutSceneFrame();
  bool RecentreAfterMapFilm();
  void GrowToWholeScreen();
  // The first queued cut-scene script starts; false with none queued.
  bool StartQueuedCutScene();
  void GuardedWidgets(TFrameCall call);
  void DrawWebStrip();
  // The two leaving notices, sent at once rather than queued for a frame that
  // never comes.
  void SendLeavingNotices();
  // Focus changes and close requests of the window, in every state.
  void WindowEvent(platform::InputKind kind);

  platform::FileSystem& files_;
  media::FrameLoop& loop_;
  TParams params_;
  std::optional<Endpoint> server_;
  TMainFormServices inertServices_;
  TMainFormServices* services_ = &inertServices_;
  media::TFrameSteps frameSteps_;
  TFCtrl ctrl_{files_};
  net::TFConnect protocol_;
  GameConnection connection_{ctrl_, protocol_};
  gamedb::TMemoryBudget memoryBudget_;
  std::vector<std::string> releasablePictures_;
  std::unique_ptr<media::TQo_CachePicDB> pictures_;
  std::unique_ptr<TFormEffects> effects_;
  std::unique_ptr<media::TDrawFont> drawFont_;
  std::unique_ptr<media::TNB_WmgData> groundPack_, sceneElementPack_, groundObjectPack_;
  std::vector<std::unique_ptr<media::TNB_WmgData>> voicePacks_;
  media::TPixelMasks pixelMasks_;
  gamedb::TGameTables tables_;
  TMainFormTransitionServices transitionServices_{ctrl_};
  TScreenTransitions transitions_;
  // The inn rest overlay, drawn by the frame while the player rests.
  widgets::TSleepingMark sleepingMark_;
  // What ZoomStill stretches over the screen this frame.
  TRect zoomSource_;
  TGameWindows windows_;
  actors::TStartupSprites sprites_;
  world::TWorld world_;
  TRoad road_{{&world_, &tables_.Item}};
  // Stand in for the set-up's managers while there are none.
  widgets::TQo_HInputDevice inputDevice_;
  widgets::TQo_UIHandler uiHandler_{&inputDevice_};
  widgets::TMouseInfo mouseInfo_;
  std::unique_ptr<widgets::Txw_Cursor> cursor_;
  bool servicesInstalled_ = false;
  std::unique_ptr<TFormSound> sound_;
  std::unique_ptr<TFormSpriteWorld> spriteWorld_;
  std::unique_ptr<TLoginWiring> loginWiring_;
  std::unique_ptr<base::ServiceSet> seams_;
  // The program's message boxes once the windows exist (shell/world_message_box.h).
  std::unique_ptr<TWorldMessageBox> messageBoxes_;
  std::optional<base::ScopedService<seams::MessageBox>> messageBoxScope_;
  TInputRouting routing_{*this};
  fight::PresentationTablesHold presentationTables_;
};

}  // namespace shell
