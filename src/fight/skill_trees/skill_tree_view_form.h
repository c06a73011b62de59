#pragma once
// TSkillTreeViewForm: a read-only view of the player's element skills. Tab 1
// shows the tree as the learning window lays it out (two pages); tabs 2..5
// regroup the same skills by their view tab on one page. Only learned skills
// show, with their levels; the tree itself is the background picture. The
// skill window's "技能樹" button opens it; it sends nothing.
//   TSkillTreeView: one icon, a panel with a level number.
#include <array>
#include <cstdint>
#include <string>

#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"
#include "widgets/windows/panel.h"

namespace player {
class TPlayer;
}

namespace fight {

struct TSkillTreeRecord;

class TSkillTreeView : public widgets::TQo_panel {
 public:
  explicit TSkillTreeView(widgets::TQo_GrBasic* parent = nullptr);

  void Paint() override;
  widgets::THoverInfo HoverInfo() const override { return widgets::THoverInfo::SkillTreeView; }

  uint8_t Level = 0;  // drawn when not 0
};

class TSkillTreeViewForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kIcons = 38, kTabs = 5;

  TSkillTreeViewForm();
  ~TSkillTreeViewForm() override;

  // The window picture, the levels, the page text.
  void Paint() override;

  void ShowView();
  void SelectTab(int32_t tab);
  void ClearTabs();
  void LoadPage();
  void PageUp();
  void PageDown();
  void FillPage();
  void UpdateLevels();
  // Whether the record shows on the current tab and page for the element.
  bool Selected(const TSkillTreeRecord& r, uint8_t element) const;

  widgets::TQo_FixedButton* CloseSmall = nullptr;
  widgets::TQo_FixedButton* CloseButton = nullptr;
  widgets::TQo_FixedButton* PageUpButton = nullptr;
  widgets::TQo_FixedButton* PageDownButton = nullptr;
  std::array<TSkillTreeView*, kIcons + 1> Icons{};                // 1..38
  std::array<widgets::TQo_FixedButton*, kTabs + 1> TabButtons{};  // 1..5
  std::array<widgets::TQo_panel*, kTabs + 1> TabHighlights{};     // 1..5
  uint8_t Page = 1;
  uint8_t Tab = 1;

 private:
  void SetWindowPicture(const std::string& stem, const std::string& suffix);
};

// The window the window set-up made; none before.
TSkillTreeViewForm* SkillTreeViewWindow();

}  // namespace fight
