#pragma once
// Group 1: the login and relay servers' answers while the player logs in, and
// the notice that a human has gone offline. Server to client only.
#include <cstdint>
#include <optional>
#include <string>

#include "net/field_codec.h"
#include "net/messages/road/road_records.h"

namespace net {

// 1/1
struct HumanOffline {
  uint32_t Id = 0;
  static HumanOffline Decode(const BodyReader& body);
  std::string Encode() const;
};

// 1/3
struct CreationStart {
  bool NoPassword = false;
  std::optional<uint8_t> SecondValue;  // present only without the no-password flag
  static CreationStart Decode(const BodyReader& body);
  std::string Encode() const;
};

// 1/8 (role) and 1/10 (account)
struct LockNotice {
  uint8_t Sub = 8;
  int32_t Seconds = 0;
  static LockNotice Decode(const BodyReader& body);
  std::string Encode() const;
  // Whole days begun: seconds div 86400, plus one.
  int32_t Days() const;
};

// 1/9: the rest of the body goes to the main form.
LoginGate DecodeLoginGate(const BodyReader& body);
std::string EncodeLoginGate(const LoginGate& gate);

// 1/11: 0 hides the phone-lock window, 1 shows it.
struct PhoneLock {
  uint8_t State = 0;
  static PhoneLock Decode(const BodyReader& body);
  std::string Encode() const;
};

}  // namespace net
