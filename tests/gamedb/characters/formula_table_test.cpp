/*
 * Checks the level, experience and power arithmetic in two ways: with coefficients read from a
 * one-record formula file, and with the fixed formulas that answer without a file. The calculator
 * reads its TFormula at the time of a call, so loading a file or patching Record changes the next
 * result without building a new calculator. A bad file is reported as a recorded message, while a
 * result that does not fit its type throws RangeFault. Expected values are worked out by hand from
 * the coefficients in Growth.
 */
#include "gamedb/characters/formula_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "base/fault.h"
#include "table_test_support.h"
#include "testkit/table_writer.h"

namespace gamedb {
namespace {

using gamedb_test::B5;

class FormulaTest : public ::testing::Test {
 protected:
  // Loads into the same formula_ again and again, so a second call starts from whatever the first
  // one left in the record.
  void Load(const std::vector<uint8_t>& file) {
    dir_.Write("Data/Formula.Dat", file);
    formula_.LoadFromFile(dir_.Files());
  }
  gamedb_test::DataDir dir_;
  gamedb_test::MessageRecorder messages_;
  TFormula formula_;
  // Must stay declared after formula_, because members are initialised in declaration order and
  // the calculator is bound to that object.
  TCalculator calc_{formula_};
};

testkit::FormulaValues Growth() {
  testkit::FormulaValues v;
  // The exponent has to stay the first pair: the Failures test changes it through Doubles[0].
  v.Doubles = {{TFormula::kExpExponentAt, 2.0},
               {TFormula::kHpLevelAt, 3.0},
               {TFormula::kHpAttributeAt, 0.5},
               {TFormula::kHpExponentAt, 1.0},
               {TFormula::kHpAttribute2At, 2},
               {TFormula::kSpLevelAt, 1.5},
               {TFormula::kSpAttributeAt, 0},
               {TFormula::kSpExponentAt, 0},
               {TFormula::kSpAttribute2At, -4},
               {1, 1.25},
               {9 + 32 * 4, -2.5},
               {TFormula::kPeriodDivisorAt, 60}};
  v.ExpBase = 10;
  v.HpBase = 100;
  v.SpBase = 20;
  return v;
}

TEST_F(FormulaTest, LoadsTheRecordAndKeepsItsVersion) {
  Load(testkit::FormulaFile(Growth()));
  EXPECT_TRUE(messages_.Messages().empty());
  EXPECT_EQ(formula_.Record[0], 3);
  EXPECT_EQ(formula_.Count, 0);
  EXPECT_EQ(formula_.AttributeCoefficient(1, 1), 1.25);
  // Coefficients are 8-byte doubles, 32 bytes apart per first index and starting at byte 1: (5, 2)
  // lies at 1 + 4 x 32 + 8 = 137, the 9 + 32 * 4 set in Growth.
  EXPECT_EQ(formula_.AttributeCoefficient(5, 2), -2.5);
  EXPECT_EQ(formula_.DoubleAt(TFormula::kPeriodDivisorAt), 60);
  EXPECT_THROW(formula_.AttributeCoefficient(6, 1), RangeFault);
  // A double starting 7 bytes before the end would need one byte beyond the record.
  EXPECT_THROW(formula_.DoubleAt(TFormula::kRecordSize - 7), RangeFault);

  // level 10, attribute 40: 10 x 40 x 0.5 + 10 x 3 + 40 x 2 = 310; + 100 + extra + bonus
  EXPECT_EQ(calc_.FormulaValueA(10, 40, 5, 1), 416);
  EXPECT_EQ(calc_.FormulaValueA(10, 40, -1000, 0), 0) << "never below 0";
  // 1 x 40 x 0 + 10 x 1.5 - 160 = -145; + 20
  EXPECT_EQ(calc_.FormulaValueB(10, 40, 0, 0), -125) << "not floored";
  // E0 + nearest(level ^ 2)
  EXPECT_EQ(calc_.ExpForLevel(3, 0), 19);
  EXPECT_EQ(calc_.TotalExpToLevel(3, 0), 11 + 14 + 19);
  EXPECT_EQ(calc_.TotalExpToLevel(0, 0), 0);
  // Levels 1 to 3 cost 11, 14 and 19, so level 3 is reached at exactly 44 and 43 still answers 2.
  EXPECT_EQ(calc_.LevelFromExp(43, 0, 0), 2);
  EXPECT_EQ(calc_.LevelFromExp(44, 0, 0), 3);
  EXPECT_EQ(calc_.LevelFromExp(10, 0, 0), 0) << "too little for start + 1 answers the start";
  // The largest experience value shows the level cap, which depends on the second argument: 199
  // for 0 and 150 for 1.
  EXPECT_EQ(calc_.LevelFromExp(std::numeric_limits<int32_t>::max(), 0, 0), 199);
  EXPECT_EQ(calc_.LevelFromExp(std::numeric_limits<int32_t>::max(), 1, 0), 150);
}

TEST_F(FormulaTest, Failures) {
  Load(testkit::FormulaFile(Growth()));
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    double expExponent;  // what the calculator then uses
  };
  auto wrongVersion = Growth();
  wrongVersion.Version = 4;
  // The changed exponent tells whether the record was taken over: 2.0 would mean the old one is
  // still there, 3.0 that the file was read despite its version.
  wrongVersion.Doubles[0].second = 3.0;
  auto longer = testkit::FormulaFile(Growth());
  longer.resize(longer.size() * 2, 0);
  auto shorter = testkit::FormulaFile(Growth());
  shorter.resize(438);
  const Case cases[] = {
      {"wrong version keeps what was read", testkit::FormulaFile(wrongVersion), 3.0},
      {"two records are refused", longer, 3.0},
      {"a short file is refused", shorter, 3.0},
      {"empty", {}, 3.0},
  };
  // The order of the cases matters. The first one leaves 3.0 in the record, and the three refused
  // files after it must not disturb that value.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the messages of earlier cases would pile up and the comparison with a single
    // message would fail.
    messages_.Clear();
    Load(c.file);
    EXPECT_EQ(messages_.Messages(), std::vector<std::string>{B5("讀Formula.Dat檔錯誤")});
    EXPECT_EQ(formula_.DoubleAt(TFormula::kExpExponentAt), c.expExponent);
  }
}

