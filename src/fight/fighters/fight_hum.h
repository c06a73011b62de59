#pragma once
// The fighter (TFightHum): one person or object in a slot of the fight
// field, with what placing, facing, the effect modes, the command input, the
// round playback and the battle presentation keep on it.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/persons/human.h"
#include "base/types.h"
#include "fight/fighters/floating_number.h"
#include "media/effects/frame_lights.h"

namespace media {
class TDrawNumber;
class TQo_CachePicDB;
}  // namespace media

namespace fight {

class TFightField;
class TFightHum;
struct TPresentationSet;
class KP_TLight;
struct KP_TMotionInfo_RunTime;

// The frame code a side-1 fighter's status animation takes for a code;
// none keeps the frame's reset value. 2 and 6, 10 and 14 swap; from 16 on
// even codes go up one and odd codes down one.
std::optional<uint8_t> MirroredFrameCode(uint8_t code);
// Colour variants 1 and 2 swap on side 1.
uint8_t MirroredVariant(uint8_t variant);
// Status slot 1 -> set 3 (A), 2 -> 4 (B), 3 and 4 -> 5 (C), 5 -> 6 (D).
int32_t StatusSetOf(int32_t statusSlot);
bool HasStatusAnimation(uint16_t skill);
uint16_t StatusMotionId(uint16_t skill);
bool IsCutInLight(const std::string& name);
// The motion whose lights a fighter's skill plays (the second motion for
// its own figure when the skill asks for one).
uint16_t SkillLightMotion(const TFightHum& fighter, uint16_t skill, bool fixedLayout);
// "sf" + the number, as unsigned decimal.
std::string PortraitPictureName(uint32_t number);
uint16_t NpcPortraitNumber(int32_t npcId);
uint8_t NpcPortraitClass(int32_t npcId);
// The six item ids of an equipment preset 1..17; all 0 for any other.
const std::array<uint16_t, 6>& PortraitPreset(int32_t preset);

// The fighter block of a fight-start record (23 bytes), as the fighter keeps it.
struct TFighterBlock {
  uint16_t MaxHp = 0, MaxSp = 0, Hp = 0, Sp = 0;
  uint8_t Level = 0;
  uint8_t State = 0;  // kept with the fighter
  uint8_t LevelClass = 0;
  uint8_t State2 = 0;
  uint8_t Side = 0;
  uint8_t MountKind = 0;
  uint16_t Value1 = 0, Value2 = 0;
  uint16_t LookOverride = 0;
  int16_t Energy = 0;
  uint8_t OtherForm = 0;
  // The wire's 23 bytes; a short array reads as zeros.
  static TFighterBlock FromBytes(const std::array<uint8_t, 23>& bytes);
};

// Drawing raise of a mount kind 0..4; 0 for any other.
int32_t MountRaise(uint8_t mountKind);

class TFightHum : public actors::THuman {
 public:
  static constexpr uint8_t kSlots = 101;  // 0..100
  // With pictures the seven effect lights are made here, so that nothing is
  // made while a round plays.
  explicit TFightHum(uint8_t slot, media::TQo_CachePicDB* pictures = nullptr);
  ~TFightHum() override;

  // ---- slot and grid. The cell is the person's CellX, CellY (the fighter's
  // own CellX and CellY bytes in the fighter's record).
  uint8_t Slot = 0;
  uint8_t Used = 0;  // the in-use byte: the server placed someone here
  uint8_t BodySize = 1;
  uint8_t Side = 0;
  uint8_t StateByte = 0;  // the record's state byte, handed to the fighter
  TFighterBlock Block;
  int32_t DrawRaise = 0;  // from the mount kind (Stance)
  uint8_t Flying = 0;
  int32_t YAdjust = 0;
  uint8_t ReleaseMark = 0;
  uint16_t ChosenSkill = 10001;
  // The chosen target's slot and the basic-attack flag: the basic attack's
  // areas show for a chosen target, and no move area while the flag is set.
  // A pick that cannot be sent yet keeps its target: the plain attack walking
  // into reach (or still out of it after the move), or an item out of reach.
  uint8_t ChosenTarget = 0, BasicAttack = 0;
  void KeepTarget(uint8_t slot, bool basicAttack) {
    ChosenTarget = slot;
    BasicAttack = basicAttack ? 1 : 0;
  }
  void ClearChosenTarget() { ChosenTarget = BasicAttack = 0; }
  // The figure height the overlays stand on: 90 when the record gives none.
  int32_t FigureHeightValue = 0;
  int32_t FigureHeightOrDefault() const { return FigureHeightValue != 0 ? FigureHeightValue : 90; }
  // The start action state saved twice at set-up (pose, facing, position).
  struct TActionState {
    uint8_t Pose = 0, Facing = 0;
    TPoint Position;
  };
  std::array<TActionState, 2> StartState{};
  TPoint StartPoint, TargetPoint;  // screen points of the cell at set-up

