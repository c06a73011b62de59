#pragma once
// Group 0: the client's greeting [0] and the server's disconnect notice.
#include <cstdint>
#include <string>
#include <string_view>

#include "net/field_codec.h"

namespace net {

class TFConnect;

// Server to client: 0, reason code.
struct DisconnectNotice {
  uint8_t Reason = 0;
  static DisconnectNotice Decode(const BodyReader& body);
  std::string Encode() const;
};

enum class DisconnectButtons { CloseOnly, BackAndExit, UpdateAndExit };

struct DisconnectReason {
  int Code = 255;
  std::string_view Text;  // UTF-8 source text
  bool TextShown = true;  // shown to every player, not only to ids 5..16
  DisconnectButtons Buttons = DisconnectButtons::CloseOnly;
};

// The row of a reason code; codes without a row (0, 39, above 75) give the
// default row, code 255.
DisconnectReason LookUpDisconnectReason(uint8_t code);
// The window line (Big5) for the local player's id.
std::string DisconnectLine(const DisconnectReason& reason, uint32_t playerId);

// Client to server: the group byte alone.
std::string ControlGreeting();

void RegisterControlMessages(TFConnect& connect);

}  // namespace net
