// The second top-level window: shown, placed and sized by the program, its
// frame read back, and its input, close box and resizes arriving through the
// main display marked as its own; headless and on a real (offscreen) window.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <vector>

#include "platform/backend.h"
#include "platform/headless/headless_backend.h"
#include "platform/sdl2/test_events.h"

namespace platform {
namespace {

std::vector<InputEvent> Polled(Display& display) {
  MessageQueue queue;
  display.PollEvents(queue);
  std::vector<InputEvent> out;
  Message m;
  while (queue.Peek(m)) out.push_back(m.Input);
  return out;
}

TEST(SideWindow, HeadlessFrameIsItsOwnAndItsInputIsMarked) {
  HeadlessBackend backend(64, 48);
  HeadlessSideWindow& side = backend.Side();
  EXPECT_EQ(backend.SideDisplay(), &side);
  EXPECT_FALSE(side.Visible());
  EXPECT_FALSE(side.Lock());  // no frame before a size
  ASSERT_TRUE(side.SetClientSize(30, 20));
  EXPECT_FALSE(side.SetClientSize(0, 20));
  side.Place(810, 5);
  side.Show();
  EXPECT_TRUE(side.Visible());
  EXPECT_TRUE(side.Foreground());
  EXPECT_EQ(side.ClientRect(), (WindowRect{810, 5, 30, 20}));
  std::optional<FrameLock> frame = side.Lock();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->Width, 30);
  EXPECT_EQ(frame->Bits, 16);
  EXPECT_FALSE(side.Lock());  // once at a time
  static_cast<uint16_t*>(frame->Pixels)[30 * 2 + 3] = 0x1234;
  side.UnlockAndPresent();
  EXPECT_EQ(side.Pixel(3, 2), 0x1234);
  EXPECT_EQ(backend.Headless().Pixel(3, 2), 0);  // the main frame is apart
  EXPECT_EQ(side.PresentCount(), 1u);

  InputEvent press;
  press.Kind = InputKind::MouseDown;
  press.X = 4;
  side.PushInput(press);
  side.UserResize(100, 80);
  side.RequestClose();
  const std::vector<InputEvent> events = Polled(backend.MainDisplay());
  ASSERT_EQ(events.size(), 3u);
  for (const InputEvent& e : events) EXPECT_EQ(e.Window, kSideWindow);
  EXPECT_EQ(events[0].Kind, InputKind::MouseDown);
  EXPECT_EQ(events[1].Kind, InputKind::Resized);
  EXPECT_EQ(events[1].X, 100);
  EXPECT_EQ(events[1].Y, 80);
  EXPECT_EQ(events[2].Kind, InputKind::CloseRequest);
  // The side window's close box is not the program's.
  EXPECT_FALSE(backend.MainDisplay().CloseRequested());
  side.Hide();
  EXPECT_FALSE(side.Foreground());
}

// The side window's pointer never moves the main window's.
TEST(SideWindow, ItsMouseLeavesTheMainInputStateAlone) {
  InputState state;
  InputEvent move;
  move.Kind = InputKind::MouseMove;
  move.X = 30;
  state.Apply(move);
  move.X = 99;
  move.Window = kSideWindow;
  state.Apply(move);
  EXPECT_EQ(state.MouseX(), 30);
}

TEST(SideWindow, SdlWindowShowsSizesAndDeliversItsOwnEvents) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  std::unique_ptr<Backend> backend = CreateSdl2Backend(Sdl2Options{});
  SideWindow* side = backend->SideDisplay();
  ASSERT_NE(side, nullptr);
  Display& main = backend->MainDisplay();
  Polled(main);
  ASSERT_TRUE(side->SetClientSize(300, 200));
  side->Place(40, 30);
  side->Show();
  EXPECT_TRUE(side->Visible());
  EXPECT_EQ(side->ClientRect().Width, 300);
  EXPECT_EQ(side->ClientRect().Height, 200);
  EXPECT_EQ(side->MainWindowRect().Width, 800);
  std::optional<FrameLock> frame = side->Lock();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->Width, 300);
  EXPECT_EQ(frame->Bits, 32);
  side->UnlockAndPresent();
  Polled(main);  // what showing and sizing produced

  const uint32_t id = sdl2_test::NewestWindowId();
  sdl2_test::PushMouseButtonTo(id, 1, true, 12, 34);
  sdl2_test::PushWindowResizeTo(id, 320, 240);
  sdl2_test::PushWindowCloseTo(id);
  const std::vector<InputEvent> events = Polled(main);
  ASSERT_EQ(events.size(), 3u);
  for (const InputEvent& e : events) EXPECT_EQ(e.Window, kSideWindow);
  EXPECT_EQ(events[0].Kind, InputKind::MouseDown);
  EXPECT_EQ(events[0].X, 12);  // its own pixels, never scaled to the main frame
  EXPECT_EQ(events[0].Y, 34);
  EXPECT_EQ(events[1].Kind, InputKind::Resized);
  EXPECT_EQ(events[1].X, 320);
  EXPECT_EQ(events[2].Kind, InputKind::CloseRequest);
  EXPECT_FALSE(main.CloseRequested());
  side->Hide();
  EXPECT_FALSE(side->Visible());
}

}  // namespace
}  // namespace platform
