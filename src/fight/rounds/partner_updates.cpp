// A partner's (or clone's) equipment, name and look changed in a running
// fight (11/14/1..9): the fighter figures show the change at once.
#include <string>

#include "actors/dress/equip.h"
#include "actors/messages/player_cache.h"
#include "base/text_cut.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/field/table_bytes.h"
#include "gamedb/rules/rule_predicates.h"
#include "net/field_codec.h"
#include "net/messages/fight/fight_field_messages.h"
#include "world/grid_geometry.h"

namespace fight {

namespace {

constexpr int32_t kMainSlots = 6, kExtraSlots = 12;
constexpr uint8_t kPartnerUpdatesPartnerKind = 4, kPartnerUpdatesMercenaryKind = 24, kCloneKind = 32;
constexpr size_t kNameBytes = 16;

// `clearLook` also drops the picture index. Single removals pass true; the full lists of kinds 1
// and 4 pass false, so a slot that is refilled keeps its index.
void Empty(actors::TEquip& e, bool clearLook) {
  e.ItemId = 0;
  e.ExtWordB = 0;
  if (clearLook) e.PicIndex = -1;
}

// The slot is the item's own kind, not something the message names. Without tables, or for a kind
// outside 1 to 6, the item is ignored.
void PutMain(TFightHum& f, uint16_t itemId) {
  const gamedb::TGameTables* tables = Tables();
  const uint8_t kind = tables ? tables->Item.KindOf(itemId) : 0;
  if (kind >= 1 && kind <= kMainSlots) f.MainEquip[kind].ItemId = itemId;
}

}  // namespace

// Both ids must match, so a partner with the same id under another owner is not taken.
TFightHum* TFightManage::PartnerFighter(uint32_t partnerId, uint32_t ownerId) const {
  if (!field_) return nullptr;
  for (int32_t slot = 1; slot < kFighterSlots; ++slot) {
    TFightHum* f = field_->Fighter(slot);
    if (f->Used && (f->Kind == kPartnerUpdatesPartnerKind || f->Kind == kPartnerUpdatesMercenaryKind) &&
        f->Id == static_cast<int32_t>(partnerId) && f->OwnerId == ownerId)
      return f;
  }
  return nullptr;
}

void TFightManage::RevPartnerUpdate(const net::BodyReader& body) {
  const actors::THuman* local = LocalPlayer();
  if (!field_ || !local || local->FightState == 0) return;
  const net::PartnerUpdate u = net::PartnerUpdate::Decode(body);
  // Clones are found by their cell and not by partner and owner ids, so these two kinds are
  // settled before the id lookup. The cell is checked against the grid before the occupant is
  // read.
  if (u.Kind == 7 || u.Kind == 8) {
    if (!world::InFightGrid(u.Column, u.Row)) return;
    const uint8_t slot = field_->Grid.OccupantSlotAt(u.Column, u.Row);
    TFightHum* f = slot ? field_->Fighter(slot) : nullptr;
    if (!f || f->Kind != kCloneKind) return;
    if (u.Kind == 7 && u.Slot >= 1 && u.Slot <= kMainSlots) Empty(f->MainEquip[u.Slot], true);
    if (u.Kind == 8) PutMain(*f, u.ItemId);
    return;
  }
  if (u.Kind < 1 || u.Kind > 9) return;
  TFightHum* f = PartnerFighter(u.PartnerId, u.OwnerId);
  if (!f) return;
  switch (u.Kind) {
    case 1:
      // Emptied first, so a slot the message leaves out ends up bare.
      for (int32_t s = 1; s <= kExtraSlots; ++s) Empty(f->ExtraEquip[static_cast<size_t>(s)], false);
      for (const auto& [item, slot] : u.Entries) {
        // An entry outside 1 to 12 ends the list; those before it stay applied.
        if (slot < 1 || slot > kExtraSlots) break;
        f->ExtraEquip[slot].ItemId = item;
      }
      break;
    case 2:
      if (u.Slot >= 1 && u.Slot <= kExtraSlots) f->ExtraEquip[u.Slot].ItemId = u.ItemId;
      break;
    case 3:
      if (u.Slot >= 1 && u.Slot <= kExtraSlots) Empty(f->ExtraEquip[u.Slot], true);
      break;
    case 4:
      for (int32_t s = 1; s <= kMainSlots; ++s) Empty(f->MainEquip[static_cast<size_t>(s)], false);
      // Two items of the same kind share a slot, and the later one wins.
      for (uint16_t item : u.Items) PutMain(*f, item);
      break;
    case 5:
      PutMain(*f, u.ItemId);
      break;
    case 6:
      if (u.Slot >= 1 && u.Slot <= kMainSlots) Empty(f->MainEquip[u.Slot], true);
      break;
    case 9: {
      f->Name = base::CutForWire(u.Name, kNameBytes);
      f->PartnerStateA = u.StateA;
      f->PartnerStateB = u.StateB;
      const uint8_t partnerClass = gamedb::PartnerIndexOf(u.PartnerId);
      // Class 0 has no pattern slot to index: the look is skipped, but the name and states set
      // above remain.
      if (partnerClass == 0) break;
      // The owner's stored pattern changes only if the owner is in the cache; the fighter's own
      // look below is updated either way.
      if (actors::TWHumManage* cache = actors::WHumManage())
        if (actors::TWorldPlayer* owner = cache->FindPlayer(static_cast<int32_t>(u.OwnerId)))
          owner->PetPatterns[partnerClass] = u.Look;
      actors::SeparatePetPatt(f->LookPattern, static_cast<int32_t>(u.Look), 255, 1);
      break;
    }
    default:
      break;
  }
}

}  // namespace fight