  // ---- effect modes (SetEffectMode, also known as SetMotionMode and
  // SetFightState). 0 none, 1..8 below, 9 knocked down.
  uint8_t EffectMode = 0;
  uint8_t EffectPhase = 0, EffectPhase2 = 0;
  double EffectStamp = 0;  // date-time
  std::array<TPoint, 6> Trail{};
  TPoint DrawPoint, DrawPoint2;
  TPoint SplitCell;
  uint8_t Direction = 0;  // the turning mode's direction counter

  // Starts a mode: 7 is never replaced, a fallen fighter in 9 takes only 7.
  void SetEffectMode(uint8_t mode);
  // One frame of the current mode; faults inside are ignored.
  void StepEffectMode(const TFightField* field);
  // Facing class 1 or 2 from the current direction (figure kind 16: 2).
  uint8_t FacingClass() const;
  // A point moved from the screen point by the facing class: kind 1..4.
  TPoint OffsetPoint(uint8_t kind, int32_t distance) const;
  // Direction 1..8 to its pose (8, 15, 14, 13, 12, 11, 10, 9); the saved copy follows.
  void FaceByDirection(uint8_t direction);
  // Side 1 faces 8 and side 2 faces 4, turned by the field's SideFacing.
  void FaceBySide(uint8_t side, uint8_t sideFacing);
  void FaceBySideSiege(uint8_t side);
  // The developer's pose panel: once `ms` have passed since StepStart, true;
  // before that the fighter is kept in the action with the direction byte.
  bool HoldAction(uint8_t action, uint8_t direction, uint32_t ms, uint32_t now);
  // The step's start (tick ms) HoldAction measures from, and the way of
  // moving the developer's action panel sets (0 none, 1 move, 2 jump, 3
  // blink): the panels write them, the round playback reads neither.
  uint32_t StepStart = 0;
  uint8_t MovementStyle = 0;

