// A struck structure on the battle grid: its hit shown once the striker's
// motion reaches it (the shake, the damage number or "Miss"), its explosion
// when the hit leaves it at its limit, and its numbers drawn after the
// depth-sorted list.
#include <algorithm>
#include <string>

#include "fight/field/fight_field.h"
#include "media/effects/frame_clock.h"
#include "media/effects/frame_lights.h"
#include "platform/system/random.h"
#include "world/set_scene_element.h"

namespace fight {

namespace {

constexpr double kHitShownMs = 500;
constexpr int32_t kJitterSpan = 20, kJitterHalf = 10;
constexpr int32_t kHitNumberRight = 30, kMissFall = 200;
constexpr int32_t kMissStyle = 3, kMissDigits = 8;

}  // namespace

TPoint TFightField::StructureScreenPoint(const world::TSetSceElement& s) const {
  const TPoint cell = CellScreenPoint(s.CellCol, s.CellRow);
  return ScreenOf(cell.X + s.ShakeX, cell.Y + CellHeightOffset(s.CellCol, s.CellRow));
}

void TFightField::StepStructureHit(int32_t slot) {
  world::TSetSceElement& s = *StructureSlots.Structures[static_cast<size_t>(slot)];
  const double now = media::FrameClock();
  if (s.HitPending && !s.HitShowing && s.HitStartTick + s.HitDelay < now) {
    s.HitShowing = 1;
    s.HitTime = now;
    s.HitNumberStarted = 0;
    s.PlayHitSound();
  }
  if (!s.HitShowing) return;
  ShowStructureHitNumber(s);
  if (now - s.HitTime >= kHitShownMs) {
    s.HitPending = s.HitShowing = 0;
    s.ShakeX = 0;
    s.ValueDelta = 0;
    s.ShownValue = s.Value;
    // The hit that leaves it at its limit sets it off.
    if (s.MaxValue != 0 && s.Value >= s.MaxValue) {
      s.Exploding = 1;
      s.ExplosionStarted = 0;
      if (media::TExplodeLight* light = ExplosionOf(slot)) {
        light->Rewind();
        light->LastAdvance = now - kHitShownMs;
      }
    }
    return;
  }
  s.ShakeX = platform::Random(kJitterSpan) - kJitterHalf;
}

// The damage of the hit is what the values that came since the last one
// changed; without any the hit shows "Miss".
void TFightField::ShowStructureHitNumber(world::TSetSceElement& s) {
  if (!s.HitShowing || !s.HitPending || s.HitNumberStarted) return;
  const TPoint at = StructureScreenPoint(s);
  const int32_t x = at.X + s.HalfWidth() + View.CameraX + kHitNumberRight;
  const int32_t y = at.Y + View.CameraY;
  s.HitNumberStarted = 1;
  if (s.ValueDelta != 0) {
    const int32_t groundX = GroundOrigin().X;
    s.PopupValueA[1] = s.ValueDelta;
    s.PopupValueB[1] = 0;
    s.PopupBaseXA[1] = s.PopupBaseXB[1] = x + groundX;
    // The popup adds the cell's height again as it draws.
    s.PopupOffsetA[1] = s.PopupOffsetB[1] = {0, y - CellHeightOffset(s.CellCol, s.CellRow)};
    s.PopupAgeA[1] = s.PopupAgeB[1] = {};
    s.PopupStyleA[1] = s.PopupStyleB[1] = 0;
    s.PopupSide = s.Side;
    s.PopupStateA[1] = s.PopupStateB[1] = 1;
    return;
  }
  if (s.FloatNumbers.empty()) s.AddNumber("Miss", kMissStyle, x, y - kMissFall, x, y, 0, kMissDigits, 0);
}

media::TExplodeLight* TFightField::ExplosionOf(int32_t slot) {
  std::unique_ptr<media::TExplodeLight>& light = StructureSlots.Explosions[static_cast<size_t>(slot)];
  if (!light && context_.Pictures) light = std::make_unique<media::TExplodeLight>(*context_.Pictures);
  return light.get();
}

void TFightField::DrawExplosions() {
  const int32_t count = std::min<int32_t>(StructureSlots.StructureCount, kStructureSlots - 1);
  for (int32_t slot = 1; slot <= count; ++slot) {
    world::TSetSceElement& s = *StructureSlots.Structures[static_cast<size_t>(slot)];
    if (!s.Exploding) continue;
    media::TExplodeLight* light = ExplosionOf(slot);
    if (!light) continue;
    const bool played = light->CurrentFrame == light->FrameCount;
    if (s.Destroyed && played) continue;
    const TPoint at = StructureScreenPoint(s);
    light->DrawOnFightField(at.X + s.HalfWidth(), at.Y, slot);
    if (light->CurrentFrame == light->FrameCount) s.Destroyed = 1;
  }
}

void TFightField::DrawStructureNumbers() {
  const int32_t count = std::min<int32_t>(StructureSlots.StructureCount, kStructureSlots - 1);
  for (int32_t slot = 1; slot <= count; ++slot) {
    world::TSetSceElement& s = *StructureSlots.Structures[static_cast<size_t>(slot)];
    if (s.PopupStateA[1] != 0) s.DrawPopup();
    if (!s.FloatNumbers.empty()) {
      s.UpdateNumbers();
      s.DrawNumbers();
    }
  }
}

}  // namespace fight
