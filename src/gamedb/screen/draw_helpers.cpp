/*
 * Draws numbers, icons, text backgrounds and tiled pictures through the picture database, and
 * formats the short texts shown beside them. The number methods share one digit strip whose cells
 * are stacked vertically; most of them keep its index in mainInfo_, where -1 means it has not been
 * found yet. They turn the value into decimal text, and DrawCells and DrawSign place the cells.
 * The free functions at the end hold no state of their own, but some ask the player services or
 * the clock for current values.
 */
#include "gamedb/screen/draw_helpers.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/big5_text.h"
#include "base/semantics.h"
#include "gamedb/items/item_table.h"
#include "gamedb/table_files/table_format.h"
#include "media/effects/number_sprites.h"
#include "media/pictures/database/picture_database.h"
#include "platform/system/clock.h"
#include "seams/player_skills.h"
#include "seams/player_values.h"

namespace gamedb {
namespace {

constexpr std::string_view kDigitStrip = "Num_MainInfo";
// The height of one cell is the picture's height divided by this, so a strip with another number
// of cells would be cut in the wrong places.
constexpr int32_t kStripCells = 11;
// Cells 0..9 are the digits, so the sign comes right after them.
constexpr int32_t kSignCell = 10;
constexpr uint8_t kKeyed = 1;

std::string DrawHelpersNumber(int64_t n) { return std::to_string(n); }

// The strip's digits and signs are placed by the one digit drawer.
void DrawCells(media::TQo_CachePicDB& pictures, int32_t strip, int32_t x, int32_t y, int32_t advance,
               std::string_view digits) {
  media::DrawDigitRun(pictures, strip, pictures.GetPicWidth(strip), pictures.GetPicHeight(strip) / kStripCells, x, y,
                      advance, digits, media::TCellPath::Clipped);
}

void DrawSign(media::TQo_CachePicDB& pictures, int32_t strip, int32_t x, int32_t y, int32_t cell) {
  // The cell is drawn at its own size, so the target rectangle is exactly one cell wide and high.
  const int32_t w = pictures.GetPicWidth(strip), h = pictures.GetPicHeight(strip) / kStripCells;
  media::DrawStripCell(pictures, strip, w, h, cell, {x, y, x + w, y + h}, media::TCellPath::Clipped);
}

}  // namespace

// ---- digits

void TDrawHelpers::DrawMainInfoValue(int32_t X, int32_t Y, int32_t Value, bool WithSuffix) {
  // A failed look-up leaves -1 behind, so the next call tries again; after a success the name is
  // not looked up any more.
  if (mainInfo_ == -1) mainInfo_ = pictures_.GetPicIndex(kDigitStrip);
  if (mainInfo_ == -1 || Value < 0) return;
  // The step comes from the cell's height, where the other number methods use its width. A strip
  // 176 high has cells of 16 and a step of 12.
  const int32_t advance = pictures_.GetPicHeight(mainInfo_) / kStripCells - 4;
  const std::string digits = DrawHelpersNumber(Value);
  DrawCells(pictures_, mainInfo_, X, Y, advance, digits);
  // The extra 1 leaves an empty step before the suffix: with three digits and a step of 12 it is
  // drawn at X + 48.
  if (WithSuffix) DrawSign(pictures_, mainInfo_, X + (static_cast<int32_t>(digits.size()) + 1) * advance, Y, kSignCell);
}

void TDrawHelpers::DrawMainInfoNumber(int32_t X, int32_t Y, int32_t First, int32_t Second) {
  if (mainInfo_ == -1) mainInfo_ = pictures_.GetPicIndex(kDigitStrip);
  if (mainInfo_ == -1 || First < 0 || Second < 0) return;
  const int32_t advance = pictures_.GetPicWidth(mainInfo_) - 4;
  const std::string first = DrawHelpersNumber(First);
  // The length of the first number places the rest: for 12 the sign is at X + 2 steps and the
  // second number starts at X + 3 steps.
  const int32_t m = static_cast<int32_t>(first.size());
  DrawCells(pictures_, mainInfo_, X, Y, advance, first);
  DrawSign(pictures_, mainInfo_, X + m * advance, Y, kSignCell + 1);
  DrawCells(pictures_, mainInfo_, X + (m + 1) * advance, Y, advance, DrawHelpersNumber(Second));
}

void TDrawHelpers::DrawMainInfoPercent(int32_t X, int32_t Y, int32_t Value) {
  if (mainInfo_ == -1) mainInfo_ = pictures_.GetPicIndex(kDigitStrip);
  if (mainInfo_ == -1 || Value < 0) return;
  const int32_t advance = pictures_.GetPicWidth(mainInfo_) - 3;
  const std::string digits = DrawHelpersNumber(Value);
  DrawCells(pictures_, mainInfo_, X, Y, advance, digits);
  // The sign follows the last digit directly, without the empty step that DrawMainInfoValue
  // leaves.
  DrawSign(pictures_, mainInfo_, X + static_cast<int32_t>(digits.size()) * advance, Y, kSignCell);
}

void TDrawHelpers::DrawMainInfoNumber2(int32_t Value, int32_t X, int32_t Y) {
  // Looks the strip up on each call and leaves mainInfo_ alone. Note that Value comes first in the
  // parameters here.
  const int32_t strip = pictures_.GetPicIndex(kDigitStrip);
  if (strip == -1 || Value < 0) return;
  DrawCells(pictures_, strip, X, Y, pictures_.GetPicWidth(strip) - 4, DrawHelpersNumber(Value));
}

// ---- pictures

void TDrawHelpers::DrawLifeIcons(int32_t Count, int32_t X, int32_t Y) {
  const int32_t icon = pictures_.GetPicIndex("Icon_Life");
  // At most ten icons in two rows of five. The sixth is at X + 80 - 80, so back at X, and 14
  // lower. A count of 0 or less draws nothing.
  for (int32_t k = 1; k <= std::min(Count, 10); ++k) {
    if (k <= 5)
      pictures_.Draw(icon, X + 16 * (k - 1), Y, kKeyed, 0);
    else
      pictures_.Draw(icon, X + 16 * (k - 1) - 80, Y + 14, kKeyed, 0);
  }
}

void TDrawHelpers::DrawTextBack(bool Side, int32_t X, int32_t Y, std::string_view Text, int32_t Style) {
  std::string_view name;
  // Styles 1 and 2 are the same pair of colours with the sides exchanged; style 4 ignores Side,
  // and any other style draws nothing.
  switch (Style) {
    case 1:
      name = Side ? "Icon_TextbgRed" : "Icon_TextBgBlue";
      break;
    case 2:
      name = Side ? "Icon_TextBgBlue" : "Icon_TextbgRed";
      break;
    case 4:
      name = "Icon_TextBgGray";
      break;
    default:
      return;
  }
  // Six pixels per byte plus 4 for the margins: 5 bytes give 34. A two-byte Big5 character
  // therefore counts as 12 pixels. The sum is 64-bit so that a long text is capped below, not
  // wrapped.
  const int64_t width = 6 * static_cast<int64_t>(Text.size()) + 4;
  const int32_t band = pictures_.GetPicIndex(name);
  pictures_.DrawRectAlpha(band, X - 2, Y - 2, 200,
                          {0, 0, static_cast<int32_t>(std::min<int64_t>(width, INT32_MAX)), 15});
}

void TDrawHelpers::TilePicture(const TRect& Rect, int32_t Picture) {
  const int64_t pw = pictures_.GetPicWidth(Picture), ph = pictures_.GetPicHeight(Picture);
  // Guards the divisions below against a picture without a size.
  if (pw <= 0 || ph <= 0) return;
  // Both edges belong to the rectangle, hence the + 1: Left 0 and Right 99 make 100 pixels.
  const int64_t w = std::llabs(int64_t{Rect.Right} - Rect.Left) + 1,
                h = std::llabs(int64_t{Rect.Bottom} - Rect.Top) + 1;
  // A width of 100 with a picture 32 wide gives 3 whole columns and a remainder of 4.
  const int64_t columns = w / pw, rows = h / ph, restW = w % pw, restH = h % ph;
  // Only the pieces that can reach the target are drawn, so a huge rectangle
  // costs no more than the screen it covers.
  const int64_t limitW = pictures_.DXDraw.Width, limitH = pictures_.DXDraw.Height;
  // Skips the tiles that lie wholly before the screen's edge. With an origin of -100 and a size of
  // 32 it answers 3, and that tile starts at -4, so it is still partly visible.
  const auto firstOf = [](int64_t origin, int64_t size) { return origin < 0 ? (-origin) / size : 0; };
  const auto draw = [&](int64_t x, int64_t y, int64_t cw, int64_t chh) {
    pictures_.DrawClipped(Picture, static_cast<int32_t>(x), static_cast<int32_t>(y),
                          {0, 0, static_cast<int32_t>(cw), static_cast<int32_t>(chh)}, kKeyed, 0);
  };
  const int64_t c0 = firstOf(Rect.Left, pw), r0 = firstOf(Rect.Top, ph);
  // The loop runs one past the whole rows; that last pass draws the cut-off remainder and is
  // skipped when the rows fit exactly.
  for (int64_t r = r0; r <= rows; ++r) {
    const int64_t y = Rect.Top + r * ph;
    if (y >= limitH) break;
    const int64_t pieceH = r < rows ? ph : restH;
    if (pieceH == 0) continue;
    for (int64_t c = c0; c <= columns; ++c) {
      const int64_t x = Rect.Left + c * pw;
      if (x >= limitW) break;
      const int64_t pieceW = c < columns ? pw : restW;
      if (pieceW > 0) draw(x, y, pieceW, pieceH);
    }
  }
}

bool TDrawHelpers::ItemIconRect(const TFItem& Items, uint16_t ItemId, TRect& Rect, int32_t Picture) {
  const uint16_t row = Items.IndexOf(ItemId);
  // On either false return Rect is left as the caller passed it.
  if (row == 0) return false;
  // With -1 the item's own picture is used; its number, written as decimal text, is the name in
  // the picture database.
  if (Picture == -1) Picture = pictures_.GetPicIndex(DrawHelpersNumber(Items.Rows().U16(row, ItemOffset::Picture)));
  if (Picture == -1) return false;
  const int32_t cx = (pictures_.GetPicWidth(Picture) - 2) / 2, cy = (pictures_.GetPicHeight(Picture) - 2) / 2;
  // Cells are 32 pixels with 2 between them: 1 cell is 32, 2 are 66, 3 are 100.
  const auto footprint = [](int32_t cells) { return 32 * cells + 2 * (cells - 1); };
  const int32_t width = footprint(Items.Rows().U8(row, ItemOffset::Width));
  const int32_t height = footprint(Items.Rows().U8(row, ItemOffset::Height));
  // Centres the footprint on the picture but never starts before 0. A picture 70 wide has its
  // centre at 34, so two cells of 66 span 1 to 67.
  Rect.Left = std::max(0, cx - width / 2);
  Rect.Top = std::max(0, cy - height / 2);
  Rect.Right = Rect.Left + width;
  Rect.Bottom = Rect.Top + height;
  return true;
}

// ---- free helpers

namespace {

int32_t Span(int32_t from, int32_t to) {
  // Counts both ends and ignores direction: 10 to 19 and 19 to 10 both give 10. The 64-bit step is
  // needed because 0 to INT32_MAX already gives one more than the result can hold.
  const int64_t span = std::llabs(int64_t{to} - from) + 1;
  if (span > INT32_MAX) base::RaiseOverflow();
  return static_cast<int32_t>(span);
}

}  // namespace

int32_t RectWidth(const TRect& Rect) { return Span(Rect.Left, Rect.Right); }
int32_t RectHeight(const TRect& Rect) { return Span(Rect.Top, Rect.Bottom); }

uint16_t ItemPicNo(const TFItem& Items, int32_t RecordIndex, uint8_t BodyKind) {
  // RecordIndex is a row, not an item id. Negative values must be stopped here, before the casts
  // below turn them into large unsigned ones.
  if (RecordIndex < 0) base::RaiseIndexFault(RecordIndex, kItemFormat.HighestIndex + 1u);
  const auto& rows = Items.Rows();
  const uint16_t alternative = rows.U16(static_cast<uint32_t>(RecordIndex), ItemOffset::AltPicture);
  // A BodyKind of 0 asks for the current player's body.
  const uint8_t body = BodyKind == 0 ? base::Service<seams::PlayerValues>().BodyKind() : BodyKind;
  // The alternative picture applies to bodies 2 and 4 only, and only when the item has one.
  if (alternative != 0 && (body == 2 || body == 4)) return alternative;
  return rows.U16(static_cast<uint32_t>(RecordIndex), ItemOffset::Picture);
}

int32_t PercentOf(int32_t A, int32_t B) {
  // Multiplies before dividing to keep the fraction for the rounding: 250 and 30 give 7500, then
  // 75.
  const int64_t r = base::Round(static_cast<double>(base::CheckedMul(A, B)) / 100);
  return static_cast<int32_t>(r);
}

std::string FormatRateText(int32_t Kind, int32_t Percent) {
  seams::PlayerValues& values = base::Service<seams::PlayerValues>();
  seams::PlayerSkills& skills = base::Service<seams::PlayerSkills>();
  std::string value;
  switch (Kind) {
    case 1:
    case 2:
      value = DrawHelpersNumber(PercentOf(values.GetAttr(Kind == 1 ? 205 : 206), Percent));
      break;
    case 3:
    case 4:
      // Without a partner the value stays empty and only the bracketed part is returned, such as
      // "(30%)".
      if (skills.HasPartner()) value = DrawHelpersNumber(PercentOf(skills.PartnerAttr(Kind == 3 ? 205 : 206), Percent));
      break;
    default:
      return {};
  }
  return value + "(" + DrawHelpersNumber(Percent) + "%)";
}

std::string FormatMinutes(int32_t Minutes) {
  const int32_t m = std::max(Minutes, 0);
  // Exactly 60 already shows hours, with 0 minutes; 135 becomes 2 hours 15 minutes. Negative input
  // counts as 0.
  if (m >= 60)
    return DrawHelpersNumber(m / 60) + base::Big5Text("時") + DrawHelpersNumber(m % 60) + base::Big5Text("分");
  return DrawHelpersNumber(m) + base::Big5Text("分");
}

std::string FormatSeconds(int32_t Seconds) {
  const int32_t s = std::max(Seconds, 0);
  if (s < 60) return DrawHelpersNumber(s) + base::Big5Text("秒");
  if (s < 3600)
    return DrawHelpersNumber(s / 60) + base::Big5Text("分") + DrawHelpersNumber(s % 60) + base::Big5Text("秒");
  // 3725 seconds split into 3725 / 3600 = 1 hour, 62 % 60 = 2 minutes and 5 seconds.
  return DrawHelpersNumber(s / 3600) + base::Big5Text("時") + DrawHelpersNumber(s / 60 % 60) + base::Big5Text("分") +
         DrawHelpersNumber(s % 60) + base::Big5Text("秒");
}

std::string TodayText() {
  using namespace std::chrono;
  const double now = platform::GetClock().Now();
  // The clock value is a count of days from 30 December 1899 with the time of day as its fraction,
  // which floor removes: 1.75 gives 18991231.
  const auto day = sys_days(year{1899} / December / 30) + days(static_cast<int64_t>(std::floor(now)));
  const year_month_day date(day);
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()));
  return text;
}

