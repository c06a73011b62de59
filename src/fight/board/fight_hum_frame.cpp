// The fighter's own passes: what it copies from the person it is made from,
// its overhead information, its step along waypoints, its frame on the field
// with the idle blink, and the effect sprites over it.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "actors/hum_manage.h"
#include "base/service.h"
#include "base/time_utils.h"
#include "fight/field/attack.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/field/table_bytes.h"
#include "fight/fighters/fight_hum.h"
#include "gamedb/rules/rule_predicates.h"
#include "media/effects/frame_clock.h"
#include "media/effects/frame_lights.h"
#include "media/text/text_writer.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "player/fighting/fighter_reads.h"
#include "player/local_player_seam.h"
#include "player/player.h"

namespace fight {

namespace {

constexpr uint8_t kFightHumFrameHiddenInfoNpcKind = 23;
constexpr int32_t kFightHumFrameIdleDelayMs = 6000, kFightHumFrameIdleDelaySpreadMs = 2000, kBlinkMs = 50;
constexpr uint32_t kHoverStepMs = 50;
constexpr int32_t kHoverStep = 3, kHoverReach = 15;
constexpr int32_t kEnterLowered = 100, kRobotLightLift = 45;
constexpr uint8_t kFightHumFrameHpAttr = 25;
constexpr uint32_t kExpShownMs = 2000;
constexpr int32_t kExpLeft = 20, kExpLift = 78;
constexpr TColor kExpColour = 255;
constexpr int32_t kExpOutline = 2;

bool IsPlayerKind(uint8_t kind) { return kind == 1 || kind == 2; }
bool IsFollowerKind(uint8_t kind) { return kind == 4 || kind == 24; }

int32_t FightHumFrameRounded(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

bool GroundActive() {
  const TFightField* field = TFightHum::Field();
  return field && field->GroundReady();
}

// A running light waits while the ground is inactive: its clock is held at
// now, so it goes on from the same frame.
void DrawOrHold(media::TMLight& light, int32_t x, int32_t y) {
  if (GroundActive())
    light.Draw(x, y);
  else
    light.LastAdvance = media::FrameClock();
}

}  // namespace

void TFightHum::Assign(const actors::THuman& h) {
  MountId = 0;
  if (IsPlayerKind(h.Kind)) {
    player::TPlayer* me = player::LocalPlayer();
    if (auto mount = me ? player::MountOf(*me, *actors::HumManage(), static_cast<uint32_t>(h.Id)) : std::nullopt;
        mount && mount->Id != 0) {
      MountId = mount->Id;
      MountKind = mount->Kind;
      MountDyes = mount->Dyes;
      MountByte = mount->Last;
    }
  }
  actors::THuman::Assign(h);
  Kind = h.Kind;
  NpcKind = h.NpcKind;
  CommandMemory.fill({});
}

void TFightHum::DrawExpGain(int32_t dx, int32_t dy) {
  if (!ExpShown) return;
  if (static_cast<uint32_t>(platform::GetClock().TickCount()) - ExpStamp >= kExpShownMs) {
    ExpShown = 0;
    return;
  }
  const std::string text = "Exp:" + std::to_string(ExpValue);
  media::TextWriter.TextOut(ScreenX + dx - kExpLeft, ScreenY + dy - kExpLift, kExpOutline, kExpColour, 0,
                            media::LineWidth16(text), 0, text, nullptr, 0, 0);
}

void TFightHum::DrawInfo(int32_t /*dx*/, int32_t /*dy*/, uint8_t /*side*/) {
  if (!Used) return;
  // A fighter left out of the draw list (off the screen, as the close-up
  // camera takes the others away) would still hold the point it was last
  // drawn at, and its name would stay there.
  TakeScreenPoint();
  DrawExpGain(0, 0);
  const bool hidden = !IsPlayerKind(Kind) && !IsFollowerKind(Kind) &&
                      (NpcKind == kFightHumFrameHiddenInfoNpcKind ||
                       NpcByte(Id, gamedb::NpcOffset::Kind) == kFightHumFrameHiddenInfoNpcKind);
  if (hidden) return;
  // The own fighters' bars are the overhead bars every fighter gets from the
  // field's DrawFighterBars; drawing them here too would draw them twice.
  actors::THuman::DrawInfo(0, 0, Side);
}

void TFightHum::UpdateMove() {
  if (PathPos != PathLen) {
    if (PathPos == 0) {
      PathPos = std::min(2, actors::kPathSize - 1);
      TargetX = Path[static_cast<size_t>(PathPos)].X, TargetY = Path[static_cast<size_t>(PathPos)].Y;
    } else if (MapX == TargetX && MapY == TargetY && PathPos < actors::kPathSize - 1) {
      ++PathPos;
      TargetX = Path[static_cast<size_t>(PathPos)].X, TargetY = Path[static_cast<size_t>(PathPos)].Y;
    }
    Standing = 0;
    FacePoint(TargetX, TargetY);
  }
  Standing = MapX == TargetX && MapY == TargetY ? 1 : 0;
  StepX = StepY = 0;
  const uint32_t now = platform::GetClock().TickCount();
  const uint32_t elapsed = now - LastMoveTick;  // modular: right across the wrap
  LastMoveTick = now;
  const int32_t d = FightHumFrameRounded(elapsed * Speed);
  const int32_t dx = TargetX - MapX, dy = TargetY - MapY;
  const int32_t ax = std::abs(dx), ay = std::abs(dy);
  if (d > ax && d > ay) {
    MapX = TargetX, MapY = TargetY;
    RouteX = MapX, RouteY = MapY;
    Standing = 1;
    return;
  }
  int32_t sx = 0, sy = 0;
  if (ax >= ay) {
    sx = d;
    sy = FightHumFrameRounded(std::min<double>(d, d / (ax / (ay + 0.001))));
  } else {
    sy = d;
    sx = FightHumFrameRounded(std::min<double>(d, d / (ay / (ax + 0.001))));
  }
  MapX += dx < 0 ? -sx : sx;
  MapY += dy < 0 ? -sy : sy;
  RouteX = MapX, RouteY = MapY;
}

TPoint TFightHum::CellScreenPoint() const {
  const TFightField* field = Field();
  return field ? field->CellScreenPoint(CellX, CellY) : TPoint{};
}

void TFightHum::TickIdleBlink() {
  if (base::MsElapsedSince(static_cast<uint32_t>(IdleDelayMs), IdleStamp)) {
    IdleDelayMs = kFightHumFrameIdleDelayMs + platform::Random(kFightHumFrameIdleDelaySpreadMs);
    IdleStamp = platform::GetClock().Now();
    IdleBlink = 1;
  }
  if (IdleBlink && base::MsElapsedSince(kBlinkMs, IdleStamp)) IdleBlink = 0;
}

// With the stance raise and the field's shake.
void TFightHum::TakeScreenPoint() {
  TFightField* field = Field();
  if (!field) return;
  const TPoint shake = field->ShakingOn ? field->ShakeOffset : TPoint{};
  ScreenX = FightScreenX() + shake.X;
  ScreenY = FightScreenY() - DrawRaise + shake.Y;
  // Rising out of the fight: drawn at the rise's point over its cell.
  if (EffectMode == 7) ScreenX = Trail[1].X + shake.X, ScreenY = Trail[1].Y - DrawRaise + shake.Y;
}

void TFightHum::DrawFrame() {
  TFightField* field = Field();
  TakeScreenPoint();
  if (Used && Shown && field) {
    if (Acting || HitFlag) PosePhase = 255;
    if (field->CurrentSlot == Slot || AutoMarkKind) ShowTargetMark = 0;
    // An effect mode or a running performer (entry, dodge, skill) owns the
    // row while it runs.
    const TAttack* performer = field->Attacks[Slot].get();
    const bool alive = GetAttr(kFightHumFrameHpAttr) > 0;
    // A living own character, partner or mercenary is someone to command.
    if (alive && (Kind == 1 || IsFollowerKind(Kind)) && field->OwnsFighter(*this))
      field->Manager().NothingToCommand = 0;
    if (EffectMode == 0 && !(performer && performer->ActionCode != 0)) {
      if (alive) {
        if (!Hidden && !Acting && !HitFlag && !SpecialPoseHeld) {
          IdlePose();
          PosePhase = 255;
        }
      } else if (!HitDone && !Acting && !SpecialPoseHeld && !FallenPoseHeld) {
        StancePose();
        PosePhase = 255;
      }
    }
    const bool hovers = (gamedb::IsListedSceneUsable(player::LocalPlayerScene(), true, false) || field->WideField) &&
                        (IsPlayerKind(Kind) || Kind == 4) && RobotCopy != 0 && RobotForm &&
                        GetAttr(kFightHumFrameHpAttr) > 0;
    if (hovers) {
      if (base::MsElapsedSince(kHoverStepMs, HoverStamp)) {
        HoverStamp = platform::GetClock().Now();
        HoverOffset += HoverDown ? -kHoverStep : kHoverStep;
        if (HoverOffset > kHoverReach) HoverDown = 1;
        if (HoverOffset < -kHoverReach) HoverDown = 0;
      }
      ScreenY += HoverOffset;
      DrawHandItem();
      ScreenY -= HoverOffset;
    } else {
      Draw(0, 1, DrawExtra, 255);
    }
  }
  TickIdleBlink();
}

void TFightHum::UpdateEnterLight(int32_t x, int32_t y) {
  if (!EntryLight) return;
  if (EntryLight->IsFinished()) {
    if (TFightField* field = Field()) field->EffectWaits.LightWait = 0;
    return;
  }
  DrawOrHold(*EntryLight, x, EntryLight->Prefix == "S10013" ? y + kEnterLowered : y);
}

void TFightHum::UpdateLeaveLight(int32_t x, int32_t y) {
  if (!LeaveLight) return;
  if (LeaveLight->IsFinished()) {
    TFightField* field = Field();
    if (field) field->EffectWaits.LeaveWait = 0;
    if (LeaveAfterLight) {
      LeaveAfterLight = 0;
      if (field) field->LeaveFight(Slot);
    }
    return;
  }
  DrawOrHold(*LeaveLight, x, y);
}

void TFightHum::UpdateStatusLight(int32_t x, int32_t y) {
  if (!StatusLightOn || !StatusLight) return;
  if (StatusLight->IsFinished()) {
    StatusLightOn = 0;
    return;
  }
  DrawOrHold(*StatusLight, x, y);
}

void TFightHum::UpdateRobotLight(int32_t x, int32_t y) {
  if (!RobotLight || !GroundActive() || !RobotLightOn) return;
  if (RobotLight->IsFinished()) {
    RobotLightOn = 0;
    return;
  }
  RobotLight->Draw(x, y - kRobotLightLift);
}

}  // namespace fight
