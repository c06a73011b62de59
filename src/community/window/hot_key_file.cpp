/*
 * Turns shortcut slots, chat phrases and the heart switch into a fixed byte layout and back.
 * Reader and writer walk the same order with 1-based arrays, so entry 0 is never stored. Each
 * piece has a fixed offset: 9 x 8 + 5 x 30 + 1 = 223.
 */
#include "community/window/hot_key_file.h"

#include <algorithm>

#include "base/text_cut.h"

namespace community {
namespace {

// One length byte and 29 text bytes make the 30.
constexpr size_t kSlotRecord = 8, kPhraseField = 30;

int32_t I32(std::span<const uint8_t> b, size_t at) {
  return static_cast<int32_t>(uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 |
                              uint32_t{b[at + 3]} << 24);
}

void PutI32(std::vector<uint8_t>& out, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(u >> shift));
}

// An empty slot passes with whatever number it carries, since the number counts only for a filled
// kind.
TShortcutSlot Checked(TShortcutSlot slot) {
  const bool kindKnown = slot.Kind >= kSlotEmpty && slot.Kind <= kSlotAction;
  const bool idKnown = slot.Id >= 1 && slot.Id <= kIconCount;
  if (!kindKnown || (slot.Kind != kSlotEmpty && !idKnown)) return {};
  return slot;
}

}  // namespace

std::string HotKeyPath(uint32_t playerId) { return "user\\" + std::to_string(playerId) + "hotkey"; }

THotKeyContent ReadHotKeys(std::span<const uint8_t> bytes) {
  THotKeyContent content;
  size_t at = 0;
  for (int32_t i = 1; i <= kSlotCount; ++i, at += kSlotRecord) {
    if (at + kSlotRecord > bytes.size()) return content;
    content.Slots[static_cast<size_t>(i)] = Checked({I32(bytes, at), I32(bytes, at + 4)});
  }
  for (int32_t i = 1; i <= kPhraseCount; ++i, at += kPhraseField) {
    // Only the length byte must exist here; the text after it may be cut short.
    if (at >= bytes.size()) return content;
    const size_t length = std::min<size_t>(bytes[at], kPhraseBytes);
    // The text runs to the end of a cut file.
    const size_t end = std::min(bytes.size(), at + 1 + length);
    // A length byte of 10 with four bytes left gives a four-byte phrase, and the read ends there.
    content.Phrases[static_cast<size_t>(i)] = std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at + 1),
                                                          bytes.begin() + static_cast<std::ptrdiff_t>(end));
    if (end < at + 1 + length) return content;
  }
  // A missing byte leaves the switch unset rather than off; a byte other than 1 reads as off.
  if (at < bytes.size()) content.HeartOn = bytes[at] == 1;
  return content;
}

std::vector<uint8_t> WriteHotKeys(const std::array<TShortcutSlot, kSlotCount + 1>& slots,
                                  const std::array<std::string, kPhraseCount + 1>& phrases, bool heartOn) {
  std::vector<uint8_t> out;
  out.reserve(kHotKeyFileSize);
  for (int32_t i = 1; i <= kSlotCount; ++i) {
    PutI32(out, slots[static_cast<size_t>(i)].Id);
    PutI32(out, slots[static_cast<size_t>(i)].Kind);
  }
  for (int32_t i = 1; i <= kPhraseCount; ++i) {
    const std::string text = base::CutForWire(phrases[static_cast<size_t>(i)], static_cast<int>(kPhraseBytes));
    out.push_back(static_cast<uint8_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
    // Zeros fill the field, so a 5-byte text grows by 24 and the next phrase keeps its offset.
    out.resize(out.size() + kPhraseBytes - text.size(), 0);
  }
  out.push_back(heartOn ? 1 : 0);
  return out;
}

}  // namespace community
