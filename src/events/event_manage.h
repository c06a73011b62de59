#pragma once
// The map event system (TEventManage): the event package, the current
// scene's event tables and map NPCs, the triggers that start an event with
// the server, the current event NPC and the treasure lights.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/service.h"
#include "events/films/movie.h"
#include "events/package/event_objects.h"
#include "events/scene/scene_music.h"
#include "events/scripts/held_npcs.h"
#include "events/scripts/npc_hop.h"
#include "events/scripts/npc_walks.h"
#include "events/stars/star_system.h"
#include "net/messages/events/event_records.h"
#include "seams/events.h"
#include "seams/events_item_windows.h"
#include "seams/events_scripts.h"

namespace actors {
class THuman;
class THumManage;
class TMapNpc;
}  // namespace actors
namespace net {
class BodyReader;
class TFConnect;
}  // namespace net
namespace platform {
class FileSystem;
}
namespace player {
class TPlayer;
}
namespace gamedb {
class TFItem;
class TFMark;
struct TGameTables;
class TFSceneData;
}  // namespace gamedb
namespace media {
class TLight;
class TQo_CachePicDB;
}  // namespace media

namespace media {
class TFrameSteps;
}
namespace widgets {
class TQo_HInputDevice;
}

namespace events {

// A sparkle at a map point (kind 0) or an item's icon flying to the player
// (kind 1).
struct TEveTreasureLight {
  std::unique_ptr<media::TLight> Light;
  int32_t X = 0, Y = 0;  // map pixels
  uint8_t Kind = 0;
  bool Running() const;
};

// What the manager reads of its neighbours; each may answer null (before
// loading, in small tests).
struct TEventContext {
  std::function<media::TQo_CachePicDB*()> Pictures;
  std::function<const gamedb::TFItem*()> Items;
  std::function<actors::THumManage*()> People;
  std::function<actors::THuman*()> Player;
  // Where Data\Eve.Emg is read from; none: no package (every load fails).
  std::function<const platform::FileSystem*()> Files;
  // The mark table the mark conditions read; none: every mark key is 0.
  std::function<const gamedb::TFMark*()> Marks;
  // The scene table (names, music, titles); none: every scene is unknown.
  std::function<const gamedb::TFSceneData*()> Scenes;
  // The talk texts, NPCs and items a script step names; none: every id unknown.
  std::function<const gamedb::TGameTables*()> Tables;
};

class TEventPackage;
class TAvgManage;

class TEventManage : public seams::Events, public seams::EventsItemWindows {
 public:
  static constexpr int kTreasureLights = 7;  // slots 1..6 used
  static constexpr uint16_t kFallbackSceneKey = 12003;

  explicit TEventManage(TEventContext context);
  ~TEventManage() override;

  // ---- the package, opened once at creation
  void OpenEventPackage();
  const TEventPackage* Package() const { return package_.get(); }

  // ---- the scene's tables and map NPCs (slot i: the NPC of role i)
  TEventTables Tables;
  std::array<uint8_t, kEventSlots + 1> EventSlotOfNumber{};
  uint16_t SceneKey = 0;  // the key whose events are loaded
  std::array<std::unique_ptr<actors::TMapNpc>, kRoleSlots + 1> MapNpcs;

  // ---- trigger state
  // Busy lives in the control block's event-busy byte, which the end of an
  // event (20/8) clears.
  uint8_t Busy() const;
  void SetBusyByte(uint8_t value);
  uint8_t ClickUsed = 0;
  uint16_t TriggerNpc = 0;
  uint16_t TriggerSceneKey = 0;
  uint8_t TriggerKindByte = 0;  // 1 clicked, 2 approached
  uint16_t TriggerDoor = 0;
  uint16_t DoorSceneKey = 0;
  uint8_t DoorCode = 0;  // 8 walked into, 4 clicked
  // The role index of the NPC event in progress (0 none); its map NPC sits in
  // the same slot of the actor manager's map-NPC table.
  int32_t CurrentNpc = 0;
  uint16_t CurrentDoor = 0;
  uint32_t LastCheckTick = 0;
  int32_t LastCheckX = 0, LastCheckY = 0;
  uint8_t FollowActive = 0;
  int32_t FollowNpc = 0;
  // The door the player last stood in (0 none): standing in it fires once.
  uint16_t LastDoor = 0;
  // When each role's approach event last ended (tick), 0 never.
  std::array<uint32_t, kRoleSlots + 1> ApproachEnded{};

