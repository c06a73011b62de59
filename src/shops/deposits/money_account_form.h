#pragma once
// The bank money window (TMoneyAccountForm, 29/5): carried gold into the bank
// account ("存入", 29/2) and back ("領出", 29/1). One request per direction
// waits for its answer (29/8, 29/7); while either waits, neither button sends.
// Closing it lets the script step go on.
#include <cstdint>
#include <string>

#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace net {
class TFConnect;
}

namespace shops {

class TMoneyAccountForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kWidth = 377, kHeight = 173;
  static constexpr int32_t kMostGold = 9999999;

  TMoneyAccountForm();
  ~TMoneyAccountForm() override;

  void Hide() override;
  void CloseClick();
  void RefreshAmounts();
  void Paint() override;
  void WithdrawClick();
  void DepositClick();
  void ClearAmounts();
  // 0 for anything but a whole number 1..9,999,999.
  static int32_t ParseAmount(const std::string& text);
  // A value right-aligned in 7 characters; a longer one whole.
  static std::string AmountText(int32_t value);

  widgets::TQo_Editor *WithdrawEditor = nullptr, *DepositEditor = nullptr;
  widgets::TQo_FixedButton *WithdrawButton = nullptr, *DepositButton = nullptr;
  widgets::TQo_FixedButton *CloseButton = nullptr, *CloseSmallButton = nullptr;
  int32_t PendingAmount = 0;
  std::string BankText, GoldText;
  uint8_t WithdrawPending = 0, DepositPending = 0;
};

TMoneyAccountForm* MoneyAccountForm();

// 29/5, 29/7, 29/8 received.
void RegisterBankMoneyMessages(net::TFConnect& connect);

}  // namespace shops
