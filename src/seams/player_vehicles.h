#pragma once
// The local player's vehicles as the walks, the partner messages and the
// scene read and drive them: the vehicle request, boarding and landing at the
// shore, the vehicle manager's standing vehicles (KP_TTrafficManage) and the
// fuel item.
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/service.h"

namespace seams {

class PlayerVehicles {
 public:
  static constexpr std::string_view kOwner = "player";
  virtual ~PlayerVehicles() = default;

  // ---- the vehicle request
  // 1 after a vehicle request was sent, until the server answers.
  virtual bool VehicleRequestPending() { return false; }
  // The server answered the vehicle request (15/14): VehicleRequestPending := 0.
  virtual void VehicleRequestAnswered() {}
  // The request pending, its slot and item noted: what 15/14 carries.
  virtual void RequestVehicle(int /*slot*/) {}
  // The vehicle item held for a request: its bag slot and item id.
  struct VehicleItem {
    int BagSlot = 0;
    uint16_t ItemId = 0;
  };
  virtual VehicleItem HeldVehicleItem() { return {}; }

  // ---- boarding and leaving a water vehicle at the shore
  // The first bag slot 1..50 whose vehicle item boards a water vehicle now
  // (class 2, seats for the riders, not worn out, not already out); 0 none.
  virtual int BoardingItemSlot() { return 0; }
  // The bag slot holding the item of the vehicle ridden; 0 none.
  virtual int RiddenVehicleSlot() { return 0; }
  // Landing from the ridden water vehicle at the shore: the vehicle item's
  // bag slot is held and 15/10 asks to land. (The bag's use of a vehicle item
  // is KP_TTrafficManage.UseVehicleItem, reached without this seam.)
  virtual void UseVehicleItem(int /*slot*/) {}
  // The walk-grid index of the water or shore cell picked (LandingX, LandingY).
  virtual void SetLanding(int32_t /*i*/, int32_t /*j*/) {}

  // ---- the vehicle manager's slots 1..50
  // The map y of a placed vehicle, the placed count, KP_TTrafficTool.Draw.
  virtual std::optional<int32_t> PlacedVehicleY(int /*slot*/) { return std::nullopt; }
  virtual int PlacedVehicleCount() { return 0; }
  virtual void DrawVehicle(int /*slot*/) {}
  // The selection of a standing vehicle with its seat value and id, for
  // 15/10 (false when the vehicle does not stand on the map).
  virtual bool SelectVehicleForRide(int /*slot*/) { return false; }
  virtual void MarkVehiclePicked(int /*slot*/) {}
  // The chosen vehicle := slot, and the player boards it.
  virtual void BoardVehicle(int /*slot*/) {}
  // KP_TTrafficManage.Reset (also known as ResetVehicles).
  virtual void ResetVehicles() {}
  // The scene's per-frame vehicle work: the wrecks' lights and pictures,
  // those kept long enough let go, the recall of a wreck whose owner is in
  // view (KP_TTrafficManage.ExpireLights, also known as DrawWrecks); the
  // lights of vehicles being placed (DrawLights, also known as
  // DrawPlacingEffects).
  virtual void ExpireVehicleLights() {}
  virtual void DrawVehicleLights() {}

  // The item of the vehicle ridden (VehicleItemId), whose fuel the scene
  // change compares with the teleporter's.
  virtual uint16_t FuelItem() { return 0; }
};

using PlayerVehicleSeams = base::ServiceList<PlayerVehicles>;

}  // namespace seams
