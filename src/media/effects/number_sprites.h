#pragma once
// Numbers and short Latin words drawn with picture sprites instead of the
// font: a digit strip (digits 0..9 from the top) or a letter strip (26 letters
// from the top), each digit or letter scaled into a cell of the layout's size.
#include <array>
#include <cstdint>
#include <string_view>

#include "base/types.h"

namespace media {

class TQo_CachePicDB;

// How a digit cell reaches the back buffer.
enum class TCellPath : uint8_t {
  Stretched,   // scaled into the destination, keyed, straight into the buffer
  ViaSurface,  // scaled into the destination, keyed, through the surface path
  Rect,        // unscaled at the destination's top-left, keyed
  Clipped,     // unscaled at the destination's top-left, keyed, clipped
};

// Every digit and sign cell of the client is placed here: cell Cell of a strip
// whose cells are CellWidth x CellHeight, into Dst (right and bottom excluded).
void DrawStripCell(TQo_CachePicDB& Pictures, int32_t Strip, int32_t CellWidth, int32_t CellHeight, int32_t Cell,
                   const TRect& Dst, TCellPath Path);
// Decimal Digits unscaled from (X, Y) on, Advance apart, through DrawStripCell.
void DrawDigitRun(TQo_CachePicDB& Pictures, int32_t Strip, int32_t CellWidth, int32_t CellHeight, int32_t X, int32_t Y,
                  int32_t Advance, std::string_view Digits, TCellPath Path);

struct TNumberStyle {
  int32_t PicIndex = -1;
  uint8_t CellWidth = 0, CellHeight = 0;
};

struct TWordStyle {
  int32_t PicIndex = -1;
  uint8_t CellWidth = 0, CellHeight = 0;
  uint8_t UpperCase = 0;
};

class TDrawNumber {
 public:
  explicit TDrawNumber(TQo_CachePicDB& Pictures) : pictures_(Pictures) {}

  // Also known as PrepareNumberStyles.
  void LoadNumberSprites();
  // Also known as PrepareBigWords.
  void LoadWordSprites();

  // Layout 0..11 (NumberLayout); the magnitude is drawn, never a sign.
  void DrawNumber(int32_t X, int32_t Y, int32_t Number, int32_t Style, int32_t Layout, bool Justify, bool Direct);
  void DrawNumberByName(int32_t X, int32_t Y, int32_t Number, std::string_view StyleName, int32_t Layout, bool Justify,
                        bool Direct);
  void DrawNumberScaled(int32_t X, int32_t Y, int32_t Number, int32_t Style, uint16_t Scale, bool RightAlign,
                        bool Direct);
  void DrawNumberByName2(int32_t X, int32_t Y, int32_t Number, std::string_view StyleName, uint16_t Scale,
                         bool RightAlign, bool Direct);
  void DrawBigWord(int32_t X, int32_t Y, std::string_view Text, int32_t Style, float Scale, int32_t StepX,
                   int32_t StepY, bool Centre, bool Direct);
  void DrawBigWordByName(int32_t X, int32_t Y, std::string_view Text, std::string_view StyleName, float Scale,
                         int32_t StepX, int32_t StepY, bool Centre, bool Direct);
  // 1..6, 0 when no style's picture has exactly that name.
  int32_t FindWordStyle(std::string_view Name) const;

  // Entries 1..16 and 1..6 (entry 0 unused).
  std::array<TNumberStyle, 17> NumberStyles{};
  std::array<TWordStyle, 7> WordStyles{};

 private:
  int32_t FindNumberStyle(std::string_view Name) const;
  bool OnScreen(const TRect& r) const;

  TQo_CachePicDB& pictures_;
};

}  // namespace media
