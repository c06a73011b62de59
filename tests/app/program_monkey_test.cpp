// The running program in the demo world fed a seeded stream of random input
// for some thousands of frames: clicks, double clicks, drags, right clicks,
// moves and wheel turns anywhere on the screen, keys alone and with Ctrl or
// Alt, and typed Big5 text. It must neither crash, hang a frame, nor end its
// frame loop unless the player chose to leave the game; leaving the world for
// the exit window or the server list is a place like any other.
// A few fixed seeds run with the other tests; GAME_MONKEY_SEEDS=first:count
// adds the cases FromEnvironment/* for those seeds, as scripts/fuzz --monkey
// runs them; GAME_MONKEY_FRAMES sets every case's frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/big5_text.h"
#include "platform/devices/input.h"
#include "platform/network/web_page.h"
#include "platform/system/random.h"
#include "program_fixture.h"

namespace {

using platform::InputEvent;
using platform::InputKind;
using MonkeyClock = std::chrono::steady_clock;

// A frame's real time, past which it counts as hung. The slowest frames
// write files (a screenshot, the hot keys, the saves on leaving), each synced
// to the disk: on a loaded machine (load 20-28 on 15 cores) they took up to
// 1.6 s in the optimised build and 2.1 s under the sanitizers, run alone
// under 0.1 s.
constexpr int64_t kMonkeyFrameBoundMs = 5000;
// A frame that never ends is never measured: the watchdog ends the process
// once one has run this long, naming the seed and the frame.
constexpr int64_t kMonkeyWatchdogMs = 30000;
constexpr int kMonkeyDefaultFrames = 1500;
constexpr std::array<uint64_t, 3> kMonkeyFixedSeeds = {1, 2, 3};

// The number at `at` of the variable's text, up to `end` (0: the text's end);
// anything else ends the run with what was wanted.
uint64_t MonkeyNumber(const char* name, const char* text, const char* wanted, size_t& at, char end) {
  const std::string_view all(text);
  uint64_t value = 0;
  const auto [ptr, ec] = std::from_chars(all.data() + at, all.data() + all.size(), value);
  const size_t stop = static_cast<size_t>(ptr - all.data());
  if (ec != std::errc() || stop == at || (end ? stop >= all.size() || all[stop] != end : stop != all.size())) {
    std::fprintf(stderr, "%s=\"%s\" is not understood: wanted %s\n", name, text, wanted);
    std::exit(2);
  }
  at = stop + (end ? 1 : 0);
  return value;
}

// The seeds GAME_MONKEY_SEEDS names ("first:count"); none when it is unset.
std::vector<uint64_t> MonkeySeedsFromEnvironment() {
  std::vector<uint64_t> seeds;
  const char* text = std::getenv("GAME_MONKEY_SEEDS");
  if (!text || !*text) return seeds;
  constexpr const char* kWanted = "first:count, e.g. 1000:100";
  size_t at = 0;
  const uint64_t first = MonkeyNumber("GAME_MONKEY_SEEDS", text, kWanted, at, ':');
  const uint64_t count = MonkeyNumber("GAME_MONKEY_SEEDS", text, kWanted, at, 0);
  for (uint64_t i = 0; i < count && i < 100000; ++i) seeds.push_back(first + i);
  return seeds;
}

int MonkeyFrames() {
  const char* text = std::getenv("GAME_MONKEY_FRAMES");
  if (!text || !*text) return kMonkeyDefaultFrames;
  size_t at = 0;
  const uint64_t frames = MonkeyNumber("GAME_MONKEY_FRAMES", text, "a number of frames, e.g. 3000", at, 0);
  return static_cast<int>(std::min<uint64_t>(frames, 10000000));
}

// Ends the process when a frame has run past kMonkeyWatchdogMs.
class MonkeyWatchdog {
 public:
  explicit MonkeyWatchdog(uint64_t seed) : seed_(seed), thread_([this] { Watch(); }) {}
  ~MonkeyWatchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  MonkeyWatchdog(const MonkeyWatchdog&) = delete;
  MonkeyWatchdog& operator=(const MonkeyWatchdog&) = delete;

  void FrameStarts(uint64_t frame) {
    frame_ = frame;
    startMs_ = NowMs();
  }
  void FrameEnds() { startMs_ = 0; }

 private:
  static int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(MonkeyClock::now().time_since_epoch()).count() + 1;
  }
  void Watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!wake_.wait_for(lock, std::chrono::seconds(1), [this] { return stop_; })) {
      const int64_t start = startMs_;
      if (start && NowMs() - start > kMonkeyWatchdogMs) {
        std::fprintf(stderr, "monkey seed %llu: frame %llu has not ended after %lld ms: the program hangs\n",
                     static_cast<unsigned long long>(seed_), static_cast<unsigned long long>(frame_.load()),
                     static_cast<long long>(kMonkeyWatchdogMs));
        std::abort();
      }
    }
  }

  const uint64_t seed_;
  std::atomic<int64_t> startMs_{0};
  std::atomic<uint64_t> frame_{0};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread thread_;
};

