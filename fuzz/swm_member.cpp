// Scene element members from untrusted bytes: counts above 30 and cut members
// are rejected without reading past the member or the element's arrays.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "world/scene_element.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static world::TSceElement element;
  const bool loaded = element.LoadFromMember(std::span<const uint8_t>(data, size), "1", nullptr);
  if (element.CellCount > world::kMaxElementCells || element.SliceCount > world::kMaxElementCells) std::abort();
  if (loaded && size < 25) std::abort();
  (void)element.PictureStem();
  return 0;
}
