#pragma once
// The stage window's other sub-windows, each laid over its owner stage window
// when shown: the battle information (the fight's win and lose conditions),
// the teleport list and the dungeon summary. Nothing in the program opens the
// last two (no mode sets them); their behaviour stands for when one does.
#include <cstdint>
#include <string>
#include <vector>

#include "missions/stage_select_text.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace missions {

class TPF_Stage_Info_BattleSubForm : public widgets::TQo_Form {
 public:
  TPF_Stage_Info_BattleSubForm();
  ~TPF_Stage_Info_BattleSubForm() override;
  void Show() override;
  void Paint() override;
};

class TPF_Stage_Info_TeleportSubForm : public widgets::TQo_Form {
 public:
  TPF_Stage_Info_TeleportSubForm();
  ~TPF_Stage_Info_TeleportSubForm() override;
  void Show() override;
  void Paint() override;

  void PageBackClick();
  void PageForwardClick();
  void TeleportClick();
  void TeleportConfirm();
  void TeleportCancel();
  // The list's release on a row of the page.
  void RowUp(int32_t row);

  int32_t Page = 1, Pages = 1;
  int32_t Selection = -1;  // 1-based destination, -1 none
  int32_t Pending = 0;
  int32_t ShownPicture = -1;
  int32_t EntryCount = 0;
  std::vector<std::string> EntryTexts;  // [0] unused
  std::vector<int32_t> EntryPictures;   // [0] unused
  TPF_SelectText* DestinationList = nullptr;
  widgets::TQo_FixedButton *PageBack = nullptr, *PageForward = nullptr, *TeleportButton = nullptr;

 private:
  void FillPage();
};

class TPF_Stage_DupSubForm : public widgets::TQo_Form {
 public:
  TPF_Stage_DupSubForm();
  ~TPF_Stage_DupSubForm() override;
  void Show() override;

  void ChoicePageClick();
  void InfoPageClick();
  void MemberPageClick();

  uint8_t Ready = 0;  // nothing sets it: only the choice page can be pressed
  widgets::TQo_FixedButton *InfoPage = nullptr, *MemberPage = nullptr, *ChoicePage = nullptr;
  widgets::TQo_FixedButton *ArrowLeft = nullptr, *ArrowRight = nullptr, *CreateButton = nullptr;

 private:
  void Press(widgets::TQo_FixedButton* page, const char* background, bool arrows);
};

TPF_Stage_Info_BattleSubForm* BattleSubForm();
TPF_Stage_Info_TeleportSubForm* TeleportSubForm();
TPF_Stage_DupSubForm* DupSubForm();

// The fight's win texts from Y + 100 and lose texts from Y + 300, 24 apart;
// without win texts the defaults for the fight's kind.
void DrawBattleConditions(int32_t X, int32_t Y, const std::vector<std::string>& win,
                          const std::vector<std::string>& lose, uint8_t fightKind);
// Centred on X + 205 at y in 24-pixel text: x = X + 205 - bytes * 12 / 2.
int32_t CentredTextX(int32_t X, const std::string& text);

}  // namespace missions
