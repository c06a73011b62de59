#pragma once
// Worn equipment of persons: what the equipment operations of THuman share
// with the handlers of the server's equipment messages, and those handlers:
// the other players' main and extra items (5/0, 5/31) and the items put on
// the local player's partners (23/24, 23/207).
#include <cstdint>
#include <span>

#include "actors/persons/sprite_person.h"

namespace net {
class TFConnect;
struct EquipPutOn;
struct EquipRecord;
struct PlayerMainItems;
struct PlayerExtraItems;
}  // namespace net

namespace actors {

class THuman;
class THumManage;

// A worn item as the server's equipment record carries it.
TEquip EquipFromRecord(const net::EquipRecord& record);
// The Item.Dat kind of an item; 0 for an unknown one (record 0).
uint8_t WornItemKind(uint16_t itemId);
// The picture index of the item's picture number for a body kind (0: the
// local player's); -1 when the database or the picture is missing.
int32_t WornItemPicture(uint16_t itemId, uint8_t bodyKind);
// The item's four look codes for body kind (or NPC class) 1..4, written as
// parts 1..4 of the pattern with that part kind. Nothing for an unknown item
// or another body kind.
void PutLookCodes(std::span<uint8_t, kLookPatternSize> pattern, uint16_t itemId, uint8_t bodyKind, uint8_t partKind);

// IsNpcWordClass4Or5 of the person's id: its NPC record's word 81 names
// body set 4 or 5.
bool IsBodyClassFigure(const THuman& person);

// THumManage.RevPlayerMainEquip (5/0): another player in the table is
// dressed anew in its main slots; the local player's own id and players not
// in the table are ignored. An item of a kind outside 1..6 is skipped (and
// logged), the others are worn.
void RevPlayerMainEquip(THumManage& people, const net::PlayerMainItems& worn);
// THumManage.RevPlayerExtraEquip (5/31): the same for the extra slots; a
// slot above 12 is skipped and logged. The look pattern is not touched.
void RevPlayerExtraEquip(THumManage& people, const net::PlayerExtraItems& worn);

// TPlayer.RevPartnerMainEquip (23/24) on the member of the record (the
// player or a follower): kinds 1..6 only, without notice; the ridden
// partner's figure (nullptr when none) takes the bare item too, only when the
// row is the ridden one, and then when the follower has a body-class figure
// or for kinds 3 and 6.
void RevPartnerMainEquip(THuman& follower, THuman* rideFigure, bool riddenRow, const net::EquipPutOn& put);
// TPlayer.RevPartnerExtraEquip (23/207): kinds 11..18; a kind-17 item goes
// to the record's slot, slots 244..248 ignored.
void RevPartnerExtraEquip(THuman& follower, const net::EquipPutOn& put);

// 5/0 and 5/31 on the actor manager of the running program.
void RegisterWornEquipMessages(net::TFConnect& connect);

}  // namespace actors
