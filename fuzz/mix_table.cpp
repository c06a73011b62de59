// The mixing table "Data\MixTable.dat" from untrusted bytes: a 16-bit count
// and entries of nine bytes. No more entries are kept than the count, the
// bytes or the table's bound allow.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "crafting/compound/item_mixing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const crafting::TMixTable table = crafting::TMixTable::Parse(std::span(data, size));
  if (size < 2) {
    if (!table.Entries.empty()) std::abort();
    return 0;
  }
  const size_t count = static_cast<size_t>(data[0] | data[1] << 8);
  const size_t whole = (size - 2) / crafting::TMixTable::kEntryBytes;
  if (table.Entries.size() > count || table.Entries.size() > whole ||
      table.Entries.size() > crafting::TMixTable::kMostEntries)
    std::abort();
  return 0;
}
