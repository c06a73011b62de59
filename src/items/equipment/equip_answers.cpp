/*
 * Applies the server's equipment answers and brings the dependent views up to date.
 * RegisterEquipAnswers binds the MsgItem subs to receivers that find the local player, gather his
 * partner rows and call RevEquipList, RevEquipSlot or RevEquipBag. Take-offs run through
 * PlayerTakeOff or PartnerTakeOff, which show the notice, empty the slot and refresh the partner
 * panel; the player's path also handles his look, the fight copy and the scene music. Whatever
 * needs the worn item has to read it before EquipClear wipes the slot.
 */
#include "items/equipment/equip_answers.h"

#include <array>
#include <functional>
#include <string>

#include "actors/dress/equip_notice.h"
#include "actors/dress/look_pattern.h"
#include "actors/dress/worn_equip.h"
#include "actors/hum_manage.h"
#include "actors/persons/human.h"
#include "base/fault.h"
#include "base/service.h"
#include "items/bag/thing_ops.h"
#include "items/equipment/equip_from_bag.h"
#include "items/items.h"
#include "items/role_window/role_window.h"
#include "net/message_groups.h"
#include "net/messages/items/equipment_messages.h"
#include "net/protocol.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/community_window.h"
#include "seams/events.h"
#include "seams/fight.h"
#include "seams/hud_hotkeys.h"
#include "seams/items_role_window.h"