  // ---- script state
  uint8_t StepDone = 0;
  uint8_t WaitServer = 0;
  uint8_t EndRequested = 0;  // 20/7: zone checks pause
  uint8_t ChoiceOpen = 0;    // also known as StepHold
  uint8_t StarSystemOpen = 0;
  std::string NpcTalkText, PlayerTalkText;

  // ---- home and city state kept for the housing and the city
  std::array<uint8_t, 7> ZoneKinds{};
  uint8_t CityEditMode = 0;
  // State bytes of the door and mine objects the server switches.
  std::array<uint8_t, kDoorSlots + 1> DoorStates{};
  std::array<uint8_t, kMineSlots + 1> MineStates{};
  // The home scenes' waymark: shown at the last door's point (map pixels
  // before the map origin).
  struct TWaymark {
    uint8_t Shown = 0;
    TPoint Point;
    // Counts the event-file loads: each places the mark anew.
    uint32_t Loads = 0;
  } Waymark;
  // The pending scene of a scene change, the one copy: the server's scene
  // change writes it, a home teleport completes it again; the arrival point
  // is relative to the map origin.
  uint16_t PendingScene = 0;
  int32_t PendingX = 0, PendingY = 0;
  std::string PendingSceneName;
  uint8_t PendingMode = 0;  // the scene-mode row's byte of the house mode

  std::array<TEveTreasureLight, kTreasureLights> TreasureLights;

  // ---- scene entry and clearing
  // Clears the scene, chooses the key, loads its member and places the NPCs.
  void EnterScene();
  // The logout reset. The help mode's bytes are the player's: the player the
  // logout renews starts with the help mode off and its spots free.
  void FreeSceneObjects();
  // Also known as FreeEvents.
  void ClearScene();
  // The key of a scene by the player's home mode (home, dungeon, 61001 group).
  static uint16_t SceneKeyOf(uint16_t scene, uint8_t homeMode);
  // Loads the member of the key (12003 when it has none) into the tables.
  void LoadEventFile(uint16_t key);
  // Map NPCs, door and mine rectangles and door lights from the tables.
  void PlaceScene();

  // ---- triggers
  void CheckTriggers();
  void CheckDoors();
  void CheckNpcApproach();
  void CheckFollow();
  // The clicked door's event, from a screen point; true when one started.
  bool ClickDoor(int32_t screenX, int32_t screenY);
  bool IsOnDoor();
  // The row 1..100 of the fight table whose fight number is the key; 0 none.
  int FindEventRecord(uint16_t key) const;
  // The music byte of that row (its fight value), 0 when none.
  uint8_t FightMusicByte(uint16_t key) const;

  // ---- developer outlines (while the zone switch is off)
  void DrawEventOutlines();

