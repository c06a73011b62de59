/*
 * Plays the server's side of the second scene's ATM. It builds the clerk's greeting, turns the
 * answer to his question into window openings, and handles the money requests those windows send.
 * The handlers share one account and the role it points to, so a deposit changes the balance that
 * the next greeting shows. A refused request gets an empty list and leaves gold, points and
 * balance as they were.
 */
#include "demo/demo_town_services.h"

#include "demo/demo_talk.h"
#include "mkdata/sample_town_services.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/account/account_messages.h"
#include "net/messages/trade/money_messages.h"
#include "net/messages/trade/purse_messages.h"

namespace testkit {
namespace {

std::string AtmBalanceBody(uint32_t balance) {
  return net::MoneyAmount{net::MsgMoney, 10, static_cast<int32_t>(balance)}.Encode();
}

// The amount follows the group and sub bytes, hence offset 2. It is read as signed, so a negative
// amount arrives as negative and each caller has to turn it down itself.
int32_t AtmAmountOf(const std::string& body) { return net::BodyReader(std::string_view(body)).I32(2); }

}  // namespace

std::vector<std::string> DemoAtmGreeting(const DemoAtmAccount& account) {
  // The clerk stands in the scene's NPC slot of his index: the NPCs before
  // him fill the slots below it.
  return {AtmBalanceBody(account.Balance), ScriptStepOf(6, 3, mkdata::kAtmClerkIndex, 0, 0, mkdata::kAtmSurface)};
}

DemoAtmChoice DemoAtmChoiceOf(const DemoAtmAccount& account, uint8_t answerCode) {
  switch (answerCode) {
    case 30:
      return {{}, {net::BodyWriter(net::MsgItem, 165).U8(1).Take()}};
    case 31:
      return {{}, {net::BodyWriter(net::MsgItem, 165).U8(2).Take()}};
    case 32:
      // The points are read when the answer comes, so those spent in an earlier exchange are
      // already gone from the number sent.
      return {{net::AccountPoints{4, account.Role->Points, 0, 0}.Encode(), DemoExchangeOpening()}, {}};
    default:
      return {};
  }
}

std::string DemoExchangeOpening() { return net::MoneyAmount{net::MsgItem, 200, kDemoExchangeRate}.Encode(); }

LoopbackScript& AnswerAtmRequests(LoopbackScript& script, std::shared_ptr<DemoAtmAccount> account) {
  // The handlers keep copies of this pointer, and all of them move the gold and points of the same
  // role.
  const DemoRoleMemory role = account->Role;
  script.AnswerWith(BodyPattern(net::MsgAtm, 3).Size(6), [account, role](const std::string& body) {
    const int32_t amount = AtmAmountOf(body);
    // With 1000 gold carried and a balance of 5000, a deposit of 300 leaves 700 and 5300, while
    // one of 1001 gets no answer.
    if (amount <= 0 || amount > role->Gold) return std::vector<std::string>{};
    role->Gold -= amount;
    account->Balance += static_cast<uint32_t>(amount);
    return std::vector<std::string>{net::MoneyAmount{net::MsgMoney, 2, amount}.Encode(),
                                    AtmBalanceBody(account->Balance)};
  });
  script.AnswerWith(BodyPattern(net::MsgAtm, 4).Size(6), [account, role](const std::string& body) {
    const int32_t amount = AtmAmountOf(body);
    // The sign is tested before the cast, because -1 as an unsigned number would be 4294967295.
    if (amount <= 0 || static_cast<uint32_t>(amount) > account->Balance) return std::vector<std::string>{};
    role->Gold += amount;
    account->Balance -= static_cast<uint32_t>(amount);
    return std::vector<std::string>{net::MoneyAmount{net::MsgMoney, 1, amount}.Encode(),
                                    AtmBalanceBody(account->Balance)};
  });
  script.AnswerWith(BodyPattern(net::MsgAtm, 5).Size(10), [account](const std::string& body) {
    const net::AtmTransferRequest request = net::AtmTransferRequest::Decode(net::BodyReader(std::string_view(body)));
    if (request.Amount <= 0 || static_cast<uint32_t>(request.Amount) > account->Balance)
      return std::vector<std::string>{};
    // Only the balance pays for a transfer; the carried gold stays, and unlike the deposit and the
    // withdrawal the reply holds no balance body.
    account->Balance -= static_cast<uint32_t>(request.Amount);
    return std::vector<std::string>{net::AtmTransfer{9, request.Amount, request.ReceiverId}.Encode()};
  });
  script.AnswerWith(BodyPattern(net::MsgItem, 109).Size(6), [role](const std::string& body) {
    const int32_t points = AtmAmountOf(body);
    if (points <= 0 || points > role->Points) return std::vector<std::string>{};
    role->Points -= points;
    // At the rate of 100, 3 points bring 300 gold. The reply names both the new total and this
    // gain.
    const int32_t gained = points * kDemoExchangeRate;
    role->Gold += gained;
    return std::vector<std::string>{net::ExchangeDone{role->Gold, gained}.Encode(),
                                    net::AccountPoints{4, role->Points, 0, 0}.Encode()};
  });
  return script;
}

}  // namespace testkit