TEST_F(FormulaTest, MissingFileLeavesZeroCoefficients) {
  formula_.LoadFromFile(dir_.Files());
  EXPECT_EQ(messages_.Messages(), std::vector<std::string>{B5("Formula.Dat檔不存在")});
  // With base and exponent both 0 the cost is 0 + level ^ 0 = 1, and that holds for level 0 too,
  // since std::pow(0, 0) is 1.
  for (uint8_t level : {0, 1, 50, 255}) EXPECT_EQ(calc_.ExpForLevel(level, 0), 1) << int(level);
  EXPECT_EQ(calc_.FormulaValueA(50, 60, 0, 0), 0);
}

TEST(Calculator, FixedFormulas) {
  TFormula formula;
  TCalculator calc(formula);
  // The record is all zero here, so these costs for a nonzero second argument cannot come from it.
  const int32_t reborn[] = {51, 60, 88, 147, 253};
  for (uint8_t l = 1; l <= 5; ++l) EXPECT_EQ(calc.ExpForLevel(l, 1), reborn[l - 1]) << int(l);
  // A second argument of 2 costs the same per level as 1.
  EXPECT_EQ(calc.TotalExpToLevel(5, 2), 51 + 60 + 88 + 147 + 253);

  const uint32_t work[] = {21, 28, 47, 84, 145};
  for (uint16_t l = 1; l <= 5; ++l) EXPECT_EQ(TCalculator::WorkExpForLevel(l), work[l - 1]) << l;
  EXPECT_EQ(TCalculator::TotalWorkExp(5), 325u);
  EXPECT_EQ(TCalculator::TotalWorkExp(0), 0u);
  // The five costs add up to 325, so one point less stays at level 4.
  EXPECT_EQ(TCalculator::WorkLevelFromExp(324, 0), 4);
  EXPECT_EQ(TCalculator::WorkLevelFromExp(325, 0), 5);
  EXPECT_EQ(TCalculator::WorkLevelFromExp(0xFFFFFFFF, 0), 200);
  // A start already at the cap of 200 is answered unchanged.
  EXPECT_EQ(TCalculator::WorkLevelFromExp(0xFFFFFFFF, 200), 200);

  const std::pair<uint8_t, int32_t> skill[] = {{0, -70}, {1, 0}, {2, 40}, {3, 1292}, {4, 8037}};
  for (auto [l, e] : skill) EXPECT_EQ(TCalculator::SkillExpForLevel(l), e) << int(l);
  // 0 + 40 + 1292 + 8037 = 9369: the -70 of level 0 is not part of the sum.
  EXPECT_EQ(TCalculator::TotalSkillExp(4), 9369);
  EXPECT_EQ(TCalculator::TotalSkillExp(1), 0);

  // Negative values answer the same 3 as zero does.
  const std::pair<int32_t, int32_t> roots[] = {{0, 3}, {1, 4}, {10, 5}, {100, 6}, {1000, 8}, {-1, 3}, {-1000, 3}};
  for (auto [v, r] : roots) EXPECT_EQ(TCalculator::RootValuePlus3(v), r) << v;

  const int32_t thresholds[] = {5, 10, 248, 2354, 11768, 41044, 113929, 270102, 570529, 1103392};
  for (uint8_t t = 0; t <= 9; ++t) EXPECT_EQ(TCalculator::RankThreshold(t), thresholds[t]) << int(t);

  struct Rank {
    int32_t points, level, rank;
  };
  // Points and level are added and compared with the thresholds: 242 + 5 = 247 is below 248 and
  // gives 2, 243 + 5 = 248 gives 3. Level 90 answers 10 by itself, although a sum of 90 would fall
  // in tier 2. Sums below the first threshold answer 1.
  const Rank ranks[] = {
      {0, 5, 1},   {300, 20, 3},    {242, 5, 2},
      {243, 5, 3}, {1103386, 5, 9}, {1103387, 5, 1},  // at or above the last threshold no tier matches
      {0, 90, 10}, {0, 0, 1},       {4, 0, 1},
  };
  for (const Rank& r : ranks) EXPECT_EQ(TCalculator::RankOf(r.points, r.level), r.rank) << r.points << "+" << r.level;
  // The sum of points and level would pass the int32_t maximum by one.
  EXPECT_THROW(TCalculator::RankOf(std::numeric_limits<int32_t>::max(), 1), RangeFault);

  // A second argument of zero or less returns the first one untouched, whatever the two factors
  // are.
  EXPECT_EQ(TCalculator::ScaledPower(77, 0, 9.0, 9.0), 77);
  EXPECT_EQ(TCalculator::ScaledPower(77, -3, 9.0, 9.0), 77);
  // 10 x 1.5 x 2 ^ 2 = 60.
  EXPECT_EQ(TCalculator::ScaledPower(10, 2, 1.5, 2.0), 60);
  EXPECT_EQ(TCalculator::ScaledPower(1, 5, 0.5, 1.0), 2) << "2.5 goes to the even neighbour";
  EXPECT_EQ(TCalculator::ScaledPower(1, 7, 0.5, 1.0), 4) << "3.5 goes to the even neighbour";
}

