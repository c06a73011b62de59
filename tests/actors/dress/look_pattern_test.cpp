// The look pattern: splitting look codes into parts by selector, the fault of
// a negative code, and the hand figure kinds of items.
#include <gtest/gtest.h>

#include "actors/dress/look_pattern.h"
#include "sprite_support.h"

namespace actors::test {
namespace {

struct SplitCase {
  uint8_t Part, Select;
  int32_t Code;
  std::vector<std::pair<int, uint8_t>> Written;  // first byte, then its digits in order
};

// Bytes not listed stay 1 (the pattern starts at 1 so that a written 4 shows).
TLookPattern Expected(const std::vector<std::pair<int, uint8_t>>& written) {
  TLookPattern p;
  p.fill(1);
  for (auto [at, digit] : written) p[at] = digit;
  return p;
}

std::vector<std::pair<int, uint8_t>> Digits(int first, std::initializer_list<uint8_t> digits) {
  std::vector<std::pair<int, uint8_t>> out;
  for (uint8_t d : digits) out.push_back({first++, d});
  return out;
}

std::vector<std::pair<int, uint8_t>> Join(std::initializer_list<std::vector<std::pair<int, uint8_t>>> parts) {
  std::vector<std::pair<int, uint8_t>> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(SeparatePatt, WritesTheTriplesEachPartOwnsForItsSelector) {
  const SplitCase cases[] = {
      {2, 255, 444975200, Digits(9, {4, 4, 4, 9, 7, 5, 2, 0, 0})},
      {2, 2, 444975200, Digits(12, {9, 7, 5, 2, 0, 0})},
      {1, 1, 123456789, Digits(0, {1, 2, 3})},
      {1, 255, 444444444, Digits(0, {4, 4, 4, 4, 4, 4, 4, 4, 4})},
      {3, 2, 123456789, Digits(18, {1, 2, 3})},
      {3, 5, 123456789, Digits(21, {4, 5, 6, 7, 8, 9})},
      {4, 3, 123456789, Digits(27, {1, 2, 3, 4, 5, 6})},
      {4, 4, 123456789, Digits(33, {7, 8, 9})},
      {5, 255, 123456789, Join({Digits(9, {1, 2, 3}), Digits(39, {4, 5, 6, 7, 8, 9})})},
      {5, 5, 123456789, Digits(42, {7, 8, 9})},
      {6, 6, 123456789, Digits(33, {7, 8, 9})},
      {6, 255, 123456789, Digits(33, {7, 8, 9})},
      {2, 1, 123456789, {}},
      {0, 255, 123456789, {}},
      {7, 255, 123456789, {}},
      {1, 255, 2147483647, Digits(0, {21, 4, 7, 4, 8, 3, 6, 4, 7})},  // ten digits: the hundreds digit 21
  };
  for (const SplitCase& c : cases) {
    TLookPattern p;
    p.fill(1);
    SeparatePatt(p, c.Code, c.Part, c.Select);
    EXPECT_EQ(p, Expected(c.Written)) << int(c.Part) << " " << int(c.Select) << " " << c.Code;
  }
}

TEST(SeparatePatt, ANegativeCodeStopsAtTheBadDigitAndLogs) {
  testkit::LogCapture log;
  TLookPattern p;
  p.fill(1);
  SeparatePatt(p, -5, 1, 255);  // millions and thousands are 0; units -5 faults at its last digit
  EXPECT_EQ(p, Expected(Digits(0, {0, 0, 0, 0, 0, 0, 0, 0})));
  ASSERT_EQ(log.Lines().size(), 1u);
  const std::string line = log.Lines()[0];
  const std::string tail = "In THumManage.SeparatePatt Procedure ";
  ASSERT_GE(line.size(), tail.size());
  EXPECT_EQ(line.substr(line.size() - tail.size()), tail);
  p.fill(1);
  SeparatePatt(p, -123456789, 2, 255);  // the first digit already faults
  EXPECT_EQ(p, Expected({}));
}

class FigureKinds : public SpriteTest {};

TEST_F(FigureKinds, ItemFigureKindByTheFigureOfTheBodyKindAndTheStyleBit) {
  TSpritePerson p;
  // One item per figure, at the person's body-kind word; style 0x10 where asked.
  auto item = [&](int32_t id, uint8_t bodyKind, uint16_t figure, uint8_t style) {
    std::vector<uint8_t>& r = world.Item(id);
    PutWord(r, 22 + 2 * (bodyKind - 1), figure);
    r[408] = style;
    return id;
  };
  struct Case {
    uint8_t BodyKind;
    uint16_t Figure;
    uint8_t Style;
    uint8_t Kind;
  };
  const Case cases[] = {{3, 4232, 0, 1},    {4, 5232, 0, 1},    {1, 2232, 0, 1}, {3, 4331, 0, 2}, {2, 3331, 0, 2},
                        {3, 4332, 0, 6},    {4, 5335, 0, 6},    {1, 2333, 0, 6}, {3, 4347, 0, 0}, {4, 5347, 0, 0},
                        {3, 4347, 0x10, 6}, {4, 5347, 0x1C, 6}, {1, 2347, 0, 6}, {2, 3347, 0, 6}, {3, 4200, 0, 0},
                        {3, 4336, 0, 0},    {3, 4200, 0x10, 6}};
  int32_t id = 100;
  for (const Case& c : cases) {
    p.BodyKind = c.BodyKind;
    EXPECT_EQ(ItemFigureKind(p, item(++id, c.BodyKind, c.Figure, c.Style)), c.Kind) << c.Figure << " " << int(c.Style);
  }
  p.BodyKind = 3;
  EXPECT_EQ(ItemFigureKind(p, 0), 0);
  EXPECT_EQ(ItemFigureKind(p, 99999), 0);  // no record
  p.BodyKind = 0;                          // no figure word for other body kinds
  EXPECT_EQ(ItemFigureKind(p, item(500, 3, 4232, 0)), 0);
}

}  // namespace
}  // namespace actors::test
