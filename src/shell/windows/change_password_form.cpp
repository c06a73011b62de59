/*
 * Takes the change of both passwords from six fields to one message. Submit checks the texts and
 * asks for confirmation through TChangePasswordLinks, and the answer comes back as SendChange or
 * CancelChange. The fields are numbered 1 to 6, and that number is their Tag, their row, the
 * argument of Field and the value of FocusIndex. The texts stay in the editors until SendChange
 * reads them, so nothing may empty them while the question is open.
 */
#include "shell/windows/change_password_form.h"

#include "base/big5_text.h"
#include "net/message_groups.h"
#include "net/messages/account/account_messages.h"
#include "net/protocol.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/actors_people.h"
#include "seams/shell.h"
#include "shell/road/login_windows.h"
#include "shell/roles/role_password_form.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_msg_form.h"
#include "widgets/input_device.h"
#include "widgets/ui_handler.h"

namespace shell {

namespace {

widgets::TQo_Editor* MakeField(widgets::TQo_GrBasic* parent, int32_t tag) {
  auto* field = new widgets::TQo_Editor(parent);
  // The tag picks the row: tag 1 stands at y 48 + 29 = 77, tag 6 at 48 + 174 = 222.
  field->SetPicture("", 95, 48 + 29 * tag, 102, 12, 0, 0, 0, 0, 0);
  // No skin: the whole field takes the pointer.
  field->PixelHitTest = 0;
  field->Color = 0xFFFFFF;
  field->SetInputKind(2);
  field->SetMaxLength(10);
  field->Password = 1;
  field->AllowPaste = 1;
  field->Tag = tag;
  return field;
}

// Both bounds are allowed lengths, and the length is counted in bytes: with 6 and 10, five bytes
// fail while six and ten pass.
bool LengthOutside(const std::string& text, size_t low, size_t high) { return text.size() < low || text.size() > high; }

}  // namespace

bool TAskBoxLinks::PlayerInFight() {
  const player::TPlayer* me = player::LocalPlayer();
  return me && me->FightState != 0;
}

void TAskBoxLinks::StartTransition(uint8_t kind) { base::Service<seams::RoadShell>().StartTransition(kind); }

void TAskBoxLinks::AskAsPlayer(const std::string& big5, widgets::TNotifyEvent onOk, widgets::TNotifyEvent onCancel) {
  widgets::TQo_TalkMsgFormPlus* box = box_ ? box_() : nullptr;
  if (!box) return;
  seams::TTalkPerson player;
  // While there is no local player the question is still asked, with id 0 and an empty name as its
  // speaker.
  const player::TPlayer* me = player::LocalPlayer();
  player.Id = me ? static_cast<uint32_t>(me->Id) : 0;
  player.PersonKind = 1;
  player.Name = me ? me->Name : std::string();
  box->SetSpeaker(&player, 0, 0);
  box->Ask(big5, 1, std::move(onOk), std::move(onCancel), 0);
}

TQo_ChangePassWordForm::TQo_ChangePassWordForm() {
  Name = "ChangePassWordForm";
  Visible = 0;
  SetPicture("Form_ChangePassword_1", 180, 146, 440, 307, 0, 0, 0, 0, 0);
  CloseButton = widgets::PictureButton(this, "Btn_Close_s_1", 418, 23, 17, 17);
  OkButton = widgets::PictureButton(this, "Btn_OK_2", 142, 270, 67, 25);
  CancelButton = widgets::PictureButton(this, "Btn_Cancel_s", 222, 270, 67, 25);
  CloseButton->OnClick = [this] { Hide(); };
  CancelButton->OnClick = [this] { Hide(); };
  OkButton->OnClick = [this] { Submit(); };
  OldPasswordField = MakeField(this, 1);
  NewPasswordField = MakeField(this, 2);
  NewPasswordAgainField = MakeField(this, 3);
  OldSecondField = MakeField(this, 4);
  NewSecondField = MakeField(this, 5);
  NewSecondAgainField = MakeField(this, 6);
  for (int32_t n = 1; n <= 6; ++n) {
    widgets::TQo_Editor* field = Field(n);
    field->OnClickTag = [this](int32_t tag) { FocusField(tag); };
    field->OnEnter = [this] { NextField(); };
    field->OnTab = [this] { NextField(); };
  }
}

void TQo_ChangePassWordForm::Show() {
  widgets::TQo_FixedForm::Show();
  for (int32_t n = 1; n <= 6; ++n) Field(n)->Clear();
}

void TQo_ChangePassWordForm::FocusField(int32_t Tag) {
  // Field answers a number it does not know with the sixth field, so other tags are stopped here.
  if (Tag < 1 || Tag > 6) return;
  FocusIndex = static_cast<uint8_t>(Tag);
  if (Handler && Handler->Device) Handler->Device->SetFocus(Field(Tag));
}

void TQo_ChangePassWordForm::NextField() {
  // Enter or Tab on the sixth field submits and then goes back to the first, whether or not the
  // checks passed. From the starting value 0 the first step leads to field 1.
  if (FocusIndex == 6) {
    Submit();
    FocusIndex = 1;
  } else {
    ++FocusIndex;
  }
  if (Handler && Handler->Device) Handler->Device->SetFocus(Field(FocusIndex));
}

void TQo_ChangePassWordForm::Submit() {
  const std::string& oldPw = OldPasswordField->Text;
  const std::string& newPw = NewPasswordField->Text;
  const std::string& oldSecond = OldSecondField->Text;
  const std::string& newSecond = NewSecondField->Text;
  bool allEmpty = true;
  for (int32_t n = 1; n <= 6; ++n) allEmpty = allEmpty && Field(n)->Text.empty();
  if (allEmpty) return;
  struct TCheck {
    bool Failed;
    const char* Text;
  };
  // All the checks are worked out before the loop, but only the first failed one is shown, so the
  // order of the rows decides the message. Two new passwords that differ are reported before a
  // wrong length of the new one, and a password equal to the second password comes last.
  const TCheck checks[] = {
      {LengthOutside(oldPw, 4, 12), "舊密碼長度不符合六到十個字"},
      {newPw != NewPasswordAgainField->Text, "兩組新密碼不符合"},
      {LengthOutside(newPw, 4, 10), "新密碼長度不符合六到十個字"},
      {LengthOutside(oldSecond, 6, 10), "舊暗碼長度不符合六到十個字"},
      {newSecond != NewSecondAgainField->Text, "兩組新暗碼不符合"},
      {LengthOutside(newSecond, 6, 10), "新暗碼長度不符合六到十個字"},
      {newPw == newSecond, "暗碼與密碼不得相同"},
  };
  for (const TCheck& check : checks) {
    if (!check.Failed) continue;
    widgets::NoticeBoxes().ShowText(base::Big5Text(check.Text), 2000);
    return;
  }
  TChangePasswordLinks& links = base::Service<TChangePasswordLinks>();
  // In a fight the transition is left out, and the same test stands before kind 2 in SendChange
  // and CancelChange, which follows the kind 1 started here.
  const bool inFight = links.PlayerInFight();
  if (!inFight) links.StartTransition(1);
  links.AskAsPlayer(
      base::Big5Text("確定更改密碼及暗碼?"), [this] { SendChange(); }, [this] { CancelChange(); });
}

void TQo_ChangePassWordForm::SendChange() {
  // The two repeated entries are not sent; they serve only the comparison in Submit.
  net::SendPasswordChange({OldPasswordField->Text, NewPasswordField->Text, OldSecondField->Text, NewSecondField->Text});
  if (!base::Service<TChangePasswordLinks>().PlayerInFight()) base::Service<TChangePasswordLinks>().StartTransition(2);
  Hide();
}

void TQo_ChangePassWordForm::CancelChange() {
  // The window stays open with its texts, so the player can correct them and submit again.
  if (!base::Service<TChangePasswordLinks>().PlayerInFight()) base::Service<TChangePasswordLinks>().StartTransition(2);
}

widgets::TQo_Editor* TQo_ChangePassWordForm::Field(int32_t Number) const {
  switch (Number) {
    case 1:
      return OldPasswordField;
    case 2:
      return NewPasswordField;
    case 3:
      return NewPasswordAgainField;
    case 4:
      return OldSecondField;
    case 5:
      return NewSecondField;
    default:
      return NewSecondAgainField;
  }
}

widgets::TQo_GrBasic* MakeChangePassWordForm(const TWindowEntry& /*entry*/) { return new TQo_ChangePassWordForm(); }

std::string TAccountWindowsBinding::DeletionPassword() { return passwords_.PasswordText(); }
std::string TAccountWindowsBinding::DeletionSecondPassword() { return passwords_.SecondPasswordText(); }

}  // namespace shell
