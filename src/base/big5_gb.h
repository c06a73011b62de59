#pragma once
// Unit BIG5AndGB: GB2312 <-> Big5 code conversion for text that enters from a
// simplified-Chinese system, and the tests that recognise double-byte
// characters. Strings are byte strings; a character test looks at the first two
// bytes of its argument.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace base {

inline constexpr int kGbCellCount = 87 * 94;     // lead 0xA1..0xF7, trail 0xA1..0xFE
inline constexpr int kBig5CellCount = 94 * 157;  // lead 0xA1..0xFE, trail 0x40..0x7E, 0xA1..0xFE
inline constexpr int kGbSpecialCount = 12;
// A cell without counterpart; it converts to two ASCII blanks so that a
// converted string keeps its byte length.
inline constexpr uint16_t kNoCounterpart = 0x2020;

// A code holds the lead byte in its high byte and the trail byte in its low byte.
extern const std::array<uint16_t, kGbCellCount> GbToBig5Table;
extern const std::array<uint16_t, kBig5CellCount> Big5ToGbTable;
// Big5 codes of the three GBK codes A060, 8A85 and B56B; the rest is blank.
extern const std::array<uint16_t, kGbSpecialCount> GbSpecialTable;

// -1 for fewer than 2 bytes; otherwise not range-checked (callers test 0..8177).
int GbIndex(std::string_view s);
// 0, 1, 2 for the bytes A0 60, 8A 85, B5 6B; -1 otherwise.
int GbSpecialIndex(std::string_view s);
// -1 for fewer than 2 bytes or a trail outside 0x40..0x7E and 0xA1..0xFE.
int Big5Index(std::string_view s);
// Two bytes, high byte first.
std::string CodeToStr(uint16_t code);

bool IsBig5Char(std::string_view s);
// The same test on raw memory, without a length test: p must have two readable
// bytes (a std::string's terminating NUL counts as the second).
bool IsBig5Pair(const char* p);
bool IsGbChar(std::string_view s);

// Unconverted bytes are copied one at a time, so the byte after one is looked
// at again as the start of the next pair.
std::string GbToBig5(std::string_view gb);
std::string Big5ToGb(std::string_view big5);

// The system locale's primary language is Chinese.
bool IsChineseLocale();
// Chinese with sub-language 2 (simplified, mainland).
bool IsSimplifiedLocale();

}  // namespace base