  // ---- round playback: what a round result leaves on the fighter until its
  // performer plays it (also the fight events' status and marks).
  // One target entry of an action: the cell, result (0 miss, 1 hit), reaction
  // (1 hit, 2 dodge, 4 at once) and up to five (code, value, sign) entries.
  struct TEffectRecord {
    uint16_t Skill = 0;
    uint8_t CellX = 0, CellY = 0;
    uint8_t Result = 0, Reaction = 0, EntryCount = 0;
    std::array<uint8_t, 6> Codes{}, Signs{};  // 1..5
    std::array<uint16_t, 6> Values{}, Remaining{}, Applied{};
    uint8_t HitCount = 0;
  };
  std::vector<TEffectRecord> Effects;
  uint8_t TargetCellX = 0, TargetCellY = 0;  // the action's main target
  // The area radius of the action: the fighter's range for it when the round
  // result stored it; the performed area keeps it.
  int32_t ActionRadius = 0;
  uint8_t LeadAttacker = 0;  // also known as IsActor
  uint8_t Acting = 0;
  uint8_t TargetFlag = 0;
  uint8_t HitFlag = 0;  // also known as Hit
  uint8_t Excluded = 0;
  uint8_t HitDone = 0, HitApplied = 0;
  uint8_t SpecialReaction = 0;
  uint16_t ReactionMotion = 0;
  uint8_t AttackerSlot = 0;
  uint16_t AttackerMotionIndex = 0;
  std::array<uint8_t, 101> MissedBy{};  // by actor slot
  // The counter bytes are 50/4's rising and falling flags, the counter-damage
  // and shown-damage words its two result words.
  uint8_t CounterFirst = 0, CounterSecond = 0, CounterPlaying = 0;
  // A counter played: its damage is taken off the actor and shown once from
  // the anchor (screen point, view x) where it began.
  uint8_t CounterState = 0, CounterDamageShown = 0;
  uint16_t CounterDamage = 0, ShownDamage = 0;
  TPoint CounterAnchor;
  int32_t CounterAnchorX = 0;
  // A status the hit shows again on the fighter: its kind and the skill whose
  // animation it takes; set at the hit moment, shown when the hit lands.
  uint8_t ShowStatus = 0;
  uint16_t ShowStatusSkill = 0;
  uint8_t ReadyFlash = 0;
  uint8_t Down = 0, NoFall = 0, SpecialState = 0;
  uint8_t Dead = 0, Fallen = 0, DiedThisRound = 0;
  // What the last hit applied: entries 1..5 (amount, code, sign).
  uint8_t LastHitCount = 0;
  std::array<uint16_t, 6> LastHitAmounts{};
  std::array<uint8_t, 6> LastHitCodes{}, LastHitSigns{};
  // 50/4, 50/5, 50/6, 50/9, 50/3.
  uint16_t PreviousHp = 0;
  uint8_t Cheering = 0;
  uint8_t ServerStateByte = 0;
  uint8_t TagByte = 0;
  uint16_t TagNumber = 0;
  uint8_t TagCellX = 0, TagCellY = 0;
  uint8_t MarkerByte = 0, MarkerValueByte = 0, MarkerValid = 0;
  uint16_t MarkerValue = 0;
  // Status slots 1..8 (5 keeps its nine sub-slots 0..8).
  struct TStatusSlot {
    uint8_t Kind = 0;
    uint16_t Skill = 0;
    uint8_t Done = 0;
  };
  std::array<TStatusSlot, 9> Statuses{};
  struct TSubSlot {
    uint8_t Kind = 0;
    uint16_t Skill = 0;
    int32_t Value = 0;
    uint8_t Extra = 0;
  };
  std::array<TSubSlot, 9> SubSlots{};
  uint8_t Combination = 0;  // 1: 55 in slot 5, 2: 172 in slot 3
  uint8_t Status53 = 0;
  uint8_t ChangedFigure = 0;
  uint16_t FigureSkill = 0;
  // Per equipment position of the player's and partners' fighters: changed
  // during the fight (broken and replaced, or expired), with the new id.
  struct TEquipChange {
    uint8_t Changed = 0;
    uint16_t ItemId = 0;
  };
  std::array<TEquipChange, 7> MainEquipChanges{};
  std::array<TEquipChange, 13> ExtraEquipChanges{};
  uint8_t PendingPose = 0;
  uint8_t Ready = 0;  // also known as CommandConfirmed
  uint8_t Commanded = 0;
  struct TMarkedCell {
    uint8_t X = 0, Y = 0;
    uint16_t Skill = 0;
  };
  std::vector<TMarkedCell> MarkedCells;
  uint8_t VanishAfterEffect = 0;
  uint8_t EscapeEffect = 0;  // the escape effect was shown as it left
  // ---- the command input (fighter_commands.cpp): the move flags (armed,
  // given, sent; 53/12 sets the last two and `HasMoved`, the moved-this-round
  // flag), KnockedMoved (the server has moved the fighter this round, which an
  // automatic fighter waits for), the move target cell. The round reset clears
  // them all.
  uint8_t MoveArmed = 0, MoveGiven = 0, MoveSent = 0, KnockedMoved = 0;
  uint8_t MoveTargetX = 0, MoveTargetY = 0;
  // The two state bytes a partner's renaming (11/14/9) stores.
  uint8_t PartnerStateA = 0, PartnerStateB = 0;
  int32_t ExpValue = 0;
  uint8_t ExpShown = 0;
  uint32_t ExpStamp = 0;
  std::string LeaveVoice;  // a voice clip named without ".ogg"
  // The entry light and the one effect light (ready flash, form change,
  // vanish, escape), made when the field first needs them.
  std::unique_ptr<media::TMLight> EntryLight;  // also known as EnterLight
  std::unique_ptr<media::TMLight> EffectLight;

