// The windows' kept layers: a window drawn through plain picture blits alone
// is copied from the layer of its last pass while that pass would draw the
// same, and each change shows in the very next frame exactly as a fresh
// draw of the window would show it, over whatever lies under it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "media/raster/fills.h"
#include "testkit/bmp_writer.h"
#include "testkit/widget_harness.h"
#include "widgets/buttons/button.h"
#include "widgets/window_layer.h"
#include "widgets/windows/form.h"

namespace widgets_test {
namespace {

using testkit::Rgb565;

constexpr uint16_t kRed = Rgb565(31, 0, 0), kGreen = Rgb565(0, 63, 0), kBlue = Rgb565(0, 0, 31);

// A 40 x 30 skin with a keyed hole, so that the scene shows through it.
testkit::SyntheticPicture HoledSkin(uint16_t colour) {
  testkit::SyntheticPicture p{40, 30, std::vector<uint16_t>(40 * 30, colour)};
  for (int32_t y = 10; y < 20; ++y)
    for (int32_t x = 10; x < 30; ++x) p.Pixels[size_t(y) * 40 + x] = 0;
  return p;
}

// A button strip of three looks (normal, hover, pressed), 16 x 12 each.
testkit::SyntheticPicture ButtonLooks() {
  testkit::SyntheticPicture p{16, 36, std::vector<uint16_t>(16 * 36)};
  for (int32_t y = 0; y < 36; ++y)
    for (int32_t x = 0; x < 16; ++x) p.Pixels[size_t(y) * 16 + x] = Rgb565(uint16_t(y / 12 * 10 + 1), 20, 5);
  return p;
}

// A widget that tints the screen under it: its window cannot be kept.
class Tinted final : public widgets::TQo_Component {
 public:
  explicit Tinted(widgets::TQo_GrBasic* parent) : TQo_Component(parent) {}
  bool DrawsOnlyPlainly() const override { return true; }
  void Paint() override {
    const media::TDrawTarget t = Screen;
    const TPoint at = GetScreenPos();
    media::FillRectAlpha16(t.Width, t.Height, t.Pixels, t.Pitch, at.X, at.Y, W, H, 0x80FF0000u, false);
  }
  media::TDrawTarget Screen;
};

// A widget class that says nothing about how it draws.
class Unstated final : public widgets::TQo_Component {
 public:
  explicit Unstated(widgets::TQo_GrBasic* parent) : TQo_Component(parent) {}
};

class WindowLayerTest : public testkit::WidgetFixture {
 protected:
  WindowLayerTest() {
    h.AddPicture("skin", HoledSkin(kRed));
    h.AddPicture("skin2", HoledSkin(kGreen));
    h.AddPicture("looks", ButtonLooks());
    h.AddSolid("dot", 6, 6, kBlue);
    window = new widgets::TQo_FixedForm();
    window->SetPicture("skin", 30, 20, 40, 30, 0, 0, 0, 0, 0);
    window->PixelHitTest = 0;
    button = new widgets::TQo_FixedButton(window);
    button->SetPicture("looks", 2, 2, 16, 12, 1, 0, 0, 16, 12);
    dot = new widgets::TQo_GrBasic(window);
    dot->SetPicture("dot", 30, 22, 6, 6, 0, 0, 0, 0, 0);
    h.UI.Register(window);
    window->Visible = 1;
  }

  // One frame over a scene of its own colour (the same one while the scene
  // stands still); the main surface after it.
  std::vector<uint16_t> Frame() {
    if (!SceneStill) h.Background = Rgb565(uint16_t(++scene_ % 32), 40, 9);
    h.Frame();
    return Screen();
  }
  // What a fresh draw of the windows leaves over the same scene.
  std::vector<uint16_t> Fresh() {
    h.Main.Fill(h.Background);
    h.UI.DrawAllPlain();
    return Screen();
  }
  std::vector<uint16_t> Screen() const {
    std::vector<uint16_t> out;
    for (int32_t y = 0; y < h.Main.Height(); ++y)
      for (int32_t x = 0; x < h.Main.Width(); ++x) out.push_back(h.Main.At(x, y));
    return out;
  }
  // Frames until the window's layer is copied.
  void UntilKept() {
    for (int i = 0; i < 3; ++i) Frame();
    const widgets::TWindowLayer* layer = h.UI.LayerOf(window);
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(layer->Kept());
    ASSERT_GT(layer->Copied(), 0u);
  }