// The demo server's conversation a seed gets: the plain world, a fight that
// answers the player's commands, or the world with more windows to open.
testkit::DemoOptions MonkeyDemoOptions(uint64_t seed) {
  testkit::DemoOptions options;
  switch (seed % 4) {
    case 1:
      options.FightAfterMs = 4000;
      break;
    case 2:
      options.ItemWindows = true;
      break;
    case 3:
      options.BagTools = true;
      options.Letters = true;
      break;
    default:
      break;
  }
  return options;
}

int gMonkeyPagesOpened = 0;

class ProgramMonkey : public app_tests::ProgramFixture, public ::testing::WithParamInterface<uint64_t> {
 protected:
  ~ProgramMonkey() override { platform::SetProgramStarter({}); }

  void RunMonkey(uint64_t seed, int frames) {
    std::cout << "monkey seed " << seed << ", " << frames << " frames" << std::endl;
    // A web page the input opens is noted, never shown.
    gMonkeyPagesOpened = 0;
    platform::SetProgramStarter([](const std::vector<std::string>&) {
      ++gMonkeyPagesOpened;
      return true;
    });
    platform::Randomize(seed);
    rng_.seed(seed);
    EnterDemoWorld(testkit::DemoServerScript(MonkeyDemoOptions(seed)));
    ASSERT_FALSE(HasFatalFailure());
    MonkeyWatchdog watchdog(seed);
    watchdog_ = &watchdog;
    while (frame_ < frames && !over_) Act();
    watchdog_ = nullptr;
    if (quit_) EXPECT_TRUE(form_->CloseRequested) << "the frame loop ended at frame " << frame_ << " by itself";
    std::cout << "monkey seed " << seed << ": " << frame_ << " frames, " << inWorld_ << " in the world; left it "
              << exits_ << " times (first at " << firstExit_ << ")" << (quit_ ? "; left the game after " : "")
              << (quit_ ? last_ : "") << "; " << gMonkeyPagesOpened << " web pages; longest frame " << longestMs_
              << " ms (frame " << longestFrame_ << ", after " << longestAfter_ << ")" << std::endl;
  }

 private:
  uint32_t Below(uint32_t n) { return static_cast<uint32_t>(rng_() % n); }
  TPoint AnyPoint() { return {static_cast<int32_t>(Below(800)), static_cast<int32_t>(Below(600))}; }

  // One frame, timed; the run is over once the frame loop ended or a frame
  // took too long.
  void Frame() {
    if (over_) return;
    watchdog_->FrameStarts(static_cast<uint64_t>(frame_) + 1);
    const MonkeyClock::time_point start = MonkeyClock::now();
    Frames(1);
    const int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(MonkeyClock::now() - start).count();
    watchdog_->FrameEnds();
    ++frame_;
    if (ms > longestMs_) longestMs_ = ms, longestFrame_ = frame_, longestAfter_ = last_;
    if (ms > kMonkeyFrameBoundMs) {
      ADD_FAILURE() << "frame " << frame_ << " took " << ms << " ms (bound " << kMonkeyFrameBoundMs << " ms) after "
                    << last_;
      over_ = true;
    }
    const bool inWorld = form_->Ctrl().InWorld != 0;
    if (wasInWorld_ && !inWorld && !exits_++) firstExit_ = "frame " + std::to_string(frame_) + ", after " + last_;
    wasInWorld_ = inWorld;
    inWorld_ += inWorld;
    if (loop_.StopRequested() || backend_.Headless().CloseRequested()) quit_ = over_ = true;
  }
  // Each event, then a frame.
  void Feed(InputEvent event, std::initializer_list<InputKind> kinds) {
    for (InputKind kind : kinds) {
      event.Kind = kind;
      backend_.Headless().PushInput(event);
      Frame();
    }
  }
  InputEvent MouseAt(TPoint at, platform::MouseButton button = platform::MouseButton::Left) {
    InputEvent event;
    event.X = at.X, event.Y = at.Y;
    event.Button = button;
    return event;
  }
  void KeyWith(uint16_t modifier, uint8_t bit, uint16_t key) {
    InputEvent event;
    event.Key = modifier;
    event.Shift = bit;
    Feed(event, {InputKind::KeyDown});
    event.Key = key;
    Feed(event, {InputKind::KeyDown, InputKind::KeyUp});
    event.Key = modifier;
    event.Shift = 0;
    Feed(event, {InputKind::KeyUp});
  }
  uint16_t AnyKey() {
    static constexpr uint16_t kKeys[] = {
        platform::VK_RETURN, platform::VK_ESCAPE, platform::VK_TAB,   platform::VK_SPACE, platform::VK_BACK,
        platform::VK_DELETE, platform::VK_HOME,   platform::VK_END,   platform::VK_PRIOR, platform::VK_NEXT,
        platform::VK_LEFT,   platform::VK_UP,     platform::VK_RIGHT, platform::VK_DOWN};
    switch (Below(4)) {
      case 0:
        return static_cast<uint16_t>(platform::VK_F1 + Below(12));
      case 1:
        return static_cast<uint16_t>('A' + Below(26));
      case 2:
        return static_cast<uint16_t>('0' + Below(10));
      default:
        return kKeys[Below(std::size(kKeys))];
    }
  }
  std::string AnyText() {
    static const std::string kTexts[] = {base::Big5Text("你好"),
                                         base::Big5Text("新角色"),
                                         base::Big5Text("測試一下，謝謝！"),
                                         base::Big5Text("青龍會的朋友們大家好今天天氣很好我們一起去釣魚吧"),
                                         "hello",
                                         "12345",
                                         "/w a b",
                                         " "};
    return kTexts[Below(std::size(kTexts))];
  }

