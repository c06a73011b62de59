#pragma once
// The text colour table: the colour value the chat lines hand to the text
// writer for a colour code 0..11. Code 11 has no colour of its own (0).
#include <array>
#include <cstdint>

namespace guild {

inline constexpr std::array<uint32_t, 12> kTextColours = {10287103, 10280902, 10275716, 16240491, 16291351, 36391,
                                                          16777215, 255,      62627,    65408,    1414399,  0};

// The colour of a code; codes past the table give 0, as code 11 does.
constexpr uint32_t TextColour(uint8_t code) { return code < kTextColours.size() ? kTextColours[code] : 0; }

}  // namespace guild
