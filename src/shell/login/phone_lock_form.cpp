/*
 * Builds the phone-lock notice, keeps it on top while it is visible, and holds the one global
 * pointer through which the login code finds it.
 */
#include "shell/login/phone_lock_form.h"

#include "media/pictures/database/picture_database.h"
#include "widgets/ui_handler.h"
#include "widgets/widget_state.h"

namespace shell {

namespace {

TPhoneLockForm* gPhoneLockForm = nullptr;

constexpr int32_t kDefaultW = 300, kDefaultH = 160;

}  // namespace

TPhoneLockForm::TPhoneLockForm() {
  Name = "TPhoneLockForm";
  // The default size applies when the database or the picture is missing. Either way the window is
  // centred on 800 by 600: 300 by 160 is placed at (250, 220).
  int32_t w = kDefaultW, h = kDefaultH;
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) {
    const int32_t index = db->GetPicIndex("Form_PhoneLock");
    if (index != -1) {
      w = db->GetPicWidth(index);
      h = db->GetPicHeight(index);
    }
  }
  SetPicture("Form_PhoneLock", (800 - w) / 2, (600 - h) / 2, w, h, 0, 0, 0, 0, 0);
  // The player can neither drag the notice away nor close it with Esc.
  Draggable = 0;
  EscClosable = 0;
}

void TPhoneLockForm::SetShown(uint8_t state) {
  if (state == 0) Hide();
  if (state == 1) Show();
}

void TPhoneLockForm::Tick() {
  if (!Visible || !Handler) return;
  // Activates only when the window is not both top and active, so an undisturbed notice is not
  // activated again every frame.
  if (Handler->Top() != this || Handler->ActiveWindow != this) Handler->Activate(this, true);
}

TPhoneLockForm* PhoneLockForm() { return gPhoneLockForm; }
void SetPhoneLockForm(TPhoneLockForm* form) { gPhoneLockForm = form; }

widgets::TQo_GrBasic* MakePhoneLockForm(const TWindowEntry& /*entry*/) {
  gPhoneLockForm = new TPhoneLockForm();
  return gPhoneLockForm;
}

}  // namespace shell
