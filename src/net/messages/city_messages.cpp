/*
 * Reads and writes the two list bodies of the world village and sends the city requests. Decoding
 * walks a body by byte offset, checks that an entry fits before storing it and sets Truncated at
 * the first one that does not. Requests leave in two ways: senders registered by group and
 * sub-code queue through the SendCall they are given, while the direct functions queue an encoded
 * body on FConnect().
 */
#include "net/messages/city_messages.h"

#include <string>

#include "net/protocol.h"

namespace net {

namespace {

// The group is fixed at compile time and the sub-code comes from the call, so one instance serves
// every sub-code registered with it.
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

}  // namespace

VillageCityList VillageCityList::Decode(const BodyReader& body) {
  // Count keeps the number the body declares, so after a cut it is larger than Cities.size().
  VillageCityList list{body.U16(2), {}, false};
  std::size_t pos = 4;
  for (std::size_t i = 0; i < list.Count; ++i) {
    // 23 bytes and the two names behind their lengths at 14 and 15 + L1.
    const std::size_t first = pos + 14 < body.Size() ? body.U8(pos + 14) : 0;
    // A length byte outside the body reads as 0; the size check below then fails anyway, because
    // the entry needs at least 23 bytes.
    const std::size_t second = pos + 15 + first < body.Size() ? body.U8(pos + 15 + first) : 0;
    if (pos + 23 + first + second > body.Size()) {
      list.Truncated = true;
      break;
    }
    // With names of 3 and 2 bytes the second length stands at pos + 18, its text at pos + 19 and
    // OrgId at pos + 21, and the entry ends at pos + 28. The last three fields start as 0 and are
    // filled once pos has moved past both names.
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
  // Writes Count as stored, not Cities.size(), so the two must agree for a whole body; a list
  // decoded as truncated is written with its declared count again.
  BodyWriter body(MsgWorldVillage, 1);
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
  // Entries are 521 bytes apart, so two bases start at 3 and 524 and need a body of 1045 bytes.
  for (std::size_t i = 0; i < list.Count; ++i, pos += 1 + kRecordBytes) {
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
  // Record goes out without a length, so it must hold exactly kRecordBytes or the entries after it
  // shift.
  for (const Base& base : Bases) body.U8(base.Number).Bytes(base.Record);
  return body.Take();
}

void SendPreparedCityBody(uint8_t group, uint8_t sub, std::string data) {
  FConnect().QueueDirect(HandedBody{group, sub, std::move(data)}.Encode());
}

void SendCityEntry(uint32_t playerId) { FConnect().QueueDirect(CityEntry{MsgCity, 1, playerId}.Encode()); }

void RegisterCityMessages(TFConnect& connect) {
  Bare<MsgWorldVillage>(connect, {1, 10, 13, 14, 100});
  // Sub-code 103 stays out of the bare list because its body carries one more byte; 32 of MsgCity
  // is kept apart for the same reason.
  connect.RegisterSender(MsgWorldVillage, 103, SendExtra<MsgWorldVillage>);
  Bare<MsgCity>(connect, {2, 11, 31, 36, 42, 202, 203, 205, 206, 207, 208, 209, 210, 211, 250});
  connect.RegisterSender(MsgCity, 32, SendExtra<MsgCity>);
}

}  // namespace net
