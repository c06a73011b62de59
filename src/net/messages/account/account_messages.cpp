/*
 * Builds and parses the bodies of the MsgAccount group and queues its two requests on the
 * connection object. Encode and Decode of a type mirror each other, so a change to the order or
 * width of a field must be made in both. The payload starts at offset 2, after the group byte and
 * the sub-code; no Decode here checks the group byte.
 */
#include "net/messages/account/account_messages.h"

#include <limits>

#include "net/message_groups.h"
#include "net/protocol.h"

namespace net {

void SendPasswordChange(const PasswordChange& change) { FConnect().QueueDirect(change.Encode()); }
void SendRoleDeletion(const RoleDeletion& deletion) { FConnect().QueueDirect(deletion.Encode()); }

PasswordChange PasswordChange::Decode(const BodyReader& body) {
  PasswordChange change;
  std::size_t pos = 2;
  for (std::string* text : {&change.OldPassword, &change.NewPassword, &change.OldSecond, &change.NewSecond}) {
    *text = body.LenText(pos);
    // Steps over the length byte and the text: lengths 4 and 6 move pos from 2 to 7, then 14.
    pos += 1 + text->size();
  }
  return change;
}

std::string PasswordChange::Encode() const {
  BodyWriter body(MsgAccount, 1);
  body.LenText(OldPassword).LenText(NewPassword).LenText(OldSecond).LenText(NewSecond);
  return body.Take();
}

RoleDeletion RoleDeletion::Decode(const BodyReader& body) {
  RoleDeletion deletion;
  deletion.Slot = body.U8(2);
  deletion.Password = body.LenText(3);
  // The slot at 2 and the first length at 3 come before, so a 5-byte password puts this length at
  // 9.
  deletion.SecondPassword = body.LenText(4 + deletion.Password.size());
  return deletion;
}

std::string RoleDeletion::Encode() const {
  return BodyWriter(MsgAccount, 2).U8(Slot).LenText(Password).LenText(SecondPassword).Take();
}

PasswordChangeAnswer PasswordChangeAnswer::Decode(const BodyReader& body) { return {body.U8(2)}; }
std::string PasswordChangeAnswer::Encode() const { return BodyWriter(MsgAccount, 1).U8(Result).Take(); }

RoleDeletionAnswer RoleDeletionAnswer::Decode(const BodyReader& body) {
  RoleDeletionAnswer answer{body.U8(2), std::nullopt};
  // The size is tested first because reading the detail of a 3-byte body would fault.
  if (body.Size() > 3) answer.Detail = body.U8(3);
  return answer;
}

std::string RoleDeletionAnswer::Encode() const {
  BodyWriter body(MsgAccount, 2);
  body.U8(Result);
  if (Detail) body.U8(*Detail);
  return body.Take();
}

AccountPoints AccountPoints::Decode(const BodyReader& body) {
  return {body.Sub(), body.I32(2), body.I32(6), body.Double(10)};
}

std::string AccountPoints::Encode() const {
  return BodyWriter(MsgAccount, Sub).I32(First).I32(Second).Double(Stamp).Take();
}

int32_t AccountPoints::Balance() const {
  // Summed in 64 bits, as 2147483647 + 1 would overflow int32_t; a sum that does not fit gives 0.
  const int64_t sum = int64_t(First) + Second;
  const bool fits = sum >= std::numeric_limits<int32_t>::min() && sum <= std::numeric_limits<int32_t>::max();
  return fits ? static_cast<int32_t>(sum) : 0;
}

AccountValue AccountValue::Decode(const BodyReader& body) {
  const uint8_t sub = body.Sub();
  // Sub-codes 7 and 10 carry one unsigned byte, others four; a missing byte faults, while a cut
  // four-byte field reads 0. Encode must test the same two codes.
  return {sub, sub == 7 || sub == 10 ? int32_t(body.U8(2)) : body.I32(2)};
}

std::string AccountValue::Encode() const {
  BodyWriter body(MsgAccount, Sub);
  if (Sub == 7 || Sub == 10)
    body.U8(static_cast<uint32_t>(Value));
  else
    body.I32(Value);
  return body.Take();
}

}  // namespace net
