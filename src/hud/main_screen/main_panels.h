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

namespace hud {

// ---- the scene entry
void ResetOfficersView();
void RefreshStatusPanel();
void RefreshHotKeyBar();
// Shows the main button bar and arranges the function buttons for no selected player.
void ShowMainButtonBar();
void HideMainButtonExtra();
void ResetMethodButtons();
void ResetMainButtonBar();  // mode 0
void ClearRankingPages();
void HideMainButtonBar();
void HideFunctionButtons();
// The function button bar's own Show (it refuses during a fight).
void ShowFunctionButtons();
void HideStatusPanel();
void HideHotKeyBar();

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

// ---- what the main form's input routing hands on
// F1..F8: hot-key slot 1..8 fires while the hot-key bar is visible.
void FireHotKey(int slot);
// The game platform panel (TVH_GamePlatform) follows the pointer.
void GamePlatformPointer(int32_t x, int32_t y);

// ---- what the screen-size switch moves
// Both button bars laid out again for the screen size (TWY_FuncBtnForm with
// its page, TWY_MainBtnForm with its mode).
void ArrangeButtonBars();
// The hot-key bar's rectangle; none while there is no bar.
std::optional<TRect> HotKeyBarBounds();
void MoveHotKeyBar(int32_t x, int32_t y);

}  // namespace hud
