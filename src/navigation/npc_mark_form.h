#pragma once
// TSendtoNpcForm: the developer's NPC mark window. It lists the scene's map
// NPCs that carry a small-map sign and teleports the player next to the one
// picked; it closes itself once the player is in another scene.
#include <cstdint>
#include <vector>

#include "widgets/windows/form.h"

namespace widgets {
class TQo_FixedButton;
class TQo_Memo;
class TQo_ScrollButton;
class TQo_SelectText;
}  // namespace widgets

namespace navigation {

class TSendtoNpcForm : public widgets::TQo_Form {
 public:
  static constexpr int32_t kMaxRows = 100;
  static constexpr int32_t kRowsPerPage = 8;  // 170 pixels of 20-pixel rows
  // Pages of a list of rows: whole pages and one for a remainder.
  static int32_t PagesOf(int32_t rows) { return rows / kRowsPerPage + (rows % kRowsPerPage != 0 ? 1 : 0); }

  TSendtoNpcForm();

  void Show() override;
  void Paint() override;
  void Pick(int32_t row);  // rows from 0
  void PageStep(bool next);

  widgets::TQo_Memo *TitleMemo = nullptr, *PageMemo = nullptr;
  widgets::TQo_SelectText *List = nullptr;
  widgets::TQo_ScrollButton *ScrollBar = nullptr;
  widgets::TQo_FixedButton *PrevButton = nullptr, *NextButton = nullptr;
  widgets::TQo_FixedButton *CloseButton = nullptr, *TextCloseButton = nullptr;
  int32_t Pages = 0, CurrentPage = 0;
  uint16_t SceneOfList = 0;
  // The map NPC of each row, row 0 first: as long as the list, never past it.
  std::vector<int32_t> NpcOfRow;

 private:
  void ShowPageText();
};

}  // namespace navigation
