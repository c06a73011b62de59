/*
 * Checks how a frame is scaled into a window and positions are mapped back, the bounds of a 16-bit
 * pixel surface, the lock and present cycle of a headless display, and the tracking of key and
 * pointer state. The display tests lock to get a pixel pointer, write through it, call
 * UnlockAndPresent, and then read the pixels and counters back. Scripted input is pushed into the
 * display, moved by PollEvents into a MessageQueue and taken out with Peek.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/backend.h"
#include "platform/devices/display.h"
#include "platform/devices/input.h"
#include "platform/devices/surface.h"
#include "platform/headless/headless_backend.h"

namespace platform {
namespace {

TEST(Viewport, FitsTheFrameKeepingItsAspect) {
  struct Case {
    int32_t windowW, windowH;
    ScaleMode mode;
    Viewport want;
  };
  // Smooth takes the tighter side and centres the rest: at 1920x1080 the height allows 1080 * 800
  // / 600 = 1440 columns, leaving (1920 - 1440) / 2 = 240 on the left. A window with a zero or
  // negative side gives an all-zero viewport.
  const Case cases[] = {
      {800, 600, ScaleMode::Integer, {0, 0, 800, 600}},
      {1600, 1200, ScaleMode::Integer, {0, 0, 1600, 1200}},
      {1700, 1300, ScaleMode::Integer, {50, 50, 1600, 1200}},  // 2x, centred
      {1920, 1080, ScaleMode::Integer, {560, 240, 800, 600}},  // 2x does not fit the height
      {600, 450, ScaleMode::Integer, {0, 0, 600, 450}},        // below 1x: smooth
      {1920, 1080, ScaleMode::Smooth, {240, 0, 1440, 1080}},
      {1000, 1000, ScaleMode::Smooth, {0, 125, 1000, 750}},
      {0, 600, ScaleMode::Smooth, {0, 0, 0, 0}},
      {-5, 600, ScaleMode::Integer, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitViewport(c.windowW, c.windowH, 800, 600, c.mode), c.want) << c.windowW << "x" << c.windowH;
  }
}

TEST(Viewport, MapsWindowPositionsIntoTheFrame) {
  // An 800x600 frame drawn at exactly 2x, so two window pixels share one frame pixel: x 2159 gives
  // (2159 - 560) / 2 = 799, the last column.
  const Viewport view{560, 240, 1600, 1200};
  struct Case {
    int32_t x, y, wantX, wantY;
  };
  const Case cases[] = {
      {560, 240, 0, 0},       {561, 241, 0, 0},   {562, 242, 1, 1},
      {2159, 1439, 799, 599}, {10, 10, 0, 0},  // letterbox: kept inside the frame
      {5000, 5000, 799, 599}, {-100000, 3, 0, 0},
  };
  for (const Case& c : cases) {
    // WindowToFrame overwrites its arguments, so copies keep the case's own values for the failure
    // message.
    int32_t x = c.x, y = c.y;
    WindowToFrame(view, 800, 600, x, y);
    EXPECT_EQ(x, c.wantX) << c.x;
    EXPECT_EQ(y, c.wantY) << c.y;
  }
}

TEST(Surface, KeepsRoomForTheLargestSize) {
  Surface s;
  EXPECT_EQ(s.Width(), 800);
  // Pitch counts bytes, not pixels: 800 pixels of 2 bytes each.
  EXPECT_EQ(s.Pitch(), 1600);
  ASSERT_TRUE(s.Resize(1024, 748));
  EXPECT_EQ(s.Pitch(), 2048);
  ASSERT_TRUE(s.Resize(1024, 768));
  s.Pixels()[1024 * 768 - 1] = 0xFFFF;  // the very last pixel of the allocation
  EXPECT_EQ(s.Pixel(1023, 767), 0xFFFF);
  EXPECT_EQ(s.Pixel(1024, 0), 0);
  EXPECT_EQ(s.Pixel(-1, 0), 0);
  // Each pair breaks one bound: a side below 1, a width above 1024 or a height above 768. Resize
  // reports this by returning false, the constructor by throwing.
  for (auto [w, h] : {std::pair{0, 600}, {-1, 600}, {800, -600}, {1025, 600}, {800, 769}}) {
    EXPECT_FALSE(s.Resize(w, h)) << w << "x" << h;
    EXPECT_THROW(Surface(w, h), std::invalid_argument);
  }
  // The refused sizes above left the surface as it was.
  EXPECT_EQ(s.Width(), 1024);
  s.Clear();
  EXPECT_EQ(s.Pixel(1023, 767), 0);
}

// A band lock writes those rows alone, from the band's first row; the rest of
// the frame keeps the last present, which the present count names until the
// frame is made anew.
TEST(HeadlessDisplay, ABandLockWritesItsRowsAndKeepsTheRest) {
  HeadlessBackend backend(8, 4);
  HeadlessDisplay& display = backend.Headless();
  EXPECT_EQ(display.KeptFrame(), 0u);
  auto whole = display.Lock();
  ASSERT_TRUE(whole);
  // Every pixel gets its own value, y * 8 + x + 1, so the check after the band write can tell
  // exactly which ones changed.
  for (int32_t i = 0; i < 32; ++i) static_cast<uint16_t*>(whole->Pixels)[i] = static_cast<uint16_t>(i + 1);
  display.UnlockAndPresent();
  EXPECT_EQ(display.KeptFrame(), 1u);
  // The bottom row is exclusive, so {2, 2} is empty and {0, 5} runs past the four rows. A refused
  // band leaves no lock behind, or the valid one below would fail.
  for (auto [top, bottom] : {std::pair{-1, 2}, {2, 2}, {3, 2}, {0, 5}, {4, 5}}) {
    EXPECT_FALSE(display.LockRows(top, bottom)) << top << ".." << bottom;
  }
  auto band = display.LockRows(1, 3);
  ASSERT_TRUE(band);
  EXPECT_EQ(band->Width, 8);
  EXPECT_EQ(band->Height, 2);
  EXPECT_EQ(band->Pitch, 16);
  EXPECT_FALSE(display.Lock());
  EXPECT_FALSE(display.LockRows(0, 1));
  // Index 0 is the first pixel of row 1, and the pitch equals the 8-pixel width, so 16 writes in a
  // row fill rows 1 and 2.
  for (int32_t i = 0; i < 16; ++i) static_cast<uint16_t*>(band->Pixels)[i] = 0xF800;
  display.UnlockAndPresent();
  EXPECT_EQ(display.KeptFrame(), 2u);
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 8; ++x)
      ASSERT_EQ(display.Pixel(x, y), y == 1 || y == 2 ? 0xF800 : y * 8 + x + 1) << x << "," << y;
  EXPECT_FALSE(display.SetFrameSize(0, 4));
  EXPECT_EQ(display.KeptFrame(), 2u);
  // Even an unchanged size makes the frame anew and resets the kept count, while the refused size
  // above left it at 2.
  ASSERT_TRUE(display.SetFrameSize(8, 4));
  EXPECT_EQ(display.KeptFrame(), 0u);
}

TEST(HeadlessDisplay, LocksOnceAndHandsOverScriptedInput) {
  HeadlessBackend backend(8, 4);
  HeadlessDisplay& display = backend.Headless();
  auto frame = display.Lock();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->Bits, 16);
  EXPECT_EQ(frame->Pitch, 16);
  EXPECT_FALSE(display.Lock());
  EXPECT_FALSE(display.SetFrameSize(4, 4));  // not while locked
  // Index 31 is the last pixel of the 8x4 frame, column 7 of row 3.
  static_cast<uint16_t*>(frame->Pixels)[3 * 8 + 7] = 0xF800;
  display.UnlockAndPresent();
  EXPECT_EQ(display.Pixel(7, 3), 0xF800);
  EXPECT_EQ(display.PresentCount(), 1u);
  EXPECT_FALSE(display.SetFrameSize(0, 4));
  EXPECT_TRUE(display.SetFrameSize(4, 2));
  EXPECT_EQ(display.Frame().size(), 8u);
  EXPECT_THROW(HeadlessDisplay(-1, 1), std::invalid_argument);
  EXPECT_TRUE(CreateHeadlessBackend(800, 600));

  InputEvent key;
  key.Kind = InputKind::KeyDown;
  key.Key = VK_F1;
  InputEvent text;
  text.Kind = InputKind::Text;
  text.Text = "\xA4\xA4";
  display.PushInput(key);
  display.PushInput(text);
  MessageQueue queue;
  display.PollEvents(queue);
  Message m;
  // Peek removes the message it returns, so the events come out in the order pushed and a third
  // call finds nothing.
  ASSERT_TRUE(queue.Peek(m));
  EXPECT_EQ(m.Id, kInputMessage);
  EXPECT_EQ(m.Input.Key, VK_F1);
  ASSERT_TRUE(queue.Peek(m));
  EXPECT_EQ(m.Input.Text, "\xA4\xA4");
  EXPECT_FALSE(queue.Peek(m));
}

TEST(InputState, FollowsKeysButtonsAndPosition) {
  InputState state;
  auto ev = [](InputKind kind, uint16_t key, MouseButton button = MouseButton::Left, int32_t x = 0, int32_t y = 0) {
    InputEvent e;
    e.Kind = kind;
    e.Key = key;
    e.Button = button;
    e.X = x;
    e.Y = y;
    return e;
  };
  state.Apply(ev(InputKind::KeyDown, VK_SHIFT));
  state.Apply(ev(InputKind::KeyDown, 'A'));
  state.Apply(ev(InputKind::KeyUp, 'A'));
  state.Apply(ev(InputKind::KeyDown, 0xFFFF));  // out of range: ignored
  EXPECT_TRUE(state.IsKeyDown(VK_SHIFT));
  EXPECT_FALSE(state.IsKeyDown('A'));
  EXPECT_FALSE(state.IsKeyDown(0xFFFF));

  // A double click counts as a press: the button is held until its MouseUp, and the position is
  // taken from the event.
  state.Apply(ev(InputKind::MouseDoubleClick, 0, MouseButton::Right, 10, 20));
  EXPECT_TRUE(state.IsButtonDown(MouseButton::Right));
  EXPECT_EQ(state.MouseX(), 10);
  EXPECT_EQ(state.MouseY(), 20);
  state.Apply(ev(InputKind::MouseMove, 0, MouseButton::Left, 30, 40));
  state.Apply(ev(InputKind::MouseUp, 0, MouseButton::Right, 31, 41));
  EXPECT_FALSE(state.IsButtonDown(MouseButton::Right));
  EXPECT_EQ(state.MouseX(), 31);
  state.Apply(ev(InputKind::KeyDown, 'B', MouseButton::Left, 99, 99));  // keys carry no position
  EXPECT_EQ(state.MouseX(), 31);
}

}  // namespace
}  // namespace platform
