#pragma once
// TNB_TradeMenu: the older item and gold trade window, two sides of 50 slots
// and its own slot widget (TNB_TradeImage). Made and listed hidden; nothing
// shows it and no message reaches it (25/1..3 drive TWy_TradeItemForm), but
// its buttons and slots behave as they would if it were shown. Beside it,
// the older stall windows nothing shows either: the set-up window
// TNB_VenderMenu and the purchase window TNB_BuyVenderMenu.
#include <array>
#include <cstdint>
#include <string>

#include "items/slots/item_image.h"
#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace trade {

class TNB_TradeImage : public items::TQo_ItemImage {
 public:
  static constexpr uint8_t kPeerSide = 3, kOwnSide = 4;
  explicit TNB_TradeImage(widgets::TQo_GrBasic* parent = nullptr) : TQo_ItemImage(parent) {}
  void SetSide(uint8_t side, uint8_t second) { Side = side, SecondByte = second; }
  // The item paint, then a red tint over the 33 x 33 cell while selected.
  void Paint() override;
  // The drag start, then the class-53 organisation and no-trade refusals,
  // else on the own side while unlocked the selection toggles.
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

  uint8_t Side = 0, SecondByte = 0;
  uint8_t Selected = 0;
};

class TNB_TradeMenu : public widgets::TQo_Form {
 public:
  static constexpr int32_t kWidth = 418, kHeight = 321, kSlots = 50;
  TNB_TradeMenu();
  ~TNB_TradeMenu() override;
  void SetColor(TColor color) override;
  // ShowOwnBag while shown, then the window's own pass.
  void FramePass(widgets::TQo_HInputDevice& device) override;
  bool PassesWhileHidden() const override { return true; }
  // Shown with both sides emptied, gold "0", the own name, unlocked.
  void Show() override;
  void ShowOwnBag();
  void BothOkClick();
  void TradeClick();
  // Cancels (25/3 with 2) without hiding.
  void Cancel();

  std::array<TNB_TradeImage*, kSlots + 1> PeerSlots{}, OwnSlots{};
  widgets::TQo_Editor *PeerName = nullptr, *OwnName = nullptr, *PeerGold = nullptr, *OwnGold = nullptr;
  widgets::TQo_FixedButton *BothOkButton = nullptr, *TradeButton = nullptr, *CancelButton = nullptr;
  widgets::TQo_FixedButton* CloseSmallButton = nullptr;
  int32_t PeerSlot = 0;  // never set: nothing opens the window
  std::string OwnSlotList;
  uint8_t Decision = 0;
  uint8_t Locked = 0;
};

// Set-up window of the older item stall, on the item stall's skin.
class TNB_VenderMenu : public widgets::TQo_Form {
 public:
  TNB_VenderMenu();
};

// Purchase window of the older item stall ("form_BuyQ_Npc").
class TNB_BuyVenderMenu : public widgets::TQo_Form {
 public:
  TNB_BuyVenderMenu();
  ~TNB_BuyVenderMenu() override;
};

TNB_TradeMenu* TradeMenu();

}  // namespace trade
