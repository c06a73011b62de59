/*
 * Carries calls from other folders to the friends list, the emotion window, the team, the player
 * menus and the letters, so that callers need none of the window classes. Each window is looked up
 * through its accessor at the moment of the call and no pointer is kept here, which lets windows
 * come and go between calls. State lives in the windows themselves; a few functions add a fixed
 * order of steps, such as choosing layout and tab before toggling. The friend count and names come
 * from the shown table instead, which exists even without a list.
 */
#include "community/community_calls.h"

#include <algorithm>

#include "community/friends/icq_list.h"
#include "community/letters/mail_forms.h"
#include "community/letters/mailbox_forms.h"
#include "community/player_menu.h"
#include "community/team/partner_menus.h"
#include "community/team/team_form.h"
#include "community/team/team_manage.h"
#include "community/window/emotion_form.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "widgets/text/editor.h"

namespace community {

// The shown table: the list's own, or an empty one while it is not made.
int32_t FriendCount() { return ShownFriends().FriendCount; }
std::vector<std::string> FriendNames() {
  std::vector<std::string> names;
  const TFriendTable& table = ShownFriends();
  // Starts at 1 because entry 0 is the game-master centre row. The upper bound keeps the index
  // inside the array: a count of 3 reads entries 1 to 3, and no count reads past 50.
  for (int32_t i = 1; i <= std::min(table.FriendCount, kMaxFriends); ++i)
    names.push_back(table.Entries[static_cast<size_t>(i)].Name.Get());
  return names;
}
void ToggleFriendList() {
  if (TQD_ICQList* list = IcqList()) list->Toggle();
}
void ResetCommunityWindow() {
  if (TQo_EmotiomForm* window = EmotiomForm()) window->ResetStates();
}
bool FriendListShown() {
  const TQD_ICQList* list = IcqList();
  return list && list->Visible;
}
void RefreshFriendTab() {
  if (TQD_ICQList* list = IcqList()) list->RefreshTab();
}
void ShowOrganTabIfListShown() {
  TQD_ICQList* list = IcqList();
  if (!list || !list->Visible) return;
  // Layout 0 is the compact one and the only one changed here; a list in another layout is just
  // refreshed.
  if (list->LayoutMode == 0) list->SetLayout(1);
  list->RefreshTab();
}
void LeaveFriendOrganTab() {
  TQD_ICQList* list = IcqList();
  if (!list || !list->Visible) return;
  // The organisation tab is left before the compact layout is set; a list on another tab keeps
  // that tab.
  if (list->CurrentTab == 1) list->SelectTab(0);
  list->SetLayout(0);
}
void RefreshShownFriendTab(bool onOrganTab) {
  TQD_ICQList* list = IcqList();
  // With onOrganTab false the last test passes for whatever tab is open; with true, tab 1 must be
  // the current one.
  if (list && list->Visible && (!onOrganTab || list->CurrentTab == 1)) list->RefreshTab();
}
void ToggleFriendOrganTab() {
  TQD_ICQList* list = IcqList();
  if (!list) return;
  // Layout and tab are set whether or not the list is shown, and Toggle comes last, so a list that
  // opens is already on the organisation tab.
  list->SetLayout(1);
  list->SelectTab(1);
  list->Toggle();
}
void SetFriendProfileText(uint32_t id, const std::string& big5) {
  if (TQD_ICQList* list = IcqList()) list->SetProfileText(id, big5);
}
std::optional<uint8_t> OwnPresence() {
  if (const TQD_ICQList* list = IcqList()) return list->OnlineState;
  // No value means the list is not made; it must not be read as 0, which is online.
  return std::nullopt;
}
void SetOwnPresence(uint8_t state) {
  // The state is kept both in the player and in the list. Each is written on its own, so a missing
  // player does not stop the list's copy, the one OwnPresence reads.
  if (player::TPlayer* me = player::LocalPlayer()) me->OnlineState = state;
  if (TQD_ICQList* list = IcqList()) list->OnlineState = state;
}

void ToggleEmotionWindow() {
  if (TQo_EmotiomForm* window = EmotiomForm()) window->Toggle();
}
void EmotionRelease() {
  if (TQo_EmotiomForm* window = EmotiomForm()) window->EmotionRelease();
}
void IdleEmotion(uint32_t now, uint32_t lastInput) {
  if (TQo_EmotiomForm* window = EmotiomForm()) window->IdleEmotion(now, lastInput);
}
void PutPhraseInInputBar(int32_t phrase) {
  if (TQo_EmotiomForm* window = EmotiomForm()) window->PutPhraseInInputBar(phrase);
}
void PerformEmotionKey(int32_t emotion) {
  TQo_EmotiomForm* window = EmotiomForm();
  if (!window) return;
  window->PerformEmotion(emotion);
  // Cleared after the emotion has run, so nothing PerformEmotion puts in SlotUsed outlasts a key
  // press.
  window->SlotUsed = 0;
}
void StoreProfileBytes(const std::array<uint8_t, 4>& bytes) {
  if (TQo_EmotiomForm* window = EmotiomForm()) window->StoreProfileBytes(bytes);
}
void EnterSceneProfile() {
  TQo_EmotiomForm* window = EmotiomForm();
  if (!window) return;
  // The order matters: SetOnline runs after ResetStates, so the reset cannot undo what it sets.
  window->LoadProfile();
  window->ResetStates();
  window->SetOnline();
}
void ResetEmotionSlots() {
  if (TQo_EmotiomForm* window = EmotiomForm()) window->ResetSlots();
}
void LoadHotKeyFile(bool sceneEntry) {
  if (TQo_EmotiomForm* window = EmotiomForm()) window->LoadHotKeyFile(sceneEntry);
}
void OpenFriendPage() {
  if (TQo_EmotiomForm* window = EmotiomForm()) window->OpenFriendPage();
}
void LeaveOrganPage() {
  TQo_EmotiomForm* window = EmotiomForm();
  // Unlike OpenFriendPage above, this leaves a hidden window untouched.
  if (window && window->Visible) window->OpenFriendPage();
}
void ShowOrganButton() {
  if (TQo_EmotiomForm* window = EmotiomForm()) window->PlaceTabButtons();
}
void OpenOrganPage() {
  TQo_EmotiomForm* window = EmotiomForm();
  if (!window) return;
  window->Show();
  // Set before OpenOrgPage, so the page is opened with the sub-page already chosen.
  window->OrgSubPage = 1;
  window->OpenOrgPage();
}
void SetOrgRulesText(const std::string& big5) {
  if (TQo_EmotiomForm* window = EmotiomForm()) window->SetOrgRulesText(big5);
}
void RevMemberStates(const net::IdByteList& states) {
  if (TQo_EmotiomForm* window = EmotiomForm()) window->RevMemberStates(states);
}

void ToggleTeamWindow() {
  if (THJ_TeamForm* team = TeamForm()) team->Toggle();
}
void TeamMemberLeft(uint32_t id) {
  if (TNB_TeamManage* team = TeamManage()) team->RevLeave(id);
}
widgets::TQo_GrBasic* ShownLetterMemo() {
  TQo_SendMailForm* letter = SendMailForm();
  // A hidden window answers null just as a missing one does, so the caller has one test to make.
  return letter && letter->Visible ? letter->TextBox : nullptr;
}

bool PartnerOrderMenuOpen() {
  const TNB_FNpcTeamMenu* order = FNpcTeamMenu();
  return order && order->IsOpen;
}

bool PlayerMenuActing() {
  const TPlayerRBForm* menu = PlayerMenu();
  return menu && menu->Acting;
}
void CloseSidePlayerMenu() {
  if (TPlayerRBForm* menu = SidePlayerMenu(); menu && menu->Visible) menu->Close();
}

void SetMailMuted(bool muted) {
  if (TQo_SendMailForm* writer = SendMailForm()) writer->MailMuted = muted ? 1 : 0;
}
void OpenMailbox() {
  if (TFurMailBoxForm* mailbox = FurMailBoxForm()) mailbox->Open(0);
}
void SetMailAddressee(uint32_t id) {
  if (TQo_SendMailForm* writer = SendMailForm()) writer->AddresseeId = id;
}

void OpenMailboxLetter(const std::optional<std::string>& recipient) {
  TFurMailBoxForm* mailbox = FurMailBoxForm();
  if (!mailbox) return;
  // Written away from any mailbox: it goes out as a reply (14/7), which
  // needs none.
  MailboxReplyMode = 1;
  mailbox->Show();
  // Filled in after Show; without a recipient the field stays as Show left it.
  if (mailbox->Recipient && recipient) mailbox->Recipient->SetText(*recipient);
}

}  // namespace community
