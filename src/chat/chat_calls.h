#pragma once
// The chat as the folders above it call it. The one chat the program
// installs answers these and the lower folders' seam alike, so a caller
// above and a caller below always reach the same windows. The side window's
// input editor and the notice window's memo are nullptr while their windows
// are hidden.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/types.h"
#include "media/pictures/database/surface_cache.h"

namespace platform {
class SideWindow;
struct InputEvent;
}  // namespace platform
namespace widgets {
class TQo_GrBasic;
class TQo_HInputDevice;
class TQo_UIHandler;
}  // namespace widgets

namespace chat {

// ---- the output window
void AddTalkLine(int32_t speakerId, const std::string& big5, int kind, int colour);
void SaveTalkSettings();
// The system window's channel colours on the lines both windows show.
void ApplyChannelColours();
void ReloadTalkSettings();
void RefreshChatWindows();
void RedrawChatWindow();
void HideChatWindow();
void SetChatOutputTop(int32_t y);
uint32_t NameHitId();
void SetNameClicked(bool clicked);
void ClearNameHits();
// The chat colour of a palette index 0..11 (ChatPalette, also known as
// ChatColourTable): the organisations' text colour table, 0 past it.
TColor ChatPalette(uint8_t index);

// ---- the classic input bar
void RefreshInputBar();
// The input bar's organisation button (button 5) shown or hidden.
void SetInputButton5Shown(bool shown);
void HideInputBar();
// The new-mail icon of the bar in use (the newer bar while the side window
// is shown) blinks, or stops.
void StartMailBlink();
void StopMailBlink();
bool SymbolPanelShown();
void SetWhisperTarget(uint32_t id);
void PressSymbol(int32_t x, int32_t y);
void ReleaseSymbol(int32_t x, int32_t y);
widgets::TQo_GrBasic* ChatInputEditor();
// The chat line's text: a phrase put in (the text held back for sending
// dropped), or emptied.
void PutInChatLine(const std::string& big5);
void ClearChatLine();
void PlaceInputBar(int32_t x, int32_t y);
void SetInputFightState(uint8_t state);
void RestoreInputBarMode();
void SetInputBarMode(uint8_t mode);
int InputBarChannel();
std::string WhisperTargetText();
void RemoveWhisperName(const std::string& big5);
// The server's channel switch byte (bit 0 light ... 4 all-area) for the
// channel window; also known as SetChannels.
void SetChannelBits(uint8_t bits);
// A key the bar keeps for itself in a fight (also known as IsReservedAltKey).
bool IsFightHotKey(uint16_t key, uint8_t shift);
// The bar's fight actions for the timed-effect strip; nothing without a bar.
void QuitFight();
void AskWholeArmyRetreat();
void ShowTacticWindow();

// ---- the blocked list, at the entry into the world and at the logout
void LoadBlockedList();
// Saved and emptied, the blocked ids dropped and the server's black list
// forgotten (sent again at the next entry).
void SaveAndClearBlockedList();

// ---- the side window and the boards
// The side window made over the program's own side window, wired to the
// chat's handler and device, with what it asks of its owner.
struct SideWindowHooks {
  std::function<bool()> FullScreen;
  std::function<bool()> TakeIgnoredDblClick;
  std::function<void(uint32_t id, int32_t x, int32_t y)> OpenPlayerMenu;
  std::function<void()> HidePlayerMenu;
};
void MakeSideWindow(platform::SideWindow* window, widgets::TQo_UIHandler* handler, widgets::TQo_HInputDevice* device,
                    SideWindowHooks hooks);
void FreeSideWindow();
bool SideWindowMade();
// The side window takes an input of its own window; false when none is made.
void RouteSideInput(const platform::InputEvent& input);
bool SideWindowVisible();
void HideSideWindow();
int32_t SideWindowHeight();  // 0 without it
// Its surface (empty without it) and the pointer over it (-1, -1 without it).
media::TDrawTarget SideWindowTarget();
TPoint SideWindowPointer();
// Either window shown: a click on an NPC does nothing meanwhile.
bool BoardWindowShown();
widgets::TQo_GrBasic* NewerInputEditor();
widgets::TQo_GrBasic* NoticeMemo();
void ResetOrganisationNotice();
// Out of the alliance, the chat bar leaves the alliance channel for light talk.
void LeaveAllianceChannel();
// The organisation's board, whose rows and buttons are the community window's
// notice page's; each call does nothing without a board.
inline constexpr int32_t kOrgNoticeRows = 6;
void AskFirstOrgNoticePage();
void RefreshOrgNotices();
void OrgNoticesBack();
void OrgNoticesForward();
void AskToPostOrgNotice();
void OpenOrgNoticeRow(int32_t row);
// The member slot of each row's author (rows 1..6, 0 when not found),
// mapped afresh; nothing without a board.
std::optional<std::array<uint8_t, kOrgNoticeRows + 1>> OrgNoticeAuthors();
// The rows at the notice page's origin.
void DrawOrgNotices(int32_t x, int32_t y);

}  // namespace chat
