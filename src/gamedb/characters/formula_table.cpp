/*
 * Loads one packed record of growth coefficients and works out HP, SP, experience, rank, work and
 * skill figures. TCalculator keeps a reference to its TFormula, so a later load changes its
 * answers and the TFormula must outlive it. Figures built on a power take one path: Power forms
 * it, Nearest rounds it to 64 bits and Fit narrows it or raises RangeFault. The level searches
 * compare the experience held with checked totals added up from level 1.
 */
#include "gamedb/characters/formula_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "base/fault.h"
#include "base/semantics.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/table_files/table_file.h"
#include "gamedb/table_files/table_format.h"
#include "platform/files/files.h"
#include "seams/shell.h"

namespace gamedb {
namespace {

// b raised to the real exponent e in extended precision: p(b, 0) = 1 and
// p(0, e) = 0 for e above 0. A power that cannot be formed gives NaN, which
// the rounding refuses as a range fault.
long double Power(long double b, long double e) {
  if (e == 0) return 1;
  if (b == 0 && e > 0) return 0;
  return std::pow(b, e);
}

int64_t Nearest(long double x) { return base::Round(static_cast<double>(x)); }

template <class T>
T Fit(int64_t value) {
  // For the 32-bit types used here both limits widen to int64_t, so a negative value is refused
  // for uint32_t instead of becoming a large one.
  if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
    throw RangeFault("value out of range: " + std::to_string(value));
  return static_cast<T>(value);
}

uint32_t AddU32(uint32_t a, uint32_t b) {
  uint32_t r;
  if (__builtin_add_overflow(a, b, &r)) base::RaiseOverflow();
  return r;
}

// nearest(p(level, k) x attribute x a + level x b + attribute x c) for one of
// the two pools, as a signed 32-bit value.
int32_t PoolValue(const TFormula& f, std::size_t kAt, std::size_t aAt, std::size_t bAt, std::size_t cAt, int32_t level,
                  uint16_t attribute) {
  // The three terms are rounded once, as a sum. Level 10, k 2, attribute 5, a 0.1, b 3 and c 2
  // give 50 + 30 + 10 = 90.
  const long double x = Power(level, f.DoubleAt(kAt)) * attribute * f.DoubleAt(aAt) +
                        static_cast<long double>(level) * f.DoubleAt(bAt) +
                        static_cast<long double>(attribute) * f.DoubleAt(cAt);
  return Fit<int32_t>(Nearest(x));
}

constexpr int32_t kMaxWorkLevel = 200;
constexpr int32_t kMaxLevelSearchSteps = 65535;

}  // namespace

template <class T>
T TFormula::ValueAt(std::size_t Offset) const {
  // The first test keeps the subtraction from wrapping below zero. A double at 431 ends on the
  // last byte and passes; at 432 only 7 bytes remain and it faults.
  if (Offset > kRecordSize || kRecordSize - Offset < sizeof(T))
    base::RaiseIndexFault(static_cast<long long>(Offset), kRecordSize);
  T v;
  // Fields are packed at odd offsets such as 241, so the bytes are copied out; a typed pointer
  // could be misaligned.
  std::memcpy(&v, Record.data() + Offset, sizeof v);
  return v;
}

void TFormula::LoadFromFile(const platform::FileSystem& Files) {
  if (!Files.Exists(kFormulaFormat.Path)) {
    base::Service<seams::MessageBox>().ShowMessage(MissingFileMessage(kFormulaFormat));
    return;
  }
  try {
    const auto bytes = Files.ReadAll(kFormulaFormat.Path);
    // Whole-number division lets 439 to 877 bytes count as one record. The size is settled before
    // the copy, so a refusal leaves Record untouched.
    if (!bytes || bytes->size() / kRecordSize != 1) throw RangeFault("Formula.Dat holds no single record");
    std::copy_n(bytes->begin(), kRecordSize, Record.begin());
    Count = 0;
    if (Record[kVersionAt] != kVersion) throw RangeFault("Formula.Dat version");
  } catch (const RangeFault&) {
    base::Service<seams::MessageBox>().ShowMessage(LoadFaultMessage(kFormulaFormat, {}));
  }
}

double TFormula::DoubleAt(std::size_t Offset) const { return ValueAt<double>(Offset); }
int32_t TFormula::Int32At(std::size_t Offset) const { return ValueAt<int32_t>(Offset); }
uint16_t TFormula::Word16At(std::size_t Offset) const { return ValueAt<uint16_t>(Offset); }

double TFormula::AttributeCoefficient(int Group, int K) const {
  if (Group < 1 || Group > 5 || K < 1 || K > 4) base::RaiseIndexFault(Group * 10 + K, 20);
  return DoubleAt(kAttributeGroupsAt + 32 * (Group - 1) + 8 * (K - 1));
}

int32_t TCalculator::FormulaValueA(int32_t Level, uint16_t Attribute, int32_t Extra, uint16_t Bonus) const {
  int32_t v = PoolValue(formula_, TFormula::kHpExponentAt, TFormula::kHpAttributeAt, TFormula::kHpLevelAt,
                        TFormula::kHpAttribute2At, Level, Attribute);
  v = base::CheckedAdd(v, int32_t{formula_.Word16At(TFormula::kHpBaseAt)});
  v = base::CheckedAdd(v, Extra);
  v = base::CheckedAdd(v, int32_t{Bonus});
  // Extra can be negative, so only the finished sum is floored: 30 - 50 + 5 gives 0, not 5.
  return v < 0 ? 0 : v;
}

int32_t TCalculator::FormulaValueB(int32_t Level, uint16_t Attribute, int32_t Extra, uint16_t Bonus) const {
  int32_t v = PoolValue(formula_, TFormula::kSpExponentAt, TFormula::kSpAttributeAt, TFormula::kSpLevelAt,
                        TFormula::kSpAttribute2At, Level, Attribute);
  v = base::CheckedAdd(v, int32_t{formula_.Word16At(TFormula::kSpBaseAt)});
  v = base::CheckedAdd(v, Extra);
  return base::CheckedAdd(v, int32_t{Bonus});
}

int32_t TCalculator::ExpForLevel(uint8_t Level, uint8_t Rebirths) const {
  // With rebirths the file's coefficients are not used: level 10 costs 50 + 1995 = 2045.
  if (Rebirths != 0) return Fit<int32_t>(50 + Nearest(Power(Level, 3.3L)));
  const int32_t power = Fit<int32_t>(Nearest(Power(Level, formula_.DoubleAt(TFormula::kExpExponentAt))));
  return base::CheckedAdd(formula_.Int32At(TFormula::kExpBaseAt), power);
}

int32_t TCalculator::TotalExpToLevel(uint8_t N, uint8_t Rebirths) const {
  int32_t sum = 0;
  for (int i = 1; i <= N; ++i) sum = base::CheckedAdd(sum, ExpForLevel(static_cast<uint8_t>(i), Rebirths));
  return sum;
}

// Climbs from StartLevel while Experience covers the next level's total. StartLevel itself is not
// tested, so too little experience still returns it. With one rebirth, levels 1 and 2 cost 51 and
// 60, so 111 points from level 1 give 2 if the cap allows it.
int32_t TCalculator::LevelFromExp(int32_t Experience, uint8_t Rebirths, uint8_t StartLevel) const {
  // The cap is tested before the total so that no sum past it is formed (a
  // sum beyond the last level could overflow where no answer needs it).
  const int32_t cap = MaxLevelFor(Rebirths);
  int32_t level = StartLevel;
  for (int32_t steps = 1;; ++steps) {
    ++level;
    if (cap < level) break;
    if (TotalExpToLevel(static_cast<uint8_t>(level), Rebirths) > Experience) break;
    if (steps >= kMaxLevelSearchSteps) break;
  }
  return level - 1;
}

// Tiers 0, 1 and 2 give 5, 10 and 248; from tier 35 the value no longer fits and raises
// RangeFault.
int32_t TCalculator::RankThreshold(uint8_t Tier) {
  // The tiers a rank is read from are worked out once: the portrait asks for
  // a rank every frame, and each is a long-double power.
  static const std::array<int32_t, 10> kRankTiers = [] {
    std::array<int32_t, 10> t{};
    for (uint8_t i = 0; i < t.size(); ++i) t[i] = Fit<int32_t>(Nearest(Power(i, 5.6L) * 5 + 5));
    return t;
  }();
  if (Tier < kRankTiers.size()) return kRankTiers[Tier];
  return Fit<int32_t>(Nearest(Power(Tier, 5.6L) * 5 + 5));
}

// Takes the higher of two ranks, one from the level and one from the band holding Points + Level.
// Level 45 without points lies in 10..247, which is tier 2, but 45 / 10 + 1 gives 5.
int32_t TCalculator::RankOf(int32_t Points, int32_t Level) {
  const int32_t floorRank = Level / 10 + 1;
  const int32_t sum = base::CheckedAdd(Points, Level);
  int32_t tier = 1;
  for (int i = 1; i <= 9; ++i) {
    if (RankThreshold(static_cast<uint8_t>(i - 1)) <= sum && sum < RankThreshold(static_cast<uint8_t>(i))) {
      tier = i;
      break;
    }
  }
  return floorRank > tier ? floorRank : tier;
}

uint32_t TCalculator::WorkExpForLevel(uint16_t Level) { return AddU32(Fit<uint32_t>(Nearest(Power(Level, 3))), 20); }

uint32_t TCalculator::TotalWorkExp(uint16_t N) {
  uint32_t sum = 0;
  for (int i = 1; i <= N; ++i) sum = AddU32(sum, WorkExpForLevel(static_cast<uint16_t>(i)));
  return sum;
}

// Levels 1 and 2 cost 21 and 28, so from level 0 an experience of 48 gives 1 and 49 gives 2. The
// level test stands first, so no total past level 200 is formed.
int32_t TCalculator::WorkLevelFromExp(uint32_t Experience, uint16_t StartLevel) {
  int32_t level = StartLevel;
  do {
    ++level;
  } while (level <= kMaxWorkLevel && TotalWorkExp(static_cast<uint16_t>(level)) <= Experience);
  return level - 1;
}

int32_t TCalculator::RootValuePlus3(int32_t Value) {
  try {
    // The value 100 gives 3 + 3 = 6. A negative value has no real 0.22 power and ends in the
    // handler below.
    const int64_t v = 3 + Nearest(Power(Value, 0.22L));
    return v < 3 ? 3 : Fit<int32_t>(v);
  } catch (const RangeFault&) {
    return 3;
  }
}

int32_t TCalculator::ScaledPower(int32_t Value, int32_t Level, double Factor, double Exponent) {
  if (Level <= 0) return Value;
  return Fit<int32_t>(Nearest(Power(Level, Exponent) * (static_cast<long double>(Value) * Factor)));
}

int32_t TCalculator::SkillExpForLevel(uint8_t Level) {
  // The formula would go negative here (1.5 - 70), so level 1 costs nothing; level 2 costs 40.
  if (Level == 1) return 0;
  return Fit<int32_t>(Nearest(Power(Level, 6.2L) * 1.5L - 70));
}

int32_t TCalculator::TotalSkillExp(uint8_t N) {
  int32_t sum = 0;
  for (int i = 1; i <= N; ++i) sum = base::CheckedAdd(sum, SkillExpForLevel(static_cast<uint8_t>(i)));
  return sum;
}

}  // namespace gamedb
