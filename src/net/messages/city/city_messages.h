#pragma once
// Groups 89 (city structures), 90 (the world village), 92 (building in the
// city) and 93 (the resource shop), and the city windows' two group-23
// requests. The city code keeps most requests as payloads of the records
// below and sends them behind the two head bytes. Every received body goes
// whole to the city managers, which read it by its sub-code.
#include <cstdint>
#include <string>
#include <vector>

#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/plain_bodies.h"

namespace net {

class TFConnect;

// A head and a prepared payload (or none): every client body of these groups
// but 92/1 and 90/15, 16, and every server body but 90/26..28, whole to
// `TStructManage.RevStructure` (89), the world village's handler of its sub
// (90) or `TStructManage.RevCityMessage` (92).
using StructBody = HandedBody;
using VillageBody = HandedBody;
using CityBody = HandedBody;
using ResourceShopBody = HandedBody;
// 92/1: the local player's id, entering the city system.
using CityEntry = IdBody;

// 90/15 and 90/16 sent: a soldier's (or its army kind's) retreat, the
// fighter's grid cell, queued whole by the fight's retreat buttons. 90/26..28
// received: the retreat notices, the same cell (unused by 28); a body without
// it is malformed.
struct SoldierRetreat {
  uint8_t Sub = 15;
  uint8_t Column = 0;
  uint8_t Row = 0;
  static SoldierRetreat Decode(const BodyReader& body) { return {body.Sub(), body.U8(2), body.U8(3)}; }
  std::string Encode() const { return BodyWriter(MsgWorldVillage, Sub).U8(Column).U8(Row).Take(); }
};

// One city of the world village's list (90/1): the city number, its owner,
// cell, value and prosperity, the owner's name and organisation, military
// strength and the fortified flag.
struct VillageCity {
  uint16_t Number = 0;
  uint32_t Owner = 0;
  uint16_t X = 0, Y = 0;
  uint16_t Value = 0;
  uint16_t Prosperity = 0;
  std::string Name;
  std::string OrgName;
  uint32_t OrgId = 0;
  uint16_t Military = 0;
  uint8_t Fortified = 0;
  bool operator==(const VillageCity&) const = default;
};

// 90/1: the city list (`TWorldVillageManage.RevCityList`). The list ends at
// an entry the body does not hold whole, or when the count runs out; an
// entry cut short marks the list truncated, and its handler stores the
// whole entries, then faults. City numbers and cells are the handler's to check.
struct VillageCityList {
  uint16_t Count = 0;
  std::vector<VillageCity> Cities;
  bool Truncated = false;
  static VillageCityList Decode(const BodyReader& body);
  std::string Encode() const;
};

// 90/10: the NPC bases (`TWorldVillageManage.RevNpcBases`): a count, then
// entries of a base number and its 520-byte record, kept unread; truncated
// as 90/1 is.
struct NpcBaseList {
  static constexpr std::size_t kRecordBytes = 520;
  struct Base {
    uint8_t Number = 0;
    std::string Record;
    bool operator==(const Base&) const = default;
  };
  uint8_t Count = 0;
  std::vector<Base> Bases;
  bool Truncated = false;
  static NpcBaseList Decode(const BodyReader& body);
  std::string Encode() const;
};

// ---- the prepared payloads
// The structure manager keeps a request's payload as its `OutText`, the
// world village as its `OutBody`, the windows as texts of their own, and
// sends it behind the two head bytes of the request's sub-code.

// A building's record number and kind: 92/4 deleted, 5 upgraded, 6 and 10
// repaired, 7 its job cancelled, 9 its fire put out, 16 searched.
struct BuildingRef {
  uint8_t Record = 0;
  uint16_t Kind = 0;
  std::string Payload() const;
};

// A map cell: 92/12 a road placed, 90/17 the colony asked for.
struct CellRef {
  uint8_t X = 0, Y = 0;
  std::string Payload() const;
};

// 92/3: a building placed: its kind, cell and orientation.
struct BuildingPlace {
  uint16_t Kind = 0;
  uint8_t X = 0, Y = 0;
  uint8_t Orientation = 0;
  std::string Payload() const;
};

// 92/37: a soldier unit moved: its record and the new cell.
struct UnitMove {
  uint8_t Record = 0;
  uint8_t X = 0, Y = 0;
  std::string Payload() const;
};

// 92/40 a building moved and 92/41 a job finished at once: the item used,
// the record and the cell.
struct BuildingItemUse {
  uint8_t Item = 0;
  uint8_t Record = 0;
  uint8_t X = 0, Y = 0;
  std::string Payload() const;
};

// A player's id: 92/1 the local player entering, 92/35 the owner of the city
// watched, 90/32 the owner of the city visited.
struct OwnerRef {
  uint32_t Id = 0;
  std::string Payload() const;
};

// 93/1 bought and 93/2 sold: the ore and food amounts.
struct ResourceAmounts {
  uint32_t Ore = 0;
  uint32_t Food = 0;
  std::string Payload() const;
};

// 90/33: the town tactic window's choice: a 1, the row's kind and the tactic.
struct TownTactic {
  uint16_t Kind = 0;
  uint8_t Tactic = 0;
  std::string Payload() const;
};

// 90/5: a city founded: the cell, the fortress kind, the fortress record and
// the founder.
struct CityFounding {
  uint16_t X = 0, Y = 0;
  uint16_t Kind = 0;
  uint8_t FortressRecord = 0;
  uint32_t PlayerId = 0;
  std::string Payload() const;
};

// A troop group a march takes: its kind and count.
struct MarchTroop {
  uint16_t Kind = 0;
  uint8_t Count = 0;
};

// 90/4 an attack and 90/6 a defence: the own city, the target city, the
// march kind and slot; then the troops: the low byte of their total, their
// number, and each group.
struct CityMarch {
  uint16_t OwnCity = 0;
  uint16_t TargetCity = 0;
  uint8_t Kind = 0;
  uint8_t Slot = 0;
  std::vector<MarchTroop> Troops;
  std::string Payload() const;
};

// 90/18: a colony attacked: the own city, the colony's cell, the march kind
// and slot, the troops as 90/4 has them.
struct ColonyMarch {
  uint16_t OwnCity = 0;
  uint8_t X = 0, Y = 0;
  uint8_t Kind = 0;
  uint8_t Slot = 0;
  std::vector<MarchTroop> Troops;
  std::string Payload() const;
};

// 90/3: a city removed, by its number.
struct CityRef {
  uint16_t Number = 0;
  std::string Payload() const;
};

// A siege slot: 90/9 its attack cancelled, 90/12 its siege war entered.
struct SiegeSlotRef {
  uint8_t Slot = 0;
  std::string Payload() const;
};

// 23/151: resources bought for a building's repair (kind 5) or upgrade
// (kind 6): a 1, the kind and the building's record.
struct StructResourceBuy {
  uint8_t Kind = 0;
  uint8_t Record = 0;
  std::string Payload() const;
};

// 23/147: a city job finished at once: a 1 and the job slot.
struct StructJobFinish {
  uint8_t Job = 0;
  std::string Payload() const;
};

// 90/11: an NPC base visited, by its number.
using NpcBaseVisit = IdBody;
// 92/32: the city mode's byte; 92/11, 92/2 and the other bare requests.
using CityByte = ByteBody;
using CitySignal = BareBody;

// 90/40: a new city's site proposed (`RevNewCitySite`): the cell.
struct CitySiteOffer {
  uint8_t X = 0, Y = 0;
  static CitySiteOffer Decode(const BodyReader& body) { return {body.U8(2), body.U8(3)}; }
  std::string Encode() const { return BodyWriter(MsgWorldVillage, 40).U8(X).U8(Y).Take(); }
};

// The world village's handler a received sub-code reaches: 100 shares the
// handler of 2, 101 that of 3.
constexpr uint8_t VillageHandlerSub(uint8_t sub) {
  if (sub == 100) return 2;
  if (sub == 101) return 3;
  return sub;
}

// The payload the city code prepared (the structure manager's, the world
// village's and the windows' request texts) behind its two head bytes.
void SendPreparedCityBody(uint8_t group, uint8_t sub, std::string data);
// 92/1: entering the city system with the local player's id.
void SendCityEntry(uint32_t playerId);

// The builders of these groups that need only the sub-code and the extra integer.
void RegisterCityMessages(TFConnect& connect);

}  // namespace net
