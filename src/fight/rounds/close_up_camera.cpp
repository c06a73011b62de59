// The close-up camera of the lead attacker's skill: the battle ground's
// waypoints walked by the field camera (modes 0 and 1) or by the ground's own
// scroll (mode 2), and the way back to the ground's home position.
#include "fight/field/fight_field.h"
#include "fight/presentation/battle_ground.h"
#include "fight/presentation/presentation_set.h"
#include "fight/presentation/skill_motion.h"
#include "fight/rounds/skill_performer.h"
#include "gamedb/rules/rule_predicates.h"

namespace fight {

namespace {

constexpr double kCounterReturnSpeed = 0.15, kHomeReturnSpeed = 0.6;
// Camera point flags: the actor's motion, the target, the actor's lights 1..10.
constexpr uint8_t kAimActor = 1, kAimTarget = 2, kAimFirstLight = 3, kAimLastLight = 12;
constexpr uint8_t kStandingKind = 23;
constexpr int32_t kCameraLights = 10;

bool AtHome(const KP_TBattleGround& g) { return g.ScrollX == g.HomeX && g.ScrollY == g.HomeY; }

}  // namespace

bool TWY_Skill::CameraStill() const { return field_.WideField != 0 && gamedb::IsStillCameraSkill(SkillId); }

// The move starts from the scroll position whatever the main form's
// ChkOldLocate says: from the home position itself it would have no length
// and the camera would never come back.
void TWY_Skill::MoveCameraHome(KP_TBattleGround& ground, double speed) {
  ground.SetMove(ground.ScrollX, ground.ScrollY, ground.HomeX, ground.HomeY);
  ground.StepCamera(speed);
}

void TWY_Skill::CloseUpCamera(TFightHum& a) {
  KP_TBattleGround* ground = field_.Ground();
  if (!ground || field_.View.CameraPreset != 0) return;
  if (CounterShown) {
    MoveCameraHome(*ground, kCounterReturnSpeed);
    return;
  }
  if (ground->CameraLast == 0) {
    FollowActor(a);
    return;
  }
  const int32_t step = a.Presentation(kActionSet).Motion.StepIndex;
  switch (Record().CameraMode) {
    case 0:
    case 1: {
      if (ground->CameraIndex > ground->CameraLast) return;
      const TPoint aim = CameraAim(a);
      if (!CameraStill()) field_.CenterCameraOnPoint(aim, static_cast<uint32_t>(a.Slot));
      if (ground->TriggerReached(step)) ++ground->CameraIndex;
      break;
    }
    case 2:
      ground->FollowCameraPath(step);
      break;
    default:
      break;
  }
}

// A light's aim is its screen point, as the actor's is its motion's.
TPoint TWY_Skill::CameraAim(TFightHum& a) {
  TPresentationSet& action = a.Presentation(kActionSet);
  TFightHum* target = Fighter(Target);
  action.Motion.FollowView = 0;
  if (target) target->Presentation(kReactionSet).Motion.FollowView = 0;
  const int32_t lights = std::min<int32_t>(Record().LightCount, kCameraLights);
  for (int32_t j = 1; j <= lights; ++j) action.Lights[static_cast<size_t>(j)].FollowView = 0;

  const KP_TBattleGround* ground = field_.Ground();
  if (!ground || ground->CameraIndex > ground->CameraLast || !ground->CameraReady) return {};
  const size_t k = std::min<size_t>(ground->CameraIndex, kCameraPoints);
  // The previous point's object no longer holds the camera.
  if (k > 1) {
    const uint8_t before = ground->CameraFlags[k - 1];
    if (before == kAimActor) action.Motion.Hold = 0;
    if (before == kAimTarget && target) target->Presentation(kActionSet).Motion.Hold = 0;
  }
  const uint8_t flag = ground->CameraFlags[k];
  if (flag <= kAimActor) return {action.Motion.ScreenX, action.Motion.ScreenY};
  if (flag == kAimTarget) {
    if (!target) return {};
    const KP_TBattleMotion& r = target->Presentation(kReactionSet).Motion;
    if (target->Kind == kStandingKind)
      return {r.PosX - field_.View.CameraX, r.PosY - field_.View.CameraY + field_.CellHeightOffset(a.CellX, a.CellY)};
    // A target without a reaction motion has no base point: its own world point stands in.
    const TPoint base = r.StandX != 0 || r.StandY != 0 ? TPoint{r.StandX, r.StandY} : WorldPoint(*target);
    return {base.X - ground->HomeX, base.Y - ground->HomeY};
  }
  if (flag <= kAimLastLight) {
    const KP_TLight& light = action.Lights[static_cast<size_t>(flag - kAimFirstLight + 1)];
    return {light.ScreenX, light.ScreenY};
  }
  return {};
}

bool TWY_Skill::ReturnCameraHome(TFightHum& a) {
  KP_TBattleGround* ground = field_.Ground();
  if (!ground || AtHome(*ground)) return true;
  MoveCameraHome(*ground, kHomeReturnSpeed);
  KeepBystanders();
  const KP_TBattleMotion& m = a.Presentation(kActionSet).Motion;
  if (!CameraStill()) field_.CenterCameraOnPoint({m.ScreenX, m.ScreenY}, static_cast<uint32_t>(a.Slot));
  return false;
}

bool TWY_Skill::CameraAtHome() const {
  const KP_TBattleGround* ground = field_.Ground();
  return !ground || AtHome(*ground);
}

}  // namespace fight
