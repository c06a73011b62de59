/*
 * Builds, sends and decodes the login requests, and reads the role list that the server answers
 * with. A login starts in LoginRequestOf, which fills the account fields for the chosen sub;
 * SendLogin then adds the key and proof and queues the encoded body. Role records vary in length
 * with the name, so the list is walked record by record. The requests without fields go through
 * registered senders instead.
 */
#include "net/messages/road/login_messages.h"

#include <limits>

#include "base/fault.h"
#include "base/text_cut.h"
#include "net/message_groups.h"
#include "net/messages/road/road_records.h"
#include "net/protocol.h"
#include "platform/system/clock.h"

namespace net {

namespace {

// The bytes of a record besides its name, so a 5-byte name makes a record of 63 bytes.
constexpr std::size_t kRoleFixedBytes = 58;
constexpr uint8_t kLastRoleSlot = 3;
constexpr int kMaxLenText = static_cast<int>(BodyWriter::kMaxLenText);

// The caller has read the name length at at + 1 and checked that the whole record fits. Fields
// after the name are placed from p: a record at 2 with a 4-byte name has p = 8, so its level is
// read there.
RoleRecord DecodeRole(const BodyReader& body, std::size_t at, std::size_t nameLen) {
  RoleRecord role;
  role.Slot = body.U8(at);
  role.Name = body.Text(at + 2, nameLen);
  const std::size_t p = at + 2 + nameLen;
  role.Level = body.U8(p);
  role.Element = body.U8(p + 1);
  role.MaxHp = body.I32(p + 2);
  role.Hp = body.I32(p + 6);
  role.MaxSp = body.I32(p + 10);
  role.Sp = body.I32(p + 14);
  role.Experience = body.I32(p + 18);
  role.Money = body.I32(p + 22);
  role.BodyKind = body.U8(p + 26);
  for (std::size_t i = 0; i < role.LookBytes.size(); ++i) role.LookBytes[i] = body.U8(p + 27 + i);
  role.LookPattern1 = body.I32(p + 30);
  role.LookPattern2 = body.I32(p + 34);
  role.ExpClass = body.U8(p + 38);
  role.Rank = body.U8(p + 39);
  role.Merit = body.I32(p + 40);
  for (std::size_t i = 0; i < role.Equipment.size(); ++i) role.Equipment[i] = body.U16(p + 44 + 2 * i);
  return role;
}

// Must write the fields in the order DecodeRole reads them; LenText supplies the length byte
// before the name.
void EncodeRole(BodyWriter& body, const RoleRecord& role) {
  body.U8(role.Slot).LenText(role.Name).U8(role.Level).U8(role.Element);
  body.I32(role.MaxHp).I32(role.Hp).I32(role.MaxSp).I32(role.Sp).I32(role.Experience).I32(role.Money);
  body.U8(role.BodyKind);
  for (uint8_t look : role.LookBytes) body.U8(look);
  body.I32(role.LookPattern1).I32(role.LookPattern2).U8(role.ExpClass).U8(role.Rank).I32(role.Merit);
  for (uint16_t item : role.Equipment) body.U16(item);
}

}  // namespace

// Skips the first two characters unchecked: "ab123" gives 123. A text of two characters or fewer,
// or one with a non-digit later on, gives 0.
int32_t AccountNumberOf(std::string_view accountText) {
  if (accountText.size() < 2) return 0;
  int64_t value = 0;
  for (char c : accountText.substr(2)) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
    // Tested after each digit, so the 64-bit value cannot overflow however long the text is;
    // 2147483648 already gives 0.
    if (value > std::numeric_limits<int32_t>::max()) return 0;
  }
  return static_cast<int32_t>(value);
}

// For size 120 and key 1 the digits '1', '2', '0' become '0', '3', '1'. The same XOR again
// restores them.
std::string LoginProof(uint32_t itemTableSize, uint8_t key) {
  std::string proof = std::to_string(itemTableSize);
  for (char& digit : proof) digit = static_cast<char>(static_cast<uint8_t>(digit) ^ key);
  return proof;
}

