/*
 * Holds the helpers of base/semantics.h to exact results at the edges of their ranges. Rounding,
 * arithmetic and parsing run over tables of inputs and expected values, while indexing is probed
 * call by call. Input without a valid result must raise RangeFault, except in StrToIntDef, which
 * hands back its default. The 32-bit and 64-bit arithmetic tests share one template,
 * CheckArithmetic, so both widths are judged alike.
 */
#include "base/semantics.h"

#include <gtest/gtest.h>

#include <array>
#include <cfenv>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "base/fault.h"

namespace base {
namespace {

TEST(Round, TiesGoToTheEvenNeighbour) {
  // Calls that honour the rounding mode, such as std::nearbyint below, send ties to the even
  // neighbour only in this one, so a changed mode stops the test before the table is read.
  ASSERT_EQ(std::fegetround(), FE_TONEAREST);
  const std::pair<double, int64_t> cases[] = {
      {0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {3.5, 4},
      {-0.5, 0},
      {-1.5, -2},
      {-2.5, -2},
      {0.49, 0},
      {0.51, 1},
      {2.6, 3},
      {-2.6, -3},
      {0.0, 0},
      {7.0, 7},
      {1e18, 1000000000000000000LL},
      {-9223372036854775808.0, INT64_MIN},
  };
  for (auto [x, expected] : cases) EXPECT_EQ(Round(x), expected) << x;
  EXPECT_TRUE(std::signbit(std::nearbyint(-0.5))) << "-0.5 rounds to minus zero, which is 0";
}

TEST(Trunc, CutsTowardZero) {
  const std::pair<double, int64_t> cases[] = {
      {2.9, 2}, {-2.9, -2}, {-0.5, 0}, {0.99, 0}, {5.0, 5}, {-9223372036854775808.0, INT64_MIN},
  };
  for (auto [x, expected] : cases) EXPECT_EQ(Trunc(x), expected) << x;
}

TEST(RoundAndTrunc, FaultOutsideTheIntegerRange) {
  // A double cannot hold INT64_MAX exactly and rounds it to 2^63, so a bound written as x <=
  // INT64_MAX would let the first value in. NaN fails every ordered comparison and would slip past
  // a check that only looks for too small or too large.
  const double bad[] = {9223372036854775808.0, -9.3e18, 1e300, std::numeric_limits<double>::infinity(), std::nan("")};
  for (double x : bad) {
    EXPECT_THROW(Round(x), RangeFault) << x;
    EXPECT_THROW(Trunc(x), RangeFault) << x;
  }
}

enum class Op { Add, Sub, Mul };

template <class T>
struct ArithCase {
  Op op;
  T a, b;
  std::optional<T> expected;  // nullopt: overflow
};

template <class T>
void CheckArithmetic(const std::vector<ArithCase<T>>& cases) {
  for (const ArithCase<T>& c : cases) {
    // A lambda lets the same call sit inside either macro. Its branches must deduce one return
    // type, so the checked functions have to return T itself and not a wider type.
    auto run = [&] {
      switch (c.op) {
        case Op::Add:
          return CheckedAdd(c.a, c.b);
        case Op::Sub:
          return CheckedSub(c.a, c.b);
        case Op::Mul:
          return CheckedMul(c.a, c.b);
      }
      return T{};
    };
    if (c.expected)
      EXPECT_EQ(run(), *c.expected) << static_cast<int>(c.op) << ": " << c.a << ", " << c.b;
    else
      EXPECT_THROW(run(), RangeFault) << static_cast<int>(c.op) << ": " << c.a << ", " << c.b;
  }
}

TEST(CheckedArithmetic, Int32OverflowFaults) {
  constexpr int32_t kMax = INT32_MAX, kMin = INT32_MIN;
  // 46340 squared is 2147395600 and fits, 46341 squared is 2147488281 and does not. The range
  // reaches one further below zero, so 0 - kMin overflows while -1 - kMin is exactly kMax.
  CheckArithmetic<int32_t>({
      {Op::Add, kMax - 1, 1, kMax},
      {Op::Add, kMax, 1, std::nullopt},
      {Op::Add, kMin, -1, std::nullopt},
      {Op::Add, kMin, kMax, -1},
      {Op::Sub, kMin + 1, 1, kMin},
      {Op::Sub, kMin, 1, std::nullopt},
      {Op::Sub, 0, kMin, std::nullopt},
      {Op::Sub, -1, kMin, kMax},
      {Op::Mul, 46340, 46340, 2147395600},
      {Op::Mul, 46341, 46341, std::nullopt},
      {Op::Mul, kMin, -1, std::nullopt},
      {Op::Mul, kMin, 1, kMin},
      {Op::Mul, -3, 7, -21},
  });
}

TEST(CheckedArithmetic, Int64OverflowFaults) {
  constexpr int64_t kMax = INT64_MAX, kMin = INT64_MIN;
  CheckArithmetic<int64_t>({
      {Op::Add, kMax, 0, kMax},
      {Op::Add, kMax, 1, std::nullopt},
      {Op::Add, 1LL << 32, 1LL << 32, 1LL << 33},
      {Op::Sub, kMin, 1, std::nullopt},
      {Op::Sub, 0, kMax, kMin + 1},
      {Op::Mul, 1LL << 31, 1LL << 31, 1LL << 62},
      {Op::Mul, 1LL << 32, 1LL << 31, std::nullopt},
      {Op::Mul, kMin, -1, std::nullopt},
  });
}

TEST(CheckedAt, IndexOutsideTheRangeFaults) {
  std::vector<int> vec = {10, 20, 30};
  std::array<int, 2> arr = {1, 2};
  int raw[4] = {5, 6, 7, 8};
  const std::vector<int> empty;

  EXPECT_EQ(CheckedAt(vec, 2), 30);
  EXPECT_EQ(CheckedAt(arr, size_t{1}), 2);
  EXPECT_EQ(CheckedAt(raw, int8_t{3}), 8);
  CheckedAt(vec, 0) = 11;  // a reference into the container
  EXPECT_EQ(vec[0], 11);

  EXPECT_THROW(CheckedAt(vec, -1), RangeFault);
  EXPECT_THROW(CheckedAt(vec, 3), RangeFault);
  EXPECT_THROW(CheckedAt(vec, INT64_MIN), RangeFault);
  EXPECT_THROW(CheckedAt(arr, size_t{2}), RangeFault);
  // Read as a signed 64-bit number this index would be negative, so the bound has to hold for
  // unsigned types too.
  EXPECT_THROW(CheckedAt(raw, uint64_t{1} << 63), RangeFault);
  EXPECT_THROW(CheckedAt(empty, 0), RangeFault);
}

TEST(StrToInt, ConvertsOrFaults) {
  // Hex digits fill a 32-bit pattern, so $FFFFFFFF reads as -1, while decimal text is held to the
  // signed range.
  const std::pair<const char*, int32_t> good[] = {
      {"0", 0},
      {"123", 123},
      {"-45", -45},
      {"+7", 7},
      {"  12", 12},
      {"\t-3", -3},
      {"007", 7},
      {"$FF", 255},
      {"0x10", 16},
      {"0XaB", 171},
      {"-$10", -16},
      {"$FFFFFFFF", -1},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"$80000000", INT32_MIN},
  };
  for (auto [text, value] : good) {
    EXPECT_EQ(StrToInt(text), value) << text;
    EXPECT_EQ(StrToIntDef(text, -99), value) << text;
  }
  // Blanks are accepted in front but not behind: "  12" reads as 12, "12 " fails. No text in
  // either table means -99, so getting it back proves that the default was used.
  const char* bad[] = {"",           " ",          "-",          "+",           "12a",
                       "12 ",        "1.5",        "1e3",        "$",           "0x",
                       "$G1",        "--1",        "2147483648", "-2147483649", "99999999999999999999999",
                       "$100000000", "-$80000001", "\xA4\x40"};
  for (const char* text : bad) {
    EXPECT_THROW(StrToInt(text), RangeFault) << text;
    EXPECT_EQ(StrToIntDef(text, -99), -99) << text;
  }
}

TEST(StrToInt, FaultNamesTheText) {
  try {
    StrToInt("abc");
    FAIL();
  } catch (const RangeFault& e) {
    EXPECT_STREQ(e.what(), "'abc' is not a valid integer value");
  }
}

}  // namespace
}  // namespace base
