#pragma once
// A scene element's definition: one large picture that stands on a map (a
// city building, a road piece, a gate, a fight obstacle), with its footprint
// cells and the slices it is drawn in, read from its .swm member.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/types.h"
#include "world/element_timer.h"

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

// The placement data an element copies out for the building grid; the
// record's further fields belong to its users and stay zero here.
struct rSceCheckInfo {
  int32_t PicIndex = 0;
  std::string PicName;
  uint16_t CellCount = 0;
  std::array<TElementCell, kMaxElementCells + 1> Cells{};  // entry 0 stays zero
  uint16_t MaxValue = 0;
  uint8_t FootW = 0, FootH = 0;
  uint8_t Attr7 = 0;
  uint8_t PlateKind = 0;
  int32_t Width = 0, Height = 0;
};

class TSceElement {
 public:
  explicit TSceElement(media::TQo_CachePicDB* pictures = nullptr) : Pictures(pictures) {}
  virtual ~TSceElement() = default;
  TSceElement(const TSceElement&) = delete;
  TSceElement& operator=(const TSceElement&) = delete;

  // Reads the member's bytes; false (the element unchanged but for its file
  // name) for a version other than 2, a count above 30 or a cut before the
  // fields without a default.
  bool LoadFromMember(std::span<const uint8_t> member, std::string_view stem, media::TQo_CachePicDB* pictures);
  // The ground plate and the damage-stage pictures, from the fields.
  void LoadStatePictures(media::TQo_CachePicDB* pictures);
  // The picture name upper-cased with its first "FM" removed.
  std::string PictureStem() const;
  std::string PlatePrefix() const;

  // ---- drawing; (x, y) is the screen point of the picture's top-left corner
  // and a slice index outside 0..30 draws nothing.
  virtual void DrawSlice(int32_t x, int32_t y, int32_t slice);
  // Copies the definition and its animation state, not the resolved plate
  // and stage pictures.
  virtual void Assign(const TSceElement& source);
  void DrawWhole(int32_t x, int32_t y);
  void DrawPlateAt(int32_t x, int32_t y);
  // PicIndex from PicName, then the size when it is found.
  void LoadPicture();
  void SaveToRecord(rSceCheckInfo& record);
  int32_t HalfWidth() const { return Width / 2; }
  int32_t BaseLine() const { return Height - OffsetY; }
  // The element number; 0 when FileName is empty or not a number.
  int32_t Number() const;

  media::TQo_CachePicDB* Pictures = nullptr;

  int32_t PicIndex = -1;
  int32_t PlatePic = -1;
  std::array<int32_t, 4> StagePics{0, -1, -1, -1};
  int32_t OffsetX = 0, OffsetY = 0;
  int16_t AuxX = 0, AuxY = 0;  // copied, read by the owners
  uint8_t AuxFlag = 0;
  std::string FileName;
  std::string PicName;
  uint8_t Attr1 = 255, Attr2 = 3, Attr3 = 0, Attr4 = 0;
  uint8_t AnimFrame = 1;
  uint8_t AnimFrames = 1;
  uint16_t AnimInterval = 500;
  TNB_Time Timer;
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
// Finds a loaded picture by name only.
int32_t FindPicture(media::TQo_CachePicDB* pictures, const std::string& name);

// How a slice reaches the back buffer.
enum class TSliceDraw : uint8_t { Keyed, Blended, Additive };
// One slice of a picture: 50 pixels from the slice's left column (fewer at the
// picture's right edge), the picture's full height, drawn at (x + left, y).
// Index -1 draws nothing.
void DrawPictureSlice(media::TQo_CachePicDB* pictures, int32_t picture, int32_t x, int32_t y, int16_t left,
                      TSliceDraw how, uint8_t level);

}  // namespace world
