#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "media/frame/frame_loop.h"
#include "platform/backend.h"
#include "platform/headless/headless_backend.h"
#include "platform/sdl2/test_events.h"
#include "platform/system/clock.h"

namespace platform {
namespace {

std::vector<InputKind> PolledKinds(Display& display) {
  MessageQueue queue;
  display.PollEvents(queue);
  std::vector<InputKind> kinds;
  Message m;
  while (queue.Peek(m)) {
    EXPECT_EQ(m.Id, kInputMessage);
    kinds.push_back(m.Input.Kind);
  }
  return kinds;
}

// A real window nobody sees, drawn in software.
std::unique_ptr<Backend> OffscreenBackend() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  return CreateSdl2Backend(Sdl2Options{});
}

TEST(WindowEvents, SdlFocusAndCloseBecomeEventsInOrder) {
  std::unique_ptr<Backend> backend = OffscreenBackend();
  Display& display = backend->MainDisplay();
  PolledKinds(display);  // whatever the window's creation produced
  sdl2_test::PushWindowFocus(false);
  sdl2_test::PushWindowFocus(true);
  sdl2_test::PushWindowClose();
  const std::vector<InputKind> want = {InputKind::FocusLost, InputKind::FocusGained, InputKind::CloseRequest};
  EXPECT_EQ(PolledKinds(display), want);
  EXPECT_TRUE(display.CloseRequested());
  display.DeclineClose();
  EXPECT_FALSE(display.CloseRequested());
  sdl2_test::PushQuit();
  EXPECT_EQ(PolledKinds(display), std::vector<InputKind>{InputKind::CloseRequest});
  EXPECT_TRUE(display.CloseRequested());
}

// A press and its release polled together: the press still says which button
// is held, the release that it no longer is, whatever the state after the poll.
TEST(WindowEvents, SdlButtonEventsCarryTheirOwnButtonAsItStood) {
  std::unique_ptr<Backend> backend = OffscreenBackend();
  Display& display = backend->MainDisplay();
  PolledKinds(display);
  sdl2_test::PushMouseButton(1, true, 1, 10, 10);
  sdl2_test::PushMouseButton(3, true, 1, 10, 10);
  sdl2_test::PushMouseButton(1, false, 1, 10, 10);
  sdl2_test::PushMouseButton(1, true, 2, 10, 10);
  MessageQueue queue;
  display.PollEvents(queue);
  struct Want {
    InputKind Kind;
    uint8_t Held;
  };
  const Want wants[] = {{InputKind::MouseDown, kLeftDown},
                        {InputKind::MouseDown, kRightDown},
                        {InputKind::MouseUp, 0},
                        {InputKind::MouseDoubleClick, kLeftDown}};
  Message m;
  for (const Want& want : wants) {
    ASSERT_TRUE(queue.Peek(m));
    EXPECT_EQ(m.Input.Kind, want.Kind);
    EXPECT_EQ(m.Input.Shift & want.Held, want.Held) << static_cast<int>(want.Kind);
    if (want.Kind == InputKind::MouseUp) EXPECT_EQ(m.Input.Shift & kLeftDown, 0);
  }
}

// What a key makes as the editors read it: Backspace's own character, and an
// input method's commit behind the process key (which ends a paste's wait
// for the paste chord's character).
TEST(WindowEvents, SdlKeysMakeTheCharactersTheEditorsWaitFor) {
  std::unique_ptr<Backend> backend = OffscreenBackend();
  Display& display = backend->MainDisplay();
  PolledKinds(display);
  const auto polled = [&display] {
    MessageQueue queue;
    display.PollEvents(queue);
    std::vector<std::string> out;
    Message m;
    while (queue.Peek(m)) {
      if (m.Input.Kind == InputKind::KeyDown) out.push_back("down " + std::to_string(m.Input.Key));
      if (m.Input.Kind == InputKind::KeyUp) out.push_back("up " + std::to_string(m.Input.Key));
      if (m.Input.Kind == InputKind::Text) out.push_back("text " + m.Input.Text);
    }
    return out;
  };
  using Events = std::vector<std::string>;
  ASSERT_TRUE(sdl2_test::PushKey("Backspace", true));
  ASSERT_TRUE(sdl2_test::PushKey("Backspace", false));
  EXPECT_EQ(polled(), (Events{"down 8", "text \x08", "up 8"}));
  ASSERT_TRUE(sdl2_test::PushKey("V", true, kCtrlDown));
  ASSERT_TRUE(sdl2_test::PushKey("V", false, kCtrlDown));
  EXPECT_EQ(polled(), (Events{"down 86", "up 86"}));
  // An input method's commit, after the paste chord's release.
  sdl2_test::PushText("\xE4\xB8\xAD");  // U+4E2D
  EXPECT_EQ(polled(), (Events{"down 229", "text \xA4\xA4", "up 229"}));
  // A key's own text comes as it always did.
  ASSERT_TRUE(sdl2_test::PushKey("A", true));
  sdl2_test::PushText("a");
  ASSERT_TRUE(sdl2_test::PushKey("A", false));
  EXPECT_EQ(polled(), (Events{"down 65", "text a", "up 65"}));
  // A chord's text stays unsaid: Ctrl+1 is a shortcut, not a "1".
  ASSERT_TRUE(sdl2_test::PushKey("1", true, kCtrlDown));
  sdl2_test::PushText("1");
  ASSERT_TRUE(sdl2_test::PushKey("1", false, kCtrlDown));
  EXPECT_EQ(polled(), (Events{"down 49", "up 49"}));
}

// Window events change no key, button or pointer position.
TEST(WindowEvents, LeaveTheInputStateAlone) {
  InputState state;
  InputEvent key;
  key.Kind = InputKind::KeyDown;
  key.Key = VK_MENU;
  InputEvent move;
  move.Kind = InputKind::MouseMove;
  move.X = 30;
  move.Y = 40;
  state.Apply(key);
  state.Apply(move);
  for (InputKind kind : {InputKind::FocusGained, InputKind::FocusLost, InputKind::CloseRequest}) {
    InputEvent window;
    window.Kind = kind;
    window.Key = VK_MENU;  // carries nothing: a stray field must not count
    state.Apply(window);
    EXPECT_TRUE(state.IsKeyDown(VK_MENU));
    EXPECT_EQ(state.MouseX(), 30);
    EXPECT_EQ(state.MouseY(), 40);
  }
}

// The scripted close box sets the flag at once and reaches the loop's handler
// as an event; a handler that declines keeps the loop running, and without a
// handler the loop ends.
TEST(WindowEvents, ADeclinedCloseKeepsTheLoopRunning) {
  TestClock clock;
  ScopedClock useClock(clock);
  HeadlessBackend backend(64, 48);
  media::FrameLoop loop(backend.MainDisplay(), 64, 48);
  int closes = 0;
  loop.SetMessageHandler([&](const Message& message) {
    if (message.Id != kInputMessage || message.Input.Kind != InputKind::CloseRequest) return;
    ++closes;
    backend.MainDisplay().DeclineClose();
  });
  backend.Headless().RequestClose();
  EXPECT_TRUE(backend.MainDisplay().CloseRequested());
  // As a window's loop meets it: polled and handled before the next check.
  backend.MainDisplay().PollEvents(loop.Queue());
  loop.Drain();
  EXPECT_EQ(closes, 1);
  loop.RunStepped(3);
  EXPECT_EQ(loop.FrameCount(), 3u);

  loop.SetMessageHandler({});
  backend.Headless().RequestClose();
  loop.RunStepped(3);
  EXPECT_EQ(loop.FrameCount(), 3u);
}

}  // namespace
}  // namespace platform
