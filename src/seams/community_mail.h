#pragma once
// Friends and mail: the send-mail and mail-reading windows, the friend
// window's new-mail time and the furniture mailboxes.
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
  // The send-mail window's mute flag.
  virtual void ClearMailMute() {}
  // A chat ban sets the send-mail window's mute flag (TQo_SendMailForm.Muted).
  virtual void SetMailMute() {}
  // The saved logs of the two mail reading windows for a deleted role.
  virtual void DeleteMailLogs(uint8_t /*slot*/) {}
  // ---- what the friend and mail messages of the protocol store
  // A letter for the mail-reading window (TQo_ReadMailForm.AddMail) and the
  // friend window's new-mail time (TQD_ICQFuncJoin.MarkNewMail).
  virtual void AddMail(uint32_t /*senderId*/, double /*time*/, const std::string& /*big5*/) {}
  virtual void MarkNewMail() {}
  virtual void RefreshReadMailWindow() {}
  // ---- what the organisation messages hand to the community windows
  // The mail-reading window's organisation log (TQo_ReadMailForm.AddMail).
  virtual void AddOrganMail(uint32_t /*senderId*/, double /*time*/, const std::string& /*big5*/) {}
  // ---- what the scene entry renews
  virtual void ResetFurnitureMailBoxes() {}
  // ---- what the main form's input routing asks
  // The send-mail window's memo while that window is shown; nullptr otherwise.
  virtual widgets::TQo_GrBasic* MailMemo() { return nullptr; }
  // ---- what the notice boards open and close
  // The send-mail window addressed to a notice's writer: mode 4 a reply
  // from the public board, 1 an organisation mail.
  virtual void OpenSendMail(uint8_t /*mode*/, uint32_t /*id*/, const std::string& /*big5Name*/) {}
  virtual void HideSendMail() {}
  // ---- what the game utility procedures read
  // The further flag of the furniture mailbox window and of its reading window.
  virtual bool FurMailBoxFlag() { return false; }
  virtual bool ReadFurMailBoxFlag() { return false; }
  // ---- the input bar's new-mail icon: the first friend (then organisation
  // member) whose letters are unread gets the mail-reading window; false
  // when there is none. The unread letters of both mail-reading windows.
  virtual bool OpenUnreadFriendMail() { return false; }
  virtual bool OpenUnreadMemberMail() { return false; }
  virtual int32_t UnreadMailCount() { return 0; }
};

}  // namespace seams
