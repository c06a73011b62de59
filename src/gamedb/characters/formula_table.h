#pragma once
// The growth-formula coefficients (Formula.Dat, one plain record) and the
// stateless calculator that turns them into the numbers the game shows and
// compares. Powers are taken in extended precision and results round half to
// even; a result outside its integer type raises RangeFault to the caller.
#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {
class FileSystem;
}

namespace gamedb {

class TFormula {
 public:
  static constexpr std::size_t kRecordSize = 439;
  static constexpr uint8_t kVersion = 3;

  // Field offsets within the record; other subsystems read the record directly.
  static constexpr std::size_t kVersionAt = 0;
  static constexpr std::size_t kAttributeGroupsAt = 1;  // 5 groups x 4 doubles, 32 bytes a group
  static constexpr std::size_t kExpExponentAt = 241;    // X
  static constexpr std::size_t kHpLevelAt = 249;        // B_hp
  static constexpr std::size_t kHpAttributeAt = 257;    // A_hp
  static constexpr std::size_t kHpExponentAt = 265;     // K_hp
  static constexpr std::size_t kHpAttribute2At = 273;   // C_hp
  static constexpr std::size_t kSpLevelAt = 281;        // B_sp
  static constexpr std::size_t kSpAttributeAt = 289;    // A_sp
  static constexpr std::size_t kSpExponentAt = 297;     // K_sp
  static constexpr std::size_t kSpAttribute2At = 305;   // C_sp
  static constexpr std::size_t kPeriodDivisorAt = 361;  // read by the village information window
  static constexpr std::size_t kExpBaseAt = 393;        // E0, signed 32-bit
  static constexpr std::size_t kHpBaseAt = 397;         // H0, unsigned 16-bit
  static constexpr std::size_t kSpBaseAt = 399;         // S0, unsigned 16-bit

  std::array<uint8_t, kRecordSize> Record{};
  uint16_t Count = 0;  // file records minus one

  // A missing file keeps the coefficients as they are. A wrong version keeps
  // what was read; a file shorter or longer than one record is refused and
  // keeps the coefficients as they were. Every failure is shown through the
  // message box.
  void LoadFromFile(const platform::FileSystem& Files);

  double DoubleAt(std::size_t Offset) const;
  int32_t Int32At(std::size_t Offset) const;
  uint16_t Word16At(std::size_t Offset) const;
  // Coefficient k (1..4) of attribute group g (1..5).
  double AttributeCoefficient(int Group, int K) const;

 private:
  template <class T>
  T ValueAt(std::size_t Offset) const;
};

class TCalculator {
 public:
  explicit TCalculator(const TFormula& Formula) : formula_(Formula) {}

  // Maximum HP, never below 0.
  int32_t FormulaValueA(int32_t Level, uint16_t Attribute, int32_t Extra, uint16_t Bonus) const;
  // Maximum SP, not floored.
  int32_t FormulaValueB(int32_t Level, uint16_t Attribute, int32_t Extra, uint16_t Bonus) const;
  int32_t ExpForLevel(uint8_t Level, uint8_t Rebirths) const;
  int32_t TotalExpToLevel(uint8_t N, uint8_t Rebirths) const;
  int32_t LevelFromExp(int32_t Experience, uint8_t Rebirths, uint8_t StartLevel) const;
  static int32_t RankThreshold(uint8_t Tier);
  // Military rank. Also known as RankFromMerit.
  static int32_t RankOf(int32_t Points, int32_t Level);
  static uint32_t WorkExpForLevel(uint16_t Level);
  static uint32_t TotalWorkExp(uint16_t N);
  static int32_t WorkLevelFromExp(uint32_t Experience, uint16_t StartLevel);
  // Faults are caught here and answer 3. Also known as MoveSteps.
  static int32_t RootValuePlus3(int32_t Value);
  static int32_t ScaledPower(int32_t Value, int32_t Level, double Factor, double Exponent);
  static int32_t SkillExpForLevel(uint8_t Level);
  static int32_t TotalSkillExp(uint8_t N);

 private:
  const TFormula& formula_;
};

}  // namespace gamedb
