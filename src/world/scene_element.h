#pragma once
// A scene element's definition: one large picture that stands on a map (a
// city building, a road piece, a gate, a fight obstacle), with its footprint
// cells and the slices it is drawn in, read from its .swm member.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace media {
class TQo_CachePicDB;
}

namespace world {

inline constexpr int32_t kMaxElementCells = 30;

struct TElementCell {
  int16_t Column = 0, Row = 0;
};
struct TElementSlice {
  int16_t Left = 0;   // pixel column inside the picture
  int16_t Depth = 0;  // 0: not listed for drawing
};

class TSceElement {
 public:
  // Reads the member's bytes; false (the element unchanged but for its file
  // name) for a version other than 2, a count above 30 or a cut before the
  // fields without a default.
  bool LoadFromMember(std::span<const uint8_t> member, std::string_view stem, media::TQo_CachePicDB* pictures);
  // The ground plate and the damage-stage pictures, from the fields.
  void LoadStatePictures(media::TQo_CachePicDB* pictures);
  // The picture name upper-cased with its first "FM" removed.
  std::string PictureStem() const;
  std::string PlatePrefix() const;

  int32_t PicIndex = -1;
  int32_t PlatePic = -1;
  std::array<int32_t, 4> StagePics{0, -1, -1, -1};
  int32_t OffsetX = 0, OffsetY = 0;
  std::string FileName;
  std::string PicName;
  uint8_t Attr1 = 255, Attr2 = 3, Attr3 = 0, Attr4 = 0;
  uint8_t AnimFrame = 1;
  uint8_t AnimFrames = 1;
  uint16_t AnimInterval = 500;
  uint8_t Attr5 = 0, Attr6 = 0;
  uint16_t CellCount = 0;
  std::array<TElementCell, kMaxElementCells + 1> Cells{};
  uint8_t SliceCount = 0;
  std::array<TElementSlice, kMaxElementCells + 1> Slices{};
  uint16_t MaxValue = 0;
  uint8_t FootW = 0, FootH = 0;
  uint8_t Attr7 = 0;
  uint8_t PlateKind = 0;
  int32_t Width = 0, Height = 0;
};

// Finds a picture by name, loading it from the bitmap archives when absent.
int32_t ResolvePicture(media::TQo_CachePicDB* pictures, const std::string& name);

}  // namespace world
