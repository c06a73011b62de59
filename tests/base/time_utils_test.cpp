#include "base/time_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "base/fault.h"
#include "platform/files/files.h"
#include "platform/system/clock.h"

namespace base {
namespace {

constexpr double kTimeUtilsDay = 86400000.0;

class TimeTest : public ::testing::Test {
 protected:
  platform::TestClock clock{0, 46000.25};
  platform::ScopedClock installed{clock};
};

TEST_F(TimeTest, MsElapsedSinceIsAtLeastN) {
  struct Case {
    uint32_t n;
    int64_t msAfterStamp;  // negative: the stamp lies in the future
    bool expected;
  } cases[] = {
      {1000, 999, false},
      {1000, 1000, true},
      {1000, 1001, true},
      {0, 0, true},
      {0, 86400000, true},
      {0, -1, false},
      {1, -5000, false},
      {4294967295u, 4294967294, false},
      {4294967295u, 4294967295, true},
  };
  for (const Case& c : cases) {
    const double stamp = clock.Now() - c.msAfterStamp / kTimeUtilsDay;
    EXPECT_EQ(MsElapsedSince(c.n, stamp), c.expected) << c.n << " at " << c.msAfterStamp;
  }
  EXPECT_FALSE(MsElapsedSince(0, std::nan(""))) << "an absurd stamp never passes";
}

TEST_F(TimeTest, MsElapsedSinceFollowsTheClock) {
  const double stamp = clock.Now();
  clock.Advance(999);
  EXPECT_FALSE(MsElapsedSince(1000, stamp));
  clock.Advance(1);
  EXPECT_TRUE(MsElapsedSince(1000, stamp));
}

TEST_F(TimeTest, TickElapsedSinceUsesTheModularDifference) {
  struct Case {
    double stamp;
    uint32_t now;
    uint32_t n;
    bool expected;
  } cases[] = {
      {1000, 1099, 100, false},
      {1000, 1100, 100, true},
      {0, 99, 100, false},  // a stamp of 0 passes once the count reaches n
      {0, 100, 100, true},
      // No stamp is ahead: a count below the stamp has wrapped past it.
      {0, 4000000000u, 100, true},
      {1010, 1000, 0, true},
      {1010, 1000, 100, true},
      {1000, 999, 0xFFFFFFFF, true},
      {1000, 998, 0xFFFFFFFF, false},
      {0x80000000u, 0, 0, true},
      {0x80000001u, 0, 0x7FFFFFFF, true},
      {0x80000001u, 0, 0x80000000u, false},
      {1000.9, 1099, 100, false},  // a stored fraction does not count
      // After the counter wrapped past the stamp: 0x10 + 0x50 ms have passed.
      {4294967280.0, 0x50, 0x60, true},
      {4294967280.0, 0x50, 0x61, false},
      {4294967295.0, 0, 1, true},
      {4294967295.5, 0, 1, true},
      {-100, 0, 100, true},  // a stamp below 0 stands for its counter value
      {4294967296.0 + 1000, 1100, 100, true},
  };
  for (const Case& c : cases) {
    clock.SetTick(c.now);
    EXPECT_EQ(TickElapsedSince(c.n, c.stamp), c.expected) << "stamp " << c.stamp << " now " << c.now << " n " << c.n;
  }
  for (double absurd : {std::nan(""), std::numeric_limits<double>::infinity()})
    EXPECT_FALSE(TickElapsedSince(0, absurd));
}

// The counter is the machine's uptime modulo 2^32: a stamp taken at start-up
// (0) must keep passing from day 24.8 on, and across the wrap at day 49.7.
TEST(TickCountElapsed, IsTheUnsignedDifferenceAtEveryClock) {
  struct Case {
    uint32_t stamp, now, n;
    bool expected;
  } cases[] = {
      // The clock at 2^31.
      {0, 0x80000000u, 100, true},
      {0, 0x80000000u, 0x80000000u, true},
      {0, 0x80000000u, 0x80000001u, false},
      {0x7FFFFFFFu, 0x80000000u, 1, true},
      {0x7FFFFFFFu, 0x80000000u, 2, false},
      {0x80000000u, 0x80000000u, 0, true},
      {0x80000000u, 0x80000000u, 1, false},
      {0x80000001u, 0x80000000u, 0xFFFFFFFFu, true},  // a full turn behind
      // The clock at 2^32 - 1.
      {0, 0xFFFFFFFFu, 0xFFFFFFFFu, true},
      {0xFFFFFF9Cu, 0xFFFFFFFFu, 99, true},
      {0xFFFFFF9Cu, 0xFFFFFFFFu, 100, false},
      {0xFFFFFFFFu, 0xFFFFFFFFu, 0, true},
      {0xFFFFFFFFu, 0xFFFFFFFFu, 1, false},
      // Just after the wrap: 0 and 5 ms into the new turn.
      {0xFFFFFFFFu, 0, 1, true},
      {0xFFFFFFFFu, 0, 2, false},
      {0xFFFFFFF6u, 5, 15, true},
      {0xFFFFFFF6u, 5, 16, false},
      {0, 5, 5, true},
      {0, 5, 6, false},
      {0x80000000u, 5, 0x80000005u, true},
      {0x80000000u, 5, 0x80000006u, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TickCountElapsed(c.n, c.stamp, c.now), c.expected)
        << "stamp " << c.stamp << " now " << c.now << " n " << c.n;
}

TEST_F(TimeTest, TimeUnitsElapsedCountsWholeUnits) {
  struct Case {
    uint32_t count;
    uint8_t unit;
    int64_t msAfterStamp;
    bool expected;
  } cases[] = {
      {2, 2, 119999, false},
      {2, 2, 120000, true},  // minutes
      {3, 1, 2999, false},
      {3, 1, 3000, true},  // seconds
      {1, 3, 3599999, false},
      {1, 3, 3600000, true},  // hours
      {2, 4, 2 * 86400000 - 1, false},
      {2, 4, 2 * 86400000LL, true},  // days
      {2, 0, 1, false},
      {2, 0, 2, true},  // any other unit: milliseconds
      {2, 5, 1, false},
      {2, 5, 2, true},
      {2, 255, 2, true},
      {0, 2, 0, true},
      {0, 2, -1, false},
  };
  const double stamp = 46000.4321;  // a stamp of today, with a time of day
  for (const Case& c : cases) {
    clock.SetNow(stamp + c.msAfterStamp / kTimeUtilsDay);
    EXPECT_EQ(TimeUnitsElapsed(c.count, c.unit, stamp), c.expected)
        << c.count << " of unit " << int{c.unit} << " at " << c.msAfterStamp;
  }
}

TEST(RoundHalfUp, FractionOfAtLeastHalfGoesUp) {
  const std::pair<double, int32_t> cases[] = {
      {0.5, 1},
      {1.49, 1},
      {2.4, 2},
      {2.5, 3},
      {3.0, 3},
      {0.0, 0},
      {-0.5, -1},
      {-1.0, -1},
      {-0.2, -1},
      {-2.5, -3},
      {-2.7, -3},
      {-3.0, -3},
      {2147483647.0, INT32_MAX},
      {-2147483648.0, INT32_MIN},
  };
  for (auto [x, expected] : cases) EXPECT_EQ(RoundHalfUp(x), expected) << x;
  for (double bad : {2147483647.5, -2147483648.1, 1e300, std::nan("")})
    EXPECT_THROW(RoundHalfUp(bad), RangeFault) << bad;
}

TEST(DirExists, LooksForFoldersThroughTheProgramPaths) {
  const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "time_utils_dir_exists";
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "data" / "Pic" / "Skin");
  std::filesystem::create_directories(root / "user");
  std::ofstream(root / "data" / "Readme.txt") << "x";
  platform::FileSystem files(root / "data", root / "user");

  const std::pair<const char*, bool> cases[] = {
      {"Pic", true},       {"pic", true}, {"\\PIC\\skin", true}, {"Readme.txt", false}, {"Sound", false},
      {"..\\data", false}, {"", true},  // the program directory
  };
  for (auto [path, expected] : cases) EXPECT_EQ(DirExists(files, path), expected) << path;
  std::filesystem::remove_all(root);
}

TEST(CursorTable, EveryKindHidesTheSystemPointer) {
  CursorTable.fill(5);
  InitCursorTable();
  for (int kind = 0; kind < 256; ++kind) EXPECT_EQ(CursorTable[kind], -1) << kind;
}

}  // namespace
}  // namespace base
