/*
 * Reads the follower objects afresh at each call, so no partner state is copied into this class.
 * Own partners are reached by row through P().PartnerFollower, another player's partner by table
 * slot through ShownFollower. The two draw calls take both in one number, where a value above
 * kPartnerRows means a table slot plus kPartnerRows. Menu picks are marks on the followers
 * themselves, and ClearPartnerAndVehiclePicks resets the own rows and the vehicles together.
 */
#include "player/partners_seam.h"

#include "actors/hum_manage.h"
#include "actors/persons/follow_npc.h"
#include "gamedb/rules/rule_predicates.h"
#include "player/partners/follower_draw.h"
#include "player/player.h"
#include "player/traffic/traffic_manage.h"
#include "player/traffic/traffic_tool.h"
#include "seams/housing_utensils.h"

namespace player {

uint32_t TPlayerPartnersSeam::PartnerId(int row) { return P().PartnerId(row); }
void TPlayerPartnersSeam::SetMercenary(bool on) { P().MercenaryOn = on; }
void TPlayerPartnersSeam::SetPartnerBusy(int row, bool busy) {
  // Rows index the array directly, element 0 being outside the rows. The test also keeps a
  // negative row from becoming a huge size_t.
  if (row >= 1 && row <= kPartnerRows) P().PartnerBusy[static_cast<size_t>(row)] = busy ? 1 : 0;
}
std::string TPlayerPartnersSeam::PartnerName(int row) {
  const actors::TFollowNpc* f = P().PartnerFollower(row);
  return f && f->Present ? f->Name : std::string();
}
uint8_t TPlayerPartnersSeam::PartnerCount() { return P().PartnerCount; }
uint32_t TPlayerPartnersSeam::MainPartnerId() { return P().MainPartnerId; }

std::optional<seams::PlayerPartners::PartnerPlace> TPlayerPartnersSeam::Partner(int row) {
  TPlayer& p = P();
  const actors::TFollowNpc* f = p.PartnerFollower(row);
  // The player's constructor makes a follower object per row with Present 0, so a non-null pointer
  // alone does not mean that the row holds a partner.
  if (!f || !f->Present) return std::nullopt;
  PartnerPlace place;
  // A ridden partner is drawn just before its rider.
  place.ScreenY = f->Mounted ? p.ScreenY - 1 : f->ScreenY;
  place.NpcId = static_cast<uint16_t>(f->Id);
  // A ridden partner counts as shown even while its own Shown is 0.
  place.Shown = f->Shown != 0 || f->Mounted != 0;
  place.Terrain = f->Terrain;
  place.UnderPointer = f->UnderPointer != 0;
  place.Ground = {f->MapX, f->MapY};
  // Its training at the partner training equipment, as 23/162 reports it.
  if (static_cast<size_t>(row) < p.PartnerTrainCounts.size())
    place.WorkPercent = p.PartnerTrainCounts[static_cast<size_t>(row)];
  return place;
}

// Another player shows its partner row 1.
std::optional<seams::PlayerPartners::PartnerPlace> TPlayerPartnersSeam::ShownPartnerOf(int slot) {
  // Mounting plays no part here: ScreenY and Shown come straight from the follower, and
  // WorkPercent keeps its default.
  const actors::TFollowNpc* f = ShownFollower(slot);
  if (!f) return std::nullopt;
  PartnerPlace place;
  place.ScreenY = f->ScreenY;
  place.NpcId = static_cast<uint16_t>(f->Id);
  place.Shown = f->Shown != 0;
  place.Terrain = f->Terrain;
  place.UnderPointer = f->UnderPointer != 0;
  place.Ground = {f->MapX, f->MapY};
  return place;
}

// DrawFollowNpc of a partner row; above 10 another player's shown partner.
void TPlayerPartnersSeam::DrawPartner(int row) {
  // Row 10 is still an own partner; row 13 means the player in table slot 3.
  if (row > kPartnerRows) {
    actors::TFollowNpc* f = ShownFollower(row - kPartnerRows);
    // ShownFollower works on a plain THuman, but drawing needs the owner as a TBasePlayer, so that
    // conversion is tested as well.
    if (auto* owner = AsBasePlayer(manager_.Player(row - kPartnerRows)); f && owner) DrawFollowNpc(P(), *owner, *f);
    return;
  }
  TPlayer& p = P();
  if (actors::TFollowNpc* f = p.PartnerFollower(row)) DrawFollowNpc(p, p, *f);
}

// The name plate of a partner row; above 10 of another player's shown partner.
void TPlayerPartnersSeam::DrawPartnerInfo(int row) {
  TPlayer& p = P();
  TBasePlayer* owner = row > kPartnerRows ? AsBasePlayer(manager_.Player(row - kPartnerRows)) : &p;
  actors::TFollowNpc* f = row > kPartnerRows ? ShownFollower(row - kPartnerRows) : p.PartnerFollower(row);
  // The order matters: f and owner are both tested before FollowerInfoShown receives them by
  // reference.
  if (f && f->Present && owner && FollowerInfoShown(p, *owner, *f)) f->DrawInfo(0, 0, 0);
}

// Three answers: nullopt when the question is not about the player's working partner in his own
// house, otherwise whether that partner is to be seen here. With the partner working in room 2 and
// the player in room 3 the answer is false, not nullopt.
std::optional<bool> TPlayerPartnersSeam::HouseWorkShown(uint32_t ownerId, int32_t npcId) {
  const TPlayer& p = P();
  const auto me = static_cast<uint32_t>(p.Id);
  // Without the test for 0, an npcId of 0 would match while no partner is working.
  if (p.WorkingPartnerId == 0 || ownerId != me || static_cast<uint32_t>(npcId) != p.WorkingPartnerId ||
      base::Service<seams::HousingUtensils>().HouseOwnerId() != me)
    return std::nullopt;
  return p.WorkingPartnerRoom == p.RoomByte && gamedb::IsHomeScene(p.SceneNo) && gamedb::IsPlayerModeFree(p.RoomByte);
}

// A click on one of the player's own partner rows.
std::optional<seams::PlayerPartners::MenuPerson> TPlayerPartnersSeam::PartnerMenuPerson(int row) {
  const actors::TFollowNpc* f = P().PartnerFollower(row);
  if (!f || !f->Present) return std::nullopt;
  return MenuPerson{static_cast<uint32_t>(f->Id), f->OwnerId, f->FightState, f->NpcKind, f->Mounted != 0};
}
void TPlayerPartnersSeam::MarkPartnerPicked(int row) {
  if (actors::TFollowNpc* f = P().PartnerFollower(row)) f->Picked = 1;
}
// Another player's active partner, clicked: a table slot of players.
std::optional<seams::PlayerPartners::MenuPerson> TPlayerPartnersSeam::ActivePartnerOf(int slot) {
  // ShownFollower has already refused an absent follower and id 0, so null is the one case left.
  const actors::TFollowNpc* f = ShownFollower(slot);
  if (!f) return std::nullopt;
  return MenuPerson{static_cast<uint32_t>(f->Id), f->OwnerId, f->FightState, f->NpcKind, f->Mounted != 0};
}
void TPlayerPartnersSeam::MarkOtherPartnerPicked(int slot) {
  if (actors::TFollowNpc* f = ShownFollower(slot)) f->Picked = 1;
}
bool TPlayerPartnersSeam::FirstTalkDone() { return P().PartnerGreeted; }
void TPlayerPartnersSeam::SetFirstTalkDone() { P().PartnerGreeted = true; }
void TPlayerPartnersSeam::FaceActivePartner() {
  TPlayer& p = P();
  actors::TFollowNpc* f = p.ActivePartner();
  // Both turn or neither does: with no partner present the player keeps his direction too.
  if (!f || !f->Present) return;
  p.FacePoint(f->MapX, f->MapY);
  f->FacePoint(p.MapX, p.MapY);
}
// A partner speaks as an NPC of its own look: its figure beside the text.
std::optional<seams::TTalkPerson> TPlayerPartnersSeam::PartnerSpeaker(int row) {
  const actors::TFollowNpc* f = P().PartnerFollower(row);
  // The id is narrowed to 16 bits for NpcId below; without the upper bound 65537 would speak with
  // the figure of NPC 1.
  if (!f || !f->Present || f->Id <= 0 || f->Id > 0xFFFF) return std::nullopt;
  seams::TTalkPerson speaker;
  speaker.Id = static_cast<uint32_t>(f->Id);
  speaker.PersonKind = 3;
  speaker.NpcId = static_cast<uint16_t>(f->Id);
  speaker.Name = f->Name;
  return speaker;
}

void TPlayerPartnersSeam::ClearPartnerAndVehiclePicks() {
  for (int row = 1; row <= kPartnerRows; ++row)
    if (actors::TFollowNpc* f = P().PartnerFollower(row)) f->Picked = 0;
  KP_TTrafficManage* m = TrafficManage();
  // Testing m in the loop condition skips the vehicles when there is no traffic manager. Slots
  // count from 1, and Slot must give an object for each one up to kVehicleSlots.
  for (int slot = 1; m && slot <= kVehicleSlots; ++slot) m->Slot(slot)->Picked = 0;
}

// The follower stays the property of its owner, so callers use the pointer at once and do not keep
// it. An empty table slot, a follower not present and id 0 all give null.
actors::TFollowNpc* TPlayerPartnersSeam::ShownFollower(int slot) {
  actors::THuman* owner = manager_.Player(slot);
  actors::TFollowNpc* f = owner ? owner->PartnerFollower(1) : nullptr;
  return f && f->Present && f->Id != 0 ? f : nullptr;
}

}  // namespace player
