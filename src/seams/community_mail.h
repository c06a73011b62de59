#pragma once
// Friends and mail as the folders below the community reach them: the
// letter writer and readers and the house mailbox.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/service.h"

namespace widgets {
class TQo_GrBasic;
}

namespace seams {

class CommunityMail {
 public:
  static constexpr std::string_view kOwner = "community";
  virtual ~CommunityMail() = default;
  // The writer's MailMuted byte: set by a chat ban (16/3), cleared by the
  // game master's release.
  virtual void ClearMailMute() {}
  virtual void SetMailMute() {}
  // ---- what the main form's input routing asks
  // The writer's text box while a writer is shown; nullptr otherwise.
  virtual widgets::TQo_GrBasic* MailMemo() { return nullptr; }
  // ---- what the notice boards open and close
  // The writer addressed to a notice's author: kind 4 a letter from the
  // public board, 1 an organisation letter.
  virtual void OpenSendMail(uint8_t /*mode*/, uint32_t /*id*/, const std::string& /*big5Name*/) {}
  virtual void HideSendMail() {}
  // ---- what the game utility procedures read: the mailbox windows' at-the-mailbox byte
  virtual bool FurMailBoxFlag() { return false; }
  virtual bool ReadFurMailBoxFlag() { return false; }
  // ---- the input bar's new-mail icon: the reader of the first waiting
  // friend (then organisation) letter opens on it; false when none waits.
  // The letters both readers hold.
  virtual bool OpenUnreadFriendMail() { return false; }
  virtual bool OpenUnreadMemberMail() { return false; }
  virtual int32_t UnreadMailCount() { return 0; }
  // The house mailbox: its reader opens on its first letter (false when it
  // holds none); the letters it holds; the writer shown at the mailbox.
  virtual bool OpenHouseMailLetters() { return false; }
  virtual int32_t UnreadHouseMailCount() { return 0; }
  virtual void ShowReadyHouseMailbox() {}
};

using CommunityMailSeams = base::ServiceList<CommunityMail>;

}  // namespace seams
