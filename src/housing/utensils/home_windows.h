#pragma once
// Three house utensils with windows of their own: the home computer that
// schedules the production jobs (VX_ComputerForm), the blackboard of five
// messages (VX_BlackBoardForm, group 72) and the doorplate's name
// (VX_doorplateInPutForm).
#include <array>
#include <cstdint>
#include <string>

#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace net {
class BodyReader;
class TFConnect;
}  // namespace net

namespace housing {

class THousing;

inline constexpr uint16_t kComputerItem = 39050, kBlackboardItem = 39073, kDoorplateItem = 39056;

// A job's minutes as the computer counts them: the formula's minutes times
// the batch, cut to a tenth by the timed effect, else by the furniture bits
// (1: 15, 2: 2, 8: 3, 4: 3 percent); never below 1.
int32_t ScheduledMinutes(int32_t formulaMinutes, int32_t mode, bool effectOn, uint8_t furnitureBits);

class VX_ComputerForm final : public widgets::TQo_FixedForm {
 public:
  VX_ComputerForm();
  ~VX_ComputerForm() override;

  void Paint() override;
  // OK: the editors' orders stored and the schedule started; an editor that
  // holds no number stops the reading at its slot.
  void StartClick();
  void StopClick();
  // The scheduler's step: the waiting job of the smallest order (the lower
  // slot on ties) starts with the maker (64/2); none clears the schedule.
  void StartNextJob(uint8_t makerValue, uint32_t makerId);  // also known as StartWithMaker
  // A job ended: its editor shows "0".
  void ClearEditor(int32_t job);
  void ClearEditors();

  THousing* House = nullptr;                     // the installed one unless a test sets it
  std::array<widgets::TQo_Editor*, 6> Orders{};  // 1..5

 private:
  THousing* Target() const;
  // The job's first formula row; 0 none.
  uint16_t FormulaRow(int32_t job) const;
  bool Waiting(int32_t job) const;
  bool ToolFound(uint16_t tool, uint8_t* kind, uint8_t* slot) const;
  int32_t HeldRecord(uint16_t item, bool stored) const;
  int32_t timePicture_ = -1, fillPicture_ = -1;
};

class VX_BlackBoardForm final : public widgets::TQo_FixedForm {
 public:
  struct TCell {
    std::string Author;  // empty: the cell is empty
    double Posted = 0;
    std::string Message;
  };

  VX_BlackBoardForm();
  ~VX_BlackBoardForm() override;

  void Show() override;
  void Hide() override;  // editing ends
  void Paint() override;
  void MouseUp(uint8_t shift, int32_t x, int32_t y) override;
  // Group 72 whole: 72/1 the board, 72/2 result 1 the refusal.
  void RevBlackboard(const net::BodyReader& body);  // also known as RevBoard
  void CellClicked(int32_t cell);
  void PostClick();
  void CancelClick();
  void DeleteClick();

  THousing* House = nullptr;
  std::array<TCell, 6> Cells{};  // 1..5
  int32_t EditingCell = 0, SelectedCell = 0;
  widgets::TQo_Editor* Editor = nullptr;
  widgets::TQo_FixedButton *OkButton = nullptr, *CancelButton = nullptr, *DeleteButton = nullptr;

 private:
  THousing* Target() const;
  bool IsOwner() const;
  bool OwnCell(int32_t cell) const;
  void EndEditing();
  void HideChoices();
};

class VX_doorplateInPutForm final : public widgets::TQo_FixedForm {
 public:
  VX_doorplateInPutForm();
  ~VX_doorplateInPutForm() override;
  void Show() override;  // the player's doorplate in the editor
  void OkClick();

  THousing* House = nullptr;
  widgets::TQo_Editor* NameEditor = nullptr;
};

VX_ComputerForm* ComputerForm();
VX_BlackBoardForm* BlackBoardForm();
VX_doorplateInPutForm* DoorplateForm();

void RegisterBlackboardMessages(net::TFConnect& connect);

}  // namespace housing
