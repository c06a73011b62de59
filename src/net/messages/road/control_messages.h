#pragma once
// Group 0: the client's greeting [0] and the server's disconnect notice.
#include <cstdint>
#include <string>

#include "net/field_codec.h"

namespace net {

class TFConnect;

// Server to client: 0, reason code.
struct DisconnectNotice {
  uint8_t Reason = 0;
  static DisconnectNotice Decode(const BodyReader& body);
  std::string Encode() const;
};

// Client to server: the group byte alone.
std::string ControlGreeting();

// The greeting's sender.
void RegisterControlMessages(TFConnect& connect);

}  // namespace net
