#pragma once
// The item sale window (TThingSaleForm) sells one stack, or part of it, to
// the NPC the player talks to: the first 25 carried bag slots, without the
// items this NPC does not buy, each with its sale price in the hint; the
// selected slot goes with a typed quantity, or one piece on a double click.
// TThingSaleQForm is a separate quantity dialog for the same selection.
// Nothing in the game opens them; the current sale path is the grid sale
// window.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "items/slots/equip_image.h"
#include "shops/stores/quantity_box.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace shops {

// The 27/2 of these windows, in the sale window's layout: the one slot and
// the goods buyer's kind; nothing for slot 0. The quantity has no place in it.
void SendOwnSale(int32_t slot);

// A slot whose double click sells one piece of the selection.
class TWV_ItemImage : public items::TNB_EquipImage {
 public:
  using items::TNB_EquipImage::TNB_EquipImage;
  void DblClick() override;
};

class TThingSaleForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kWidth = 300, kHeight = 300, kSlots = 25;

  TThingSaleForm();
  ~TThingSaleForm() override;

  // Each frame while shown: the bag slots 1..25, filtered by the buyer's
  // classes, with the sell price in the hint.
  void RefreshSlots();
  void SelectSlot(int32_t slot);
  // The typed quantity from 1 to the selected stack; 0 otherwise.
  int32_t Quantity() const { return QuantityBox->Value(); }
  void SellClick();
  void SellOne();
  void CloseClick();
  // Hidden: no selection, the quantity back to "1".
  void Hide() override;
  void FramePass(widgets::TQo_HInputDevice& device) override;
  void Paint() override;
  // The selected stack's quantity; 0 without one.
  int32_t SelectedQuantity() const;

  // The item classes the NPC buys; empty: every item.
  std::vector<uint8_t> BuyerClasses;
  uint8_t SelectedSlot = 0, SaleSlot = 0;
  uint16_t SaleQuantity = 0;
  std::array<TWV_ItemImage*, kSlots + 1> Slots{};
  widgets::TQo_FixedButton *SellButton = nullptr, *CloseButton = nullptr, *CloseSmallButton = nullptr;
  std::unique_ptr<TQuantityBox> QuantityBox;

 private:
  bool Accepted(uint16_t itemId) const;
};

class TThingSaleQForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kWidth = 200, kHeight = 75;

  TThingSaleQForm();
  ~TThingSaleQForm() override;
  void SellClick();
  void Hide() override;

  uint8_t SaleSlot = 0;
  uint16_t SaleQuantity = 0;
  widgets::TQo_FixedButton* SellButton = nullptr;
  std::unique_ptr<TQuantityBox> QuantityBox;
};

TThingSaleForm* ThingSaleForm();
TThingSaleQForm* ThingSaleQForm();

}  // namespace shops
