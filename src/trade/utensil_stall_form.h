#pragma once
// TVX_UtensilStallForm: the own utensil stall's set-up window. The left side
// shows one carried utensil at a time (stepped through the bag's utensils
// larger than one cell) with its description and a price input;
// "btn_ConfirmSell" puts it into the first free of three slots, a click marks
// a slot and "btn_CancelSell" takes its utensil back. OK opens the stall
// (23/65), recalling a vehicle standing on the map first (15/10); stop closes
// it (23/66). The server's sale reports (23/134) empty the sold slots.
#include <array>
#include <cstdint>
#include <string>

#include "items/slots/equip_image.h"
#include "trade/stall_utensil.h"
#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace net {
class BodyReader;
class TFConnect;
}  // namespace net
namespace widgets {
class TQo_Component;
class TQo_Memo;
}  // namespace widgets

namespace trade {

// The slot's picture, count, hint, id, look id, attribute bytes and size of
// a role-window bag cell (0 or an empty cell empties it), with the carried
// item's HP and SP values; then the memo shows the name and description.
void ShowUtensil(items::TNB_EquipImage& to, widgets::TQo_Memo* memo, int32_t bagSlot);
// The memo's two lines: the utensil's name and its item description.
void DescribeUtensil(widgets::TQo_Memo& memo, uint16_t itemId, const std::string& name);

class TVX_UtensilStallForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kLeft = 15, kTop = 75, kWidth = 781, kHeight = 461;
  static constexpr int32_t kSlots = 3;

  TVX_UtensilStallForm();
  ~TVX_UtensilStallForm() override;

  void Show() override;
  void ShowSelection();
  void ShowSlot(int32_t bagSlot, int32_t slot);
  int32_t FirstFreeSlot() const;
  void NextUtensilClick();
  void PrevUtensilClick();
  void ConfirmSellClick();
  void SlotClick(int32_t slot);
  void CancelSellClick();
  void OpenStallClick();
  void StopStallClick();
  void CloseClick();
  // Empties the three slots and frees their utensils; also when the server
  // closes the own stall and at a scene change.
  void ClearSlots();
  // 23/134 from the group byte on.
  void RevSaleReport(const net::BodyReader& body);
  void FramePass(widgets::TQo_HInputDevice& device) override;

  int32_t Selection = 0;  // the bag slot shown on the left, 0 none
  int32_t Count = 0;      // utensils put on the stall; a sale does not lower it
  int32_t MarkedSlot = 0, CancelCandidate = 0;
  std::array<int32_t, kSlots + 1> SlotBag{};  // 1..3: the bag slot offered, 0 empty
  uint8_t StallOpen = 0;
  std::string RequestBody;
  int32_t Income = 0;
  // The shop name the player used last; the next set-up starts from it. The
  // role's own: forgotten when it leaves (EndRoleStalls).
  std::string RememberedName;

  widgets::TQo_Editor* ShopName = nullptr;
  widgets::TQo_Editor* SalePrice = nullptr;
  items::TNB_EquipImage* SelectImage = nullptr;
  widgets::TQo_Memo* SelectMemo = nullptr;
  std::array<TStallUtensil*, kSlots + 1> Slots{};
  std::array<widgets::TQo_Editor*, kSlots + 1> SlotPrices{};
  std::array<widgets::TQo_Memo*, kSlots + 1> SlotMemos{};
  widgets::TQo_FixedButton *OkButton = nullptr, *StopButton = nullptr, *CloseButton = nullptr;
  widgets::TQo_FixedButton* CloseSmallButton = nullptr;
  widgets::TQo_FixedButton *ConfirmButton = nullptr, *CancelButton = nullptr;
  widgets::TQo_FixedButton *PrevButton = nullptr, *NextButton = nullptr;
  widgets::TQo_Component *OkGrey = nullptr, *StopGrey = nullptr, *ConfirmGrey = nullptr, *CancelGrey = nullptr;

 private:
  // The slot offers nothing any more; its utensil is free in the bag again.
  void EmptySlot(int32_t slot);
  void SetStallMark(int32_t bagSlot, uint8_t mark);
  bool RefusedWhileOpen();
};

// The program's one utensil stall window; none before the windows are made.
TVX_UtensilStallForm* UtensilStallForm();
// 23/134 to the window.
void RegisterUtensilStallMessages(net::TFConnect& connect);

}  // namespace trade
