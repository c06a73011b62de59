#include "base/big5_gb.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "platform/system/locale.h"
#include "platform/system/text_codec.h"

namespace base {
namespace {

uint16_t GbCode(int index) { return static_cast<uint16_t>((0xA1 + index / 94) << 8 | (0xA1 + index % 94)); }

uint16_t Big5Code(int index) {
  const int column = index % 157;
  const int trail = column < 63 ? 0x40 + column : 0xA1 + column - 63;
  return static_cast<uint16_t>((0xA1 + index / 157) << 8 | trail);
}

uint16_t GbToBig5At(uint16_t gb) { return GbToBig5Table.at(GbIndex(CodeToStr(gb))); }
uint16_t Big5ToGbAt(uint16_t big5) { return Big5ToGbTable.at(Big5Index(CodeToStr(big5))); }

// Whether glibc's GB2312 codec knows the cell: an independent view of which
// cells are assigned.
bool GbAssigned(uint16_t gb) { return platform::Gb2312ToUtf8(CodeToStr(gb)).find("\xEF\xBF\xBD") == std::string::npos; }

struct Pair {
  uint16_t from, to;
};

TEST(Big5GbTables, GbToBig5TellingRows) {
  const Pair rows[] = {
      {0xB0A1, 0xB0DA}, {0xB0A2, 0xAAFC}, {0xB9FA, 0xB0EA}, {0xC1FA, 0xC073}, {0xD6D0, 0xA4A4},
      {0xA1A2, 0xA142}, {0xA1A3, 0xA143}, {0xA3AC, 0xA141}, {0xA6A1, 0xA344}, {0xA8C5, 0xA374},
      {0xA9A4, 0xA277}, {0xA1A1, 0x2020}, {0xA7A1, 0x2020}, {0xF7FE, 0x2020}, {0xA1F5, 0xA1BC},
  };
  for (const Pair& r : rows) EXPECT_EQ(GbToBig5At(r.from), r.to) << std::hex << r.from;
}

TEST(Big5GbTables, Big5ToGbTellingRows) {
  const Pair rows[] = {
      {0xA140, 0x2020}, {0xA141, 0xA3AC}, {0xA142, 0xA1A2}, {0xA143, 0xA1A3}, {0xA440, 0xD2BB}, {0xA4A4, 0xD6D0},
      {0xB0EA, 0xB9FA}, {0xC073, 0xC1FA}, {0xA970, 0x8A85}, {0xC274, 0xA060}, {0xCDA2, 0xB56B},  // GBK codes outside
                                                                                                 // GB2312
  };
  for (const Pair& r : rows) EXPECT_EQ(Big5ToGbAt(r.from), r.to) << std::hex << r.from;
}

const std::map<uint16_t, uint16_t> kCodesOutsideBig5 = {
    {0xD7FA, 0x9657}, {0xD7FB, 0x9658}, {0xD7FC, 0x9659}, {0xD7FD, 0x965A}, {0xD7FE, 0x965B}, {0xD8D6, 0xC87D},
    {0xD8E9, 0x8BC7}, {0xDAA5, 0x8BE7}, {0xDAE2, 0x8BFB}, {0xDBC8, 0xFBFD}, {0xDCB3, 0x994A}, {0xDED0, 0x8BCD},
    {0xE1EB, 0x8BD5}, {0xE2BA, 0x8BC1}, {0xE2BB, 0x8BF2}, {0xE2E0, 0x8BCB}, {0xE3DC, 0x8BD4}, {0xE3DF, 0x8BD0},
    {0xECE1, 0x8BD2}, {0xECEA, 0x8BD8}, {0xEEC4, 0x8BE9}, {0xF1B3, 0xFEC0}, {0xF1C2, 0x8BE4}, {0xF6D3, 0x916D},
};

TEST(Big5GbTables, GbToBig5CodesOutsideStandardBig5AreExactlyTheListedOnes) {
  for (const auto& [gb, big5] : kCodesOutsideBig5) EXPECT_EQ(GbToBig5At(gb), big5) << std::hex << gb;
  for (int i = 0; i < kGbCellCount; ++i) {
    const uint16_t code = GbToBig5Table[i];
    if (kCodesOutsideBig5.count(GbCode(i)) || code == kNoCounterpart) continue;
    EXPECT_TRUE(IsBig5Char(CodeToStr(code))) << std::hex << GbCode(i) << " -> " << code;
  }
}

TEST(Big5GbTables, GbToBig5CountsAndBlankCells) {
  // Blank cells among the assigned codes, per row; every other assigned cell
  // holds a code.
  const std::map<int, int> assignedBlanks = {{0xA1, 20}, {0xA2, 62}, {0xA3, 5},  {0xA4, 0}, {0xA5, 0},
                                             {0xA6, 2},  {0xA7, 66}, {0xA8, 26}, {0xA9, 35}};
  std::map<int, int> blanksByRow;
  int coded = 0, unassignedBlank = 0, whiteSquares = 0, hanziBlanks = 0;
  for (int i = 0; i < kGbCellCount; ++i) {
    const uint16_t gb = GbCode(i), code = GbToBig5Table[i];
    const bool blank = code == kNoCounterpart;
    coded += !blank;
    whiteSquares += code == 0xA1BC;
    if (!GbAssigned(gb)) {
      unassignedBlank += blank;
      EXPECT_EQ(blank, !(gb >= 0xD7FA && gb <= 0xD7FE)) << std::hex << gb;
    } else if (blank) {
      ++blanksByRow[gb >> 8];
      hanziBlanks += gb >= 0xB0A1;
    }
  }
  EXPECT_EQ(coded, 7233);
  EXPECT_EQ(kGbCellCount - coded, 945);
  EXPECT_EQ(unassignedBlank, 728);
  for (const auto& [row, blanks] : assignedBlanks) EXPECT_EQ(blanksByRow[row], blanks) << std::hex << row;
  EXPECT_EQ(hanziBlanks, 1);  // F7FE
  EXPECT_EQ(whiteSquares, 122);
}

TEST(Big5GbTables, Big5ToGbCountsAndBlankCells) {
  struct Region {
    int firstLead, lastLead, blanks;
  };
  const Region regions[] = {
      {0xA1, 0xA3, 198}, {0xA4, 0xC6, 252}, {0xC7, 0xC8, 314}, {0xC9, 0xF9, 6094}, {0xFA, 0xFE, 785}};
  int coded = 0;
  for (const Region& r : regions) {
    int blanks = 0;
    for (int i = 0; i < kBig5CellCount; ++i) {
      const int lead = Big5Code(i) >> 8;
      if (lead >= r.firstLead && lead <= r.lastLead) blanks += Big5ToGbTable[i] == kNoCounterpart;
    }
    EXPECT_EQ(blanks, r.blanks) << std::hex << r.firstLead;
  }
  for (int i = 0; i < kBig5CellCount; ++i) {
    const uint16_t code = Big5ToGbTable[i];
    if (code == kNoCounterpart) continue;
    ++coded;
    const bool special = code == 0x8A85 || code == 0xA060 || code == 0xB56B;
    EXPECT_TRUE(special || IsGbChar(CodeToStr(code))) << std::hex << Big5Code(i) << " -> " << code;
  }
  EXPECT_EQ(coded, 7115);
}

TEST(Big5GbTables, SpecialTableHoldsTheThreeGbkCodes) {
  EXPECT_EQ(GbSpecialTable[0], 0xC274);
  EXPECT_EQ(GbSpecialTable[1], 0xA970);
  EXPECT_EQ(GbSpecialTable[2], 0xCDA2);
  for (int i = 3; i < kGbSpecialCount; ++i) EXPECT_EQ(GbSpecialTable[i], kNoCounterpart);
}

TEST(Big5GbIndex, Indices) {
  struct Case {
    std::string bytes;
    int gb, big5, special;
  };
  const Case cases[] = {
      {"", -1, -1, -1},
      {"\xA1", -1, -1, -1},
      {"\xA1\xA1", 0, 63, -1},
      {"\xF7\xFE", 8177, 86 * 157 + 156, -1},
      {"\xA1\x40", (0xA1 - 0xA1) * 94 + (0x40 - 0xA1), 0, -1},  // no range check
      {"\xFE\xFE", 93 * 94 + 93, kBig5CellCount - 1, -1},
      {"\xA4\x7E", 3 * 94 + (0x7E - 0xA1), 3 * 157 + 62, -1},
      {"\xA4\x80", 3 * 94 + (0x80 - 0xA1), -1, -1},
      {"\xA4\xA0", 3 * 94 - 1, -1, -1},
      {"\xA0\x60", -1 * 94 + (0x60 - 0xA1), -157 + 32, 0},
      {"\x8A\x85", -23 * 94 + (0x85 - 0xA1), -1, 1},
      {"\xB5\x6B", 20 * 94 + (0x6B - 0xA1), 20 * 157 + 0x2B, 2},
      {"\xB5\x6Bxyz", 20 * 94 + (0x6B - 0xA1), 20 * 157 + 0x2B, 2},  // only the first two bytes count
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GbIndex(c.bytes), c.gb) << testing::PrintToString(c.bytes);
    EXPECT_EQ(Big5Index(c.bytes), c.big5) << testing::PrintToString(c.bytes);
    EXPECT_EQ(GbSpecialIndex(c.bytes), c.special) << testing::PrintToString(c.bytes);
  }
}

TEST(Big5GbCharTests, Big5AndGbCharacters) {
  struct Case {
    std::string bytes;
    bool big5, gb;
  };
  const Case cases[] = {
      {"\xA4\xA4", true, true},   {"\xA1\x40", true, false},  {"\xF9\xFE", true, true},   {"\xA4\x7E", true, false},
      {"\xA4\x7F", false, false}, {"\xA4\xA0", false, false}, {"\xA0\xA1", false, false}, {"\xFA\xA1", false, true},
      {"\xFE\xFE", false, true},  {"\xA4\xFF", false, false}, {"\xA4", false, false},     {"ab", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsBig5Char(c.bytes), c.big5) << testing::PrintToString(c.bytes);
    EXPECT_EQ(IsBig5Pair(c.bytes.c_str()), c.bytes.size() >= 2 && c.big5) << testing::PrintToString(c.bytes);
    EXPECT_EQ(IsGbChar(c.bytes), c.gb) << testing::PrintToString(c.bytes);
  }
  const char raw[] = {'x', '\xB0', '\x40', 'y'};  // a pair in the middle of a buffer, no terminator
  EXPECT_TRUE(IsBig5Pair(raw + 1));
  EXPECT_FALSE(IsBig5Pair(raw));
}

TEST(Big5GbCodeToStr, HighByteFirst) {
  EXPECT_EQ(CodeToStr(0xA4A4), "\xA4\xA4");
  EXPECT_EQ(CodeToStr(0xB05C), "\xB0\x5C");
  EXPECT_EQ(CodeToStr(0x2020), "  ");
  EXPECT_EQ(CodeToStr(0x0041), std::string("\0A", 2));
}

struct Conversion {
  std::string in, out;
};

TEST(Big5GbConvert, GbToBig5) {
  const Conversion cases[] = {
      {"", ""},
      {"Hello, world 123 ~\\", "Hello, world 123 ~\\"},
      {"\xB9\xFA", "\xB0\xEA"},
      {"\xA1\xA1", "  "},
      {"\xA7\xA1", "  "},
      {"\xF7\xFE", "  "},
      {"a\xD6\xD0"
       "b\xB9\xFA",
       "a\xA4\xA4"
       "b\xB0\xEA"},
      {"\xA0\x60", "\xC2\x74"},
      {"\x8A\x85", "\xA9\x70"},
      {"\xB5\x6B", "\xCD\xA2"},
      {"\xD6", "\xD6"},  // a lone lead byte at the end is kept
      {"x\xFE", "x\xFE"},
      {"\xD6\xD0\xA1", "\xA4\xA4\xA1"},
      {"\xF8\xB0\xA1", "\xF8\xB0\xDA"},  // F8 is past the table: copied, its trail pairs anew
      {"\xA1\x41\xB0\xA1", "\xA1\x41\xB0\xDA"},
      {"\xD7\xFA", "\x96\x57"},
      {std::string("\0\xD6\xD0\0", 4), std::string("\0\xA4\xA4\0", 4)},
  };
  for (const Conversion& c : cases) EXPECT_EQ(GbToBig5(c.in), c.out) << testing::PrintToString(c.in);
}

TEST(Big5GbConvert, Big5ToGb) {
  const Conversion cases[] = {
      {"", ""},
      {"Hello, world 123 ~\\", "Hello, world 123 ~\\"},
      {"\xB0\xEA", "\xB9\xFA"},
      {"\xA1\x40", "  "},
      {"\xC2\x74", "\xA0\x60"},
      {"\xA9\x70", "\x8A\x85"},
      {"\xCD\xA2", "\xB5\x6B"},
      {"\xA4", "\xA4"},  // a lone lead byte at the end is kept
      {"\xA4\xA4\xF9", "\xD6\xD0\xF9"},
      {"\xFA\xA4\xA4", "\xFA\xD6\xD0"},  // FA is no Big5 lead: copied, its trail pairs anew
      {"\xFE\xA4\xA4", "\xFE\xD6\xD0"},
      {"\xA4\x80\xA4\xA4", "\xA4\x80\xD6\xD0"},
      {"\xC7\x40", "  "},
  };
  for (const Conversion& c : cases) EXPECT_EQ(Big5ToGb(c.in), c.out) << testing::PrintToString(c.in);
}

TEST(Big5GbConvert, ConversionsKeepTheByteLength) {
  std::string gb, big5;
  for (int i = 0; i < kGbCellCount; ++i) gb += CodeToStr(GbCode(i));
  for (int i = 0; i < kBig5CellCount; ++i) big5 += CodeToStr(Big5Code(i));
  EXPECT_EQ(GbToBig5(gb).size(), gb.size());
  EXPECT_EQ(Big5ToGb(big5).size(), big5.size());
}

class Big5GbLocale : public testing::Test {
 protected:
  void TearDown() override { platform::SetSystemLanguageOverride(std::nullopt); }
};

TEST_F(Big5GbLocale, ChineseAndSimplified) {
  struct Case {
    uint16_t id;
    bool chinese, simplified;
  };
  const Case cases[] = {
      {0x0804, true, true},   {0x0404, true, false},  {0x0C04, true, false},
      {0x1004, true, false},  {0x0409, false, false}, {0x0411, false, false},
      {0x0204, false, false}, {0x0A04, false, false},  // primary language 0x204 shares its low byte with Chinese
  };
  for (const Case& c : cases) {
    platform::SetSystemLanguageOverride(c.id);
    EXPECT_EQ(IsChineseLocale(), c.chinese) << std::hex << c.id;
    EXPECT_EQ(IsSimplifiedLocale(), c.simplified) << std::hex << c.id;
  }
}

}  // namespace
}  // namespace base
