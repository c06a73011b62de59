// The portrait frame: which portraits resize it, the figure's place inside
// a frame of any size, the frame kinds (clamped to 1..3) with the tiled
// border and the dark cover, pixel-exact on a headless surface.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../actors/sprite_support.h"
#include "fight/windows/battle_head_form.h"
#include "testkit/golden_image.h"
#include "testkit/widget_harness.h"

namespace fight_tests {
namespace {

using testkit::Rgb565;

constexpr testkit::SpriteRgb kFigure{200, 40, 40};
// Each picture is one flat colour, so a single pixel tells which picture was drawn there.
constexpr uint16_t kFriend = Rgb565(0, 40, 0), kEnemy = Rgb565(20, 0, 0);
constexpr uint16_t kSky = Rgb565(4, 20, 28), kBack1 = Rgb565(6, 6, 20), kBack2 = Rgb565(20, 10, 4);
constexpr uint16_t kEdge = Rgb565(31, 63, 31), kCorner = Rgb565(31, 63, 0);
// Framed shapes: NPC 8053 (60 x 80) and the body-3 player portrait 4601;
// 8054 is a portrait that is not the framed kind.
constexpr int32_t kNpcHead = 8053, kPlainHead = 8054, kPlayerHead = 4601;

// Builds sprite sets and flat-coloured pictures, gives the portrait frame a headless surface to
// draw on, and checks single pixels, whole images and recorded texts. SetHead stores the portrait
// and may resize the frame; Draw then paints it with the current FrameKind, W and H, which tests
// also set by hand. The sprite world and the harness share the same pixels, so what the frame
// draws can be read through h.Main.
class HeadFrame : public actors::test::SpriteTest {
 protected:
  void SetUp() override {
    h.AddSolid("FriendFrame_1", 126, 160, kFriend);
    h.AddSolid("EnemyFrame_1", 126, 160, kEnemy);
    h.AddSolid("test_bkpic_1", 200, 200, kBack1);
    h.AddSolid("BattleHeadBack_1", 200, 200, kBack2);
    h.AddSolid("sky_pic_2", 200, 200, kSky);
    for (const char* edge : {"MiniMap_UpBound", "120Head_LowBound", "MiniMap_LeftBound", "MiniMap_RightBound"})
      h.AddSolid(edge, 3, 3, kEdge);
    for (const char* corner : {"MiniMap_LeftUp", "120Head_LeftDown", "MiniMap_RightUp_2", "120Head_RightDown"})
      h.AddSolid(corner, 4, 4, kCorner);
    // A shape id joins set and row: rows 53 and 54 of set 008 are shapes 8053 and 8054.
    Open("008", testkit::ShapesAtRows({{53, testkit::PortraitShape(kFigure, 60, 80, true)},
                                       {54, testkit::PortraitShape(kFigure, 30, 30, false)}}));
    Open("004f", testkit::ShapesAtRows({{0, testkit::PortraitShape(kFigure, 40, 100, true)}}));
    // Applies to the set opened last, so it must directly follow that Open. Row 0 then answers to
    // shape 4601.
    opened.back()->ShapeIdBase = 4601;
    const media::TDrawTarget t = h.Main.Target();
    // Points the world at the harness's own pixels; without it the drawing would not reach the
    // surface that the tests read.
    world.Main = {t.Pixels, t.Width, t.Height, t.Pitch};
    head = std::make_unique<fight::THJ_BattleHeadForm>();
  }
  fight::THJ_BattleHeadForm::TLooks Looks() {
    fight::THJ_BattleHeadForm::TLooks l;
    l.fill(4);
    return l;
  }
  void Draw(bool dark = false) {
    // Wipes the previous drawing, so that a pixel of 0 means nothing was drawn there.
    h.Main.Fill(0);
    head->DrawHead(dark);
  }

