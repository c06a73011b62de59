#pragma once
// The local player's vehicles as the walks, the partner messages and the
// scene read and drive them (seams::PlayerVehicles).
#include "player/local_player_seam.h"
#include "seams/player_vehicles.h"

namespace player {

class KP_TTrafficTool;

class TPlayerVehiclesSeam final : public seams::PlayerVehicles, TOverLocalPlayer {
 public:
  using TOverLocalPlayer::TOverLocalPlayer;

  bool VehicleRequestPending() override;
  void VehicleRequestAnswered() override;
  void RequestVehicle(int slot) override;
  VehicleItem HeldVehicleItem() override;
  int BoardingItemSlot() override;
  int RiddenVehicleSlot() override;
  void UseVehicleItem(int slot) override;
  void SetLanding(int32_t i, int32_t j) override;
  std::optional<int32_t> PlacedVehicleY(int slot) override;
  int PlacedVehicleCount() override;
  void DrawVehicle(int slot) override;
  bool SelectVehicleForRide(int slot) override;
  void MarkVehiclePicked(int slot) override;
  void BoardVehicle(int slot) override;
  void ResetVehicles() override;
  void ExpireVehicleLights() override;
  void DrawVehicleLights() override;
  uint16_t FuelItem() override;

 private:
  // The vehicle of a slot 1..50 while it stands on the map.
  static KP_TTrafficTool* Placed(int slot);
  // The bag slot 1..50 and its item as the vehicle request carries them.
  void HoldVehicleItem(int slot);
};

}  // namespace player
