/*
 * Checks the replaceable clock, the seeded random source and the lookup of the system language.
 * All three rest on process-wide state: a ScopedClock swaps what GetClock returns, Randomize and
 * ScriptRandom settle what later Random calls answer, and the language comes from environment
 * variables or an override. So tests that compare random answers seed first, and the locale test
 * runs in a fixture that restores the variables and drops the override.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <ctime>
#include <optional>
#include <string>

#include "platform/system/clock.h"
#include "platform/system/locale.h"
#include "platform/system/random.h"

namespace platform {
namespace {

// The start is 16 ticks below the 32-bit limit, so sleeping 32 gives 0xFFFFFFF0 + 0x20 = 0x10
// after the wrap. Advancing 43200000 ms is half a day, which takes Now from 45000 to 45000.5 plus
// the 32 ms slept: the day count does not wrap with the ticks.
TEST(Clock, TestClockDrivesEveryReaderAndWraps) {
  TestClock clock(0xFFFFFFF0u, 45000.0);
  {
    ScopedClock use(clock);
    uint32_t start = GetClock().TickCount();
    GetClock().Sleep(0x20);  // a main-thread sleep just moves the test clock
    uint32_t now = GetClock().TickCount();
    EXPECT_EQ(now, 0x10u);
    EXPECT_EQ(static_cast<uint32_t>(now - start), 0x20u);  // elapsed by modular subtraction
    clock.Advance(43200000);
    EXPECT_DOUBLE_EQ(GetClock().Now(), 45000.5 + 0x20 / 86400000.0);
  }
  EXPECT_NE(&GetClock(), &clock);
}

TEST(Clock, SystemClockCountsDaysSince1899InLocalTime) {
  Clock& system = GetClock();
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // Day 25569 is 1 January 1970 counted from 30 December 1899. The zone offset is added because
  // Now gives local time while time() counts in UTC; five seconds of slack cover the gap between
  // the two readings.
  double want = 25569.0 + (static_cast<double>(t) + local.tm_gmtoff) / 86400.0;
  EXPECT_NEAR(system.Now(), want, 5.0 / 86400.0);
  uint32_t a = system.TickCount();
  system.Sleep(20);
  uint32_t elapsed = system.TickCount() - a;
  EXPECT_GE(elapsed, 20u);
  EXPECT_LT(elapsed, 5000u);
}

TEST(Random, AnswersInRangeAndZeroForEmptyRanges) {
  Randomize(7);
  for (int32_t n : {1, 2, 3, 10, 1000, 0x7FFFFFFF}) {
    for (int i = 0; i < 200; ++i) {
      int32_t r = Random(n);
      ASSERT_GE(r, 0);
      ASSERT_LT(r, n);
    }
  }
  EXPECT_EQ(Random(0), 0);
  EXPECT_EQ(Random(-1), 0);
  EXPECT_EQ(Random(INT32_MIN), 0);
}

TEST(Random, SeedRepeatsTheSequence) {
  Randomize(12345);
  std::vector<int32_t> first;
  for (int i = 0; i < 20; ++i) first.push_back(Random(1000));
  Randomize(12345);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random(1000), first[i]);
  Randomize(54321);
  std::vector<int32_t> other;
  for (int i = 0; i < 20; ++i) other.push_back(Random(1000));
  EXPECT_NE(first, other);
}

TEST(Random, ScriptedAnswersComeFirstReducedToTheRange) {
  Randomize(99);
  // Records the seed's first three answers before the same seed rewinds the source. If a scripted
  // or empty-range call drew from it, the last loop would see the sequence shifted.
  std::vector<int32_t> seeded;
  for (int i = 0; i < 3; ++i) seeded.push_back(Random(100));
  Randomize(99);
  ScriptRandom({5, 17, -1});
  EXPECT_EQ(Random(0), 0);  // an empty range takes no scripted answer
  EXPECT_EQ(Random(10), 5);
  EXPECT_EQ(Random(5), 2);
  // -1 wraps up into the range, -1 + 10 = 9, where the plain C++ remainder would be -1.
  EXPECT_EQ(Random(10), 9);
  // Then the seeded source, untouched by the scripted calls.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Random(100), seeded[i]);
}

// Sets the locale variables for one test and puts them back afterwards.
class LocaleEnv : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* var : kVars) {
      const char* v = getenv(var);
      // nullopt marks a variable that was unset, as distinct from one set to empty, so TearDown
      // knows which to unset again. The text is copied because unsetenv may invalidate getenv's
      // pointer.
      saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
      unsetenv(var);
    }
  }
  void TearDown() override {
    for (size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i])
        setenv(kVars[i], saved_[i]->c_str(), 1);
      else
        unsetenv(kVars[i]);
    }
    SetSystemLanguageOverride(std::nullopt);
  }
  static constexpr const char* kVars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(LocaleEnv, LanguageIdFollowsThePosixVariables) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    uint16_t want;
  };
  const Case cases[] = {
      {nullptr, nullptr, "zh_CN.UTF-8", 0x0804},
      {nullptr, nullptr, "zh_SG.GB2312", 0x1004},
      {nullptr, nullptr, "zh_TW.Big5", 0x0404},
      {nullptr, nullptr, "zh_HK.UTF-8@euro", 0x0C04},
      {nullptr, nullptr, "zh-tw", 0x0404},
      {nullptr, nullptr, "en_GB.UTF-8", 0x0409},
      {nullptr, nullptr, "zh", 0x0409},
      {nullptr, nullptr, nullptr, 0x0409},
      {nullptr, "zh_HK.UTF-8", "zh_CN.UTF-8", 0x0C04},  // LC_MESSAGES before LANG
      {"zh_TW.UTF-8", "C", "zh_CN.UTF-8", 0x0404},      // LC_ALL before both
      {"", nullptr, "zh_CN.UTF-8", 0x0804},             // an empty variable does not count
  };
  // Each case rewrites all three variables, so nothing carries over from the one before; null
  // unsets a variable, "" leaves it set but empty.
  for (const Case& c : cases) {
    const char* values[] = {c.lcAll, c.lcMessages, c.lang};
    for (int i = 0; i < 3; ++i) {
      if (values[i])
        setenv(kVars[i], values[i], 1);
      else
        unsetenv(kVars[i]);
    }
    EXPECT_EQ(SystemLanguageId(), c.want) << (c.lang ? c.lang : "-");
  }
  SetSystemLanguageOverride(0x0804);
  EXPECT_EQ(SystemLanguageId(), 0x0804);
  SetSystemLanguageOverride(std::nullopt);
  EXPECT_EQ(SystemLanguageId(), 0x0804);  // LANG of the last case again
}

}  // namespace
}  // namespace platform
