#pragma once
// The chat windows, the input bar and the message boards.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/service.h"

namespace widgets {
class TQo_GrBasic;
}

namespace seams {

class Chat {
 public:
  static constexpr std::string_view kOwner = "chat";
  virtual ~Chat() = default;
  // One line in a channel (0 system reminders, 11 announcements).
  virtual void AddTalkLine(int32_t /*speakerId*/, const std::string& /*big5*/, int /*channelKind*/, int /*colour*/) {}
  // The chat output drops this speaker's lines of this kind: a blocked
  // speaker, or one the black list holds.
  virtual bool DropsLine(int32_t /*speakerId*/, int /*channelKind*/) { return false; }
  // A received line of this chat sub-code passes the channel switches (a
  // channel the player turned off shows neither its lines nor its bubbles).
  virtual bool ReceivesLine(int /*sub*/, int32_t /*speakerId*/) { return true; }
  // The chat window's "[Talk]" settings.
  virtual void SaveTalkSettings() {}
  // The system window's channel colours, at once on the lines both chat
  // windows show (SetKindColour when the player steps one).
  virtual void ApplyChannelColours() {}
  // The chat window reads its "[Talk]" section again.
  virtual void ReloadTalkSettings() {}
  virtual void RefreshInputBar() {}
  // TQo_InputBar.SetButton5Shown.
  virtual void SetInputButton5Shown(uint8_t /*shown*/) {}
  // The chat window, the detached chat window and its input bar.
  virtual void RefreshChatWindows() {}
  // Marks the chat window for a redraw and refreshes it.
  virtual void RedrawChatWindow() {}
  virtual void HideInputBar() {}
  virtual void HideChatWindow() {}
  // The new-mail icon of the input bar in use (the newer bar while the
  // second chat window is shown) blinks.
  virtual void StartMailBlink() {}

  // ---- what the main form's input routing reads and hands on
  // The player id of the chat output's name under the pointer while its
  // name-hit record is shown; 0 for none.
  virtual uint32_t NameHitId() { return 0; }
  virtual void SetNameClicked(bool /*clicked*/) {}
  virtual bool SymbolPanelShown() { return false; }
  virtual void SetWhisperTarget(uint32_t /*id*/) {}  // TQo_InputBar.SetWhisperTarget
  virtual void PressSymbol(int32_t /*x*/, int32_t /*y*/) {}
  virtual void ReleaseSymbol(int32_t /*x*/, int32_t /*y*/) {}
  // Both chat outputs' name highlights (TTalkMsgForm, ThjTalkMsgForm).
  virtual void ClearNameHits() {}
  // Where a typed character goes when no text field has the focus: the chat
  // input while the input bar is shown and the output's mode is not 2
  // (then the side window's editors, seams/chat_side.h); nullptr otherwise.
  virtual widgets::TQo_GrBasic* ChatInputEditor() { return nullptr; }
  // ---- the screen-size switch: the input bar takes its skin again at
  // (x, y), 471 x 26; the chat output's top
  virtual void PlaceInputBar(int32_t /*x*/, int32_t /*y*/) {}
  virtual void SetChatOutputTop(int32_t /*y*/) {}
  // 11/7 in a fight: the input bar's fight-state flag cleared and its fight
  // layout applied again (TQo_InputBar.SetFightState with 1).
  virtual void ReapplyFightLayout() {}
  // TQo_InputBar.SetFightState: 1 the input bar's fight layout, 0 its own.
  virtual void SetInputFightState(uint8_t /*state*/) {}
  // TQo_InputBar.SetBarMode with the chat window's current bar mode.
  virtual void RestoreInputBarMode() {}
  // TQo_InputBar.SetBarMode with the mode given.
  virtual void SetInputBarMode(uint8_t /*mode*/) {}
  // The input bar's channel (0 without a bar), its whisper-target text, and
  // a name dropped from its recent whispers (TQo_InputBar.RemoveRecentName).
  virtual int InputBarChannel() { return 0; }
  virtual std::string WhisperTargetText() { return {}; }
  virtual void RemoveWhisperName(const std::string& /*big5*/) {}
  // A player's look number 1 or 2 changed: the leave-word board's entries of
  // the local player take it (TVH_LeaveWordForm.SetOwnLook1, SetOwnLook2).
  virtual void SetLeaveWordLook(uint8_t /*number*/, uint32_t /*playerId*/, uint32_t /*value*/) {}
};

using ChatSeams = base::ServiceList<Chat>;

}  // namespace seams
