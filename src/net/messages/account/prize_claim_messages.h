#pragma once
// Group 21: the prize claim with an account id and its password.
#include <cstdint>
#include <string>

#include "net/field_codec.h"

namespace net {

// 21/1..21/4, client to server; the sub-code is the window's mode. The body
// carries a password: it never reaches a log.
struct PrizeClaim {
  uint8_t Mode = 1;
  std::string AccountId;
  std::string Password;
  static PrizeClaim Decode(const BodyReader& body);
  std::string Encode() const;
};

// 21/1, server to client: open the prize-claim window in a mode.
struct PrizeClaimOpen {
  uint8_t Mode = 0;
  static PrizeClaimOpen Decode(const BodyReader& body);
  std::string Encode() const;
};

// The prize-claim window's claim; an account id or password longer than its
// length byte can announce sends nothing (logged without them).
void SendPrizeClaim(const PrizeClaim& claim);

}  // namespace net
