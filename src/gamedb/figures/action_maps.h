#pragma once
// Translations of a person's action code for figures that lack some action
// groups: the robot figure's rows, the other figure forms and the mirror
// image that the fight presentation needs. Codes are a group base plus a
// facing (0 up, 1 up-left, ... 7 up-right).
#include <cstdint>

namespace gamedb {

// Row (0..87, groups of eight) and variant of the robot figure; rows of 88
// and above are left alone. Used by THuman.DoAction.
void RobotActionRow(uint8_t& Row, uint8_t& Variant);
// The code for figure form 0..7; may change the form too. Codes of 74 and
// above and forms above 7 are left alone.
void FormActionOf(uint8_t& Code, uint8_t& Form);
// The mirror image of a code in the given form; codes of 74 and above stay.
void MirrorActionOf(uint8_t& Code, uint8_t Form);
// 8 or 2 facings for a group base, 0 for any other value (66 too). Also
// known as ActionFacingCount.
uint8_t FacingCountOf(uint8_t GroupBase);

}  // namespace gamedb
