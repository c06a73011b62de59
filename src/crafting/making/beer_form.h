#pragma once
// The brewing window (TBeerForm): the brewing barrel of the house (utensil
// item 39002) turns up to five HP or SP items of the carried bag into item
// 32029, one per 300 points of their strength; OK sends 23/130 with the
// barrel's number and the chosen items.
#include <array>
#include <cstdint>
#include <string>

#include "crafting/crafting_entry.h"
#include "items/slots/drop_rules.h"
#include "items/slots/equip_image.h"
#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace crafting {

inline constexpr uint16_t kBrewingBarrel = 39002, kBrewedItem = 32029;
inline constexpr uint8_t kBrewingBusy = 18;
inline constexpr int32_t kBrewPointsPerItem = 300;

class TBeerForm : public widgets::TQo_FixedForm, public items::TItemDropTarget {
 public:
  items::TDropTarget DropTargetKind() const override { return items::TDropTarget::BeerWindow; }
  TBeerForm();
  ~TBeerForm() override;
  void Paint() override;
  // Only for a placed barrel: UtensilNo names one whose item is 39002.
  void Show() override;
  void Hide() override;

  void DropItem(uint8_t bagSlot);
  void RemoveSlot(int32_t index);
  void BrewClick();
  void Recount();
  // Room in the carried bag for Amount of the item, in stacks of 50.
  static bool HasRoom(uint16_t itemId, int32_t amount);
  void ClearSlots();
  int32_t HpPoints() const { return hp_; }
  int32_t SpPoints() const { return sp_; }

  uint8_t UtensilNo = 0;
  widgets::TQo_FixedButton *SmallCloseButton = nullptr, *OkButton = nullptr, *CloseButton = nullptr;
  widgets::TQo_Editor *HpTotal = nullptr, *SpTotal = nullptr, *BrewAmount = nullptr;
  std::array<items::TNB_EquipImage *, 6> BrewImages{};  // 1..5; 0 never placed
  std::array<uint8_t, 6> BrewSlots{};
  std::string BrewRequest;
  int32_t ProductIcon = -1;

 private:
  int32_t hp_ = 0, sp_ = 0;
};

TBeerForm *BeerForm();

}  // namespace crafting
