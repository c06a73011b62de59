#pragma once
// The demo server's services south of the second scene's market row. The
// ATM's clerk answers a click with the role's ATM balance (26/10) and his
// question of the ATM's three uses; the choice opens the deposit window
// (23/165 with 1), the transfer window (23/165 with 2) or the points
// exchange (23/200 with its rate).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "demo/login_scripts.h"
#include "testkit/loopback_server.h"

namespace testkit {

inline constexpr uint32_t kDemoAtmBalance = 5000;
inline constexpr int32_t kDemoExchangeRate = 100;

// The role's ATM account as the server keeps it between the answers, and
// the role whose gold and points it moves.
struct DemoAtmAccount {
  DemoRoleMemory Role;
  uint32_t Balance = kDemoAtmBalance;
};

// The clerk's answer to his click: the balance and his question.
std::vector<std::string> DemoAtmGreeting(const DemoAtmAccount& account);
// The answer to his question (the 20/9 code: 30 + the line picked): the
// deposit and the transfer window open as the next step, whose close ends
// his event; the exchange, whose close lets no step go on, opens at once
// after the role's points (35/4, which it checks), and the next step asked
// for ends the event. Nothing for a closed question or an unknown code.
struct DemoAtmChoice {
  std::vector<std::string> Now, Steps;
};
DemoAtmChoice DemoAtmChoiceOf(const DemoAtmAccount& account, uint8_t answerCode);
// The exchange's opening, with the demo's rate (23/200).
std::string DemoExchangeOpening();

// The ATM's requests: a deposit (29/3) and a withdrawal (29/4) move the
// carried gold (26/2, 26/1) and set the balance (26/10); a transfer (29/5)
// to a player is answered with 26/9, one larger than the balance with
// nothing; an exchange (23/109) spends the points, names the new carried
// gold (23/201) and the points left (35/4). It takes no fee: the role uses
// the ATM of the house whose owner he is (the window shows no fee either).
LoopbackScript& AnswerAtmRequests(LoopbackScript& script, std::shared_ptr<DemoAtmAccount> account);

}  // namespace testkit
