/*
 * Converts the line-up bodies between bytes and structs. Offsets count from the start of the body,
 * whose first two bytes are the group and the sub-code, so the first field sits at 2. The list
 * decoders take the smaller of the announced count and the number of whole records that fit, so
 * too large a count adds no entries. Sub-codes 11, 12 and 13 have a different struct for each
 * direction, and the one used must match the direction.
 */
#include "net/messages/fight/lineup_messages.h"

#include <algorithm>

#include "net/message_groups.h"

namespace net {

SupportNpcList SupportNpcList::Decode(const BodyReader& body) {
  SupportNpcList list;
  list.Count = body.U8(2);
  // Three bytes precede the four-byte records, so a 12-byte body fits (12 - 3) / 4 = 2. The size
  // test keeps the unsigned subtraction from wrapping on a shorter body.
  const std::size_t fit = body.Size() > 3 ? (body.Size() - 3) / 4 : 0;
  // Every entry the body holds: the window skips unknown NPCs before it
  // counts its ten records.
  const std::size_t n = std::min(static_cast<std::size_t>(list.Count), fit);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t at = 3 + 4 * i;
    list.Entries.push_back({body.U16(at), body.U8(at + 2), body.U8(at + 3)});
  }
  return list;
}

std::string SupportNpcList::Encode() const {
  BodyWriter body(MsgBattleOrgan, 11);
  // Writes the stored Count, not the size of Entries, so code that fills a list by hand has to set
  // Count too.
  body.U8(Count);
  for (const Entry& e : Entries) body.U16(e.NpcId).U8(e.Level).U8(e.Flag);
  return body.Take();
}

ForbiddenNpcList ForbiddenNpcList::Decode(const BodyReader& body) {
  ForbiddenNpcList list;
  list.Count = body.U8(2);
  list.Mode = body.U8(3);
  const std::size_t fit = body.Size() > 4 ? (body.Size() - 4) / 2 : 0;
  // Here the window's ten places are a limit as well: with 12 ids announced and present, Ids holds
  // 10 while Count stays 12.
  const std::size_t n = std::min({static_cast<std::size_t>(list.Count), fit, kLineupEntries});
  for (std::size_t i = 0; i < n; ++i) list.Ids.push_back(body.U16(4 + 2 * i));
  return list;
}

std::string ForbiddenNpcList::Encode() const {
  BodyWriter body(MsgBattleOrgan, 12);
  body.U8(Count).U8(Mode);
  for (uint16_t id : Ids) body.U16(id);
  return body.Take();
}

LineupOpen LineupOpen::Decode(const BodyReader& body) { return {body.U8(2)}; }
std::string LineupOpen::Encode() const { return BodyWriter(MsgBattleOrgan, 13).U8(Places).Take(); }

std::string SupportSelection::Encode() const {
  BodyWriter body(MsgBattleOrgan, 11);
  body.U8(static_cast<uint32_t>(Entries.size()));
  for (const Entry& e : Entries) body.U16(e.NpcId).U8(e.Index);
  return body.Take();
}

SupportSelection SupportSelection::Decode(const BodyReader& body) {
  SupportSelection s;
  // Records take three bytes here, against four in the received 86/11. An 8-byte body gives (8 -
  // 3) / 3 = 1 entry and its last two bytes are ignored.
  const std::size_t n = std::min<std::size_t>(body.U8(2), body.Size() > 3 ? (body.Size() - 3) / 3 : 0);
  for (std::size_t i = 0; i < n; ++i) s.Entries.push_back({body.U16(3 + 3 * i), body.U8(5 + 3 * i)});
  return s;
}

std::string PartnerAssignment::Encode() const {
  BodyWriter body(MsgBattleOrgan, 12);
  body.U8(static_cast<uint32_t>(NpcIds.size()));
  for (uint16_t id : NpcIds) body.U16(id);
  return body.Take();
}

PartnerAssignment PartnerAssignment::Decode(const BodyReader& body) {
  PartnerAssignment p;
  const std::size_t n = std::min<std::size_t>(body.U8(2), body.Size() > 3 ? (body.Size() - 3) / 2 : 0);
  for (std::size_t i = 0; i < n; ++i) p.NpcIds.push_back(body.U16(3 + 2 * i));
  return p;
}

std::string LineupClose::Encode() const { return BodyWriter(MsgBattleOrgan, 13).U8(SceneRunning).Take(); }
LineupClose LineupClose::Decode(const BodyReader& body) { return {body.U8(2)}; }

StrategyMark StrategyMark::Decode(const BodyReader& body) { return {body.U16(2)}; }
std::string StrategyMark::Encode() const { return BodyWriter(MsgActivity, 31).U16(MarkId).Take(); }

std::string HealAllRequest() { return BodyWriter(MsgActivity, 21).Take(); }

std::string LineupSignal(uint8_t sub) { return BodyWriter(MsgBattleOrgan, sub).Take(); }

}  // namespace net
