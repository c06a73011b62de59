// The foraging window's settings file from untrusted bytes: reading never
// reads past the end, and what is read writes out and reads back the same.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "crafting/item_windows/forage_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const crafting::TForageItems items = crafting::ReadForageSettings(std::span<const uint8_t>(data, size));
  const auto written = crafting::WriteForageSettings(items);
  if (crafting::ReadForageSettings(written) != items) std::abort();
  return 0;
}
