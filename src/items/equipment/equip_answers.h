#pragma once
// The server's answers to the equipment requests (group 23), written into
// the persons' TEquip slots: the worn lists (11, 204), the take-offs of the
// player (12, 210) and his partners (21, 211), the clears (19, 213) and the
// extra-slot swaps (218, 220), and the moves between the bag and the slots
// (16, 17, 22, 208, 209).
#include <cstdint>

namespace actors {
class THuman;
struct TEquip;
struct TThing;
}  // namespace actors
namespace net {
class TFConnect;
class BodyReader;
struct ItemAttributes;
}  // namespace net

namespace items {

// The values a worn item carries into a bag slot, and back.
net::ItemAttributes WornAttributes(const actors::TEquip& worn);
actors::TEquip WornFromBag(const actors::TThing& thing);

// TEquip.Clear: every item field 0 and the picture -1; a main slot also
// blanks the role window's slot picture.
void EquipClear(actors::TEquip& slot, bool main);

// The handlers over a player and the partner rows he leads (rows 1..10 that
// are absent are skipped). RevEquipList takes 11 and 204 (204 also known as
// TEquipManage.RevExtraList). RevEquipSlot takes 12, 210, 19, 213, 21, 211,
// 218 and 220, also known as TEquipManage.RevTakeOff, RevExtraTakeOff
// (RevTakeOffExtra), RevClearSlot (RevClearEquip), RevExtraClear
// (RevClearExtra), RevPartnerTakeOff, RevPartnerExtraTakeOff
// (RevPartnerTakeOffExtra), RevExtraMove (RevSwapExtra) and
// RevPartnerExtraMove (RevPartnerSwapExtra).
void RevEquipList(actors::THuman& player, const net::BodyReader& body);
void RevEquipSlot(actors::THuman& player, actors::THuman* const* partners, const net::BodyReader& body);

class TItems;

// The answers that move an item from the player's or a partner's slots into
// a bag slot (16, 208; partners 22, 209); the put-ons from the bag are in
// equip_from_bag.h. Also known as TEquipManage.RevTakeOffToBag,
// RevExtraOffToBag (RevTakeOffExtraToBag), RevPartnerTakeOffToBag and
// RevPartnerExtraOffToBag (RevPartnerTakeOffExtraToBag).
void RevEquipBag(TItems& items, actors::THuman& player, actors::THuman* const* partners, const net::BodyReader& body);

// The partner panel follows the role window's page, and the player's two
// automatic take-off flags are cleared (after a put-on from the bag).
void RefreshPartnerPanelAndFlags();

// The handlers on the local player of the running program.
void RegisterEquipAnswers(net::TFConnect& connect);

}  // namespace items