  // Parses n target entries (5 + 4n bytes each) into Effects; a cut entry
  // ends the list, the entries before it stay. The bytes read.
  size_t AddEffect(uint16_t skill, uint8_t count, const std::string& data, size_t from);
  // The newest entry aimed at a cell; nullptr none.
  TEffectRecord* EffectFor(int32_t cellX, int32_t cellY);
  // An entry's flags on its target: hit, missed by the actor, the reaction.
  void TakeFlagsOf(const TEffectRecord& record, uint8_t actorSlot);
  // The poses: standing (also known as StandPose), by the stance (also known
  // as DownPose), guarding, and fallen (also known as LieDown).
  void IdlePose();
  void StancePose();
  void GuardPose();
  void FallenPose();
  void FallenPoseAlt();
  // Clears what one round left (ResetRoundState's per-fighter half).
  void ResetRound();

 private:
  void StepTurning();
  void StepShaking();
  void StepTrail();
  void StepPushBack();
  void StepSplit(const TFightField* field);
  void StepLunge();
  bool Due(uint32_t ms) const;
  void Restamp();
  void ShiftTrail(TPoint head);

 public:
  // ---- battle presentation
  // Set 1..6 (1 own actions, 2 reactions), made on first use; RangeFault
  // outside 1..6.
  TPresentationSet& Presentation(int32_t set);
  // The fighter's update plays the due entries of its sets' sound tables.
  void PlayDueSounds();
  // The floating numbers over the fighter.
  TNumberList Numbers;
  // What the battle motions write into the fighter: its facing (0..7), the
  // permission byte for view following, the leap's arc and the action state
  // (0, 4, 255).
  uint8_t Facing = 0;
  uint8_t ViewFollowPermit = 0;
  uint8_t ArcFlag = 0;
  int32_t ArcHeight = 0;
  uint8_t ActionState = 0;

