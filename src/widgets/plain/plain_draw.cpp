/*
 * Draws filled boxes, frames and single text lines on the main surface, and blanks control bytes
 * in text. Both box calls drop empty sizes, fetch the surface through PackedTarget at each call
 * and draw nothing when it doesn't qualify.
 */
#include "widgets/plain/plain_draw.h"

#include <algorithm>
#include <limits>

#include "base/service.h"
#include "base/text_cut.h"
#include "media/raster/fills.h"
#include "media/text/text_writer.h"
#include "seams/shell.h"

namespace widgets {
namespace {

// The main surface when it can take the packed fills.
bool PackedTarget(media::TDrawTarget& target) {
  target = base::Service<seams::MainForm>().MainSurface();
  // The fills get a width and height but no pitch, so rows must follow each other without padding:
  // 800 pixels need a pitch of 1600.
  return target.Usable() && target.Pitch == target.Width * 2;
}

// The last pixel covered, as the rectangles include their far edge: from 10, size 5 gives 14. The
// 64-bit sum is clamped so it can't overflow.
int32_t Last(int32_t from, int32_t size) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{from} + size - 1, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

void FillBox(int32_t X, int32_t Y, int32_t W, int32_t H, TColor Colour) {
  media::TDrawTarget t;
  if (W <= 0 || H <= 0 || !PackedTarget(t)) return;
  TRect r{X, Y, Last(X, W), Last(Y, H)};
  media::FillRect16(t.Width, t.Height, t.Pixels, r, Colour);
}

void FrameBox(int32_t X, int32_t Y, int32_t W, int32_t H, TColor Colour) {
  media::TDrawTarget t;
  if (W <= 0 || H <= 0 || !PackedTarget(t)) return;
  TRect r{X, Y, Last(X, W), Last(Y, H)};
  media::DrawFrameRect16(t.Width, t.Height, t.Pixels, r, Colour, 1);
}

void PlainText(int32_t X, int32_t Y, const std::string& Big5, TColor Colour, int32_t MaxBytes) {
  if (Big5.empty() || MaxBytes <= 0) return;
  const std::string shown = base::CutForDisplay(Big5, MaxBytes);
  if (shown.empty()) return;
  media::TextWriter.TextOut(X, Y, 0, Colour, 0, std::numeric_limits<int32_t>::max() / 2, 16, shown, nullptr, 1, 0);
}

std::string PrintableLine(std::string Big5) {
  for (char& c : Big5) {
    // Unsigned, or Big5 bytes from 0x80 up could compare as negative and be blanked.
    const auto byte = static_cast<uint8_t>(c);
    if (byte < 0x20 || byte == 0x7F) c = ' ';
  }
  return Big5;
}

}  // namespace widgets
