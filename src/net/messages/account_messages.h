#pragma once
// Group 35: a role's password and second password, changed in the game (35/1)
// or given to confirm a role's deletion (35/2), and the server's answer to the
// change. The bodies carry passwords: they are never logged.
#include <cstdint>
#include <string>

#include "net/field_codec.h"
#include "seams/shell_login.h"

namespace net {

class TFConnect;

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

void RegisterAccountMessages(TFConnect& connect);

}  // namespace net
