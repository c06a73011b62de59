#pragma once
// Friends, team, army and alliance lists, the emotion window, the chat input
// bar's whisper names, mail and marriage.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/service.h"

namespace seams {

class Community {
 public:
  static constexpr std::string_view kOwner = "community";
  virtual ~Community() = default;
  virtual bool IsInFriendList(uint32_t /*id*/) { return false; }
  virtual bool FriendsWindowShown() { return false; }
  virtual void RedrawFriendsTab() {}
  virtual bool IsInArmyList(uint32_t /*id*/) { return false; }
  virtual bool ArmyWindowShown() { return false; }
  virtual void RefreshArmyWindow() {}
  virtual bool IsInAllianceList(uint32_t /*id*/) { return false; }
  virtual bool AllianceWindowShown() { return false; }
  virtual void RefreshAllianceWindow() {}
  virtual void SetFriendProfileText(uint32_t /*id*/, const std::string& /*big5*/) {}
  virtual void SetArmyMemberProfileText(uint32_t /*id*/, const std::string& /*big5*/) {}
  virtual void RevLeaveTeam(uint32_t /*id*/) {}
  virtual void SetEmotionProfileText(const std::string& /*big5*/) {}
  // The send-mail window's mute flag.
  virtual void ClearMailMute() {}
  // The house mailbox window's recipient and letter editors.
  virtual std::string MailboxRecipient() { return {}; }
  virtual std::string MailboxLetter() { return {}; }
  virtual void RefreshEmotionWindow() {}
  // Chat input bar.
  virtual int InputBarChannel() { return 0; }
  virtual std::string WhisperTargetText() { return {}; }
  virtual void RemoveWhisperName(const std::string& /*big5*/) {}

  // ---- what the scene entry and the logout reset renew
  virtual void Refresh() {}
  virtual void RefreshPagesAndOpenFriends() {}
  virtual void ResetFurnitureMailBoxes() {}
  // Opens the friend page and sets its page flag.
  virtual void OpenFriendPage() {}
  virtual void ClearCommunityEntries() {}
  // The community data's count and table.
  virtual void ClearCommunityData() {}
};

}  // namespace seams
