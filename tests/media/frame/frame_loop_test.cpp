/*
 * Runs the frame loop against a display held in memory and checks what reaches it. A test paints
 * the back buffer in a callback that the harness calls once per frame; the loop clears the buffer
 * beforehand and presents it afterwards, and the test then reads the display's pixels. Further
 * tests cover the frame clock, faults, input, resizing, presenting only some rows, and stopping.
 * Log sinks and stop signals are set through free functions outside the harness, so the tests that
 * use them also reset them.
 */
#include "media/frame/frame_loop.h"

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/system/log.h"
#include "platform/system/stop_signals.h"
#include "testkit/headless_frame.h"

namespace {

using platform::Surface;

// A pattern that differs in every pixel of a small frame.
uint16_t PatternAt(int32_t x, int32_t y) { return static_cast<uint16_t>(x * 0x0841 + y * 0x1003 + 1); }

// The pattern's + 1 makes pixel (0,0) differ from the cleared value 0, so a frame that was never
// presented cannot match.
TEST(FrameLoop, PresentsTheBackBufferPixelExact) {
  testkit::HeadlessFrame harness(8, 6);
  const Surface& out = harness.Run(1, [](Surface& s) {
    for (int32_t y = 0; y < s.Height(); ++y)
      for (int32_t x = 0; x < s.Width(); ++x) s.Pixels()[y * s.Width() + x] = PatternAt(x, y);
  });
  EXPECT_EQ(harness.Display().PresentCount(), 1u);
  for (int32_t y = 0; y < 6; ++y) {
    for (int32_t x = 0; x < 8; ++x) {
      ASSERT_EQ(harness.Display().Pixel(x, y), PatternAt(x, y)) << x << "," << y;
      ASSERT_EQ(out.Pixel(x, y), PatternAt(x, y));
    }
  }
}

TEST(FrameLoop, EachFrameStartsClearAndSteppedByTheFrameInterval) {
  // Each frame advances the clock by 30 in unsigned 32-bit arithmetic: 0xFFFFFFE0 + 0x1E =
  // 0xFFFFFFFE, and one more step wraps to 0x1C.
  testkit::HeadlessFrame harness(8, 4, 0xFFFFFFE0u);  // the tick count wraps during the run
  std::vector<uint32_t> clocks;
  std::vector<uint16_t> seenAtStart;
  harness.Run(3, [&](Surface& s) {
    seenAtStart.push_back(s.Pixel(2, 1));
    clocks.push_back(harness.Loop().FrameClock());
    // Marks the same pixel that the next frame reads first, (2,1) in a row of 8. Without the
    // clearing between frames, the second reading would be 0xFFFF.
    s.Pixels()[1 * 8 + 2] = 0xFFFF;
  });
  EXPECT_EQ(clocks, (std::vector<uint32_t>{0xFFFFFFE0u, 0xFFFFFFFEu, 0x1Cu}));
  EXPECT_EQ(seenAtStart, (std::vector<uint16_t>{0, 0, 0}));
  EXPECT_EQ(harness.Loop().FrameCount(), 3u);
  EXPECT_FALSE(harness.Loop().Timer().FramePending());
}

TEST(FrameLoop, AFaultInOneFrameIsLoggedAndTheNextFrameRuns) {
  testkit::HeadlessFrame harness(8, 4);
  std::vector<std::string> errors;
  platform::SetLogSink([&](platform::LogLevel level, const std::string& line) {
    if (level == platform::LogLevel::Error) errors.push_back(line);
  });
  int frame = 0;
  harness.Run(2, [&](Surface& s) {
    s.Pixels()[0] = 0x1234;
    // Thrown after the pixel is written, so the buffer already holds content when the loop catches
    // the fault and goes on to present it.
    if (++frame == 1) throw std::out_of_range("index 9");
  });
  // The sink holds a reference to the local vector, so it has to be removed before the test
  // returns.
  platform::SetLogSink({});
  EXPECT_EQ(errors, std::vector<std::string>{"frame: index 9"});
  EXPECT_EQ(harness.Display().PresentCount(), 2u);  // the faulty frame is still shown
  EXPECT_EQ(harness.Display().Pixel(0, 0), 0x1234);
}

TEST(FrameLoop, InputReachesTheStateAndTheHandlerBeforeTheFrame) {
  testkit::HeadlessFrame harness(8, 4);
  platform::InputEvent down;
  down.Kind = platform::InputKind::MouseDown;
  down.Button = platform::MouseButton::Left;
  down.X = 5;
  down.Y = 3;
  // Queued before the run, so the event is already waiting when the first frame is due.
  harness.Display().PushInput(down);
  std::vector<uint32_t> order;
  harness.Loop().SetMessageHandler([&](const platform::Message& m) { order.push_back(m.Id); });
  harness.Run(1, [&](Surface&) {
    // The callback adds the frame's own mark to the list that the handler fills, so one comparison
    // proves that the input message was handled first and that the handler saw nothing else.
    order.push_back(platform::kFrameMessage);
    EXPECT_TRUE(harness.Loop().Input().IsButtonDown(platform::MouseButton::Left));
    EXPECT_EQ(harness.Loop().Input().MouseX(), 5);
  });
  EXPECT_EQ(order, (std::vector<uint32_t>{platform::kInputMessage, platform::kFrameMessage}));
}

TEST(FrameLoop, ScreenSizeSwitchResizesBufferAndDisplay) {
  testkit::HeadlessFrame harness;
  ASSERT_TRUE(harness.Loop().SetScreenSize(1024, 748));
  // Writes the last pixel of the new size. It reaches the display only if buffer and display both
  // grew to 1024 by 748.
  harness.Run(1, [](Surface& s) { s.Pixels()[747 * 1024 + 1023] = 0x07E0; });
  EXPECT_EQ(harness.Display().Width(), 1024);
  EXPECT_EQ(harness.Display().Pixel(1023, 747), 0x07E0);
  // A refused size must leave the earlier one in force, which the unchanged buffer width shows.
  EXPECT_FALSE(harness.Loop().SetScreenSize(2000, 600));
  EXPECT_EQ(harness.BackBuffer().Width(), 1024);
}

TEST(FrameLoop, ADisplayOfAnotherSizeGetsTheTopLeftOfTheFrame) {
  testkit::HeadlessFrame harness(8, 4);
  // Resizes the display behind the loop's back. The frame stays 8 wide, so the display's second
  // row has to start at value 9, not at 5.
  ASSERT_TRUE(harness.Display().SetFrameSize(4, 2));
  harness.Run(1, [](Surface& s) {
    for (int32_t i = 0; i < 32; ++i) s.Pixels()[i] = static_cast<uint16_t>(i + 1);
  });
  EXPECT_EQ(harness.Display().Frame(), (std::vector<uint16_t>{1, 2, 3, 4, 9, 10, 11, 12}));
}

// The headless display, refusing its locks when told, and counting its band
// locks.
class RefusingDisplay : public platform::HeadlessDisplay {
 public:
  using HeadlessDisplay::HeadlessDisplay;
  std::optional<platform::FrameLock> Lock() override { return Refuse ? std::nullopt : HeadlessDisplay::Lock(); }
  std::optional<platform::FrameLock> LockRows(int32_t top, int32_t bottom) override {
    if (Refuse) return std::nullopt;
    // Only bands that are not refused are noted, and Lock() notes nothing. An empty list after
    // PresentRows therefore means that the rows were not taken on their own.
    Bands.push_back({top, bottom});
    return HeadlessDisplay::LockRows(top, bottom);
  }
  bool Refuse = false;
  std::vector<std::pair<int32_t, int32_t>> Bands;
};

// Rows alone are taken only while the display still shows the loop's last
// frame; anything else presented, a frame made anew or a present that was not
// shown since gets the whole.
TEST(FrameLoop, PresentRowsTakesOnlyTheRowsWhileTheDisplayHoldsTheLastFrame) {
  enum class Since { Nothing, NeverPresented, AnotherPresent, FrameMadeAnew, RefusedLock };
  const struct {
    Since Between;
    bool RowsOnly;
  } cases[] = {
      {Since::Nothing, true},        {Since::NeverPresented, false}, {Since::AnotherPresent, false},
      {Since::FrameMadeAnew, false}, {Since::RefusedLock, false},
  };
  const auto fill = [](Surface& s, uint16_t add) {
    for (int32_t y = 0; y < s.Height(); ++y)
      for (int32_t x = 0; x < s.Width(); ++x)
        s.Pixels()[y * s.Width() + x] = static_cast<uint16_t>(PatternAt(x, y) + add);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Between));
    // Display and loop are built anew for each case, so no band and no memory of a presented frame
    // carries over.
    RefusingDisplay display(8, 6);
    media::FrameLoop loop(display, 8, 6);
    fill(loop.BackBuffer(), 0);
    if (c.Between != Since::NeverPresented) loop.Present();
    if (c.Between == Since::AnotherPresent) {
      std::optional<platform::FrameLock> other = display.Lock();
      ASSERT_TRUE(other);
      static_cast<uint16_t*>(other->Pixels)[0] = 0x5555;
      display.UnlockAndPresent();
    }
    // Even the same size counts as a new frame: what the display showed before is gone, so rows
    // alone would leave the others wrong.
    if (c.Between == Since::FrameMadeAnew) ASSERT_TRUE(display.SetFrameSize(8, 6));
    if (c.Between == Since::RefusedLock) {
      // The rows this present changed never reach the display.
      fill(loop.BackBuffer(), 7);
      display.Refuse = true;
      loop.PresentRows(0, 2);
      display.Refuse = false;
    }
    fill(loop.BackBuffer(), 7);
    loop.PresentRows(2, 4);
    using Bands = std::vector<std::pair<int32_t, int32_t>>;
    EXPECT_EQ(display.Bands, (c.RowsOnly ? Bands{{2, 4}} : Bands{}));
    for (int32_t y = 0; y < 6; ++y) {
      // In the rows-only case the buffer has changed everywhere but just rows 2 and 3 may show the
      // added 7; the others must keep the first present's values. In the remaining cases every row
      // shows it.
      const bool taken = !c.RowsOnly || (y >= 2 && y < 4);
      for (int32_t x = 0; x < 8; ++x)
        ASSERT_EQ(display.Pixel(x, y), static_cast<uint16_t>(PatternAt(x, y) + (taken ? 7 : 0))) << x << "," << y;
    }
  }
}

