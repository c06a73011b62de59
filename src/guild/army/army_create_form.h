#pragma once
// The organisation creation window (TQo_ArmyCreateForm): the server opens it
// (39/40); its one name box is what 39/1 sends, and what the organisation is
// called when the server answers the creation with success.
#include <cstdint>
#include <string>

#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace guild {

class TQo_ArmyCreateForm : public widgets::TQo_Form {
 public:
  static constexpr int32_t kLeft = 150, kTop = 150, kWidth = 210, kHeight = 86;
  static constexpr int32_t kNameBytes = 14;
  static constexpr int32_t kBannedNameMs = 2000;

  TQo_ArmyCreateForm();
  ~TQo_ArmyCreateForm() override;

  // Hiding lets an event script that waits for the window go on.
  void Hide() override;
  // OK and Enter: an acceptable name (an empty one too) is sent and the
  // window hides; a banned word keeps it open with a notice.
  void CreateClick();
  // The logout reset.
  void ClearName();
  const std::string& NameText() const { return NameEditor->Text; }

  widgets::TQo_Editor* NameEditor = nullptr;
  widgets::TQo_FixedButton* OkButton = nullptr;
  widgets::TQo_FixedButton* CancelButton = nullptr;
};

// The program's one creation window; none before the windows are made.
TQo_ArmyCreateForm* ArmyCreateForm();

}  // namespace guild
