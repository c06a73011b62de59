#pragma once
// The community window's hot-key file "user\<id>hotkey": nine shortcut slots
// (emotion or action), five stored chat phrases and the fate-heart switch, as
// raw little-endian bytes. 223 bytes; the last one is optional on reading.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace community {

inline constexpr int32_t kSlotCount = 9, kPhraseCount = 5;
inline constexpr size_t kPhraseBytes = 29;
inline constexpr size_t kHotKeyFileSize = 223;
inline constexpr int32_t kSlotEmpty = 0, kSlotEmotion = 1, kSlotAction = 2;
inline constexpr int32_t kIconCount = 24;

struct TShortcutSlot {
  int32_t Id = 0;    // emotion or action number 1..24
  int32_t Kind = 0;  // kSlotEmpty, kSlotEmotion, kSlotAction
  bool operator==(const TShortcutSlot&) const = default;
};

// What one file held; a field past the end of a short file stays unread.
struct THotKeyContent {
  std::array<std::optional<TShortcutSlot>, kSlotCount + 1> Slots;    // 1..9
  std::array<std::optional<std::string>, kPhraseCount + 1> Phrases;  // 1..5, Big5
  std::optional<bool> HeartOn;
};

// Reads up to the first missing byte. A slot with a kind outside 0..2, or a
// filled slot whose number lies outside 1..24, comes back empty; a phrase
// length above 29 is cut to 29.
THotKeyContent ReadHotKeys(std::span<const uint8_t> bytes);
// The whole 223 bytes; each phrase cut to 29 bytes without a dangling lead byte.
std::vector<uint8_t> WriteHotKeys(const std::array<TShortcutSlot, kSlotCount + 1>& slots,
                                  const std::array<std::string, kPhraseCount + 1>& phrases, bool heartOn);
std::string HotKeyPath(uint32_t playerId);

}  // namespace community
