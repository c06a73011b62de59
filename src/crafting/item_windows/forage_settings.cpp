/*
 * Converts the four remembered item ids to and from length-prefixed decimal text; XOR undoes
 * itself, so one constant serves both directions.
 */
#include "crafting/item_windows/forage_settings.h"

namespace crafting {
namespace {

uint16_t EntryValue(std::span<const uint8_t> text) {
  if (text.empty()) return 0;
  uint32_t value = 0;
  for (uint8_t scrambled : text) {
    const uint8_t c = scrambled ^ kForageScramble;
    if (c < '0' || c > '9') return 0;
    value = 10 * value + (c - '0');
    // Tested after each digit, so value is at most 65535 before it is multiplied and 32 bits
    // cannot overflow; 65536 reads 0.
    if (value > 0xFFFF) return 0;
  }
  return static_cast<uint16_t>(value);
}

}  // namespace

std::string ForageSettingsPath(uint32_t playerId) { return "User\\" + std::to_string(playerId) + "Forage"; }

std::vector<uint8_t> WriteForageSettings(const TForageItems& items) {
  std::vector<uint8_t> bytes;
  for (uint16_t id : items) {
    const std::string text = std::to_string(id);
    bytes.push_back(static_cast<uint8_t>(text.size()));
    for (char c : text) bytes.push_back(static_cast<uint8_t>(c) ^ kForageScramble);
  }
  return bytes;
}

TForageItems ReadForageSettings(std::span<const uint8_t> bytes) {
  TForageItems items{};
  size_t at = 0, entry = 0;
  // The read position counted from 1 stays below the size.
  while (at + 1 < bytes.size() && entry < items.size()) {
    const size_t length = bytes[at];
    // An entry may end exactly at the last byte; only one reaching past it stops the reading.
    if (at + 1 + length > bytes.size()) break;
    items[entry++] = EntryValue(bytes.subspan(at + 1, length));
    at += 1 + length;
  }
  return items;
}

}  // namespace crafting
