#pragma once
// The main screen's panels as the main form drives them around the scene
// entry, the logout, the screen-size switch and its input. A step whose panel
// is not made does nothing, and a question about it gives the answer of no
// panel. Two steps do nothing: the ranking pages' clearing (the window
// keeps no page values beyond its list and page) and the game platform's
// pointer (the platform panel is not made).
#include <cstdint>
#include <optional>
#include <string>

#include "base/types.h"
#include "net/messages/road/road_records.h"

namespace platform {
class FileSystem;
}

namespace hud {

// ---- the transitions
// Mode 1 shows the main-screen windows, mode 2 hides every window
// (main_screen.h holds its KeepAside default).
void ShowMainHud(uint8_t Mode, bool KeepAside);

// ---- the scene entry
void ResetOfficersView();
void RefreshStatusPanel();
void RefreshHotKeyBar();
// Shows the main button bar and arranges the function buttons for no selected player.
void ShowMainButtonBar();
void HideMainButtonExtra();
void ResetMethodButtons();
void ResetMainButtonBar();  // mode 0
// The ranking window's list type and page forgotten (its cache stays).
void ClearRankingPages();
void HideMainButtonBar();
void HideFunctionButtons();
// The function button bar's own Show (it refuses during a fight).
void ShowFunctionButtons();
void HideStatusPanel();
void HideHotKeyBar();
// The timed-effect strip, when made: emptied by the scene windows' reset,
// emptied and shown with the main screen, hidden with the main panels.
void ResetTimedEffectStatus();
void RefreshTimedEffectStatus();
void HideTimedEffectStatus();
// The officers view, when made, reset for a new scene.
void ResetOfficerView();

// ---- the scene change: each window a scene change closes hides when shown
void HideIfShown(net::SceneWindow window);

// ---- the logout reset
// Status panel, input bar, army, activity, organisation, alliance, chat,
// mail, town record and block lists.
void ResetLoginBoundWindows();
void ClearPendingCompletion();

// ---- the system window (TQo_SystemForm)
// TQo_SystemForm.LeaveForAutoStop: 13/4 while in a team, and 5/8.
void LeaveForAutoStop();
// TQo_SystemForm.DeleteSettingsFile (also known as DeleteRoleFiles' settings
// share): kind 1 the id as it is, kind 2 the id + 4,500,000; other kinds and
// an id of 0 delete nothing. True when a file was deleted.
bool DeleteSettingsFile(platform::FileSystem& files, uint32_t id, uint8_t kind);
// The id of the role in a slot (1 or 2) of the account whose first id is baseId.
uint32_t RoleIdOfSlot(uint32_t baseId, uint8_t slot);
// The scene entry: the chosen role slot is remembered for the reconnection
// file, then the settings are read with the window hidden.
void ReloadSystemSettings(int32_t slot);
// The display switch "HumInfo<n>" (1..11) of the person-information
// settings is on; any other n counts as on.
bool HumInfoOn(int32_t n);
// The system window's player-name mode (1..5).
uint8_t PlayerNameMode();
// The system window's sound-effects switch ("soundOn"): 1 on.
uint8_t SoundEffectsSwitch();

// ---- what the main form's input routing hands on
// F1..F8: hot-key slot 1..8 fires while the hot-key bar is visible.
void FireHotKey(int slot);
// Ctrl+A, the key the status window's hint names: it shows or hides the
// window (TQo_StatusInfoForm), the only way to its spouse button.
void ToggleStatusWindow();
// (The game platform panel is made but never shown and does nothing, so no
// pointer is handed to it.)
// The question is open and its box is up: Esc does nothing then.
bool QuestionHoldsEsc();

// ---- what the screen-size switch moves
// Both button bars laid out again for the screen size (TWY_FuncBtnForm with
// its page, TWY_MainBtnForm with its mode).
void ArrangeButtonBars();
// The hot-key bar's rectangle; none while there is no bar.
std::optional<TRect> HotKeyBarBounds();
void MoveHotKeyBar(int32_t x, int32_t y);

}  // namespace hud
