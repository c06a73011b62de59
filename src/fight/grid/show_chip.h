#pragma once
// The cell overlay pictures (TShowChip): one picture per cell kind 0..10,
// drawn at a cell's grid pixel less the camera.
#include <array>
#include <cstdint>

namespace media {
class TQo_CachePicDB;
}

namespace fight {

class TShowChip {
 public:
  static constexpr uint8_t kKinds = 11;
  static constexpr uint8_t kTarget = 10;
  // Looked up by name, loaded when missing; kind 7 has no picture.
  explicit TShowChip(media::TQo_CachePicDB* pictures);

  // Kind 0..10 at (x - cameraX, y - cameraY); other kinds and missing
  // pictures draw nothing.
  void DrawKind(int32_t x, int32_t y, uint8_t kind, int32_t cameraX, int32_t cameraY) const;
  void DrawPic(int32_t x, int32_t y, int32_t pic, int32_t cameraX, int32_t cameraY) const;

  std::array<int32_t, kKinds> Pics{};

 private:
  media::TQo_CachePicDB* pictures_;
};

}  // namespace fight
