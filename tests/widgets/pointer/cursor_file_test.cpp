/*
 * Builds cursor files in memory, decodes them and compares frames, hot spots and step times with
 * what went in. The animated files are RIFF forms of type ACON: a header chunk, optional rates and
 * sequence, and a list of icon images. Good files must decode to top-down pixels, while cut or
 * damaged ones must give no shape at all. The damage test finds chunks by tag and overwrites bytes
 * at fixed offsets, so it relies on the layout the writer produces.
 */
#include "widgets/pointer/cursor_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "testkit/cursor_writer.h"
#include "testkit/little_endian.h"

namespace widgets {
namespace {

using platform::PointerShape;
using testkit::AniOptions;
using testkit::CursorImage;
using testkit::PutLe32;
using testkit::WriteCursorFile;

constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kClear = 0;

// 3 x 2, so every row is padded, with a transparent pixel and two colours.
CursorImage Picture(uint16_t bits) {
  CursorImage image;
  image.Width = 3;
  image.Height = 2;
  // The hot spot is the last pixel, the furthest one still inside; an x of 3 is among the damages
  // refused below.
  image.HotX = 2;
  image.HotY = 1;
  image.Pixels = {kRed, kBlue, kClear, kBlue, kBlue, kRed};
  image.Bits = bits;
  return image;
}

// Jiffies are sixtieths of a second. Empty rates leave each step at the header's rate, and an
// empty sequence plays the frames in order.
AniOptions Ani(uint32_t jiffies, std::vector<uint32_t> rates = {}, std::vector<uint32_t> sequence = {},
               bool infoList = false) {
  AniOptions o;
  o.Jiffies = jiffies;
  o.Rates = std::move(rates);
  o.Sequence = std::move(sequence);
  o.InfoList = infoList;
  return o;
}

uint32_t ReadLe32(const std::vector<uint8_t>& b, size_t at) {
  // The top byte is widened first, since as an int a value of 128 or more shifted by 24 would not
  // fit. The caller keeps at + 3 inside the buffer.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t{b[at + 3]} << 24;
}

// Offset of the first occurrence of a four-letter tag.
size_t FindTag(const std::vector<uint8_t>& b, const std::string& tag) {
  // Tries each byte offset rather than chunk borders, and finds the first frame's icon when
  // several follow. A missing tag fails the test but lets it run on with 0.
  for (size_t i = 0; i + 4 <= b.size(); ++i)
    if (std::string(b.begin() + static_cast<long>(i), b.begin() + static_cast<long>(i) + 4) == tag) return i;
  ADD_FAILURE() << "no " << tag;
  return 0;
}

TEST(CursorFile, EveryBitDepthDecodesToTheSamePicture) {
  // One bit a pixel gives a palette of two, taken up by red and blue, so the transparent pixel has
  // to come from the mask.
  for (uint16_t bits : {1, 4, 8, 24, 32}) {
    SCOPED_TRACE(bits);
    const std::optional<PointerShape> shape = DecodeCursorFile(WriteCursorFile({Picture(bits)}));
    ASSERT_TRUE(shape);
    ASSERT_EQ(shape->Frames.size(), 1u);
    const platform::PointerFrame& f = shape->Frames[0];
    EXPECT_EQ(f.Width, 3);
    EXPECT_EQ(f.Height, 2);
    EXPECT_EQ(f.HotX, 2);
    EXPECT_EQ(f.HotY, 1);
    EXPECT_EQ(f.Pixels, Picture(bits).Pixels);  // top row first, transparent as 0
  }
}

TEST(CursorFile, PartialAlphaOfA32BitPictureIsKept) {
  CursorImage image = Picture(32);
  image.Pixels[0] = 0x80FF0000;
  const auto shape = DecodeCursorFile(WriteCursorFile({image}));
  ASSERT_TRUE(shape);
  EXPECT_EQ(shape->Frames[0].Pixels[0], 0x80FF0000u);
}

TEST(CursorFile, AnIconPointsWithItsCentre) {
  CursorImage image = testkit::SolidCursor(7, 5, kRed);
  image.IsCursor = false;
  const auto shape = DecodeCursorFile(WriteCursorFile({image}));
  ASSERT_TRUE(shape);
  // An icon carries no hot spot, so the centre is used, rounded down: 7 / 2 = 3 and 5 / 2 = 2.
  EXPECT_EQ(shape->Frames[0].HotX, 3);
  EXPECT_EQ(shape->Frames[0].HotY, 2);
}

TEST(CursorFile, StepsFollowTheHeaderRateAndSequence) {
  const std::vector<CursorImage> frames = {testkit::SolidCursor(2, 2, kRed), testkit::SolidCursor(2, 2, kBlue)};
  struct Case {
    const char* name;
    AniOptions options;
    std::vector<platform::PointerStep> steps;
  };
  // Durations are jiffies * 1000 / 60 rounded down, so 1 gives 16 and 2 gives 33. Rates replace
  // the header's value, and with two frames step 2 wraps to 2 % 2 = 0.
  const std::vector<Case> cases = {
      {"header rate, frames in order", Ani(6), {{0, 100}, {1, 100}}},
      {"own rates, frames in order", Ani(6, {3, 12}), {{0, 50}, {1, 200}}},
      {"more steps than frames wrap", Ani(60, {1, 2, 3}), {{0, 16}, {1, 33}, {0, 50}}},
      {"sequence", Ani(6, {}, {1, 1, 0}), {{1, 100}, {1, 100}, {0, 100}}},
      {"sequence with rates", Ani(6, {60, 30}, {1, 0}), {{1, 1000}, {0, 500}}},
      {"unknown chunks are passed over", Ani(6, {}, {}, true), {{0, 100}, {1, 100}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto shape = DecodeCursorFile(WriteCursorFile(frames, c.options));
    ASSERT_TRUE(shape);
    ASSERT_EQ(shape->Steps.size(), c.steps.size());
    for (size_t i = 0; i < c.steps.size(); ++i) {
      EXPECT_EQ(shape->Steps[i].Frame, c.steps[i].Frame) << i;
      EXPECT_EQ(shape->Steps[i].DurationMs, c.steps[i].DurationMs) << i;
    }
    EXPECT_EQ(shape->Frames[1].Pixels[0], kBlue);
  }
}

TEST(CursorFile, BytesAfterTheFormAreIgnored) {
  std::vector<uint8_t> file = WriteCursorFile({Picture(8)});
  file.insert(file.end(), {1, 2, 3, 4, 5, 6, 7, 8, 9});
  EXPECT_TRUE(DecodeCursorFile(file));
}

TEST(CursorFile, EveryCutOfAGoodFileIsRefused) {
  const std::vector<uint8_t> file = WriteCursorFile({Picture(4), Picture(32)}, Ani(6, {}, {1, 0}));
  ASSERT_TRUE(DecodeCursorFile(file));
  // Even one missing byte leaves the file shorter than the length its form states.
  for (size_t n = 0; n < file.size(); ++n) {
    const std::vector<uint8_t> cut(file.begin(), file.begin() + static_cast<long>(n));
    EXPECT_FALSE(DecodeCursorFile(cut)) << n;
  }
}

// Damage done to a good file, and whether it must be refused.
struct Damage {
  const char* name;
  std::function<void(std::vector<uint8_t>&)> apply;
};

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  std::vector<uint8_t> le;
  PutLe32(le, v);
  std::copy(le.begin(), le.end(), b.begin() + static_cast<long>(at));
}

TEST(CursorFile, DamagedFilesAreRefused) {
  // The first frame's image starts 22 bytes into its icon chunk body.
  auto image = [](std::vector<uint8_t>& b) { return FindTag(b, "icon") + 8 + 22; };
  // A chunk's body starts 8 bytes after its tag. In the icon body a 6-byte directory header is
  // followed by a 16-byte entry, which puts the hot spot's x at 6 + 4 = 10, the image length at 14
  // and its offset at 18. The bitmap header's height covers colours and mask, so it is twice the
  // picture's and must be even.
  const std::vector<Damage> damages = {
      {"form longer than the file", [](auto& b) { Put32(b, 4, ReadLe32(b, 4) + 2); }},
      {"not an ACON form", [](auto& b) { b[8] = 'W'; }},
      {"not RIFF", [](auto& b) { b[0] = 'X'; }},
      {"chunk longer than the form", [](auto& b) { Put32(b, FindTag(b, "anih") + 4, 0x7FFFFFF0); }},
      {"no header", [](auto& b) { b[FindTag(b, "anih")] = 'x'; }},
      {"header too short", [](auto& b) { Put32(b, FindTag(b, "anih") + 8, 20); }},
      {"frames are not icons", [](auto& b) { b[FindTag(b, "anih") + 8 + 32] &= 0xFE; }},
      {"frame count differs", [](auto& b) { Put32(b, FindTag(b, "anih") + 8 + 4, 3); }},
      {"sequence names a missing frame", [](auto& b) { Put32(b, FindTag(b, "seq ") + 8, 2); }},
      {"sequence shorter than the steps", [](auto& b) { Put32(b, FindTag(b, "anih") + 8 + 8, 5); }},
      {"no frames", [](auto& b) { b[FindTag(b, "fram")] = 'x'; }},
      {"icon directory of another type", [](auto& b) { b[FindTag(b, "icon") + 8 + 2] = 3; }},
      {"image past the chunk", [&](auto& b) { Put32(b, FindTag(b, "icon") + 8 + 18, 0xFFFFFF00); }},
      {"image length past the chunk", [&](auto& b) { Put32(b, FindTag(b, "icon") + 8 + 14, 0x10000); }},
      {"PNG image", [&](auto& b) { Put32(b, image(b), 0x474E5089); }},
      {"compressed bitmap", [&](auto& b) { Put32(b, image(b) + 16, 1); }},
      {"16-bit bitmap", [&](auto& b) { b[image(b) + 14] = 16; }},
      {"zero width", [&](auto& b) { Put32(b, image(b) + 4, 0); }},
      {"negative width", [&](auto& b) { Put32(b, image(b) + 4, 0xFFFFFFFD); }},
      {"wider than a pointer may be", [&](auto& b) { Put32(b, image(b) + 4, 257); }},
      {"odd doubled height", [&](auto& b) { Put32(b, image(b) + 8, 3); }},
      {"bottom-up height too tall for the data", [&](auto& b) { Put32(b, image(b) + 8, 200); }},
      {"palette larger than the bit count", [&](auto& b) { Put32(b, image(b) + 32, 17); }},
      {"hot spot outside the picture", [&](auto& b) { b[FindTag(b, "icon") + 8 + 10] = 3; }},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    // Each damage gets a fresh file that is first shown to decode, so a refusal comes from that
    // damage alone. The first frame has 4 bits a pixel, which makes 17 palette entries one too
    // many.
    std::vector<uint8_t> file = WriteCursorFile({Picture(4), Picture(32)}, Ani(6, {6, 6}, {1, 0}));
    ASSERT_TRUE(DecodeCursorFile(file));
    d.apply(file);
    EXPECT_FALSE(DecodeCursorFile(file));
  }
}

TEST(CursorFile, ASingleIconFileDecodes) {
  // A plain icon file has no RIFF form around it and yields one frame; empty input yields none.
  const auto frame = DecodeIconImage(testkit::WriteIconFile(Picture(8)));
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->Pixels, Picture(8).Pixels);
  EXPECT_FALSE(DecodeIconImage({}));
}

}  // namespace
}  // namespace widgets