namespace items {
namespace {

// In an equipment list, extra items of this kind keep the slot number sent with them.
constexpr uint8_t kPairKind = 17;

// Throws on a slot past the end of the chosen list, so callers fetch the slot before they change
// anything else. Slot 0 is accepted.
actors::TEquip& SlotOf(actors::THuman& person, bool extra, uint8_t slot) {
  if (extra) {
    if (slot >= person.ExtraEquip.size()) throw RangeFault("extra slot " + std::to_string(slot));
    return person.ExtraEquip[slot];
  }
  if (slot >= person.MainEquip.size()) throw RangeFault("main slot " + std::to_string(slot));
  return person.MainEquip[slot];
}

}  // namespace

// Two values change their names on the way: ExtSmallA becomes ExtInt and ExtSmallB becomes
// ExtWordA. WornFromBag must mirror this mapping.
net::ItemAttributes WornAttributes(const actors::TEquip& e) {
  net::ItemAttributes a;
  a.Wear = e.Wear;
  a.ExtByteA = e.ExtByteA;
  a.ExtByteB = e.ExtByteB;
  a.ExtInt = e.ExtSmallA;
  a.ExtWordA = e.ExtSmallB;
  a.ExtWordB = e.ExtWordB;
  a.ExpireTime = e.ExpireTime;
  a.PlusLevel = e.PlusLevel;
  a.ExtByteC = e.ExtByteC;
  a.ExtWordC = e.ExtWordC;
  return a;
}

// The narrowing casts keep the low bits only: an ExtWordA of 258 becomes an ExtSmallB of 2. Slot
// number and picture are left for the caller.
actors::TEquip WornFromBag(const actors::TThing& t) {
  actors::TEquip e;
  e.ItemId = t.ItemId;
  e.Wear = t.Wear;
  e.ExtByteA = t.ExtByteA;
  e.ExtByteB = t.ExtByteB;
  e.ExtSmallA = static_cast<uint8_t>(t.ExtInt);
  e.ExtSmallB = static_cast<uint8_t>(t.ExtWordA);
  e.ExtWordB = static_cast<uint16_t>(t.ExtWordB);
  e.ExpireTime = t.ExpireTime;
  e.PlusLevel = t.PlusLevel;
  e.ExtByteC = t.ExtByteC;
  e.ExtWordC = t.ExtWordC;
  return e;
}

namespace {

// Valid slots run from 1 to kBagSlots inclusive; 0 throws.
actors::TThing& EquipAnswersBagSlot(player::TPlayer& p, uint8_t slot) {
  if (slot < 1 || slot > player::kBagSlots) throw RangeFault("bag slot " + std::to_string(slot));
  return p.Bag[slot];
}

constexpr uint8_t kCostumeFigure = 2, kBodySlot = 2, kBackSlot = 12;
constexpr uint16_t kPoolScene = 60016;

// State 4 has a person in a fight state but does not count as fighting here.
bool InFightProper(const actors::THuman& p) { return p.FightState != 0 && p.FightState != 4; }

// A costume taken off: the body's look comes back from slot 2 of the same
// list (its look item when set).
void RebuildCostumeLook(actors::THuman& p, bool extra, uint16_t removed) {
  // The look is touched only when the removed item was itself a costume.
  if (actors::ItemFigureKind(p, removed) != kCostumeFigure) return;
  const actors::TEquip& body = extra ? p.ExtraEquip[kBodySlot] : p.MainEquip[kBodySlot];
  // With ItemId 500 and ExtWordC 0 the look comes from 500; with ExtWordC 700 it comes from 700.
  // An empty body slot gives 0 and the look pattern stays as it is.
  const uint16_t source = body.ExtWordC != 0 ? body.ExtWordC : body.ItemId;
  if (source != 0) actors::PutLookCodes(p.LookPattern, source, p.BodyKind, kCostumeFigure);
}

// The player's fighter takes his look block and loses the same slot.
void ClearOnFighter(const actors::THuman& p, bool extra, uint8_t slot) {
  seams::Fight::FighterEquip copy;
  copy.PersonId = static_cast<uint32_t>(p.Id);
  copy.OwnerId = p.OwnerId;
  copy.Extra = extra;
  copy.Slot = slot;
  // Copied after RebuildCostumeLook has run, so the fighter gets the look without the costume.
  copy.LookPattern = p.LookPattern;
  base::Service<seams::Fight>().CopyFighterEquip(copy);
}

// The partner panel follows the role window's page, and the emotion window
// hears of the change.
void RefreshPartnerPanel() {
  const TQo_EquipForm2* role = CurrentRoleWindow();
  // Without a role window the panel is set to person 0.
  base::Service<seams::HudHotKeys>().SetStatusPartner(role ? role->PersonIndex : 0);
}

void ClearAutoTakeOffFlags() {
  // Both flags drop together; without a local player nothing happens.
  if (player::TPlayer* me = player::LocalPlayer()) me->AutoPlayFlags.EquipRunning = me->AutoPlayFlags.EquipDone = false;
}

void ShowSlot19Again(bool extra, uint8_t slot) {
  // Applies to slot 12 of the extra list alone, and below only while the role window is visible.
  if (!extra || slot != kBackSlot) return;
  seams::RoleWindow& window = base::Service<seams::RoleWindow>();
  if (window.RoleWindowVisible()) window.ShowEquipSlot19();
}

// The player's take-off (12, 210 without the bag; 16, 208 into a bag slot,
// with the quiet byte). `intoBag` puts the item in first.
void PlayerTakeOff(actors::THuman& p, bool extra, uint8_t slot, bool announce,
                   const std::function<void(actors::TEquip&)>& intoBag) {
  // Fetched first, so a bad slot throws before the bag or the look changes.
  actors::TEquip& worn = SlotOf(p, extra, slot);
  // Keep the id by value: worn is a reference, and EquipClear empties it before the function ends.
  const uint16_t item = worn.ItemId;
  // The callback reads the item from the slot, so it must run before the clear.
  if (intoBag) intoBag(worn);
  RebuildCostumeLook(p, extra, item);
  // Taken before the clear, to be compared with the state afterwards.
  const bool swimming = p.IsSwimming();
  if (announce) actors::ShowEquipNotice(p, item, 2);
  // Only main slots have a picture to blank in the role window, hence the negated flag.
  EquipClear(worn, !extra);
  ShowSlot19Again(extra, slot);
  if (intoBag && !extra && p.FightState == 0) {
    auto* local = dynamic_cast<player::TPlayer*>(&p);
    // The music restarts only in the pool scene, outside any fight state, and only if losing this
    // item changed whether he swims.
    if (local && local->SceneNo == kPoolScene && p.IsSwimming() != swimming)
      base::Service<seams::Events>().PlaySceneMusic();
  }
  // Without the bag any fight state but 0 counts, watching included.
  if (intoBag ? InFightProper(p) : p.FightState != 0) ClearOnFighter(p, extra, slot);
  RefreshPartnerPanel();
  base::Service<seams::CommunityWindow>().EquipChanged();
  // The automatic take-off flags are reset only when the item went into the bag.
  if (intoBag) ClearAutoTakeOffFlags();
}

// A partner's take-off (21, 211; into the bag 22, 209).
void PartnerTakeOff(actors::THuman& partner, bool extra, uint8_t slot, bool announce) {
  actors::TEquip& worn = SlotOf(partner, extra, slot);
  // Has to come before the clear, which would leave no item id to announce.
  if (announce) actors::ShowEquipNotice(partner, worn.ItemId, 2);
  EquipClear(worn, false);
  RefreshPartnerPanel();
}

}  // namespace

// Resets the whole record but keeps its slot number, and marks the picture as none with -1. With
// main set the role window's picture goes too, so partners' slots are cleared with false.
void EquipClear(actors::TEquip& slot, bool main) {
  const uint8_t no = slot.SlotNo;
  slot = actors::TEquip{};
  slot.SlotNo = no;
  slot.PicIndex = -1;
  if (main) base::Service<seams::RoleWindow>().SetMainSlotPicture(no, -1);
}

void RevEquipList(actors::THuman& player, const net::BodyReader& body) {
  const net::EquipList list = net::EquipList::Decode(body);
  // Each entry is put on in turn; nothing here empties slots missing from the list.
  for (const net::EquipList::Entry& e : list.Entries) {
    if (list.Sub == net::EquipList::kMainSet) {
      player.PutOnEquip(actors::EquipFromRecord(e.Item), false);
    } else if (actors::WornItemKind(e.Item.ItemId) == kPairKind) {
      player.PutOnExtraEquipAt(actors::EquipFromRecord(e.Item), e.Slot, false);
    } else {
      player.PutOnExtraEquip(actors::EquipFromRecord(e.Item), false);
    }
  }
}

void RevEquipSlot(actors::THuman& player, actors::THuman* const* partners, const net::BodyReader& body) {
  const net::EquipSlotReport r = net::EquipSlotReport::Decode(body);
  // Rows count from 1; an unknown or empty row yields null, and the partner cases ignore it.
  actors::THuman* partner = r.Member >= 1 && r.Member <= player::kPartnerRows ? partners[r.Member] : nullptr;
  switch (r.Sub) {
    case 12:
      // No callback means the item does not go into the bag here, which also selects the wider
      // fight test.
      PlayerTakeOff(player, false, r.Slot, true, nullptr);
      break;
    case 210:
      PlayerTakeOff(player, true, r.Slot, true, nullptr);
      break;
    case 19:
      // Subs 19 and 213 just empty the slot: no notice, no look change, no fighter copy and no
      // panel refresh, unlike 12 and 210.
      EquipClear(SlotOf(player, false, r.Slot), true);
      break;
    case 213:
      EquipClear(SlotOf(player, true, r.Slot), false);
      break;
    case 21:
      if (partner) PartnerTakeOff(*partner, false, r.Slot, true);
      break;
    case 211:
      if (partner) PartnerTakeOff(*partner, true, r.Slot, true);
      break;
    case 218:
      // The item in slot Slot trades with slot Value; zero in either means no swap.
      if (r.Slot != 0 && r.Value != 0) player.SwapExtraEquip(r.Slot, r.Value);
      break;
    case 220:
      if (partner && r.Slot != 0 && r.Value != 0) partner->SwapExtraEquip(r.Slot, r.Value);
      break;
    default:
      break;
  }
}

void RevEquipBag(TItems& items, actors::THuman& person, actors::THuman* const* partners, const net::BodyReader& body) {
  auto* p = dynamic_cast<player::TPlayer*>(&person);
  if (!p) return;
  const net::EquipSlotReport r = net::EquipSlotReport::Decode(body);
  const TItemCatalog catalog = items.Catalog();
  // The bag slot is checked before anything changes.
  actors::TThing& bag = EquipAnswersBagSlot(*p, r.Value);
  // A Quiet byte of 0 shows the notice; any other value suppresses it.
  const bool announce = r.Quiet == 0;
  if (r.Sub == 16 || r.Sub == 208) {
    // Example: sub 208 with Slot 12 and Value 5 copies extra slot 12 into bag slot 5 and grid cell
    // 5, then clears it and shows slot 19 again if the role window is visible. The lambda runs
    // inside this call, so capturing locals by reference holds.
    PlayerTakeOff(*p, r.Sub == 208, r.Slot, announce, [&](actors::TEquip& worn) {
      ThingAdd(bag, worn.ItemId, 1, WornAttributes(worn), catalog);
      uint8_t cell = r.Value;
      items.Grid().AddItem(worn.ItemId, 1, cell);
    });
    return;
  }
  actors::THuman* partner = r.Member >= 1 && r.Member <= player::kPartnerRows ? partners[r.Member] : nullptr;
  // Without the partner nothing has changed yet, as the bag slot was only looked up.
  if (!partner) return;
  const bool extra = r.Sub == 209;
  // Checks the worn slot before the bag receives the item.
  actors::TEquip& worn = SlotOf(*partner, extra, r.Slot);
  // The bag grid follows with the next list.
  ThingAdd(bag, worn.ItemId, 1, WornAttributes(worn), catalog);
  // The ridden partner's figure is a separate person record, so the slot must be emptied there as
  // well. A body class figure loses any slot, other partners only 3 and 6.
  if (r.Sub == 22 && r.Member == p->RiddenRow && p->RideFigure &&
      (actors::IsBodyClassFigure(*partner) || r.Slot == 3 || r.Slot == 6))
    EquipClear(p->RideFigure->MainEquip[r.Slot], false);
  // Clears worn, so the bag copy above has to be finished by now.
  PartnerTakeOff(*partner, extra, r.Slot, announce);
  ShowSlot19Again(extra, r.Slot);
  // The figure's flag is the furniture use, as for a put-on from the bag.
  if (r.Sub == 22 && p->SeatFigure && p->WorkUtensilNo != 0 && p->SeatFigure->Id == partner->Id)
    p->SeatFigure->Assign(*partner);
  // PartnerTakeOff leaves these flags alone, so they are reset here for the bag case.
  ClearAutoTakeOffFlags();
}

// The two helpers are local to this unit; this function makes them callable from other units.
void RefreshPartnerPanelAndFlags() {
  RefreshPartnerPanel();
  ClearAutoTakeOffFlags();
}

void RegisterEquipAnswers(net::TFConnect& connect) {
  RegisterEquipFromBag(connect);
  // Assumes HumManage exists; the receivers test that before calling it. The cast gives null if
  // the local person is not a TPlayer.
  auto local = [] { return dynamic_cast<player::TPlayer*>(&actors::HumManage()->LocalPlayer()); };
  for (int sub : {11, 204}) {
    connect.RegisterReceiver(net::MsgItem, sub, [local](const net::BodyReader& body) {
      if (player::TPlayer* p = actors::HumManage() ? local() : nullptr) RevEquipList(*p, body);
    });
  }
  for (int sub : {12, 19, 210, 213, 21, 211, 218, 220}) {
    connect.RegisterReceiver(net::MsgItem, sub, [local](const net::BodyReader& body) {
      player::TPlayer* p = actors::HumManage() ? local() : nullptr;
      if (!p) return;
      // One element more than the rows, so a row number indexes directly and element 0 stays null.
      // The raw pointers serve this one message; the followers keep ownership.
      std::array<actors::THuman*, player::kPartnerRows + 1> partners{};
      for (int row = 1; row <= player::kPartnerRows; ++row)
        partners[static_cast<size_t>(row)] = p->Followers[static_cast<size_t>(row)].get();
      RevEquipSlot(*p, partners.data(), body);
    });
  }
  connect.RegisterReceiver(net::MsgItem, 20, [](const net::BodyReader&) {});  // RevNothing
  for (int sub : {16, 22, 208, 209}) {
    connect.RegisterReceiver(net::MsgItem, sub, [local](const net::BodyReader& body) {
      player::TPlayer* p = actors::HumManage() ? local() : nullptr;
      TItems* items = CurrentItems();
      // The grid and the catalog come from the item manager, so the message is dropped when there
      // is none.
      if (!p || !items) return;
      std::array<actors::THuman*, player::kPartnerRows + 1> partners{};
      for (int row = 1; row <= player::kPartnerRows; ++row)
        partners[static_cast<size_t>(row)] = p->Followers[static_cast<size_t>(row)].get();
      RevEquipBag(*items, *p, partners.data(), body);
    });
  }
}

}  // namespace items
