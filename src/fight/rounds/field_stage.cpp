#include "fight/rounds/field_stage.h"

#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/field/table_bytes.h"
#include "fight/presentation/battle_ground.h"
#include "fight/presentation/presentation_set.h"
#include "gamedb/rules/game_utils.h"

namespace fight {

namespace {

// A fighter of this kind is homed on at its standing point.
constexpr uint8_t kStandingTargetKind = 23;
constexpr uint8_t kStandRow = 8;

}  // namespace

KP_TBattleGround* TFieldStage::Ground() { return field_.Ground(); }
media::TQo_CachePicDB* TFieldStage::Pictures() { return field_.Context().Pictures; }
TPoint TFieldStage::Camera() { return {field_.View.CameraX, field_.View.CameraY}; }
TPoint TFieldStage::ShakeOffset() { return field_.ShakeOffset; }
void TFieldStage::SetStageMotion(bool on) { field_.StageMotion = on ? 1 : 0; }
void TFieldStage::DrawFigure(const KP_TLight& light) { field_.DrawFigureLight(light); }
int32_t TFieldStage::ScreenWidth() { return field_.Context().ScreenWidth; }
int32_t TFieldStage::ScreenHeight() { return field_.Context().ScreenHeight; }

void TFieldStage::ListLightPicture(const std::string& name, bool jpeg) { field_.Manager().ListSkillLight(name, jpeg); }

bool TFieldStage::FighterInUse(uint8_t slot) {
  const TFightHum* f = field_.Fighter(slot);
  return f && f->Used;
}

bool TFieldStage::ViewFollowAllowed(uint8_t slot) {
  const TFightHum* f = field_.Fighter(slot);
  return f && f->ViewFollowPermit;
}

std::optional<TPoint> TFieldStage::HomingPoint(uint8_t slot) {
  TFightHum* f = field_.Fighter(slot);
  if (!f) return std::nullopt;
  const KP_TBattleMotion& reaction = f->Presentation(kReactionSet).Motion;
  if (f->Kind == kStandingTargetKind) return TPoint{reaction.StandX, reaction.StandY};
  return TPoint{reaction.PosX, reaction.PosY};
}

uint8_t TFieldStage::FighterFacing(uint8_t slot) {
  const TFightHum* f = field_.Fighter(slot);
  return f ? f->Facing : 0;
}

// The presentation's screen points are the ground's, before the field
// camera (the lights draw less the camera too): the map point is chosen so
// that the draw list, which takes the camera off, lands on it.
// Players in their own figure or in a look of byte 243 or 244, and any other
// fighter unless its record is of neither word class 4 nor 5 with byte 89
// set, could show a robot form; those that do not, leap as they run.
bool TFieldStage::RobotFormHidden(uint8_t slot) {
  const TFightHum* f = field_.Fighter(slot);
  if (!f || slot == 0) return false;
  bool could = false;
  if (f->Kind == 1 || f->Kind == 2) {
    const int32_t look = f->ShapeId;
    const uint8_t lookKind = look != 0 ? NpcByte(look, gamedb::NpcOffset::Kind) : 0;
    could = look == 0 || lookKind == 243 || lookKind == 244;
  } else {
    const gamedb::TGameTables* tables = Tables();
    const bool class45 = tables && gamedb::IsNpcWordClass4Or5(tables->Npc, f->Id);
    could = class45 || NpcByte(f->Id, gamedb::NpcOffset::Byte89) == 0;
  }
  return could && !f->ShowsRobotForm(1);
}

void TFieldStage::PlaceFighter(uint8_t slot, TPoint screen) {
  TFightHum* f = field_.Fighter(slot);
  if (!f) return;
  const TPoint origin = field_.GroundOrigin();
  f->MapX = screen.X - (kViewOriginX - origin.X);
  f->MapY = screen.Y - (kViewOriginY - origin.Y) - field_.CellHeightOffset(f->CellX, f->CellY) + f->DrawRaise;
}

void TFieldStage::SetFighterArc(uint8_t slot, int32_t height) {
  if (TFightHum* f = field_.Fighter(slot)) {
    f->ArcFlag = 1;
    f->ArcHeight = height;
  }
}

void TFieldStage::SetFighterPose(uint8_t slot, uint8_t pose) {
  if (TFightHum* f = field_.Fighter(slot)) f->DoAction(pose);
}

void TFieldStage::SetFighterActionState(uint8_t slot, uint8_t state) {
  if (TFightHum* f = field_.Fighter(slot)) f->ActionState = state;
}

void TFieldStage::SetFighterSpeed(uint8_t slot, double speed) {
  if (TFightHum* f = field_.Fighter(slot)) f->SetSpeed(speed);
}

void TFieldStage::SetFighterMoveTarget(uint8_t slot, TPoint point) {
  if (TFightHum* f = field_.Fighter(slot)) f->SetTarget(point.X, point.Y);
}

// The standing rows follow the running rows: 8 + facing.
void TFieldStage::StandFighter(uint8_t slot) {
  if (TFightHum* f = field_.Fighter(slot)) f->DoAction(static_cast<uint8_t>(kStandRow + f->Facing % 8));
}

uint8_t TFieldStage::FighterPose(uint8_t slot) {
  const TFightHum* f = field_.Fighter(slot);
  return f ? f->ActionRow : 0;
}

uint8_t TFieldStage::FighterFrame(uint8_t slot) {
  const TFightHum* f = field_.Fighter(slot);
  return f ? f->FrameNo : 0;
}

}  // namespace fight
