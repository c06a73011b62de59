#pragma once
// The web consignment sale. TNB_SaleMenu (23/64) shows the bag and gold on
// the right and the consignment box and balance on the left; its buttons
// move marked items and typed gold across (23/40, 23/41, 26/3, 26/4), send
// the box to the site (23/44) and ask for the site list (23/42).
// TNB_SaleNetMenu (23/63) shows the goods on the site and takes ticked goods
// and an amount back (23/43). A site request waits for the server's 23/65.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "items/slots/equip_image.h"
#include "net/messages/trade/stall_goods_messages.h"
#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace net {
class TFConnect;
}

namespace trade {

class TNB_SaleMenu : public widgets::TQo_Form {
 public:
  static constexpr int32_t kLeft = 191, kTop = 78, kWidth = 441, kHeight = 474;
  static constexpr int32_t kBagCells = 50, kBoxCells = 10;
  static constexpr int32_t kLevel = 20;
  static constexpr int32_t kBalanceLimit = 2000000000, kGoldLimit = 9999999;

  TNB_SaleMenu();
  ~TNB_SaleMenu() override;
  // The window's colour, passed to the 60 cells.
  void SetColor(TColor color) override;

  void CloseClick();
  void CloseByEsc() override { CloseClick(); }
  void GoldInClick();
  void GoldOutClick();
  void ItemsInClick();
  void ItemsOutClick();
  void ManageClick();
  void SendSaleClick();
  void GoldOutUpClick();
  void GoldOutDownClick();
  void GoldInUpClick();
  void GoldInDownClick();
  // "icon_SaleLink": the sale site in the user's browser.
  void SaleLinkClick();
  void BagCellClick(int32_t cell);
  void BoxCellClick(int32_t cell);
  void RefreshBag();
  void RefreshBox();
  void FramePass(widgets::TQo_HInputDevice& device) override;
  void Paint() override;

  widgets::TQo_FixedButton *CloseSmallButton = nullptr, *CloseButton = nullptr;
  widgets::TQo_FixedButton *GoldInButton = nullptr, *GoldOutButton = nullptr;
  widgets::TQo_FixedButton *ItemsInButton = nullptr, *ItemsOutButton = nullptr;
  widgets::TQo_FixedButton *OutUp = nullptr, *OutDown = nullptr, *InUp = nullptr, *InDown = nullptr;
  widgets::TQo_FixedButton *LinkButton = nullptr, *ManageButton = nullptr, *SendButton = nullptr;
  widgets::TQo_Editor* TakeOut = nullptr;
  widgets::TQo_Editor* PutIn = nullptr;
  std::array<items::TNB_EquipImage*, kBagCells + 1> Bag{};
  std::array<items::TNB_EquipImage*, kBoxCells + 1> Box{};
  std::array<uint8_t, kBagCells + 1> BagMarks{};
  std::array<uint8_t, kBoxCells + 1> BoxMarks{};
  std::string Selection;

 private:
  // The level and request-state rule of every request button: true when the
  // click may go on.
  bool MayRequest();
};

class TNB_SaleNetMenu : public widgets::TQo_Form {
 public:
  static constexpr int32_t kCells = 10;
  static constexpr uint8_t kUnticked = 0, kTicked = 1, kForSale = 2, kCompeting = 3;

  TNB_SaleNetMenu();
  ~TNB_SaleNetMenu() override;
  // The window's colour, passed to the 20 cells.
  void SetColor(TColor color) override;

  void ClearSlots();
  void ClearSlot(int32_t slot);
  // 23/63; a record whose slot lies outside 1..10 faults, the records
  // before it kept and the window not shown.
  void RevList(const net::SaleNetList& list);
  void TickClick(int32_t slot);
  void GetClick();
  void AmountUpClick();
  void AmountDownClick();
  void FramePass(widgets::TQo_HInputDevice& device) override;
  void Paint() override;

  widgets::TQo_FixedButton *CloseSmallButton = nullptr, *CloseButton = nullptr;
  widgets::TQo_FixedButton *Up = nullptr, *Down = nullptr, *GetButton = nullptr;
  widgets::TQo_Editor* Amount = nullptr;
  std::array<items::TNB_EquipImage*, kCells + 1> Site{};
  std::array<items::TNB_EquipImage*, kCells + 1> Ticks{};
  std::array<uint8_t, kCells + 1> TickStates{};
  int32_t SiteAmount = 0;
  std::string RequestText;
  int32_t ForSalePicture = -1, CompetePicture = -1;
};

TNB_SaleMenu* SaleMenu();
TNB_SaleNetMenu* SaleNetMenu();
// The sale site's address: http or https only (false, the address kept, for
// anything else). No message ever names it.
bool SetSaleSite(std::string_view address);
const std::string& SaleSite();
// 23/63 and 23/64.
void RegisterSaleMessages(net::TFConnect& connect);

}  // namespace trade
