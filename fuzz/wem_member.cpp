// Ground-object members from untrusted bytes: a cut member keeps the fields
// read so far and the frame height never divides by zero.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/devices/surface.h"
#include "world/ground_object.h"
#include "world/map_object.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static platform::Surface surface(800, 600);
  static world::TMap map(surface, "", {});
  world::TGroundObj& object = map.Object(1);
  object.Reset();
  object.LoadFromMember(std::span<const uint8_t>(data, size), size % 2 == 0);
  if (object.SrcH > object.H && object.H >= 0) std::abort();
  for (int i = 0; i < 4; ++i) object.NextFrame();
  (void)object.FrameRect();
  return 0;
}
