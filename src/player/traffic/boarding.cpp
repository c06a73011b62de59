// The bag's answer to a walk that ends at the shore: which vehicle item can
// be put on the water now.
#include <cmath>
#include <span>

#include "actors/sprite_world.h"
#include "base/vehicles.h"
#include "player/player.h"
#include "player/traffic/traffic_manage.h"

namespace player {
namespace {

constexpr uint8_t kWaterClass = 2;
// The item record's level byte (one Part reads the wear limit's level at 49,
// inside the value arrays; the record's own layout puts the level at 45).
constexpr std::size_t kItemLevel = 45;
constexpr uint8_t kRidesPartner = 1;
constexpr uint8_t kTeamLeader = 1;

// Ceil(1.3 ^ level) x 1800: the most a vehicle item is used.
double WearLimit(uint16_t itemId) {
  const std::span<const uint8_t> r = actors::SpriteWorld().ItemRecord(itemId);
  const uint8_t level = kItemLevel < r.size() ? r[kItemLevel] : 0;
  return std::ceil(std::pow(1.3, level)) * 1800;
}

}  // namespace

// A team leader drives his members: his boat needs a seat for each of them
// besides his own. A boat of his already on the map, or a scene holding its
// 50 placed vehicles, leaves the bag's boats unused.
int32_t TPlayer::BoardingItemSlot() const {
  if (RidePartner == kRidesPartner) return 0;
  const KP_TTrafficManage* vehicles = TrafficManage();
  const int32_t riders = TeamState == kTeamLeader ? TeamMemberCount : 0;
  for (int32_t n = 1; n <= kBagSlots; ++n) {
    const actors::TThing& t = Bag[static_cast<std::size_t>(n)];
    if (t.ItemId == 0 || t.ItemId == VehicleItemId || t.VehicleState != 0) continue;
    const uint8_t kind = base::ItemToVehicleKind(t.ItemId);
    if (base::VehicleKindClass(kind) != kWaterClass || base::VehicleKindCapacity(kind) < riders + 1) continue;
    if (WearLimit(t.ItemId) <= t.ExtInt) continue;
    if (vehicles &&
        (vehicles->PlacedCount >= kVehicleSlots || vehicles->HasVehicle(static_cast<uint32_t>(Id), t.ItemId)))
      continue;
    return n;
  }
  return 0;
}

}  // namespace player
