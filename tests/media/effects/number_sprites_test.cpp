/*
 * Draws numbers and words from sprite strips onto a 16-bit canvas and checks which cell's colour
 * ends up at which pixel. SetUp writes three strips, points drawing at the canvas and loads the
 * styles, so each test starts with one number style and two letter styles available. Most number
 * checks scan one pixel row and compare the left edge and digit of each cell found with a list
 * worked out by hand; word checks probe single pixels.
 */
#include "media/effects/number_sprites.h"

#include <climits>

#include "effects_fixture.h"

namespace media_effects_test {
namespace {

using media::TDrawNumber;

// A pixel still holding this value counts as untouched, so no cell colour may equal it.
constexpr uint16_t NumberSpritesF = 0x1234;

// Strip 0: style 6 ("Num_White3_2"), 10 x 12 digit cells; strip 1: style 1
// ("Word_Red_64L"), strip 2: style 2 ("Word_Red_64U"), 6 x 8 letter cells.
class NumberSpritesTest : public EffectsTest {
 protected:
  void SetUp() override {
    // The strips have to be written before the two load calls below, which take the cell sizes
    // from them.
    WriteStrips({{"Num_White3_2", 10, 12, 10}, {"Word_Red_64L", 6, 8, 26}, {"Word_Red_64U", 6, 8, 26}});
    UseCanvas(canvas_);
    numbers_.LoadNumberSprites();
    numbers_.LoadWordSprites();
  }
  // The left edges of runs of digit cells on row y, with the digit each shows.
  std::vector<std::pair<int32_t, int32_t>> Cells(int32_t y, int32_t strip, int32_t cells) {
    return CellsOf(canvas_, y, strip, cells);
  }
  // Records a cell wherever the colour changes to a new non-background value. Two equal digits
  // that touch would merge into one entry, so the numbers tested have no equal neighbours. The
  // scan is fixed at 200 columns, so the canvas must be at least that wide.
  static std::vector<std::pair<int32_t, int32_t>> CellsOf(Canvas& canvas, int32_t y, int32_t strip, int32_t cells) {
    std::vector<std::pair<int32_t, int32_t>> found;
    // Starting from the background lets a cell at x = 0 count as an edge, as the lowest-number
    // test needs.
    uint16_t last = NumberSpritesF;
    for (int32_t x = 0; x < 200; ++x) {
      const uint16_t v = canvas.At(x, y);
      if (v != last && v != NumberSpritesF)
        for (int32_t d = 0; d < cells; ++d)
          if (v == CellPixel(strip, d)) found.emplace_back(x, d);
      last = v;
    }
    return found;
  }
  using Run = std::vector<std::pair<int32_t, int32_t>>;
  Canvas canvas_{200, 100, NumberSpritesF};
  TDrawNumber numbers_{Db()};
};

TEST_F(NumberSpritesTest, StylesLoadTheirCellsAndMissingOnesStayEmpty) {
  EXPECT_EQ(numbers_.NumberStyles[6].CellWidth, 10);
  EXPECT_EQ(numbers_.NumberStyles[6].CellHeight, 12);
  // SetUp writes no strip for number style 1, so it stays without a picture and with zero size.
  EXPECT_EQ(numbers_.NumberStyles[1].PicIndex, -1);
  EXPECT_EQ(numbers_.NumberStyles[1].CellWidth, 0);
  EXPECT_EQ(numbers_.WordStyles[2].UpperCase, 1);
  EXPECT_EQ(numbers_.WordStyles[1].CellHeight, 8);
  EXPECT_EQ(numbers_.FindWordStyle("Word_Red_64U"), 2);
  // The name lookup is case-sensitive, and 0 means no match.
  EXPECT_EQ(numbers_.FindWordStyle("word_red_64u"), 0);
}

TEST_F(NumberSpritesTest, DigitsFillTheLayoutCellsInOrder) {
  // The sign is not drawn: -305 shows 3, 0, 5. Rows 50 and 61 are the first and last of the
  // 12-pixel cells.
  numbers_.DrawNumber(100, 50, -305, 6, 9, false, false);
  EXPECT_EQ(Cells(50, 0, 10), (Run{{100, 3}, {110, 0}, {120, 5}}));
  EXPECT_EQ(Cells(61, 0, 10), (Run{{100, 3}, {110, 0}, {120, 5}}));
  EXPECT_EQ(canvas_.At(130, 50), NumberSpritesF);
  EXPECT_EQ(canvas_.At(100, 62), NumberSpritesF);
  EXPECT_TRUE(canvas_.Intact());
}

TEST_F(NumberSpritesTest, LayoutsPlaceTheCellsByTable) {
  struct Case {
    int32_t x, number, layout;
    bool justify, direct;
    Run row;
  };
  const Case cases[] = {
      {100, 305, 9, true, true, {{70, 3}, {80, 0}, {90, 5}}},            // ends at x
      {50, 1234, 1, true, false, {{34, 1}, {42, 2}, {50, 3}, {58, 4}}},  // centred: 16 to the left
      {20, 12, 10, true, true, {{6, 1}, {16, 2}}},                       // 14 wide, 10 apart, 7 per digit
      {20, 12, 11, true, false, {{20, 1}, {30, 2}}},                     // the style's own cell, no justify
      {180, 987, 9, false, true, {{180, 9}, {190, 8}}},                  // the last digit would cross the edge
  };
  for (const Case& c : cases) {
    // A fresh canvas for each case keeps digits of the previous case out of the scanned row.
    Canvas canvas(200, 100, NumberSpritesF);
    UseCanvas(canvas);
    numbers_.DrawNumber(c.x, 40, c.number, 6, c.layout, c.justify, c.direct);
    EXPECT_EQ(CellsOf(canvas, 41, 0, 10), c.row) << "layout " << c.layout;
    EXPECT_TRUE(canvas.Intact());
  }
}

TEST_F(NumberSpritesTest, ScaledNumbersAndTheLowestNumber) {
  // At 150 percent a 10 x 12 cell becomes 15 x 18, so three digits take 45 pixels and start at 100
  // - 45 = 55; the last row is 10 + 18 - 1 = 27.
  numbers_.DrawNumberScaled(100, 10, 305, 6, 150, true, true);
  EXPECT_EQ(Cells(10, 0, 10), (Run{{55, 3}, {70, 0}, {85, 5}}));
  EXPECT_EQ(canvas_.At(99, 27), CellPixel(0, 5));
  EXPECT_EQ(canvas_.At(99, 28), NumberSpritesF);
  EXPECT_EQ(canvas_.At(100, 10), NumberSpritesF);

  Canvas wide(200, 100, NumberSpritesF);
  UseCanvas(wide);
  // The magnitude does not fit in int32_t, yet all ten digits must appear; the last starts at 9 *
  // 12 = 108.
  numbers_.DrawNumber(0, 0, INT32_MIN, 6, 7, false, true);  // 2147483648, 12 apart
  const Run row = CellsOf(wide, 5, 0, 10);
  ASSERT_EQ(row.size(), 10u);
  EXPECT_EQ(row.front(), (std::pair<int32_t, int32_t>{0, 2}));
  EXPECT_EQ(row.back(), (std::pair<int32_t, int32_t>{108, 8}));
}

TEST_F(NumberSpritesTest, StylesByNameAndOutOfRange) {
  numbers_.DrawNumberByName(10, 10, 7, "Num_White3_2", 9, false, true);
  numbers_.DrawNumberByName(40, 10, 7, "Num_Nothing", 9, false, true);
  numbers_.DrawNumber(70, 10, 7, 17, 9, false, true);
  numbers_.DrawNumber(100, 10, 7, 6, 12, false, true);
  // Only the first call leaves a digit: the unknown name, style 17 and layout 12 draw nothing.
  EXPECT_EQ(Cells(12, 0, 10), (Run{{10, 7}}));
}

TEST_F(NumberSpritesTest, BigWordsTakeEachCaseFromItsStyle) {
  // "You Win" with the lower-case style: Y and W from style 2.
  numbers_.DrawBigWord(10, 20, "You Win", 1, 1.0f, 8, 0, false, true);
  struct Letter {
    int32_t x, strip, cell;
  };
  // Cells count from the letter A as 0, and each character advances 8 pixels, so W, after the
  // space at 34, lands at 42.
  for (const Letter& l : {Letter{10, 2, 24}, Letter{18, 1, 14}, Letter{26, 1, 20}, Letter{42, 2, 22}, Letter{50, 1, 8},
                          Letter{58, 1, 13}})
    EXPECT_EQ(canvas_.At(l.x, 20), CellPixel(l.strip, l.cell)) << l.x;
  EXPECT_EQ(canvas_.At(34, 20), NumberSpritesF);  // the space only advances
  // Style 0 or 7 is style 1; scale 2 doubles the cell; centred runs.
  numbers_.DrawBigWord(100, 40, "ab", 7, 2.0f, 20, 0, true, true);
  EXPECT_EQ(canvas_.At(80, 40), CellPixel(1, 0));
  EXPECT_EQ(canvas_.At(91, 55), CellPixel(1, 0));
  EXPECT_EQ(canvas_.At(100, 40), CellPixel(1, 1));
  EXPECT_EQ(canvas_.At(92, 40), NumberSpritesF);
  numbers_.DrawBigWordByName(10, 70, "z", "Word_Red_64U", 1.0f, 8, 0, false, true);
  EXPECT_EQ(canvas_.At(10, 70), CellPixel(1, 25));  // lower case from the style before
}

}  // namespace
}  // namespace media_effects_test
