#pragma once
// The fight manager (TFightManage): one for the whole run. It starts a fight
// from 11/250, lets a spectator leave with 11/0, and frees the field and the
// battle ground with the fade back to the map (FightEnd, run once as the
// transition's completion hook). It holds the fight-field and battle-ground
// globals.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fight/field/field_windows.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_requests.h"
#include "fight/field/fight_summary.h"
#include "fight/field/round_windows.h"
#include "net/messages/fight/fight_action_messages.h"

namespace actors {
class THuman;
class THumManage;
}  // namespace actors
namespace gamedb {
struct rFightEnterInfo;
}
namespace net {
class BodyReader;
class OutgoingSink;
struct FighterRecord;
}  // namespace net

namespace fight {

class TFightForm1;

// What the manager works with besides the seams: drawing, the persons, the
// send queue and the program directory.
struct TFightContext {
  // Asked when a field is made: the program's surfaces exist by then.
  std::function<TFieldContext()> FieldContext;
  std::function<actors::THumManage*()> People;
  net::OutgoingSink* Sink = nullptr;
  // Makes the battle ground of a fight; none leaves the field without one.
  std::function<std::unique_ptr<KP_TBattleGround>()> MakeGround;
  // Starts a music file (a full program path).
  std::function<void(const std::string&)> PlayMusic;
};

// Receive-queue hold bytes the fight sets.
inline constexpr uint8_t kHoldFightEntry = 2;
inline constexpr uint8_t kHoldSpectatorLeave = 3;

// The main form's arrow timer: its own period, polled on the main thread
// by the fight's frame; a period that passes while a firing is still due
// adds none (at most one pending). Tests step it through Poll.
class TArrowTimer {
 public:
  static constexpr uint32_t kPeriodMs = 100;
  // True when the period has passed since the last firing (tick counts).
  bool Poll(uint32_t now);

 private:
  bool started_ = false;
  uint32_t last_ = 0;
};

class TFightManage {
 public:
  explicit TFightManage(TFightContext context);
  ~TFightManage();
  TFightManage(const TFightManage&) = delete;
  TFightManage& operator=(const TFightManage&) = delete;

  // What the command input asks of the battle bar and the skill-choice window.
  TRoundWindows RoundWindows = ProgramRoundWindows();
  TFieldWindows FieldWindows = ProgramFieldWindows();

  // ---- the record
  uint8_t PendingUsed = 0;
  int32_t PendingSlot = 0;
  uint8_t PendingKind = 0;
  uint8_t Pending2Used = 0;
  int32_t Pending2Slot = 0;
  uint8_t Pending2Kind = 0;
  uint32_t RequestTargetId = 0;
  uint16_t RequestIndex = 0;
  uint8_t RequestKind = 0;
  uint8_t WatchOnly = 0;  // also the automatic-command flag
  // While set the default command is not chosen again; an item command clears it.
  uint8_t KeepCommand = 0;
  uint8_t ReturnTransition = 2;
  uint8_t LockMode = 0;
  // None of the own fighters can act: the timed-effect strip offers the leave.
  uint8_t NothingToCommand = 0;
  TResultSnapshot StartSnapshot{};
  uint8_t ClickPending = 0;
  // The event manager's fight-talk reader id (86/2), kept with the fight
  // that reads it.
  uint32_t TalkReaderId = 0;
  // The fight dialogue's closing step: the reader confirms with 86/2.
  void FightTalkClosed();
  // The player's in-fight byte, set by a watch request.
  uint8_t InFightByte = 0;
  // Requests sent and teammates the battle bar was handed (11/5).
  uint32_t RequestsSent = 0, TeammatesAdded = 0;
  // The control block's entry-camera flag (its FightScreen); clear while
  // there is no control block.
  uint8_t EntryCamera() const;
  void SetEntryCamera(uint8_t on);
  // The player's fight-start counter: 254, 255, 31, 32, ...
  uint8_t FightStartCounter = 0;
  // How many times the field was freed; FightEnd runs once per fight.
  uint32_t FightEndCount = 0;

  void Reset();
  void SetPendingSlot(int32_t slot);
  void SetPendingSlot2(int32_t slot);

  // 11/250 and 11/0; faults propagate to the dispatcher's guard.
  void StartFight(const net::BodyReader& body);
  void RevLeaveFight(const net::BodyReader& body);
  // Frees the battle ground and the field (the completion step of the return).
  void FightEnd();
  // The skill-light list: pictures the lights loaded during the fight, which
  // the fight's end releases (the last first).
  struct TLightPicture {
    std::string Name;
    bool Jpeg = false;
  };
  const std::vector<TLightPicture>& SkillLights() const { return skillLights_; }
  void ListSkillLight(const std::string& name, bool jpeg) { skillLights_.push_back({name, jpeg}); }
  // The entry transition completed (TFightField.EntryDone).
  void EntryDone();
  // The frame loop saw a field while the player's fight state is 0.
  void StartEndTransition();
  // The battle ground's frame behind the field.
  void DrawGround();
  // The program directory, ending with a backslash.
  static std::string ProgramDir();

