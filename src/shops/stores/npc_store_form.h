#pragma once
// The NPC store (TWy_NpcStoreForm): a script step opens it with the goods of
// an equipment store (one piece per cart slot) or a goods store (pieces of
// one item share a slot below 50, Ctrl asks a quantity). At most ten cart
// slots; Buy sends the rows and quantities (27/1). Every way out answers the
// script step with code 40.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "items/slots/equip_image.h"
#include "widgets/buttons/button.h"
#include "widgets/lists/img_list_item.h"
#include "widgets/windows/form.h"

namespace shops {

inline constexpr uint16_t kMoneyItem = 30000;      // silver coins, the stores' currency
inline constexpr uint16_t kHalfPriceItem = 34205;  // of type 135, it halves a purchase

class TWy_NpcStoreForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kWidth = 409, kHeight = 525;
  static constexpr int32_t kCartSlots = 10;
  static constexpr int32_t kSlotMost = 50;  // a goods slot merges below this
  enum : uint8_t { kNoStore = 0, kEquipmentStore = 1, kGoodsStore = 2 };

  TWy_NpcStoreForm();
  ~TWy_NpcStoreForm() override;

  void SetStoreKind(uint8_t kind);
  void AddItem(uint16_t itemId);
  // Only a hidden store is shown, with an empty cart.
  void Show() override;
  void Hide() override;
  void ArmPick() { PickArmed = 1; }
  void PickRow(int32_t index);
  // Also known as Buy (the quantity dialog's name for it).
  void AddToCart(uint16_t itemId, int32_t quantity);
  void RemoveFromCart(int32_t slot);
  void ClearCart();
  void ClearList();
  void Buy();
  void Paint() override;

  // The money the cart needs now: half when a usable half-price item is carried.
  int64_t MoneyNeeded(uint16_t* halfPriceItem = nullptr) const;

  uint8_t StoreKind = kNoStore;
  std::string PurchaseList;
  widgets::TWy_ImgListItem* GoodsList = nullptr;
  std::vector<uint16_t> RowItems;  // the item of each list row
  std::array<items::TNB_EquipImage*, kCartSlots + 1> CartSlots{};
  std::array<uint8_t, kCartSlots + 1> CartRow{};
  uint8_t CartCount = 0;
  int64_t Total = 0;
  uint8_t LastRow = 0;
  uint8_t PickArmed = 0;
  widgets::TQo_FixedButton *BuyButton = nullptr, *CloseButton = nullptr, *CloseSmallButton = nullptr;

 private:
  int32_t ChooseSlot(uint16_t itemId, int32_t quantity) const;
};

TWy_NpcStoreForm* NpcStoreForm();
// The script step's store: the kind (1 equipment, 2 goods), its goods, shown.
void OpenNpcStore(uint8_t kind, const std::vector<uint16_t>& goods);

}  // namespace shops