  // ---- the rest of the fighter's record. Statuses 1..5 are its status
  // slots (Value is Kind, AnimStarted is Done), the status messages also use
  // 6..8; SubSlots are its timed status entries (TimedStatusValues, Codes,
  // Skills and Flags).
  // The escape (skill 60041 of kind 12) holds the pose: the frame pass puts
  // no stand or fallen pose on it.
  uint8_t SpecialPoseHeld = 0;
  int32_t DrawExtra = 0;
  // 1, 2 or 4 from the field's area search; cleared every frame by the
  // field's tick of the fighters. Also known as the hit mark.
  uint8_t AutoMarkKind = 0;
  uint8_t ShowTargetMark = 0;
  uint8_t WaitingForRound = 0;
  int32_t FixedDrawX = 0, FixedDrawY = 0;  // drawn here while the action mode is 2
  uint16_t ChosenItem = 0;
  uint8_t ChosenItemSlot = 0;  // bag slot 1..50
  // Item pictures waiting to fly from another cell to this fighter.
  struct TItemLightEntry {
    uint8_t FromX = 0, FromY = 0;
    uint16_t ItemId = 0;
  };
  std::vector<TItemLightEntry> ItemLightQueue;
  uint8_t Stance = 0;       // 0..4, the record's stance code
  uint8_t CrystalSlot = 0;  // the crystal's bag slot, sent last in 50/1
  uint8_t PerformerSlot = 0;
  // The last command per battle-bar row class (rows 1..4 used).
  struct TCommandMemory {
    uint8_t Mode = 0;
    int8_t TargetSlot = 0;
    uint16_t Id = 0, Spare = 0;
  };
  std::array<TCommandMemory, 7> CommandMemory{};
  int16_t MountId = 0;
  uint8_t MountKind = 0;
  std::array<uint8_t, 44> MountDyes{};
  uint8_t MountByte = 0;
  uint8_t AltMotionFlag = 0;
  uint8_t ChargeOn = 0;
  int32_t ChargeFrame = 0, ChargeFramePrev = 0, ChargeStart = 0;
  int32_t SpecEffectBgPic = -1;
  // ---- moving on the grid
  int32_t MovePoints = 0;
  int32_t PathCount = 0;
  std::array<TPoint, 51> PathCells{};              // 1 the target cell, higher back towards the start
  using TMoveMap = std::array<uint8_t, 51 * 101>;  // column x 101 + row
  // 0 not reached, 255 blocked, 1 the own cell, else one more than the cost.
  TMoveMap MoveRange{};
  uint8_t MoveRangeShown = 0;
  uint8_t HasMoved = 0;  // also known as the moved-this-round flag
  uint8_t ApproachDone = 0;
  uint8_t Hidden = 0;
  uint8_t ShowFlag = 1;
  int32_t StepFromX = 0, StepFromY = 0, StepToX = 0, StepToY = 0;
  int32_t CameraStepX = 0, CameraStepY = 0;
  uint8_t StepDirection = 0;  // 5 right-up, 6 right-down, 7 left-down, 8 left-up
  uint8_t ClimbBudget = 100;
  uint8_t StepActive = 0;
  uint8_t Walking = 0;
  uint8_t StepFromHeight = 0;
  int32_t StepsTaken = 0;
  int32_t HeightOffsetPx = 0;
  // ---- effect sprites over the fighter (EntryLight is the entry effect)
  std::unique_ptr<media::TMLight> RobotLight, LeaveLight, StatusLight, SpareLight;
  uint8_t LeaveAfterLight = 0, StatusLightOn = 0;
  // A summoned fighter's arrival: its flag and its three lights, the first
  // of which the field's drawing reads.
  uint8_t Summoning = 0;
  std::array<std::unique_ptr<media::TMLight>, 3> SummonLights;
  int32_t PortraitPic = -1, BackPic = -1;
  int32_t AutoTargetSlot = 0, AutoTargetObject = 0;
  uint8_t AutoApproach = 0;
  uint8_t MoveWay = 0;
  std::unique_ptr<actors::THuman> FigureHuman, SpareHuman;
  uint8_t NoCommand = 0;
  int32_t NearestCellX = 0, NearestCellY = 0;
  int32_t IdleDelayMs = 0;
  double IdleStamp = 0;  // date-time
  uint8_t IdleBlink = 0;
  std::string TitlePicName;
  int32_t PortraitNumber = 0, PortraitKind = 0;
  uint16_t LookNpcId = 0;
  int16_t LookNumber = 0;
  uint8_t RobotLightOn = 0;
  // In its robot form: set and cleared by 11/16, read by the figure's draw.
  uint8_t RobotForm = 0;
  uint8_t RoundsSeen = 0;  // stops at 254
  std::array<uint8_t, 19> RoundScratch{};
  // What a walk met on the grid (1..2, code 0 free): code 25 HP, 26 SP,
  // 66 energy with the amount and the cell. 50/8 fills the pickups (its two
  // value-change records, also known as ValueChanges); the mines' record 1
  // holds the mine's cell.
  struct TWalkEffect {
    uint8_t Code = 0;
    uint16_t Amount = 0, Column = 0, Row = 0;
  };
  std::array<TWalkEffect, 3> Pickups{}, Mines{};
  uint8_t MineKill = 0;
  uint8_t FallenPoseHeld = 0;
  // The robot form's hover (a draw offset swinging between -15 and 15).
  int32_t HoverOffset = 0;
  uint8_t HoverDown = 0;
  double HoverStamp = 0;

  // ---- placing, screen point and round (fight_hum_place.cpp)
  void PlaceAtCell(uint8_t column, uint8_t row);
  // The parts of the screen point that are not the position; 0 without a field.
  int32_t ScreenOffsetX() const;
  int32_t ScreenOffsetY();
  // The fighter's screen point (TFightHum.ScreenX and ScreenY; the person's
  // ScreenX and ScreenY hold where it was last drawn).
  int32_t FightScreenX() const;
  int32_t FightScreenY();
  int32_t CellHeightOffset() const;
  // The field's per-fighter tick calls it every frame; nothing happens.
  void RoundHook() {}
  // The round reset's marks, target picks and counters (part of ResetRound).
  void ResetRoundMarks();
  // The field the fighters stand on; the fight manager's, or the one a test sets.
  static TFightField* Field();
  static void SetField(TFightField* field);

