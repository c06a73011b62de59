// The bag's answer to a walk that ends at the shore: which vehicle item can
// be put on the water now.
#include <cmath>
#include <span>

#include "actors/sprite_world.h"
#include "base/vehicles.h"
#include "player/player.h"

namespace player {
namespace {

constexpr uint8_t kWaterClass = 2;
constexpr std::size_t kItemLevel = 49;
constexpr uint8_t kRidesPartner = 1;

// Ceil(1.3 ^ level) x 1800: the most a vehicle item is used.
double WearLimit(uint16_t itemId) {
  const std::span<const uint8_t> r = actors::SpriteWorld().ItemRecord(itemId);
  const uint8_t level = kItemLevel < r.size() ? r[kItemLevel] : 0;
  return std::ceil(std::pow(1.3, level)) * 1800;
}

}  // namespace

// The player carries no riders of his own until vehicles seat them, and no
// vehicle of his stands on the map: every seat count and the manager's room
// for one more placed vehicle pass.
int32_t TPlayer::BoardingItemSlot() const {
  if (RidePartner == kRidesPartner) return 0;
  for (int32_t n = 1; n <= kBagSlots; ++n) {
    const actors::TThing& t = Bag[static_cast<std::size_t>(n)];
    if (t.ItemId == 0 || t.ItemId == VehicleItemId || t.ExtFlag != 0) continue;
    const uint8_t kind = base::ItemToVehicleKind(t.ItemId);
    if (base::VehicleKindClass(kind) != kWaterClass || base::VehicleKindCapacity(kind) < 1) continue;
    if (WearLimit(t.ItemId) > t.ExtInt) return n;
  }
  return 0;
}

}  // namespace player
