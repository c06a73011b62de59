#pragma once
// The main screen cleared for a full-screen scene and put back afterwards
// (ShowMainHud), and the groups of windows closed before a fight, a
// mini-game, a map change or a talk (TAllFormManager).
#include <cstdint>

namespace hud {

// Mode 1 shows the main-screen windows in their z-order (KeepAside leaves
// the function bar and the mini-map frame out); mode 2 makes every window of
// the main window manager invisible; other modes do nothing.
void ShowMainHud(uint8_t Mode, bool KeepAside = false);
// Mode 2 for a window that opens beside the ones already open (the partner
// chooser, the course window): only the windows mode 1 brings back are made
// invisible, the rest stay as they are.
void HideMainScreenWindows();

// TAllFormManager: each group hides the windows of its list that are shown,
// through their own Hide; the question's choice box is only switched
// invisible while a question is open, and back by RestoreMessageDialog.
class TAllFormManager {
 public:
  void HideForFight();
  void CloseForMiniGame();
  void HideAll();
  void HideForEvent();
  void RestoreMessageDialog();
  // The question box hidden, its question kept (the leaving steps).
  void HideMessageDialog() { HideChoiceBox(); }

 private:
  void HideChoiceBox();
};

TAllFormManager& AllFormManager();

}  // namespace hud
