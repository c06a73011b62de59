/*
 * Converts byte strings between GB2312 and Big5 by table lookup. GbToBig5 and Big5ToGb share one
 * walk, Convert, and differ only in the lookup they hand it: test the byte pair, turn it into a
 * cell number, read the table. A lookup answering -1 makes the walk copy one byte and try again
 * from the next, so ASCII passes through unchanged. The locale tests at the end stand apart and
 * read only the system language id.
 */
#include "base/big5_gb.h"

#include "platform/system/locale.h"

namespace base {

#include "base/big5_gb_tables.inc"

// GbSpecialIndex answers 0 to 2, so only the first three cells are ever read.
const std::array<uint16_t, kGbSpecialCount> GbSpecialTable = {
    0xC274, 0xA970, 0xCDA2, 0x2020, 0x2020, 0x2020, 0x2020, 0x2020, 0x2020, 0x2020, 0x2020, 0x2020,
};

namespace {

unsigned Byte(std::string_view s, size_t i) { return static_cast<unsigned char>(s[i]); }

bool InRange(unsigned b, unsigned lo, unsigned hi) { return b >= lo && b <= hi; }

bool IsBig5Trail(unsigned b) { return InRange(b, 0x40, 0x7E) || InRange(b, 0xA1, 0xFE); }

// Shared walk of both conversions: lookup answers the code for a pair, or -1 to
// copy the pair's first byte alone. At the last byte the pair's second member
// is an ASCII blank.
template <typename Lookup>
std::string Convert(std::string_view in, Lookup lookup) {
  std::string out;
  out.reserve(in.size());
  size_t i = 0;
  while (i < in.size()) {
    // The blank 0x20 is no valid trail in any of the tests, so a lone last byte is copied as it is
    // and the step of 2 never passes the end.
    const char pair[2] = {in[i], i + 1 < in.size() ? in[i + 1] : ' '};
    int code = lookup(std::string_view(pair, 2));
    if (code >= 0) {
      out += CodeToStr(static_cast<uint16_t>(code));
      i += 2;
    } else {
      out += in[i];
      i += 1;
    }
  }
  return out;
}

}  // namespace

int GbIndex(std::string_view s) {
  if (s.size() < 2) return -1;
  // B0 A1 gives 15 * 94 + 0 = 1410; a lead below A1 gives a negative index.
  return (static_cast<int>(Byte(s, 0)) - 0xA1) * 94 + (static_cast<int>(Byte(s, 1)) - 0xA1);
}

int GbSpecialIndex(std::string_view s) {
  if (s.size() < 2) return -1;
  const unsigned code = Byte(s, 0) << 8 | Byte(s, 1);
  switch (code) {
    case 0xA060:
      return 0;
    case 0x8A85:
      return 1;
    case 0xB56B:
      return 2;
    default:
      return -1;
  }
}

int Big5Index(std::string_view s) {
  if (s.size() < 2) return -1;
  const int row = (static_cast<int>(Byte(s, 0)) - 0xA1) * 157;
  const unsigned trail = Byte(s, 1);
  if (InRange(trail, 0x40, 0x7E)) return row + static_cast<int>(trail - 0x40);
  // The 63 low trails 40..7E fill the start of each row, so A1 A1 is cell 63 and A4 40 is 3 * 157
  // = 471.
  if (InRange(trail, 0xA1, 0xFE)) return row + 63 + static_cast<int>(trail - 0xA1);
  return -1;
}

std::string CodeToStr(uint16_t code) { return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)}; }

bool IsBig5Char(std::string_view s) {
  return s.size() >= 2 && InRange(Byte(s, 0), 0xA1, 0xF9) && IsBig5Trail(Byte(s, 1));
}

bool IsBig5Pair(const char* p) { return IsBig5Char(std::string_view(p, 2)); }

bool IsGbChar(std::string_view s) {
  return s.size() >= 2 && InRange(Byte(s, 0), 0xA1, 0xFE) && InRange(Byte(s, 1), 0xA1, 0xFE);
}

std::string GbToBig5(std::string_view gb) {
  return Convert(gb, [](std::string_view pair) -> int {
    if (IsGbChar(pair)) {
      const int index = GbIndex(pair);
      // IsGbChar lets leads F8..FE through, but the table ends at F7: F8 A1 gives 87 * 94 = 8178,
      // one past the last cell, and is left unconverted.
      return index >= 0 && index < kGbCellCount ? GbToBig5Table[index] : -1;
    }
    const int index = GbSpecialIndex(pair);
    return index >= 0 && index < kGbSpecialCount ? GbSpecialTable[index] : -1;
  });
}

std::string Big5ToGb(std::string_view big5) {
  return Convert(big5, [](std::string_view pair) -> int {
    if (!IsBig5Char(pair)) return -1;
    const int index = Big5Index(pair);
    return index >= 0 && index < kBig5CellCount ? Big5ToGbTable[index] : -1;
  });
}

bool IsChineseLocale() { return (platform::SystemLanguageId() & 0x3FF) == 4; }

// The low ten bits hold the primary language and the bits above them the sub-language: 0x0804
// splits into 4 and 2, while 0x0404 gives 4 and 1 and fails.
bool IsSimplifiedLocale() {
  const uint16_t id = platform::SystemLanguageId();
  return (id & 0x3FF) == 4 && (id >> 10) == 2;
}

}  // namespace base
