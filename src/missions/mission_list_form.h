#pragma once
// THJ_MissionList: the mission flow chart. Two tabs (the story line with the
// story file's entries, the mission file's entries), 3 x 9 mission buttons a
// page joined by connector pieces; a mission is finished, open or locked by
// its prerequisites and level. A click opens the mission's detail panel.
#include <array>
#include <cstdint>
#include <string>

#include "missions/mission_list_file.h"
#include "missions/mission_model.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace gamedb {
class TFMark;
}

namespace missions {

class THJ_MissionList : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kWidth = 617, kHeight = 600;
  static constexpr int32_t kColumns = 3, kRows = 9;
  static constexpr uint8_t kStoryTab = 1, kMissionTab = 2;
  static constexpr uint8_t RowsPerPage = 9, CellsPerPage = 27;

  THJ_MissionList();
  ~THJ_MissionList() override;

  void Paint() override;
  void Show() override;

  // The entry tables from their files (a missing file gives none).
  void LoadMissionLists();
  void ResetPage();
  void TabClick(uint8_t tag);
  void PageUpClick();
  void PageDownClick();
  void MissionClick(int32_t markId);
  // A cell's place relative to the window: (172 c - 114, 54 r + 36).
  static TPoint CellPosition(int32_t column, int32_t row) { return {172 * column - 114, 54 * row + 36}; }
  widgets::TQo_FixedButton& Cell(int32_t column, int32_t row) {
    return *MissionButtons[static_cast<size_t>((column - 1) * kRows + (row - 1))];
  }

  TStoryTable StoryTable;
  TMissionList StoryEntries, MissionEntries;
  uint8_t ActiveTab = kStoryTab;
  uint8_t Page = 1, Pages = 0;
  std::array<widgets::TQo_FixedButton*, kColumns * kRows> MissionButtons{};
  widgets::TQo_FixedButton *StoryTab = nullptr, *MissionTabOn = nullptr, *MissionTabOff = nullptr;
  widgets::TQo_FixedButton *PageUp = nullptr, *PageDown = nullptr;
  // What the last Paint drew in the cells it locked: name by cell.
  std::array<std::string, kColumns * kRows> LockedNames;

 private:
  void HideButtons();
  void ShowButton(int32_t column, int32_t row, const TMission& m, bool finished);
  void DrawLocked(int32_t x, int32_t y, int32_t nameX, const TMission& m, int32_t column, int32_t row);
  void DrawLevel(int32_t column, int32_t row, uint8_t level);
  void PaintStoryColumn();
  void PaintEntries(const TMissionList& list, bool storyTab);
  // The fixed connector pattern: the mission tab's first page only; the
  // story pages draw none, their entries being linked by the story column.
  void PaintConnectors();
  void DrawArrow(int32_t number, int32_t x, int32_t y);
  const gamedb::TFMark* Marks() const;
  bool Finished(uint16_t record) const;         // the follow-up record's digit is 1
  bool PrerequisiteMet(uint16_t markId) const;  // its mission's digit is not 0
};

THJ_MissionList* MissionListForm();

}  // namespace missions
