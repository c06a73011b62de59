#pragma once
// Each scene's weather: leaves, snow, rain with darkened ground and lightning,
// shooting stars, steam, bubbles and the full-screen tints of cut-scenes, from
// fixed pools that allocate nothing while the weather runs; and the falling
// drops that bring new ground items down, one small object per drop.
#include <array>
#include <cstdint>
#include <memory>

#include "media/effects/weather_particles.h"

namespace media {

class TWV_EffectManage {
 public:
  static constexpr int32_t kDropSlots = 200;

  explicit TWV_EffectManage(TQo_CachePicDB& Pictures);

  bool SceneHasEffect(uint8_t Kind, uint16_t Scene) const;
  // Kind 0: every effect of the local player's scene. Before the actors.
  // (The frame step is also known as RunWeather.)
  void RunEffects(uint8_t Kind);
  // The full-screen fill (ARGB) RunEffects(Kind) puts over the backdrop before
  // drawing anything: the rain's; 0 for none. A caller that draws the
  // backdrop with it already on tells RunEffects so.
  uint32_t BackdropTint(uint8_t Kind) const;
  void RunEffects(uint8_t Kind, bool BackdropTinted);
  // After the actors and the clouds. (Also known as DrawWeather.)
  void DrawEffects(uint8_t Kind);
  void RunDrops();
  void AddDrop(int32_t GroundItem, int32_t X, int32_t Y);
  // Slot 1..200.
  void RemoveDrop(int32_t Slot);
  // Also known as ResetEffects.
  void ClearDrops();

  uint32_t LeafClock, SnowClock, RainClock, StarClock, SteamClock;
  uint32_t BubbleClock = 0;
  int32_t DropCount = 0;
  uint8_t DropLimit = 0;
  int32_t DropKind = 1;

  std::array<TLeaf, 8> Leaves;
  std::array<TLeaf2, 8> Leaves2;
  std::array<TSnow, 100> Snow;
  std::array<TRain, 200> Rain;
  std::array<TStar, 10> Stars;
  std::array<std::unique_ptr<TBribe>, kDropSlots> Drops;
  std::array<TSteam, 200> Steam;
  std::array<TBubble, 10> Bubbles;

 private:
  bool Runs(uint8_t Asked, uint8_t Kind) const;
  void Tint(uint8_t A, uint8_t R, uint8_t G, uint8_t B);
  template <class Pool>
  void UpdatePool(Pool& pool, uint32_t& clock, uint32_t interval, int32_t perSpawn, uint32_t delay);
  template <class Pool>
  void DrawPool(Pool& pool, bool landed);

  TQo_CachePicDB& pictures_;
};

}  // namespace media
