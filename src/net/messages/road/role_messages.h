#pragma once
// Group 9: creating a role on the account. Group 10: a player's profile text
// and profile settings bytes.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "net/field_codec.h"
#include "net/messages/road/road_records.h"

namespace net {

// 9/1 and 9/3, client to server. 9/1 carries both passwords unless the account
// creates without them; 9/3 carries the test-account password alone.
struct CreateRoleRequest {
  uint8_t Sub = 1;
  CreationValues Values;
  std::optional<std::string> Password;
  std::optional<std::string> SecondPassword;
  static CreateRoleRequest Decode(const BodyReader& body);
  std::string Encode() const;
};

// 9/2, client to server.
struct RoleNameCheck {
  std::string Name;
  static RoleNameCheck Decode(const BodyReader& body);
  std::string Encode() const;
};

// 9/3, server to client: 0 accepted, 1 already used, 2 not allowed.
struct RoleNameAnswer {
  uint8_t Answer = 0;
  static RoleNameAnswer Decode(const BodyReader& body);
  std::string Encode() const;
};

// 10/1, client to server.
struct ProfileTextReport {
  std::string Text;
  static ProfileTextReport Decode(const BodyReader& body);
  std::string Encode() const;
};

// 10/2, client to server.
struct ProfileSettingsReport {
  std::array<uint8_t, 5> Settings{};
  static ProfileSettingsReport Decode(const BodyReader& body);
  std::string Encode() const;
};

// 10/1, server to client.
struct PlayerProfileText {
  uint32_t Id = 0;
  std::string Text;
  static PlayerProfileText Decode(const BodyReader& body);
  std::string Encode() const;
};

// 10/2 and 10/3, server to client.
struct PlayerProfileByte {
  uint8_t Sub = 2;
  uint32_t Id = 0;
  uint8_t Value = 0;
  static PlayerProfileByte Decode(const BodyReader& body);
  std::string Encode() const;
};

// 9/1 and 9/3 of the creation window's values and passwords; another
// sub-code sends nothing.
void SendCreateRole(const CreateRoleRequest& request);
// 9/2: the name typed.
void SendRoleNameCheck(const std::string& name);
// 10/1 (cut to its byte limit on a whole character) and 10/2: the local
// player's profile text and settings.
void SendProfileText(const std::string& text);
void SendProfileSettings(const std::array<uint8_t, 5>& settings);

}  // namespace net
