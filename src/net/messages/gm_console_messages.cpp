/*
 * Builds the game-master console's bodies and queues them directly on the shared connection, with
 * no registered sender between. Callers pass in every value, and texts go last, behind the
 * fixed-width fields.
 */
#include "net/messages/gm_console_messages.h"

#include "net/protocol.h"

namespace net {

std::string GmReply::Encode() const {
  return BodyWriter(MsgGmCommand, 3).U32(OwnId).U16(Slot).U32(PlayerId).Double(Time).Text(Text).Take();
}

std::string GmBroadcast::Encode() const { return BodyWriter(MsgGmCommand, 6).U32(OwnId).Text(Text).Take(); }

std::optional<std::string> MonitorTracePayload(uint8_t page, uint32_t id, uint16_t flags) {
  // Without flags there is no payload, so the caller has to test the result before using it.
  if (flags == 0) return std::nullopt;
  if (id > kMonitorIdModulus) id %= kMonitorIdModulus;
  // This writer gets no group or sub-code, so the result is bare parameters of the kind
  // SendMonitorRequest puts behind its own head.
  BodyWriter payload;
  return payload.U8(page).U32(id).U16(flags).Take();
}

void SendGmPlayerQuery(uint32_t playerId, uint32_t ownId) {
  FConnect().QueueDirect(BodyWriter(MsgGmCommand, 1).U32(playerId).U32(ownId).Take());
}

void SendGmReply(const GmReply& reply) { FConnect().QueueDirect(reply.Encode()); }
void SendGmBroadcast(const GmBroadcast& broadcast) { FConnect().QueueDirect(broadcast.Encode()); }

void SendGmMail(uint32_t ownId, uint32_t playerId, std::string_view text) {
  FConnect().QueueDirect(BodyWriter(MsgGmCommand, 4).U32(ownId).U32(playerId).Text(text).Take());
}

void SendMonitorRequest(uint8_t sub, std::string_view params) {
  FConnect().QueueDirect(BodyWriter(MsgMonitor, sub).Bytes(params).Take());
}

}  // namespace net
