/*
 * Runs the pop-up menu of actions on another player, in two instances: a main menu and a side
 * menu. Open stores the target and the menu kind; Paint then decides on each pass whether the menu
 * may stay and which of the eight entries show. A click goes through EntryClicked to RunEntry,
 * which hands the target to the fight, friend, guild or team code. PlayerMenuTarget reports a
 * target only while such an action runs.
 */
#include "community/player_menu.h"

#include "actors/hum_manage.h"
#include "actors/persons/human.h"
#include "base/service.h"
#include "community/friends/icq_list.h"
#include "community/team/team_manage.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/fight.h"
#include "seams/guild.h"
#include "seams/hud.h"
#include "seams/shell.h"

namespace community {
namespace {

TPlayerRBForm* mainMenu = nullptr;
TPlayerRBForm* sideMenu = nullptr;

constexpr int32_t kEntryW = 88, kEntryH = 25;
// Indexed by entry number, 1 to 8; place 0 is a filler, so the button's tag can be used directly.
constexpr const char* kEntryPictures[9] = {
    "",           "Btn_RiPk", "Btn_GetFriend", "Btn_RiInvite", "Btn_OrgInvite", "Btn_RiGuest",
    "Btn_RiJoin", "Btn_RiPk", "Btn_RiPk"};
// The cursor kind each entry sets (entry 3's is the team rule's).
constexpr uint8_t kEntryCursor[9] = {0, 1, 5, 2, 18, 3, 4, 1, 1};
constexpr uint8_t kInviteCursor = 16;
constexpr uint8_t kLeader = 1, kMember = 2;

player::TPlayer* PlayerMenuLocal() {
  actors::THumManage* people = actors::HumManage();
  return people ? &player::LocalPlayerOf(*people) : nullptr;
}

void SetCursorKind(uint8_t kind) { base::Service<seams::MainForm>().SetupMouse(kind); }

}  // namespace

TPlayerRBForm* PlayerMenu() { return mainMenu; }
TPlayerRBForm* SidePlayerMenu() { return sideMenu; }

// Buttons start hidden at 0, 0, and Paint places them. The newest menu of its side takes the
// file-level pointer, and the destructor clears it only if it is still this one.
TPlayerRBForm::TPlayerRBForm(bool side) : side_(side) {
  Name = "TPlayerRBForm";
  Visible = 0;
  for (int entry = 1; entry <= 8; ++entry) {
    widgets::TQo_FixedButton* b = widgets::PictureButton(this, kEntryPictures[entry], 0, 0, kEntryW, kEntryH);
    b->Tag = entry;
    b->Visible = 0;
    b->OnClickTag = [this](int32_t tag) { EntryClicked(tag); };
    Entries[static_cast<size_t>(entry)] = b;
  }
  (side_ ? sideMenu : mainMenu) = this;
}

TPlayerRBForm::~TPlayerRBForm() {
  if (mainMenu == this) mainMenu = nullptr;
  if (sideMenu == this) sideMenu = nullptr;
}

// Only notes the place, 25 right of and 12 above the pointer: 100, 200 becomes 125, 188. Paint
// moves the window there.
void TPlayerRBForm::PlaceAt(int32_t x, int32_t y) {
  PlaceX = x + 25;
  PlaceY = y - 12;
}

// Kinds outside 0 to 5 become 0, which has no entries.
void TPlayerRBForm::SetMenuKind(int32_t kind) { MenuKind = kind >= 0 && kind <= 5 ? kind : 0; }

// The kind picks the candidates, then team and guild state narrow them. For kind 1, a team member
// with button bar mode 0 sees only entries 1 and 2.
bool TPlayerRBForm::IsEntryEnabled(int entry) const {
  const player::TPlayer* me = PlayerMenuLocal();
  const bool member = me && me->TeamState == kMember;
  const bool orgInvite = base::Service<seams::Hud>().FuncButtonBarMode() == 1;
  switch (MenuKind) {
    case 1:
      return entry == 1 || entry == 2 || (entry == 3 && !member) || (entry == 4 && orgInvite);
    case 2:
      return entry == 5 || entry == 6;
    case 3:
      return entry == 7;
    case 4:
      return entry == 2 || (entry == 4 && orgInvite);
    case 5:
      return entry == 8;
    default:
      return false;
  }
}

void TPlayerRBForm::Open(uint32_t targetId, int32_t kind, TPoint pointer) {
  TargetPlayerId = targetId;
  SetMenuKind(kind);
  IsOpen = 1;
  PlaceAt(pointer.X, pointer.Y);
  Show();
  // Painted at once so that the entries are laid out immediately; if the player is busy, this same
  // call closes the menu again. IsOpen must be set before it.
  Paint();
}

void TPlayerRBForm::Close() {
  IsOpen = 0;
  TargetPlayerId = 0;
  Hide();
}

std::vector<int> TPlayerRBForm::ShownEntries() const {
  std::vector<int> shown;
  for (int entry = 1; entry <= 8; ++entry)
    if (Entries[static_cast<size_t>(entry)]->Visible) shown.push_back(entry);
  return shown;
}

void TPlayerRBForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  if (const player::TPlayer* me = PlayerMenuLocal()) {
    // Tested on every paint, so a menu already open also closes when a fight, event or route
    // begins.
    if (me->FightState != 0 || me->StageEventOn || me->EventBusy != 0 || me->RouteActive) IsOpen = 0;
  }
  if (base::Service<seams::RoadShell>().TransitionKind() != 0) IsOpen = 0;
  if (IsOpen == 0) {
    if (Visible) Close();
    return;
  }
  // The entries sit in the menu's own frame, which spans the shown ones.
  X = PlaceX;
  Y = PlaceY;
  int32_t k = 0;
  for (int entry = 1; entry <= 8; ++entry) {
    widgets::TQo_FixedButton* b = Entries[static_cast<size_t>(entry)];
    if (MenuKind == 0 || !IsEntryEnabled(entry)) {
      b->Visible = 0;
      continue;
    }
    b->Visible = 1;
    b->X = 0;
    // k counts shown entries only, so there are no gaps: kind 2 puts entries 5 and 6 at 0 and 25,
    // and the height becomes 50.
    b->Y = kEntryH * k++;
  }
  W = kEntryW;
  H = kEntryH * (k > 0 ? k : 1);
}

