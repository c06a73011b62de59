#pragma once
// The community as the folders above it call it: the friends list, the
// emotion window, the team, the player menu and the letters. Without the
// window a call names, it does nothing and answers empty.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/types.h"

namespace net {
struct IdByteList;
}
namespace widgets {
class TQo_GrBasic;
}

namespace community {

// ---- the friends list (TQD_ICQList)
bool IsFriend(uint32_t id);
int32_t FriendCount();
// The friends' names, in the list's order.
std::vector<std::string> FriendNames();
void ToggleFriendList();
// The community window's friend states back to offline (a role's entry).
void ResetCommunityWindow();
bool FriendListShown();
void RefreshFriendTab();
// A shown compact list gains the organisation tab and is refreshed.
void ShowOrganTabIfListShown();
// Without an organisation: a shown list goes back to its compact layout, and
// to its first tab when it was showing the organisation.
void LeaveFriendOrganTab();
// A shown list refreshes its tab; with onOrganTab only while it shows the
// organisation.
void RefreshShownFriendTab(bool onOrganTab);
// The list with its tabs, on the organisation tab, toggled.
void ToggleFriendOrganTab();
void SetFriendProfileText(uint32_t id, const std::string& big5);
// The player's own presence (0 online, 1 away, 2 busy) the list keeps.
std::optional<uint8_t> OwnPresence();
void SetOwnPresence(uint8_t state);

// ---- the emotion window (TQo_EmotiomForm)
void ToggleEmotionWindow();
void EmotionRelease();
// The frame's idle pose after a while without input.
void IdleEmotion(uint32_t now, uint32_t lastInput);
// Alt+1..5: the phrase into the input bar; Ctrl+1..8: the emotion, its slot
// freed.
void PutPhraseInInputBar(int32_t phrase);
void PerformEmotionKey(int32_t emotion);
void StoreProfileBytes(const std::array<uint8_t, 4>& bytes);
// The scene entry: the profile and states read again, the player online.
void EnterSceneProfile();
void ResetEmotionSlots();
void LoadHotKeyFile(bool sceneEntry);
void OpenFriendPage();
// Leaving the organisation: a shown window goes back to its friend page.
void LeaveOrganPage();
// The window shown on its organisation page's first sub-page.
void OpenOrganPage();
// The window's organisation tab buttons follow the membership.
void ShowOrganButton();
void SetOrgRulesText(const std::string& big5);
void RevMemberStates(const net::IdByteList& states);

// ---- the team
void ToggleTeamWindow();
void TeamMemberLeft(uint32_t id);
// The partner's order menu is open (map clicks wait while it is).
bool PartnerOrderMenuOpen();

// ---- the player menu (the main one, or the chat side window's)
void OpenPlayerMenu(uint32_t targetId, uint8_t kind, TPoint pointer, bool side);
void HidePlayerMenu();
bool PlayerMenuShown();
// The main menu's entry runs (the map walks wait).
bool PlayerMenuActing();
void CloseSidePlayerMenu();

// ---- the letters
inline constexpr uint32_t kMailboxItemId = 39084;
// The scene entry: the mailbox writer emptied and, the first time this
// login, the mailbox's unread file loaded. Held letters stay.
void EnterSceneMail();
// After the member list (39/2): the organisation reader's unread file, once
// per login.
void LoadOrganUnread();
// 39/5: an organisation letter, with its sound and the blink.
void AddOrganLetter(uint32_t senderId, double time, const std::string& big5);
// The files of a deleted role: both letter folders and the mailbox's.
void DeleteMailLogs(uint32_t roleId);
void SetMailMuted(bool muted);
// The send-mail window's memo while the window is shown: typing with no
// field focused writes the letter first.
widgets::TQo_GrBasic* ShownLetterMemo();
// The mailbox utensil clicked: the mailbox opens.
void OpenMailbox();
// A letter to a city's owner, which needs no mailbox utensil nearby; the
// recipient filled in when given.
void OpenMailboxLetter(const std::optional<std::string>& recipient);
// The send-mail window's addressee (a city marker's owner, clicked on the
// strategic map).
void SetMailAddressee(uint32_t id);

// The logout's reset: the letters held filed away, the friend table empty again.
void ResetSession();

}  // namespace community
