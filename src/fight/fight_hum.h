#pragma once
// The fighter (TFightHum): one person or object in a slot of the fight
// field. This holds what placing, facing and the effect modes need; the
// command input and the round playback add their fields when they are built.
#include <array>
#include <cstdint>

#include <memory>

#include "actors/human.h"
#include "base/types.h"
#include "fight/floating_number.h"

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

 private:
  std::array<std::unique_ptr<TPresentationSet>, 7> presentation_;
};

// The direction (1..8) a side faces by the field's SideFacing (2, 4, 6, 8).
uint8_t SideDirection(uint8_t side, uint8_t sideFacing);

}  // namespace fight
