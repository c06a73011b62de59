#pragma once
// The picture-story presentation (TAvgManage): a full-screen background over
// the map, up to four large actor portraits, the talk frames around the
// story's talk box, sounds and music by number, a shaking background and
// timed waits; the runner of the story scenes read from "Data\CGEve.cmg";
// and the help mode, whose hot spots turn marked places of a help page into
// NPC talks and door clicks.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "actors/persons/human.h"
#include "base/types.h"
#include "events/stories/cg_scene_file.h"
#include "events/stories/help_spots.h"
#include "net/messages/events/event_records.h"
#include "platform/devices/input.h"

namespace events {

class TEventManage;
struct TEventContext;

// One actor slot: a copy of the local player or an NPC's portrait.
class TAvgHuman : public actors::THuman {
 public:
  TAvgHuman();
  // Clears the slot; the person's own fields stay as they were.
  void Clear();

  uint8_t Anchored = 0;  // the x follows the frame's anchor
  uint8_t Shown = 0;
  uint8_t Source = 0;   // 1 a copy of the local player, 3 an NPC portrait
  uint8_t Variant = 0;  // portrait variant 1..13 of an NPC
  uint8_t TalkState = 0;
  uint8_t Trembling = 0;
  uint32_t TrembleStart = 0;
  int32_t TrembleTime = 0;  // 0 lasts 1000 ms
  int32_t HomeX = 0, HomeY = 0;
  int32_t BlinkPeriod = 6000;
  uint32_t BlinkStamp = 0;
};

// The position of the runner in its current list.
struct TRunCGInfo {
  uint8_t Mode = 0;  // 0: entries are event indexes of the scene
  uint16_t Pos = 1;
  uint8_t CdnIndex = 1, ResultIndex = 1;
  uint8_t ListLen = 0;
  std::array<uint8_t, kCGSlots + 1> List{};  // slots 1..ListLen
  uint8_t Matched = 0;
  uint8_t Running = 0;
  const TEveData* CurrentEve = nullptr;
  // Every field but Mode cleared.
  void Reset();
};

// A choice surface made from an interaction record.
struct TCGSurface {
  struct TLine {
    uint16_t Id = 0;
    uint8_t Source = 0, Kind = 0, Break = 1;
  };
  std::array<TLine, 21> Lines{};  // slots 1..LineCount
  uint8_t LineCount = 0;
  uint16_t ItrIndex = 0;
  uint16_t SurfaceValue = 0;
  uint8_t FirstListLine = 0, ListLineCount = 0;
  uint8_t Style = 0;  // 0 dialog, 1 and 3 no box
  static TCGSurface From(const TInteract& record);
};

// The frame header fields the anchored x reads: the u16 at byte 16 (A), the
// i32 at byte 28 (B) and the u16 at byte 12 (C).
struct TAnchorFrame {
  uint16_t A = 0;
  int32_t B = 0;
  uint16_t C = 0;
};
// HomeX + jitter + C - 2A - B - r - 150, r rounding B up to a multiple of 4.
// A frame header gives A its ImageX, B its Width and C its CanvasWidth.
int32_t AnchoredX(int32_t homeX, int32_t jitter, const TAnchorFrame& frame);

class TAvgManage {
 public:
  static constexpr int kActors = 4;
  static constexpr int kFramePics = 7;

  TAvgManage(TEventManage& events, const TEventContext& context);
  ~TAvgManage();
  TAvgManage(const TAvgManage&) = delete;
  TAvgManage& operator=(const TAvgManage&) = delete;

  // ---- presentation
  void Reset();
  void Open(int32_t number, int32_t kind);
  void Finish(uint8_t reason, bool force);
  void CloseScene(uint8_t mode);
  void SetBackground(int32_t number, int32_t kind);
  void DrawBackground();
  void DrawFrame(int type, int32_t x, int32_t y);
  void DrawTalkFrame(int32_t x, int32_t y, bool bordered);
  void PlaySound(int32_t number, int32_t kind);
  void ShowPlayerActor(int slot, uint8_t variant, int32_t x, uint8_t anchored);
  void ShowNpcActor(uint16_t npc, int slot, uint8_t variant, int32_t x, uint8_t anchored);
  void ClearActors();
  void ClearPlayerActors();
  void ClearNpcActors(uint16_t npc);
  void ClearActorSlot(int slot);
  void SetTalkState(uint32_t id, uint8_t kind, uint8_t state);
  void StartTremble(uint8_t source, uint16_t npc, int32_t ms);
  void DrawActors();
  void StartShake(int32_t ms);
  void StartWait(int32_t ms);
  void UpdateTimers();
  // The current script step is kind 25 with Op 8 or 9: it is done.
  void SignalStepDone();
  // The frame's three steps while shown.
  void FrameSteps();

