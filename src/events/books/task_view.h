#pragma once
// Txw_TaskView: the player's task log, derived from the mark table and his
// held marks and completion flags; Txw_SelectText, the list without wheel
// scrolling it uses. The marks are found through TMarkKeyIndex, built once
// per table, never by a scan per number.
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "widgets/buttons/button.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/lists/select_text.h"
#include "widgets/lists/select_text_plus.h"
#include "widgets/text/memo.h"
#include "widgets/windows/form.h"

namespace gamedb {
class TFMark;
}
namespace player {
class TPlayer;
}

namespace events {

// The mark table's records by Key (the first record carrying each), and for
// each record the first record at or after it whose Key is not 0.
class TMarkKeyIndex {
 public:
  // Rebuilt only when another table (or another record count) is given.
  void Use(const gamedb::TFMark& marks);
  // 0 when no record carries the key.
  uint16_t IndexOfKey(uint16_t key) const;
  // The task record of record a; the count plus 1 when none.
  uint32_t TaskRecordFrom(uint32_t a) const;

 private:
  const gamedb::TFMark* table_ = nullptr;
  uint32_t count_ = 0;
  std::vector<uint16_t> byKey_;     // 65536 entries
  std::vector<uint32_t> nextTask_;  // 0..count
};

class Txw_SelectText : public widgets::TQo_SelectText {
 public:
  explicit Txw_SelectText(widgets::TQo_GrBasic* parent) : widgets::TQo_SelectText(parent) {}
  void MouseWheelDown(uint8_t Shift, TPoint MousePos, bool& Handled) override;
  void MouseWheelUp(uint8_t Shift, TPoint MousePos, bool& Handled) override;
  uint8_t NoWheel = 0;
};

class Txw_TaskView : public widgets::TQo_Form {
 public:
  static constexpr int32_t kRows = 10;

  Txw_TaskView();
  ~Txw_TaskView() override;

  void RefreshList();
  void AddCurrentTask(uint32_t a);
  void SelectTask(int32_t row);
  void Show() override;
  void Paint() override;
  // The row icons, page count, current page and page text of the list now.
  void UpdatePage();
  // The page arrows: -1 up, 1 down.
  void PageStep(int32_t pages);
  // The hidden give-up and complete buttons (shown by nothing): the selected
  // task's mark and count sent as 24/2 or 24/3, and 24/6.
  void GiveUpClick();
  void CompleteClick();

  // What the view reads; set to the program's own by the constructor.
  std::function<const gamedb::TFMark*()> Marks;
  std::function<player::TPlayer*()> Player;

  Txw_SelectText* TaskList = nullptr;
  widgets::TQo_SelectText* CodeList = nullptr;
  widgets::TQo_Memo* TitleMemo = nullptr;
  widgets::TQo_SelectTextPlus* StepList = nullptr;
  widgets::TQo_FixedButton *PageUpButton = nullptr, *PageDownButton = nullptr;
  widgets::TQo_FixedButton *CloseButton = nullptr, *SmallCloseButton = nullptr;
  widgets::TQo_ScrollButton *TaskBar = nullptr, *StepBar = nullptr;  // hidden
  // Made hidden, and nothing shows them, not even for a developer.
  widgets::TQo_FixedButton *GiveUpButton = nullptr, *CompleteButton = nullptr;
  widgets::TQo_Memo* HeaderMemo = nullptr;
  std::string PageText;  // the page memo
  std::array<int32_t, kRows> RowIcons{};
  int32_t PageCount = 0, CurrentPage = 0;
  int32_t SelectedTask = 0;
  int32_t ProgressCount = 0;
  uint8_t TaskEnded = 0;
  // The title and the step text the last selection showed.
  std::string Title, StepText;

 private:
  TMarkKeyIndex index_;
  std::bitset<65536> inProgress_;
};

// The section of a step text ("#NN" opens section NN; a text without a
// leading "#" is section 01); nullopt-like false when a "#" is not followed
// by two digits.
bool StepSection(const std::string& text, int section, std::string& out);

Txw_TaskView* TaskView();
// DeveloperMode for the local player, off without the program's files.
bool DeveloperOn();

}  // namespace events
