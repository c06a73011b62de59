/*
 * Free functions that reach the chat in two ways. Most hand their arguments to the installed
 * seams::Chat or seams::ChatSide service, where the work is done; the others look a window up
 * through its accessor, such as InputBar() or OrgNoticeForm(), and do nothing or return a neutral
 * value when it is nullptr. No window pointer is kept between calls, so windows may come and go
 * freely. The side window is the exception in order: MakeSideWindow has to run before the calls
 * that act on it have an effect.
 */
#include "chat/chat_calls.h"

#include "base/service.h"
#include "chat/block_msg_list.h"
#include "chat/board_messages.h"
#include "chat/channel_form.h"
#include "chat/hj_input_bar.h"
#include "chat/input_bar.h"
#include "chat/org_notice_board.h"
#include "chat/side_window.h"
#include "seams/chat.h"
#include "seams/chat_side.h"

namespace chat {
void AddTalkLine(int32_t speakerId, const std::string& big5, int kind, int colour) {
  base::Service<seams::Chat>().AddTalkLine(speakerId, big5, kind, colour);
}
void SaveTalkSettings() { base::Service<seams::Chat>().SaveTalkSettings(); }
void ApplyChannelColours() { base::Service<seams::Chat>().ApplyChannelColours(); }
void ReloadTalkSettings() { base::Service<seams::Chat>().ReloadTalkSettings(); }
void RefreshChatWindows() { base::Service<seams::Chat>().RefreshChatWindows(); }
void RedrawChatWindow() { base::Service<seams::Chat>().RedrawChatWindow(); }
void HideChatWindow() { base::Service<seams::Chat>().HideChatWindow(); }
void SetChatOutputTop(int32_t y) { base::Service<seams::Chat>().SetChatOutputTop(y); }
uint32_t NameHitId() { return base::Service<seams::Chat>().NameHitId(); }
void SetNameClicked(bool clicked) { base::Service<seams::Chat>().SetNameClicked(clicked); }
void ClearNameHits() { base::Service<seams::Chat>().ClearNameHits(); }
void RefreshInputBar() { base::Service<seams::Chat>().RefreshInputBar(); }
void SetInputButton5Shown(bool shown) { base::Service<seams::Chat>().SetInputButton5Shown(shown ? 1 : 0); }
void HideInputBar() { base::Service<seams::Chat>().HideInputBar(); }
void StartMailBlink() { base::Service<seams::Chat>().StartMailBlink(); }
// The bar is picked by the same test as in TChatSeams::StartMailBlink. Change both together, or
// start and stop would go to different bars.
void StopMailBlink() {
  const TForm6* side = SideForm();
  if (THJ_InputBar* newer = NewerInputBar(); newer && side && side->Visible()) {
    newer->StopMailBlink();
  } else if (TQo_InputBar* bar = InputBar()) {
    bar->StopMailBlink();
  }
}
bool SymbolPanelShown() { return base::Service<seams::Chat>().SymbolPanelShown(); }
void SetWhisperTarget(uint32_t id) { base::Service<seams::Chat>().SetWhisperTarget(id); }
void PressSymbol(int32_t x, int32_t y) { base::Service<seams::Chat>().PressSymbol(x, y); }
void ReleaseSymbol(int32_t x, int32_t y) { base::Service<seams::Chat>().ReleaseSymbol(x, y); }
widgets::TQo_GrBasic* ChatInputEditor() { return base::Service<seams::Chat>().ChatInputEditor(); }
void PutInChatLine(const std::string& big5) {
  if (TQo_InputBar* bar = InputBar(); bar && bar->TextEditor) {
    bar->TextEditor->SetText(big5);
    bar->PendingText.clear();
  }
}
// Unlike PutInChatLine this leaves PendingText alone: only the visible text goes.
void ClearChatLine() {
  if (TQo_InputBar* bar = InputBar(); bar && bar->TextEditor) bar->TextEditor->SetText("");
}
void PlaceInputBar(int32_t x, int32_t y) { base::Service<seams::Chat>().PlaceInputBar(x, y); }
void SetInputFightState(uint8_t state) { base::Service<seams::Chat>().SetInputFightState(state); }
void RestoreInputBarMode() { base::Service<seams::Chat>().RestoreInputBarMode(); }
void SetInputBarMode(uint8_t mode) { base::Service<seams::Chat>().SetInputBarMode(mode); }
int InputBarChannel() { return base::Service<seams::Chat>().InputBarChannel(); }
std::string WhisperTargetText() { return base::Service<seams::Chat>().WhisperTargetText(); }
void RemoveWhisperName(const std::string& big5) { base::Service<seams::Chat>().RemoveWhisperName(big5); }
// Without a channel window the byte is dropped; nothing here keeps it for a window made later.
void SetChannelBits(uint8_t bits) {
  if (TVX_channelForm* form = ChannelForm()) form->SetChannelBits(bits);
}
void QuitFight() {
  if (TQo_InputBar* bar = InputBar()) bar->QuitFight();
}
void AskWholeArmyRetreat() {
  if (TQo_InputBar* bar = InputBar()) bar->AskWholeArmyRetreat();
}
void ShowTacticWindow() {
  if (TQo_InputBar* bar = InputBar()) bar->ShowTacticWindow();
}
widgets::TQo_GrBasic* NewerInputEditor() { return base::Service<seams::ChatSide>().NewerInputEditor(); }
widgets::TQo_GrBasic* NoticeMemo() { return base::Service<seams::ChatSide>().NoticeMemo(); }
void ResetOrganisationNotice() { base::Service<seams::ChatSide>().ResetOrganisationNotice(); }

// Only a bar standing on channel 6 is moved, to channel 2; a player on channel 3, say, stays
// there.
void LeaveAllianceChannel() {
  if (TQo_InputBar* bar = InputBar(); bar && bar->Channel == 6) bar->SelectChannel(2);
}
void AskFirstOrgNoticePage() {
  if (TOrgNoticeForm* board = OrgNoticeForm()) board->AskFirstPage();
}
void RefreshOrgNotices() {
  if (TOrgNoticeForm* board = OrgNoticeForm()) board->Refresh();
}
void OrgNoticesBack() {
  if (TOrgNoticeForm* board = OrgNoticeForm()) board->PrevPage();
}
void OrgNoticesForward() {
  if (TOrgNoticeForm* board = OrgNoticeForm()) board->NextPage();
}
void AskToPostOrgNotice() {
  if (TOrgNoticeForm* board = OrgNoticeForm()) board->AskToPost();
}
void OpenOrgNoticeRow(int32_t row) {
  if (TOrgNoticeForm* board = OrgNoticeForm()) board->OpenRowFromPage(row);
}
// MapAuthors has to run first, because AuthorSlots is only as fresh as its last run. The array is
// returned by value, so a later mapping does not change what the caller holds. It has 7 entries,
// so rows 1 to 6 index it directly. An empty optional means there is no board, which differs from
// a board whose authors were not found (zeros).
std::optional<std::array<uint8_t, kOrgNoticeRows + 1>> OrgNoticeAuthors() {
  TOrgNoticeForm* board = OrgNoticeForm();
  if (!board) return std::nullopt;
  board->MapAuthors();
  return board->AuthorSlots;
}
void DrawOrgNotices(int32_t x, int32_t y) {
  if (TOrgNoticeForm* board = OrgNoticeForm()) board->DrawList(x, y);
}

// ---- the blocked list

void LoadBlockedList() {
  if (TQo_BlockMsgList* blocked = BlockMsgList()) blocked->LoadList();
}

// The list is saved before it is cleared, or an empty list would be written. The blocked ids and
// the black list lie outside the test, so they are reset even when the list window does not exist.
void SaveAndClearBlockedList() {
  if (TQo_BlockMsgList* blocked = BlockMsgList()) {
    blocked->SaveList();
    blocked->ClearList();
  }
  ClearBlockedIds();
  ResetBlackList();
}

// ---- the side window

void MakeSideWindow(platform::SideWindow* window, widgets::TQo_UIHandler* handler, widgets::TQo_HInputDevice* device,
                    SideWindowHooks hooks) {
  // The form must exist before SideForm() is asked for it, and the result is used without a test,
  // so CreateSideForm has to leave a form behind. The hooks came by value and are moved out one by
  // one; an unset hook stays an empty function in the form.
  CreateSideForm(window);
  TForm6* side = SideForm();
  side->Attach(handler, device);
  side->FullScreen = std::move(hooks.FullScreen);
  side->TakeIgnoredDblClick = std::move(hooks.TakeIgnoredDblClick);
  side->OpenPlayerMenu = std::move(hooks.OpenPlayerMenu);
  side->HidePlayerMenu = std::move(hooks.HidePlayerMenu);
}

void FreeSideWindow() { FreeSideForm(); }

bool SideWindowMade() { return SideForm() != nullptr; }

// Input that arrives while no side window is made is dropped, not queued.
void RouteSideInput(const platform::InputEvent& input) {
  if (TForm6* side = SideForm()) side->Route(input);
}

// A window that is made but hidden answers false here, while SideWindowMade answers true for it.
bool SideWindowVisible() {
  const TForm6* side = SideForm();
  return side && side->Visible();
}

void HideSideWindow() {
  if (TForm6* side = SideForm()) side->Hide();
}

int32_t SideWindowHeight() {
  const TForm6* side = SideForm();
  return side ? side->Height : 0;
}

media::TDrawTarget SideWindowTarget() {
  TForm6* side = SideForm();
  return side ? side->Target() : media::TDrawTarget{};
}

TPoint SideWindowPointer() {
  const TForm6* side = SideForm();
  return side ? TPoint{side->PointerX, side->PointerY} : TPoint{-1, -1};
}

// The test is a static member of the bar's class, so it answers even when no input bar exists.
bool IsFightHotKey(uint16_t key, uint8_t shift) { return TQo_InputBar::IsFightHotKey(key, shift); }

}  // namespace chat
