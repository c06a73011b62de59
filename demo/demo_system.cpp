/*
 * Registers handlers on the loopback script for switches, the quiz question, prize claims and the
 * password change, and builds the bodies that the demo sends unasked. The switch handlers share
 * one array of four states, so a change made through one shows in the next answer of another; the
 * remaining handlers keep no changing state.
 */
#include "demo/demo_system.h"

#include <array>
#include <memory>

#include "base/big5_text.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/account/account_messages.h"
#include "net/messages/account/prize_claim_messages.h"
#include "net/messages/road/control_messages.h"
#include "net/messages/tools/game_master_messages.h"

namespace testkit {

std::string DemoSwitchStates(uint8_t pk, uint8_t joinFight, uint8_t trade, uint8_t channels) {
  return net::BodyWriter(net::MsgOptions, 2).U8(pk).U8(joinFight).U8(trade).U8(channels).Take();
}

LoopbackScript& AnswerSystemOptions(LoopbackScript& script) {
  // PK, join fight, trade and the channel byte, as the world entry sent them.
  auto states = std::make_shared<std::array<uint8_t, 4>>(std::array<uint8_t, 4>{1, 1, 1, kDemoChannelBits});
  for (uint8_t sub : {1, 2, 4}) {
    // Places follow the order of the 33/2 body: sub 1 goes to 0, sub 2 to 1 and sub 4 to 2. Sub 3
    // is left out because its byte, at place 3, is stored without a reply.
    const size_t at = sub == 4 ? 2 : sub - 1;
    script.AnswerWith(BodyPattern(net::MsgOptions, sub).Size(3), [states, at](const std::string& body) {
      (*states)[at] = static_cast<uint8_t>(body[2]);
      return std::vector<std::string>{DemoSwitchStates((*states)[0], (*states)[1], (*states)[2], (*states)[3])};
    });
  }
  // The server keeps the player's channel switches and answers nothing.
  script.AnswerWith(BodyPattern(net::MsgOptions, 3).Size(3), [states](const std::string& body) {
    (*states)[3] = static_cast<uint8_t>(body[2]);
    return std::vector<std::string>{};
  });
  return script.AnswerWith(BodyPattern(net::MsgPlayerState, 17).Size(3),
                           [](const std::string&) { return std::vector<std::string>{}; });
}

std::string DemoDisconnectNotice() { return net::DisconnectNotice{0}.Encode(); }

std::string DemoServerQuestion() {
  net::ServerQuestion q;
  q.Source = 1;
  q.Question = base::Big5Text("村口的老樹有幾百年了?");
  // The order matters: kDemoRightAnswer counts from 1, so 3 stands for the third entry here.
  q.Answers = {base::Big5Text("一百年"), base::Big5Text("兩百年"), base::Big5Text("三百年"), base::Big5Text("不知道")};
  return q.Encode();
}

LoopbackScript& AnswerServerQuestion(LoopbackScript& script) {
  return script.AnswerWith(BodyPattern(net::MsgGameMaster, 1).Size(7), [](const std::string& body) {
    // The choice is read from the single byte at offset 3: a 3 gives verdict 1, any other value 0.
    const bool right = static_cast<uint8_t>(body[3]) == kDemoRightAnswer;
    return std::vector<std::string>{net::QuestionResult{true, static_cast<uint8_t>(right ? 1 : 0)}.Encode()};
  });
}

std::string DemoPrizeClaimOpen() { return net::PrizeClaimOpen{1}.Encode(); }

LoopbackScript& AnswerPrizeClaim(LoopbackScript& script) {
  for (uint8_t sub = 1; sub <= 4; ++sub)
    script.Answer(BodyPattern(net::MsgPrizeClaim, sub), {net::BodyWriter(net::MsgEvent, 55).U8(7).U8(0).Take()});
  return script;
}

// The handler owns its copy of the password, so the caller's string needn't outlive this call.
LoopbackScript& AnswerPasswordChange(LoopbackScript& script, std::string accountPassword) {
  return script.AnswerWith(
      BodyPattern(net::MsgAccount, 1), [password = std::move(accountPassword)](const std::string& body) {
        const net::PasswordChange change = net::PasswordChange::Decode(net::BodyReader(body));
        // Neither result alters the stored password, so the same old password still matches on a
        // repeated request.
        const uint8_t result = change.OldPassword == password ? kDemoPasswordKept : kDemoOldPasswordWrong;
        return std::vector<std::string>{net::PasswordChangeAnswer{result}.Encode()};
      });
}

}  // namespace testkit
