/*
 * Draws with a listener attached, then replays the call the listener heard and compares the two
 * pictures. Each entry of the case table draws into one buffer while the process-wide trace
 * pointer leads to a recorder; the captured call is then reissued on an untouched copy of that
 * buffer. The trace pointer and the colour key are globals, so the order of setting, drawing and
 * clearing them decides what the comparison proves. The source buffers are shared read-only by all
 * the cases.
 */
#include "media/raster/raster_trace.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "media/raster/stretch_blits.h"
#include "raster_support.h"

namespace {

using media::BlitAdditive16;
using media::BlitAlpha16;
using media::BlitCopy16;
using media::BlitKeyed16;
using media::BlitMaskAlpha16;
using media::ColorKey;
using media::CopyRect16;
using media::CopyRectKeyed16;
using media::CopyRectKeyed555;
using media::FillRectAlpha16;
using media::FillRectRaw16;
using media::MakeARGB;
using media::RasterTrace;
using media::StretchBlit16;
using media::StretchBlitIndexed8;
using media::StretchBlitRect16;
using media::TRasterCall;
using media::TRasterOp;
using media::TRasterTrace;
using rastertest::PixelBuffer;

class Recorder final : public TRasterTrace {
 public:
  // Stores a copy, so the call can still be read after the drawing function has returned.
  void Note(const TRasterCall& call) override { Calls.push_back(call); }
  std::vector<TRasterCall> Calls;
};

// What the calls read: 16-bit sprite pixels, 8-bit indexes, a mask and a palette.
struct Sources {
  static constexpr int kW = 48, kH = 40;
  // Must not be 0: the test sets the key in force to 0 before the replay, and an equal value would
  // hide a note that lost its key.
  static constexpr uint16_t kKey = 0x0841;
  // Rows are 53 pixels apart, so Pitch() gives 106 bytes, while IndexPitch() gives 51 for the
  // one-byte indexes.
  PixelBuffer Pixels{kW, kH, kW + 5};
  std::vector<uint8_t> Indexes = std::vector<uint8_t>(size_t(kW + 3) * kH);
  // Has the same 53 entries a row as Pixels, since the mask blit is handed no separate pitch for
  // its mask.
  std::vector<uint8_t> Mask = std::vector<uint8_t>(size_t(kW + 5) * kH);
  std::array<uint16_t, 256> Palette{};
  Sources() {
    std::mt19937 rng(7);
    Pixels.FillSprite(rng, kKey);
    for (uint8_t& i : Indexes) i = rng() % 3 == 0 ? 0 : static_cast<uint8_t>(rng());
    for (uint8_t& m : Mask) m = static_cast<uint8_t>(rng());
    for (uint16_t& p : Palette) p = static_cast<uint16_t>(rng());
  }
  int32_t Pitch() const { return Pixels.Pitch(); }
  int32_t IndexPitch() const { return kW + 3; }
};

struct Case {
  const char* Name;
  TRasterOp Op;
  std::function<void(PixelBuffer&, const Sources&)> Draw;
};

constexpr int kDstW = 64, kDstH = 50;
// Covers 37 x 33 pixels. Placed at (5, 6) it ends at (42, 39), inside the 64 x 50 target, which
// matters for the copy rect calls: they are given no target size to clip against.
const TRect kPart{3, 2, 40, 35};

const Case kCases[] = {
    {"copy rect", TRasterOp::CopyRect,
     [](PixelBuffer& d, const Sources& s) {
       CopyRect16(d.Pixels(), s.Pixels.Pixels(), d.Pitch(), s.Pitch(), 5, 6, kPart);
     }},
    {"keyed copy rect", TRasterOp::CopyRectKeyed,
     [](PixelBuffer& d, const Sources& s) {
       CopyRectKeyed16(s.Pixels.Pixels(), d.Pixels(), kPart, 5, 6, Sources::kKey, s.Pitch(), d.Pitch());
     }},
    {"keyed 555 copy rect", TRasterOp::CopyRectKeyed555,
     [](PixelBuffer& d, const Sources& s) {
       CopyRectKeyed555(s.Pixels.Pixels(), d.Pixels(), kPart, 5, 6, Sources::kKey, s.Pitch(), d.Pitch());
     }},
    {"copy blit, clipped", TRasterOp::BlitCopy,
     [](PixelBuffer& d, const Sources& s) {
       // Hangs over by 7 columns at the left and, as 30 + 33 = 63, by 13 rows at the bottom.
       BlitCopy16(kDstW, kDstH, d.Pixels(), s.Pixels.Pixels(), d.Pitch(), s.Pitch(), -7, 30, kPart);
     }},
    {"keyed blit under the key in force", TRasterOp::BlitKeyed,
     [](PixelBuffer& d, const Sources& s) {
       // Takes no key argument, unlike the keyed copies above, so the test has to set ColorKey
       // first. It overhangs by 3 rows at the top and, as 40 + 37 = 77, by 13 columns at the
       // right.
       BlitKeyed16(kDstW, kDstH, d.Pixels(), s.Pixels.Pixels(), d.Pitch(), s.Pitch(), 40, -3, kPart);
     }},
    {"alpha blit", TRasterOp::BlitAlpha,
     [](PixelBuffer& d, const Sources& s) {
       BlitAlpha16(kDstW, kDstH, d.Pixels(), s.Pixels.Pixels(), d.Pitch(), s.Pitch(), 9, 4, kPart, 100);
     }},
    {"additive blit", TRasterOp::BlitAdditive,
     [](PixelBuffer& d, const Sources& s) {
       BlitAdditive16(kDstW, kDstH, d.Pixels(), s.Pixels.Pixels(), d.Pitch(), s.Pitch(), 9, 4, kPart, 20);
     }},
    {"mask blit", TRasterOp::BlitMaskAlpha,
     [](PixelBuffer& d, const Sources& s) {
       BlitMaskAlpha16(kDstW, kDstH, d.Pixels(), s.Pixels.Pixels(), s.Mask.data(), d.Pitch(), s.Pitch(), 2, 8, kPart);
     }},
    {"stretch blit", TRasterOp::StretchBlit,
     [](PixelBuffer& d, const Sources& s) {
       // Enlarges 37 x 33 pixels to 59 x 45; the next case shrinks the same part to 26 x 20.
       StretchBlit16(d.Pixels(), s.Pixels.Pixels(), d.Pitch(), s.Pitch(), TRect{1, 2, 60, 47}, kPart);
     }},
    {"keyed stretch blit", TRasterOp::StretchBlitRect,
     [](PixelBuffer& d, const Sources& s) {
       StretchBlitRect16(d.Pixels(), s.Pixels.Pixels(), d.Pitch(), s.Pitch(), TRect{4, 0, 30, 20}, kPart);
     }},
    // The blit clips its rectangles in place: the note holds them as given.
    {"palette blit, clipped", TRasterOp::StretchIndexed8,
     [](PixelBuffer& d, const Sources& s) {
       // The 80 x 50 target rectangle overhangs by 10 columns at the left, 6 at the right and 20
       // rows at the bottom.
       TRect dst{-10, 20, 70, 70}, src{0, 0, Sources::kW, Sources::kH};
       StretchBlitIndexed8(kDstW, kDstH, d.Pixels(), s.Indexes.data(), s.Palette.data(), d.Pitch(), s.IndexPitch(), dst,
                           src, 1, MakeARGB(200, 40, 80, 120), true);
     }},
    {"fill", TRasterOp::FillRaw,
     [](PixelBuffer& d, const Sources&) {
       FillRectRaw16(kDstW, kDstH, d.Pixels(), d.Pitch(), 0x1234, 50, 40, TRect{0, 0, 30, 30});
     }},
    {"alpha fill keeping the key", TRasterOp::FillAlpha,
     [](PixelBuffer& d, const Sources&) {
       FillRectAlpha16(kDstW, kDstH, d.Pixels(), d.Pitch(), -4, 10, 30, 12, MakeARGB(90, 200, 10, 60), true);
     }},
};

// Each call is noted once, and the noted call made again leaves the same
// pixels: the note holds everything the operation depends on, the colour key
// in force included, and names the buffer it reads.
TEST(RasterTrace, ANotedCallMadeAgainLeavesTheSamePixels) {
  const Sources sources;
  const uint16_t keptKey = ColorKey;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Name);
    std::mt19937 rng(11);
    PixelBuffer original(kDstW, kDstH, kDstW + 2);
    // Key pixels in the target give the key-keeping fill something to leave alone.
    original.FillSprite(rng, Sources::kKey);
    // Copied before the draw, padding and guard pixels included, so both runs start from identical
    // stores.
    PixelBuffer again = original;