  // Declared before head, so it is destroyed after it and the surface outlives the form.
  testkit::WidgetHarness h{320, 240};
  std::unique_ptr<fight::THJ_BattleHeadForm> head;
};

// The result of SetHead tells whether the frame was resized, not whether the portrait was stored:
// the plain one is stored and still gives false.
TEST_F(HeadFrame, OnlyTheFramedPortraitResizesAndAShapeOfZeroKeepsTheOldOne) {
  EXPECT_EQ(head->W, 126);
  EXPECT_EQ(head->H, 150);
  EXPECT_FALSE(head->SetHead(kPlainHead, 1, "plain", Looks(), false));
  EXPECT_EQ(head->Shape, kPlainHead) << "stored all the same";
  EXPECT_EQ(head->W, 126) << "the size stays";
  EXPECT_EQ(head->H, 150);
  EXPECT_TRUE(head->SetHead(kNpcHead, 2, "boar", Looks(), false));
  EXPECT_EQ(head->W, 106);
  // The height is the portrait's plus 26: 80 gives 106 here, and the player's 100 gives 126 below.
  EXPECT_EQ(head->H, 80 + 26);
  for (int32_t shape : {0, -5}) {
    EXPECT_FALSE(head->SetHead(shape, 1, "none", Looks(), false));
    EXPECT_EQ(head->Shape, kNpcHead);
    EXPECT_EQ(head->HeadName, "boar");
  }
  // The id is positive, so it is the failed lookup that gives false here and not the test for zero
  // or less.
  EXPECT_FALSE(head->SetHead(9999, 1, "no set", Looks(), false)) << "no sprite set holds it";
  EXPECT_TRUE(head->SetHead(kPlayerHead, 1, "me", Looks(), true));
  EXPECT_EQ(head->H, 100 + 26);
  EXPECT_FALSE(head->SetHead(6000, 1, "odd", Looks(), true)) << "a player shape outside 4000..5999";
}

TEST_F(HeadFrame, NothingIsDrawnBeforeAPortraitIsStored) {
  Draw();
  // A grid with a step of 7 is enough, as the frame and its background cover far larger areas.
  for (int32_t y = 0; y < 240; y += 7)
    for (int32_t x = 0; x < 320; x += 7) ASSERT_EQ(h.Main.At(x, y), 0);
}

TEST_F(HeadFrame, FrameKindsClampToOneTwoOrTheTiledBorder) {
  struct Case {
    int32_t kind;
    uint16_t frame, background;
    bool border;
  };
  ASSERT_TRUE(head->SetHead(kNpcHead, 1, "", Looks(), false));
  head->SetPos(100, 60);
  // -3 and 0 behave as kind 1, and 7 as kind 3. Kind 3 has no frame picture, so its probe outside
  // the border stays 0.
  for (const Case& c :
       {Case{-3, kFriend, kBack1, false}, Case{0, kFriend, kBack1, false}, Case{1, kFriend, kBack1, false},
        Case{2, kEnemy, kBack2, false}, Case{3, 0, kSky, true}, Case{7, 0, kSky, true}}) {
    SCOPED_TRACE(c.kind);
    head->FrameKind = c.kind;
    Draw();
    EXPECT_EQ(h.Main.At(99, 47), c.frame) << "the frame picture at (X - 1, Y - 13)";
    EXPECT_EQ(h.Main.At(104, 100), c.background) << "the background from (X + 3, Y + 10)";
    // With X 100 and a width of 106 the last column is 100 + 106 - 1 = 205.
    EXPECT_EQ(h.Main.At(205, 100), c.border ? kEdge : c.background) << "the right edge";
    EXPECT_EQ(h.Main.At(100, 66), c.border ? kCorner : c.frame) << "the top-left corner tile";
  }
}

TEST_F(HeadFrame, TheFigureMovesWithTheFrameSize) {
  struct Case {
    const char* what;
    int32_t w, h;
    TPoint shift;  // against the nominal 124 x 143 frame
  };
  ASSERT_TRUE(head->SetHead(kNpcHead, 3, "", Looks(), false));
  head->SetPos(100, 60);
  // The surface holds 16-bit pixels, so the figure's colour is converted before the comparison.
  const uint16_t figure = actors::test::Rgb565(kFigure);
  // Scans row by row, so it finds the leftmost pixel of the figure's top row, or (-1, -1) if none
  // was drawn.
  auto firstFigurePixel = [&] {
    for (int32_t y = 0; y < 240; ++y)
      for (int32_t x = 0; x < 320; ++x)
        if (h.Main.At(x, y) == figure) return TPoint{x, y};
    return TPoint{-1, -1};
  };
  // SetHead has just made the frame 106 by 106; the nominal size is written over it to get the
  // reference position.
  head->W = 124, head->H = 143;
  Draw();
  const TPoint nominal = firstFigurePixel();
  ASSERT_NE(nominal.X, -1);
  // Across, the figure moves by half the change, (122 - 124) / 2 = -1, which keeps it centred.
  // Down, it moves by the full change, 133 - 143 = -10, which keeps its distance to the bottom
  // edge.
  for (const Case& c : {Case{"two pixels narrower: one to the left", 122, 143, {-1, 0}},
                        Case{"ten pixels lower: ten up", 124, 133, {0, -10}}, Case{"both", 122, 133, {-1, -10}}}) {
    SCOPED_TRACE(c.what);
    head->W = c.w;
    head->H = c.h;
    Draw();
    EXPECT_EQ(firstFigurePixel(), (TPoint{nominal.X + c.shift.X, nominal.Y + c.shift.Y}));
  }
}

TEST_F(HeadFrame, TheTiledBorderAndTheDarkCoverMatchTheirGoldens) {
  struct Case {
    const char* golden;
    int32_t kind;
    bool dark;
  };
  ASSERT_TRUE(head->SetHead(kNpcHead, 3, "", Looks(), false));
  head->SetPos(20, 30);
  // The dark row must stay last, because the pixel checks after the loop read the surface it
  // leaves.
  for (const Case& c : {Case{"portrait_frame_border", 3, false}, Case{"portrait_frame_friend_dark", 1, true}}) {
    SCOPED_TRACE(c.golden);
    head->FrameKind = c.kind;
    Draw(c.dark);
    const media::TDrawTarget t = h.Main.Target();
    // The comparison returns a text, and an empty one means the images match.
    EXPECT_EQ(testkit::CompareWithGolden(c.golden, t.Pixels, t.Width, t.Height), "");
  }
  // The dark cover is 0x0A0A0A at alpha 100 over the picture area only.
  EXPECT_NE(h.Main.At(23, 40), kBack1);
  // Neither the plain background nor black: the cover is blended in, not painted over. With the
  // frame at (20, 30) the picture area starts at (23, 40), so column 22 still shows the undarkened
  // frame.
  EXPECT_NE(h.Main.At(23, 40), 0);
  EXPECT_EQ(h.Main.At(22, 40), kFriend) << "left of the picture area";
}

TEST_F(HeadFrame, TheNameIsCentredUnderThePortrait) {
  ASSERT_TRUE(head->SetHead(kNpcHead, 1, "abcd", Looks(), false));
  head->SetPos(10, 20);
  // Texts add up over draws, so the list is emptied for the count below to be this draw's alone.
  h.Texts.clear();
  Draw();
  ASSERT_EQ(h.Texts.size(), 1u);
  EXPECT_EQ(h.Texts[0].Text, "abcd");
  // The four letters are 32 wide in a frame of 106, so the text starts at 10 + 37 = 47. Its top
  // lies 14 above the lower edge, at 20 + 106 - 14 = 112.
  EXPECT_EQ(h.Texts[0].X, 10 + (106 - 32) / 2);
  EXPECT_EQ(h.Texts[0].Y, 20 + 106 - 14);
  EXPECT_EQ(h.Texts[0].Effect, 2);
  EXPECT_EQ(h.Texts[0].WrapWidth, 80);
  EXPECT_EQ(h.Texts[0].LineHeight, 24);
}

}  // namespace
}  // namespace fight_tests