  // ---- scripted walks, held NPCs, scene music and the hop (npc_walks.cpp,
  // held_npcs.cpp, scene_music.cpp, npc_hop.cpp)
  TNpcWalks Walks;
  THeldNpcs Held;
  std::string MusicOverride;
  TMusicCentre MusicCentre;
  THop Hop;
  // Instruction kind 4 (Sub 3): NPC `npc` along route `route` of its role;
  // type 1 or 3 walks it to the route's start, 2 puts it there. StepDone = 1.
  void StartScriptWalk(uint16_t npc, uint8_t type, int32_t route);
  // The step runner's walk check while StepDone and WalkActive: walks whose
  // NPC stands on its last point end; true while any still runs.
  bool FinishWalks();
  // The NPC tick's step (through seams::EventsScripts).
  int FindWalk(uint16_t npc) { return Walks.FindWalk(npc); }
  std::optional<TPoint> NextWalkPoint(int slot);
  // Instruction kinds 1 and 6: the NPC stops and is marked talking, when a
  // slot is free and it is not held yet.
  void HoldNpc(uint16_t npc);
  bool ReleaseHeldNpc(uint16_t npc);
  // Every held NPC gets its saved action row back; the slots stay.
  void ReleaseAllHeld();
  void ForgetHeld() { Held.ForgetHeld(); }
  // Instruction kind 15: Sub 1 sets the override from a value, Sub 2 clears
  // it; both play the scene music.
  void SetMusicOverride(int64_t value);
  void ClearMusicOverride();
  void PlaySceneMusic() override;
  void ReplaySceneMusic() { PlaySceneMusic(); }
  // 20/46 calls it with state 1: ignored while a hop runs.
  void StartHop(uint8_t state, uint16_t npc);
  // First in every step-runner frame; true while a hop runs.
  bool HopTick();
  // [20, 6]: the next script step (the sender sets WaitServer).
  void RequestNextStep();

  // ---- seams::Events
  std::optional<EventNpcPlace> CurrentEventNpc() override;
  void ShowTreasureLight(int32_t x, int32_t y, uint8_t kind, uint16_t itemId) override;
  bool ScriptRunning() override { return Busy() != 0; }
  int NpcCount() override { return Tables.RoleCount; }
  int32_t EventDepthOffset(int entry) override;
  bool PlayerInEventArea() override;
  void SetAwaitingAnswer(bool on) override { WaitServer = on ? 1 : 0; }
  void SetStepDone(bool on) override { StepDone = on ? 1 : 0; }
  void SetStepHold(bool on) override { ChoiceOpen = on ? 1 : 0; }
  void SetAreaTriggerPause(bool on) override { EndRequested = on ? 1 : 0; }
  // The picture-event flag is the busy byte.
  void SetPictureEvent(bool on) override { SetBusyByte(on ? 1 : 0); }
  uint8_t TriggerKind() override { return TriggerKindByte; }
  void SetTriggerKind(uint8_t kind) override { TriggerKindByte = kind; }
  uint16_t TriggerIndex() override { return TriggerNpc; }
  uint16_t ObjectIndex() override { return TriggerDoor; }
  uint8_t ObjectTriggerKind() { return DoorCode; }
  void StampTriggerNpc() override;
  void ClearTalkState() override;
  void TalkToClickedNpc() override;
  int32_t TalkSignSlot() override { return TalkSignNpc; }
  void RemoveEventNpc(int slot) override;
  void SetEventObjectState(int slot, uint8_t state) override;
  void SetSpecialEventObjectState(int slot, uint8_t state) override;
  uint8_t HousePictureByte(uint8_t homeKind) override;
  uint8_t Scene10500PictureByte() override;
  bool SecondBusy() override { return WaitServer != 0; }
  void SetBusy() override { SetBusyByte(1); }

  // ---- films (movie*.cpp): the one player, made when a film starts and
  // freed when it ends; the unit's state and queue beside it
  // Declared before the player, which uses them until it is freed.
  TMovieGlobals MovieGlobals;
  std::unique_ptr<TMovieHost> MovieHost;
  std::unique_ptr<TMovie> Movie;
  bool FilmTalkShown = false;  // a film's talk line is in the story box
  // TMovie.Create (when there is none) and TMovie.Play of a file of "sty\":
  // false for a name that would leave it.
  bool PlayFilm(const std::string& path);
  void FreeFilm();
  bool PlayCutScene(const std::string& file) override { return PlayFilm(file); }
  bool CutSceneTalk() override { return FilmTalkShown; }
  void ClearCutSceneTalk() override { FilmTalkShown = false; }
  bool CutSceneCastsParty() override { return MovieGlobals.OtherPlayerCast; }
  TPoint CutSceneViewOrigin() override;
  bool CutSceneStepInRange() override;
  std::array<uint8_t, 4> CutSceneStepColour() override;
  bool MovieExists(const std::string& path) override;
  void PlayMovie(const std::string& path) override;
  // The photo book (photo_book.cpp) shown on the page last seen.
  void OpenPhotoBook() override;