// Acting is set around RunEntry so that PlayerMenuTarget can answer meanwhile. Close comes last
// because it clears the target.
void TPlayerRBForm::EntryClicked(int entry) {
  if (entry < 1 || entry > 8) return;
  Acting = 1;
  RunEntry(entry);
  SetCursorKind(0);
  Acting = 0;
  Close();
}

void TPlayerRBForm::RunEntry(int entry) {
  const uint32_t target = TargetPlayerId;
  player::TPlayer* me = PlayerMenuLocal();
  if (entry == 3) {
    // Without a team the request, as leader the invitation; a member nothing.
    if (!me || me->TeamState == kMember) return;
    const bool leader = me->TeamState == kLeader;
    SetCursorKind(leader ? kInviteCursor : kEntryCursor[3]);
    if (TNB_TeamManage* team = TeamManage()) leader ? team->InviteToTeam(target) : team->RequestTeam(target);
    return;
  }
  SetCursorKind(kEntryCursor[entry]);
  seams::Fight& fight = base::Service<seams::Fight>();
  switch (entry) {
    case 1:
    case 5:
    case 6:
      fight.OfferFightTarget(target);
      break;
    case 2:
      if (TQD_ICQList* list = IcqList()) list->AddFriendByCursor(0, target);
      break;
    case 4:
      base::Service<seams::Guild>().InviteSelected(target, true);
      break;
    case 7:
      if (me) fight.RequestPartnerPk(target, static_cast<uint32_t>(me->Id));
      break;
    case 8:
      if (actors::THumManage* people = actors::HumManage()) {
        // Codes 1501 to 1600 map to 1 to 100, so 1525 is passed on as 25; others do nothing.
        const int32_t code = people->Pointed().Code;
        if (code >= 1501 && code <= 1600) fight.OfferNpcFightTarget(code - 1500, target);
      }
      break;
    default:
      break;
  }
}

void OpenPlayerMenu(uint32_t targetId, uint8_t kind, TPoint pointer, bool side) {
  if (TPlayerRBForm* menu = side ? sideMenu : mainMenu) menu->Open(targetId, kind, pointer);
}

// Affects the main menu only; the side menu stays open.
void HidePlayerMenu() {
  if (mainMenu && mainMenu->Visible) mainMenu->Close();
}

bool PlayerMenuShown() { return mainMenu && mainMenu->Visible; }

uint32_t PlayerMenuTarget() {
  for (TPlayerRBForm* menu : {mainMenu, sideMenu})
    if (menu && menu->Acting && menu->TargetPlayerId != 0) return menu->TargetPlayerId;
  return 0;
}

}  // namespace community
