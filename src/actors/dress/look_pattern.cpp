/*
 * Splits packed decimal look codes into single digits of a person's dye pattern and classifies
 * items by their figure numbers. SeparatePatt takes its target bytes from kWrites, while
 * ItemFigureKind works on the copy that ItemLookOf makes of an item record.
 */
#include "actors/dress/look_pattern.h"

#include <initializer_list>
#include <string>

#include "actors/sprite_world.h"
#include "base/fault.h"
#include "platform/system/log.h"

namespace actors {
namespace {

enum Triple : uint8_t { kM, kT, kU };

// The first byte each part writes a triple to, and the selects besides 255
// that write it; -1: the part never writes the triple.
struct TTripleWrite {
  int8_t At;
  uint8_t Select;  // 0: only 255
};
// Rows are parts and columns the millions, thousands and units triples. Parts can share bytes: 2
// and 5 both start at 9, and 4 and 6 both write 33, so the later call wins.
constexpr TTripleWrite kWrites[7][3] = {
    {{-1, 0}, {-1, 0}, {-1, 0}}, {{0, 1}, {3, 0}, {6, 0}},   {{9, 0}, {12, 2}, {15, 2}},  {{18, 2}, {21, 5}, {24, 5}},
    {{27, 3}, {30, 3}, {33, 4}}, {{9, 0}, {39, 0}, {42, 5}}, {{-1, 0}, {-1, 0}, {33, 6}},
};

uint8_t DigitByte(int32_t digit) {
  if (digit < 0 || digit > 255) throw RangeFault("Range check error");
  return static_cast<uint8_t>(digit);
}

void WriteTriple(std::span<uint8_t, kLookPatternSize> pattern, int32_t at, int32_t triple) {
  pattern[at] = DigitByte(triple / 100);
  pattern[at + 1] = DigitByte(triple / 10 % 10);
  pattern[at + 2] = DigitByte(triple % 10);
}

uint16_t Word(std::span<const uint8_t> r, std::size_t at) {
  return at + 2 <= r.size() ? static_cast<uint16_t>(r[at] | r[at + 1] << 8) : 0;
}

bool OneOf(int32_t v, std::initializer_list<int32_t> values) {
  for (int32_t x : values) {
    if (x == v) return true;
  }
  return false;
}

}  // namespace

void SeparatePatt(std::span<uint8_t, kLookPatternSize> pattern, int32_t code, uint8_t part, uint8_t select) {
  if (part < 1 || part > 6) return;
  // Code 123045006 gives 123, 45 and 6. Part 1 with select 255 then writes 1 2 3, 0 4 5 and 0 0 6
  // into bytes 0 to 8; select 1 writes only the first three.
  const int32_t triples[3] = {code / 1000000, code / 1000 % 1000, code % 1000};
  try {
    for (uint8_t t : {kM, kT, kU}) {
      const TTripleWrite w = kWrites[part][t];
      if (w.At >= 0 && (select == 255 || (w.Select != 0 && select == w.Select))) WriteTriple(pattern, w.At, triples[t]);
    }
  } catch (const RangeFault& e) {
    platform::LogError(std::string(e.what()) + "In THumManage.SeparatePatt Procedure ");
  }
}

TItemLook ItemLookOf(int32_t itemId) {
  TItemLook look;
  if (itemId == 0) return look;
  const std::span<const uint8_t> r = SpriteWorld().ItemRecord(itemId);
  if (r.empty()) return look;
  look.Found = true;
  look.Class = r.size() > 15 ? r[15] : 0;
  for (uint8_t k = 1; k <= 4; ++k) look.Figure[k] = Word(r, 22 + 2 * (k - 1));
  look.Style = r.size() > 408 ? r[408] : 0;
  return look;
}

uint8_t ItemFigureKind(const TSpritePerson& person, int32_t itemId) {
  if (itemId == 0) return 0;
  const TItemLook item = ItemLookOf(itemId);
  // The figure is 0 for a body kind outside 1..4, which leaves the style bit as the one way to a
  // non-zero result.
  const int32_t s = item.FigureFor(person.BodyKind);
  // The costume figures are tested first, so a costume with style bit 0x10 still returns 1 or 2.
  if (OneOf(s, {2232, 3232, 4232, 5232})) return 1;
  if (OneOf(s, {2331, 3331, 4331, 5331})) return 2;
  if (OneOf(s % 1000, {332, 333, 334, 335}) && s >= 2000 && s < 6000) return 6;
  if (s == 2347 || s == 3347) return 6;
  return (item.Style & 0x10) != 0 ? 6 : 0;
}

}  // namespace actors