  widgets::TQo_FixedForm* window = nullptr;
  widgets::TQo_FixedButton* button = nullptr;
  widgets::TQo_GrBasic* dot = nullptr;
  bool SceneStill = false;

 private:
  int scene_ = 0;
};

TEST_F(WindowLayerTest, AKeptWindowIsCopiedOverEachNewSceneAsAFreshDrawWouldLeaveIt) {
  UntilKept();
  const uint64_t copied = h.UI.LayerOf(window)->Copied();
  const std::vector<uint16_t> frame = Frame();
  EXPECT_EQ(h.UI.LayerOf(window)->Copied(), copied + 1);
  EXPECT_EQ(frame, Fresh());
  EXPECT_EQ(h.Main.At(50, 35), h.Background) << "the scene shows through the skin's hole";
  EXPECT_EQ(h.Main.At(31, 21), kRed);
}

// Each change to what the window draws shows in the next frame.
TEST_F(WindowLayerTest, EachChangeShowsInTheNextFrameAsAFreshDraw) {
  SceneStill = true;
  const struct {
    const char* What;
    std::function<void()> Change;
  } cases[] = {
      {"its picture", [this] { window->SetPicture("skin2", 30, 20, 40, 30, 0, 0, 0, 0, 0); }},
      {"its place", [this] { window->SetPos(50, 60); }},
      {"a child's place", [this] { dot->SetPos(4, 20); }},
      {"a child hidden", [this] { dot->Visible = 0; }},
      {"a child's picture", [this] { dot->SetPicture("skin2", 30, 22, 6, 6, 0, 0, 0, 0, 0); }},
      {"the pointer over the button", [this] { h.Move(36, 26); }},
      {"the button pressed", [this] { button->ToggleMode = 1, button->ToggledOn = 1; }},
      {"the window hidden", [this] { window->Visible = 0; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    window->SetPicture("skin", 30, 20, 40, 30, 0, 0, 0, 0, 0);
    window->Visible = 1;
    dot->SetPicture("dot", 30, 22, 6, 6, 0, 0, 0, 0, 0);
    dot->Visible = 1;
    button->ToggleMode = 0, button->ToggledOn = 0;
    h.Move(190, 140);
    UntilKept();
    const std::vector<uint16_t> before = Frame();
    c.Change();
    const std::vector<uint16_t> after = Frame();
    EXPECT_NE(after, before);
    EXPECT_EQ(after, Fresh());
  }
}

// A picture's pixels decoded anew under the same name show at once.
TEST_F(WindowLayerTest, APictureDecodedAgainShowsInTheNextFrame) {
  UntilKept();
  const int32_t skin = h.Pictures().GetPicIndex("skin");
  const testkit::BmpColor yellow{248, 252, 0};
  ASSERT_TRUE(h.Pictures().DecodeBmpStream(testkit::WriteBmp(testkit::SolidBmp(40, 30, yellow)), skin, 0));
  Frame();
  EXPECT_EQ(h.Main.At(50, 35), testkit::Pack565(yellow));
  EXPECT_EQ(Screen(), Fresh());
}

// The tint is made in its turn over each new scene, and the skin below it
// and the children above it are still copied from their layers.
TEST_F(WindowLayerTest, AWindowThatTintsTheSceneIsKeptAroundTheTint) {
  auto* tint = new Tinted(window);
  tint->Screen = h.Main.Target();
  tint->SetPos(0, 0);
  tint->SetSize(12, 12);
  const widgets::TWindowLayer* layer = nullptr;
  for (int i = 0; i < 4; ++i) {
    const std::vector<uint16_t> frame = Frame();
    EXPECT_EQ(frame, Fresh()) << i;
    layer = h.UI.LayerOf(window);
    ASSERT_NE(layer, nullptr);
  }
  EXPECT_TRUE(layer->Kept());
  EXPECT_GE(layer->Copied(), 4u) << "the skin's run and the children's, twice";
  EXPECT_GE(layer->Live(), 4u) << "the tint each pass";
}

// A widget class that says nothing of how it draws keeps its window from
// being taken at all.
TEST_F(WindowLayerTest, AWindowWithAWidgetThatSaysNothingIsDrawnAsItComes) {
  auto* other = new widgets::TQo_FixedForm();
  other->SetPicture("skin2", 100, 60, 40, 30, 0, 0, 0, 0, 0);
  new Unstated(other);
  h.UI.Register(other);
  other->Visible = 1;
  Frame();
  EXPECT_EQ(h.UI.LayerOf(other), nullptr);
}

}  // namespace
}  // namespace widgets_test
