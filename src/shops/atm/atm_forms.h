#pragma once
// The house ATM's three windows: deposit and withdrawal between the carried
// gold and the ATM account (TATMDepositForm, 29/3 and 29/4), a transfer to an
// online player's ATM account after a question (TATMTransferForm, 29/5), and
// the pick list of friends and organisation members that fills its name
// (TATMSubForm). The ATM balance is unsigned, its limit 400,000,000; the
// carried gold's 9,999,999. Closing the first two lets the script go on.
#include <array>
#include <cstdint>
#include <string>

#include "shops/shop_calls.h"
#include "widgets/buttons/button.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/lists/select_text.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace net {
class TFConnect;
}

namespace shops {

inline constexpr int64_t kAtmMost = 400000000;
inline constexpr int64_t kCarriedMost = 9999999;

// The player's ATM balance as the unsigned value it is.
uint32_t AtmBalanceOf();

class TATMDepositForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kWidth = 385, kHeight = 173;
  TATMDepositForm();
  ~TATMDepositForm() override;
  void Show() override;
  void Hide() override;
  void DepositClick();
  void WithdrawClick();
  void Paint() override;

  widgets::TQo_Editor *WithdrawEditor = nullptr, *DepositEditor = nullptr;
  widgets::TQo_FixedButton *WithdrawButton = nullptr, *DepositButton = nullptr;
  widgets::TQo_FixedButton *CloseSmallButton = nullptr, *CloseButton = nullptr;
  int32_t Amount = 0;
};

class TATMTransferForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kWidth = 232, kHeight = 223;
  TATMTransferForm();
  ~TATMTransferForm() override;
  void Show() override;
  void Hide() override;
  void ListClick();
  void OkClick();
  void ConfirmYes();
  void ConfirmNo() {}
  void Paint() override;

  widgets::TQo_Editor *NameEditor = nullptr, *AmountEditor = nullptr;
  widgets::TQo_FixedButton *ListButton = nullptr, *OkButton = nullptr, *CancelButton = nullptr,
                           *CloseSmallButton = nullptr;
  int32_t Amount = 0;
  std::string TransferBody;  // target id, then amount
};

class TATMSubForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kWidth = 228, kHeight = 321;
  TATMSubForm();
  ~TATMSubForm() override;
  void Show() override;
  void CheckClick(int32_t tag);
  void FillList();
  void PickName(int32_t row);

  std::array<uint8_t, 3> Checked{0, 1, 1};  // 1 friends, 2 organisation members
  std::array<widgets::TQo_FixedButton*, 3> CheckButtons{};
  widgets::TQo_SelectText* NameList = nullptr;
  widgets::TQo_ScrollButton* ScrollBar = nullptr;  // linked to the list
  widgets::TQo_FixedButton* CloseButton = nullptr;
};

TATMDepositForm* AtmDepositForm();
TATMTransferForm* AtmTransferForm();
TATMSubForm* AtmSubForm();

// 23/165 received: 1 the deposit window, 2 the transfer window.
void RegisterAtmMessages(net::TFConnect& connect);

}  // namespace shops
