// The partner rows 1..10 of a player: finding a row, joining and leaving,
// the numbers partners joined under, riding a partner and the main partner
// that walks behind the player.
#include <algorithm>
#include <string>

#include "actors/hum_manage.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "gamedb/rules/rule_predicates.h"
#include "media/sound/sound_system.h"
#include "player/base_player.h"
#include "player/local_player_seam.h"
#include "player/partners/fnpc_manage.h"
#include "player/partners/follower_draw.h"
#include "player/partners/horse.h"
#include "player/partners/ride_pet.h"
#include "player/player.h"
#include "seams/city.h"
#include "seams/community_team.h"
#include "seams/community_window.h"
#include "seams/hud_hotkeys.h"
#include "seams/items_role_window.h"
#include "widgets/boxes/notice_box.h"

namespace player {
namespace {

constexpr uint8_t kLocalKind = 1;
constexpr int32_t kPartnerNameBytes = 17;
constexpr int32_t kPartnerNoticeMs = 1500;
constexpr uint8_t kPartnerRowsStandAction = 8, kWalkAction = 0;
constexpr uint8_t kMaxPartners = 10;
constexpr char kPartnerSound[] = "sound\\wav0152.wav";

// Row 0 is the player's own; partners live in 1..10.
template <class Match>
uint8_t FirstRow(const TBasePlayer& p, Match match) {
  // The lowest matching row wins. Unmade rows reach the predicate as null, so each predicate has
  // to test the pointer itself. Row 0 is never searched, which leaves 0 free to mean "none".
  for (int32_t row = 1; row < kFollowerRows; ++row) {
    const actors::TFollowNpc* f = p.Followers[static_cast<size_t>(row)].get();
    if (match(f)) return static_cast<uint8_t>(row);
  }
  return 0;
}

bool PartnerRow(uint8_t row) { return row >= 1 && row < kFollowerRows; }

void TellPartner(const std::string& name, const char* what) {
  widgets::NoticeBoxes().ShowText(name + base::Big5Text(what), kPartnerNoticeMs);
  media::PlaySoundEffect(kPartnerSound);
}

}  // namespace

// A made row is free when nobody is present in it. An unmade row counts as free only if
// FollowersMadeAsNeeded says so; otherwise the search passes over it.
uint8_t TBasePlayer::FreePartnerRow() const {
  const bool unmadeFree = FollowersMadeAsNeeded();
  return FirstRow(*this, [unmadeFree](const actors::TFollowNpc* f) { return f ? !f->Present : unmadeFree; });
}

// Any row outside 1..10, an unmade row and an empty one all answer 0, so callers may loop or pass
// a raw row without checking it first.
uint32_t TBasePlayer::PartnerId(int32_t row) const {
  const actors::TFollowNpc* f = row >= 1 && row < kFollowerRows ? Followers[static_cast<size_t>(row)].get() : nullptr;
  return f && f->Present ? static_cast<uint32_t>(f->Id) : 0;
}

uint8_t TBasePlayer::FindPartnerById(uint32_t npcId) const {
  return FirstRow(
      *this, [npcId](const actors::TFollowNpc* f) { return f && f->Present && static_cast<uint32_t>(f->Id) == npcId; });
}

// 0 is turned away at the start, so a present follower that still has no number can't be found by
// it.
uint8_t TBasePlayer::FindPartnerByNo(uint8_t number) const {
  if (number == 0) return 0;
  return FirstRow(*this, [number](const actors::TFollowNpc* f) { return f && f->Present && f->PartnerNo == number; });
}

// Goes by the Mounted flag that MountPartner sets. This is apart from RiddenRow, which
// RemovePartner uses together with RideFigure for the other way of riding.
uint8_t TBasePlayer::RiddenPartnerRow() const {
  return FirstRow(*this, [](const actors::TFollowNpc* f) { return f && f->Present && f->Mounted; });
}

// The shared start of a joining partner: counted, filled from its record,
// numbered and placed on the trail point of its number.
static void JoinRow(TBasePlayer& p, actors::TFollowNpc& f, uint32_t npcId) {
  // The new partner's number is the raised count: with three partners the next one is number 4.
  // The count stops at 10. The number has to be set before the placing below, which depends on it.
  p.PartnerCount = static_cast<uint8_t>(std::min<int32_t>(p.PartnerCount + 1, kMaxPartners));
  f.SetNpcData(npcId);
  f.Present = 1;
  f.PartnerNo = p.PartnerCount;
  PlaceFollowerAtOwner(p, f);
  f.OwnerId = static_cast<uint32_t>(p.Id);
}

uint8_t TBasePlayer::AddPartner(uint32_t npcId) {
  // The same NPC can't join twice; 0 tells the caller that nothing was changed.
  if (FindPartnerById(npcId) != 0) return 0;
  const bool local = Kind == kLocalKind;
  const uint8_t row = FreePartnerRow();
  // Persons other than the local player keep a partner in row 1 alone. If that row is taken,
  // FreePartnerRow may answer 2, and the join is refused here.
  actors::TFollowNpc* made = row != 0 && (local || row == 1) ? FollowerRow(row) : nullptr;
  if (!made) return 0;
  actors::TFollowNpc& f = *made;
  JoinRow(*this, f, npcId);
  if (local) {
    TFNpcManage::ResetPartnerExtras(f);
    TFNpcManage::InitNewPartner(f);
    TFNpcManage::RecalcPartnerStats(f);
    // Filled after the recalculation, so that the partner starts with the maxima as that step
    // leaves them.
    f.Hp = f.MaxHp;
    f.Sp = f.MaxSp;
  }
  // A new partner starts hidden; SetMainPartner is what brings it into view beside its owner.
  f.Shown = 0;
  if (local) {
    actors::THumManage* people = actors::HumManage();
    // In an event scene a light at the partner's place on the screen takes the place of the
    // notice. The sound is played either way, as TellPartner plays it too.
    if (people && LocalPlayerOf(*people).InPartnerEventScene()) {
      people->StartPartnerJoinLight(f.ScreenX, f.ScreenY);
      media::PlaySoundEffect(kPartnerSound);
    } else {
      TellPartner(f.Name, "加入你的隊伍");
    }
  }
  return row;
}

// Unlike AddPartner, the caller picks the row, and there is no notice and no reset of extras or
// stats. The row's range is tested before FollowerRow is asked, and a partner who is already here
// is refused.
bool TBasePlayer::SetPartnerRow(uint8_t row, uint32_t npcId) {
  if (FindPartnerById(npcId) != 0 || !PartnerRow(row) || !FollowerRow(row)) return false;
  actors::TFollowNpc& f = *Followers[row];
  JoinRow(*this, f, npcId);
  if (TeamState != 0) f.Shown = 0;
  return true;
}

void TBasePlayer::SetPartnerName(uint8_t row, const std::string& big5) {
  if (actors::TFollowNpc* f = PartnerRow(row) ? FollowerRow(row) : nullptr)
    f->Name = base::CutForDisplay(big5, kPartnerNameBytes);
}

// Undoes everything that points at the partner before its row is wiped: the mount, the main
// partner and the ride figure. Then the numbers close up, the row is made anew and the windows are
// told. The order matters, since the early steps still read the follower and the windows expect
// the finished state.
void TBasePlayer::RemovePartner(uint8_t row) {
  const bool local = Kind == kLocalKind;
  actors::TFollowNpc* f = PartnerRow(row) && (local || row == 1) ? FollowerRow(row) : nullptr;
  if (!f) return;
  if (f->Mounted) DismountPartner();
  if (local && row == MainPartnerRow) {
    MainPartnerRow = 0;
    MainPartnerId = 0;
  }
  // Sitting on this partner's ride figure: the person gets off it.
  if (RidePartner != 0 && RiddenRow == row && RideFigure && RideFigure->Id == f->Id) {
    FreeRideFollower();
    RidePartner = 0;
    RiddenRow = 0;
    SetAction(kPartnerRowsStandAction);
    MountLift = 0;
    ShadowOn = 1;
    base::Service<seams::CommunityWindow>().ClearRidingMarks();
  }
  // Name, id and number are copied now, because the notice and the windows need them while or
  // after the row is emptied.
  const std::string name = f->Name;
  const uint32_t npcId = static_cast<uint32_t>(f->Id);
  const uint8_t number = f->PartnerNo;
  // Asked before the renumbering, while the number still stands for the leaving partner.
  const bool statusShowedIt = local && number != 0 && base::Service<seams::HudHotKeys>().StatusPartnerShown() == number;
  // Closes the gap in the numbers: when number 2 of 4 leaves, 3 and 4 become 2 and 3 and the count
  // drops to 3. The next partner to join then gets 4, which is free again.
  RenumberPartners(number);
  if (PartnerCount > 0) --PartnerCount;
  if (local) TellPartner(name, "離開你的隊伍");
  RecreatePartnerRow(row);
  // Told once the row is empty, so that the window steps on to the partner
  // that took the number and never back to the one leaving.
  if (local) base::Service<seams::RoleWindow>().PartnerLeft(row, npcId);
  // The status window steps the same way: one number back, then on.
  if (statusShowedIt) base::Service<seams::HudHotKeys>().SetStatusPartner(number);
}

void TBasePlayer::RenumberPartners(uint8_t number) {
  for (int32_t row = 1; row < kFollowerRows; ++row) {
    actors::TFollowNpc* f = Followers[static_cast<size_t>(row)].get();
    if (f && f->Present && f->PartnerNo > number) --f->PartnerNo;
  }
}

void TBasePlayer::RecreatePartnerRow(uint8_t row) {
  actors::TFollowNpc* f = PartnerFollower(row);
  if (!f) return;
  // Made anew in place: nothing of the row survives, and no reference to it dangles.
  const int32_t key = f->SlotCode, owner = f->OwnerSlot;
  RemakeKeepingLights(*f, key, owner, pictures_);
}

// An unknown id returns 0 and changes nothing. Otherwise the flags on both sides are set, the
// horse is made and the rider takes his pose; the result is the byte that the horse's Setup gives.
uint8_t TBasePlayer::MountPartner(uint32_t npcId) {
  const uint8_t row = FindPartnerById(npcId);
  if (row == 0) return 0;
  actors::TFollowNpc& f = *Followers[row];
  Riding = 1;
  f.Mounted = 1;
  f.SetAction(kPartnerRowsStandAction);
  f.RiderId = static_cast<uint32_t>(Id);
  // The horse is given the row, not a pointer to the follower, so DrawMount looks the follower up
  // afresh each time it draws.
  Horse = std::make_unique<THorse>(row);
  const uint8_t rideByte = Horse->Setup(npcId);
  // Has to follow Setup, because the pose is chosen by the shape of the horse just set up.
  KP_TRidePet::SetRidePose(*this, Horse->Shape);
  return rideByte;
}

// The flag and the mount link go together even when no ridden row is found,
// so the person never stays seated on nothing.
void TBasePlayer::DismountPartner() {
  if (!Riding) return;
  if (actors::TFollowNpc* f = PartnerFollower(RiddenPartnerRow())) f->Mounted = 0;
  Riding = 0;
  Horse.reset();
  SetAction(kWalkAction);
}

void TBasePlayer::DrawMount() {
  actors::TFollowNpc* ridden = Horse ? PartnerFollower(Horse->Row) : nullptr;
  if (ridden) Horse->Draw(*this, *ridden);
}

// Works in two halves: the old main partner is sent off or hidden, then the new one is looked up
// and placed. The fields are cleared in between, so an id of 0 or one that is not among the
// partners leaves the person with no main partner.
void TBasePlayer::SetMainPartner(uint32_t npcId) {
  const bool local = Kind == kLocalKind;
  if (FightState != 0 && FightState != 4) {
    ShowMainPartnerOnly();
  } else if (actors::TFollowNpc* old = ActivePartner(); old && old->Id != 0) {
    old->LeftBehind = 1;
    old->TargetX = old->MapX;
    old->TargetY = old->MapY;
    old->PathLen = 2;
    old->PathPos = 0;
    old->Path[2] = {MapX, MapY};
  }
  MainPartnerId = 0;
  MainPartnerRow = 0;
  // The list is filled here for the case without a new partner, and once more below when one was
  // found.
  if (local) base::Service<seams::CommunityTeam>().FillPartnerList();
  const uint8_t row = npcId != 0 ? FindPartnerById(npcId) : 0;
  if (row == 0) return;
  MainPartnerId = npcId;
  MainPartnerRow = row;
  if (local) base::Service<seams::CommunityTeam>().FillPartnerList();
  actors::TFollowNpc& f = *Followers[row];
  // In a team the partner is neither shown nor placed here; only the main partner fields and the
  // seat figure change.
  if (TeamState == 0) {
    // A partner parked in this scene stays hidden, as it must not also appear behind the person.
    f.Shown = ParkedHere(npcId) ? 0 : 1;
    f.LeftBehind = 0;
    f.MapX = MapX;
    f.MapY = MapY;
    f.TargetX = Trail[2].X;
    f.TargetY = Trail[2].Y;
    actors::THumManage* people = actors::HumManage();
    const TPlayer* me = people ? &LocalPlayerOf(*people) : nullptr;
    // In this scene group, with the flag set, place and target both become the local player's
    // spot. Trail[2] is moved there as well, so the partner has no stretch left to walk.
    if (me && gamedb::IsScene61001Group(me->SceneNo) && base::Service<seams::City>().StructFlag()) {
      Trail[2] = {me->MapX, me->MapY};
      f.MapX = f.TargetX = me->MapX;
      f.MapY = f.TargetY = me->MapY;
    }
  }
  SeatMainPartner(f);
}

// Stricter than SetMainPartner about fights: state 4 also stops it here. The partner starts on the
// person's spot and heads for Trail[1], the point before the one a new main partner takes.
void TBasePlayer::ShowPartnerBack(uint32_t npcId) {
  actors::TFollowNpc* f = PartnerFollower(FindPartnerById(npcId));
  if (FightState != 0 || !f) return;
  f->Shown = 1;
  f->LeftBehind = 0;
  f->MapX = MapX;
  f->MapY = MapY;
  f->TargetX = Trail[1].X;
  f->TargetY = Trail[1].Y;
}

// Both scene and NPC must match, so a partner parked elsewhere is still shown here.
bool TPlayer::ParkedHere(uint32_t npcId) const { return ParkedPartnerScene == SceneNo && ParkedPartnerNpc == npcId; }

// At a utensil, and on a seat outside a team, the seat figure stands for the partner.
void TPlayer::SeatMainPartner(const actors::TFollowNpc& partner) {
  if (!SeatFigure) return;
  if (WorkUtensilNo != 0) SeatFigure->Assign(partner);
  if (TeamState == 0 && SeatUtensil != 0) SeatFigure->Assign(partner);
}

}  // namespace player
