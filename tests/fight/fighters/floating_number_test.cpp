// Floating numbers: the motion along their path, the pause of a second number
// from the same height, and where their digits and words land on the screen.
#include "fight/fighters/floating_number.h"

#include "media/effects/number_sprites.h"
#include "presentation_fixture.h"

namespace fight_presentation_test {
namespace {

using fight::TNumber;
using fight::TNumberList;

// Strip 0: "Num_YellowRed10_2", 10 x 12 digits; strips 1 and 2: the red word
// letters, lower and upper case, 20 x 25.
class FloatingNumbers : public PresentationTest {
 protected:
  void SetUp() override {
    WriteStrips({{"Num_YellowRed10_2", 10, 12, 10}, {"Word_Red_64L", 20, 25, 26}, {"Word_Red_64U", 20, 25, 26}});
    numbers_.LoadNumberSprites();
    numbers_.LoadWordSprites();
  }
  media::TDrawNumber numbers_{Db()};
};

TEST_F(FloatingNumbers, StartEqualToEndFinishesOnTheFirstStep) {
  TNumberList list;
  list.Add("7", 3, 8, 0.24, {50, 50}, {50, 50}, {});
  list.Tick({});
  EXPECT_TRUE(list.Empty());
}

TEST_F(FloatingNumbers, RisesAlongItsPathAndFinishesOnTheEnd) {
  TNumber n;
  n.Start("35", 3, 120, 190, 120, 40, 20, 30, 0.24, 8);
  EXPECT_EQ(n.PathLength, 150);
  Advance(100);
  n.Update(20, 30);
  EXPECT_EQ(n.X, 120);
  EXPECT_EQ(n.Y, 166);  // 24 px in 100 ms
  EXPECT_EQ(n.DrawPoint(), (TPoint{100, 136}));
  Advance(700);
  n.Update(20, 30);
  EXPECT_TRUE(n.Finished);
  EXPECT_EQ(n.Y, 40);
}

TEST_F(FloatingNumbers, DigitsAreDrawnAtTheCurrentHeightOnTheStartColumn) {
  TNumber n;
  n.Start("35", 3, 120, 190, 120, 40, 20, 30, 0.24, 8);
  Advance(100);
  n.Update(20, 30);
  n.Draw(numbers_);
  EXPECT_EQ(At(100, 136), CellPixel(0, 3));
  EXPECT_EQ(At(109, 147), CellPixel(0, 3));
  EXPECT_EQ(At(110, 136), CellPixel(0, 5));
  EXPECT_EQ(At(100, 135), kBlank);
  EXPECT_EQ(At(100, 148), kBlank);
  EXPECT_EQ(At(120, 136), kBlank);
  EXPECT_TRUE(canvas_.Intact());
}

// Words take the word sprites at 0.4 whatever the style, centred on the point.
TEST_F(FloatingNumbers, WordsUseTheWordSpritesAtFourTenths) {
  for (uint8_t style : {3, 8}) {
    canvas_ = Canvas(200, 200, kBlank);
    Db().SetDXDraw(canvas_.Target());
    TNumber n;
    n.Start("Fail", style, 100, 100, 100, -50, 0, 0, 0.24, 8);
    n.Draw(numbers_);
    EXPECT_EQ(At(60, 100), CellPixel(2, 5)) << int(style);  // "F", upper case
    EXPECT_EQ(At(67, 109), CellPixel(2, 5)) << int(style);
    EXPECT_EQ(At(68, 100), kBlank) << int(style);
    EXPECT_EQ(At(60, 110), kBlank) << int(style);
    EXPECT_EQ(At(80, 100), CellPixel(1, 0)) << int(style);    // "a"
    EXPECT_EQ(At(100, 100), CellPixel(1, 8)) << int(style);   // "i"
    EXPECT_EQ(At(120, 100), CellPixel(1, 11)) << int(style);  // "l"
  }
}

TEST_F(FloatingNumbers, ASecondNumberFromTheSameHeightWaitsTwoHundredMore) {
  TNumberList list;
  list.Add("1", 3, 8, 0.24, {50, 150}, {50, 0}, {});
  list.Add("2", 3, 8, 0.24, {50, 150}, {50, 0}, {});
  list.Add("3", 3, 8, 0.24, {50, 150}, {50, 0}, {});
  list.Add("4", 3, 8, 0.24, {70, 120}, {70, 0}, {});
  EXPECT_EQ(list.At(0).PauseMs, 0);
  EXPECT_EQ(list.At(1).PauseMs, 200);
  EXPECT_EQ(list.At(2).PauseMs, 400);
  EXPECT_EQ(list.At(3).PauseMs, 0);
}

TEST_F(FloatingNumbers, APausedNumberNeitherMovesNorDrawsNorMovesWhenThePauseEnds) {
  TNumberList list;
  list.Add("1", 3, 8, 0.24, {50, 150}, {50, 0}, {});
  TNumber& second = list.Add("2", 3, 8, 0.24, {50, 150}, {50, 0}, {});
  Advance(199);
  list.Tick({});
  EXPECT_EQ(second.Y, 150);
  EXPECT_EQ(second.PauseMs, 200);
  second.Draw(numbers_);
  EXPECT_EQ(At(50, 150), kBlank);
  Advance(1);
  list.Tick({});
  EXPECT_EQ(second.PauseMs, 0);
  EXPECT_EQ(second.Y, 150);  // the pause ended this frame
  Advance(100);
  list.Tick({});
  EXPECT_EQ(second.Y, 126);
  second.Draw(numbers_);
  EXPECT_EQ(At(50, 126), CellPixel(0, 2));
}

}  // namespace
}  // namespace fight_presentation_test
