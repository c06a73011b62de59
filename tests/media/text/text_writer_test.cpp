/*
 * Checks that the TextWriter calls leave the same pixels as the font's own DrawText12, DrawText16
 * and DrawText24. The fixture saves one-dot fonts, loads them and publishes the result through the
 * global media::DrawFont. Shot points that font at a new canvas, runs one drawing closure and
 * hands back the picture. A test then compares a Shot made through the writer with one made
 * directly on the font, or with a blank Shot where nothing may be drawn.
 */
#include "media/text/text_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/fault.h"
#include "media/raster/blits.h"
#include "media/text/draw_font.h"
#include "platform/system/locale.h"
#include "testkit/font_writer.h"
#include "text_canvas.h"

namespace {

using media::TextWriter;
using texttest::Canvas;
using texttest::DotPicture;

// The two bytes form the code 0xA4A4, the glyph inked in the fixture's double-byte fonts.
const std::string kTextWriterZhong = "\xA4\xA4";

// Dot fonts for all sizes: every glyph a single pixel of ink.
class TextWriterTest : public ::testing::Test {
 protected:
  TextWriterTest() {
    using namespace testkit;
    platform::SetSystemLanguageOverride(platform::kLangChineseTraditional);
    // Each font has its dot at a different place in the cell, (1, 2) here and (2, 3) in the 8 x 16
    // one, so text sent to the wrong size gives a different picture.
    folder_.Save(FontFileWriter(kEM0612).Glyph('A', DotPicture(6, 12, {{1, 2}})));
    folder_.Save(FontFileWriter(kCM1212).Glyph(0xA4A4, DotPicture(12, 12, {{7, 4}})));
    folder_.Save(FontFileWriter(kEM0816).Glyph('A', DotPicture(8, 16, {{2, 3}})));
    folder_.Save(FontFileWriter(kCM1616).Glyph(0xA4A4, DotPicture(16, 16, {{9, 5}})));
    folder_.Save(FontFileWriter(kEQ1224).Glyph('A', DotPicture(12, 24, {{4, 6}}, 'f')));
    folder_.Save(FontFileWriter(kCQ2424).Glyph(0xA4A4, DotPicture(24, 24, {{13, 9}}, 'f')));
    font_ = folder_.Load();
    media::ResetGlyphCellCaches();
    media::DrawFont = font_.get();
  }
  // Members are destroyed after this body runs, so the global is cleared before font_ is freed and
  // does not dangle between tests.
  ~TextWriterTest() override {
    media::DrawFont = nullptr;
    platform::SetSystemLanguageOverride(std::nullopt);
  }

  // The picture one drawing call leaves on a fresh 300 x 80 target.
  Canvas Shot(const std::function<void()>& draw) {
    // The background differs from both text colours, white 0xFFFF and blue 0x001F, so ink of
    // either colour shows.
    Canvas canvas(300, 80, 0x1234);
    // The font keeps this pixel pointer after Shot returns, so later drawing has to go through
    // another Shot, which sets a new target.
    font_->SetTarget(300, 80, canvas.Pixels());
    draw();
    EXPECT_TRUE(canvas.GuardsIntact());
    return canvas;
  }

