#pragma once
// The window in which a character's password and second password are typed,
// each twice: the last step of a new character, and the confirmation of a
// character's deletion. It only collects, masks and checks the four texts; the
// caller picks the mode, installs its button handlers, runs the check and sends.
#include <cstdint>
#include <string>

#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace shell {

struct TWindowEntry;

// Validate's answers.
enum TPasswordCheck : uint8_t {
  kPasswordOk = 0,
  kPasswordsDiffer = 1,
  kSecondPasswordsDiffer = 2,
  kPasswordLength = 3,
  kSecondPasswordLength = 4,
  kPasswordRefused = 5,  // a wrong character, or both passwords equal
};

class TWy_InputPwAndDarkPw : public widgets::TQo_FixedForm {
 public:
  enum TMode : uint8_t { kCreation = 1, kDeletion = 2 };

  TWy_InputPwAndDarkPw();

  void Paint() override;
  // Empties the four fields first.
  void Show() override;

  // Other modes do nothing. Removes the OK handler; the caller installs its own.
  void SetMode(uint8_t Mode);
  // 0 when the four texts pass; ShowMessages sends the failure to the notice.
  uint8_t Validate(bool ShowMessages) const;
  void ClearFields();
  void FocusField(int32_t Tag);
  void NextField();

  // The texts the senders read.
  const std::string& PasswordText() const { return PasswordField->Text; }
  const std::string& SecondPasswordText() const { return SecondPasswordField->Text; }

  widgets::TQo_Editor* PasswordField;
  widgets::TQo_Editor* PasswordAgainField;
  widgets::TQo_Editor* SecondPasswordField;
  widgets::TQo_Editor* SecondPasswordAgainField;
  widgets::TQo_FixedButton* OkButton;
  // Back in the creation, cancel in the deletion.
  widgets::TQo_FixedButton* SecondButton;
  uint8_t CurrentField = 0;
  int32_t PwBackground = -1;
  uint8_t Mode = 0;

 private:
  widgets::TQo_Editor* Field(int32_t Number) const;
};

TWy_InputPwAndDarkPw* InputPwAndDarkPw();
void SetInputPwAndDarkPw(TWy_InputPwAndDarkPw* window);
widgets::TQo_GrBasic* MakeInputPwAndDarkPw(const TWindowEntry& entry);

}  // namespace shell
