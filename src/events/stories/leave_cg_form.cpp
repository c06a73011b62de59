/*
 * Shows and hides the scene's leave button by asking the story manager anew on each frame pass,
 * and passes the button's click on to that manager.
 */
#include "events/stories/leave_cg_form.h"

#include "events/event_manage.h"
#include "events/stories/avg_manage.h"

namespace events {

namespace {

TLeaveCGForm* current = nullptr;

// The button's bottom edge stays on the 600-pixel screen (583 would leave 8
// pixels of it below).
constexpr int32_t kLeaveTop = 575;

TAvgManage* Avg() {
  TEventManage* m = EventManage();
  return m ? m->Avg.get() : nullptr;
}

}  // namespace

TLeaveCGForm::TLeaveCGForm() {
  Name = "TLeaveCGForm";
  SetPicture("", 0, 0, 800, 600, 0, 0, 0, 0, 0);
  Draggable = 0;
  TuckAllowed = 0;
  LeaveButton = new widgets::TQo_FixedButton(this);
  LeaveButton->SetPicture("btn_leave_2", 700, kLeaveTop, 88, 25, 1, 0, 0, 88, 25);
  LeaveButton->OnClick = [] {
    if (TAvgManage* avg = Avg()) avg->LeaveClicked();
  };
  current = this;
}

TLeaveCGForm::~TLeaveCGForm() {
  // An older window destroyed after a newer one was made must not clear the newer one's pointer.
  if (current == this) current = nullptr;
}

void TLeaveCGForm::FramePass(widgets::TQo_HInputDevice& Device) {
  const TAvgManage* avg = Avg();
  // These tests come before LeaveOffered, so that is asked only while a scene is active and
  // running.
  if (!avg || avg->Active == 0 || avg->CGRunning == 0) {
    if (Visible) Hide();
    return;
  }
  if (Visible && !avg->LeaveOffered()) Hide();
  if (!Visible && avg->LeaveOffered()) Show();
  // Reached with the visibility just decided, so a window hidden in this pass does no further form
  // work.
  if (Visible) TQo_Form::FramePass(Device);
}

bool TLeaveCGForm::HitTest(int32_t, int32_t) { return false; }

TLeaveCGForm* LeaveCGForm() { return current; }

widgets::TQo_GrBasic* MakeLeaveCGForm() { return new TLeaveCGForm(); }

}  // namespace events
