/*
 * Pins the functions that translate action codes for figures: rows for robots, codes by form,
 * mirrored codes, and the number of facings of a group. The first three rewrite their arguments in
 * place, so the tests hand over copies and compare these afterwards. Input outside a map comes
 * back unchanged, except in the facing count, which answers 0.
 */
#include "gamedb/figures/action_maps.h"

#include <gtest/gtest.h>

namespace gamedb {
namespace {

TEST(ActionMaps, RobotRows) {
  struct Case {
    uint8_t row, variant, wantRow, wantVariant;
  };
  const Case cases[] = {
      {3, 7, 3, 7},                                    // group 0 keeps both
      {13, 2, 13, 6},                                  // h = 2
      {8, 0, 9, 4},   {15, 1, 15, 5}, {19, 7, 35, 7},  // 34 + 1, 7 div 2 + 4
      {31, 2, 65, 5}, {36, 9, 29, 9},                  // 28 + q, variant kept
      {47, 0, 33, 4}, {49, 9, 26, 4}, {63, 3, 39, 3}, {66, 0, 2, 4},
      {79, 1, 7, 4},  {87, 2, 29, 5}, {88, 1, 88, 1}, {90, 3, 90, 3},  // past the table
  };
  for (const Case& c : cases) {
    uint8_t row = c.row, variant = c.variant;
    RobotActionRow(row, variant);
    EXPECT_EQ(row, c.wantRow) << int(c.row);
    EXPECT_EQ(variant, c.wantVariant) << int(c.row);
  }
}

TEST(ActionMaps, FormCodes) {
  struct Case {
    uint8_t code, form, wantCode, wantForm;
  };
  // The form decides as much as the code: 26 becomes 50 under form 0 and 81 under form 1, while 62
  // stays as it is under form 2 but turns into 25 with form 1 under form 5. Rows with equal input
  // and output are intended and check that a pair is left alone.
  const Case cases[] = {
      {3, 4, 67, 0},  {3, 5, 3, 5},   {8, 4, 8, 4},     {9, 4, 9, 0},   {15, 7, 15, 3}, {9, 3, 9, 3},   {16, 6, 10, 6},
      {17, 2, 14, 2}, {25, 7, 15, 7}, {26, 0, 50, 0},   {26, 1, 81, 0}, {27, 5, 83, 0}, {29, 4, 55, 0}, {31, 4, 43, 0},
      {32, 3, 18, 3}, {33, 7, 47, 0}, {34, 5, 17, 3},   {35, 6, 22, 6}, {36, 6, 36, 6}, {37, 1, 70, 0}, {38, 3, 18, 3},
      {39, 5, 39, 5}, {40, 6, 9, 2},  {43, 2, 13, 2},   {44, 7, 26, 7}, {45, 3, 30, 3}, {46, 5, 48, 5}, {54, 0, 8, 0},
      {61, 6, 15, 0}, {62, 2, 62, 2}, {62, 5, 25, 1},   {64, 3, 2, 3},  {65, 4, 31, 0}, {65, 7, 65, 7}, {66, 3, 94, 0},
      {73, 0, 94, 0}, {74, 4, 74, 4}, {200, 1, 200, 1}, {3, 8, 3, 8},  // outside the table
  };
  for (const Case& c : cases) {
    uint8_t code = c.code, form = c.form;
    FormActionOf(code, form);
    EXPECT_EQ(code, c.wantCode) << int(c.code) << " form " << int(c.form);
    EXPECT_EQ(form, c.wantForm) << int(c.code) << " form " << int(c.form);
  }
}

TEST(ActionMaps, Mirror) {
  struct Case {
    uint8_t code, form, want;
  };
  // In an eight-facing group the facing f goes to (8 - f) mod 8 counted from the first code: 2
  // gives 6, 19 = 18 + 1 gives 18 + 7 = 25, and facings 0 and 4 stay. Codes in pairs swap with a
  // partner that can depend on the form, as 26 shows with 27, 29 or itself.
  const Case cases[] = {
      {0, 3, 0},   {2, 0, 6},   {1, 0, 7},   {12, 0, 12}, {73, 0, 67}, {19, 5, 25}, {54, 4, 54},
      {16, 7, 17}, {39, 2, 38}, {44, 5, 45}, {26, 2, 27}, {26, 5, 29}, {26, 3, 26}, {28, 1, 28},
      {30, 4, 33}, {31, 5, 31}, {33, 3, 32}, {34, 5, 37}, {37, 6, 37}, {40, 7, 43}, {42, 0, 43},
      {62, 1, 63}, {63, 4, 64}, {62, 2, 62}, {65, 3, 64}, {65, 5, 62}, {74, 0, 74}, {30, 9, 30},
  };
  for (const Case& c : cases) {
    uint8_t code = c.code;
    MirrorActionOf(code, c.form);
    EXPECT_EQ(code, c.want) << int(c.code) << " form " << int(c.form);
  }
  // Every eight-facing group mirrors back onto itself.
  for (uint8_t code = 0; code < 74; ++code) {
    uint8_t twice = code;
    MirrorActionOf(twice, 0);
    MirrorActionOf(twice, 0);
    // Codes 16, 17 and 26 to 45 are left out, so nothing is claimed about mirroring those twice
    // under form 0.
    if (code < 16 || (code >= 18 && code <= 25) || code >= 46) {
      EXPECT_EQ(twice, code) << int(code);
    }
  }
}

TEST(ActionMaps, FacingCounts) {
  // Runs through the whole byte range, because only the first code of a group has a count: 8
  // answers 8, but 9 answers 0.
  for (int base = 0; base < 256; ++base) {
    uint8_t want = 0;
    for (int eight : {0, 8, 18, 46, 54})
      if (base == eight) want = 8;
    for (int two : {16, 26, 28, 30, 32, 34, 36, 38, 40, 42, 44, 62, 64})
      if (base == two) want = 2;
    EXPECT_EQ(FacingCountOf(static_cast<uint8_t>(base)), want) << base;
  }
}

}  // namespace
}  // namespace gamedb
