/*
 * Writes the layout byte, then eight bytes per home point, stopping at records or the array's 14,
 * whichever is smaller.
 */
#include "testkit/method_btn_writer.h"

#include "testkit/little_endian.h"

namespace testkit {

std::vector<uint8_t> MethodBtnFile(uint8_t layout, const MethodBtnHomes& homes, size_t records) {
  std::vector<uint8_t> out{layout};
  for (size_t i = 0; i < records && i < homes.size(); ++i) {
    PutLe32(out, static_cast<uint32_t>(homes[i].X));
    PutLe32(out, static_cast<uint32_t>(homes[i].Y));
  }
  return out;
}

}  // namespace testkit
