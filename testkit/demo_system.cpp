/*
 * Keeps the three switches of the system window and answers a click on one of them with the states
 * of all three and the channel byte. The handlers share one array, so each answer also carries the
 * earlier clicks on the other two.
 */
#include "testkit/demo_system.h"

#include <array>
#include <memory>

#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/control_messages.h"

namespace testkit {

std::string DemoSwitchStates(uint8_t pk, uint8_t joinFight, uint8_t trade) {
  return net::BodyWriter(net::MsgOptions, 2).U8(pk).U8(joinFight).U8(trade).U8(kDemoChannelBits).Take();
}

LoopbackScript& AnswerSystemOptions(LoopbackScript& script) {
  // PK, join fight, trade, as the world entry sent them.
  auto states = std::make_shared<std::array<uint8_t, 3>>(std::array<uint8_t, 3>{1, 1, 1});
  for (uint8_t sub : {1, 2, 4}) {
    // Subs 1 and 2 use slots 0 and 1, and sub 4 uses slot 2; sub 3 is no switch here.
    const size_t at = sub == 4 ? 2 : sub - 1;
    script.AnswerWith(BodyPattern(net::MsgOptions, sub).Size(3), [states, at](const std::string& body) {
      (*states)[at] = static_cast<uint8_t>(body[2]);
      return std::vector<std::string>{DemoSwitchStates((*states)[0], (*states)[1], (*states)[2])};
    });
  }
  // Matched, but with no bodies to send back.
  return script.AnswerWith(BodyPattern(net::MsgPlayerState, 17).Size(3),
                           [](const std::string&) { return std::vector<std::string>{}; });
}

std::string DemoDisconnectNotice() { return net::DisconnectNotice{0}.Encode(); }

}  // namespace testkit
