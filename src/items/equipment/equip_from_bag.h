#pragma once
// Equipping from the bag: the server's answers 23/17, 205 and 217 (the
// player) and 23/23, 206 and 219 (a partner row) take one piece out of the
// carried bag, put what the target slot held back into a bag slot, and wear
// the new item. Built here over the item managers rather than on TPlayer.
#include <cstdint>

namespace net {
class TFConnect;
struct EquipFromBag;
}  // namespace net
namespace player {
class TPlayer;
}

namespace items {

class TItems;

// Bag slots and rows are checked before anything changes: a bad one throws
// RangeFault (the dispatcher logs it); an item of another kind group, or a
// partner row without a partner, leaves everything as it was. By sub-code
// 17, 205, 217, 23, 206 and 219 also known as TPlayer.EquipMainFromBag,
// EquipExtraFromBag, EquipSlotItemFromBag, PartnerEquipMainFromBag,
// PartnerEquipExtraFromBag and PartnerEquipSlotItemFromBag; as
// TThingManage.RevEquipFromBag, RevEquipFromBag2, RevBadgeFromBag,
// RevPartnerEquipFromBag, RevPartnerExtraFromBag and RevPartnerBadgeFromBag;
// and as TPlayer.WearFromBag, WearExtraFromBag, WearExtraAtFromBag,
// PartnerWearFromBag, PartnerWearExtraFromBag and PartnerWearExtraAtFromBag.
// What the slot held goes back as TPlayer.TakeOffMainToBag,
// TakeOffExtraToBag, TakeOffSlotItemToBag, PartnerTakeOffMainToBag,
// PartnerTakeOffExtraToBag and PartnerTakeOffSlotItemToBag.
void RevEquipFromBag(TItems& items, player::TPlayer& player, const net::EquipFromBag& put);

// The six answers on the local player of the running program.
void RegisterEquipFromBag(net::TFConnect& connect);

}  // namespace items