  void SetFightKind(uint8_t kind, bool longCommand, uint16_t music);
  void LoadFightScene(uint8_t scene, uint32_t entryId, uint8_t useSceneByte);

  // 11.167: the snapshot at field creation, the summary at its destruction.
  void TakeResultSnapshot();
  void ShowResultSummary();

  // ---- the globals
  TFightField* Field() const { return field_.get(); }
  KP_TBattleGround* Ground() const { return ground_.get(); }
  // The local player; nullptr without the persons.
  actors::THuman* LocalPlayer() const;
  const TFightContext& Context() const { return context_; }
  // The frame's tick, stamped by the fight frame (the frame clock).
  uint32_t FrameTicks = 0;
  // A body queued straight to the send queue (19/1 at the field's end).
  void QueueBody(std::string body) const;
  void PlayMusic(const std::string& path) const;
  // The fight-entry record of the field's EntryIndex; nullptr without one.
  const gamedb::rFightEnterInfo* EntryRecord() const;
  TResultState ResultState() const;
  actors::THumManage* People() const;
  // The last summary shown.
  std::string LastSummary;
  // 53/8: a value the local player keeps.
  uint16_t PlayerValue = 0;

  // ---- the move path preview: the main form's move-preview switch and the
  // pointer's cell, which the arrow timer refreshes and only the fight reads.
  struct TMovePreview {
    bool On = false;
    TPoint Cell;
  };
  TMovePreview MovePreview;
  TArrowTimer ArrowTimer;
  // The timer's work: the switch and the cell, then the path to the cell.
  void ArrowTimerFired();
  void PollArrowTimer(uint32_t now);
  // Once per frame while a field exists: the panel of the fighter under the
  // pointer (on a fixed layout, of the pending slot).
  void ShowHoveredFighter();

  // ---- round results (groups 50, 51, 52); nothing without a field
  void RevAttackSkill(const net::BodyReader& body);
  void RevRoundReset(const net::BodyReader& body);
  // 50/3 .. 50/10, by the body's sub-code.
  void RevRoundValue(const net::BodyReader& body);
  // Also known as RevSkillUse.
  void RevAttrValues(const net::BodyReader& body);
  // Also known as RevFightCount.
  void RevRoundNumber(const net::BodyReader& body);
  // 51/2: the turn's clock starts over with its notice; nothing without a
  // field. Read as the field's clock reset, which 51/1 also runs.
  void RevClockReset(const net::BodyReader& body);
  void StartAttackAction(uint8_t attackerSlot, uint8_t targetSlot);
  void ShowEmptyCellTarget(int32_t x, int32_t y);

  // ---- fight events (group 53 and 11/1, 3, 11, 16, 17, 18)
  void RevFightEvent(const net::BodyReader& body);
  void RevSupporter(const net::BodyReader& body);  // 53/6 and 53/14
  void RevFighterLeaves(const net::BodyReader& body);
  void RevJoinResult(const net::BodyReader& body);
  void RevEscape(const net::BodyReader& body);
  void RevFormChange(const net::BodyReader& body);  // 11/16/1 and 11/16/2
  void RevFighterVanish(const net::BodyReader& body);
  void RevFighterExp(const net::BodyReader& body);

