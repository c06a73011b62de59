#pragma once
// The glowing lights over the doors of the current scene, drawn additively.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "base/types.h"

namespace media {
class TQo_CachePicDB;
}

namespace world {

class TMap;

class TNB_DoorLight {
 public:
  void Setup(media::TQo_CachePicDB* pictures, const std::string& picture, int32_t x, int32_t y, uint8_t level,
             int32_t interval, uint8_t frames);
  // Draws the current frame with its anchor a quarter frame above the
  // picture's bottom edge, then advances by the wall clock.
  void Draw(media::TQo_CachePicDB* pictures, TPoint view);

  int32_t X = 0, Y = 0;  // anchor: bottom centre, map pixels
  double LastFrameTime = 0;
  int32_t PicIndex = -1;
  uint8_t Level = 0;
  int32_t Interval = 0;
  uint8_t FrameCount = 0;
  uint8_t Frame = 0;
  int32_t FrameWidth = 0, FrameHeight = 0;
};

class TNB_Door {
 public:
  static constexpr int32_t kMaxLights = 30;

  explicit TNB_Door(media::TQo_CachePicDB* pictures) : pictures_(pictures) {}
  void Clear();  // also known as ClearLights
  // Ignored when 30 lights are held.
  void AddLight(const std::string& picture, int32_t x, int32_t y, uint8_t level, int32_t interval, uint8_t frames);
  // Per frame: draws the lights whose anchor is on the map's screen.
  void Tick(const TMap& map);  // also known as Step; the frame step DrawDoors
  uint8_t Count() const { return count_; }
  const TNB_DoorLight* Light(int32_t slot) const { return lights_.at(static_cast<size_t>(slot)).get(); }

 private:
  media::TQo_CachePicDB* pictures_;
  std::array<std::unique_ptr<TNB_DoorLight>, kMaxLights + 1> lights_{};
  uint8_t count_ = 0;
};

}  // namespace world
