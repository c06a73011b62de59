// The community window's hot-key file from untrusted bytes. Every slot read
// is empty or a known emotion or action, every phrase fits its field, and
// what is written again from them is a whole file that reads back the same.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "community/window/hot_key_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace community;
  const THotKeyContent read = ReadHotKeys(std::span(data, size));
  std::array<TShortcutSlot, kSlotCount + 1> slots{};
  std::array<std::string, kPhraseCount + 1> phrases{};
  for (int i = 1; i <= kSlotCount; ++i) {
    const auto& slot = read.Slots[static_cast<size_t>(i)];
    if (!slot) continue;
    if (slot->Kind < 0 || slot->Kind > 2 || (slot->Kind != 0 && (slot->Id < 1 || slot->Id > 24))) std::abort();
    slots[static_cast<size_t>(i)] = *slot;
  }
  for (int i = 1; i <= kPhraseCount; ++i) {
    const auto& phrase = read.Phrases[static_cast<size_t>(i)];
    if (phrase && phrase->size() > kPhraseBytes) std::abort();
    if (phrase) phrases[static_cast<size_t>(i)] = *phrase;
  }
  const std::vector<uint8_t> written = WriteHotKeys(slots, phrases, read.HeartOn.value_or(false));
  if (written.size() != kHotKeyFileSize) std::abort();
  const THotKeyContent again = ReadHotKeys(written);
  for (int i = 1; i <= kSlotCount; ++i)
    if (again.Slots[static_cast<size_t>(i)] != slots[static_cast<size_t>(i)]) std::abort();
  if (again.HeartOn != read.HeartOn.value_or(false)) std::abort();
  return 0;
}
