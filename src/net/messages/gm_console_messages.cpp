#include "net/messages/gm_console_messages.h"

#include "base/service.h"
#include "net/protocol.h"
#include "seams/player.h"
#include "seams/tools.h"

namespace net {

std::string GmReply::Encode() const {
  return BodyWriter(MsgGmCommand, 3).U32(OwnId).U16(Slot).U32(PlayerId).Double(Time).Text(Text).Take();
}

std::string GmBroadcast::Encode() const { return BodyWriter(MsgGmCommand, 6).U32(OwnId).Text(Text).Take(); }

std::optional<std::string> MonitorTracePayload(uint8_t page, uint32_t id, uint16_t flags) {
  if (flags == 0) return std::nullopt;
  if (id > kMonitorIdModulus) id %= kMonitorIdModulus;
  BodyWriter payload;
  return payload.U8(page).U32(id).U16(flags).Take();
}

void RegisterGmConsoleMessages(TFConnect& connect) {
  // The mail target is target D of the game-master target object.
  connect.RegisterSender(MsgGmCommand, 1, [](const SendCall& call) {
    const uint32_t target = base::Service<seams::Tools>().Targets().D;
    call.Queue(BodyWriter(MsgGmCommand, 1).U32(target).U32(base::Service<seams::LocalPlayer>().Id()));
  });
  connect.RegisterSender(MsgGmCommand, 3, [](const SendCall& call) {
    const seams::GmReplySlot reply = base::Service<seams::Tools>().CurrentReply();
    call.Queue(
        GmReply{base::Service<seams::LocalPlayer>().Id(), reply.Slot, reply.PlayerId, reply.Time, reply.Text}.Encode());
  });
  connect.RegisterSender(MsgGmCommand, 4, [](const SendCall& call) {
    seams::Tools& tools = base::Service<seams::Tools>();
    call.Queue(BodyWriter(MsgGmCommand, 4)
                   .U32(base::Service<seams::LocalPlayer>().Id())
                   .U32(tools.Targets().D)
                   .Text(tools.ControlText(seams::Tools::Control::StrEdit)));
  });
  for (int sub : {1, 2, 3, 4, 5, 101, 102, 103, 201})
    connect.RegisterSender(MsgMonitor, sub, [](const SendCall& call) {
      call.Queue(BodyWriter(MsgMonitor, call.Sub()).Bytes(base::Service<seams::Tools>().MonitorRequest()));
    });
}

}  // namespace net
