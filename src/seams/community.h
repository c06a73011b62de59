#pragma once
// Friends, team, army and alliance lists, the emotion window, the chat input
// bar's whisper names, mail and marriage.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/service.h"
#include "base/types.h"
#include "net/messages/community_messages.h"

namespace widgets {
class TQo_GrBasic;
}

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
  virtual void RevLeaveTeam(uint32_t /*id*/) {}
  virtual void SetEmotionProfileText(const std::string& /*big5*/) {}
  // The send-mail window's mute flag.
  virtual void ClearMailMute() {}
  // The saved logs of the two mail reading windows for a deleted role.
  virtual void DeleteMailLogs(uint8_t /*slot*/) {}
  virtual void RefreshEmotionWindow() {}
  // Chat input bar.
  virtual int InputBarChannel() { return 0; }
  virtual std::string WhisperTargetText() { return {}; }
  virtual void RemoveWhisperName(const std::string& /*big5*/) {}

  // The partner team window as the battle line-up uses it: the duty byte of a
  // partner number 1..10 (0 await, 1 main partner, 3 making items, 4 fight),
  // the duty carried out and sent (ClickPartnerSlot), and a partner row's
  // ride flag set with its ride handling (ToggleRide), which ends riding
  // that partner when it is the one ridden.
  virtual uint8_t PartnerDuty(uint8_t /*number*/) { return 0; }
  virtual void SetPartnerDuty(uint8_t /*number*/, uint8_t /*duty*/) {}
  virtual void ClickPartnerSlot(uint8_t /*number*/) {}
  virtual void ToggleRide(uint8_t /*row*/) {}
  // The partner team window (THJ_TeamForm) as the partner status bar sits
  // beside it: none when the window does not exist.
  struct TeamWindowPlace {
    bool Shown = false;
    int32_t X = 0, Y = 0, W = 0;
  };
  virtual std::optional<TeamWindowPlace> TeamWindow() { return std::nullopt; }
  // The duty choice of a team slot 1..10 (0 rest, 1 follow, 2 ride, 4), which
  // ClickPartnerSlot carries out.
  virtual void SetPartnerDutyChoice(uint8_t /*teamSlot*/, uint8_t /*duty*/) {}
  // The party manager's target id, the ask-team box's answer (1 accepted,
  // 2 refused, 3 no answer), the player the party menu holds.
  virtual uint32_t PartyTargetId() { return 0; }
  virtual void SetAskTeamAnswer(uint8_t /*answer*/) {}
  virtual std::string PartyMenuPlayerName() { return {}; }
  // The party window's member buttons (THJ_TeamForm.ResetMemberButtons).
  virtual void ResetMemberButtons() {}
  // ---- what the friend and mail messages of the protocol store
  // A letter for the mail-reading window (TQo_ReadMailForm.AddMail) and the
  // friend window's new-mail time (TQD_ICQFuncJoin.MarkNewMail).
  virtual void AddMail(uint32_t /*senderId*/, double /*time*/, const std::string& /*big5*/) {}
  virtual void MarkNewMail() {}
  virtual void RefreshReadMailWindow() {}
  // ---- what the organisation messages hand to the community windows
  // The mail-reading window's organisation log (TQo_ReadMailForm.AddMail).
  virtual void AddOrganMail(uint32_t /*senderId*/, double /*time*/, const std::string& /*big5*/) {}
  // The community window's rules box, emptied and given the text
  // (TQo_EmotiomForm.SetRulesText).
  virtual void SetOrganRulesText(const std::string& /*big5*/) {}
  // One record of the community window's organisation page
  // (TQo_EmotiomForm.RevOrgPage).
  virtual void RevOrgPageEntry(uint32_t /*memberId*/, uint8_t /*value*/) {}
  // The friend window's target: the player who answered an invitation.
  virtual void SetFriendTargetId(uint32_t /*id*/) {}
  // NameOfWorldPlayerById.
  virtual std::string WorldPlayerName(uint32_t /*id*/) { return {}; }
  virtual void AddFriendById(uint32_t /*id*/) {}
  // The friend table: entry 0 for the special ids, entries 1..50, the count.
  virtual void StoreFriend(int /*entry*/, const net::FriendRecord& /*record*/) {}
  virtual void SetFriendCount(int /*count*/) {}
  // ---- what the scene entry and the logout reset renew
  virtual void Refresh() {}
  virtual void RefreshPagesAndOpenFriends() {}
  virtual void ResetFurnitureMailBoxes() {}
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
  virtual void ToggleTeamWindow() {}     // Ctrl+T, THJ_TeamForm
  virtual bool PartnerTeamMenuOpen() { return false; }
  // The send-mail window's memo while that window is shown; nullptr otherwise.
  virtual widgets::TQo_GrBasic* MailMemo() { return nullptr; }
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
  // The further flag of the furniture mailbox window and of its reading window.
  virtual bool FurMailBoxFlag() { return false; }
  virtual bool ReadFurMailBoxFlag() { return false; }
  // ---- what a click on another player offers (HumanClicked); each does
  // nothing unless its own choice is pending
  virtual void OfferFriendTarget(uint32_t /*playerId*/) {}
  // The two team choices.
  virtual void OfferTeamTarget(uint32_t /*playerId*/) {}
  // The riding menu (TNB_RidingMenu): the partner row it holds, its ride
  // operation and its default (the answers to "是否要騎乘？").
  virtual void SetRidingPartner(int /*row*/) {}
  virtual void RideChosenPartner() {}
  virtual void RidingMenuDefault() {}
  // The NPC-team window (TNB_FNpcTeamMenu) in its join form: target number,
  // "加入" and "否" shown, the other buttons hidden, the question in its
  // editor line, shown and its open flag set.
  virtual void OpenNpcJoinQuestion(int32_t /*target*/, const std::string& /*big5*/) {}
  // TQo_EmotiomForm.EquipChanged: a person's worn equipment changed.
  virtual void EquipChanged() {}
  // A chat ban sets the send-mail window's mute flag (TQo_SendMailForm.Muted).
  virtual void SetMailMute() {}
  // A player's career in its friend-list entry and organisation member entry.
  virtual void SetMemberCareer(uint32_t /*id*/, uint8_t /*career*/) {}
  // TNB_FNpcManageMenu.FillPartnerList: the partner menu refills its list.
  virtual void FillPartnerList() {}
  // The community window's ten riding marks cleared (a dismount or a vehicle ride).
  virtual void ClearRidingMarks() {}
  // The developer panel's team dump: the team panel shown with its tree of
  // the own team and every other player's.
  virtual void ShowTeamDump() {}
  // The team page's mark of the player's partner row 1..10 cleared
  // (TQo_EmotiomForm), when a fight ends with that partner recalled.
  virtual void ClearTeamPartnerMark(uint8_t /*partnerRow*/) {}
};

}  // namespace seams
