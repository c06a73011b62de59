/*
 * Converts role creation, name checks and profile data to and from the message bodies of groups 9
 * and 10. Each record's Encode and Decode share one byte layout, so a change to one side needs the
 * same change in the other. Group and sub-code take bytes 0 and 1, which is why fields start at 2.
 * The Send functions encode a record and queue the finished bytes on the connection.
 */
#include "net/messages/road/role_messages.h"

#include "base/text_cut.h"
#include "net/message_groups.h"
#include "net/messages/road/road_records.h"
#include "net/protocol.h"

namespace net {

namespace {

constexpr int kProfileBytes = 14;

}  // namespace

CreateRoleRequest CreateRoleRequest::Decode(const BodyReader& body) {
  CreateRoleRequest request;
  request.Sub = body.Sub();
  CreationValues& v = request.Values;
  v.BodyKind = body.U8(2);
  v.LookB = body.U8(4);
  v.LookC = body.U8(5);
  v.LookCode1 = body.U32(6);
  v.LookCode2 = body.U32(10);
  v.Element = body.U8(14);
  // Rows in the order the server reads them: 1, 5, 4, 3, 2.
  v.Points[0] = body.U8(15);
  v.Points[4] = body.U8(16);
  v.Points[3] = body.U8(17);
  v.Points[2] = body.U8(18);
  v.Points[1] = body.U8(19);
  v.Personality = body.U8(20);
  // The fixed part ends at byte 20, so a 21-byte body leaves both passwords unset. Each password
  // is a length byte and its text: a 6-byte first one fills 22 to 27, and the second starts at 28.
  if (body.Size() > 21) {
    request.Password = body.LenText(21);
    if (request.Sub == 1) request.SecondPassword = body.LenText(22 + request.Password->size());
  }
  return request;
}

std::string CreateRoleRequest::Encode() const {
  BodyWriter body(MsgCreateRole, Sub);
  const CreationValues& v = Values;
  // The 0 fills byte 3, which Decode skips; LookC has a single byte on the wire.
  body.U8(v.BodyKind).U8(0).U8(v.LookB).U8(v.LookC & 0xFF).U32(v.LookCode1).U32(v.LookCode2).U8(v.Element);
  body.U8(v.Points[0]).U8(v.Points[4]).U8(v.Points[3]).U8(v.Points[2]).U8(v.Points[1]).U8(v.Personality);
  // An unset password writes nothing, while an empty one still writes its length byte.
  if (Password) body.LenText(*Password);
  if (SecondPassword) body.LenText(*SecondPassword);
  return body.Take();
}

void SendCreateRole(const CreateRoleRequest& request) {
  // Sub-code 2 of this group is the name check, which has a different body.
  if (request.Sub == 1 || request.Sub == 3) FConnect().QueueDirect(request.Encode());
}

void SendRoleNameCheck(const std::string& name) { FConnect().QueueDirect(RoleNameCheck{name}.Encode()); }
void SendProfileText(const std::string& text) { FConnect().QueueDirect(ProfileTextReport{text}.Encode()); }

void SendProfileSettings(const std::array<uint8_t, 5>& settings) {
  FConnect().QueueDirect(ProfileSettingsReport{settings}.Encode());
}

RoleNameCheck RoleNameCheck::Decode(const BodyReader& body) { return {body.Text(2)}; }
std::string RoleNameCheck::Encode() const { return BodyWriter(MsgCreateRole, 2).Text(Name).Take(); }

RoleNameAnswer RoleNameAnswer::Decode(const BodyReader& body) { return {body.U8(2)}; }
std::string RoleNameAnswer::Encode() const { return BodyWriter(MsgCreateRole, 3).U8(Answer).Take(); }

ProfileTextReport ProfileTextReport::Decode(const BodyReader& body) { return {body.LenText(2)}; }
std::string ProfileTextReport::Encode() const {
  // The limit counts bytes, not characters: 13 single-byte characters followed by a two-byte one
  // go out as 13 bytes.
  return BodyWriter(MsgHumanProfile, 1).LenText(base::CutForWire(Text, kProfileBytes)).Take();
}

ProfileSettingsReport ProfileSettingsReport::Decode(const BodyReader& body) {
  ProfileSettingsReport report;
  for (std::size_t i = 0; i < report.Settings.size(); ++i) report.Settings[i] = body.U8(2 + i);
  return report;
}

std::string ProfileSettingsReport::Encode() const {
  BodyWriter body(MsgHumanProfile, 2);
  for (uint8_t value : Settings) body.U8(value);
  return body.Take();
}

PlayerProfileText PlayerProfileText::Decode(const BodyReader& body) { return {body.U32(2), body.LenText(6)}; }
std::string PlayerProfileText::Encode() const { return BodyWriter(MsgHumanProfile, 1).U32(Id).LenText(Text).Take(); }

PlayerProfileByte PlayerProfileByte::Decode(const BodyReader& body) { return {body.Sub(), body.U32(2), body.U8(6)}; }
std::string PlayerProfileByte::Encode() const { return BodyWriter(MsgHumanProfile, Sub).U32(Id).U8(Value).Take(); }

}  // namespace net
