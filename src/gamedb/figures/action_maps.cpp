/*
 * Rewrites action codes in place, for the robot figure, for another figure form or for a mirror
 * image, and tells how many facings a group has. Simple ranges are moved by arithmetic, irregular
 * ones through constant tables picked by code and form. The functions do not call one another and
 * share no changing state, so the result depends on the arguments alone.
 */
#include "gamedb/figures/action_maps.h"

#include <algorithm>
#include <array>

namespace gamedb {
namespace {

constexpr int8_t kKeep = -1;  // the form stays as it is

// The code and form that replace the old pair; kKeep as Form changes the code only.
struct TCell {
  uint8_t Code;
  int8_t Form;
};
using TRow = std::array<TCell, 8>;

// Codes 26..45 and 62..65 by form; a cell equal to {code, kKeep} leaves both.
constexpr TRow Same(uint8_t c) {
  return {{{c, kKeep}, {c, kKeep}, {c, kKeep}, {c, kKeep}, {c, kKeep}, {c, kKeep}, {c, kKeep}, {c, kKeep}}};
}
constexpr TRow Split(uint8_t low, uint8_t high) {  // forms 0..3 to low, 4..7 to high in form 0..3
  return {{{low, kKeep}, {low, kKeep}, {low, kKeep}, {low, kKeep}, {high, 0}, {high, 1}, {high, 2}, {high, 3}}};
}
// Indexed by Code - 26, then by form, so the rows must stay in code order without gaps. Code 26 in
// form 1 becomes 81 in form 0; code 36 in form 5 becomes 21 in form 3.
constexpr TRow kFormRows26[] = {
    {{{50, kKeep}, {81, 0}, {83, 0}, {26, 0}, {49, 0}, {81, 0}, {26, 0}, {26, 0}}},                      // 26
    {{{54, kKeep}, {87, 0}, {85, 0}, {27, 0}, {51, 0}, {83, 0}, {27, 0}, {27, 0}}},                      // 27
    {{{34, kKeep}, {28, 0}, {28, 0}, {28, 0}, {53, 0}, {85, 0}, {28, 0}, {28, 0}}},                      // 28
    {{{38, kKeep}, {29, 0}, {29, 0}, {29, 0}, {55, 0}, {87, 0}, {29, 0}, {29, 0}}},                      // 29
    {{{42, kKeep}, {30, 0}, {30, 0}, {30, 0}, {41, 0}, {30, 0}, {30, 0}, {30, 0}}},                      // 30
    {{{46, kKeep}, {31, 0}, {31, 0}, {31, 0}, {43, 0}, {31, 0}, {31, 0}, {31, 0}}},                      // 31
    {{{18, kKeep}, {18, kKeep}, {18, kKeep}, {18, kKeep}, {45, 0}, {45, 0}, {45, 0}, {45, 0}}},          // 32
    {{{22, kKeep}, {22, kKeep}, {22, kKeep}, {22, kKeep}, {47, 0}, {47, 0}, {47, 0}, {47, 0}}},          // 33
    {{{18, kKeep}, {18, kKeep}, {18, kKeep}, {18, kKeep}, {17, 1}, {17, 3}, {18, kKeep}, {18, kKeep}}},  // 34
    {{{22, kKeep}, {22, kKeep}, {22, kKeep}, {22, kKeep}, {19, 1}, {19, 3}, {22, kKeep}, {22, kKeep}}},  // 35
    {{{67, kKeep}, {66, 0}, {75, 0}, {76, 0}, {21, 1}, {21, 3}, {36, kKeep}, {36, kKeep}}},              // 36
    {{{69, kKeep}, {70, 0}, {77, 0}, {76, 0}, {23, 1}, {23, 3}, {37, kKeep}, {37, kKeep}}},              // 37
    {{{50, kKeep}, {65, 0}, {74, 0}, {18, kKeep}, {38, kKeep}, {38, kKeep}, {38, kKeep}, {38, kKeep}}},  // 38
    {{{54, kKeep}, {71, 0}, {78, 0}, {22, kKeep}, {39, kKeep}, {39, kKeep}, {39, kKeep}, {39, kKeep}}},  // 39
    Split(18, 9),                                                                                        // 40
    Split(22, 11),                                                                                       // 41
    Split(11, 13),                                                                                       // 42
    Split(13, 15),                                                                                       // 43
    Same(26),                                                                                            // 44
    Same(30),                                                                                            // 45
};
// Indexed by Code - 62: code 63 in form 5 becomes 27 in form 1.
constexpr TRow kFormRows62[] = {
    {{{26, kKeep}, {26, kKeep}, {62, kKeep}, {62, kKeep}, {25, 0}, {25, 1}, {62, kKeep}, {62, kKeep}}},  // 62
    {{{30, kKeep}, {30, kKeep}, {63, kKeep}, {63, kKeep}, {27, 0}, {27, 1}, {63, kKeep}, {63, kKeep}}},  // 63
    {{{2, kKeep}, {2, kKeep}, {2, kKeep}, {2, kKeep}, {29, 0}, {29, 1}, {64, kKeep}, {64, kKeep}}},      // 64
    {{{6, kKeep}, {6, kKeep}, {6, kKeep}, {6, kKeep}, {31, 0}, {31, 1}, {65, kKeep}, {65, kKeep}}},      // 65
};

void Apply(const TCell& cell, uint8_t& Code, uint8_t& Form) {
  Code = cell.Code;
  // kKeep has to be caught before the cast, which would turn -1 into form 255.
  if (cell.Form != kKeep) Form = static_cast<uint8_t>(cell.Form);
}

// Each base covers eight codes, so 16, 17, 26..45 and 62..65 belong to no run here and get 255
// from the search below.
constexpr uint8_t kEightFacingBases[] = {0, 8, 18, 46, 54, 66};

uint8_t EightFacingBase(uint8_t Code) {
  for (uint8_t base : kEightFacingBases)
    if (Code >= base && Code < base + 8) return base;
  return 255;
}

// Mirror codes that depend on the form: forms in PartnerForms give Partner,
// forms in OtherForms give Other, the rest keep the code. Bit n is form n.
struct TMirror {
  uint8_t Code, Partner, PartnerForms, Other, OtherForms;
};
constexpr uint8_t F(std::initializer_list<int> forms) {
  uint8_t mask = 0;
  for (int f : forms) mask |= static_cast<uint8_t>(1u << f);
  return mask;
}
// Each code has one row, and its two form sets do not overlap. The rows are symmetric: in form 4,
// 26 gives 29 and 29 gives 26, so mirroring twice in one form restores the code. A changed row
// needs its counterpart changed too.
const TMirror kMirrors[] = {
    {26, 27, F({0, 1, 2}), 29, F({4, 5})},
    {27, 26, F({0, 1, 2}), 28, F({4, 5})},
    {28, 29, F({0}), 27, F({4, 5})},
    {29, 28, F({0}), 26, F({4, 5})},
    {30, 31, F({0}), 33, F({4})},
    {31, 30, F({0}), 32, F({4})},
    {32, 33, F({0, 1, 2, 3}), 31, F({4})},
    {33, 32, F({0, 1, 2, 3}), 30, F({4})},
    {34, 35, F({0, 1, 2, 3}), 37, F({4, 5})},
    {35, 34, F({0, 1, 2, 3}), 36, F({4, 5})},
    {36, 37, F({0, 1, 2, 3}), 35, F({4, 5})},
    {37, 36, F({0, 1, 2, 3}), 34, F({4, 5})},
    {40, 41, F({0, 1, 2, 3}), 43, F({4, 5, 6, 7})},
    {41, 40, F({0, 1, 2, 3}), 42, F({4, 5, 6, 7})},
    {42, 43, F({0, 1, 2, 3}), 41, F({4, 5, 6, 7})},
    {43, 42, F({0, 1, 2, 3}), 40, F({4, 5, 6, 7})},
    {62, 63, F({0, 1}), 65, F({4, 5})},
    {63, 62, F({0, 1}), 64, F({4, 5})},
    {64, 65, F({0, 1, 2, 3}), 63, F({4, 5})},
    {65, 64, F({0, 1, 2, 3}), 62, F({4, 5})},
};

}  // namespace

void RobotActionRow(uint8_t& Row, uint8_t& Variant) {
  if (Row >= 88) return;
  // Splits Row into its group start g and facing f, then thins the facings to four (h) or two (q).
  // Row 21 has g 16, f 5 and h 2, so it becomes row 36, and variant 3 becomes 3 / 2 + 4 = 5.
  const uint8_t g = Row / 8 * 8, f = Row - g, h = f / 2, q = f / 4;
  const auto set = [&](int row, int variant) {
    Row = static_cast<uint8_t>(row);
    Variant = static_cast<uint8_t>(variant);
  };
  switch (g) {
    case 8:
      set(9 + 2 * h, Variant + 4);
      break;
    case 16:
      set(34 + h, Variant / 2 + 4);
      break;
    case 24:
      set(62 + h, Variant / 2 + 4);
      break;
    case 32:
      set(28 + q, Variant);
      break;
    case 40:
      set(30 + h, 4);
      break;
    case 48:
      set(26 + h, 4);
      break;
    case 56:
      set(38 + q, Variant);
      break;
    case 64:
    case 72:
      set(f, 4);
      break;
    // Lands in rows 26..29 like group 48; only the variant, 5 instead of 4, tells them apart.
    case 80:
      set(26 + h, 5);
      break;
    default:
      break;  // group 0 keeps both
  }
}

// The branches test rising ranges, each relying on the ones before to have taken the lower codes,
// so their order matters. A code is translated once and the result is not fed back: code 3 in form
// 4 becomes 67 in form 0, while 67 passed in becomes 94. Calling this twice is therefore not the
// same as calling it once.
void FormActionOf(uint8_t& Code, uint8_t& Form) {
  if (Code >= 74 || Form > 7) return;
  if (Code <= 7) {
    if (Form == 4) Code += 64, Form = 0;
  } else if (Code <= 15) {
    if (Code % 2 == 1 && Form >= 4) Form -= 4;
  } else if (Code == 16 || Code == 17) {
    Code = Code == 16 ? 10 : 14;
  } else if (Code <= 25) {
    Code -= 10;
  } else if (Code <= 45) {
    // The form check at the top keeps this index within the eight cells of a row.
    Apply(kFormRows26[Code - 26][Form], Code, Form);
  } else if (Code <= 53) {
    Code += 2;
  } else if (Code <= 61) {
    Code -= 46, Form = 0;
  } else if (Code <= 65) {
    Apply(kFormRows62[Code - 62][Form], Code, Form);
  } else {
    Code = 94, Form = 0;
  }
}

void MirrorActionOf(uint8_t& Code, uint8_t Form) {
  if (Code >= 74) return;
  if (const uint8_t base = EightFacingBase(Code); base != 255) {
    // Facing n becomes 8 - n, so code 19 (18 + 1) becomes 25 (18 + 7). The remainder brings facing
    // 0 back to 0 instead of into the next group; facing 4 stays as well.
    Code = static_cast<uint8_t>(base + (8 - (Code - base)) % 8);
    return;
  }
  // These pairs swap whatever the form is, so they are settled before the form table.
  for (auto [a, b] : {std::pair{16, 17}, std::pair{38, 39}, std::pair{44, 45}}) {
    if (Code == a || Code == b) {
      Code = static_cast<uint8_t>(Code == a ? b : a);
      return;
    }
  }
  // A form above 7 gives an empty mask that matches neither set, so the code stays.
  const uint8_t bit = Form < 8 ? static_cast<uint8_t>(1u << Form) : 0;
  for (const TMirror& m : kMirrors) {
    if (m.Code != Code) continue;
    if (m.PartnerForms & bit)
      Code = m.Partner;
    else if (m.OtherForms & bit)
      Code = m.Other;
    // Stopping here matters because Code has changed: 26 turned into 27 would match the next row
    // and turn back.
    return;
  }
}

// Expects the first code of a group, not a code within it: 18 gives 8, but 19 gives 0.
uint8_t FacingCountOf(uint8_t GroupBase) {
  if (GroupBase == 0 || GroupBase == 8 || GroupBase == 18 || GroupBase == 46 || GroupBase == 54) return 8;
  if (GroupBase == 16 || (GroupBase >= 26 && GroupBase <= 44 && GroupBase % 2 == 0) || GroupBase == 62 ||
      GroupBase == 64)
    return 2;
  return 0;
}

}  // namespace gamedb
