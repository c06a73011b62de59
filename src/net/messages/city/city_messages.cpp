/*
 * Builds the requests of the city and world village groups and decodes the two village lists. Most
 * requests are Payload texts without a head, which SendPreparedCityBody later puts behind a group
 * and sub-code. Requests needing no data, or just one extra byte, go through senders registered at
 * start-up instead. The list decoders keep the entries read so far when a body ends early and mark
 * the list truncated.
 */
#include "net/messages/city/city_messages.h"

#include <string>

#include "net/protocol.h"

namespace net {

namespace {

// The group is a template argument, so each instance is a plain function that can be registered;
// the sub-code comes from the call, which lets one instance serve many subs.
template <uint8_t G>
void SendBare(const SendCall& call) {
  call.Queue(BareBody{G, call.Sub()}.Encode());
}

// The extra integer's low byte: 90/103 (1 or 2) and 92/32 (1 to 4).
template <uint8_t G>
void SendExtra(const SendCall& call) {
  call.Queue(ByteBody{G, call.Sub(), static_cast<uint8_t>(call.Extra())}.Encode());
}

template <uint8_t G>
void Bare(TFConnect& connect, std::initializer_list<int> subs) {
  for (int sub : subs) connect.RegisterSender(G, sub, SendBare<G>);
}

// The troops behind a march: the low byte of their total, their number, each group.
void CityMessagesAppendTroops(BodyWriter& body, const std::vector<MarchTroop>& troops) {
  uint32_t total = 0;
  for (const MarchTroop& troop : troops) total += troop.Count;
  // The total is cut to its low byte: groups of 200 and 100 make 300, sent as 44. The group count
  // comes next, ahead of the groups themselves.
  body.U8(total & 0xFF).U8(static_cast<uint32_t>(troops.size()));
  for (const MarchTroop& troop : troops) body.U16(troop.Kind).U8(troop.Count);
}

}  // namespace

VillageCityList VillageCityList::Decode(const BodyReader& body) {
  VillageCityList list{body.U16(2), {}, false};
  std::size_t pos = 4;
  for (std::size_t i = 0; i < list.Count; ++i) {
    // 23 bytes and the two names behind their lengths at 14 and 15 + L1.
    const std::size_t first = pos + 14 < body.Size() ? body.U8(pos + 14) : 0;
    const std::size_t second = pos + 15 + first < body.Size() ? body.U8(pos + 15 + first) : 0;
    // The fixed 23 bytes are 14 of leading fields, two length bytes and 7 trailing bytes. Names of
    // 4 and 6 bytes make an entry of 33. A length byte beyond the body was read as 0 above, and
    // this check then still fails.
    if (pos + 23 + first + second > body.Size()) {
      list.Truncated = true;
      break;
    }
    VillageCity city{body.U16(pos),
                     body.U32(pos + 2),
                     body.U16(pos + 6),
                     body.U16(pos + 8),
                     body.U16(pos + 10),
                     body.U16(pos + 12),
                     body.Text(pos + 15, first),
                     body.Text(pos + 16 + first, second),
                     0,
                     0,
                     0};
    // Moves past both names to the owner's organisation id, military strength and fortified flag,
    // 4 + 2 + 1 bytes, which the 7 added below covers.
    pos += 16 + first + second;
    city.OrgId = body.U32(pos);
    city.Military = body.U16(pos + 4);
    city.Fortified = body.U8(pos + 6);
    pos += 7;
    list.Cities.push_back(std::move(city));
  }
  return list;
}

std::string VillageCityList::Encode() const {
  BodyWriter body(MsgWorldVillage, 1);
  // The count is written as stored, not taken from the vector, so whoever fills the list must set
  // both. After a truncated decode it is larger than the number of cities.
  body.U16(Count);
  for (const VillageCity& city : Cities)
    body.U16(city.Number)
        .U32(city.Owner)
        .U16(city.X)
        .U16(city.Y)
        .U16(city.Value)
        .U16(city.Prosperity)
        .LenBytes(city.Name)
        .LenBytes(city.OrgName)
        .U32(city.OrgId)
        .U16(city.Military)
        .U8(city.Fortified);
  return body.Take();
}

NpcBaseList NpcBaseList::Decode(const BodyReader& body) {
  NpcBaseList list{body.U8(2), {}, false};
  std::size_t pos = 3;
  for (std::size_t i = 0; i < list.Count; ++i, pos += 1 + kRecordBytes) {
    // An entry is 521 bytes, the number and its record, so entries start at 3, 524, 1045 and so
    // on; a partial record is not stored.
    if (pos + 1 + kRecordBytes > body.Size()) {
      list.Truncated = true;
      break;
    }
    list.Bases.push_back({body.U8(pos), body.Text(pos + 1, kRecordBytes)});
  }
  return list;
}

std::string NpcBaseList::Encode() const {
  BodyWriter body(MsgWorldVillage, 10);
  body.U8(Count);
  for (const Base& base : Bases) body.U8(base.Number).Bytes(base.Record);
  return body.Take();
}

std::string BuildingRef::Payload() const { return BodyWriter().U8(Record).U16(Kind).Take(); }
std::string CellRef::Payload() const { return BodyWriter().U8(X).U8(Y).Take(); }
std::string BuildingPlace::Payload() const { return BodyWriter().U16(Kind).U8(X).U8(Y).U8(Orientation).Take(); }
std::string UnitMove::Payload() const { return BodyWriter().U8(Record).U8(X).U8(Y).Take(); }
std::string BuildingItemUse::Payload() const { return BodyWriter().U8(Item).U8(Record).U8(X).U8(Y).Take(); }
std::string OwnerRef::Payload() const { return BodyWriter().U32(Id).Take(); }
std::string ResourceAmounts::Payload() const { return BodyWriter().U32(Ore).U32(Food).Take(); }
std::string TownTactic::Payload() const { return BodyWriter().U8(1).U16(Kind).U8(Tactic).Take(); }

std::string CityFounding::Payload() const {
  return BodyWriter().U16(X).U16(Y).U16(Kind).U8(FortressRecord).U32(PlayerId).Take();
}

std::string CityMarch::Payload() const {
  BodyWriter body;
  body.U16(OwnCity).U16(TargetCity).U8(Kind).U8(Slot);
  CityMessagesAppendTroops(body, Troops);
  return body.Take();
}

// The colony's cell is two single bytes where CityMarch has a 16-bit target city, so the troops
// start at payload offset 6 in both.
std::string ColonyMarch::Payload() const {
  BodyWriter body;
  body.U16(OwnCity).U8(X).U8(Y).U8(Kind).U8(Slot);
  CityMessagesAppendTroops(body, Troops);
  return body.Take();
}

std::string CityRef::Payload() const { return BodyWriter().U16(Number).Take(); }
std::string SiegeSlotRef::Payload() const { return BodyWriter().U8(Slot).Take(); }
std::string StructResourceBuy::Payload() const { return BodyWriter().U8(1).U8(Kind).U8(Record).Take(); }
std::string StructJobFinish::Payload() const { return BodyWriter().U8(1).U8(Job).Take(); }

// The payload must not already contain the head, because HandedBody is given the group and
// sub-code separately.
void SendPreparedCityBody(uint8_t group, uint8_t sub, std::string data) {
  FConnect().QueueDirect(HandedBody{group, sub, std::move(data)}.Encode());
}

void SendCityEntry(uint32_t playerId) { FConnect().QueueDirect(CityEntry{MsgCity, 1, playerId}.Encode()); }

// Subs 103 and 32 are registered apart from the bare lists because their bodies carry the call's
// extra byte.
void RegisterCityMessages(TFConnect& connect) {
  Bare<MsgWorldVillage>(connect, {1, 10, 13, 14, 100});
  connect.RegisterSender(MsgWorldVillage, 103, SendExtra<MsgWorldVillage>);
  Bare<MsgCity>(connect, {2, 11, 31, 36, 42, 202, 203, 205, 206, 207, 208, 209, 210, 211, 250});
  connect.RegisterSender(MsgCity, 32, SendExtra<MsgCity>);
}

}  // namespace net
