// The widget tree, the per-frame pass (paint order, hover, focus), the hit
// test, the event slots and the hint box.
#include <gtest/gtest.h>

#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "probe_widget.h"
#include "testkit/widget_harness.h"
#include "widgets/input_device.h"

namespace widgets_test {
namespace {

using testkit::Rgb565;
using widgets::TQo_GrBasic;

constexpr uint16_t kWidgetBaseSky = Rgb565(1, 2, 3);
constexpr uint16_t kWidgetBaseRed = Rgb565(31, 0, 0);
constexpr uint16_t kWidgetBaseGreen = Rgb565(0, 63, 0);
constexpr uint16_t kBlue = Rgb565(0, 0, 31);

class WidgetBaseTest : public testkit::WidgetFixture {
 protected:
  WidgetBaseTest() { h.Background = kWidgetBaseSky; }

  // A visible top-level window registered with the main manager.
  Probe* Window(const std::string& name, int32_t x, int32_t y, int32_t w, int32_t hgt) {
    auto* p = new Probe(Calls, name);
    p->SetPos(x, y);
    p->SetSize(w, hgt);
    h.UI.Register(p);
    return p;
  }
  Probe* Child(TQo_GrBasic* parent, const std::string& name, const std::string& pic, int32_t x, int32_t y, int32_t w,
               int32_t hgt) {
    auto* p = new Probe(Calls, name, parent);
    p->SetPicture(pic, x, y, w, hgt, 0, 0, 0, 0, 0);
    return p;
  }
};

TEST_F(WidgetBaseTest, TreeKeepsCountAndParentAndDestructionUnhooksEverything) {
  auto* root = new Probe(Calls, "root");
  auto* a = new Probe(Calls, "a", root);
  auto* b = new Probe(Calls, "b", root);
  auto* b1 = new Probe(Calls, "b1", b);
  EXPECT_EQ(root->ChildCount, 2);
  EXPECT_EQ(a->Parent, root);
  EXPECT_EQ(b1->TopForm(), root);

  root->RemoveChild(a);
  EXPECT_EQ(root->ChildCount, 1);
  EXPECT_EQ(a->Parent, nullptr);
  root->RemoveChild(a);  // not a child any more: nothing changes
  EXPECT_EQ(root->ChildCount, 1);

  // Moving a widget to another parent takes it out of the first list.
  a->AddChild(b1);
  EXPECT_EQ(b->ChildCount, 0);
  EXPECT_EQ(a->ChildCount, 1);
  EXPECT_EQ(b1->TopForm(), a);

  // A destroyed widget leaves its parent's list and no device points at it.
  h.Device.SetFocus(b);
  h.SideDevice.DragObject = b;
  delete b;
  EXPECT_EQ(root->ChildCount, 0);
  EXPECT_EQ(h.Device.FStopObject, nullptr);
  EXPECT_EQ(h.Device.FFocusedObject, nullptr);
  EXPECT_EQ(h.SideDevice.DragObject, nullptr);

  // Children go from the last to the first, after their parent's own part.
  new Probe(Calls, "x", root);
  new Probe(Calls, "y", root);
  Calls.clear();
  delete root;
  EXPECT_EQ(Calls, (std::vector<std::string>{"root:destroyed", "y:destroyed", "x:destroyed"}));
  delete a;
}

TEST_F(WidgetBaseTest, PositionsAddUpThroughTheParents) {
  TQo_GrBasic root;
  root.SetPos(10, 20);
  TQo_GrBasic mid(&root);
  mid.SetPos(3, 4);
  TQo_GrBasic leaf(&mid);
  leaf.SetPos(5, 6);
  leaf.SetSize(9, 7);
  EXPECT_EQ(leaf.GetParentOrigin(), (TPoint{13, 24}));
  EXPECT_EQ(leaf.GetScreenPos(), (TPoint{18, 30}));
  EXPECT_EQ(leaf.GetScreenRect(), (TRect{18, 30, 27, 37}));
  EXPECT_EQ(leaf.Right(), 14);
  EXPECT_EQ(leaf.Bottom(), 13);
  EXPECT_EQ(leaf.CenterX(), 9);
  EXPECT_EQ(leaf.CenterY(), 9);
  // A hostile layout saturates instead of overflowing.
  root.SetPos(INT32_MAX, INT32_MIN);
  EXPECT_EQ(leaf.GetScreenPos(), (TPoint{INT32_MAX, INT32_MIN + 10}));
}

TEST_F(WidgetBaseTest, SetPictureStoresTheSourceOrTheWholeSize) {
  h.AddSolid("pic", 8, 6, kWidgetBaseRed);
  TQo_GrBasic w;
  w.SetPicture("pic", 1, 2, 8, 6, 1, 4, 5, 3, 2);
  EXPECT_EQ(w.PicIndex, h.Pictures().GetPicIndex("pic"));
  EXPECT_EQ((std::vector<int32_t>{w.X, w.Y, w.W, w.H, w.SrcX, w.SrcY, w.SrcW, w.SrcH}),
            (std::vector<int32_t>{1, 2, 8, 6, 4, 5, 3, 2}));
  w.SetPicture("nothing such", 0, 0, 7, 5, 0, 4, 5, 3, 2);
  EXPECT_EQ(w.PicIndex, -1);
  EXPECT_EQ((std::vector<int32_t>{w.SrcX, w.SrcY, w.SrcW, w.SrcH}), (std::vector<int32_t>{0, 0, 7, 5}));
  w.SetHint("ab");
  EXPECT_EQ(w.HasHint, 1);
  w.SetHint("");
  EXPECT_EQ(w.HasHint, 0);
}

// The first child added is painted last (on top) and wins the hover where both
// are hit; a hidden parent takes its subtree out of painting and hovering.
TEST_F(WidgetBaseTest, FirstChildIsPaintedOnTopAndHovered) {
  h.AddSolid("red", 10, 10, kWidgetBaseRed);
  h.AddSolid("green", 10, 10, kWidgetBaseGreen);
  Probe* win = Window("win", 20, 20, 40, 40);
  Probe* first = Child(win, "first", "red", 0, 0, 10, 10);
  Probe* second = Child(win, "second", "green", 5, 5, 10, 10);
  h.Move(27, 27);
  h.Frame();
  EXPECT_EQ(h.Main.At(27, 27), kWidgetBaseRed);
  EXPECT_EQ(h.Main.At(32, 32), kWidgetBaseGreen);
  EXPECT_EQ(h.Main.At(19, 19), kWidgetBaseSky);
  EXPECT_EQ(h.Device.FStopObject, first);
  EXPECT_EQ(first->MouseOver, 1);
  EXPECT_EQ(second->MouseOver, 1);

  h.Move(40, 40);  // on the window only
  h.Frame();
  EXPECT_EQ(h.Device.FStopObject, win);
  EXPECT_EQ(first->MouseOver, 0);

  win->SetVisible(0);
  h.Move(27, 27);
  h.Frame();
  EXPECT_EQ(h.Device.FStopObject, nullptr);
  EXPECT_EQ(h.Main.At(27, 27), kWidgetBaseSky);
}

TEST_F(WidgetBaseTest, PaintIsKeyedAndDrawsTheSourceRectangleWhenAsked) {
  // Left column transparent (the key), then red, green, blue columns.
  h.AddPicture("strip",
               {4, 2, {0, kWidgetBaseRed, kWidgetBaseGreen, kBlue, 0, kWidgetBaseRed, kWidgetBaseGreen, kBlue}});
  Probe* win = Window("win", 0, 0, 50, 50);
  auto* whole = Child(win, "whole", "strip", 10, 10, 4, 2);
  auto* part = new Probe(Calls, "part", win);
  part->SetPicture("strip", 10, 20, 2, 2, 1, 2, 0, 2, 2);
  h.Frame();
  EXPECT_EQ((std::vector<uint16_t>{h.Main.At(10, 10), h.Main.At(11, 10), h.Main.At(13, 11)}),
            (std::vector<uint16_t>{kWidgetBaseSky, kWidgetBaseRed, kBlue}));
  EXPECT_EQ((std::vector<uint16_t>{h.Main.At(10, 20), h.Main.At(11, 21), h.Main.At(12, 20)}),
            (std::vector<uint16_t>{kWidgetBaseGreen, kBlue, kWidgetBaseSky}));
  (void)whole;
}

// The pixel test reads the picture from its own corner, without the source
// offset: a widget showing the opaque right half of a picture whose left half
// is transparent is not hit where it draws, and the window under it is.
TEST_F(WidgetBaseTest, PixelHitTestIgnoresTheSourceOffset) {
  testkit::SyntheticPicture pic{8,
                                2,
                                {0, 0, 0, 0, kWidgetBaseRed, kWidgetBaseRed, kWidgetBaseRed, kWidgetBaseRed, 0, 0, 0, 0,
                                 kWidgetBaseRed, kWidgetBaseRed, kWidgetBaseRed, kWidgetBaseRed}};
  h.AddPicture("half", pic);
  Probe* win = Window("win", 0, 0, 60, 60);
  auto* right = new Probe(Calls, "right", win);
  right->SetPicture("half", 10, 10, 4, 2, 1, 4, 0, 4, 2);
  auto* whole = Child(win, "whole", "half", 30, 10, 8, 2);

  struct Case {
    int32_t x, y;
    bool pixelTest;
    TQo_GrBasic* hovered;
    uint16_t drawn;
  };
  const Case cases[] = {
      {11, 10, true, win, kWidgetBaseRed},     // drawn red, but the picture's (1, 0) is the key
      {11, 10, false, right, kWidgetBaseRed},  // without the pixel test: the rectangle
      {31, 11, true, win, kWidgetBaseSky},     // transparent pixel of the whole picture
      {35, 11, true, whole, kWidgetBaseRed},   // opaque pixel of the whole picture
  };
  for (const Case& c : cases) {
    right->PixelHitTest = c.pixelTest ? 1 : 0;
    h.Move(c.x, c.y);
    h.Frame();
    EXPECT_EQ(h.Device.FStopObject, c.hovered) << c.x << "," << c.y;
    EXPECT_EQ(h.Main.At(c.x, c.y), c.drawn) << c.x << "," << c.y;
  }
  // A widget whose picture is unknown is hit on its whole rectangle.
  auto* unknown = Child(win, "unknown", "no such picture", 40, 40, 5, 5);
  h.Move(44, 44);
  h.Frame();
  EXPECT_EQ(h.Device.FStopObject, unknown);
}

TEST_F(WidgetBaseTest, FocusFlagFollowsTheDeviceEveryFrame) {
  Probe* win = Window("win", 0, 0, 30, 30);
  auto* a = new Probe(Calls, "a", win);
  a->SetSize(5, 5);
  h.Device.FFocusedObject = a;
  h.Move(2, 2);
  // Both flags are the last frame's until the next one is drawn.
  EXPECT_EQ(a->Focused, 0);
  EXPECT_EQ(a->MouseOver, 0);
  h.Frame();
  EXPECT_EQ(a->Focused, 1);
  EXPECT_EQ(a->MouseOver, 1);
  EXPECT_EQ(win->Focused, 0);
  h.Device.FFocusedObject = nullptr;
  h.Frame();
  EXPECT_EQ(a->Focused, 0);
}

// Each slot fires its argument-less event first, then its Tag event, only
// while the widget and its window are visible.
TEST_F(WidgetBaseTest, EventSlotsFirePlainThenTagWhileVisible) {
  struct Slot {
    const char* name;
    std::function<void(TQo_GrBasic&)> call;
    widgets::TNotifyEvent TQo_GrBasic::*plain;
    widgets::TTagEvent TQo_GrBasic::*tagged;
  };
  bool handled = false;
  const Slot slots[] = {
      {"MouseUp", [](TQo_GrBasic& w) { w.MouseUp(0, 0, 0); }, &TQo_GrBasic::OnClick, &TQo_GrBasic::OnClickTag},
      {"MouseDown", [](TQo_GrBasic& w) { w.MouseDown(0, 0, 0); }, &TQo_GrBasic::OnMouseDown,
       &TQo_GrBasic::OnMouseDownTag},
      {"RightMouseUp", [](TQo_GrBasic& w) { w.RightMouseUp(0, 0, 0); }, &TQo_GrBasic::OnRightClick,
       &TQo_GrBasic::OnRightClickTag},
      {"RightMouseDown", [](TQo_GrBasic& w) { w.RightMouseDown(0, 0, 0); }, &TQo_GrBasic::OnRightMouseDown,
       &TQo_GrBasic::OnRightMouseDownTag},
      {"DblClick", [](TQo_GrBasic& w) { w.DblClick(); }, nullptr, &TQo_GrBasic::OnDblClickTag},
      {"WheelUp", [&](TQo_GrBasic& w) { w.MouseWheelUp(0, {}, handled); }, &TQo_GrBasic::OnWheelUp, nullptr},
      {"WheelDown", [&](TQo_GrBasic& w) { w.MouseWheelDown(0, {}, handled); }, &TQo_GrBasic::OnWheelDown, nullptr},
  };
  for (const Slot& s : slots) {
    TQo_GrBasic window;
    TQo_GrBasic w(&window);
    w.Tag = 42;
    std::vector<std::string> fired;
    if (s.plain) w.*s.plain = [&] { fired.push_back("plain"); };
    if (s.tagged) w.*s.tagged = [&](int32_t tag) { fired.push_back("tag " + std::to_string(tag)); };
    std::vector<std::string> expected;
    if (s.plain) expected.push_back("plain");
    if (s.tagged) expected.push_back("tag 42");

    s.call(w);
    EXPECT_EQ(fired, expected) << s.name;
    fired.clear();
    window.SetVisible(0);  // a hidden window: nothing, even called directly
    s.call(w);
    window.SetVisible(1);
    w.SetVisible(0);  // a hidden widget: nothing
    s.call(w);
    EXPECT_TRUE(fired.empty()) << s.name;
    EXPECT_FALSE(handled) << s.name;
  }
  // Unset events are skipped.
  TQo_GrBasic bare;
  bare.MouseUp(0, 0, 0);
  bare.DblClick();
}

TEST(HintBoxTest, BoxAndTextPlaceWithTheScreenClamps) {
  struct Case {
    int32_t sx, sy, bytes;
    TRect box;
    TPoint text;
  };
  const Case cases[] = {
      // A 10-byte hint: 87 x 23, 26 pixels above the widget.
      {100, 100, 10, {99, 74, 186, 97}, {102, 78}},
      // At the right edge: moved left so its right edge is 2 inside the screen.
      {780, 100, 10, {711, 74, 798, 97}, {714, 78}},
      // Left of the screen: starts at 2.
      {-20, 100, 2, {2, 74, 25, 97}, {5, 78}},
      // At the top: 50 pixels down.
      {100, 10, 1, {99, 34, 114, 57}, {102, 38}},
      // Wider than the screen: both clamps, the text stays 3 inside the box.
      {10, 100, 120, {2, 74, 969, 97}, {5, 78}},
  };
  for (const Case& c : cases) {
    const widgets::THintBox b = widgets::PlaceHintBox(c.sx, c.sy, c.bytes, 800);
    EXPECT_EQ(b.Box, c.box) << c.sx << "," << c.sy;
    EXPECT_EQ(b.Text, c.text) << c.sx << "," << c.sy;
  }
}

// The hint box is the translucent fill at the shared level with a 1-pixel
// frame, and its text goes to the writer with the hint's arguments.
TEST_F(WidgetBaseTest, HoveredWidgetDrawsItsHintPixelExact) {
  Probe* win = Window("win", 10, 60, 100, 40);
  auto* w = new Probe(Calls, "w", win);
  w->SetPos(20, 10);  // screen (30, 70)
  w->SetSize(20, 10);
  w->SetHint("abc");
  h.Move(35, 75);
  h.Frame();
  ASSERT_EQ(h.Device.FStopObject, w);

  // Box: left 29, top 44, 31 x 23.
  uint16_t fill = kWidgetBaseSky;
  media::FillRectAlpha16(1, 1, &fill, 2, 0, 0, 1, 1, media::ColorToARGB(200, 0xF98B3D), false);
  const uint16_t frame = Rgb565(0, 0, 31);  // 0xFF0000 is blue in a Windows colour value
  EXPECT_EQ(h.Main.At(28, 50), kWidgetBaseSky);
  EXPECT_EQ(h.Main.At(29, 44), frame);
  EXPECT_EQ(h.Main.At(59, 66), frame);
  EXPECT_EQ(h.Main.At(29, 55), frame);
  EXPECT_EQ(h.Main.At(45, 44), frame);
  EXPECT_EQ(h.Main.At(30, 45), fill);
  EXPECT_EQ(h.Main.At(58, 65), fill);
  EXPECT_EQ(h.Main.At(60, 50), kWidgetBaseSky);
  EXPECT_EQ(h.Main.At(40, 67), kWidgetBaseSky);

  ASSERT_EQ(h.Texts.size(), 1u);
  const media::TTextOutCall& t = h.Texts[0];
  EXPECT_EQ((std::vector<int64_t>{t.Size, t.X, t.Y, t.Effect, t.TextColor, t.EffectColor, t.WrapWidth, t.LineHeight}),
            (std::vector<int64_t>{16, 32, 48, 2, 0xFFFFFF, 0, 400, 16}));
  EXPECT_EQ(t.Text, "abc");

  // No hint for a hidden widget or an empty text.
  h.Texts.clear();
  w->Hint.clear();
  h.Frame();
  EXPECT_TRUE(h.Texts.empty());
}

// A widget whose direct parent lives on the side surface draws its hint there.
TEST_F(WidgetBaseTest, HintOfASideWindowChildGoesToTheSideSurface) {
  auto* side = new Probe(Calls, "side");
  side->Role = TWindowRole::SideChatOutput;
  side->SetSize(100, 80);
  h.SideUI.Register(side);
  auto* w = new Probe(Calls, "w", side);
  w->SetPos(10, 40);
  w->SetSize(10, 10);
  w->SetHint("x");
  h.Main.Fill(kWidgetBaseSky);
  h.SideMove(12, 42);
  h.SideFrame();
  ASSERT_EQ(h.SideDevice.FStopObject, w);
  EXPECT_EQ(h.Side.At(9, 14), Rgb565(0, 0, 31));  // frame corner
  for (int32_t y = 0; y < h.Main.Height(); ++y)
    for (int32_t x = 0; x < h.Main.Width(); ++x) ASSERT_EQ(h.Main.At(x, y), kWidgetBaseSky) << x << "," << y;
}

}  // namespace
}  // namespace widgets_test