  // One random act of the player, over one or more frames.
  void Act() {
    using platform::MouseButton;
    const uint32_t pick = Below(100);
    if (pick < 25) {
      last_ = "a click";
      Feed(MouseAt(AnyPoint()), {InputKind::MouseMove, InputKind::MouseDown, InputKind::MouseUp});
    } else if (pick < 33) {
      last_ = "a double click";
      Feed(MouseAt(AnyPoint()), {InputKind::MouseMove, InputKind::MouseDown, InputKind::MouseUp,
                                 InputKind::MouseDoubleClick, InputKind::MouseUp});
    } else if (pick < 41) {
      last_ = "a right click";
      Feed(MouseAt(AnyPoint(), MouseButton::Right), {InputKind::MouseMove, InputKind::MouseDown, InputKind::MouseUp});
    } else if (pick < 49) {
      last_ = "a drag";
      const TPoint from = AnyPoint(), to = AnyPoint();
      InputEvent event = MouseAt(from);
      Feed(event, {InputKind::MouseMove, InputKind::MouseDown});
      const int steps = 1 + static_cast<int>(Below(4));
      for (int i = 1; i <= steps; ++i) {
        event.X = from.X + (to.X - from.X) * i / steps;
        event.Y = from.Y + (to.Y - from.Y) * i / steps;
        Feed(event, {InputKind::MouseMove});
      }
      Feed(event, {InputKind::MouseUp});
    } else if (pick < 59) {
      last_ = "a move";
      Feed(MouseAt(AnyPoint()), {InputKind::MouseMove});
    } else if (pick < 62) {
      last_ = "a wheel turn";
      InputEvent event = MouseAt(AnyPoint());
      event.WheelDelta = Below(2) ? platform::kWheelDelta : -platform::kWheelDelta;
      Feed(event, {InputKind::MouseMove, InputKind::MouseWheel});
    } else if (pick < 77) {
      last_ = "a key";
      InputEvent event;
      event.Key = AnyKey();
      Feed(event, {InputKind::KeyDown, InputKind::KeyUp});
    } else if (pick < 80) {
      last_ = "a key held";
      InputEvent event;
      event.Key = static_cast<uint16_t>(platform::VK_LEFT + Below(4));
      Feed(event, {InputKind::KeyDown});
      for (uint32_t i = Below(20); i > 0; --i) Frame();
      Feed(event, {InputKind::KeyUp});
    } else if (pick < 84) {
      last_ = "a Ctrl key";
      KeyWith(platform::VK_CONTROL, platform::kCtrlDown, static_cast<uint16_t>('A' + Below(26)));
    } else if (pick < 88) {
      last_ = "an Alt key";
      KeyWith(platform::VK_MENU, platform::kAltDown, static_cast<uint16_t>('A' + Below(26)));
    } else if (pick < 94) {
      last_ = "typed text";
      InputEvent event;
      event.Text = AnyText();
      Feed(event, {InputKind::Text});
    } else {
      last_ = "a pause";
      for (uint32_t i = 1 + Below(30); i > 0; --i) Frame();
    }
  }

  std::mt19937_64 rng_;
  MonkeyWatchdog* watchdog_ = nullptr;
  const char* last_ = "the world's entry";
  int frame_ = 0;
  int64_t longestMs_ = 0;
  int longestFrame_ = 0;
  const char* longestAfter_ = "";
  std::string firstExit_ = "none";
  int inWorld_ = 0, exits_ = 0;
  bool wasInWorld_ = true;
  bool over_ = false, quit_ = false;
};

TEST_P(ProgramMonkey, SurvivesRandomInput) {
  SCOPED_TRACE("monkey seed " + std::to_string(GetParam()) + ": GAME_MONKEY_SEEDS=" + std::to_string(GetParam()) +
               ":1 repeats it");
  RunMonkey(GetParam(), MonkeyFrames());
}

std::string MonkeySeedName(const ::testing::TestParamInfo<uint64_t>& info) {
  return "seed" + std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ProgramMonkey, ::testing::ValuesIn(kMonkeyFixedSeeds), MonkeySeedName);
// Empty unless GAME_MONKEY_SEEDS is set.
INSTANTIATE_TEST_SUITE_P(FromEnvironment, ProgramMonkey, ::testing::ValuesIn(MonkeySeedsFromEnvironment()),
                         MonkeySeedName);

}  // namespace
