#pragma once
// The animated effect sprite: one picture strip whose frames lie one below
// the other, started with thirteen settings and then ticked and drawn once per
// frame by its owner. Frame and movement timing use the wall clock (the
// date-time), so the client's frame rate does not change the animation speed.
#include <cstdint>
#include <string>

#include "base/types.h"

namespace media {

class TQo_CachePicDB;

// The thirteen start settings, in their order.
struct TLightSettings {
  int32_t Interval = 0;  // ms per frame
  uint8_t FirstFrame = 0;
  uint8_t LastFrame = 0;  // below FirstFrame: the strip plays backwards
  uint8_t FrameRows = 1;
  uint8_t Mode = 0;  // 2 once, 3 straight to the target, 4 thrown in an arc
  int32_t X = 0, Y = 0;
  uint8_t Level = 255;  // 255 keyed, any other value additive at that level
  uint8_t Loop = 0;
  uint32_t YOffset = 0;  // 0..65535
  int32_t TargetX = 0, TargetY = 0;
  double Speed = 0;  // px per ms along the dominant axis
};

class TLight {
 public:
  explicit TLight(TQo_CachePicDB& Pictures);
  virtual ~TLight() = default;

  void Start(const std::string& PicName, const TLightSettings& Settings);
  void StartByNumber(int32_t Number, const TLightSettings& Settings);
  void StartByIndex(int32_t PicIndex, const TLightSettings& Settings);
  // Names come from data: one that would leave the SkillLight folder loads nothing.
  void StartFromFile(const std::string& PicName, const TLightSettings& Settings);
  void Tick();
  // False on a frame step that finds a run, neither looping nor in mode 2,
  // past its end; True otherwise.
  bool Draw(bool ToBackBuffer);
  bool TickAndDraw(bool ToBackBuffer);

  int32_t Id = 0;
  std::string PicName;
  TRect FrameRect;
  uint8_t FirstFrame = 0, LastFrame = 0, FrameRows = 0;
  int32_t GroundX = 0, GroundY = 0;
  int32_t X = 0, Y = 0;
  int32_t TargetX = 0, TargetY = 0;
  uint16_t FrameWidth = 0, FrameHeight = 0;
  int32_t PicIndex = -1;
  uint8_t FrameOffset = 0;
  double LastFrameTime = 0;
  double LastMoveTime = 0;
  int32_t Interval = 0;
  uint8_t Level = 0;
  uint8_t Loop = 0;
  uint16_t YOffset = 0;
  uint8_t Mode = 0;
  uint16_t ArcLength = 0;
  int32_t SavedY = 0;
  double Speed = 0;
  int32_t ShadowIndex = -1;
  int32_t DrawOffsetX = 0, DrawOffsetY = 0;
  uint8_t Finished = 0;

 protected:
  TQo_CachePicDB& Pictures() { return pictures_; }

 private:
  void StartWith(const std::string& Name, const TLightSettings& Settings, int32_t Index);
  void ArcSetup();
  void ArcStep();
  void MoveStep();
  bool FrameDue();

  TQo_CachePicDB& pictures_;
};

}  // namespace media
