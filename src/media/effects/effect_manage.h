#pragma once
// Short map effects fired and forgotten: up to 40 effect sprites at once, each
// stuck to its map point while the view scrolls, each able to chain a burst
// when it ends, and each burst leaving a hit zone on the map for exactly one
// pass of the actor update.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "media/effects/light.h"

namespace media {

class TZK_EffectLight : public TLight {
 public:
  explicit TZK_EffectLight(TQo_CachePicDB& Pictures) : TLight(Pictures) {}

  void StartSlot(const std::string& Name, const TLightSettings& Settings, uint8_t Anchor, uint8_t FollowUp);
  void SetAnchor(int32_t ViewX, int32_t ViewY, uint8_t Anchor);
  void MapShift(int32_t ViewX, int32_t ViewY);
  void DrawSlot();

  uint8_t FollowUp = 0;  // 0 nothing, 1 burst "S10682", 2 burst "S10241"
  uint8_t Anchor = 0;    // 1: stays on its map point
  int32_t StartViewX = 0, StartViewY = 0;
  int32_t SavedX = 0, SavedY = 0;
};

struct HitZone {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  uint8_t Kind = 0;  // 0 empty
};

class TZK_EffectManage {
 public:
  static constexpr int32_t kSlots = 40;

  explicit TZK_EffectManage(TQo_CachePicDB& Pictures);

  // Dropped without a word when no slot is free.
  void Trigger(const std::string& Name, const TLightSettings& Settings, uint8_t Anchor, uint8_t FollowUp);
  void Update();
  uint8_t HitTest(int32_t X, int32_t Y) const;

  // Slot 1..40.
  TZK_EffectLight& Slot(int32_t n) { return *slots_[static_cast<size_t>(n - 1)]; }
  int32_t ActiveCount = 0;
  int32_t ZoneCount = 0;
  std::array<HitZone, kSlots> Zones{};

 private:
  void DrawAll();
  void AddZone(int32_t CenterX, int32_t CenterY, int32_t HalfWidth, int32_t HalfHeight, uint8_t Kind);
  void ClearZone(HitZone& Zone);
  void Burst(TZK_EffectLight& Light);
  void Release(TZK_EffectLight& Light);

  std::array<std::unique_ptr<TZK_EffectLight>, kSlots> slots_;
};

}  // namespace media
