#pragma once
// The in-game window that changes the current character's password and second
// password together: six masked fields, the checks, a confirming question and
// the change message.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "net/messages/account/account_messages.h"
#include "shell/road/login_windows.h"
#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace widgets {
class TQo_TalkMsgFormPlus;
}

namespace shell {

class TWy_InputPwAndDarkPw;
struct TWindowEntry;

// What the change-password window needs around its question.
class TChangePasswordLinks {
 public:
  virtual ~TChangePasswordLinks() = default;
  virtual bool PlayerInFight() { return false; }
  virtual void StartTransition(uint8_t /*kind*/) {}
  // The question box with the local player as its speaker.
  virtual void AskAsPlayer(const std::string& /*big5*/, std::function<void()> /*onOk*/,
                           std::function<void()> /*onCancel*/) {}
};

// The links over the real question box, the player's fight state and the
// main form's transitions. The box is looked up when asked (the window set-up
// makes it after start-up); without one nothing is asked.
class TAskBoxLinks final : public TChangePasswordLinks {
 public:
  explicit TAskBoxLinks(std::function<widgets::TQo_TalkMsgFormPlus*()> box) : box_(std::move(box)) {}
  bool PlayerInFight() override;
  void StartTransition(uint8_t kind) override;
  void AskAsPlayer(const std::string& big5, widgets::TNotifyEvent onOk, widgets::TNotifyEvent onCancel) override;

 private:
  std::function<widgets::TQo_TalkMsgFormPlus*()> box_;
};

class TQo_ChangePassWordForm : public widgets::TQo_FixedForm {
 public:
  TQo_ChangePassWordForm();

  // Base Show, then the six fields emptied.
  void Show() override;

  void FocusField(int32_t Tag);
  void NextField();
  // The checks, then the question.
  void Submit();
  void SendChange();
  void CancelChange();

  widgets::TQo_Editor* OldPasswordField;
  widgets::TQo_Editor* NewPasswordField;
  widgets::TQo_Editor* NewPasswordAgainField;
  widgets::TQo_Editor* OldSecondField;
  widgets::TQo_Editor* NewSecondField;
  widgets::TQo_Editor* NewSecondAgainField;
  widgets::TQo_FixedButton* CloseButton;
  widgets::TQo_FixedButton* OkButton;
  widgets::TQo_FixedButton* CancelButton;
  uint8_t FocusIndex = 0;

 private:
  widgets::TQo_Editor* Field(int32_t Number) const;
};

widgets::TQo_GrBasic* MakeChangePassWordForm(const TWindowEntry& entry);

// The senders of group 35 read the two password windows through this.
class TAccountWindowsBinding final : public shell::AccountWindows {
 public:
  TAccountWindowsBinding(const TQo_ChangePassWordForm& change, const TWy_InputPwAndDarkPw& passwords)
      : change_(change), passwords_(passwords) {}
  std::string OldPassword() override { return change_.OldPasswordField->Text; }
  std::string NewPassword() override { return change_.NewPasswordField->Text; }
  std::string OldSecondPassword() override { return change_.OldSecondField->Text; }
  std::string NewSecondPassword() override { return change_.NewSecondField->Text; }
  std::string DeletionPassword() override;
  std::string DeletionSecondPassword() override;

 private:
  const TQo_ChangePassWordForm& change_;
  const TWy_InputPwAndDarkPw& passwords_;
};

}  // namespace shell