  // ---- fight requests and fight-state messages (fight_requests.cpp). The
  // mode is the right-click menu's action mode of the call.
  void RequestPk(uint8_t mode, const actors::THuman& target);
  void RequestRoyalePk(uint8_t mode, const actors::THuman& target);
  void RequestWatch(uint8_t mode, const actors::THuman& target);
  void RequestJoin(uint8_t mode, const actors::THuman& target);
  // The request fields set to (target, index, kind) and 11/2 sent: the
  // own city's siege fight (kind 9).
  void RequestOfKind(uint32_t targetId, uint16_t index, uint8_t kind);
  void RequestPartnerPk(uint8_t mode, int32_t partnerRow, uint32_t partnerId);
  void RequestNpcPk(uint8_t mode, const actors::THuman* npc, int32_t slot);
  void RequestNpcJoin(uint8_t mode, const actors::THuman* npc, int32_t slot);
  TRequestPlace RequestPlace(int32_t targetId) const;
  void ClearWatchRequest();
  void RevFightStates(const net::BodyReader& body);
  void SupportRoleInfo(const net::BodyReader& body);
  void RevReturnTransition(const net::BodyReader& body);
  void RevFieldMode(const net::BodyReader& body);
  void RevNpcStates(const net::BodyReader& body);
  // 11/14/1..9 (partner_updates.cpp), while the player fights.
  void RevPartnerUpdate(const net::BodyReader& body);
  // The local player's partner row 1..10 with that id; 0 none.
  int32_t PartnerRowOf(uint32_t partnerId) const;
  // The outcome panel, made on first use and kept for the program's life.
  TFightForm1& OutcomePanel();
  // ---- commanding the current fighter (fighter_commands.cpp)
  // What the command input asks of the area shapes, the approach search and
  // the fighter's move range; the field's own answers are set at start and
  // tests may put theirs.
  struct TCommandGrid {
    // The target cell lies in the skill's area seen from the user's cell.
    std::function<bool(int32_t slot, uint16_t skill, TPoint user, TPoint target)> InSkillArea;
    // The area around the target holds a valid target (the area search, mode 3).
    std::function<bool(int32_t slot, uint16_t skill, TPoint target)> AnyTargetInArea;
    // The cell from which the fighter reaches the goal (NearestReachableCell).
    std::function<TPoint(int32_t slot, TPoint goal)> NearestReachableCell;
    std::function<bool(int32_t slot, TPoint cell)> CanMoveTo;
    std::function<uint16_t(int32_t slot)> PickPresetSkill;
    std::function<void(int32_t slot)> ShowMoveRange;
    // The lock routine of the automatic play on the pointer's cell.
    std::function<void(TPoint cell)> LockTarget;
    std::function<void(int32_t slot)> AutoTarget;
    // The structure slot standing on a cell (0 none) and its side.
    std::function<int32_t(int32_t x, int32_t y)> StructureAt;
    std::function<uint8_t(int32_t slot)> StructureSide;
  };
  TCommandGrid CommandGrid;
  // The pending-move global.
  uint8_t PendingMove = 0;
  // The field's current fighter as its commands read it, and the cell of the
  // last click.
  struct Command {
    int Slot = 0;  // 1..100
    uint8_t Column = 0;
    uint8_t Row = 0;
    uint8_t TargetColumn = 0;
    uint8_t TargetRow = 0;
    uint16_t SkillId = 0;
    uint8_t SkillByte = 0;  // stored with the chosen skill
    uint16_t ItemId = 0;
    uint8_t ItemSlot = 0;  // the item's bag slot
    uint8_t DestColumn = 0;
    uint8_t DestRow = 0;
  };
  Command CurrentCommand() const;
  // 50/sub of the fighter being commanded, from what the field holds for it
  // now; a current slot outside the field faults and sends nothing.
  void SendCurrentCommand(uint8_t sub) const;
  // Also known as ClickCell.
  bool CellCommand(int32_t x, int32_t y);
  // Also known as MoveTo.
  bool MoveCommand(bool given, int32_t x, int32_t y);
  bool MoveModeArmed() const;
  void FieldLeftClick();
  // The target-lock mode ends (the right click, the lock routine).
  void EndTargetLock();
  // The right click's last step: the pending move and the last target cleared.
  void FieldRightClick();
  // Also known as DblClickTarget: the fighter double-clicked becomes the
  // whisper target.
  void FieldDoubleClick();
  // A watcher's click in the wider siege set: the army-unit test.
  void SpectatorClick();
  void SendFightAction4();
  // The partner's fighter: kind 4 or 24 with that id and owner; nullptr none.
  TFightHum* PartnerFighter(uint32_t partnerId, uint32_t ownerId) const;
  // ---- structures (11/251 .. 11/253); nothing without a field
  void RevStructures(const net::BodyReader& body);
  void RevStructureUnit(const net::BodyReader& body);
  void RevUpdateStructure(const net::BodyReader& body);

 private:
  void SetFieldCommandGrid();
  void ShowMoveRange(TFightHum& f);
  bool SkillCommand(TFightHum& f, TPoint cell, const TFightHum* target, int32_t structure);
  bool ItemCommand(TFightHum& f, TPoint cell, const TFightHum* target);
  void FinishCommand(TFightHum& f);
  void SendRequest(uint8_t sub);
  void PkCommon(const actors::THuman& target, int32_t reach, bool royale);
  void AddFighterOfRecord(const net::FighterRecord& record);
  // A fighter on a cell of the field: its slot 1..100, or 0.
  uint8_t SlotAt(int32_t x, int32_t y) const;
  TFightHum* FighterAt(int32_t x, int32_t y) const;
  void ApplyActionRecord(const net::ActionResults::Record& record, uint8_t& attacker, uint8_t& target);
  void RevStatusSlot(uint8_t x, uint8_t y, uint8_t slot, uint16_t skill, std::optional<uint8_t> subSlot);
  void RevFighterDied(uint8_t x, uint8_t y);
  // A leaving fighter walks to its side's exit cell.
  void WalkOut(uint8_t slot);
  void RevFighterMoved(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2);
  void RevCommandAgain(uint8_t x, uint8_t y);
  // The name a supporter's id shows: the player's own, another player's or an NPC's.
  std::string SupporterName(int32_t id, bool player) const;
  std::string PlayerName(int32_t id) const;
  void WatchStart();
  void PrepareGround();
  // Frees the battle ground and releases the ground pictures of the fight.
  void ReleaseGround();
  void RecallFallenPartner();
  void ReleaseSkillLights();

  TFightContext context_;
  std::vector<TLightPicture> skillLights_;
  std::unique_ptr<KP_TBattleGround> ground_;
  TGroundNames groundNames_;
  std::unique_ptr<TFightField> field_;
  std::unique_ptr<TFightForm1> outcomePanel_;
};

// The one manager of the program, installed by the fight seams; nullptr
// before that.
TFightManage* FightManage();
void SetFightManage(TFightManage* manager);

}  // namespace fight
