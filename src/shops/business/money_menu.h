#pragma once
// The business menu (TNB_MoneyMenu, Ctrl+G): drop gold, ask a player for a
// trade of items, partners or utensils, open an item, partner or utensil
// stall, each behind its own chain of refusals; and the amount dialog of the
// gold drop (TNB_ThrowMoenyMenu), which sends 23/16.
#include <cstdint>

#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace shops {

class TNB_MoneyMenu : public widgets::TQo_Form {
 public:
  static constexpr int32_t kWidth = 303, kHeight = 217;
  TNB_MoneyMenu();
  ~TNB_MoneyMenu() override;
  void Paint() override;

  void DropMoneyClick();
  void TradeItemClick();
  void TradePartnerClick();
  void TradeUtensilClick();
  void ItemStallClick();
  void PartnerStallClick();
  void UtensilStallClick();
  // Only while riding a partner: the partner bar takes him back.
  void DismountForStall();

  widgets::TQo_FixedButton *CloseSmallButton = nullptr, *DropButton = nullptr;
  widgets::TQo_FixedButton *TradeItemButton = nullptr, *TradePartnerButton = nullptr, *TradeUtensilButton = nullptr;
  widgets::TQo_FixedButton *ItemStallButton = nullptr, *PartnerStallButton = nullptr, *UtensilStallButton = nullptr;
  widgets::TQo_FixedButton *CloseButton = nullptr;

 private:
  // The two first steps of every button; true when one refused.
  bool Refused() const;
  void TradeClick(uint8_t cursor);
  // The stall buttons' steps 3..10; `ownFlag`: the kind's own stall flag is
  // spared from the two-stalls refusal; `sceneCheck`: the item and partner
  // stalls' step 10.
  bool StallRefused(int kind, bool sceneCheck) const;
};

class TNB_ThrowMoenyMenu : public widgets::TQo_Form {
 public:
  static constexpr int32_t kWidth = 209, kHeight = 94;
  TNB_ThrowMoenyMenu();
  ~TNB_ThrowMoenyMenu() override;
  // At the business menu plus (10, 10), shown, "10" in the editor.
  void Show() override;
  void Toggle();
  void OkClick();
  void ArrowLeftClick();
  void ArrowRightClick();

  widgets::TQo_Editor *AmountEditor = nullptr;
  widgets::TQo_FixedButton *OkButton = nullptr, *CancelButton = nullptr;
  widgets::TQo_FixedButton *ArrowLeft = nullptr, *ArrowRight = nullptr;

 protected:
  // A table game's stake dialog made from this one: the gold drop keeps its own.
  struct TStakeDialog {};
  explicit TNB_ThrowMoenyMenu(TStakeDialog);
};

TNB_MoneyMenu *MoneyMenu();
TNB_ThrowMoenyMenu *ThrowMoneyMenu();

}  // namespace shops
