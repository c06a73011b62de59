/*
 * Runs a fixed pool of light slots and the hit zones their bursts leave. Trigger claims a free
 * slot; Update moves the lights, drops the last pass's zones, draws, and then turns each light
 * whose Id fell to 0 into its burst or frees it. Finished marks a slot as free, while an Id of 0
 * in a slot still taken means its light has ended. HitTest reads the zones between two updates.
 */
#include "media/effects/effect_manage.h"

#include "base/service.h"
#include "media/frame/drawing_part.h"
#include "media/sound/sound_system.h"
#include "seams/player_values.h"
#include "seams/world.h"

namespace media {

namespace {

struct TBurst {
  const char* Picture;
  int32_t Interval;
  uint8_t First, Last, Rows;
  int32_t Drop;  // below the landing point
  uint8_t Anchor;
  int32_t HalfWidth, HalfHeight;
  const char* Sound;
};

// Follow-up 1 and 2.
constexpr TBurst kBursts[] = {
    {"S10682", 17, 1, 17, 17, 60, 1, 50, 30, "sound\\SEB0153.wav"},
    {"S10241", 10, 8, 12, 19, 65, 2, 60, 40, "sound\\SEB0031.wav"},
};
constexpr uint8_t kBurstLevel = 25;

TPoint View() { return base::Service<seams::World>().ViewOrigin(); }

}  // namespace

void TZK_EffectLight::StartSlot(const std::string& Name, const TLightSettings& Settings, uint8_t NewAnchor,
                                uint8_t NewFollowUp) {
  if (!Finished) return;
  Start(Name, Settings);
  const TPoint view = View();
  SetAnchor(view.X, view.Y, NewAnchor);
  FollowUp = NewFollowUp;
  Finished = 0;
}

void TZK_EffectLight::SetAnchor(int32_t ViewX, int32_t ViewY, uint8_t NewAnchor) {
  Anchor = NewAnchor;
  StartViewX = ViewX;
  StartViewY = ViewY;
}

void TZK_EffectLight::MapShift(int32_t ViewX, int32_t ViewY) {
  if (Anchor != 1) return;
  // Measured from the view at the start: a light begun at x 300 under view 1000 is drawn at 260
  // once the view is at 1040.
  X = X + StartViewX - ViewX;
  Y = Y + StartViewY - ViewY;
}

void TZK_EffectLight::DrawSlot() {
  // The shift is taken from the starting view each time, so the unshifted position must come back
  // after drawing or the shifts would add up. These fields are separate from the SavedY that
  // TLight's arc drawing uses.
  SavedX = X;
  SavedY = Y;
  const TPoint view = View();
  MapShift(view.X, view.Y);
  Draw(true);
  X = SavedX;
  Y = SavedY;
}

TZK_EffectManage::TZK_EffectManage(TQo_CachePicDB& Pictures) {
  for (auto& slot : slots_) {
    slot = std::make_unique<TZK_EffectLight>(Pictures);
    // Trigger and StartSlot take a slot only while Finished is set.
    slot->Finished = 1;
  }
}

void TZK_EffectManage::Trigger(const std::string& Name, const TLightSettings& Settings, uint8_t Anchor,
                               uint8_t FollowUp) {
  if (ActiveCount + 1 > kSlots) return;
  for (auto& slot : slots_) {
    if (!slot->Finished) continue;
    slot->StartSlot(Name, Settings, Anchor, FollowUp);
    ++ActiveCount;
    return;
  }
}

void TZK_EffectManage::Update() {
  for (auto& slot : slots_)
    if (slot->Id != 0) slot->Tick();
  // Cleared before new bursts add theirs, so a zone lasts until the next Update.
  for (HitZone& zone : Zones)
    if (zone.Kind != 0) ClearZone(zone);
  DrawAll();
  for (auto& slot : slots_) {
    if (slot->Finished || slot->Id != 0) continue;
    if (slot->FollowUp == 1 || slot->FollowUp == 2)
      Burst(*slot);
    else
      Release(*slot);
  }
}

void TZK_EffectManage::Burst(TZK_EffectLight& light) {
  const TBurst& burst = kBursts[light.FollowUp - 1];
  // StartSlot refuses a slot in use, so this one is marked free first; it stays counted in
  // ActiveCount.
  light.Finished = 1;
  const TPoint view = View();
  light.MapShift(view.X, view.Y);
  TLightSettings s;
  s.Interval = burst.Interval;
  s.FirstFrame = burst.First;
  s.LastFrame = burst.Last;
  s.FrameRows = burst.Rows;
  s.Mode = 2;
  s.X = light.X;
  s.Y = light.Y + burst.Drop;
  s.Level = kBurstLevel;
  // Copied now because StartSlot overwrites FollowUp and the position.
  const uint8_t kind = light.FollowUp;
  const int32_t landX = light.X, landY = light.Y;
  light.StartSlot(burst.Picture, s, burst.Anchor, 0);
  AddZone(view.X + landX, view.Y + landY, burst.HalfWidth, burst.HalfHeight, kind);
  PlaySoundEffect(burst.Sound);
}

void TZK_EffectManage::Release(TZK_EffectLight& light) {
  light.Id = 0;
  light.FollowUp = 0;
  light.Finished = 1;
  light.Anchor = 0;
  light.StartViewX = light.StartViewY = 0;
  light.SavedX = light.SavedY = 0;
  if (ActiveCount > 0) --ActiveCount;
}

void TZK_EffectManage::DrawAll() {
  const TDrawingPart drawing;
  // In a fight state other than 0 the lights still move but neither draw nor step their frames.
  if (base::Service<seams::PlayerValues>().FightState() != 0) return;
  for (auto& slot : slots_) {
    if (slot->Finished) continue;
    slot->DrawSlot();
    if (!slot->Finished) continue;
    // A light holding its last frame marks itself free. One still flying keeps
    // its slot until it lands and bursts; one standing still is released for
    // good, so the count stays true.
    if (slot->Mode == 3 || slot->Mode == 4)
      slot->Finished = 0;
    else
      Release(*slot);
  }
}

void TZK_EffectManage::AddZone(int32_t cx, int32_t cy, int32_t hw, int32_t hh, uint8_t kind) {
  if (ZoneCount >= kSlots) return;
  for (HitZone& zone : Zones) {
    if (zone.Kind != 0) continue;
    // Kind 1 landing at map point (500, 400) covers 450..549 by 370..429, as HitTest leaves out
    // the right and bottom edges.
    zone = {cx - hw, cy - hh, cx + hw, cy + hh, kind};
    ++ZoneCount;
    return;
  }
}

void TZK_EffectManage::ClearZone(HitZone& zone) {
  zone = {};
  if (ZoneCount > 0) --ZoneCount;
}

uint8_t TZK_EffectManage::HitTest(int32_t x, int32_t y) const {
  if (ZoneCount == 0) return 0;
  int32_t seen = 0;
  for (const HitZone& zone : Zones) {
    // Zones fill from the front and are all cleared together, so the first ZoneCount entries are
    // the filled ones.
    if (seen >= ZoneCount) break;
    ++seen;
    if (zone.Kind != 0 && zone.Left <= x && x < zone.Right && zone.Top <= y && y < zone.Bottom) return zone.Kind;
  }
  return 0;
}

}  // namespace media
