#pragma once
// The chat line popup: beside a right-clicked chat line, a copy button that
// puts the line's whole message on the clipboard and a close button.
#include <cstdint>

#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace chat {

class TQo_CharMsg;

class TTalkForm : public widgets::TQo_FixedForm {
 public:
  // The main surface's popup, or (false) the side window's.
  explicit TTalkForm(bool MainSurface = true);
  ~TTalkForm() override;

  void SetLine(int32_t LineIndex) { LineIndex_ = LineIndex; }
  int32_t Line() const { return LineIndex_; }
  void PlaceAt(int32_t AX, int32_t AY);
  void CopyLine();

  widgets::TQo_FixedButton* CopyButton = nullptr;
  widgets::TQo_FixedButton* CloseButton = nullptr;
  // The list whose lines the popup acts on.
  TQo_CharMsg* Source = nullptr;

 private:
  int32_t LineIndex_ = 0;
};

// The popup of the main surface and that of the side window; nullptr while
// none is made.
TTalkForm* ChatLinePopup();
TTalkForm* SideLinePopup();

// The side window's popup, made by its window entry.
class TSideTalkForm : public TTalkForm {
 public:
  TSideTalkForm() : TTalkForm(false) {}
};

}  // namespace chat
