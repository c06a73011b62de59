/*
 * Answers the service interfaces other folders use by passing their calls on to the community
 * windows, and sets up the community's message receivers. One object without state of its own
 * serves three of the interfaces and finds its window at each call, so it can be installed before
 * the windows are made. InstallCommunitySeams hands the services to the set, makes the team
 * manager and then registers the receivers. ResetSession undoes at logout what a login left in the
 * mail session and the friend table.
 */
#include "community/community_seams.h"
#include "community/community_calls.h"

#include <memory>

#include "community/friends/icq_list.h"
#include "community/letters/mail_session.h"
#include "community/player_menu.h"
#include "community/team/affection_forms.h"
#include "community/team/partner_menus.h"
#include "community/team/team_form.h"
#include "community/team/team_manage.h"
#include "community/window/emotion_form.h"
#include "seams/community.h"
#include "seams/community_item_windows.h"
#include "seams/community_mail.h"
#include "seams/community_team.h"
#include "seams/community_window.h"
#include "seams/shell.h"

namespace community {
namespace {

// Pointer modes of the main form that give a click on a player its meaning: in mode 5
// OfferFriendTarget asks for friendship, in mode 2 OfferTeamTarget requests a team and in mode 16
// it invites to one. In other modes both do nothing.
constexpr uint8_t kFriendCursor = 5, kRequestCursor = 2, kInviteCursor = 16;

class TCommunitySeams final : public seams::Community, public seams::CommunityItemWindows, public seams::CommunityTeam {
 public:
  void SetFriendLevel(uint32_t id, uint8_t level) override {
    if (TQD_ICQList* list = IcqList()) list->SetFriendLevel(id, level);
  }
  void SetMemberCareer(uint32_t id, uint8_t career) override {
    if (TQD_ICQList* list = IcqList()) list->SetFriendCareer(id, career);
  }
  void SetLookCode(uint32_t id, uint8_t part, uint32_t code) override {
    TQD_ICQList* list = IcqList();
    if (!list) return;
    list->SetFriendLookCode(id, part, code);
    // The same person may be a friend and an organisation member, so both records get the code.
    // Part 1 goes to the first code and any other part to the second, the split SetFriendLookCode
    // makes too.
    part == 1 ? list->SetMemberLookCode1(id, code) : list->SetMemberLookCode2(id, code);
  }
  std::string WorldPlayerName(uint32_t id) override { return NameOfWorldPlayerById(id); }
  std::string FriendName(uint32_t id) override {
    const TQD_ICQList* list = IcqList();
    // Index 0 covers both a missing list and an unknown id, so the list is used below only when it
    // exists, and the game-master centre in entry 0 is not returned.
    const int32_t index = list ? list->Table.FindFriendIndex(id) : 0;
    return index != 0 ? std::string(list->Table.Entries[static_cast<size_t>(index)].Name.Get()) : std::string();
  }
  uint32_t FriendIdByName(const std::string& big5) override {
    const TQD_ICQList* list = IcqList();
    const int32_t index = list ? list->Table.FindFriendIndexByName(big5) : 0;
    return index != 0 ? list->Table.Entries[static_cast<size_t>(index)].Id : 0;
  }
  bool FriendFigureLook(uint32_t id, FriendLook& out) override {
    const TQD_ICQList* list = IcqList();
    const int32_t index = list ? list->Table.FindFriendIndex(id) : 0;
    if (index == 0) return false;
    const TQo_EmotiomForm* form = EmotiomForm();
    // A friend whose state in the emotion window is 3 gives no look. Without that window shown is
    // 0, the state test is skipped and the look is given.
    if (const int32_t shown = form ? form->FriendIndexOf(id) : 0; shown != 0 && form->FriendStates[size_t(shown)] == 3)
      return false;
    const RecFriend& entry = list->Table.Entries[static_cast<size_t>(index)];
    // Written only on success; a false answer leaves the caller's value as it was.
    out = {entry.BodyKind, entry.Look, entry.LookCode1};
    return true;
  }
  void HidePlayerMenu() override { community::HidePlayerMenu(); }
  void OpenPersonMenu(uint32_t personId, uint8_t menuKind, TPoint pointer) override {
    OpenPlayerMenu(personId, menuKind, pointer, false);
  }
  void OfferFriendTarget(uint32_t playerId) override {
    if (base::Service<seams::MainForm>().PointerMode() != kFriendCursor) return;
    // The player menu's target goes along because AddFriendByCursor prefers it to the clicked
    // player when it is not 0.
    if (TQD_ICQList* list = IcqList()) list->AddFriendByCursor(playerId, PlayerMenuTarget());
  }

