#pragma once
// TKV_RepairForm: a repair tool of the carried bag (34104 for anything but
// guns, 34251 for guns) repairs damaged equipment of the carried bag: the
// piece dropped on the slot goes out with OK as 23/84. The tool stays chosen
// for the next piece. Both bag slots carry busy mark 11 while held.
#include <cstdint>
#include <string>

#include "items/slots/drop_rules.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace crafting {

class TToolSlotImage;

inline constexpr uint16_t kRepairTool = 34104, kGunRepairTool = 34251;
inline constexpr uint8_t kRepairBusy = 11;

class TKV_RepairForm : public widgets::TQo_Form, public items::TItemDropTarget {
 public:
  TKV_RepairForm();
  ~TKV_RepairForm() override;
  items::TDropTarget DropTargetKind() const override { return items::TDropTarget::RepairWindow; }

  // Empty, in the skin of the tool.
  void Show() override;
  // Both bag slots let go, the tool too.
  void Hide() override;

  void OpenWithTool(uint8_t toolBagSlot);
  void DropItem(uint8_t bagSlot, uint16_t itemId);
  void OkClick();
  void ClearSlot();
  // Cancel, and the tool vanishing: both bag slots let go, then hidden.
  void Close();

  std::string SkinName;
  widgets::TQo_FixedButton *OkButton = nullptr, *CancelButton = nullptr, *CloseButton = nullptr;
  TToolSlotImage* RepairImage = nullptr;
  uint16_t ToolId = 0;
  uint16_t RepairItemId = 0;
  uint8_t RepairSlot = 0;
  uint8_t ToolSlot = 0;

 private:
  void LetSlotsGo();
};

TKV_RepairForm* RepairForm();

}  // namespace crafting
