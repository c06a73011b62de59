#pragma once
// The fighter (TFightHum): one person or object in a slot of the fight
// field. This holds what placing, facing and the effect modes need; the
// command input and the round playback add their fields when they are built.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <memory>

#include "actors/human.h"
#include "media/effects/frame_lights.h"
#include "base/types.h"
#include "fight/floating_number.h"

namespace media {
class TDrawNumber;
class TQo_CachePicDB;
}  // namespace media

namespace fight {

class TFightField;
struct TPresentationSet;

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
  explicit TFightHum(uint8_t slot);
  ~TFightHum() override;

  bool IsFighter() const override { return true; }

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
  uint8_t LeadAttacker = 0;
  uint8_t Acting = 0;
  uint8_t TargetFlag = 0, HitFlag = 0, Excluded = 0, Escaped = 0;
  uint8_t HitDone = 0, HitApplied = 0;
  uint8_t SpecialReaction = 0;
  uint16_t ReactionMotion = 0;
  uint8_t AttackerSlot = 0;
  uint16_t AttackerMotionIndex = 0;
  std::array<uint8_t, 101> MissedBy{};  // by actor slot
  uint8_t CounterFirst = 0, CounterSecond = 0, CounterPlaying = 0;
  uint8_t ReadyFlash = 0;
  uint8_t Down = 0, NoFall = 0, SpecialState = 0;
  uint8_t Dead = 0, Fallen = 0, DiedThisRound = 0;
  // What the last hit applied: entries 1..5 (amount, code, sign).
  uint8_t LastHitCount = 0;
  std::array<uint16_t, 6> LastHitAmounts{};
  std::array<uint8_t, 6> LastHitCodes{}, LastHitSigns{};
  // 50/8: the two value-change records, a code 0 record is free.
  struct TValueChange {
    uint8_t Code = 0;
    std::array<uint16_t, 3> Shown{};
  };
  std::array<TValueChange, 2> ValueChanges{};
  // 50/4, 50/5, 50/6, 50/9, 50/3.
  uint8_t Rising = 0, Falling = 0;
  std::array<int32_t, 2> ShiftValues{};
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
  uint8_t PendingPose = 0;
  uint8_t Ready = 0, Commanded = 0;
  struct TMarkedCell {
    uint8_t X = 0, Y = 0;
    uint16_t Skill = 0;
  };
  std::vector<TMarkedCell> MarkedCells;
  uint8_t OtherFormFlag = 0, VanishAfterEffect = 0;
  int32_t ExpValue = 0;
  uint8_t ExpShown = 0;
  uint32_t ExpStamp = 0;
  std::string LeaveVoice;
  // The entry light and the one effect light (ready flash, form change,
  // vanish, escape), made when the field first needs them.
  std::unique_ptr<media::TMLight> EntryLight, EffectLight;

  // Parses n target entries (5 + 4n bytes each) into Effects; a cut entry
  // ends the list, the entries before it stay. The bytes read.
  size_t AddEffect(uint16_t skill, uint8_t count, const std::string& data, size_t from);
  // The newest entry aimed at a cell; nullptr none.
  TEffectRecord* EffectFor(int32_t cellX, int32_t cellY);
  // An entry's flags on its target: hit, missed by the actor, the reaction.
  void TakeFlagsOf(const TEffectRecord& record, uint8_t actorSlot);
  // The standing pose of the fight (IdlePose, also known as StandPose).
  void StandPose();
  void DownPose();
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

  // ---- effects of a landed hit, hit numbers, buffs and flying items
  // (fight_hum_effects.cpp, hit_numbers.cpp, buff_list.cpp, flying_items.cpp)
  TFightField* Field = nullptr;  // set by the field that made the fighter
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
  uint8_t StatusAnimationMode = 0;  // 234, 235: the skill's animation in mode 1 or 2
  struct TFlashPicture {
    std::string Name;
    uint8_t Frames = 10;
    uint16_t Interval = 80;
    uint8_t Start = 1;
  };
  TFlashPicture KillFlashPicture() const;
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
  // The partner taking hits in this fighter's place under the guard status;
  // a dead guardian ends the status (GuardianSlot, also known as LinkedFighter).
  TFightHum* GuardianOf();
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
    std::array<uint16_t, 6> Entries{};  // 1..5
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
  // The icons beside the command bar's portrait; `panelX` its offset.
  void DrawBuffIcons(media::TQo_CachePicDB& pictures, int32_t panelX, uint8_t fightState);
  int32_t BuffIconPicture(media::TQo_CachePicDB& pictures, uint16_t skill) const;

  struct TItemLightEntry {
    uint8_t FromX = 0, FromY = 0;
    uint16_t ItemId = 0;
  };
  std::vector<TItemLightEntry> ItemLightQueue;
  void QueueItemLight(uint8_t fromX, uint8_t fromY, uint16_t itemId);
  // Every queued item flies to the fighter, newest first.
  void FlushItemLights();

 private:
  std::array<std::unique_ptr<TPresentationSet>, 7> presentation_;
};

// The direction (1..8) a side faces by the field's SideFacing (2, 4, 6, 8).
uint8_t SideDirection(uint8_t side, uint8_t sideFacing);

}  // namespace fight
