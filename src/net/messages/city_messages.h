#pragma once
// Groups 89 (city structures), 90 (the world village), 92 (building in the
// city) and 93 (the resource shop). The city code prepares most payloads
// itself and sends them behind the two head bytes. Every received body goes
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
