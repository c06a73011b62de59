#pragma once
// TPF_SelectText: the stage windows' lists. A mission list (kind 3) pages ten
// rows, a teleport list (kind 1) five; a release on a row and a double click
// go to the owning window, which keeps the selection and the page.
#include <array>
#include <cstdint>
#include <functional>

#include "widgets/lists/select_text.h"

namespace missions {

class TPF_SelectText : public widgets::TQo_SelectText {
 public:
  static constexpr uint8_t kTeleportList = 1, kMissionList = 3;
  // The mission lists' icons stand at the window's (30, 77 + 27 n).
  static constexpr int32_t kIconX = 4, kIconY = 1, kIconWidth = 20;
  TPF_SelectText(widgets::TQo_GrBasic* parent, uint8_t kind);

  // The base list's click event never fires; a double click is the owner's.
  void Click() override {}
  void DblClick() override;
  void MouseUp(uint8_t Shift, int32_t AX, int32_t AY) override;
  // The list, then a mission list's status icons over it.
  void Paint() override;

  // Index the current row (clamped to the last; -1 only clears), scrolled
  // into view and marked, or unmarked when it was the marked row.
  void SelectRow(int32_t Index);
  void ClearIcons() { RowIcons.fill(-1); }

  uint8_t Kind;
  std::array<int32_t, 10> RowItems{};  // mission lists: the record of each visible row
  int32_t SelectedRecord = -1;
  std::array<int32_t, 10> RowIcons{};  // picture indexes, -1 none
  // The row (0-based, on the shown page) released on or double-clicked.
  std::function<void(int32_t row)> OnRowUp, OnRowDouble;
};

}  // namespace missions
