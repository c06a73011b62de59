#pragma once
// The fight field as the battle presentation sees it (TBattleStage): the
// manager's battle ground, the field's pictures, camera, shake and stage flag,
// and its fighters by slot.
#include "fight/presentation/battle_stage.h"

namespace fight {

class TFightField;

class TFieldStage final : public TBattleStage {
 public:
  explicit TFieldStage(TFightField& field) : field_(field) {}

  KP_TBattleGround* Ground() override;
  media::TQo_CachePicDB* Pictures() override;
  TPoint Camera() override;
  TPoint ShakeOffset() override;
  void SetStageMotion(bool on) override;
  int32_t ScreenWidth() override;
  int32_t ScreenHeight() override;
  void ListLightPicture(const std::string& name, bool jpeg) override;

  bool FighterInUse(uint8_t slot) override;
  bool ViewFollowAllowed(uint8_t slot) override;
  std::optional<TPoint> HomingPoint(uint8_t slot) override;
  uint8_t FighterFacing(uint8_t slot) override;
  bool RobotFormHidden(uint8_t slot) override;
  void PlaceFighter(uint8_t slot, TPoint screen) override;
  void SetFighterArc(uint8_t slot, int32_t height) override;
  void SetFighterPose(uint8_t slot, uint8_t pose) override;
  void SetFighterActionState(uint8_t slot, uint8_t state) override;
  void SetFighterSpeed(uint8_t slot, double speed) override;
  void SetFighterMoveTarget(uint8_t slot, TPoint point) override;
  void StandFighter(uint8_t slot) override;
  uint8_t FighterPose(uint8_t slot) override;
  uint8_t FighterFrame(uint8_t slot) override;
  void DrawFigure(const KP_TLight& light) override;

 private:
  TFightField& field_;
};

}  // namespace fight
