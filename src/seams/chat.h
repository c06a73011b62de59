#pragma once
// The chat windows, the input bar and the message boards.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/service.h"

namespace seams {

class Chat {
 public:
  static constexpr std::string_view kOwner = "chat";
  virtual ~Chat() = default;
  // One line in a channel (0 system reminders, 11 announcements).
  virtual void AddTalkLine(int32_t /*speakerId*/, const std::string& /*big5*/, int /*channelKind*/, int /*colour*/) {}
  // The chat window's "[Talk]" settings.
  virtual void SaveTalkSettings() {}
  // The chat window reads its "[Talk]" section again.
  virtual void ReloadTalkSettings() {}
  virtual void RefreshInputBar() {}
  // The chat window, the detached chat window and its input bar.
  virtual void RefreshChatWindows() {}
  virtual void RefreshBlockedList() {}
  virtual void ResetOrganisationNotice() {}
  // Marks the chat window for a redraw and refreshes it.
  virtual void RedrawChatWindow() {}
  virtual void HideInputBar() {}
  virtual void HideChatWindow() {}
};

}  // namespace seams
