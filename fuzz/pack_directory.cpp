// Pack directories from untrusted bytes: every name the directory holds and a
// few it does not are queried; every answer must lie inside the input.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "media/pictures/archives/pack_directory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const media::TNB_WmgData pack(std::span<const uint8_t>(data, size));
  std::vector<std::string> names = {"", "10000.MAP", "\xA5\x5C.ogg", "\xA4"};
  for (const media::TWmgEntry& entry : pack.Entries()) names.push_back(entry.Name);
  for (const std::string& name : names) {
    const int64_t offset = pack.GetOffset(name), length = pack.GetSize(name);
    if (pack.Exists(name) && (offset < 0 || length < 0 || static_cast<uint64_t>(offset + length) > size)) std::abort();
  }
  return 0;
}
