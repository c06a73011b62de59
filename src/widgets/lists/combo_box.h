#pragma once
// A one-line field with a drop-down list of choices: the arrow at its right
// end opens the list under the field, with a scroll bar beside it once it holds
// more rows than it shows; a pick puts the line in the field and closes the
// list, and so does the focus moving anywhere else.
#include <cstdint>
#include <string>

#include "widgets/buttons/button.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/lists/select_text.h"
#include "widgets/text/editor.h"

namespace widgets {

class THJ_ComboBox : public TQo_Editor {
 public:
  explicit THJ_ComboBox(TQo_GrBasic* AParent = nullptr);

  void Paint() override;
  void FramePass(TQo_HInputDevice& Device) override;

  // An empty name takes "Btn_ArrowDn_3".
  void SetArrowPicture(const std::string& PictureName);
  void LayoutList();
  // A text the list holds already is not added again.
  void AddItem(const std::string& Text);
  void ArrowClick();
  void PickItem(int32_t Index);

  // ---- fields, in declaration order
  TQo_SelectText* List;
  TQo_FixedButton* Arrow;
  TQo_ScrollButton* ListBar;
  uint8_t MaxRows = 4;
  uint8_t ListHeight = 100;
  int32_t ListBack = -1;
};

}  // namespace widgets
