// The two door files from untrusted bytes, then route searches between the
// scenes the rest of the input picks. The tables never pass 400 doors a
// scene; a found route is a chain of at most 100 doors from the start scene
// that ends in the wanted one.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz_input.h"
#include "navigation/relate_tbl_mng.h"
#include "scratch_files.h"

namespace {

// Scenes 1..900 are in the table (801 on past its 800).
int32_t IndexOf(uint16_t scene) { return scene >= 1 && scene <= 900 ? scene : 0; }

void Put(const char* name, const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) {
    fuzz::Scratch().Remove(std::string("Data/") + name);
  } else {
    fuzz::Scratch().Write(std::string("Data/") + name, bytes.data(), bytes.size());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in{data, size};
  const std::vector<uint8_t> first = in.Bytes(in.Word());
  const std::vector<uint8_t> second = in.Bytes(in.Word());
  Put("RelateSceneDoor.dat", first);
  Put("RelateSceneDoor2.dat", second);
  static navigation::TRelateTblMng relate(IndexOf);
  relate.LoadTables(fuzz::Scratch().Files());
  for (int index = 1; index <= navigation::TRelateTblMng::kScenes; ++index) {
    const int32_t count = relate.DoorCount(index);
    if (count < 0 || count > navigation::TRelateTblMng::kDoors) std::abort();
    for (int slot = 1; slot <= count; ++slot)
      if (IndexOf(relate.Door(index, slot).FromScene) != index || relate.Door(index, slot).Kind != 1) std::abort();
  }
  for (uint8_t n = in.Byte() % 4; n > 0; --n) {
    const uint16_t from = in.Word(), to = in.Word();
    if (!relate.FindRoute(from, to)) continue;
    const int32_t length = relate.RouteLength;
    if (length < 0 || length > navigation::TRelateTblMng::kRouteSteps) std::abort();
    if (from == to) {
      if (length != 0) std::abort();
      continue;
    }
    if (length == 0 || relate.Route(1).FromScene != from || relate.Route(length).ToScene != to) std::abort();
    for (int k = 1; k < length; ++k)
      if (relate.Route(k).ToScene != relate.Route(k + 1).FromScene) std::abort();
  }
  return 0;
}