  // ---- event scripts: the step cycle (event_script_step.cpp) and the
  // instructions (event_instructions.cpp)
  // Fields in body order: Head (Value1), HeadWord (Value16), Hint (Value2),
  // Kind, Sub (Operand1), Op (Operand2), Type (Operand3), Value (Operand4),
  // Extra (Operand5).
  net::ScriptStep Step;
  uint8_t AnswerCode = 0;
  uint16_t TalkNpc = 0;
  int32_t WalkTargetX = 0, WalkTargetY = 0;
  uint8_t HoldNpcByte = 0;  // the step's NPC is held (the step's HoldNpc flag)
  int32_t TalkSignNpc = 0;
  // The fight and surface slots of the current step (0..100, 0..50).
  uint16_t CurrentFight = 0, CurrentSurface = 0;
  // A script fight runs; its end lets the script go on.
  uint8_t FightWait = 0;
  int32_t FightTalkOwner = 0;
  // The frame's step runner (also known as EventUpdate).
  void Update();
  void StoreStep(const net::ScriptStep& step, int fields) override;
  void RunScriptStep() override;
  void AnswerOk();
  void AnswerCancel();
  void AnswerClose();
  void AnswerChoice(int line);
  // A window a step opened has closed: the step is done.
  void ContinueScript() override;
  void ClearWaitingWindow() override { WaitServer = 0; }
  // A window of the step (the partner revival) holds the script as an
  // awaited answer does.
  void SetWaitingWindow(bool on) override { WaitServer = on ? 1 : 0; }
  // The local player left the script's fight.
  void EndFightWait();
  void FaceTalkTarget(uint8_t hold);
  void FightTalkClosed();
  // What the end of an event (20/8) asks: a held NPC is recorded (slot 1 in
  // use), and forgetting them all.
  int ChoiceCount() override { return Held.HeldNpcs[1].Npc; }
  void ClearTalkChoices() override { ForgetHeld(); }
  void ReleaseHeldNpcs() override { ReleaseAllHeld(); }

  // The running treasure lights, ticked and drawn once a frame on the map.
  void DrawTreasureLights();
  // ---- the scene change as the shell completes it
  virtual void ClearSceneValues() { ZoneKinds.fill(0); }
  // Index 0..6, checked by the caller.
  virtual void SetSceneValue(int index, uint8_t value);
  // The mode byte of a row of the scene-mode table (rows 0..300): the home
  // mode the row stands for.
  virtual uint8_t SceneModeOfRow(int row);
  // Also known as ChangeScene: the map of the pending scene at its arrival
  // point, the player placed on it, the scene's events built.
  virtual void LoadNewScene();
  // The map a scene loads by the player's home mode.
  static uint16_t MapOfScene(uint16_t scene, uint8_t homeMode);
  // Also known as ClickMapObject; the mouse-up skip after it.
  bool TakeClickUsed();

  // ---- picture stories and their help mode (avg_manage.cpp, avg_runner.cpp,
  // avg_instructions.cpp)
  friend class TAvgManage;
  std::unique_ptr<TAvgManage> Avg;
  // Instruction kinds 24 (a story talk line), 25 (story control) and 31 (a
  // story scene).
  void RunStoryStep();
  bool PictureStoryOpen() override;
  void DrawTalkFrame(int32_t x, int32_t y, bool withPlayer) override;
  void SetExpression(uint32_t personId, uint8_t personKind, uint8_t face) override;
  uint8_t FrameAlpha() override;
  TPoint TalkOffset() override;
  // Also known as TAvgManage.OpenScene.
  void OpenPictureStory(uint16_t scene, uint8_t mode) override;
  void EndPictureStory() override;
  // 88/1: the server has the player talk to the map NPC of a slot, as a
  // click of the talk cursor would; an empty slot does nothing.
  void TalkToMapNpc(uint8_t slot);

