#pragma once
// Selling from the house's furniture: the price window for an item put on a
// stall, into a vending machine or into the stall case
// (TVX_StallItemInFurForm), the vending machine's rows
// (TVX_VendingmachineForm) and the visitor's buying window (TVX_BuyitemFOrm).
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "items/slots/drop_rules.h"
#include "seams/housing_leisure.h"
#include "widgets/windows/form.h"

namespace widgets {
class TQo_Editor;
class TQo_FixedButton;
class TWy_ImgListItem;
}  // namespace widgets

namespace housing {

class THousing;
class TStallInFurItem;
struct TGoodPurchase;

class TVX_StallItemInFurForm final : public widgets::TQo_FixedForm {
 public:
  enum : uint8_t { kStall = 0, kVending = 1, kStallCase = 2 };

  TVX_StallItemInFurForm();
  ~TVX_StallItemInFurForm() override;

  // Price "0", stall mode, action 0: openers set the mode afterwards.
  void Show() override;
  // Hidden outside a free house floor; a negative price is drawn for one
  // frame, then reset to "0".
  void Paint() override;
  void PriceUp();
  void PriceDown();
  void ConfirmClick();
  // The drop handler's offer: its fields, Show, then its mode.
  void Offer(const seams::HousingLeisure::StallItemOffer& offer);
  // The stall case's price change: its good's price, mode 2, action 1.
  void OpenForPriceChange(uint16_t utensilId, int32_t price);

  THousing* House = nullptr;
  uint16_t UtensilId = 0, ItemId = 0;
  uint8_t BagSlot = 0, Count = 0;
  uint8_t Mode = kStall, CaseAction = 0, TargetCell = 0;
  widgets::TQo_Editor* Price = nullptr;

 private:
  THousing* Target() const;
  bool resetPending_ = false;
};

// A bag item dropped on the window or its goods list offers it for sale.
class TVX_VendingmachineForm final : public widgets::TQo_FixedForm, public items::TItemDropTarget {
 public:
  items::TDropTarget DropTargetKind() const override { return items::TDropTarget::VendingMachine; }
  static constexpr int32_t kRows = 5;

  TVX_VendingmachineForm();
  ~TVX_VendingmachineForm() override;

  // Rebuilds the rows from the vending goods every frame.
  void Paint() override;
  void Rebuild();
  void RowPicked(int32_t row);
  void RowRightClicked(int32_t row);
  void StopSelling();
  // The machine's good in cell 1..10; none when the cell is empty.
  TStallInFurItem* GoodIn(int32_t cell) const;
  std::optional<seams::HousingLeisure::VendingMachine> Shown() const;

  THousing* House = nullptr;
  uint16_t UtensilId = 0;
  uint8_t PickedCell = 0;
  // The item of each row (the rows' hidden item slots).
  std::array<uint32_t, kRows + 1> RowItems{};
  widgets::TWy_ImgListItem* Goods = nullptr;

 private:
  THousing* Target() const;
};

class TVX_BuyitemFOrm final : public widgets::TQo_FixedForm {
 public:
  enum : uint8_t { kStall = 0, kVending = 1, kStallCase = 2 };

  TVX_BuyitemFOrm();
  ~TVX_BuyitemFOrm() override;

  // Count "0", mode 0; Open sets the good first and the mode after.
  void Show() override;
  void Open(const TGoodPurchase& good);
  // Hidden outside a free house floor; the count kept within what may be
  // bought before the total is drawn.
  void Paint() override;
  void CorrectCount();
  void OkClick();

  THousing* House = nullptr;
  std::string GoodsName;
  uint16_t UtensilId = 0, ItemId = 0;
  uint8_t Available = 0, Cell = 0, GoodsIndex = 0, SellerSlot = 0;
  int32_t UnitPrice = 0;
  uint8_t Mode = kStall;
  widgets::TQo_Editor* CountEditor = nullptr;
  widgets::TQo_FixedButton* OkButton = nullptr;

 private:
  THousing* Target() const;
};

TVX_StallItemInFurForm* StallItemInFurForm();
TVX_VendingmachineForm* VendingmachineForm();
TVX_BuyitemFOrm* BuyitemForm();

// A placed level-1 stall whose two goods cells are both taken.
bool StallFull(const THousing& house, uint16_t utensilId);

}  // namespace housing