  // Declared before font_ and so destroyed after it, because the font is built on this folder's
  // file system.
  texttest::FontFolder folder_;
  std::unique_ptr<media::TDrawFont> font_;
};

TEST_F(TextWriterTest, EachOutputForwardsItsArgumentsToItsSize) {
  // Wrapping texts tell the wrap width from the line height.
  const std::string text = "A" + kTextWriterZhong + "AA" + kTextWriterZhong + "A";
  const Canvas blank = Shot([] {});
  // Effect 2 is absent because the 16-pixel output draws it as effect 1; the next test covers it.
  for (uint8_t effect : {0, 1, 3, 4, 5}) {
    // At 8 pixels per letter and 16 per double-byte character the text is 64 pixels long, so width
    // 40 forces a second line, and swapping 40 with the line height 20 would change the picture.
    const Canvas out16 =
        Shot([&] { EXPECT_EQ(TextWriter.TextOut(5, 3, effect, kWhite, kBlue, 40, 20, text, nullptr, 1, 0), 0); });
    const Canvas want16 = Shot([&] { font_->DrawText16(5, 3, text, 40, 20, kWhite, kBlue, effect); });
    EXPECT_TRUE(out16 == want16) << "effect " << int(effect);
    // Without this check the comparison would also pass if both calls drew nothing.
    EXPECT_FALSE(out16 == blank);

    // The small output is given 40 and 20 too, but DrawText12 has no parameters for them.
    const Canvas out12 =
        Shot([&] { EXPECT_EQ(TextWriter.TextOutSmall(5, 3, effect, kWhite, kBlue, 40, 20, text, nullptr, 1), 0); });
    const Canvas want12 = Shot([&] { font_->DrawText12(5, 3, text, kWhite, kBlue, effect); });
    EXPECT_TRUE(out12 == want12) << "effect " << int(effect);

    const Canvas out24 =
        Shot([&] { EXPECT_EQ(TextWriter.TextOutLarge(5, 3, effect, kWhite, kBlue, 40, 26, text, nullptr, 1), 0); });
    const Canvas want24 = Shot([&] { font_->DrawText24(5, 3, text, 40, 26, kWhite, kBlue, effect); });
    EXPECT_TRUE(out24 == want24) << "effect " << int(effect);
  }
}

TEST_F(TextWriterTest, SixteenPixelOutlineIsDrawnAsTheShadow) {
  const std::string text = "A" + kTextWriterZhong;
  auto out = [&](int effect) {
    return Shot([&] { TextWriter.TextOut(5, 3, effect, kWhite, kBlue, 1000, 20, text, nullptr, 1, 0); });
  };
  EXPECT_TRUE(out(2) == out(1));
  // The other sizes keep the outline.
  auto small = [&](uint8_t effect) {
    return Shot([&] { TextWriter.TextOutSmall(5, 3, effect, kWhite, kBlue, 0, 0, text, nullptr, 1); });
  };
  auto large = [&](uint8_t effect) {
    return Shot([&] { TextWriter.TextOutLarge(5, 3, effect, kWhite, kBlue, 1000, 26, text, nullptr, 1); });
  };
  EXPECT_FALSE(small(2) == small(1));
  EXPECT_TRUE(small(2) == Shot([&] { font_->DrawText12(5, 3, text, kWhite, kBlue, 2); }));
  EXPECT_FALSE(large(2) == large(1));
  EXPECT_TRUE(large(2) == Shot([&] { font_->DrawText24(5, 3, text, 1000, 26, kWhite, kBlue, 2); }));
}

TEST_F(TextWriterTest, MediumSizeAndEmptyTextsDrawNothing) {
  const Canvas blank = Shot([] {});
  const int surface = 0;
  const std::function<int32_t()> calls[] = {
      [&] { return TextWriter.TextOutMedium(0, 0, 5, kWhite, kBlue, 100, 20, "A" + kTextWriterZhong, &surface, 1); },
      [&] { return TextWriter.TextOutMedium(-9, 500, 0, 0, 0, 0, 0, "AAAA", nullptr, 0); },
      [&] { return TextWriter.TextOut(0, 0, 5, kWhite, kBlue, 100, 20, "", nullptr, 1, 0); },
      [&] { return TextWriter.TextOutSmall(0, 0, 5, kWhite, kBlue, 100, 20, "", nullptr, 1); },
      [&] { return TextWriter.TextOutLarge(0, 0, 5, kWhite, kBlue, 100, 26, "", nullptr, 1); },
      // An effect beyond the six codes.
      [&] { return TextWriter.TextOut(0, 0, 6, kWhite, kBlue, 100, 20, "A", nullptr, 1, 0); },
  };
  for (size_t i = 0; i < std::size(calls); ++i) {
    // Starts at -1 so that the 0 expected below can only come from the call.
    int32_t result = -1;
    EXPECT_TRUE(Shot([&] { result = calls[i](); }) == blank) << "call " << i;
    EXPECT_EQ(result, 0) << "call " << i;
  }
}

TEST_F(TextWriterTest, SurfaceArgumentDoesNotChangeWhereTextGoes) {
  // Two separate objects, so their addresses differ; only the pointers matter, not the values.
  const int mine = 0, other = 0;
  const std::string text = "A" + kTextWriterZhong;
  auto with = [&](const void* surface) {
    return Shot([&] {
      TextWriter.TextOut(5, 3, 1, kWhite, kBlue, 1000, 20, text, surface, 1, 1);
      // The start rows 3, 30 and 50 keep the three sizes apart on one 80-row canvas, so one
      // picture covers all three outputs.
      TextWriter.TextOutSmall(5, 30, 4, kWhite, kBlue, 0, 0, text, surface, 1);
      TextWriter.TextOutLarge(5, 50, 2, kWhite, kBlue, 1000, 26, text, surface, 1);
    });
  };
  EXPECT_TRUE(with(nullptr) == with(&mine));
  EXPECT_TRUE(with(&other) == with(&mine));
}

TEST_F(TextWriterTest, SmallTextIgnoresTheWrapWidth) {
  // 40 bytes with wrap width 10: one line 240 pixels long.
  const std::string text(40, 'A');
  const Canvas canvas = Shot([&] { TextWriter.TextOutSmall(2, 4, 4, kWhite, kBlue, 10, 12, text, nullptr, 1); });
  for (int y = 0; y < canvas.H(); ++y) {
    for (int x = 0; x < canvas.W(); ++x) {
      // Text starts at (2, 4) and the glyph's dot is at (1, 2), so dots fall on row 6 at x = 3, 9,
      // 15 and so on up to 3 + 39 * 6 = 237.
      const bool dot = y == 6 && x >= 3 && x < 243 && (x - 3) % 6 == 0;
      // Effect 4 adds a blue line under the text on the last of the 12 glyph rows, 4 + 11 = 15,
      // over the full 40 * 6 = 240 pixels.
      const bool line = y == 15 && x >= 2 && x < 242;
      const uint16_t want = dot ? 0xFFFF : line ? 0x001F : 0x1234;
      ASSERT_EQ(canvas.At(x, y), want) << x << "," << y;
    }
  }
}

TEST_F(TextWriterTest, OutOfRangeEffectOrNoRendererDrawsNothing) {
  const Canvas blank = Shot([] {});
  // The range has to be checked before the effect is narrowed to eight bits: 256 would become 0,
  // which is a drawing effect.
  for (int32_t effect : {256, -1, 100000}) {
    EXPECT_TRUE(Shot([&] {
                  EXPECT_NO_THROW(TextWriter.TextOut(0, 0, effect, kWhite, kBlue, 100, 20, "A", nullptr, 1, 0));
                }) == blank)
        << effect;
  }
  // Shot sets its target through font_, not through this global, so it still works while the
  // global is null.
  media::DrawFont = nullptr;
  EXPECT_TRUE(Shot([&] {
                EXPECT_EQ(TextWriter.TextOut(0, 0, 0, kWhite, kBlue, 100, 20, "A", nullptr, 1, 0), 0);
                EXPECT_EQ(TextWriter.TextOutSmall(0, 0, 0, kWhite, kBlue, 0, 0, "A", nullptr, 1), 0);
                EXPECT_EQ(TextWriter.TextOutLarge(0, 0, 0, kWhite, kBlue, 100, 26, "A", nullptr, 1), 0);
                media::InitTextOutput(nullptr);
                media::NopProc();
              }) == blank);
  EXPECT_EQ(media::ColorKey, 0);
}

}  // namespace