  // ---- the scene change and its arrival notice (scene_change.cpp), the
  // progress notices (progress_notices.cpp)
  // The start of ChangeScene: the marks a departure settles (24/5) and the
  // click state; false for a pending scene of 9999 or below, which loads
  // nothing.
  bool LeaveScene();
  // The place's name or title once the server reports the scene ready; 0
  // stands for the pending scene.
  void ShowArrival(uint16_t scene);
  // A home's place text by its owner's name (Big5) and the home mode.
  static std::string HomePlaceText(const std::string& owner, uint8_t mode);
  // 20/42.
  void ShowProgressNotice(const net::BodyReader& body);
  // The scene change's pending flag: set by the server's scene change (and a
  // home teleport) until its completion installs the scene or faults.
  bool SceneChangePending = false;

  // ---- the star system, the notebook and the task and guide books
  // (star_system.cpp, notebook.cpp, role_intro.cpp, task_view.cpp,
  // guide_book.cpp)
  KP_StarSystem Stars;
  actors::THuman* PlayerHuman() const { return context_.Player ? context_.Player() : nullptr; }
  const TEventContext& Context() const { return context_; }
  bool StarDisplayActive() override { return Stars.ViewMode != 0; }
  bool StarSkyShown() override { return Stars.HideScene == 1; }
  void ShowNotebook() override;
  bool PlayerInfoPanelShown() override;
  bool FirstBookShown() override;

 private:
  TEveTreasureLight* FreeLight(media::TQo_CachePicDB& pictures);
  // False when the role's NPC is not in the NPC table: the roles after it
  // stay unplaced (those placed so far keep their NPCs).
  bool PlaceRole(int index);
  void SendTrigger(uint8_t kind, uint16_t index, bool npc);
  bool MapReady() const;
  bool PlayerFree() const;
  void SendAnswer(bool keepCode);
  void RunTalkLine();
  void RunDialog();
  void RunCutScene();
  void RunValueStep();
  void RunTurnNpc();
  void RunTurnPlayer();
  void RunFight();
  actors::TMapNpc* ScriptNpc(uint32_t index, const char* what);
  player::TPlayer* LocalPlayer() const;
  bool SameFamilyAsPartner(const player::TPlayer& me, uint16_t npc) const;
  std::string HomeOwnerName() const;

  TEventContext context_;
  std::unique_ptr<TEventPackage> package_;
};

// The event manager made last and still alive (the program makes one), for
// the folders above; nullptr while there is none.
TEventManage* EventManage();

// Makes the program's event manager and installs it as the events seams:
// the scene's events, the scripts and the windows a script step opened, and
// its handlers of group 20.
TEventManage& InstallEventsSeams(base::ServiceSet& seams, net::TFConnect& connect, TEventContext context);
// The script seams (walks and held NPCs), part of the above.
void InstallScriptSeams(base::ServiceSet& seams);
// 20/46: the hop of an event NPC.
void RegisterHopMessages(net::TFConnect& connect);
// 20/42: contest and progress notices.
void RegisterProgressNotices(net::TFConnect& connect, TEventManage& events);
// 88/1 (talk to a map NPC) and 88/7 (the help page's spot answered).
void RegisterActivityAnswers(net::TFConnect& connect, TEventManage& events);
// 15/19 and 15/20: the star list and the star show.
void RegisterStarMessages(net::TFConnect& connect, TEventManage& events);
TStarContext MakeStarContext(TEventManage& events);
// The stories' seams (seams/events_stories.h), part of InstallEventsSeams.
void InstallStorySeams(base::ServiceSet& seams);

// The frame steps and answers this folder does.
void AddEventsFrameSteps(media::TFrameSteps& steps, std::function<widgets::TQo_HInputDevice&()> device);

}  // namespace events
