/*
 * Answers the seams::PlayerValues interface out of the local player's own fields, so its callers
 * need not know TPlayer. The methods reach the player through P() at the time of the call and keep
 * no copy here, so a read gives the present value and a setter changes the player directly. Most
 * only convert a type or turn a byte into a yes or no; the attribute and team lookups also guard
 * their ranges.
 */
#include "player/values_seam.h"

#include "player/player.h"
#include "world/map_object.h"

namespace player {

// The player holds its id signed while the interface uses unsigned; the casts here and in SetId
// undo each other.
uint32_t TPlayerValuesSeam::Id() { return static_cast<uint32_t>(P().Id); }
void TPlayerValuesSeam::SetId(uint32_t id) { P().Id = static_cast<int32_t>(id); }
void TPlayerValuesSeam::SetAccountNo(int32_t no) { P().AccountNo = no; }
std::string TPlayerValuesSeam::PlayerName() { return P().Name; }
uint8_t TPlayerValuesSeam::BodyKind() { return P().BodyKind; }
uint8_t TPlayerValuesSeam::FightState() { return P().FightState; }
bool TPlayerValuesSeam::PlayerInFight() { return P().FightState != 0; }
bool TPlayerValuesSeam::InRobotForm() { return P().InMechForm != 0; }
// The byte InRobotForm tests against 0 also tells which look is worn, so 0 here means not in that
// form.
uint8_t TPlayerValuesSeam::MechLook() { return P().InMechForm; }
int32_t TPlayerValuesSeam::GetAttr(int32_t code) {
  // The range is checked before narrowing to a byte; otherwise code 256 would wrap and read
  // attribute 0. Codes out of range give 0.
  return code >= 0 && code <= 255 ? P().GetAttr(static_cast<uint8_t>(code)) : 0;
}
uint16_t TPlayerValuesSeam::FirstMainEquip() { return P().MainEquip[1].ItemId; }
uint16_t TPlayerValuesSeam::Scene() { return P().SceneNo; }
void TPlayerValuesSeam::SetScene(uint16_t scene) { P().SceneNo = scene; }
// The same field as Scene, so SetScene changes both answers.
uint16_t TPlayerValuesSeam::PlaceNumber() { return P().SceneNo; }
uint8_t TPlayerValuesSeam::HouseMode() { return P().RoomByte; }
// Reads the flag that SetFestivalFlag writes.
bool TPlayerValuesSeam::WinterEvent() { return P().FestivalFlag != 0; }
bool TPlayerValuesSeam::IsMusicScene(uint16_t scene) { return P().IsMusicScene(scene); }
void TPlayerValuesSeam::SetFestivalFlag(bool on) { P().FestivalFlag = on ? 1 : 0; }
bool TPlayerValuesSeam::IsSwimming() { return P().IsSwimming(); }
bool TPlayerValuesSeam::PlayerCanTalkToSelf() { return P().ShapeId == 0 && P().Terrain == world::kWater; }
bool TPlayerValuesSeam::SceneHidden() { return P().SceneHidden; }
bool TPlayerValuesSeam::Camping() { return P().Camping; }
uint8_t TPlayerValuesSeam::GuestWar() { return P().GuestWar; }
seams::TMusicState TPlayerValuesSeam::MusicState() { return P().MusicState; }
void TPlayerValuesSeam::SetMusicState(const seams::TMusicState& state) { P().MusicState = state; }
uint8_t TPlayerValuesSeam::TeamRole() { return P().TeamState; }
// The seat or utensil the player is at (PlayerUtensilInUse).
uint16_t TPlayerValuesSeam::UtensilInUse() { return P().PlayerUtensilInUse; }
bool TPlayerValuesSeam::EventRunning() { return P().EventRunning(); }
bool TPlayerValuesSeam::StallOpen() { return P().StallOpen(); }
// One of the members of the team the player leads (1..TeamMemberCount).
bool TPlayerValuesSeam::IsTeamMember(uint32_t id) {
  const TPlayer& p = P();
  // Members start at index 1, so entry 0 is never compared. The second bound keeps a count larger
  // than the array from reading past its end.
  for (uint8_t k = 1; k <= p.TeamMemberCount && k < p.TeamMembers.size(); ++k)
    if (p.TeamMembers[k].Id == id) return true;
  return false;
}
bool TPlayerValuesSeam::UsingVehicle() { return P().UsingVehicle(); }
bool TPlayerValuesSeam::Fishing() { return P().Fishing != 0; }
bool TPlayerValuesSeam::AutoGathering() { return P().AutoGathering != 0; }
bool TPlayerValuesSeam::Digging() { return P().Digging != 0; }
bool TPlayerValuesSeam::Busy() { return P().Busy; }
// The remote controller's play runs.
bool TPlayerValuesSeam::RemoteControl() { return P().RemotePlay.Bytes[0] != 0; }

bool TPlayerValuesSeam::GainBonus(int32_t amount) { return P().AddBonus(amount); }
void TPlayerValuesSeam::ClearWebSaleState() { P().WebSaleState = 0; }
// Zeroes the closed mark of every chat channel at once, not just one.
void TPlayerValuesSeam::ClearMute() { P().ChatChannelsClosed.fill(0); }
uint32_t TPlayerValuesSeam::TeamLeaderId() { return static_cast<uint32_t>(P().LeaderId); }
// The class byte (1..4) is the ability class, attribute 24.
uint8_t TPlayerValuesSeam::ClassByte() { return P().Attr24; }

}  // namespace player
