/*
 * Only the status panel's refresh and hide act here, and both do nothing while MainStatus() gives
 * null. The other functions have empty bodies, apart from two with fixed answers: CloudsOn is
 * true, and HotKeyBarBounds reports no bar, whatever the caller did before.
 */
#include "hud/main_panels.h"

#include "hud/main_status.h"

namespace hud {

void ResetOfficersView() {}
void RefreshStatusPanel() {
  if (TQo_MainStatus* panel = MainStatus()) {
    // The panel is reset while it may still be hidden, and shown afterwards.
    panel->ResetForScene();
    panel->Show();
  }
}
void RefreshHotKeyBar() {}
void ShowMainButtonBar() {}
void HideMainButtonExtra() {}
void ResetMethodButtons() {}
void ResetMainButtonBar() {}
void ClearRankingPages() {}
void HideMainButtonBar() {}
void HideFunctionButtons() {}
void ShowFunctionButtons() {}
void HideStatusPanel() {
  if (TQo_MainStatus* panel = MainStatus()) panel->Hide();
}
void HideHotKeyBar() {}

void HideIfShown(net::SceneWindow /*window*/) {}

void ResetLoginBoundWindows() {}
void ClearPendingCompletion() {}

bool CloudsOn() { return true; }
void LeaveForAutoStop() {}
void RememberRole(uint8_t /*roleIndex*/, const std::string& /*password*/) {}
void SaveConnectFile() {}

void FireHotKey(int /*slot*/) {}
void GamePlatformPointer(int32_t /*x*/, int32_t /*y*/) {}

void ArrangeButtonBars() {}
std::optional<TRect> HotKeyBarBounds() { return std::nullopt; }
void MoveHotKeyBar(int32_t /*x*/, int32_t /*y*/) {}

}  // namespace hud
