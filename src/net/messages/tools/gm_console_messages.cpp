/*
 * Builds the outgoing bodies of the console and the monitor and queues them on the connection.
 * Console bodies get their group and sub-code when the writer is created, so their Send functions
 * queue the encoded result unchanged. The monitor's payload builders write parameters alone, with
 * no head; SendMonitorRequest puts the group and sub-code in front, so a payload must go out under
 * the sub-code whose layout it has.
 */
#include "net/messages/tools/gm_console_messages.h"

#include "net/protocol.h"

namespace net {

std::string GmReply::Encode() const {
  return BodyWriter(MsgGmCommand, 3).U32(OwnId).U16(Slot).U32(PlayerId).Double(Time).Text(Text).Take();
}

std::string GmBroadcast::Encode() const { return BodyWriter(MsgGmCommand, 6).U32(OwnId).Text(Text).Take(); }

std::optional<std::string> MonitorTracePayload(uint8_t page, uint32_t id, uint16_t flags) {
  if (flags == 0) return std::nullopt;
  // The test is strictly above, so 4,500,000 itself goes out unchanged while 4,500,001 becomes 1.
  if (id > kMonitorIdModulus) id %= kMonitorIdModulus;
  BodyWriter payload;
  return payload.U8(page).U32(id).U16(flags).Take();
}

std::string MonitorWatchPayload(uint16_t on) { return BodyWriter().U16(on).Take(); }
std::string MonitorIdPayload(uint32_t id) { return BodyWriter().U32(id).Take(); }

std::string MonitorAddressPayload(const std::array<uint8_t, 4>& parts) {
  BodyWriter payload;
  for (uint8_t part : parts) payload.U8(part);
  return payload.Take();
}

// Writes the zero flags itself, because MonitorTracePayload returns nothing for flags 0.
std::string MonitorTraceStopPayload(uint8_t page, uint32_t id) { return BodyWriter().U8(page).U32(id).U16(0).Take(); }
std::string MonitorIncreasePayload(uint8_t kind) { return BodyWriter().U8(kind).Take(); }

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
