#pragma once
// TZK_FixTrafficForm: a vehicle item of the carried bag dropped on the slot
// is repaired for game points. OK asks, the confirmation sends 23/95 and
// waits for 23/81, whose kind 2 carries the vehicle's new wear. The server
// opens the window too (23/81 kind 0); every show asks for the points (34/1).
#include <array>
#include <cstdint>
#include <string>

#include "items/slots/equip_image.h"
#include "widgets/windows/form.h"

namespace net {
class BodyReader;
class TFConnect;
}  // namespace net
namespace widgets {
class TQo_FixedButton;
}

namespace crafting {

inline constexpr uint8_t kFixTrafficBusy = 7;
// The select mark 23/81 kind 1 sets on the vehicle's bag slot.
inline constexpr uint8_t kFixTrafficMark = 3;
inline constexpr uint8_t kFixTrafficSlotKind = 21;

// The repair cost in game points by vehicle kind 0..18; 0: not repairable.
inline constexpr std::array<uint8_t, 19> VehicleRepairCost{0, 4, 0, 5, 0, 0, 4, 2, 5, 8, 4, 6, 5, 25, 5, 0, 7, 6, 4};

class TZK_FixTrafficForm : public widgets::TQo_FixedForm {
 public:
  TZK_FixTrafficForm();
  ~TZK_FixTrafficForm() override;

  void Paint() override;
  // The base show, then the points query.
  void Show() override;
  // The base hide; a loaded vehicle is released unless a repair is pending.
  void Hide() override;

  void DropVehicle(uint8_t bagSlot);
  void OkClick();
  void Confirm();
  void SlotRightClick();
  void ClearVehicle();
  // The scene entry: the pending repair is forgotten and the slot emptied.
  void ResetForScene();
  void RevRepair(const net::BodyReader& body);

  // The cost of the vehicle item's kind; 0 when it cannot be repaired.
  static uint8_t CostOf(uint16_t itemId);

  widgets::TQo_FixedButton *OkButton = nullptr, *CloseButton = nullptr, *SmallCloseButton = nullptr;
  items::TNB_EquipImage* VehicleImage = nullptr;  // "FixTrafficSpace"
  uint8_t VehicleSlot = 0;
  uint8_t RepairPending = 0;
  std::string CostText;

 private:
  // Each refuses with its notice: a vehicle item, not busy (a state equal
  // to `ownState` counts as free), usable, worn.
  bool IsVehicle(uint8_t bagSlot) const;
  bool NotBusy(uint8_t bagSlot, uint8_t ownState) const;
  bool Usable(uint8_t bagSlot) const;
  bool Worn(uint8_t bagSlot) const;
};

TZK_FixTrafficForm* FixTrafficForm();
// 23/81, handed to the window.
void RegisterFixTrafficHandlers(net::TFConnect& connect);

}  // namespace crafting