  // ---- the fighter's own passes (fight_hum_frame.cpp)
  void Assign(const actors::THuman& other) override;
  void DrawInfo(int32_t dx, int32_t dy, uint8_t side) override;
  // "Exp:" and the value over the fighter for 2 s after the server gave it.
  void DrawExpGain(int32_t dx, int32_t dy);
  void UpdateMove() override;
  bool FighterRobotFlag() const override { return RobotForm != 0; }
  TPoint CellScreenPoint() const;
  // The person's ScreenX and ScreenY take the fighter's screen point now.
  void TakeScreenPoint();
  void DrawFrame();
  // The idle blink's clock (date-time); also run by DrawFrame.
  void TickIdleBlink();
  // The effect sprites, each at the fighter's screen point.
  void UpdateEnterLight(int32_t x, int32_t y);
  void UpdateLeaveLight(int32_t x, int32_t y);
  void UpdateStatusLight(int32_t x, int32_t y);
  void UpdateRobotLight(int32_t x, int32_t y);

  // ---- skill levels (fight_hum_skill_level.cpp)
  // The effective level of a skill (0: the chosen one); 0 after a failed
  // look-up, 20 in a fixed-layout or wide field.
  uint8_t SkillLevel(uint32_t skill) const;
  static uint8_t ScaleSkillLevel(uint32_t value, uint32_t maxLevel, uint16_t record);
  uint8_t SkillAreaKind(uint32_t skill) const;
  uint8_t SkillAreaClass(uint32_t skill) const;

  // ---- move range and paths (fight_hum_move.cpp)
  int32_t MoveRings() const;
  int32_t MoveBudget() const;
  void ClearMoveState();
  void BuildMoveRange(uint8_t markTarget, uint8_t column, uint8_t row, uint8_t showRange);
  bool CanMoveTo(TPoint cell) const;
  void BuildPathTo(TPoint cell);
  uint8_t& RangeAt(int32_t column, int32_t row) { return MoveRange[static_cast<size_t>(column * 101 + row)]; }
  uint8_t RangeAt(int32_t column, int32_t row) const { return MoveRange[static_cast<size_t>(column * 101 + row)]; }
  // ---- effects of a landed hit, hit numbers, buffs and flying items
  // (fight_hum_effects.cpp, hit_numbers.cpp, buff_list.cpp, flying_items.cpp)
  // Applies the newest entry aimed at (x, y), or at the fighter standing
  // there, to that fighter; the entry stays until `hits` hits have landed.
  // One entry per call (ApplyEffectsAt, also known as ApplyPendingEffect).
  void ApplyEffectsAt(int32_t x, int32_t y, uint8_t hits);
  void ApplyEffect(TFightHum& target, TEffectRecord& record, uint8_t hits);
  // HP 25 and SP 26 (and energy 66) by an amount, subtracted when `subtract`
  // is 1; a monster's fall to 0 HP flashes (ChangeStat, also known as ChangeAttr).
  void ChangeStat(uint8_t code, uint8_t subtract, int32_t amount);
  // A removal skill's status code taken off its slot or timed entry.
  void RemoveStatus(uint8_t statusCode);
  // Entry k of an entry list landing on this fighter from `actor`.
  void TakeEntry(const TFightHum& actor, TEffectRecord& record, uint8_t k, uint8_t hits, uint8_t statusCode);
  // Entry k's share of this hit (the last hit takes the rest), kept in the
  // last-hit table when `keep`.
  void Distribute(TEffectRecord& record, uint8_t k, uint8_t hits, bool keep);
  struct TFlashPicture {
    std::string Name;
    uint8_t Frames = 10;
    uint16_t Interval = 80;
    uint8_t Start = 1;
  };
  // The kill flash's picture, frame count, interval and start frame (also
  // known as DefeatLightParams).
  TFlashPicture KillFlashPicture() const;
  // Marks the kill flash and starts its light; the light, null without a field.
  media::TMLight* StartKillFlash();
  uint8_t KilledFlash = 0;
  std::unique_ptr<media::TMLight> KillLight, KillMarkLight;