LoginRequest LoginRequest::Decode(const BodyReader& body) {
  LoginRequest request;
  request.Sub = body.Sub();
  std::size_t pos = 2;
  // Sub 1 puts the password length ahead of the fixed fields and the password itself at 11. Any
  // other sub uses two length-prefixed texts: a 4-byte account name and a 6-byte password put the
  // password at 7, the version at 14 and the proof length at 16.
  if (request.Sub == 1) {
    const std::size_t n = body.U8(2);
    request.AccountNo = body.I32(3);
    request.Prefix = body.Text(7, 2);
    request.Version = body.U16(9);
    request.Password = body.Text(11, n);
    pos = 11 + n;
  } else {
    request.AccountText = body.LenText(2);
    pos = 3 + request.AccountText.size();
    request.Password = body.LenText(pos);
    pos += 1 + request.Password.size();
    request.Version = body.U16(pos);
    pos += 2;
  }
  const std::size_t m = body.U8(pos);
  request.Key = body.U8(pos + 1);
  request.Proof = body.Text(pos + 2, m);
  return request;
}

std::string LoginRequest::Encode() const {
  // The cut copy supplies both the length byte and the text, so the two agree and the length fits
  // its byte.
  const std::string password = base::CutForWire(Password, kMaxLenText);
  BodyWriter body(MsgLogin, Sub);
  if (Sub == 1) {
    body.U8(static_cast<uint32_t>(password.size())).I32(AccountNo).FixedText(Prefix, 2).U16(Version).Text(password);
  } else {
    body.LenText(AccountText).LenText(password).U16(Version);
  }
  const std::string proof = base::CutForWire(Proof, kMaxLenText);
  return body.U8(static_cast<uint32_t>(proof.size())).U8(Key).Text(proof).Take();
}

RoleList RoleList::Decode(const BodyReader& body) {
  RoleList list;
  for (std::size_t at = 2; at < body.Size();) {
    const bool headHeld = at + 1 < body.Size();
    const std::size_t nameLen = headHeld ? body.U8(at + 1) : 0;
    // The size test covers the whole record before any field is read: a 5-byte name at 2 needs a
    // body of at least 65 bytes. On failure the roles read so far are kept.
    if (!headHeld || at + nameLen + kRoleFixedBytes > body.Size() || body.U8(at) > kLastRoleSlot) {
      list.Truncated = true;
      break;
    }
    list.Roles.push_back(DecodeRole(body, at, nameLen));
    at += nameLen + kRoleFixedBytes;
  }
  return list;
}

std::string RoleList::Encode() const {
  BodyWriter body(MsgLogin, 1);
  for (const RoleRecord& role : Roles) EncodeRole(body, role);
  return body.Take();
}

LoginRequest LoginRequestOf(uint8_t sub, const std::string& account, const std::string& password) {
  LoginRequest request;
  request.Sub = sub;
  if (sub == 1) {
    // A text under two characters still yields a prefix of full width, with account number 0.
    request.Prefix = account.size() < 2 ? std::string("  ") : account.substr(0, 2);
    request.AccountNo = AccountNumberOf(account);
  } else {
    request.AccountText = account;
  }
  request.Password = password;
  return request;
}

// Takes the request by value, so the key and proof are set on a copy and the caller's request is
// unchanged.
void SendLogin(LoginRequest request, std::optional<uint32_t> itemTableSize) {
  // Best effort: without the item table the proof is empty and the key 0.
  // The key comes from the clock, not the shared random source, so that
  // logging in never shifts the game's own draws.
  if (itemTableSize) {
    // The remainder is 0 to 254. The key travels beside the proof, so the receiver can undo the
    // XOR.
    request.Key = static_cast<uint8_t>(platform::GetClock().TickCount() % 255);
    request.Proof = LoginProof(*itemTableSize, request.Key);
  }
  FConnect().QueueDirect(request.Encode());
}

void SendChooseRole(uint8_t slot) { FConnect().QueueDirect(BodyWriter(MsgLogin, 2).U8(slot).Take()); }

void SendTestAccountPassword(std::string_view password) {
  FConnect().QueueDirect(LoginText{101, base::CutForWire(std::string(password), kMaxLenText)}.Encode());
}

AccountNumber AccountNumber::Decode(const BodyReader& body) { return {body.Sub(), body.I32(2)}; }

std::string AccountNumber::Encode() const { return BodyWriter(MsgLogin, Sub).I32(No).Take(); }

LoginText LoginText::Decode(const BodyReader& body) { return {body.Sub(), body.LenText(2)}; }
std::string LoginText::Encode() const { return BodyWriter(MsgLogin, Sub).LenText(Text).Take(); }

void RegisterLoginMessages(TFConnect& connect) {
  // These subs carry no fields, so one handler serves them all and NewBody gives the whole
  // message.
  for (int sub : {0, 3, 100, 102})
    connect.RegisterSender(MsgLogin, sub, [](const SendCall& call) { call.Queue(call.NewBody().Take()); });
}

}  // namespace net