TEST(Calculator, ResultsOutsideTheirTypeFault) {
  TFormula formula;
  TCalculator calc(formula);
  EXPECT_THROW(TCalculator::WorkExpForLevel(2000), RangeFault);
  EXPECT_THROW(TCalculator::TotalWorkExp(1000), RangeFault);
  EXPECT_THROW(TCalculator::SkillExpForLevel(255), RangeFault);
  // 1000000 x 1000 ^ 3 is 10 ^ 15, far beyond int32_t.
  EXPECT_THROW(TCalculator::ScaledPower(1000000, 1000, 1.0, 3.0), RangeFault);
  EXPECT_THROW(calc.TotalExpToLevel(255, 1), RangeFault);
  const double half = 0.5;
  // Copied bytewise because Record is a byte buffer and its doubles need not be aligned.
  std::memcpy(formula.Record.data() + TFormula::kHpExponentAt, &half, sizeof half);
  EXPECT_EQ(calc.FormulaValueA(4, 1, 0, 0), 0);
  // std::pow(-4, 0.5) is NaN, and multiplying it by the zero coefficient does not make it a number
  // again, so there is nothing to convert.
  EXPECT_THROW(calc.FormulaValueA(-4, 1, 0, 0), RangeFault) << "a negative level to a real power";
}

}  // namespace
}  // namespace gamedb
