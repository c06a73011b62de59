/*
 * Applies the server's group 22 bodies to the map NPCs held by the people service. Each handler
 * decodes its body, passes the slot through OccupiedSlot, and calls the service only if an NPC
 * stands there, so a late body for an emptied slot has no effect. The codecs below the handlers
 * also build the event NPC question that the client sends. Registration ties sub-codes to
 * handlers, and two of them share one.
 */
#include "net/messages/scene/npc_state_messages.h"

#include <algorithm>
#include <optional>
#include <string>

#include "base/fault.h"
#include "base/service.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "seams/actors_people.h"

namespace net {

namespace {

constexpr uint16_t kLightedNpc = 38010;
// A map NPC walks at speed byte / 8 x 0.16 pixels per millisecond.
constexpr double kSpeedStep = 0.16 / 8;

seams::People& Npcs() { return base::Service<seams::People>(); }

// The slot of a body whose NPC is there; nothing for an empty slot.
std::optional<int> OccupiedSlot(uint16_t slot) {
  // A slot above 100 is a fault in the body and throws, while an empty slot is normal and ends the
  // handler quietly.
  if (slot > kLastMapNpcSlot) throw RangeFault("map NPC slot " + std::to_string(slot));
  if (Npcs().MapNpcId(slot) == 0) return std::nullopt;
  return slot;
}

void RevMove(const BodyReader& body) {
  const NpcPoint point = NpcPoint::Decode(body);
  const auto slot = OccupiedSlot(point.Slot);
  if (!slot) return;
  Npcs().SetNpcMoveTarget(*slot, point.X, point.Y);
  // Speed 8 gives 0.16 pixels per millisecond and 16 gives 0.32. Zero must skip the call, since it
  // means the present speed stays.
  if (point.Speed != 0) Npcs().SetNpcSpeed(*slot, point.Speed * kSpeedStep);
}

void RevPlace(const BodyReader& body) {
  const NpcPoint point = NpcPoint::Decode(body);
  if (const auto slot = OccupiedSlot(point.Slot)) Npcs().SetNpcPosition(*slot, point.X, point.Y);
}

void RevFollowTimed(const BodyReader& body) {
  const NpcSeconds timed = NpcSeconds::Decode(body);
  const auto slot = OccupiedSlot(timed.Slot);
  if (!slot) return;
  Npcs().SetFollowNpcTimedState(*slot, timed.Milliseconds());
  // This handler serves both 22/3 and 22/10, so the sub-code is tested again here: 22/10 sets the
  // same timed state but starts no spot light.
  if (body.Sub() == 3 && Npcs().MapNpcId(*slot) == kLightedNpc) Npcs().StartSpotLight(*slot);
}

void RevBaseTimed(const BodyReader& body) {
  const NpcSeconds timed = NpcSeconds::Decode(body);
  if (const auto slot = OccupiedSlot(timed.Slot)) Npcs().SetNpcTimedState(*slot, timed.Milliseconds());
}

void RevDisplayState(const BodyReader& body) {
  const NpcByte state = NpcByte::Decode(body);
  if (const auto slot = OccupiedSlot(state.Slot)) Npcs().SetNpcDisplayState(*slot, state.Value);
}

}  // namespace

void SendEventNpcQuestions(std::span<const MapNpcState> npcs) {
  // Entries past the last slot are ignored: 150 entries ask about the first 100 at most.
  const std::size_t last = std::min<std::size_t>(npcs.size(), kLastMapNpcSlot);
  for (std::size_t i = 0; i < last; ++i) {
    const MapNpcState& npc = npcs[i];
    if (npc.Id < 20000 || npc.Id > 20999 || npc.State != 1) continue;
    // The span counts from 0 and slots from 1, so npcs[0] is asked about as slot 1.
    FConnect().QueueDirect(NpcByte{1, static_cast<uint16_t>(i + 1), 0}.Encode());
  }
}

NpcByte NpcByte::Decode(const BodyReader& body) { return {body.Sub(), body.U16(2), body.U8(4)}; }
std::string NpcByte::Encode() const { return BodyWriter(MsgNpcState, Sub).U16(Slot).U8(Value).Take(); }

NpcPoint NpcPoint::Decode(const BodyReader& body) {
  NpcPoint point{body.Sub(), body.U16(2), body.U16(4), body.U16(6), 0};
  // The speed byte is read for 22/2 alone, because a 22/5 body ends with Y at offset 7. Encode
  // makes the same distinction.
  if (point.Sub == 2) point.Speed = body.U8(8);
  return point;
}
std::string NpcPoint::Encode() const {
  BodyWriter body(MsgNpcState, Sub);
  body.U16(Slot).U16(X).U16(Y);
  if (Sub == 2) body.U8(Speed);
  return body.Take();
}

// The bytes from offset 6 on are kept unparsed so that Encode can write them back behind the
// seconds.
NpcSeconds NpcSeconds::Decode(const BodyReader& body) { return {body.Sub(), body.U16(2), body.U16(4), body.Text(6)}; }
std::string NpcSeconds::Encode() const {
  return BodyWriter(MsgNpcState, Sub).U16(Slot).U16(Seconds).Bytes(Unread).Take();
}

NpcTwoBytes NpcTwoBytes::Decode(const BodyReader& body) { return {body.U16(2), body.U8(4), body.U8(5)}; }
std::string NpcTwoBytes::Encode() const { return BodyWriter(MsgNpcState, 9).U16(Slot).U8(First).U8(Second).Take(); }

MapObjectState MapObjectState::Decode(const BodyReader& body) { return {body.U8(2), body.U16(3), body.U8(5)}; }
std::string MapObjectState::Encode() const { return BodyWriter(MsgNpcState, 12).U8(Kind).U16(Index).U8(Value).Take(); }

void RegisterNpcStateMessages(TFConnect& connect) {
  connect.RegisterReceiver(MsgNpcState, 2, RevMove);
  connect.RegisterReceiver(MsgNpcState, 3, RevFollowTimed);
  connect.RegisterReceiver(MsgNpcState, 5, RevPlace);
  connect.RegisterReceiver(MsgNpcState, 6, RevDisplayState);
  connect.RegisterReceiver(MsgNpcState, 10, RevFollowTimed);
  connect.RegisterReceiver(MsgNpcState, 11, RevBaseTimed);
}

}  // namespace net