bool HasNonAlnum(std::string_view Text) {
  return std::any_of(Text.begin(), Text.end(), [](char c) {
    // The cast matters where char is signed. Bytes of 128 and above fall outside both ranges, so
    // Big5 lead bytes count as non-alphanumeric. An empty text answers false.
    const auto b = static_cast<uint8_t>(c);
    const uint8_t upper = b >= 'a' && b <= 'z' ? static_cast<uint8_t>(b - 32) : b;
    return !((upper >= '0' && upper <= '9') || (upper >= 'A' && upper <= 'Z'));
  });
}

int32_t TextPixelWidth(std::string_view Text, int32_t CharWidth) {
  // The size is checked before it is narrowed to 32 bits. Width is counted per byte, so a two-byte
  // character takes two CharWidths.
  if (Text.size() > INT32_MAX) base::RaiseOverflow();
  return base::CheckedMul(static_cast<int32_t>(Text.size()), CharWidth);
}

int32_t SignedNibble(uint8_t B) {
  // Bits 4 to 6 hold the magnitude and bit 7 the sign; the low four bits are ignored. 0x35 gives
  // 3, 0xB5 gives -3, and the range is -7..7.
  const int32_t magnitude = (B >> 4) & 7;
  return (B & 0x80) ? -magnitude : magnitude;
}

}  // namespace gamedb
