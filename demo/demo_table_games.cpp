#include "demo/demo_table_games.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mkdata/sample_table_games.h"
#include "mkdata/sample_tables.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "testkit/server_game_bodies.h"

namespace testkit {

namespace {

// The throws the demo's banker makes, round after round.
constexpr std::array<std::array<uint8_t, 3>, 4> kBankerDice{{{6, 5, 4}, {1, 2, 2}, {3, 3, 6}, {2, 1, 4}}};
constexpr uint8_t kDiceWon = 1, kDiceLost = 2;

std::string TableClick(uint16_t slot) {
  return std::string{char(net::MsgEvent), 1, char(slot & 0xFF), char(slot >> 8)};
}

// The gold a round moves, in the role's purse too.
std::string GoldChange(DemoRole& role, int64_t amount) {
  role.Gold = static_cast<int32_t>(role.Gold + amount);
  return net::BodyWriter(net::MsgMoney, amount >= 0 ? 1 : 2)
      .U32(static_cast<uint32_t>(amount >= 0 ? amount : -amount))
      .Take();
}

uint32_t StakeOf(const std::string& body, size_t at) {
  net::BodyReader reader(body);
  return reader.U32(at);
}

// The big-or-small bets: the banker throws, the side that matches the sum
// wins its stake.
void AnswerDiceBets(LoopbackScript& script, const std::shared_ptr<int>& rounds, const DemoRoleMemory& role) {
  for (uint8_t side : {1, 2})
    script.AnswerWith(BodyPattern(net::MsgDiceBigSmall, side).Size(6), [rounds, side, role](const std::string& body) {
      const std::array<uint8_t, 3>& dice = kBankerDice[static_cast<size_t>((*rounds)++) % kBankerDice.size()];
      const bool big = dice[0] + dice[1] + dice[2] >= 11;
      const bool won = big == (side == 1);
      const uint32_t stake = StakeOf(body, 2);
      return std::vector<std::string>{DiceResult(dice[0], dice[1], dice[2], won ? kDiceWon : kDiceLost, stake),
                                      GoldChange(*role, won ? int64_t{stake} : -int64_t{stake})};
    });
}

// A three-dice throw: the player's dice, the banker's, the result and the
// gold; then the player's phase of the next round. The rounds take turns
// at winning.
void AnswerThreeDiceThrows(LoopbackScript& script, const std::shared_ptr<int>& rounds, const DemoRoleMemory& role) {
  script.AnswerWith(BodyPattern(net::MsgThreeDice, 1).Size(6), [rounds, role](const std::string& body) {
    const bool won = (*rounds)++ % 2 == 0;
    const uint32_t stake = StakeOf(body, 2);
    std::string gold = GoldChange(*role, won ? int64_t{stake} : -int64_t{stake});
    return std::vector<std::string>{
        won ? ThreeDiceThrow(4, 4, 5, 5) : ThreeDiceThrow(2, 2, 3, 3),
        ThreeDicePhase(1),
        won ? ThreeDiceThrow(6, 6, 2, 2) : ThreeDiceThrow(5, 5, 6, 6),
        ThreeDiceResult(won ? 2 : 1),
        std::move(gold),
        ThreeDicePhase(2),
    };
  });
}

}  // namespace

LoopbackScript& AnswerTableGames(LoopbackScript& script, DemoRoleMemory role,
                                 std::shared_ptr<const DemoWhereabouts> where) {
  // The dealers stand in the first scene: the same slots elsewhere are
  // other people's.
  // firstBodies go with the first click only: the lotto's tickets and
  // prizes are the period's, which the client keeps adding to.
  const auto dealer = [&script, where](uint16_t slot, std::vector<std::string> bodies,
                                       std::vector<std::string> firstBodies = {}) {
    auto first = std::make_shared<bool>(true);
    script.AnswerWith(BodyPattern::Exact(TableClick(slot)), [where, bodies, firstBodies, first](const std::string&) {
      if (where && where->Scene != mkdata::kFirstSceneId) return std::vector<std::string>{};
      std::vector<std::string> out = *first ? firstBodies : std::vector<std::string>{};
      *first = false;
      out.insert(out.end(), bodies.begin(), bodies.end());
      return out;
    });
  };
  dealer(mkdata::kDiceDealerSlot, {DiceResult(2, 3, 5, 0, 0)});
  dealer(mkdata::kThreeDiceDealerSlot, {ThreeDicePhase(2)});
  dealer(mkdata::kLottoSellerSlot, {LottoPool(123400)}, {LottoTicket(1, 1, {5, 12, 23, 34, 41})});
  dealer(mkdata::kLottoHostSlot, {LottoDrawn({5, 9, 23, 30, 41, 12})},
         {LottoTicket(7, 1, {5, 12, 23, 34, 41}), LottoTicket(7, 1, {2, 9, 17, 28, 40}), LottoPrize(3, 2, 50000),
          LottoPrize(5, 10, 5000)});
  AnswerDiceBets(script, std::make_shared<int>(0), role);
  AnswerThreeDiceThrows(script, std::make_shared<int>(0), role);
  // A ticket bought costs its hundred gold.
  script.AnswerWith(BodyPattern(net::MsgLotto, 1).Size(7), [role](const std::string&) {
    return std::vector<std::string>{LottoBetResult(3), GoldChange(*role, -100)};
  });
  return script;
}

}  // namespace testkit
