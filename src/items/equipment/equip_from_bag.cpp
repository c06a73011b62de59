#include "items/equipment/equip_from_bag.h"

#include <string>

#include "actors/dress/look_pattern.h"
#include "actors/dress/worn_equip.h"
#include "actors/hum_manage.h"
#include "actors/persons/human.h"
#include "base/fault.h"
#include "base/service.h"
#include "items/bag/thing_ops.h"
#include "items/equipment/equip_answers.h"
#include "items/items.h"
#include "net/message_groups.h"
#include "net/messages/items/equipment_messages.h"
#include "net/protocol.h"
#include "player/player.h"
#include "seams/events.h"
#include "seams/hud.h"
#include "seams/trade.h"

namespace items {
namespace {

constexpr uint8_t kEquipFromBagPairKind = 17, kBackKind = 18, kEquipFromBagLastExtraSlot = 12,
                  kEquipFromBagCostumeFigure = 2, kEquipFromBagBodySlot = 2;
constexpr uint16_t kEquipFromBagPoolScene = 60016;
// Worn at main position 6, the headphones switch the channel window's
// channel 4 on.
constexpr uint16_t kHeadphone = 46006;
constexpr uint8_t kHeadphoneSlot = 6, kHeadphoneChannel = 4;

bool MainKind(uint8_t kind) { return kind >= 1 && kind <= 6; }
bool Equipment(uint8_t kind) { return kind >= 11 && kind <= 18; }

// EquipSlotOfKind: kinds 11..16 in extra slots 1..6, kind 17 in slot 7,
// kind 18 in slot 12; 0 for any other kind.
uint8_t ExtraSlotOfKind(uint8_t kind) {
  if (kind >= 11 && kind <= 16) return static_cast<uint8_t>(kind - 10);
  if (kind == kEquipFromBagPairKind) return 7;
  return kind == kBackKind ? kEquipFromBagLastExtraSlot : 0;
}

void CheckBagSlot(uint8_t slot, const char* what) {
  if (slot < 1 || slot > kBagSlots) throw RangeFault(std::string(what) + " bag slot " + std::to_string(slot));
}

// One answer: who wears, the bag slots, and which slot the item goes to.
class TEquipFromBag {
 public:
  TEquipFromBag(TItems& items, player::TPlayer& p, const net::EquipFromBag& put) : items_(items), p_(p), put_(put) {}

  void Run() {
    const bool partner = put_.Sub == 23 || put_.Sub == 206 || put_.Sub == 219;
    // The partner forms have no second bag slot: the removed item goes where
    // the new one came from.
    returnSlot_ = partner ? put_.BagSlot : put_.OffSlot;
    CheckBagSlot(put_.BagSlot, "item");
    if ((put_.Sub == 217 || put_.Sub == 219) && put_.Position > kEquipFromBagLastExtraSlot)
      throw RangeFault("extra slot " + std::to_string(put_.Position));
    actors::THuman* wearer = &p_;
    if (partner) {
      if (put_.Member >= player::kFollowerRows) throw RangeFault("partner row " + std::to_string(put_.Member));
      wearer = p_.Followers[put_.Member].get();
      if (!wearer || !wearer->Present) throw RangeFault("no partner in row " + std::to_string(put_.Member));
    }
    const actors::TThing& source = p_.Bag[put_.BagSlot];
    kind_ = items_.Catalog().Kind(source.ItemId);
    if (source.Count == 0 || !KindFits()) return;
    actors::TEquip* target = TargetSlot(*wearer);
    // The slot to empty is known now: its bag slot is checked before the bag changes.
    if (target && target->ItemId != 0) CheckBagSlot(returnSlot_, "return");
    Wear(*wearer, target, partner);
  }

 private:
  bool KindFits() const {
    switch (put_.Sub) {
      case 17:
      case 23:
        return MainKind(kind_);
      // A kind-17 item passes 23/205's test: it leaves the bag, slot 7's
      // item comes back, and the put-on writes nothing (only 23/217 wears it).
      case 205:
        return Equipment(kind_);
      case 206:
        return Equipment(kind_) && kind_ != kEquipFromBagPairKind;
      case 217:
      case 219:
        return kind_ == kEquipFromBagPairKind;
      default:
        return false;
    }
  }

