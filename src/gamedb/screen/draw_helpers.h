#pragma once
// Small drawing and formatting helpers many windows share: numbers in the
// main-screen digit strip, life icons, the band behind an overhead name, a
// tiled picture, an item's grid footprint and picture number, and the texts
// of percentages, durations and today's date.
// Pictures are asked for by name and drawn by index through the picture
// database; -1 stands for no picture.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/types.h"

namespace media {
class TQo_CachePicDB;
}

namespace gamedb {

class TFItem;

// The drawing helpers, bound to the picture database they draw with.
class TDrawHelpers {
 public:
  explicit TDrawHelpers(media::TQo_CachePicDB& Pictures) : pictures_(Pictures) {}

  // The digit strip "Num_MainInfo": 11 cells stacked vertically, digits 0..9
  // and a sign in cell 10. Values are drawn keyed, in decimal; a negative
  // value draws nothing.
  // Digit p at X + (p - 1) x (cell height - 4); with WithSuffix cell 10 after
  // one empty place. Also known as DrawMainInfoDigits.
  void DrawMainInfoValue(int32_t X, int32_t Y, int32_t Value, bool WithSuffix);
  // First, the cell below the sign (cell 11), then Second, all (width - 4)
  // apart.
  void DrawMainInfoNumber(int32_t X, int32_t Y, int32_t First, int32_t Second);
  // Digits (width - 4) apart; looks the strip up on every call.
  void DrawMainInfoNumber2(int32_t Value, int32_t X, int32_t Y);
  // Digits (width - 3) apart and cell 10 in the next place: a percentage.
  void DrawMainInfoPercent(int32_t X, int32_t Y, int32_t Value);

  // "Icon_Life" Count times, at most 10: five in a row 16 apart, the next five
  // 14 lower.
  void DrawLifeIcons(int32_t Count, int32_t X, int32_t Y);
  // The band behind an overhead name: 6 x (bytes of Text) + 4 by 15 pixels of
  // the style's picture at (X - 2, Y - 2), alpha 200. Style 1: red when Side,
  // else blue; style 2 the reverse; style 4 grey; others nothing.
  void DrawTextBack(bool Side, int32_t X, int32_t Y, std::string_view Text, int32_t Style);
  // Covers Rect (edges inclusive) with copies of the picture from its top-left
  // corner, cut at the right and bottom edges. Also known as TilePictureInRect.
  void TilePicture(const TRect& Rect, int32_t Picture);

  // The rectangle of an item's grid footprint centred on its icon (the
  // picture named by the item's picture number when Picture is -1); false for
  // an item the table does not hold or a missing picture. Also known as
  // DrawItemIcon.
  bool ItemIconRect(const TFItem& Items, uint16_t ItemId, TRect& Rect, int32_t Picture);

 private:
  media::TQo_CachePicDB& pictures_;
  int32_t mainInfo_ = -1;
};

// |Right - Left| + 1 and |Bottom - Top| + 1.
int32_t RectWidth(const TRect& Rect);
int32_t RectHeight(const TRect& Rect);

// The picture number of the record (offset 18), or its alternative (offset
// 427) when set and the body kind is 2 or 4 (body kind 0: the local
// player's). RangeFault for a record index outside 0..5000.
uint16_t ItemPicNo(const TFItem& Items, int32_t RecordIndex, uint8_t BodyKind);

// A x B / 100, halves to even.
int32_t PercentOf(int32_t A, int32_t B);
// The value, "(", Percent, "%)": of the local player's maximum HP (kind 1) or
// SP (2), or its partner's (3, 4; the value left out without a partner).
// Other kinds give an empty text.
std::string FormatRateText(int32_t Kind, int32_t Percent);
// "2時5分", "0分"; a negative count counts as 0. Big5.
std::string FormatMinutes(int32_t Minutes);
// "59秒", "1分0秒", "1時2分5秒"; a negative count counts as 0. Big5.
std::string FormatSeconds(int32_t Seconds);
// The local date as eight digits, year, month, day.
std::string TodayText();
// True when any byte is neither a digit nor a letter (every double-byte
// character counts); false for an empty text.
bool HasNonAlnum(std::string_view Text);
// Bytes x CharWidth.
int32_t TextPixelWidth(std::string_view Text, int32_t CharWidth);
// The high four bits as sign (bit 7) and magnitude (bits 4..6).
int32_t SignedNibble(uint8_t B);

}  // namespace gamedb
