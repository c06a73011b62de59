#pragma once
// The two stores of silver coins beside the bag, with one layout: the piggy
// bank utensil (TPiggyForm, 23/133, its content from 23/240) and the purse
// bag item (TPurseForm, 23/140, its content in the purse's record). Each side
// has an amount, a slider and -/+; every frame clamps the amounts to what is
// there. The requests are checked against the bag and the store's limit.
#include <cstdint>
#include <string>

#include "widgets/buttons/button.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace net {
class BodyReader;
class TFConnect;
}  // namespace net

namespace shops {

inline constexpr uint16_t kPiggyItem = 39121, kPurseItem = 34232;

// Silver coins the bag still takes: 50 - count on cells of coins, 50 on
// empty cells.
int32_t SilverRoom();

class TSilverCoinForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kWidth = 359, kHeight = 217;

  TSilverCoinForm(const char* name, const char* skin, uint16_t storeItem);
  // Both amounts "0".
  void Show() override;
  // Slider totals and the two read-only amounts from the store and the bag.
  void RefreshAmounts();
  // The frame's coupling of each amount with its slider.
  void CoupleAmounts();
  void Paint() override;
  void WithdrawPlus() { Step(*WithdrawSlider, *WithdrawEditor, 1); }
  void WithdrawMinus() { Step(*WithdrawSlider, *WithdrawEditor, -1); }
  void DepositPlus() { Step(*DepositSlider, *DepositEditor, 1); }
  void DepositMinus() { Step(*DepositSlider, *DepositEditor, -1); }
  virtual void DepositClick() = 0;
  virtual void WithdrawClick() = 0;
  virtual int32_t StoreContent() const = 0;

  uint8_t StoreRef = 0;  // the utensil id's low byte, or the purse's bag cell
  uint16_t StoreItem = 0;
  std::string RequestText;
  widgets::TQo_Editor *StoreAmount = nullptr, *BagAmount = nullptr;
  widgets::TQo_Editor *WithdrawEditor = nullptr, *DepositEditor = nullptr;
  widgets::TQo_ScrollButton *WithdrawSlider = nullptr, *DepositSlider = nullptr;
  widgets::TQo_FixedButton *DepositButton = nullptr, *WithdrawButton = nullptr;
  widgets::TQo_FixedButton *CloseSmallButton = nullptr, *CloseButton = nullptr;

 protected:
  static void Step(widgets::TQo_ScrollButton& slider, widgets::TQo_Editor& editor, int32_t by);
  int32_t Amount(const widgets::TQo_Editor& editor) const;
  // The request text: action, store byte, 32-bit amount.
  void Prepare(uint8_t action, int32_t amount);
};

class TPiggyForm : public TSilverCoinForm {
 public:
  static constexpr int32_t kMost = 40000;
  TPiggyForm();
  ~TPiggyForm() override;
  void Open(uint16_t utensilId);
  void DepositClick() override;
  void WithdrawClick() override;
  int32_t StoreContent() const override;
  // Also known as RevContent.
  void RevBalance(const net::BodyReader& body);
};

class TPurseForm : public TSilverCoinForm {
 public:
  static constexpr int32_t kMost = 20000;
  TPurseForm();
  ~TPurseForm() override;
  // Also the raised-once flag cleared and the window at the role window's height.
  void Show() override;
  void Open(uint8_t bagSlot);
  void DepositClick() override;
  void WithdrawClick() override;
  int32_t StoreContent() const override;
};

TPiggyForm* PiggyForm();
TPurseForm* PurseForm();

// 23/240 received.
void RegisterSilverCoinMessages(net::TFConnect& connect);

}  // namespace shops
