#include "widgets/windows/panel.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "media/pictures/database/picture_database.h"
#include "skin_expect.h"
#include "testkit/bmp_writer.h"
#include "testkit/widget_harness.h"

namespace widgets {
namespace {

using testkit::SkinPiece;
using testkit::SkinPixel;
using widgets_test::ExpectComposition;
using widgets_test::kSkin;
using widgets_test::Skin;

// One panel against the composition, the background around it.
void ExpectPanelAt(const testkit::Canvas16& c, const Skin& s, int32_t X, int32_t Y, int32_t W, int32_t H, int32_t Row,
                   uint16_t Background) {
  ExpectComposition(c, s, {{X, Y, W, H, Row}}, Background);
}

// A panel of the test skin at (X, Y), alone in a harness of its own with the
// pointer off it, drawn twice: the second frame from the skin kept by the first.
void ShowTwice(testkit::WidgetHarness& h, TQo_panel* p, int32_t X, int32_t Y, int32_t W, int32_t H) {
  h.Background = 0x0841;
  h.AddPicture("Skin", widgets_test::SkinPicture(kSkin, 3));
  p->SetPicture("Skin", X, Y, W, H, 1, 0, 0, kSkin.SrcW, kSkin.SrcH);
  p->SetBorders(kSkin.L, kSkin.T, kSkin.R, kSkin.B);
  p->HoverHighlight = 0;
  h.UI.Register(p);
  h.Move(199, 149);
  h.Frame();
  h.Frame();
}

class PanelTest : public testkit::WidgetFixture {
 protected:
  TQo_panel* AddPanel(const Skin& s, int32_t X, int32_t Y, int32_t W, int32_t H) {
    h.AddPicture("Skin", widgets_test::SkinPicture(s, 3));
    auto* p = new TQo_panel();
    p->SetPicture("Skin", X, Y, W, H, 1, 0, 0, s.SrcW, s.SrcH);
    p->SetBorders(s.L, s.T, s.R, s.B);
    h.UI.Register(p);
    return p;
  }
};

TEST_F(PanelTest, DrawsTheNinePiecesWithWholeAndPartialTiles) {
  // Spans of 90 x 42: six whole tiles and one of 6 across, three and one of 6 down.
  h.Background = 0x0841;
  AddPanel(kSkin, 17, 9, 100, 50);
  h.Move(190, 140);
  h.Frame();
  ExpectPanelAt(h.Main, kSkin, 17, 9, 100, 50, 0, 0x0841);
}

TEST_F(PanelTest, PiecesClipAtTheSurfaceEdges) {
  AddPanel(kSkin, -9, 120, 100, 50);
  h.Move(190, 0);
  h.Frame();
  ExpectPanelAt(h.Main, kSkin, -9, 120, 100, 50, 0, 0);
}

TEST_F(PanelTest, APanelOfItsSkinSizeClipsAtEverySurfaceEdge) {
  // Each edge and the centre is one tile here; near every side of the 200 x 150
  // surface, down to the last pixel row or column still reached.
  const TPoint places[] = {{-13, 40}, {-19, 40}, {-20, 40}, {190, 40},  {199, 40}, {50, -14},
                           {50, -16}, {50, 145}, {50, 149}, {-19, -16}, {199, 149}};
  for (const TPoint at : places) {
    SCOPED_TRACE(testing::Message() << at.X << ", " << at.Y);
    testkit::WidgetHarness fresh;
    fresh.AddPicture("Skin", widgets_test::SkinPicture(kSkin, 3));
    auto* p = new TQo_panel();
    p->SetPicture("Skin", at.X, at.Y, kSkin.SrcW, kSkin.SrcH, 1, 0, 0, kSkin.SrcW, kSkin.SrcH);
    p->SetBorders(kSkin.L, kSkin.T, kSkin.R, kSkin.B);
    fresh.UI.Register(p);
    fresh.Move(100, 75);
    fresh.Frame();
    ExpectPanelAt(fresh.Main, kSkin, at.X, at.Y, kSkin.SrcW, kSkin.SrcH, 0, 0);
  }
}

TEST_F(PanelTest, HoverLookFollowsOneFrameLate) {
  TQo_panel* p = AddPanel(kSkin, 10, 10, 60, 40);
  h.Move(40, 30);
  h.Frame();  // painted before the pass found it hovered
  EXPECT_EQ(p->VisualState, 1);
  ExpectPanelAt(h.Main, kSkin, 10, 10, 60, 40, 0, 0);
  h.Frame();
  ExpectPanelAt(h.Main, kSkin, 10, 10, 60, 40, 1, 0);
  h.Move(150, 100);
  h.Frame();
  EXPECT_EQ(p->VisualState, 0);
  ExpectPanelAt(h.Main, kSkin, 10, 10, 60, 40, 1, 0);

  p->HoverHighlight = 0;  // the look stays where it is
  h.Move(40, 30);
  h.Frame();
  h.Frame();
  EXPECT_EQ(p->VisualState, 0);
}

TEST_F(PanelTest, ASkinDrawnAgainShowsWhatChangedInTheNextFrame) {
  // The second frame draws the skin kept from the first; each change must
  // show in the frame after it.
  constexpr Skin kOther{26, 22, 4, 3, 7, 5};
  struct Case {
    const char* what;
    std::function<void(TQo_panel&, testkit::WidgetHarness&)> change;
    Skin skin;
    widgets_test::Placed expect;
  };
  const Case cases[] = {
      {"moved", [](TQo_panel& p, testkit::WidgetHarness&) { p.SetPos(-5, 71); }, kSkin, {-5, 71, 100, 50}},
      {"resized",
       [](TQo_panel& p, testkit::WidgetHarness&) {
         p.W = 77;
         p.H = 41;
       },
       kSkin,
       {17, 9, 77, 41}},
      {"another look", [](TQo_panel& p, testkit::WidgetHarness&) { p.VisualState = 2; }, kSkin, {17, 9, 100, 50, 2}},
      {"another skin rectangle",
       [](TQo_panel& p, testkit::WidgetHarness&) { p.SrcY = kSkin.SrcH; },
       kSkin,
       {17, 9, 100, 50, 1}},
      {"another picture and borders",
       [&](TQo_panel& p, testkit::WidgetHarness& h) {
         h.AddPicture("Other", widgets_test::SkinPicture(kOther, 1));
         p.SetPicture("Other", 17, 9, 100, 50, 1, 0, 0, kOther.SrcW, kOther.SrcH);
         p.SetBorders(kOther.L, kOther.T, kOther.R, kOther.B);
       },
       kOther,
       {17, 9, 100, 50}},
      {"the picture decoded again",
       [](TQo_panel& p, testkit::WidgetHarness& h) {
         // The first look's rows replaced by the second's, through a file.
         const testkit::SyntheticPicture skin = widgets_test::SkinPicture(kSkin, 3);
         testkit::BmpImage image{skin.Width, skin.Height, {}};
         for (int32_t y = 0; y < skin.Height; ++y) {
           for (int32_t x = 0; x < skin.Width; ++x) {
             const int32_t from = y < kSkin.SrcH ? y + kSkin.SrcH : y;
             const uint16_t v = skin.Pixels[static_cast<size_t>(from) * skin.Width + x];
             image.Pixels.push_back({static_cast<uint8_t>((v >> 11) << 3), static_cast<uint8_t>(((v >> 5) & 63) << 2),
                                     static_cast<uint8_t>((v & 31) << 3)});
           }
         }
         ASSERT_TRUE(h.Pictures().DecodeBmpStream(testkit::WriteBmp(image), p.PicIndex, 0));
       },
       kSkin,
       {17, 9, 100, 50, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testkit::WidgetHarness fresh;
    auto* p = new TQo_panel();
    ShowTwice(fresh, p, 17, 9, 100, 50);
    ExpectPanelAt(fresh.Main, kSkin, 17, 9, 100, 50, 0, 0x0841);
    c.change(*p, fresh);
    fresh.Frame();
    ExpectComposition(fresh.Main, c.skin, {c.expect}, 0x0841);
  }
}

// A panel narrower or lower than its borders draws its far corners and
// edges past its own near side: kept or not, the same pixels show.
TEST_F(PanelTest, APanelSmallerThanItsBordersDrawsAsWithoutAKeptSkin) {
  struct Unkept : TQo_panel {
    bool KeepsSkin() const override { return false; }
  };
  const auto frame = [](bool kept, int32_t w, int32_t hgt) {
    testkit::WidgetHarness fresh;
    ShowTwice(fresh, kept ? new TQo_panel() : new Unkept(), 40, 30, w, hgt);
    std::vector<uint16_t> pixels;
    for (int32_t y = 0; y < fresh.Main.Height(); ++y)
      for (int32_t x = 0; x < fresh.Main.Width(); ++x) pixels.push_back(fresh.Main.At(x, y));
    return pixels;
  };
  const struct { int32_t w, h; } sizes[] = {{3, 30}, {40, 2}, {5, 4}, {kSkin.L + kSkin.R, kSkin.T + kSkin.B}};
  for (const auto& size : sizes)
    EXPECT_EQ(frame(true, size.w, size.h), frame(false, size.w, size.h)) << size.w << " x " << size.h;
}

TEST_F(PanelTest, TheSceneShowsThroughAKeptSkinsHoles) {
  testkit::SyntheticPicture skin = widgets_test::SkinPicture(kSkin, 1);
  skin.Pixels[static_cast<size_t>(kSkin.T + 3) * kSkin.SrcW + kSkin.L + 2] = 0;  // the colour key
  h.AddPicture("Holed", skin);
  auto* p = new TQo_panel();
  p->SetPicture("Holed", 10, 10, 100, 50, 1, 0, 0, kSkin.SrcW, kSkin.SrcH);
  p->SetBorders(kSkin.L, kSkin.T, kSkin.R, kSkin.B);
  h.UI.Register(p);
  h.Move(199, 149);
  for (const uint16_t scene : {0x0841, 0x1234, 0x7bef}) {
    h.Background = scene;
    h.Frame();
    // The hole in the first tile and in a later copy of it.
    EXPECT_EQ(h.Main.At(10 + 6 + 2, 10 + 5 + 3), scene);
    EXPECT_EQ(h.Main.At(10 + 6 + 2 + 14 * 3, 10 + 5 + 3 + 12), scene);
    EXPECT_EQ(h.Main.At(10 + 6 + 3, 10 + 5 + 3), SkinPixel(0, SkinPiece::Centre, 3, 3));
  }
}

TEST_F(PanelTest, SkinsPastTheirBudgetAreLetGoAndDrawnAgainAsBefore) {
  const size_t before = TQo_panel::KeptSkinBytes();
  h.Background = 0x0841;
  h.AddPicture("Skin", widgets_test::SkinPicture(kSkin, 1));
  // Six skins of 300,000 bytes: the budget holds three of them.
  std::vector<widgets_test::Placed> placed;
  std::vector<TQo_panel*> panels;
  for (int32_t i = 0; i < 6; ++i) {
    auto* p = new TQo_panel();
    p->SetPicture("Skin", -150 + 9 * i, -100 + 7 * i, 500, 300, 1, 0, 0, kSkin.SrcW, kSkin.SrcH);
    p->SetBorders(kSkin.L, kSkin.T, kSkin.R, kSkin.B);
    p->HoverHighlight = 0;
    h.UI.Register(p);
    panels.push_back(p);
    placed.push_back({-150 + 9 * i, -100 + 7 * i, 500, 300});
  }
  for (int frame = 0; frame < 3; ++frame) {
    h.Frame();
    ExpectComposition(h.Main, kSkin, placed, 0x0841);
    EXPECT_LE(TQo_panel::KeptSkinBytes(), TQo_panel::kKeptSkinBudget);
  }
  for (int32_t i = 0; i < 4; ++i) panels[static_cast<size_t>(i)]->Visible = 0;
  placed.erase(placed.begin(), placed.begin() + 4);
  h.Frame();
  h.Frame();
  ExpectComposition(h.Main, kSkin, placed, 0x0841);
  h.UI.FreeAll();
  EXPECT_EQ(TQo_panel::KeptSkinBytes(), before) << "the panels' skins go with them";
}

TEST_F(PanelTest, ATileSizeOfZeroOrLessSkipsTheTiledPieces) {
  const Skin cases[] = {
      {10, 20, 6, 5, 4, 3},  // no tile across
      {8, 20, 6, 5, 4, 3},   // a negative one
      {24, 8, 6, 5, 4, 3},   // none down
      {24, 6, 6, 5, 4, 3},   // a negative one down
  };
  for (const Skin& s : cases) {
    SCOPED_TRACE(testing::Message() << s.SrcW << " x " << s.SrcH);
    testkit::WidgetHarness fresh;
    fresh.AddPicture("Skin", widgets_test::SkinPicture(s, 1));
    auto* p = new TQo_panel();
    p->SetPicture("Skin", 20, 20, 60, 50, 1, 0, 0, s.SrcW, s.SrcH);
    p->SetBorders(s.L, s.T, s.R, s.B);
    fresh.UI.Register(p);
    fresh.Move(50, 45);  // the middle, which folds onto no tile
    fresh.Frame();
    EXPECT_EQ(fresh.Device.FStopObject, nullptr);
    EXPECT_TRUE(fresh.Faults.empty());
    // The corners are drawn; the tiled middle is not.
    EXPECT_EQ(fresh.Main.At(20, 20), SkinPixel(0, SkinPiece::TopLeft, 0, 0));
    EXPECT_EQ(fresh.Main.At(79, 69), SkinPixel(0, SkinPiece::BottomRight, s.R - 1, s.B - 1));
    EXPECT_EQ(fresh.Main.At(50, 45), 0);
  }
}

TEST_F(PanelTest, HitTestFoldsThePointerOntoTheSkin) {
  // A transparent pixel at (2, 3) of the centre tile: every copy of it is a hole.
  testkit::SyntheticPicture skin = widgets_test::SkinPicture(kSkin, 1);
  skin.Pixels[static_cast<size_t>(kSkin.T + 3) * kSkin.SrcW + kSkin.L + 2] = 0;
  h.AddPicture("Holed", skin);
  auto* p = new TQo_panel();
  p->SetPicture("Holed", 10, 10, 100, 50, 1, 0, 0, kSkin.SrcW, kSkin.SrcH);
  p->SetBorders(kSkin.L, kSkin.T, kSkin.R, kSkin.B);
  h.UI.Register(p);
  struct Case {
    int32_t x, y;
    bool hit;
  };
  const Case cases[] = {
      {10 + 6 + 2, 10 + 5 + 3, false},                // the hole in the first tile
      {10 + 6 + 2 + 14 * 3, 10 + 5 + 3 + 12, false},  // a later copy of it
      {10 + 6 + 3, 10 + 5 + 3, true},
      {10, 10, true},    // the corner
      {109, 59, true},   // the far corner
      {110, 30, false},  // outside
  };
  for (const Case& c : cases) {
    h.Move(c.x, c.y);
    h.Frame();
    EXPECT_EQ(h.Device.FStopObject == p, c.hit) << c.x << ", " << c.y;
  }
  p->PixelHitTest = 0;
  h.Move(cases[0].x, cases[0].y);
  h.Frame();
  EXPECT_EQ(h.Device.FStopObject, p);
}

TEST_F(PanelTest, WithoutASkinAPixelTestedPanelIsNeverHit) {
  auto* p = new TQo_panel();
  p->SetPicture("NoSuchSkin", 10, 10, 50, 40, 1, 0, 0, 24, 20);
  h.UI.Register(p);
  h.Move(30, 30);
  h.Frame();
  EXPECT_EQ(h.Device.FStopObject, nullptr);
  p->PixelHitTest = 0;
  h.Frame();
  EXPECT_EQ(h.Device.FStopObject, p);
}

TEST_F(PanelTest, TheIconIsCentredOnThePanel) {
  constexpr uint16_t kIcon = testkit::Rgb565(31, 0, 31);
  AddPanel(kSkin, 10, 10, 61, 41);
  TQo_panel* p = static_cast<TQo_panel*>(h.UI.Top());
  testkit::SyntheticPicture icon{9, 8, std::vector<uint16_t>(72, 0x1234)};
  for (int32_t y = 4; y < 7; ++y)
    for (int32_t x = 3; x < 8; ++x) icon.Pixels[static_cast<size_t>(y) * 9 + x] = kIcon;
  h.AddPicture("Icon", icon);
  p->SetIcon("Icon", 3, 4, 5, 3);
  h.Move(190, 140);
  h.Frame();
  // Centre (10 + 30, 10 + 20) less half the icon (2, 1).
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t x = 0; x < 5; ++x) EXPECT_EQ(h.Main.At(38 + x, 29 + y), kIcon) << x << ", " << y;
  EXPECT_NE(h.Main.At(37, 29), kIcon);
  EXPECT_NE(h.Main.At(43, 29), kIcon);
  EXPECT_NE(h.Main.At(38, 32), kIcon);
}

}  // namespace
}  // namespace widgets