    Recorder recorder;
    RasterTrace = &recorder;
    ColorKey = Sources::kKey;
    c.Draw(original, sources);
    // Detached before the replay, which would otherwise be recorded as well.
    RasterTrace = nullptr;
    // A replay that leaned on the global key instead of the noted one would now skip the wrong
    // pixels and fail the comparison.
    ColorKey = 0;
    ASSERT_EQ(recorder.Calls.size(), 1u);
    EXPECT_EQ(recorder.Calls[0].Op, c.Op);
    const void* read = c.Op == TRasterOp::FillRaw || c.Op == TRasterOp::FillAlpha ? nullptr
                       : c.Op == TRasterOp::StretchIndexed8 ? static_cast<const void*>(sources.Indexes.data())
                                                            : sources.Pixels.Pixels();
    EXPECT_EQ(recorder.Calls[0].Src, read) << "the note names what the call reads";
    // Without this check, a call that drew nothing would pass the comparison below.
    EXPECT_NE(original.Store(), again.Store()) << "the call draws something";

    ReissueRasterCall(recorder.Calls[0], again.Pixels(), sources.Pixels.Pixels(), sources.Indexes.data(),
                      sources.Mask.data(), sources.Palette.data());
    EXPECT_EQ(again.Store(), original.Store());
    EXPECT_EQ(ColorKey, 0) << "the key in force comes back";
  }
  ColorKey = keptKey;
}

}  // namespace
