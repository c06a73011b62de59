#pragma once
// TVX_PetStallForm: the own partner stall's set-up window. The left panel
// browses the player's partners one at a time (figure, name, level, points,
// lives, friendliness, element and items); "btn_ConfirmSell" puts the browsed
// partner with the typed price into the first free of three slots,
// "btn_CancelSell" takes it back; OK opens the stall (23/60), stop closes it
// (23/61). The server's sale reports (23/114) empty the sold slots.
#include <array>
#include <cstdint>
#include <string>

#include "items/slots/equip_image.h"
#include "trade/stall_figure.h"
#include "widgets/buttons/button.h"
#include "widgets/drawing/element_icon.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace net {
class BodyReader;
class TFConnect;
}  // namespace net

namespace trade {

class TVX_PetStallForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kLeft = 9, kTop = 100, kWidth = 782, kHeight = 403;
  static constexpr int32_t kSlots = 3, kMain = 6, kExtra = 12;

  // One partner's place: the browsing panel (0) or a stall slot (1..3).
  struct TPanel {
    TstallPet Figure;
    std::array<items::TNB_EquipImage*, kMain + 1> Main{};    // 1..6
    std::array<items::TNB_EquipImage*, kExtra + 1> Extra{};  // 1..12
    widgets::TWy_ElementIconPanel* Element = nullptr;
    widgets::TQo_Editor* Name = nullptr;
    widgets::TQo_Editor* Price = nullptr;  // the sale price input of the browsing panel
  };

  TVX_PetStallForm();
  ~TVX_PetStallForm() override;

  void Show() override;
  void Toggle();
  void NextPartnerClick();
  void PrevPartnerClick();
  void ShowBrowsedEquipment();
  void RefreshSlot(int32_t tag);
  void ConfirmSellClick();
  void CancelSellClick();
  void OpenStallClick();
  void StopStallClick();
  void CloseClick();
  // Empties the three slots and frees their partners; also when the server
  // closes the own stall and at the return to the character choice.
  void ClearSlots();
  // 23/114 from the sub byte on.
  void RevSaleReport(const net::BodyReader& body);
  void FramePass(widgets::TQo_HInputDevice& device) override;

  uint8_t BrowsePosition = 0;
  uint8_t BrowsedRow = 0;
  int32_t SlotsUsed = 0;
  uint8_t StallOpen = 0;
  int32_t Income = 0;
  std::string RequestBody;
  // The shop name the player used last; the next set-up starts from it. The
  // role's own: forgotten when it leaves (EndRoleStalls).
  std::string RememberedName;
  std::array<TPanel, kSlots + 1> Panels;  // 0 browsing, 1..3 slots
  std::array<int32_t, 5> SignPictures{};  // 1..4: "Icon_PetStall_L_k" (2k - 1), "Icon_PetStall_R_k" (2k)
  widgets::TQo_Editor* ShopName = nullptr;
  widgets::TQo_FixedButton *OkButton = nullptr, *StopButton = nullptr, *CloseButton = nullptr;
  widgets::TQo_FixedButton* CloseSmallButton = nullptr;
  widgets::TQo_FixedButton *ConfirmButton = nullptr, *CancelButton = nullptr;
  widgets::TQo_FixedButton *PrevButton = nullptr, *NextButton = nullptr;

 private:
  void MakePanel(TPanel& panel, int32_t slot);
  // Steps the browse position by one (delta +1 or -1) to the next number
  // that has a partner; stops at 0 when none has.
  void Browse(int32_t delta);
  void EmptySlot(int32_t slot);
  static void ClearEquipment(TPanel& panel);
  void FillEquipment(TPanel& panel, uint8_t row);
  void DrawPanel(TPanel& panel, int32_t slot, uint8_t row);
};

// The program's one partner stall window; none before the windows are made.
TVX_PetStallForm* PetStallForm();
// 23/114 to the window.
void RegisterPartnerStallMessages(net::TFConnect& connect);

}  // namespace trade
