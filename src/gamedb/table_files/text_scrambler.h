#pragma once
// The two scramblers of the game's own files: the one-byte text scrambler of
// the reconnection file, and the per-field record scrambler of the static
// tables (stored = (value + Subtrahend) XOR key; texts reversed).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "gamedb/table_files/table_format.h"

namespace gamedb {

// Every byte XORed with Key; Key 0 selects kBuiltInTextKey. Applying it twice
// with the same key gives the text back.
void XorText(std::string_view Text, uint8_t Key, std::string& Result);
std::string XorText(std::string_view Text, uint8_t Key = 0);

// Puts one stored row back into its loaded form in place: each field of the
// format's runs is XORed with the key of its width and the subtrahend taken
// off, each text's characters reversed over the whole capacity. An 8- or
// 16-bit field whose XORed value is below the subtrahend, or a 32-bit one
// whose subtraction overflows, raises RangeFault (fields before it stay
// restored). A record shorter than the format's raises RangeFault untouched.
void UnscrambleRecord(const TTableFormat& Format, std::span<uint8_t> Record);

}  // namespace gamedb
