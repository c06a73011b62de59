#pragma once
// Group 35: a role's password and second password, changed in the game (35/1)
// or given to confirm a role's deletion (35/2), the server's answers, the
// account's points, the mall bonus and referral results. The bodies the client
// sends carry passwords: they are never logged.
#include <cstdint>
#include <optional>
#include <string>

#include "net/field_codec.h"

namespace net {

// 35/1, client to server.
struct PasswordChange {
  std::string OldPassword, NewPassword, OldSecond, NewSecond;
  static PasswordChange Decode(const BodyReader& body);
  std::string Encode() const;
};

// 35/2, client to server; the slot is the sender's extra argument.
struct RoleDeletion {
  uint8_t Slot = 0;
  std::string Password, SecondPassword;
  static RoleDeletion Decode(const BodyReader& body);
  std::string Encode() const;
};

// 35/1, server to client: the change's result.
struct PasswordChangeAnswer {
  uint8_t Result = 0;
  static PasswordChangeAnswer Decode(const BodyReader& body);
  std::string Encode() const;
};

// 35/2, server to client: the deletion's result, then the role slot (result 1)
// or an error code (result 5), when the body holds it.
struct RoleDeletionAnswer {
  static constexpr uint8_t kLastSlot = 3;
  uint8_t Result = 0;
  std::optional<uint8_t> Detail;
  static RoleDeletionAnswer Decode(const BodyReader& body);
  std::string Encode() const;
};

// 35/4 and 35/9, server to client: two point counts and a date-time the client
// does not use.
struct AccountPoints {
  uint8_t Sub = 4;
  int32_t First = 0;
  int32_t Second = 0;
  double Stamp = 0;
  static AccountPoints Decode(const BodyReader& body);
  std::string Encode() const;
  // The sum; 0 when it passes the signed 32-bit range.
  int32_t Balance() const;
};

// 35/7, 35/10 and 35/12..14, server to client: one byte (7, 10) or one amount.
struct AccountValue {
  uint8_t Sub = 7;
  int32_t Value = 0;
  static AccountValue Decode(const BodyReader& body);
  std::string Encode() const;
};

// The scene whose own points display takes the balance, unless the player holds the mark.
inline constexpr uint16_t kPointsScene = 10105;
inline constexpr uint16_t kPointsSceneMark = 13000;

// 35/1: the password change window's four passwords.
void SendPasswordChange(const PasswordChange& change);
// 35/2: the role slot being deleted and the role password window's passwords.
void SendRoleDeletion(const RoleDeletion& deletion);

}  // namespace net
