#pragma once
// The lotto's betting window (TLottoMain) and draw window
// (TLottoMachineMain) over the two lotto records. Neither has a skin or an
// area of its own; the betting window shows the period's tickets and the
// pick, the draw window the drawn numbers (the special one last) over the
// tickets, each number that was drawn marked.
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace minigames {

class TLottoMain : public widgets::TQo_Form {
 public:
  TLottoMain();
  ~TLottoMain() override;
  // The window comes up with the period's pool (61/2).
  void Open();
  // The base hide, then the farewell notice.
  void Hide() override;
  void Paint() override;

  void PickClicked();
  void ClearClicked();
  void HelpClicked();
  // 57/1, then the window closes (with its farewell).
  void ExitClicked();
  void BetClicked();

  widgets::TQo_FixedButton *BetButton = nullptr, *PickButton = nullptr, *ClearButton = nullptr;
  widgets::TQo_FixedButton *HelpButton = nullptr, *ExitButton = nullptr;
};

class TLottoMachineMain : public widgets::TQo_Form {
 public:
  TLottoMachineMain();
  ~TLottoMachineMain() override;
  // The window comes up with the drawn numbers (61/9).
  void Open();
  void Hide() override;
  // The numbers, the tickets, the prizes, then the ball on its way.
  void Paint() override;
  // 57/1, then the window closes (with its farewell).
  void ExitClicked();

  widgets::TQo_FixedButton* ExitButton = nullptr;
};

TLottoMain* LottoTable();
TLottoMachineMain* LottoMachine();

}  // namespace minigames
