#pragma once
// The effect sprites started over player-like persons: each plays its strip
// once (mode 2) and stops; a sprite runs from its start until it has shown
// its last frame.
#include <cstdint>
#include <memory>
#include <string>

#include "media/effects/light.h"

namespace player {

struct TEffectSprite {
  const char* Picture;
  int32_t Interval;  // ms per frame
  uint8_t Frames;    // the strip's frames, all played
  uint8_t Blend;     // additive level
  uint8_t Loop;
  uint16_t YOffset;
};

inline constexpr TEffectSprite kAuraSprite{"S10233", 60, 16, 30, 0, 25};
inline constexpr TEffectSprite kTeleportSprite{"S10882", 200, 15, 8, 1, 30};
inline constexpr TEffectSprite kWarpOutSprite{"S10108", 180, 15, 24, 0, 0};
inline constexpr TEffectSprite kWarpInSprite{"S10123", 180, 17, 24, 0, 0};
inline constexpr TEffectSprite kRocketSprite{"s51016L", 280, 6, 30, 0, 25};
inline constexpr TEffectSprite kRocketTrailSprite{"S50616L", 280, 6, 30, 0, 25};
inline constexpr TEffectSprite kBurstSprite{"", 90, 7, 30, 0, 25};  // "S40001".."S40004"

inline void StartSprite(media::TLight& light, const TEffectSprite& sprite, int32_t x, int32_t y,
                        const std::string& picture) {
  media::TLightSettings s;
  s.Interval = sprite.Interval;
  s.FirstFrame = 1;
  s.LastFrame = sprite.Frames;
  s.FrameRows = sprite.Frames;
  s.Mode = 2;
  s.X = x;
  s.Y = y;
  s.Level = sprite.Blend;
  s.Loop = sprite.Loop;
  s.YOffset = sprite.YOffset;
  s.Speed = 0.36;
  light.Start(picture, s);
}
inline void StartSprite(media::TLight& light, const TEffectSprite& sprite, int32_t x, int32_t y) {
  StartSprite(light, sprite, x, y, sprite.Picture);
}

// A sprite runs from its start until it has shown its last frame; one never
// started does not run.
inline bool Runs(const std::unique_ptr<media::TLight>& light) { return light && light->Id != 0; }

// Moves the sprite to a screen point and draws its current frame.
inline void DrawSpriteAt(media::TLight& light, int32_t x, int32_t y) {
  light.X = x;
  light.Y = y;
  light.Draw(true);
}

}  // namespace player
