#pragma once
// Cloud pictures drifting over the map of a field scene: one per 600 x 600
// cell of the map, all in one direction at their own speed, wrapping round
// the map's edges, drawn additively every frame. Whether they are set up and
// drawn at all (not in towns) is the caller's decision.
#include <cstdint>
#include <vector>

namespace media {

class TQo_CachePicDB;

struct TCloud {
  int32_t Picture = -1;
  int32_t X = 0, Y = 0;
  int32_t Width = 0, Height = 0;
  int32_t Speed = 0;
};

class TQo_CloudManage {
 public:
  explicit TQo_CloudManage(TQo_CachePicDB& Pictures);

  // For the current map (its size from the map's owner). Also known as
  // CloudsPrepare.
  void Setup();
  // Also known as CloudsSetLevel: the 32 callers pass is the direction.
  void SetDirection(uint8_t Direction);
  // Also known as CloudsRandomizeDrift.
  void SetSpeeds(int32_t Maximum);
  // Moves and draws every cloud. Also known as DrawClouds.
  void Draw();

  std::vector<TCloud> Clouds;
  int32_t MapWidth = 0, MapHeight = 0;
  int32_t CloudCount = 0;
  uint8_t Direction = 0;
  uint8_t Level = 0;  // the debug scroll bar may write it

 private:
  TQo_CachePicDB& pictures_;
};

}  // namespace media
