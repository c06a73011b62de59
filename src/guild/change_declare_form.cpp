/*
 * Lets the player edit the organisation's rules and send them. Show copies the manager's rules
 * into the memo each time, so text left by a cancelled edit is overwritten at the next opening.
 * OkClick sends the memo's text but leaves the manager's copy as it is.
 */
#include "guild/change_declare_form.h"

#include <stdexcept>
#include <string>

#include "base/big5_text.h"
#include "guild/organ_manage.h"
#include "net/messages/community/organisation_messages.h"
#include "platform/system/log.h"
#include "widgets/boxes/notice_box.h"

namespace guild {
namespace {

TQo_ChangeDeclareForm* g_changeDeclareForm = nullptr;

constexpr TColor kEditorColour = 65535;

}  // namespace

void TNB_ModifyMemo::CharInput(uint16_t Code) {
  // The base class takes the key first, so the test sees the length after it. The length is in
  // bytes: 100 two-byte Big5 characters reach the limit of 200.
  widgets::TQo_Memo::CharInput(Code);
  if (static_cast<int32_t>(Text.size()) >= kLimit)
    widgets::NoticeBoxes().ShowText(base::Big5Text("抱歉,你的規章字數過長"), 1200);
}

TQo_ChangeDeclareForm::TQo_ChangeDeclareForm() {
  Name = "TQo_ChangeDeclareForm";
  SetPicture("Form_EditRule_1", kLeft, kTop, kWidth, kHeight, 0, 0, 0, 0, 0);
  Visible = 0;
  RulesEditor = new TNB_ModifyMemo(this);
  RulesEditor->SetBounds(27, 77, 296, 309);
  RulesEditor->Color = kEditorColour;
  RulesEditor->MaxLength = TNB_ModifyMemo::kLimit;
  OkButton = widgets::PictureButton(this, "btn_ok_s", 95, 392, 67, 25);
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = widgets::PictureButton(this, "Btn_Cancel_s", 177, 392, 67, 25);
  CloseButton = widgets::PictureButton(this, "Btn_Close_s_1", 312, 23, 17, 17);
  for (widgets::TQo_FixedButton* b : {CancelButton, CloseButton}) b->OnClick = [this] { Hide(); };
  g_changeDeclareForm = this;
}

TQo_ChangeDeclareForm::~TQo_ChangeDeclareForm() {
  if (g_changeDeclareForm == this) g_changeDeclareForm = nullptr;
}

TQo_ChangeDeclareForm* ChangeDeclareForm() { return g_changeDeclareForm; }

void TQo_ChangeDeclareForm::Show() {
  const TNB_OrganManage* m = OrganManage();
  // Without a manager the editor opens empty.
  RulesEditor->WrapText(m ? m->Rules : std::string(), 0);
  widgets::TQo_Form::Show();
}

void TQo_ChangeDeclareForm::OkClick() {
  const std::string text = RulesEditor->Text;
  if (text.empty()) return;
  // The text was copied above and the window closes before the send, so it is closed even when the
  // send throws. A std::logic_error, which includes length and argument errors, ends in the log
  // and does not leave the click handler.
  Hide();
  try {
    net::SendOrganText(9, text);
  } catch (const std::logic_error& e) {
    platform::LogWarning(std::string("rules not sent: ") + e.what());
  }
}

}  // namespace guild
