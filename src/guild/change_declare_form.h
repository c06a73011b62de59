#pragma once
// The rules editor (TQo_ChangeDeclareForm): the organisation's rules in a
// memo of at most 200 bytes that warns when full; OK sends the new rules.
#include <cstdint>

#include "widgets/buttons/button.h"
#include "widgets/text/memo.h"
#include "widgets/windows/form.h"

namespace guild {

// The rules memo: the memo's own typing, then the warning once the text
// holds 200 bytes (again at every key past it).
class TNB_ModifyMemo : public widgets::TQo_Memo {
 public:
  static constexpr int32_t kLimit = 200;
  using widgets::TQo_Memo::TQo_Memo;
  void CharInput(uint16_t Code) override;
};

class TQo_ChangeDeclareForm : public widgets::TQo_Form {
 public:
  static constexpr int32_t kLeft = 510, kTop = 50, kWidth = 334, kHeight = 421;

  TQo_ChangeDeclareForm();
  ~TQo_ChangeDeclareForm() override;

  // Starts from the rules the organisation window shows.
  void Show() override;
  // An empty text sends nothing and keeps the window.
  void OkClick();

  TNB_ModifyMemo* RulesEditor = nullptr;
  widgets::TQo_FixedButton* OkButton = nullptr;
  widgets::TQo_FixedButton* CancelButton = nullptr;
  widgets::TQo_FixedButton* CloseButton = nullptr;
};

TQo_ChangeDeclareForm* ChangeDeclareForm();

}  // namespace guild