  // Hits 1..10 of the action shown on the fighter (0 unused).
  static constexpr int32_t kHits = 10;
  struct TArc {
    int32_t Step = 0, Height = 0;
  };
  std::array<uint16_t, kHits + 1> HitHp{}, HitSp{};
  std::array<int32_t, kHits + 1> HpAnchorX{}, SpAnchorX{};
  std::array<TPoint, kHits + 1> HpStart{}, SpStart{};
  std::array<TArc, kHits + 1> HpArc{}, SpArc{};
  std::array<int32_t, kHits + 1> HpNumberY{}, SpNumberY{};
  std::array<uint8_t, kHits + 1> HitState{}, HitUsed{}, HpStyle{}, SpStyle{};
  int32_t MotionIndex = 0;
  uint16_t ShownHpBase = 0, ShownSpBase = 0;
  int32_t PendingHpChange = 0, PendingSpChange = 0;
  int32_t HpAtHit = 0, SpAtHit = 0;
  int32_t TargetHp = -1, TargetSp = -1;
  uint8_t PendingChangeValid = 0;
  uint8_t NumbersShownBy = 0;  // the slot whose hit slots show this fighter's numbers
  // Adds an entry's HP and SP amounts to the hit slots of the fighter that
  // shows them (this one or its guardian); that fighter.
  TFightHum* SplitHit(const TEffectRecord& effect);
  // The slot of the partner taking hits in this fighter's place under the
  // guard status: the guarded player's current partner, alive and reaching
  // him with the guard skill at its own level; a dead guardian ends the
  // status; 0 none (also known as LinkedFighter).
  int32_t GuardianSlot();
  // Starts the numbers of hit i at the fighter's point (the performer's part).
  void StartHitNumber(int32_t i, TPoint at, int32_t anchorX, uint8_t style, bool multi);
  // Steps and draws the numbers; `offset` is the fighter's screen offset
  // (ScreenOffsetX, ScreenOffsetY), `groundX` the ground's horizontal origin.
  void DrawHitNumbers(media::TDrawNumber& numbers, TPoint offset, int32_t groundX);
  void StepHpNumber(int32_t hit);
  void StepSpNumber(int32_t hit);
  // The arc formula of the numbers (ArcHeight; the name is the leap's field here).
  static int32_t NumberArcHeight(const TArc& arc);
  void ClearHit(int32_t hit);
  void ClearHits();

  struct TBuffs {
    std::array<uint16_t, 6> Entries{};   // 1..5
    std::array<uint16_t, 3> Specials{};  // 1..2
    uint8_t Count = 0;
  };
  TBuffs Buffs;
  // The person's body effect and click state, as the buffs change them.
  uint8_t BodyEffect = 0;
  uint16_t BodyEffectSkill = 0;
  uint8_t ClickState = 0;
  void AddBuff(uint16_t skill, uint8_t kind);
  void RemoveBuff(uint16_t skill, uint8_t kind = 0);
  void ClearBuffs();
  // A skill's status effect is its entry in this list, shown as its icon
  // beside the portrait; the status slots' looping animations play apart
  // from it. Layer 0 is an ordinary entry, layers 1 and 2 the two specials
  // (the skill the fighter holds for that layer). Stopping layer 1 or 2
  // clears its special, which RemoveBuff leaves alone. A skill without a
  // record, or a layer outside 0..2, is logged and shows nothing.
  static constexpr uint8_t kStatusLayers = 3;
  void StartStatusEffect(uint16_t skill, uint8_t layer);
  void StopStatusEffect(uint16_t skill, uint8_t layer);
  // The icons beside the command bar's portrait; `panelX` its offset.
  void DrawBuffIcons(media::TQo_CachePicDB& pictures, int32_t panelX, uint8_t fightState);
  int32_t BuffIconPicture(media::TQo_CachePicDB& pictures, uint16_t skill) const;

  void QueueItemLight(uint8_t fromX, uint8_t fromY, uint16_t itemId);
  // Every queued item flies to the fighter, newest first.
  void FlushItemLights();

