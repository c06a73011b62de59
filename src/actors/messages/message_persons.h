#pragma once
// What the actor message handlers share: the person an id names (the local
// player for his own id, else the table of other players), its cache entry,
// item pictures, the cleared slot and the copy onto a fighter.
#include <cstdint>

#include "actors/dress/equip.h"
#include "actors/hum_manage.h"
#include "actors/messages/player_cache.h"
#include "base/service.h"
#include "seams/fight.h"

namespace actors {

inline bool IsLocalId(THumManage& m, uint32_t id) { return static_cast<uint32_t>(m.LocalPlayer().Id) == id; }
inline THuman* TablePerson(THumManage& m, uint32_t id) { return m.Player(m.FindPlayerSlot(static_cast<int32_t>(id))); }
inline THuman* PersonOf(THumManage& m, uint32_t id) { return IsLocalId(m, id) ? &m.LocalPlayer() : TablePerson(m, id); }
inline TWorldPlayer* CachedPlayer(uint32_t id) {
  TWHumManage* cache = WHumManage();
  return cache ? cache->FindPlayer(static_cast<int32_t>(id)) : nullptr;
}
// The picture of an equipment item for a body kind; -1 without a cache.
inline int32_t EquipPictureOf(uint16_t item, uint8_t bodyKind) {
  TWHumManage* cache = WHumManage();
  return cache ? cache->EquipPicture(item, bodyKind) : -1;
}
// TEquip.Clear: item and every value 0, no picture; the slot number stays.
inline void ClearEquip(TEquip& slot) {
  const uint8_t number = slot.SlotNo;
  slot = TEquip{};
  slot.SlotNo = number;
}
// The local player fights: fighters standing for persons are updated.
inline bool LocalPlayerFights() {
  THumManage* m = HumManage();
  return m && m->LocalPlayer().FightState != 0;
}
// A slot as the fighter standing for the person shows it (a player's fighter
// by id, a partner's by its id and its owner's), with the look pattern.
inline void CopyToFighter(bool partner, uint32_t personId, uint32_t ownerId, bool extra, uint8_t slot,
                          const TEquip& equip, const TLookPattern& pattern) {
  seams::Fight::FighterEquip copy;
  copy.Partner = partner;
  copy.PersonId = personId;
  copy.OwnerId = ownerId;
  copy.Extra = extra;
  copy.Slot = slot;
  copy.ItemId = equip.ItemId;
  copy.LookItemId = equip.ExtWordC;
  copy.PicIndex = equip.PicIndex;
  copy.LookPattern = pattern;
  base::Service<seams::Fight>().CopyFighterEquip(copy);
}

}  // namespace actors
