#pragma once
// The chat as the folders above it call it. The one chat the program
// installs answers these and the lower folders' seam alike, so a caller
// above and a caller below always reach the same windows. The side window's
// input editor and the notice window's memo are nullptr while their windows
// are hidden.
#include <cstdint>
#include <string>

namespace widgets {
class TQo_GrBasic;
}

namespace chat {

// ---- the output window
void AddTalkLine(int32_t speakerId, const std::string& big5, int kind, int colour);
void SaveTalkSettings();
void ReloadTalkSettings();
void RefreshChatWindows();
void RedrawChatWindow();
void HideChatWindow();
void SetChatOutputTop(int32_t y);
uint32_t NameHitId();
void SetNameClicked(bool clicked);
void ClearNameHits();

// ---- the classic input bar
void RefreshInputBar();
void HideInputBar();
void StartMailBlink();
bool SymbolPanelShown();
void SetWhisperTarget(uint32_t id);
void PressSymbol(int32_t x, int32_t y);
void ReleaseSymbol(int32_t x, int32_t y);
widgets::TQo_GrBasic* ChatInputEditor();
void PlaceInputBar(int32_t x, int32_t y);
void SetInputFightState(uint8_t state);
void RestoreInputBarMode();
int InputBarChannel();
std::string WhisperTargetText();
void RemoveWhisperName(const std::string& big5);
// The server's channel switch byte (bit 0 light ... 4 all-area) for the
// channel window; also known as SetChannels.
void SetChannelBits(uint8_t bits);
// The bar's fight actions for the timed-effect strip; nothing without a bar.
void QuitFight();
void AskWholeArmyRetreat();
void ShowTacticWindow();

// ---- the side window and the boards
widgets::TQo_GrBasic* NewerInputEditor();
widgets::TQo_GrBasic* NoticeMemo();
void ResetOrganisationNotice();

}  // namespace chat