  // ---- on show (skill_lights.cpp, fighter_overlays.cpp, status_animations.cpp,
  // hover_portrait.cpp)
  // One frame of the special-skill cut-in of a light.
  void DrawChargeEffect(const KP_TLight& light);
  void EndChargeEffect();
  void DrawSideMarker(int32_t x, int32_t y);
  // Recomputed every frame: under the pointer, the fixed layout's mark, and
  // the real figure of a robot form to show.
  uint8_t Hovered = 0, ModeMark = 0, ShowFigure = 0;
  void UpdateHover();
  void DrawFigureHuman();
  void LoadPortraitPictures();
  // The status sets 3..6 (A..D): the move mode (0 place, 1 move with lift)
  // and the loop flag of their motions.
  struct TStatusMotion {
    uint8_t MoveMode = 0, Loop = 0;
  };
  std::array<TStatusMotion, 7> StatusMotions{};
  void UpdateStatusAnimations();
  void SetupStatusMotion(int32_t set, const KP_TMotionInfo_RunTime& motion);
  void SetupStatusLights(int32_t set, const KP_TMotionInfo_RunTime& motion);
  void StartStatusMotion(int32_t set);
  void StepStatusMotion(int32_t set);
  void DrawStatusLights();
  // While acting: the action motion's after-images, each fading by its step.
  using actors::THuman::DrawAfterImages;
  void DrawAfterImages();
  // The information panel while the pointer rests on the fighter: the framed
  // portrait with its bars, the small SP bar, the level and HP lines (the
  // values of a standing structure under the pointer instead).
  void DrawHoverPanel();
  void DrawHoverHead();
  void DrawHoverHeadBars(int32_t x, int32_t y);
  void DrawSpBar(int32_t dx, int32_t dy);
  // Also known as IsKind23Npc.
  bool IsKind23Monster() const;
  void ChoosePortrait();
  void DressFromPreset(int32_t preset);
  // ---- walking a path (fight_hum_walk.cpp). Counted in frames, not time:
  // 2s across and s up or down each frame, s = 5 px (15 while quick walk is
  // applied), so a diagonal cell takes 5 frames, 2 in quick mode.
  // The per-frame driver; with forceArrive the walk ends where it stands.
  void WalkTick(bool forceArrive);
  void StartNextStep();
  void WalkStep(TPoint from, TPoint to);
  // Grid direction 2, 4, 6 or 8.
  void StepToward(uint8_t direction, int32_t pixels, int32_t climb);
  void ResetStep();
  void ArriveAtCell();
  // Never: the driver's straight-line branch is not taken.
  bool CanFlyStraight(TPoint /*from*/, TPoint /*to*/) const { return false; }

  // ---- the rising exit and leaving (rising_exit.cpp)
  // start = true begins the rise, every call advances it (motion mode 7).
  void SlideToCell(bool start);
  // The fighter leaves now: the player's own fighter ends the fight on the
  // client side, any other is taken off the field. Also known as LeaveField.
  void LeaveFight();
  void FinishReaction(bool flag);
  static constexpr int32_t kRiseHeight = 300;
  static constexpr double kRiseSpeed = 0.24;  // px per ms

  // ---- pickups, mines and the walk off the field (walk_effects.cpp)
  void ShowFieldEffects();
  void ShowPickups();
  void TriggerMines();
  void WalkToExit();

  // ---- the move ghost (move_ghost.cpp)
  // The fighter once more, as set 9059 in its standing row, on the cell
  // (x, y) the pointer hovers; nothing when its ready command would strike
  // that cell instead.
  void DrawMoveGhost(int32_t x, int32_t y);

  // ---- automatic commands (auto_command.cpp): the current fighter still
  // has something to do after a walk (a fight item for a teammate beside it,
  // a skill of its own that reaches, or the normal attack).
  bool HasUsableAction();

  // ---- field services (field_services.cpp): a click offers the fighter as
  // the chat's whisper target.
  void OfferWhisperTarget();

 private:
  std::array<std::unique_ptr<TPresentationSet>, 7> presentation_;
};

// The direction (1..8) a side faces by the field's SideFacing (2, 4, 6, 8).
uint8_t SideDirection(uint8_t side, uint8_t sideFacing);

}  // namespace fight
