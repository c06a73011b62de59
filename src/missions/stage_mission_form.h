#pragma once
// TPF_Stage_MissionSubForm: the mission tab of the stage window. The story
// missions and the side missions in two paged lists of ten with a status icon
// a row, the instructions of the chosen mission and its place, and the
// requests to be guided (88/11) or teleported (88/18) there.
#include <cstdint>
#include <string>
#include <vector>

#include "missions/mission_model.h"
#include "missions/stage_select_text.h"
#include "widgets/buttons/button.h"
#include "widgets/text/memo.h"
#include "widgets/windows/form.h"

namespace gamedb {
class TFMark;
}

namespace missions {

class TPF_Stage_MissionSubForm : public widgets::TQo_Form {
 public:
  static constexpr int32_t kRows = 10;
  static constexpr uint16_t kGuideOnlyScene = 10081;

  TPF_Stage_MissionSubForm();
  ~TPF_Stage_MissionSubForm() override;

  void Paint() override;
  void Show() override;
  void Hide() override;
  void MouseDown(uint8_t Shift, int32_t AX, int32_t AY) override;

  void StoryTabClick();
  void SideTabClick();
  void PageBackClick();
  void PageForwardClick();
  void RefreshSide();
  bool SideVisible(uint16_t record) const;
  void TeleportClick();
  void TeleportConfirm();
  void GuideClick();
  void FlowClick();

  // The lists' release on a row and double click (row 0..9 of the page).
  void RowUp(int32_t row);
  void RowDouble(int32_t row);

  uint8_t Built = 0;
  uint8_t StoryShown = 1;
  uint8_t SideFilter = 1;
  TPF_SelectText *StoryList = nullptr, *SideList = nullptr;
  widgets::TQo_Memo *StoryText = nullptr, *SideText = nullptr;
  int32_t StoryPage = 1, StoryPages = 1, StorySelection = -1;
  int32_t SidePage = 1, SidePages = 1, SideSelection = -1;
  TStoryTable StoryTable;
  uint16_t StoryProgress = 0;
  widgets::TQo_FixedButton *StoryTab = nullptr, *SideTab = nullptr;
  widgets::TQo_FixedButton *PageBack = nullptr, *PageForward = nullptr;
  widgets::TQo_FixedButton *TeleportButton = nullptr, *GuideButton = nullptr, *FlowButton = nullptr;
  // The place line and page text Paint last built.
  std::string PlaceLine, PageText;

 private:
  const gamedb::TFMark* Marks() const;
  TMission Mission(int32_t record) const;
  bool StoryFinished(int32_t k) const;  // story entry k, any non-zero digit
  void LoadStoryTable();
  void ShowStoryState();
  void FillStoryPage(bool forward);
  std::vector<uint16_t> SideCandidates() const;
  void FillSidePage();
  void AddRow(TPF_SelectText& list, const TMission& m, const char* icon);
  // The shown list's chosen mission with its stops: none, or no place.
  const TMission* ChosenMission(TMission& out) const;
  bool Refused(bool guide);
};

TPF_Stage_MissionSubForm* StageMissionSubForm();

}  // namespace missions
