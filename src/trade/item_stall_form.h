#pragma once
// TWy_ItemStallForm: the set-up window of the player's own item stall. Bag
// items clicked in its bag copy take the five goods slots (busy state 4),
// each with a price; a shop name of at most 14 bytes and one of six signs;
// OK sends the stall (23/30), stop closes it (23/31). The server's 23/30
// opens it (the items' sign handler hides this window) and each sale comes
// back as 23/34. The old TNB_VenderMenu (trade_menu.h) is only made: nothing
// shows it.
#include <array>
#include <cstdint>
#include <string>

#include "items/windows/item_grid_form.h"
#include "trade/select_image.h"
#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"

namespace net {
class BodyReader;
class TFConnect;
}  // namespace net

namespace trade {

class TWy_ItemStallForm : public items::TWy_ItemGridForm {
 public:
  static constexpr int32_t kWidth = 365, kHeight = 454;
  static constexpr int32_t kGoods = 5, kSigns = 6;
  static constexpr int kNameBytes = 14;

  TWy_ItemStallForm();
  ~TWy_ItemStallForm() override;

  // Resets first while no item stall is open, with the remembered name and sign.
  void Show() override;
  void Toggle();
  void Reset();
  void BagSlotClick(int32_t slot);
  void BagSlotRightClick(int32_t slot);
  void RemoveSlot(int32_t index);
  void PrevSign();
  void NextSign();
  void OpenClick();
  void StopClick();
  void CloseClick();
  // Esc as the close buttons: a bare hide kept the chosen goods marked, and
  // the next Show empties the slots that could release them.
  void CloseByEsc() override { CloseClick(); }
  // Goods slots that hold items, their prices and the shop name; false
  // (after its notice, or silently) when the offer cannot go.
  bool ValidateOffer();
  // 23/34 (also known as RevSold).
  void RevSaleReport(const net::BodyReader& body);
  void SyncSlots();
  void FramePass(widgets::TQo_HInputDevice& device) override;
  // The picture of sign 1..6 (-1 none).
  int32_t SignPicture(int32_t sign) const;

  std::array<TWy_SelectImage*, kGoods + 1> Goods{};
  std::array<widgets::TQo_Editor*, kGoods + 1> Prices{};
  widgets::TQo_Editor* ShopName = nullptr;
  uint8_t Sign = 1;
  std::array<int32_t, kSigns + 1> SignPictures{};
  std::string OfferRecords;
  int32_t Earnings = 0;
  // The local player's last shop name and sign, for the next set-up; kept
  // with the one window and forgotten when the role leaves (EndRoleStalls).
  std::string RememberedName;
  uint8_t RememberedSign = 0;
  widgets::TQo_FixedButton *OkButton = nullptr, *StopButton = nullptr, *CloseButton = nullptr;
  widgets::TQo_FixedButton *CloseSmallButton = nullptr, *SignLeft = nullptr, *SignRight = nullptr;
  int32_t OkGreyPicture = -1, StopGreyPicture = -1;
};

TWy_ItemStallForm* ItemStallForm();

void RegisterSaleReports(net::TFConnect& connect);

}  // namespace trade
