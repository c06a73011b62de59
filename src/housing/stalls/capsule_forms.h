#pragma once
// The capsule machine: the owner's window that fills, prices and pauses it
// (TVX_SellEggMachineForm) and the visitor's window that pays for one turn
// (TVX_BuyEggMachineForm), with the ten cells both show (TVX_EMItemImage).
#include <array>
#include <cstdint>
#include <string>

#include "items/slots/equip_image.h"
#include "widgets/windows/form.h"

namespace widgets {
class TQo_Editor;
}

namespace housing {

class THousing;
class TGdUtensil;

inline constexpr uint8_t kCapsuleCellKind = 12;
inline constexpr uint16_t kCapsuleMachineItem = 39057;

class TVX_EMItemImage final : public items::TNB_EquipImage {
 public:
  using items::TNB_EquipImage::TNB_EquipImage;
};

class TEggMachineForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kCells = 10;

  // cellGround: the owner's window lays the cells on a background picture.
  TEggMachineForm(const char* name, const char* cellName, bool cellGround);
  // Hidden outside a free house floor; the cells follow the machine.
  void Paint() override;

  THousing* House = nullptr;
  uint16_t UtensilId = 0;
  widgets::TQo_Editor* PriceEditor = nullptr;
  std::array<TVX_EMItemImage*, kCells + 1> Cells{};

 protected:
  THousing* Target() const;
  TGdUtensil* Machine() const;
  int32_t MachinePrice() const;
};

class TVX_SellEggMachineForm final : public TEggMachineForm {
 public:
  TVX_SellEggMachineForm();
  ~TVX_SellEggMachineForm() override;

  void Show() override;  // the machine's price in the editor
  int32_t FirstFreeCell() const;
  bool CellFilled(int32_t cell) const;
  void SetPutTarget(uint8_t bagSlot, uint8_t cell);
  void SetPriceClick();
  void ConfirmPrice();
  void CancelPrice();
  void PauseClick();
  void TakeBackCell(int32_t cell);
  bool Selling() const { return MachinePrice() > 0; }

  uint8_t BagSlot = 0, Cell = 0;
  std::string RequestText;
};

class TVX_BuyEggMachineForm final : public TEggMachineForm {
 public:
  TVX_BuyEggMachineForm();
  ~TVX_BuyEggMachineForm() override;

  void Show() override;  // the price in the editor, then 62/36
  void TurnClick();
  void ConfirmTurn();

  int32_t Price = 0;
  std::string RequestText;
};

TVX_SellEggMachineForm* SellEggMachineForm();
TVX_BuyEggMachineForm* BuyEggMachineForm();
// The utensil click: the owner's window for the owner; a visitor's only
// while the machine runs and is on sale.
void OpenCapsuleMachine(THousing& house, uint16_t utensilId);

}  // namespace housing
