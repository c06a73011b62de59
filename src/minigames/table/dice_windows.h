#pragma once
// The big-or-small table (TWY_BackGround) with its stake dialog (TWY_Bet),
// over the table's record; and the three-dice table (TShiBaDoMain) with its
// stake dialog (TStakesMoeny). The windows have no skin and no area of their
// own: their controls stand on the screen.
#include <array>
#include <cstdint>

#include "shops/business/money_menu.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace minigames {

struct TBiDaXiaoState;
struct TShiBaDoState;

class TWY_BackGround : public widgets::TQo_Form {
 public:
  TWY_BackGround();
  ~TWY_BackGround() override;
  // The table comes up with the dice the server throws for it (58/1).
  void Open();
  // The round followed first (the bets open again after the dice, a leave
  // closes the table); then the panel, the bottom of the order, the three
  // boxes with their amounts, then the dice of the last round.
  void Paint() override;

  void HelpClicked();
  void QuitClicked();
  void StakeClicked();
  void BigClicked() { ChooseSide(1); }
  void SmallClicked() { ChooseSide(2); }

  widgets::TQo_FixedButton *HelpButton = nullptr, *QuitButton = nullptr, *StakeButton = nullptr;
  widgets::TQo_FixedButton *BigButton = nullptr, *SmallButton = nullptr;
  int32_t BoxPicture = -1;
  std::array<int32_t, 3> BoxX{}, BoxY{};
  std::array<int32_t, 4> CoinPictures{-1, -1, -1, -1};

 private:
  void ChooseSide(uint8_t side);
};

class TWY_Bet : public shops::TNB_ThrowMoenyMenu {
 public:
  TWY_Bet();
  ~TWY_Bet() override;
  // The base's place and "10", then the last stake (10 when it is below).
  void Show() override;
  void Raise();
  void Lower();
  void Confirm();
  void Cancel() { Hide(); }
  void Release();

  int16_t Step = 10;
  int32_t LastStake = 0;
};

class TShiBaDoMain : public widgets::TQo_Form {
 public:
  TShiBaDoMain();
  ~TShiBaDoMain() override;
  // The table comes up with the server's first phase (59/1).
  void Open();
  void Show() override;
  void Paint() override;

  void HelpClicked();
  // 57/1 and the farewell; the table closes with its dialogs.
  void QuitClicked();
  void StakeClicked();
  // The throw request, in the player's phase only.
  void DiceClicked();

  widgets::TQo_FixedButton *HelpButton = nullptr, *QuitButton = nullptr, *DiceButton = nullptr;
  widgets::TQo_FixedButton* StakeButton = nullptr;
  std::array<int32_t, 4> CoinPictures{-1, -1, -1, -1};
  int32_t BoxPicture = -1;
};

class TStakesMoeny : public shops::TNB_ThrowMoenyMenu {
 public:
  TStakesMoeny();
  ~TStakesMoeny() override;
  // The base's show, then "100".
  void Show() override;
  void Confirm();
};

// The windows while they exist.
TWY_BackGround* DiceTable();
TWY_Bet* DiceStakeDialog();
TShiBaDoMain* ThreeDiceTable();
TStakesMoeny* ThreeDiceStakeDialog();

}  // namespace minigames
