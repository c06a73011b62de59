#pragma once
// The foraging window's remembered items, "User\<player id>Forage": four
// entries (the window's slots 0..3, slot 0 always "0"), each a plain length
// byte and that many bytes of the item id in decimal, each byte scrambled by
// one fixed constant.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace crafting {

inline constexpr uint8_t kForageScramble = 0x6B;
using TForageItems = std::array<uint16_t, 4>;

std::string ForageSettingsPath(uint32_t playerId);
std::vector<uint8_t> WriteForageSettings(const TForageItems& items);
// Reading stops at an entry the file cuts short; an entry that is not a
// decimal number of 16 bits reads 0, and missing entries stay 0.
TForageItems ReadForageSettings(std::span<const uint8_t> bytes);

}  // namespace crafting