  actors::TEquip* TargetSlot(actors::THuman& wearer) const {
    switch (put_.Sub) {
      case 17:
      case 23:
        return &wearer.MainEquip[kind_];
      case 205:
      case 206:
        return &wearer.ExtraEquip[ExtraSlotOfKind(kind_)];
      default:
        return &wearer.ExtraEquip[put_.Position];
    }
  }

  void Wear(actors::THuman& wearer, actors::TEquip* target, bool partner) {
    const actors::TThing& source = p_.Bag[put_.BagSlot];
    const actors::TEquip worn = WornFromBag(source);
    const bool notify = put_.Flag == 0;
    items_.Things.TakeFromBag(put_.BagSlot, 1);
    const uint16_t removed = target ? target->ItemId : 0;
    if (removed != 0) {
      items_.Things.PutIntoSlot(returnSlot_, removed, 1, WornAttributes(*target));
      EquipClear(*target, !partner && (put_.Sub == 17));
    }
    if (!partner && put_.Sub != 217 && removed != 0) RebuildLook(removed);
    const bool swimming = wearer.IsSwimming();
    switch (put_.Sub) {
      case 17:
      case 23:
        wearer.PutOnEquip(worn, notify);
        break;
      case 205:
      case 206:
        wearer.PutOnExtraEquip(worn, notify);
        break;
      default:
        wearer.PutOnExtraEquipAt(worn, put_.Position, notify);
        break;
    }
    if (put_.Sub == 17 && p_.FightState == 0 && p_.SceneNo == kEquipFromBagPoolScene && wearer.IsSwimming() != swimming)
      base::Service<seams::Events>().PlaySceneMusic();
    if (put_.Sub == 23) DressCopies(wearer, worn);
    RefreshPartnerPanelAndFlags();
    if (put_.Sub == 23 || put_.Sub == 206) base::Service<seams::Trade>().RefreshUtensilBuyWindow();
    if (put_.Sub == 17 && p_.MainEquip[kHeadphoneSlot].ItemId == kHeadphone)
      base::Service<seams::Hud>().SwitchChannelOn(kHeadphoneChannel);
  }

  // A costume taken off gives the body back the look of the main body item.
  void RebuildLook(uint16_t removed) {
    const uint16_t body = p_.MainEquip[kEquipFromBagBodySlot].ItemId;
    if (actors::ItemFigureKind(p_, removed) != kEquipFromBagCostumeFigure || body == 0) return;
    actors::PutLookCodes(p_.LookPattern, body, p_.BodyKind, kEquipFromBagCostumeFigure);
  }

  // The ridden partner's figure and the seat copy follow the partner.
  void DressCopies(actors::THuman& follower, const actors::TEquip& worn) {
    if (put_.Member == p_.RiddenRow && p_.RideFigure &&
        (actors::IsBodyClassFigure(follower) || kind_ == 6 || kind_ == 3)) {
      actors::TEquip bare;
      bare.ItemId = worn.ItemId;
      p_.RideFigure->PutOnEquip(bare, false);
    }
    // Beside furniture in use, not on a seat (the seat copy is the seat's own).
    if (p_.WorkUtensilNo != 0 && p_.SeatFigure && p_.SeatFigure->Id == follower.Id) p_.SeatFigure->Assign(follower);
  }

  TItems& items_;
  player::TPlayer& p_;
  const net::EquipFromBag& put_;
  uint8_t returnSlot_ = 0;
  uint8_t kind_ = 0;
};

}  // namespace

void RevEquipFromBag(TItems& items, player::TPlayer& player, const net::EquipFromBag& put) {
  TEquipFromBag(items, player, put).Run();
}

void RegisterEquipFromBag(net::TFConnect& connect) {
  for (int sub : {17, 205, 217, 23, 206, 219}) {
    connect.RegisterReceiver(net::MsgItem, sub, [](const net::BodyReader& body) {
      actors::THumManage* people = actors::HumManage();
      auto* p = people ? dynamic_cast<player::TPlayer*>(&people->LocalPlayer()) : nullptr;
      TItems* items = CurrentItems();
      if (!p || !items) return;
      RevEquipFromBag(*items, *p, net::EquipFromBag::Decode(body));
    });
  }
}

}  // namespace items
