#pragma once
// Group 63: the account login, the role list and the choice of a role, and the
// application for a test account.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/field_codec.h"
#include "net/messages/road/road_records.h"

namespace net {

class TFConnect;

inline constexpr uint16_t ClientProtocolVersion = 1027;

// 63/1 (login by account number) and 63/4 (login by account name), client to
// server. The proof is the item table's size in decimal digits, each XOR Key.
struct LoginRequest {
  uint8_t Sub = 1;
  int32_t AccountNo = 0;    // 63/1
  std::string Prefix;       // 63/1: two characters
  std::string AccountText;  // 63/4
  std::string Password;
  uint16_t Version = ClientProtocolVersion;
  uint8_t Key = 0;
  std::string Proof;
  static LoginRequest Decode(const BodyReader& body);
  std::string Encode() const;
};

// The account number part of an account id: the decimal digits after the
// two-letter prefix; 0 when they are not a number that fits.
int32_t AccountNumberOf(std::string_view accountText);
// The proof text of a login: each decimal digit of the size XOR key.
std::string LoginProof(uint32_t itemTableSize, uint8_t key);

// 63/1, server to client: role records to the end of the body. A record cut
// short, or with a slot above 3, ends the list as truncated.
struct RoleList {
  std::vector<RoleRecord> Roles;
  bool Truncated = false;
  static RoleList Decode(const BodyReader& body);
  std::string Encode() const;
};

// 63/2 and 63/101 (server to client): an account number. 63/2 (client to
// server): the role slot, in the same position as a single byte.
struct AccountNumber {
  uint8_t Sub = 2;
  int32_t No = 0;
  static AccountNumber Decode(const BodyReader& body);
  std::string Encode() const;
};

// 63/100 (server to client) and 63/101 (client to server): a length byte and a
// text, the offered account id or the new password.
struct LoginText {
  uint8_t Sub = 100;
  std::string Text;
  static LoginText Decode(const BodyReader& body);
  std::string Encode() const;
};

// The request of an account text: 63/1 splits it into the two-character
// prefix (two blanks for a shorter text) and the account number, 63/4
// carries it whole.
LoginRequest LoginRequestOf(uint8_t sub, const std::string& account, const std::string& password);
// 63/1 and 63/4 of the login window's account and password; the proof of
// the item table's size and its random key are added here (none without the
// table).
void SendLogin(LoginRequest request, std::optional<uint32_t> itemTableSize);
// 63/2: the role slot chosen.
void SendChooseRole(uint8_t slot);
// 63/101: the test account's new password.
void SendTestAccountPassword(std::string_view password);

// The bare login requests (63/0, 3, 100, 102).
void RegisterLoginMessages(TFConnect& connect);

}  // namespace net
