#pragma once
// Friends, army and alliance lists, the community (emotion) window, the chat
// input bar's whisper names and the person menu. The team and its partners
// are in community_team.h, the mail in community_mail.h.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/service.h"
#include "base/types.h"
#include "net/messages/community_messages.h"

namespace seams {

class Community {
 public:
  static constexpr std::string_view kOwner = "community";
  virtual ~Community() = default;
  virtual bool IsInFriendList(uint32_t /*id*/) { return false; }
  // While the friend flag is set a player's state byte (5/8) is the friend
  // entry's, not the world-player cache's.
  virtual bool FriendStateFlag() { return false; }
  virtual void SetFriendStateByte(uint32_t /*id*/, uint8_t /*value*/) {}
  // A player's level (attribute 35) in the friends list and window.
  virtual void SetFriendLevel(uint32_t /*id*/, uint8_t /*level*/) {}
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
  virtual void SetEmotionProfileText(const std::string& /*big5*/) {}
  virtual void RefreshEmotionWindow() {}

  // ---- what the organisation messages hand to the community windows
  // The community window's rules box, emptied and given the text
  // (TQo_EmotiomForm.SetRulesText).
  virtual void SetOrganRulesText(const std::string& /*big5*/) {}
  // One record of the community window's organisation page
  // (TQo_EmotiomForm.RevOrgPage).
  virtual void RevOrgPageEntry(uint32_t /*memberId*/, uint8_t /*value*/) {}
  // The organisation page's post number of a member slot (1..5 may delete
  // any organisation notice); 0 for none.
  virtual uint8_t OrgPostNumber(int32_t /*slot*/) { return 0; }
  // ---- what the friend messages of the protocol store
  // The friend window's target: the player who answered an invitation.
  virtual void SetFriendTargetId(uint32_t /*id*/) {}
  // NameOfWorldPlayerById.
  virtual std::string WorldPlayerName(uint32_t /*id*/) { return {}; }
  virtual void AddFriendById(uint32_t /*id*/) {}
  // The friend table: entry 0 for the special ids, entries 1..50, the count.
  virtual void StoreFriend(int /*entry*/, const net::FriendRecord& /*record*/) {}
  virtual void SetFriendCount(int /*count*/) {}
  virtual int FriendCount() { return 0; }
  // ---- what the scene entry and the logout reset renew
  virtual void Refresh() {}
  virtual void RefreshPagesAndOpenFriends() {}
  // Opens the friend page and sets its page flag.
  virtual void OpenFriendPage() {}
  virtual void ClearCommunityEntries() {}
  // The community data's count and table.
  virtual void ClearCommunityData() {}

  // ---- what the main form's input routing asks and hands on
  virtual void HidePlayerMenu() {}
  virtual bool PlayerMenuShown() { return false; }
  virtual void PutPhraseInInputBar(int /*index*/) {}
  // Performs the emotion and clears the pending one.
  virtual void PerformEmotion(int /*index*/) {}
  // A release: a pending emotion drag is dropped (its icon put back), or,
  // with the window hidden, the pending emotion cleared.
  virtual void EmotionRelease() {}
  virtual void ToggleEmotionWindow() {}  // Ctrl+E
  // The person menu (TPlayerRBForm) for a person id: SetMenuKind, the opened
  // flag, PlaceAt the point, shown. A chat name's menu is kind 4.
  virtual void OpenPersonMenu(uint32_t /*personId*/, uint8_t /*menuKind*/, TPoint /*pointer*/) {}
  // ---- what the game utility procedures read
  // The known-player table of the community window, entries 1..100.
  struct KnownPlayer {
    int32_t Id = 0;
    std::string Name;  // Big5
  };
  virtual KnownPlayer KnownPlayerAt(int /*entry*/) { return {}; }
  // ---- what a click on another player offers (HumanClicked); each does
  // nothing unless its own choice is pending
  virtual void OfferFriendTarget(uint32_t /*playerId*/) {}
  // TQo_EmotiomForm.EquipChanged: a person's worn equipment changed.
  virtual void EquipChanged() {}
  // A player's career in its friend-list entry and organisation member entry.
  virtual void SetMemberCareer(uint32_t /*id*/, uint8_t /*career*/) {}
  // ---- the input bar's new-mail icon: the first friend (then organisation
  // member) whose letters are unread gets the mail-reading window; false
  // when there is none. The unread letters of both mail-reading windows.
  virtual bool OpenUnreadFriendMail() { return false; }
  virtual bool OpenUnreadMemberMail() { return false; }
  virtual int32_t UnreadMailCount() { return 0; }
};

}  // namespace seams
