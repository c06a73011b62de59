/*
 * Takes a name for a new organisation, checks it against the word filter and sends it. OK and
 * Enter both lead to CreateClick, which ends in Hide unless the name is refused; Cancel goes
 * straight to Hide. Hide is also where a waiting event script is released, so a way of closing the
 * window that bypasses it would leave the script waiting.
 */
#include "guild/army/army_create_form.h"

#include <stdexcept>
#include <string>

#include "base/big5_text.h"
#include "base/service.h"
#include "events/event_entry.h"
#include "net/message_groups.h"
#include "net/messages/community/organisation_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"

namespace guild {
namespace {

TQo_ArmyCreateForm* g_armyCreateForm = nullptr;

widgets::TQo_FixedButton* Button(widgets::TQo_GrBasic* parent, const char* picture, int32_t x, int32_t y) {
  constexpr int32_t kW = 67, kH = 25;
  auto* b = widgets::PictureButton(parent, picture, x, y, kW, kH);
  return b;
}

}  // namespace

TQo_ArmyCreateForm::TQo_ArmyCreateForm() {
  Name = "TQo_ArmyCreateForm";
  SetPicture("Form_CreatArmyGroup_1", kLeft, kTop, kWidth, kHeight, 0, 0, 0, 0, 0);
  SetBorders(12, 12, 12, 12);
  Visible = 0;
  NameEditor = widgets::PlainEditor(this, 48, 33, 120, 18, kWhite);
  // The limit is in bytes, so 14 leaves room for seven two-byte Big5 characters.
  NameEditor->SetMaxLength(kNameBytes);
  NameEditor->Relayout();
  NameEditor->OnEnter = [this] { CreateClick(); };
  OkButton = Button(this, "btn_ok_2", 34, 66);
  OkButton->OnClick = [this] { CreateClick(); };
  CancelButton = Button(this, "Btn_Cancel_s", 108, 66);
  CancelButton->OnClick = [this] { Hide(); };
  g_armyCreateForm = this;
}

TQo_ArmyCreateForm::~TQo_ArmyCreateForm() {
  if (g_armyCreateForm == this) g_armyCreateForm = nullptr;
}

TQo_ArmyCreateForm* ArmyCreateForm() { return g_armyCreateForm; }

void TQo_ArmyCreateForm::Hide() {
  // Read before the base call, which changes the visibility.
  const bool closing = Visible != 0;  // hiding a hidden window closes nothing
  widgets::TQo_Form::Hide();
  if (!closing) return;
  // The wait is cleared before the script continues, so it does not resume while still marked as
  // waiting for this window.
  events::ClearWaitingWindow();
  events::ContinueScript();
}

void TQo_ArmyCreateForm::CreateClick() {
  // The word filter's name check, as for a new role's name.
  if (!base::Service<seams::MainForm>().NameAcceptable(NameEditor->Text)) {
    widgets::NoticeBoxes().ShowText(base::Big5Text("請勿使用不合法的字眼"), kBannedNameMs);
    return;
  }
  // A name the message code rejects with a logic_error is only logged. The window hides all the
  // same, so the script goes on even when nothing was sent.
  try {
    net::SendOrganText(1, NameText());
  } catch (const std::logic_error& e) {
    platform::LogWarning(std::string("organisation creation not sent: ") + e.what());
  }
  Hide();
}

void TQo_ArmyCreateForm::ClearName() { NameEditor->SetText(""); }

}  // namespace guild
