// Person records (groups 3 and 4) from untrusted bytes into the world-player
// cache: a record stores at most one entry, its texts stay within their
// fields, a fault comes only as RangeFault, and the stored look dresses a
// person without reading past anything.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "actors/messages/player_cache.h"
#include "actors/persons/human.h"
#include "actors/sprite_world.h"
#include "base/fault.h"

namespace {

// Items of a main kind, of a kind above 6 and of an extra kind, with look codes.
class ItemWorld final : public actors::TSpriteWorld {
 public:
  ItemWorld() {
    for (auto [id, kind] : {std::pair<int32_t, uint8_t>{1, 2}, {2, 9}, {3, 13}, {4, 6}}) {
      std::vector<uint8_t>& r = items_[id];
      r.assign(451, 0x37);
      r[46] = kind;
    }
  }
  std::span<const uint8_t> ItemRecord(int32_t id) override {
    return id >= 1 && id <= 4 ? std::span<const uint8_t>(items_[id]) : std::span<const uint8_t>{};
  }

 private:
  std::vector<uint8_t> items_[5];
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ItemWorld world;
  actors::SetSpriteWorld(&world);
  actors::TWHumManage cache;
  const std::string record(reinterpret_cast<const char*>(data), size);
  try {
    cache.AddFromRecord(record);
  } catch (const RangeFault&) {
  }
  if (cache.Count() > 1) std::abort();
  if (const actors::TWorldPlayer* e = cache.Entry(1)) {
    if (e->Name.size() > actors::kCachedNameBytes || e->ProfileText.size() > actors::kCachedTextBytes) std::abort();
    actors::THuman person(2);
    actors::THuman local(0);
    cache.CopyLook(e->Id, person, local);
    if (person.Name.size() > 16 || person.ProfileText.size() > 13) std::abort();
  }
  actors::SetSpriteWorld(nullptr);
  return 0;
}
