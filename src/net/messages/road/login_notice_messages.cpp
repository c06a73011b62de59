/*
 * Codes the server's login-time answers, mostly fixed fields from offset 2 on. The creation start
 * is the exception: its second byte depends on the first.
 */
#include "net/messages/road/login_notice_messages.h"

#include "net/message_groups.h"
#include "net/protocol.h"

namespace net {

HumanOffline HumanOffline::Decode(const BodyReader& body) { return {body.U32(2)}; }
std::string HumanOffline::Encode() const { return BodyWriter(MsgLoginNotice, 1).U32(Id).Take(); }

CreationStart CreationStart::Decode(const BodyReader& body) {
  CreationStart start;
  // Any nonzero flag byte means no role password; only 0 carries the second.
  start.NoPassword = body.U8(2) != 0;
  // SecondValue is set even when the byte is cut off; it then holds 0.
  if (!start.NoPassword) start.SecondValue = body.U8(3);
  return start;
}

std::string CreationStart::Encode() const {
  BodyWriter body(MsgLoginNotice, 3);
  // Writes 1 for any flag value that was read as set, so a received 5 is not reproduced.
  body.U8(NoPassword ? 1 : 0);
  if (SecondValue) body.U8(*SecondValue);
  return body.Take();
}

LockNotice LockNotice::Decode(const BodyReader& body) { return {body.Sub(), body.I32(2)}; }
std::string LockNotice::Encode() const { return BodyWriter(MsgLoginNotice, Sub).I32(Seconds).Take(); }
// 0 to 86399 seconds give 1 day, and 86400 give 2.
int32_t LockNotice::Days() const { return Seconds / 86400 + 1; }

// The text has no length byte; it runs from offset 5 to the end of the body.
LoginGate DecodeLoginGate(const BodyReader& body) { return {body.U16(2), body.U8(4), body.Text(5)}; }

std::string EncodeLoginGate(const LoginGate& gate) {
  return BodyWriter(MsgLoginNotice, 9).U16(gate.Value).U8(gate.Flag).Text(gate.Text).Take();
}

PhoneLock PhoneLock::Decode(const BodyReader& body) { return {body.U8(2)}; }
std::string PhoneLock::Encode() const { return BodyWriter(MsgLoginNotice, 11).U8(State).Take(); }

}  // namespace net
