/*
 * Opens SDL windows through CreateSdl2Backend and checks both directions of traffic: frames
 * written under a display lock and then presented, and SDL events pushed in by the inject helpers
 * and read back as the program's own input events. The fixture sets the driver variables before it
 * makes a backend, because SDL reads them while starting up, and each of its tests gets a backend
 * of its own. The Sdl2Library tests do without the fixture, since they must change the library
 * name or the environment before any backend is made.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/sdl2/test_events.h"

namespace platform {
namespace {

namespace inject = sdl2_test;

// A real window on SDL's offscreen driver, so it runs without a screen.
class Sdl2Window : public ::testing::Test {
 protected:
  void SetUp() override {
    // The final 0 keeps a value that is already set, so the tests can be run on another driver
    // from outside.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The software renderer: the GL drivers keep allocations after they are
    // unloaded, which the leak checker would blame on this test.
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    Sdl2Options options;
    // The Big5 bytes of 中, so that the window is made with a title outside ASCII.
    options.Title = "\xA4\xA4";
    backend_ = CreateSdl2Backend(options);
  }

  // Runs one round of event polling into a fresh queue and empties it, so a test sees just what
  // came since its last call. A message of another kind fails the test but is still listed.
  std::vector<InputEvent> Poll() {
    MessageQueue queue;
    backend_->MainDisplay().PollEvents(queue);
    std::vector<InputEvent> events;
    Message m;
    while (queue.Peek(m)) {
      EXPECT_EQ(m.Id, kInputMessage);
      events.push_back(m.Input);
    }
    return events;
  }

  std::unique_ptr<Backend> backend_;
};

// The window's library is loaded when a window is first asked for: without
// it no window is made and the reason names the library; with it (loaded on a
// thread started beforehand, as a window run does) the window opens.
TEST(Sdl2Library, AMissingLibraryRefusesTheWindowWithItsName) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  SetSdl2Library("libno-such-window-library.so.0");
  // Stands outside the try block: a library that cannot be loaded must not throw here, but later,
  // when the window is asked for.
  StartLoadingSdl2();
  try {
    CreateSdl2Backend({});
    ADD_FAILURE() << "a window without its library";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("cannot load libno-such-window-library.so.0"), std::string::npos) << e.what();
  }
  // The failed load must not stick: with the right name set and loading started again, the same
  // process gets a window. Later tests need this name too.
  SetSdl2Library("libSDL2-2.0.so.0");
  StartLoadingSdl2();
  const std::unique_ptr<Backend> backend = CreateSdl2Backend({});
  ASSERT_TRUE(backend);
  ASSERT_TRUE(backend->MainDisplay().Lock());
  backend->MainDisplay().UnlockAndPresent();
}

// Without a screen and with no driver asked for, the library would fall back
// to a window nobody sees: the window is refused with what to do instead.
TEST(Sdl2Library, NoScreenRefusesTheWindowAndSaysWhatToRun) {
  // Takes a variable out of the environment for the length of a scope and puts it back afterwards.
  struct SavedEnv {
    explicit SavedEnv(const char* name) : Name(name) {
      if (const char* v = getenv(name)) Value = v;
      unsetenv(name);
    }
    ~SavedEnv() {
      if (Value) setenv(Name, Value->c_str(), 1);
    }
    const char* Name;
    // Empty when the variable was not set, which is different from set to an empty string; the
    // destructor then leaves it unset.
    std::optional<std::string> Value;
  };
  // All three have to go: the first asks for a driver by name, the other two point to an X or
  // Wayland screen. They are declared ahead of the backend, so it is destroyed before the
  // environment comes back.
  const SavedEnv driver("SDL_VIDEODRIVER"), x("DISPLAY"), wayland("WAYLAND_DISPLAY");
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  StartLoadingSdl2();
  // Lives outside the try block so that the window is still open when its driver is asked for
  // below.
  std::unique_ptr<Backend> backend;
  try {
    backend = CreateSdl2Backend({});
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("no display to open a window on"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("--headless"), std::string::npos) << e.what();
    return;
  }
  // Reached only when a window did open. Some drivers need neither variable to find a screen, and
  // on such a machine the test proves nothing, so it is skipped.
  const std::string_view used = inject::VideoDriver();
  if (used != "offscreen" && used != "dummy") GTEST_SKIP() << "this machine has a screen of its own: " << used;
  ADD_FAILURE() << "a window nobody sees, on " << used;
}

TEST_F(Sdl2Window, PresentsA32BitFrameOfTheBackBufferSize) {
  Display& display = backend_->MainDisplay();
  // The second pass shows that presenting releases the lock, so the next frame can take it.
  for (int frame = 0; frame < 2; ++frame) {
    auto lock = display.Lock();
    ASSERT_TRUE(lock);
    EXPECT_EQ(lock->Bits, 32);
    EXPECT_EQ(lock->Width, 800);
    EXPECT_EQ(lock->Height, 600);
    ASSERT_GE(lock->Pitch, 800 * 4);
    // A frame already locked cannot be locked again.
    EXPECT_FALSE(display.Lock());
    // The last pixel of the frame: with the smallest pitch, 3200, it starts at 599 * 3200 + 799 *
    // 4 = 1919996, the final four bytes of 1920000.
    auto* last = static_cast<uint8_t*>(lock->Pixels) + 599 * lock->Pitch + 799 * 4;
    std::fill(last, last + 4, uint8_t{0xFF});  // the whole frame is writable
    display.UnlockAndPresent();
  }
  ASSERT_TRUE(display.SetFrameSize(1024, 748));
  auto lock = display.Lock();
  ASSERT_TRUE(lock);
  EXPECT_EQ(lock->Width, 1024);
  EXPECT_EQ(lock->Height, 748);
  display.UnlockAndPresent();
  // A height of zero is refused.
  EXPECT_FALSE(display.SetFrameSize(1024, 0));
}

// After a whole present a band lock gives those rows alone, from the band's
// first row: the window then shows them new and every other row as the whole
// present left it. A new texture starts the count of presents again.
TEST_F(Sdl2Window, ABandPresentAfterAWholeOneShowsTheWholeFrame) {
  Display& display = backend_->MainDisplay();
  // Gives each pixel a value of its own: x stays below 4096, so it never touches the bits of y,
  // and 599 << 12 still fits in the low 24 bits.
  const auto first = [](int32_t x, int32_t y) { return uint32_t(y) << 12 | uint32_t(x); };
  // Flips all 24 colour bits, so a row left over from the wrong present differs at every pixel.
  const auto second = [&](int32_t x, int32_t y) { return first(x, y) ^ 0x00FFFFFFu; };
  // The lock's memory begins at its own first row while the colours depend on the row in the
  // window, so `top` carries the difference: row 0 of the band from 100 is coloured as row 100.
  const auto write = [](const FrameLock& lock, int32_t top, auto colour) {
    for (int32_t r = 0; r < lock.Height; ++r) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(lock.Pixels) + ptrdiff_t{r} * lock.Pitch);
      for (int32_t x = 0; x < lock.Width; ++x) row[x] = colour(x, top + r);
    }
  };
  EXPECT_EQ(display.KeptFrame(), 0u);
  auto whole = display.Lock();
  ASSERT_TRUE(whole);
  write(*whole, 0, first);
  display.UnlockAndPresent();
  EXPECT_EQ(display.KeptFrame(), 1u);
  // Rows run from top up to but not including bottom. Refused here are a negative top, an empty
  // range, a reversed one, and two that end past row 600.
  for (auto [top, bottom] : {std::pair{-1, 2}, {2, 2}, {3, 2}, {0, 601}, {600, 601}}) {
    EXPECT_FALSE(display.LockRows(top, bottom)) << top << ".." << bottom;
  }
  auto band = display.LockRows(100, 150);
  ASSERT_TRUE(band);
  EXPECT_EQ(band->Bits, 32);
  EXPECT_EQ(band->Width, 800);
  EXPECT_EQ(band->Height, 50);
  ASSERT_GE(band->Pitch, 800 * 4);
  // While the band is held, neither another lock nor a change of frame size is granted.
  EXPECT_FALSE(display.Lock());
  EXPECT_FALSE(display.SetFrameSize(1024, 748));
  write(*band, 100, second);
  display.UnlockAndPresent();
  EXPECT_EQ(display.KeptFrame(), 2u);

  // Read back from the window itself, since the band's lock covers 50 rows and could not show what
  // became of the others.
  const std::vector<uint32_t> shown = inject::ShownPixels(inject::NewestWindowId());
  ASSERT_EQ(shown.size(), 800u * 600u);
  size_t wrong = 0;
  for (int32_t y = 0; y < 600; ++y) {
    for (int32_t x = 0; x < 800; ++x) {
      // The top byte of a 32-bit pixel carries no colour here and is left out on both sides.
      const uint32_t want = (y >= 100 && y < 150 ? second(x, y) : first(x, y)) & 0x00FFFFFFu;
      // The count goes up at each mismatch but only the first is printed; a bad present could
      // otherwise bring 480000 messages.
      if ((shown[size_t(y) * 800 + x] & 0x00FFFFFFu) != want && wrong++ == 0)
        ADD_FAILURE() << "first at " << x << "," << y;
    }
  }
  EXPECT_EQ(wrong, 0u);

  // A refused size keeps the texture and its count; the accepted one below starts from zero.
  EXPECT_FALSE(display.SetFrameSize(1024, 0));
  EXPECT_EQ(display.KeptFrame(), 2u);
  ASSERT_TRUE(display.SetFrameSize(1024, 748));
  EXPECT_EQ(display.KeptFrame(), 0u);
}

TEST_F(Sdl2Window, TranslatesKeysToVirtualKeyCodes) {
  struct Case {
    const char* sdlName;
    uint16_t vk;
  };
  const Case cases[] = {
      {"A", 'A'},
      {"Z", 'Z'},
      {"0", '0'},
      {"9", '9'},
      {"F1", VK_F1},
      {"F12", VK_F12},
      {"Left", VK_LEFT},
      {"Down", VK_DOWN},
      {"Return", VK_RETURN},
      {"Escape", VK_ESCAPE},
      {"Tab", VK_TAB},
      {"Backspace", VK_BACK},
      {"Delete", VK_DELETE},
      {"Home", VK_HOME},
      {"End", VK_END},
      {"PageUp", VK_PRIOR},
      {"PageDown", VK_NEXT},
      {"Left Shift", VK_SHIFT},
      {"Right Ctrl", VK_CONTROL},
      {"Left Alt", VK_MENU},
      {"Space", VK_SPACE},
      {"Keypad 0", VK_NUMPAD0},
      {"Keypad 9", VK_NUMPAD0 + 9},
      {"Keypad +", VK_ADD},
      {"Keypad Enter", VK_RETURN},
  };
  for (const Case& c : cases) {
    // Shift is held on the press alone, to show that the modifier travels with its event.
    ASSERT_TRUE(inject::PushKey(c.sdlName, true, kShiftDown)) << c.sdlName;
    ASSERT_TRUE(inject::PushKey(c.sdlName, false)) << c.sdlName;
    std::vector<InputEvent> events = Poll();
    // Backspace brings its character between its two key events.
    std::erase_if(events, [](const InputEvent& e) { return e.Kind == InputKind::Text && e.Text == "\x08"; });
    ASSERT_EQ(events.size(), 2u) << c.sdlName;
    EXPECT_EQ(events[0].Kind, InputKind::KeyDown);
    EXPECT_EQ(events[0].Key, c.vk) << c.sdlName;
    // The mask leaves out other bits Shift may carry, such as the double-click one.
    EXPECT_EQ(events[0].Shift & (kShiftDown | kAltDown | kCtrlDown), kShiftDown);
    EXPECT_EQ(events[1].Kind, InputKind::KeyUp);
    EXPECT_EQ(events[1].Key, c.vk);
  }
  ASSERT_TRUE(inject::PushKey("F13", true));  // a key the program does not know
  EXPECT_TRUE(Poll().empty());
}

TEST_F(Sdl2Window, AltEnterTogglesFullScreenAndIsNotPassedOn) {
  Display& display = backend_->MainDisplay();
  // Read rather than assumed, so the test holds whichever mode the window starts in.
  const bool before = display.IsFullScreen();
  ASSERT_TRUE(inject::PushKey("Return", true, kAltDown));
  ASSERT_TRUE(inject::PushKey("Return", false, kAltDown));
  // Neither the press nor the release of Enter may reach the program.
  EXPECT_TRUE(Poll().empty());
  EXPECT_NE(display.IsFullScreen(), before);
  display.ToggleFullScreen();
  EXPECT_EQ(display.IsFullScreen(), before);
}

TEST_F(Sdl2Window, TypedTextArrivesAsBig5) {
  ASSERT_TRUE(inject::PushKey("A", true));
  inject::PushText("中a");
  inject::PushText("\xF0\x9F\x98\x80");  // no Big5 form: dropped
  ASSERT_TRUE(inject::PushKey("A", false));
  std::vector<InputEvent> events = Poll();
  std::erase_if(events, [](const InputEvent& e) { return e.Kind != InputKind::Text; });
  // The two characters of one push stay together in a single event, and the dropped one leaves no
  // empty event behind.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].Kind, InputKind::Text);
  // The literal is split because "a" is a hex digit and would be read as part of the \xA4 escape
  // before it.
  EXPECT_EQ(events[0].Text,
            "\xA4\xA4"
            "a");
}

TEST_F(Sdl2Window, TextTypedWithAltOrCtrlIsASystemKeyNotACharacter) {
  struct Case {
    uint8_t shift;
    bool typed;
  };
  // Alt or Ctrl alone suppresses the character, but both together let it through: Windows layouts
  // report AltGr as that pair, and it is used to type.
  const Case cases[] = {{0, true},
                        {kShiftDown, true},
                        {kAltDown, false},
                        {kCtrlDown, false},
                        {kCtrlDown | kShiftDown, false},
                        {kCtrlDown | kAltDown, true}};
  for (const Case& c : cases) {
    ASSERT_TRUE(inject::PushKey("P", true, c.shift));
    inject::PushText("p");
    ASSERT_TRUE(inject::PushKey("P", false, c.shift));
    size_t texts = 0;
    for (const InputEvent& event : Poll()) texts += event.Kind == InputKind::Text;
    EXPECT_EQ(texts, c.typed ? 1u : 0u) << "shift " << int(c.shift);
  }
}

TEST_F(Sdl2Window, MouseButtonsDoubleClickAndWheel) {
  // SDL numbers the buttons 1 left, 2 middle and 3 right. The argument after the pressed flag is
  // the click count, and a press with 2 becomes a double click in place of a second MouseDown.
  inject::PushMouseMove(10, 20);
  inject::PushMouseButton(1, true, 1, 11, 21);
  inject::PushMouseButton(1, false, 1, 11, 21);
  inject::PushMouseButton(1, true, 2, 12, 22);
  inject::PushMouseButton(3, true, 1, 799, 599);
  inject::PushMouseButton(2, false, 1, 5000, -7);  // outside the window: kept on the frame
  inject::PushMouseButton(4, true, 1, 0, 0);       // a side button the program has no use for
  inject::PushWheel(-2);
  std::vector<InputEvent> events = Poll();
  // Eight events go in and seven come out, as the side button is dropped.
  ASSERT_EQ(events.size(), 7u);
  struct Want {
    InputKind kind;
    MouseButton button;
    int32_t x, y;
  };
  // Covers the first six events; the wheel is checked on its own below. The release at 5000,-7 is
  // pulled to the nearest edge, 799,0.
  const Want want[] = {
      {InputKind::MouseMove, MouseButton::Left, 10, 20},    {InputKind::MouseDown, MouseButton::Left, 11, 21},
      {InputKind::MouseUp, MouseButton::Left, 11, 21},      {InputKind::MouseDoubleClick, MouseButton::Left, 12, 22},
      {InputKind::MouseDown, MouseButton::Right, 799, 599}, {InputKind::MouseUp, MouseButton::Middle, 799, 0},
  };
  for (size_t i = 0; i < std::size(want); ++i) {
    EXPECT_EQ(events[i].Kind, want[i].kind) << i;
    EXPECT_EQ(events[i].Button, want[i].button) << i;
    EXPECT_EQ(events[i].X, want[i].x) << i;
    EXPECT_EQ(events[i].Y, want[i].y) << i;
  }
  EXPECT_TRUE(events[3].Shift & kDoubleClick);
  EXPECT_EQ(events[6].Kind, InputKind::MouseWheel);
  EXPECT_EQ(events[6].WheelDelta, -2 * kWheelDelta);
}

TEST_F(Sdl2Window, QuitAsksToClose) {
  EXPECT_FALSE(backend_->MainDisplay().CloseRequested());
  inject::PushQuit();
  // The events are not looked at; the call is there so that the display takes in the pushed quit.
  Poll();
  EXPECT_TRUE(backend_->MainDisplay().CloseRequested());
}

}  // namespace
}  // namespace platform