  uint8_t Active = 0;
  int32_t BackgroundPic = -1;
  int32_t BackgroundKind = 0;
  uint8_t FrameAlpha = 100;
  uint8_t Shaking = 0;
  uint32_t ShakeStart = 0;
  int32_t ShakeTime = 0;
  uint8_t Waiting = 0;
  uint32_t WaitStart = 0;
  int32_t WaitTime = 0;
  std::string WavFile, SebFile, BgmFile;
  std::array<TAvgHuman, kActors + 1> Actors;  // slots 1..4
  TPoint TalkTextOffset{0, 0};
  uint8_t Finished = 0;
  // -1 until looked up, -2 when no archive holds the picture.
  std::array<int32_t, kFramePics> FramePics{-1, -1, -1, -1, -1, -1, -1};

  // ---- the story scenes (the package and the runner)
  void OpenCGPackage();
  bool LoadCGEvent(const std::string& number);
  void FreeScene();
  void RunCGScene(int32_t number);
  void EndCGScene();
  void RunStep();
  bool CanClickLump() const { return CGRunning != 0 && RunInfo.Running == 0; }
  void LumpClicked(int32_t x, int32_t y);
  void LeaveClicked();
  void TalkClosed() { WaitingBox = 0; }
  void AnswerOk();
  void AnswerCancel();
  void AnswerClose();
  void AnswerChoice(int line);
  void ClearRunFlags();
  void ResetRunner();
  void StopRunner();
  // The leave button is offered: a scene open on the shown presentation
  // whose lists have run out.
  bool LeaveOffered() const;
  const TCGScene* Scene() const { return scene_.get(); }
  const TCGPackage& Package() const { return package_; }

  uint8_t Answer = 0;
  TRunCGInfo RunInfo;
  uint8_t CGRunning = 0;
  uint16_t CurEve = 1;
  uint8_t CurCdn = 1, CurResult = 1;
  uint8_t WaitingBox = 0;
  uint8_t Armed = 0;
  uint8_t SurfaceCount = 0;
  std::array<std::unique_ptr<TCGSurface>, kCGSlots + 1> Surfaces;
  const TCGSurface* CurrentSurface = nullptr;

  // ---- the help mode
  void SetHelpMode(uint8_t mode);
  bool HotSpotClick(platform::MouseButton button, int32_t x, int32_t y);
  // The script's number mod 1000, kept whole: a page above 255 matches no
  // spot, since the file's pages are bytes.
  uint16_t HelpPage = 0;
  // The local player's help-mode bytes, kept here with the spots they guard
  // (also known as TPlayer.HelpMode, TPlayer.AvgPending for HelpSpotTaken,
  // TPlayer.HelpDoorTaken): the mode is on, a spot was used on this page, a
  // door spot started a door event.
  uint8_t HelpMode = 0, HelpSpotTaken = 0, HelpDoorTaken = 0;
  THotSpots HotSpots{};
  net::ScriptStep SavedStep{};

 private:
  void DrawActor(int slot);
  // The frame an anchored actor stands by: an NPC's portrait in the body
  // layer, its figure otherwise; none: the x stays.
  static std::optional<TAnchorFrame> AnchorFrame(const TAvgHuman& actor, bool bodyLayer);
  // Every close: the actors and sounds go, the scene music comes back.
  // KeepAside: the restore leaves the function bar and the mini-map frame,
  // as the scene close asks (a battle ground's frame must not bring back the
  // world map).
  void Close(bool showHud, bool keepAside = false);
  void StartHeadList();
  void FindMatch();
  void RunResults();
  void Advance();
  bool Holds(const TCdnFields& condition, bool previous) const;
  // Performs one result; true when the runner must stop after it.
  bool Perform(const TResultData& result);
  void Command(const TResultData& result);
  void ShowTalk(const TResultData& result);
  void ShowChoiceBox(const TResultData& result);
  actors::THuman* Player() const;
  uint32_t Now() const;

  TEventManage& events_;
  const TEventContext& context_;
  TCGPackage package_;
  std::unique_ptr<TCGScene> scene_;
  actors::THuman speaker_;
};

}  // namespace events
