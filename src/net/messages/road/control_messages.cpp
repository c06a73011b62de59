/*
 * Codes group 0, which has no sub byte: the greeting is the group byte alone, and a disconnect
 * notice puts its reason at offset 1, where other groups hold the sub.
 */
#include "net/messages/road/control_messages.h"

#include "net/message_groups.h"
#include "net/protocol.h"

namespace net {

DisconnectNotice DisconnectNotice::Decode(const BodyReader& body) { return {body.U8(1)}; }

std::string DisconnectNotice::Encode() const { return BodyWriter(MsgControl, Reason).Take(); }

std::string ControlGreeting() { return BodyWriter(MsgControl).Take(); }

void RegisterControlMessages(TFConnect& connect) {
  connect.RegisterSender(MsgControl, kNoSub, [](const SendCall& call) { call.Queue(ControlGreeting()); });
}

}  // namespace net
