#pragma once
// TVX_BankItemForm: the item bank "Form_itemBank_1". The player's 50 bank
// cells on the left, the carried bag on the right; a press marks a cell
// (busy state 5) and the two arrows send every marked cell in one request,
// 30/2 to deposit and 30/1 to withdraw. The bank content itself follows the
// bank manager (BankItems).
#include <array>
#include <cstdint>
#include <string>

#include "items/bag/item_grid.h"
#include "items/windows/item_grid_form.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/panel.h"

namespace net {
class TFConnect;
}

namespace items {

inline constexpr uint8_t kBankBusy = 5;

class TVX_BankItemForm final : public TWy_ItemGridForm {
 public:
  TVX_BankItemForm();
  ~TVX_BankItemForm() override;

  void Show() override;
  void Hide() override;
  void CopyFromRoleWindow() override;
  void FillBankCells();

  void SelectDeposit(int32_t bagCell);
  void UnselectDeposit(int32_t bagCell);
  void SelectWithdraw(int32_t bankCell);
  void UnselectWithdraw(int32_t bankCell);
  void Deposit();
  void Withdraw();
  // 30/6 withdrawal done, 30/7 deposit done.
  void RevDone(uint8_t sub);

  std::array<TNB_EquipImage*, 51> BankCells{};  // 0 spare
  std::array<uint8_t, 51> DepositMarks{};
  std::array<uint8_t, 51> WithdrawMarks{};
  widgets::TQo_FixedButton* DepositButton = nullptr;
  widgets::TQo_FixedButton* WithdrawButton = nullptr;
  widgets::TQo_FixedButton* CloseButton = nullptr;
  widgets::TQo_FixedButton* CloseSmallButton = nullptr;
  TWY_ItemGrid BankGrid{50};
  bool WithdrawPending = false;
  bool DepositPending = false;
  widgets::TQo_panel* InfoPanel = nullptr;
  std::string RequestList;  // the cell numbers of the request being sent

 private:
  void ClearBagSide();
  void ClearBankSide();
};

// The one bank window the window loading made; none before.
TVX_BankItemForm* CurrentBankWindow();

// 30/6 and 30/7 to the window (the bag side's marks also without it), 29/6
// shows it.
void RegisterBankWindowHandlers(net::TFConnect& connect);

}  // namespace items