  void OfferTeamTarget(uint32_t playerId) override {
    TNB_TeamManage* team = TeamManage();
    if (!team) return;
    const uint8_t mode = base::Service<seams::MainForm>().PointerMode();
    if (mode == kRequestCursor) team->RequestTeam(playerId);
    if (mode == kInviteCursor) team->InviteToTeam(playerId);
  }
  void RevMapNpcState(uint16_t slot, uint8_t pose) override {
    if (TNB_TeamManage* team = TeamManage()) team->RevMapNpcState(slot, pose);
  }

  std::optional<TeamWindowPlace> TeamWindow() override {
    const THJ_TeamForm* form = TeamForm();
    if (!form) return std::nullopt;
    const TPoint at = form->GetScreenPos();
    // A hidden window still reports its place, with the first field false; no value means the
    // window is not made.
    return TeamWindowPlace{form->Visible != 0, at.X, at.Y, form->W};
  }
  void SetPartnerDutyChoice(uint8_t teamSlot, uint8_t duty) override {
    // The slot indexes DutyState, so anything outside 1..10 is dropped.
    if (THJ_TeamForm* form = TeamForm(); form && teamSlot >= 1 && teamSlot <= 10) form->DutyState[teamSlot] = duty;
  }
  void ClickPartnerSlot(uint8_t number) override {
    if (THJ_TeamForm* form = TeamForm()) form->ClickPartnerSlot(number);
  }
  void SetRidingPartner(int row) override {
    // The range is tested before the value is narrowed to a byte: 3 stays 3, while -1 and 11
    // become 0. Narrowed first, 259 would pass as row 3.
    if (TNB_RidingMenu* menu = RidingMenu()) menu->PartnerRow = static_cast<uint8_t>(row >= 0 && row <= 10 ? row : 0);
  }
  void RideChosenPartner() override {
    if (TNB_RidingMenu* menu = RidingMenu()) menu->RideConfirmed();
  }
  void RidingMenuDefault() override {
    if (TNB_RidingMenu* menu = RidingMenu()) menu->Hide();
  }
  void OpenNpcJoinQuestion(int32_t target, const std::string& big5) override {
    if (TNB_FNpcTeamMenu* menu = FNpcTeamMenu()) menu->OpenJoinQuestion(target, big5);
  }
  void FillPartnerList() override {
    if (TNB_FNpcManageMenu* menu = FNpcManageMenu()) menu->FillPartnerList();
  }

  std::vector<std::string> TeamNames() override { return TeamNamesInView(); }
  void ShowAffection(uint32_t npcId) override {
    if (TEmotionForm* form = EmotionForm()) form->ShowFor(npcId);
  }
  std::vector<std::string> FriendNames() override {
    std::vector<std::string> names;
    if (const TQD_ICQList* list = IcqList())
      for (int32_t i = 1; i <= list->Table.FriendCount; ++i)
        names.push_back(list->Table.Entries[static_cast<size_t>(i)].Name.Get());
    return names;
  }
};

}  // namespace

void RegisterCommunityMessages(net::TFConnect& connect) {
  RegisterFriendMessages(connect);
  RegisterTeamMessages(connect);
  RegisterSightseeingMessages(connect);
  RegisterMailMessages(connect);
  RegisterEmotionWindowMessages(connect);
}

void InstallCommunitySeams(base::ServiceSet& seams, net::TFConnect& connect) {
  // One object is owned under three interfaces, so a method shared by name and signature answers
  // for each interface that declares it.
  seams.Own<seams::Community, seams::CommunityItemWindows, seams::CommunityTeam>(std::make_unique<TCommunitySeams>());
  seams.Own<seams::CommunityMail>(MakeMailSeams());
  seams.Own<seams::CommunityWindow>(MakeEmotionWindowSeams());
  // Made before the receivers are registered, so the team manager exists by the time a line can
  // arrive.
  MakeTeamManage();
  community::RegisterCommunityMessages(connect);
}

void ResetSession() {
  // The mail session is reset first, while the friend table still holds its entries.
  ResetMailSession();
  if (TQD_ICQList* list = IcqList()) {
    list->Table.Clear();
    // Back to the first page, since a later page would lie beyond the emptied table.
    list->FriendPage = 0;
  }
}

}  // namespace community
