/*
 * Links the vehicle interface to the local player and the traffic manager. The bag slot and item
 * id of the vehicle being asked for live on the player: HoldVehicleItem or SelectVehicleForRide
 * writes them, and HeldVehicleItem and the landing message read them. Calls about placed vehicles
 * go to the traffic manager and do nothing, or give an empty answer, while there is none. A slot
 * number means a bag slot in the first group and a manager slot in the second.
 */
#include "player/vehicles_seam.h"

#include "net/messages/partners/partner_messages.h"
#include "player/player.h"
#include "player/traffic/traffic_manage.h"
#include "player/traffic/traffic_tool.h"

namespace player {
namespace {

constexpr uint8_t kLandingRequest = 10;  // 15/10

}  // namespace

bool TPlayerVehiclesSeam::VehicleRequestPending() { return P().VehicleRequestPending != 0; }
void TPlayerVehiclesSeam::VehicleRequestAnswered() { P().VehicleRequestPending = 0; }
// Sends nothing itself: it marks the request as pending, until VehicleRequestAnswered clears the
// mark, and notes the item.
void TPlayerVehiclesSeam::RequestVehicle(int slot) {
  P().VehicleRequestPending = 1;
  HoldVehicleItem(slot);
}

int TPlayerVehiclesSeam::BoardingItemSlot() { return P().BoardingItemSlot(); }
int TPlayerVehiclesSeam::RiddenVehicleSlot() {
  const TPlayer& p = P();
  // Gives the lowest matching slot: with the item in slots 3 and 7 the answer is 3. The test for
  // id 0 keeps a player without a vehicle from matching a bag entry whose id is 0; no match gives
  // 0.
  for (int n = 1; n <= kBagSlots && p.VehicleItemId != 0; ++n)
    if (p.Bag[static_cast<std::size_t>(n)].ItemId == p.VehicleItemId) return n;
  return 0;
}
// The landing from a water vehicle: 15/10 with the item's slot and id.
void TPlayerVehiclesSeam::UseVehicleItem(int slot) {
  // Must come before the send, which reads the two fields filled here.
  HoldVehicleItem(slot);
  net::SendVehicleItem(kLandingRequest, P().VehicleItemSlot, P().VehicleItemRequested);
}
TPlayerVehiclesSeam::VehicleItem TPlayerVehiclesSeam::HeldVehicleItem() {
  return {P().VehicleItemSlot, P().VehicleItemRequested};
}
void TPlayerVehiclesSeam::SetLanding(int32_t i, int32_t j) { P().LandingX = i, P().LandingY = j; }

// No value means no placed vehicle in that slot, which a plain 0 could not tell from a real
// coordinate.
std::optional<int32_t> TPlayerVehiclesSeam::PlacedVehicleY(int slot) {
  const KP_TTrafficTool* v = Placed(slot);
  return v ? std::optional<int32_t>(v->PlacedY) : std::nullopt;
}
int TPlayerVehiclesSeam::PlacedVehicleCount() {
  const KP_TTrafficManage* m = TrafficManage();
  return m ? m->PlacedCount : 0;
}
void TPlayerVehiclesSeam::DrawVehicle(int slot) {
  if (KP_TTrafficTool* v = Placed(slot)) v->DrawParked();
}
void TPlayerVehiclesSeam::ExpireVehicleLights() {
  if (KP_TTrafficManage* m = TrafficManage()) m->DrawWrecks();
}
void TPlayerVehiclesSeam::DrawVehicleLights() {
  if (KP_TTrafficManage* m = TrafficManage()) m->DrawPlacingEffects();
}
// The right-click menu's ride (15/10) carries the chosen vehicle's bag slot
// and item.
bool TPlayerVehiclesSeam::SelectVehicleForRide(int slot) {
  const KP_TTrafficTool* v = Placed(slot);
  if (v == nullptr) return false;
  // Needs no null check: Placed found a vehicle, so the manager exists.
  TrafficManage()->SelectedSlot = static_cast<uint8_t>(slot);
  P().VehicleItemSlot = v->BagSlot;
  P().VehicleItemRequested = static_cast<uint16_t>(v->Id);
  return true;
}
void TPlayerVehiclesSeam::MarkVehiclePicked(int slot) {
  KP_TTrafficManage* m = TrafficManage();
  // Asks the manager directly instead of Placed, so the vehicle's Placed flag is not considered.
  if (KP_TTrafficTool* v = m ? m->Slot(slot) : nullptr) v->Picked = 1;
}
void TPlayerVehiclesSeam::BoardVehicle(int slot) {
  if (KP_TTrafficManage* m = TrafficManage()) m->ClickVehicle(slot);
}

void TPlayerVehiclesSeam::ResetVehicles() {
  if (KP_TTrafficManage* m = TrafficManage()) m->Reset();
}
// The same item id that RiddenVehicleSlot searches the bag for.
uint16_t TPlayerVehiclesSeam::FuelItem() { return P().VehicleItemId; }

// Null for three cases alike: no manager, no vehicle for the slot, or one not marked as placed.
KP_TTrafficTool* TPlayerVehiclesSeam::Placed(int slot) {
  KP_TTrafficManage* m = TrafficManage();
  KP_TTrafficTool* v = m ? m->Slot(slot) : nullptr;
  return v && v->Placed ? v : nullptr;
}
void TPlayerVehiclesSeam::HoldVehicleItem(int slot) {
  TPlayer& p = P();
  // Checked before the bag is indexed. A slot outside 1..kBagSlots sets both fields to 0, so no id
  // from an earlier request stays behind.
  const bool inBag = slot >= 1 && slot <= kBagSlots;
  p.VehicleItemSlot = static_cast<uint8_t>(inBag ? slot : 0);
  p.VehicleItemRequested = inBag ? p.Bag[static_cast<std::size_t>(slot)].ItemId : 0;
}

}  // namespace player
