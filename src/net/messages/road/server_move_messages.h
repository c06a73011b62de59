#pragma once
// Group 46: the answer to a cross-server move, and the cross-server table.
#include <cstdint>
#include <string>

#include "net/field_codec.h"

namespace net {

// 46/1, server to client.
struct ServerMoveReply {
  uint8_t Server = 0;  // not used by the client
  uint8_t Status = 0;
  uint8_t Detail = 0;
  static ServerMoveReply Decode(const BodyReader& body);
  std::string Encode() const;
  bool Succeeded() const;
  // The notice, Big5: success, or the failure with what its two codes add.
  std::string Notice() const;
};

// Whether a scene or a server is a cross-server one: in this system never.
class TCrossServerTable {
 public:
  bool CrossServerCheck(uint16_t /*scene*/) const { return false; }
  bool CrossServerCheckServer(uint16_t /*server*/) const { return false; }
  std::string CrossServerText(uint8_t /*server*/, uint8_t /*kind*/) const { return {}; }
};

// The one table the other subsystems ask.
const TCrossServerTable& CrossServerTable();

}  // namespace net