TEST(FrameLoop, StopsWhenTheDisplayAsksToClose) {
  testkit::HeadlessFrame harness(8, 4);
  int frames = 0;
  harness.Run(10, [&](Surface&) {
    // The request comes in the middle of frame 2. That frame still finishes, and the other eight
    // are never started.
    if (++frames == 2) harness.Display().RequestClose();
  });
  EXPECT_EQ(frames, 2);
}

// A signal that comes before the loop runs (a start-up form asking between
// its frames) is logged as one that comes during a frame is, and once.
TEST(FrameLoop, AStopSignalIsLoggedOnceWhoeverAsksFirst) {
  testkit::HeadlessFrame harness(8, 4);
  std::vector<std::string> lines;
  platform::SetLogSink([&](platform::LogLevel, const std::string& line) { lines.push_back(line); });
  // Must come before the raise, since the default action of SIGTERM would end the test process.
  platform::InstallStopSignals();
  std::raise(SIGTERM);
  platform::InstallStopSignals();  // the handler steps aside after one signal
  // Asking is enough to write the log line, before any frame has run. The later run asks again and
  // must add no second line.
  EXPECT_TRUE(harness.Loop().StopRequested());
  EXPECT_EQ(lines, std::vector<std::string>{"stop signal: the program ends"}) << "noted before any frame runs";
  int frames = 0;
  harness.Run(3, [&](Surface&) { ++frames; });
  EXPECT_TRUE(harness.Loop().StopRequested());
  platform::SetLogSink({});
  // The stop request lives outside the harness, so leaving it set would also stop the loops of
  // later tests in this process.
  platform::ClearStopSignal();
  EXPECT_EQ(frames, 0);
  EXPECT_EQ(lines, std::vector<std::string>{"stop signal: the program ends"});
}

}  // namespace
