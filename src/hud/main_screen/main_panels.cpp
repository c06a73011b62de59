/*
 * Carries out the main form's panel requests by fetching the panel through its accessor at each
 * call and doing nothing when that gives null. No panel pointer is kept here, so the calls stay
 * valid while panels are made and destroyed between them. A few functions have no panel to test
 * and simply pass the call on, such as the officers view's reset and the system window's return
 * request. The scene change names its window by an enum value, which is mapped to the owning
 * module's accessor.
 */
#include "hud/main_screen/main_panels.h"

#include "base/service.h"
#include "guild/guild_calls.h"
#include "housing/housing_access.h"
#include "hud/hot_keys/hot_key_bar.h"
#include "hud/info_boxes/status_info_form.h"
#include "hud/main_screen/button_bars.h"
#include "hud/main_screen/main_status.h"
#include "hud/rankings/officer_view.h"
#include "hud/rankings/top100_form.h"
#include "hud/system/method_btn_form.h"
#include "hud/system/system_form.h"
#include "seams/shell.h"
#include "shops/shop_calls.h"
#include "widgets/buttons/button.h"

namespace hud {

void ResetOfficersView() { ResetOfficerView(); }
void RefreshStatusPanel() {
  if (TQo_MainStatus* panel = MainStatus()) {
    panel->ResetForScene();
    panel->Show();
  }
}
void RefreshHotKeyBar() {
  if (TQo_HotKeyForm* bar = HotKeyBar()) {
    // The slots are emptied before the bar shows, so no old entries are seen.
    bar->ClearAllSlots();
    bar->Show();
  }
}
void ShowMainButtonBar() {
  if (TWY_MainBtnForm* bar = MainButtonBar()) bar->Show();
  if (TWY_FuncBtnForm* bar = FunctionButtonBar()) {
    // Only the function bar is laid out here; the main bar keeps its mode until
    // ResetMainButtonBar. Its Show can still refuse, during a fight.
    bar->ArrangeButtons(0);
    bar->Show();
  }
}
// The house shows the furniture button again where furniture can be withdrawn.
void HideMainButtonExtra() {
  if (TWY_MainBtnForm* bar = MainButtonBar()) bar->FurnitureButton->Visible = 0;
}
// The chooser's check values start again at every scene entry.
void ResetMethodButtons() {
  if (TQK_MethodBtn* chooser = MethodBtnForm()) chooser->ResetCheck();
}
void ResetMainButtonBar() {
  if (TWY_MainBtnForm* bar = MainButtonBar()) bar->ArrangeButtons(0);
}
void ClearRankingPages() {
  if (TQK_Top100Form* ranking = Top100Form()) ranking->ClearPages();
}
void HideMainButtonBar() {
  if (TWY_MainBtnForm* bar = MainButtonBar()) bar->Hide();
}
void HideFunctionButtons() {
  if (TWY_FuncBtnForm* bar = FunctionButtonBar()) bar->Hide();
}
void ShowFunctionButtons() {
  if (TWY_FuncBtnForm* bar = FunctionButtonBar()) bar->Show();
}
void HideStatusPanel() {
  if (TQo_MainStatus* panel = MainStatus()) panel->Hide();
}
void HideHotKeyBar() {
  if (TQo_HotKeyForm* bar = HotKeyBar()) bar->Hide();
}

namespace {

// The window of the owner that the scene change names.
widgets::TQo_GrBasic* SceneBoundWindow(net::SceneWindow window) {
  using net::SceneWindow;
  // There is no default case, so a compiler can warn about an enum value without one; a value
  // outside the list falls through to null, and HideIfShown then does nothing.
  switch (window) {
    case SceneWindow::Inter:
      return shops::InterWindow();
    case SceneWindow::ArmyRecruit:
      return guild::ArmyRecruitWindow();
    case SceneWindow::MoneyAccount:
      return shops::MoneyAccountWindow();
    case SceneWindow::WareMenu:
      return shops::WareMenuWindow();
    case SceneWindow::ThingSale:
      return shops::ThingSaleWindow();
    case SceneWindow::InnAsk:
      return housing::InnAskWindow();
    case SceneWindow::InnFNpc:
      return housing::InnFNpcWindow();
    case SceneWindow::RetainFur:
      return housing::RetainFurWindow();
  }
  return nullptr;
}

}  // namespace

void HideIfShown(net::SceneWindow window) {
  widgets::TQo_GrBasic* shown = SceneBoundWindow(window);
  // Hide is called only on a visible window, so whatever it does besides hiding does not run for a
  // closed one.
  if (shown && shown->Visible) shown->Hide();
}

// Of the windows the logout resets: the status panel leaves its fight mode
// and officer flag, the function bar asks to join again, the rankings forget
// the own ranks.
void ResetLoginBoundWindows() {
  if (TQo_MainStatus* status = MainStatus()) {
    status->SetFightMode(0);
    status->SetOrganOfficer(0);
  }
  // Kind 1 also undoes a kind 2 left from the session, which would make the team button invite
  // instead of join.
  if (TWY_FuncBtnForm* bar = FunctionButtonBar()) bar->SetTargetKind(1);
  ClearRankingOwnRanks();
}
// The main form's transition forgets what it was to run at its end.
void ClearPendingCompletion() { base::Service<seams::RoadShell>().ClearTransitionDone(); }

void LeaveForAutoStop() { TQo_SystemForm::SendReturnRequest(); }

void FireHotKey(int slot) {
  TQo_HotKeyForm* bar = HotKeyBar();
  // The slot number is used as the index without a shift, so slots 1 to 8 need at least nine
  // entries. The range is tested before the conversion to size_t, which would turn a negative slot
  // into a huge index.
  if (bar && bar->Visible && slot >= 1 && slot <= 8) bar->Slots[static_cast<size_t>(slot)]->Fire();
}

void ToggleStatusWindow() {
  if (TQo_StatusInfoForm* status = StatusInfoForm()) status->Toggle();
}

void ArrangeButtonBars() {
  // Each bar gets its own mode back, so only the positions change. The call also hides the extra
  // button of mode 1 until the next Paint.
  if (TWY_FuncBtnForm* bar = FunctionButtonBar()) bar->ArrangeButtons(bar->Mode);
  if (TWY_MainBtnForm* bar = MainButtonBar()) bar->ArrangeButtons(bar->Mode);
}
std::optional<TRect> HotKeyBarBounds() {
  const TQo_HotKeyForm* bar = HotKeyBar();
  if (!bar) return std::nullopt;
  // Right and bottom are position plus size: a bar at X 300 that is 400 wide gives a right edge of
  // 700.
  return TRect{bar->X, bar->Y, bar->X + bar->W, bar->Y + bar->H};
}
void MoveHotKeyBar(int32_t x, int32_t y) {
  if (TQo_HotKeyForm* bar = HotKeyBar()) bar->SetPos(x, y);
}

}  // namespace hud
