#pragma once
// Group 199 (the game-master console and its manager) and group 200 (the
// monitor). The console and the monitor send their requests typed; every
// server body goes whole to the console's manager or the monitor, which read
// it by its sub-code.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "net/message_groups.h"
#include "net/messages/plain_bodies.h"

namespace net {

using GmCommandBody = HandedBody;
using MonitorBody = HandedBody;

// 199/3: a reply slot's record.
struct GmReply {
  uint32_t OwnId = 0;
  uint16_t Slot = 0;
  uint32_t PlayerId = 0;
  double Time = 0;
  std::string Text;
  static GmReply Decode(const BodyReader& body) {
    return {body.U32(2), body.U16(6), body.U32(8), body.Double(12), body.Text(20)};
  }
  std::string Encode() const;
};

// 199/6: a broadcast of the console's timed rows.
struct GmBroadcast {
  uint32_t OwnId = 0;
  std::string Text;
  static GmBroadcast Decode(const BodyReader& body) { return {body.U32(2), body.Text(6)}; }
  std::string Encode() const;
};

// Whether a running broadcast row sends again: more than its minutes have
// passed since it last sent (or started).
constexpr bool BroadcastDue(uint32_t now, uint32_t lastSent, uint32_t minutes) {
  return now - lastSent > minutes * 60000u;
}

// 200/103's payload for a player page: the page, the id (above 4,500,000 sent
// modulo 4,500,000) and the trace flags; flags 0 set nothing.
inline constexpr uint32_t kMonitorIdModulus = 4500000;
std::optional<std::string> MonitorTracePayload(uint8_t page, uint32_t id, uint16_t flags);

// The monitor's other payloads: 200/1 the server watch on (1) or off (0),
// 200/101 a player id, 200/102 the four parts of an address, 200/103 a
// page's trace stopped (its id sent as it is, no flags), 200/201 the count
// raised (1..3).
std::string MonitorWatchPayload(uint16_t on);
std::string MonitorIdPayload(uint32_t id);
std::string MonitorAddressPayload(const std::array<uint8_t, 4>& parts);
std::string MonitorTraceStopPayload(uint8_t page, uint32_t id);
std::string MonitorIncreasePayload(uint8_t kind);

// 199/1: whether a player is on line, asked by the game master (his own id
// after the player's).
void SendGmPlayerQuery(uint32_t playerId, uint32_t ownId);
void SendGmReply(const GmReply& reply);
void SendGmBroadcast(const GmBroadcast& broadcast);
// 199/4: a letter of the game master to a player.
void SendGmMail(uint32_t ownId, uint32_t playerId, std::string_view text);
// 200/sub: the monitor's prepared request behind the two head bytes.
void SendMonitorRequest(uint8_t sub, std::string_view params);

}  // namespace net
