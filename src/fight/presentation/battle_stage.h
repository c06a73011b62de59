#pragma once
// What the battle presentation (lights, motions) reads and changes around
// itself: the battle ground, the fight view, the field's stage flag and the
// fighters by slot. The fight field answers in the program (TFieldStage);
// tests pass a small fake. The defaults answer "none".
#include <cstdint>
#include <optional>
#include <string>

#include "base/types.h"

namespace media {
class TQo_CachePicDB;
}

namespace fight {

class KP_TBattleGround;
class KP_TLight;
class TFightField;

// The main form's debug switches that shape view following.
struct TViewSwitches {
  bool ChkSecFix = true;  // ticked by default
  bool ChkOldLocate = false;
  bool ChkThirdFix = true;  // ticked by default
};

class TBattleStage {
 public:
  virtual ~TBattleStage() = default;
  virtual KP_TBattleGround* Ground() { return nullptr; }
  virtual media::TQo_CachePicDB* Pictures() { return nullptr; }
  // The fight field's CameraX, CameraY.
  virtual TPoint Camera() { return {}; }
  // The field's ShakeOffset (whatever Shaking says).
  virtual TPoint ShakeOffset() { return {}; }
  // The field's StageMotion flag.
  virtual void SetStageMotion(bool /*on*/) {}
  virtual int32_t ScreenWidth() { return 800; }
  virtual int32_t ScreenHeight() { return 600; }
  virtual TViewSwitches Switches() { return {}; }
  // A picture a light loaded during the fight; released when the fight ends.
  virtual void ListLightPicture(const std::string& /*name*/, bool /*jpeg*/) {}

  // ---- fighters by slot 0..100
  virtual bool FighterInUse(uint8_t /*slot*/) { return false; }
  // The fighter's permission byte for view following.
  virtual bool ViewFollowAllowed(uint8_t /*slot*/) { return false; }
  // Where a homing light aims for a target slot: its reaction motion's point
  // (its standing point for a fighter of kind 23); nothing without a fighter.
  virtual std::optional<TPoint> HomingPoint(uint8_t /*slot*/) { return std::nullopt; }
  virtual uint8_t FighterFacing(uint8_t /*slot*/) { return 0; }
  // The fighter is subject to the robot-form test and its robot form is not shown.
  virtual bool RobotFormHidden(uint8_t /*slot*/) { return false; }
  // The fighter's screen point, and its arc flag and height.
  virtual void PlaceFighter(uint8_t /*slot*/, TPoint /*screen*/) {}
  virtual void SetFighterArc(uint8_t /*slot*/, int32_t /*height*/) {}
  virtual void SetFighterPose(uint8_t /*slot*/, uint8_t /*pose*/) {}
  // 0, 4 or 255.
  virtual void SetFighterActionState(uint8_t /*slot*/, uint8_t /*state*/) {}
  // Pixels per ms.
  virtual void SetFighterSpeed(uint8_t /*slot*/, double /*speed*/) {}
  virtual void SetFighterMoveTarget(uint8_t /*slot*/, TPoint /*point*/) {}
  // The fighter takes its standing pose (IdlePose).
  virtual void StandFighter(uint8_t /*slot*/) {}
  // The fighter's current pose and frame, for after-images.
  virtual uint8_t FighterPose(uint8_t /*slot*/) { return 0; }
  virtual uint8_t FighterFrame(uint8_t /*slot*/) { return 0; }
  // A figure light draws its fighter as a figure (the special fighter slots).
  virtual void DrawFigure(const KP_TLight& /*light*/) {}
};

}  // namespace fight
