/*
 * Scripts the second player's side of the partner and utensil trades. A request naming him is
 * answered with a body naming him in turn and then his offer, and each fixed three-byte decision
 * with a state code. The answers are built once, at registration, and nothing here checks that a
 * request came before a decision.
 */
#include "testkit/demo_partner_trade.h"

#include "net/field_codec.h"
#include "net/message_groups.h"
#include "testkit/login_scripts.h"
#include "testkit/mkdata/sample_tables.h"

namespace testkit {
namespace {

constexpr std::size_t kInfoBytes = 120;

// The information block the partner pop-up reads: the NPC, HP and SP, the
// five attributes, the level and the friendliness.
std::string InfoBlock(uint16_t npc) {
  // Zero filled first, so every offset not set below reads as 0.
  std::string block(kInfoBytes, '\0');
  const auto put16 = [&block](std::size_t at, uint16_t v) {
    block[at] = static_cast<char>(v & 0xFF);
    block[at + 1] = static_cast<char>(v >> 8);
  };
  put16(0, npc);
  put16(13, 90), put16(15, 40);
  // The five attributes take offsets 17, 19, 21, 23 and 25 with the values 14 to 18, ending just
  // before the level byte at 27.
  for (std::size_t k = 0; k < 5; ++k) put16(17 + 2 * k, static_cast<uint16_t>(14 + k));
  block[27] = static_cast<char>(kDemoOfferedPartnerLevel);
  block[35] = 60;
  return block;
}

}  // namespace

net::PartnerOffer DemoPartnerOffer() {
  // The kind and level stand here and again in the information block; both take them from the same
  // constants, so the two places agree.
  net::PartnerOffer offer{.Money = kDemoPartnerTradeGold,
                          .KindId = mkdata::kDemoMonsterId,
                          .A = kDemoOfferedPartnerLevel,
                          .Values = {{100, 90, 50, 40}}};
  offer.B = 60;  // the value byte
  offer.C = 3;   // lives
  // No worn item, no extra item, then the information block.
  offer.Rest = std::string(1, '\0') + InfoBlock(mkdata::kDemoMonsterId);
  return offer;
}

net::UtensilOffer DemoUtensilOffer() {
  return {.Money = kDemoUtensilTradeGold, .Utensils = {{.ItemId = mkdata::kDemoLoomId, .Wear = 100}}};
}

LoopbackScript& AnswerPartnerAndUtensilTrade(LoopbackScript& script) {
  const auto trade = [](uint8_t sub, uint8_t value) { return std::string{char(net::MsgTrade), char(sub), char(value)}; };
  // The player's id starts at byte 2, after group and sub, and its 4 bytes make up the size of 6.
  script.Answer(BodyPattern(net::MsgTrade, 10).U32(2, kDemoSecondPlayerId).Size(6),
                {net::TradePlayer{.Sub = 10, .PlayerId = kDemoSecondPlayerId}.Encode(), DemoPartnerOffer().Encode()});
  script.Answer(BodyPattern::Exact(trade(12, 1)), {net::TradeState{.Sub = 11, .Code = 4}.Encode()});
  script.Answer(BodyPattern(net::MsgTrade, 40).U32(2, kDemoSecondPlayerId).Size(6),
                {net::TradePlayer{.Sub = 40, .PlayerId = kDemoSecondPlayerId}.Encode(), DemoUtensilOffer().Encode()});
  script.Answer(BodyPattern::Exact(trade(42, 1)), {net::TradeState{.Sub = 42, .Code = 4}.Encode()});
  script.Answer(BodyPattern::Exact(trade(42, 2)), {net::TradeState{.Sub = 42, .Code = 3}.Encode()});
  return script;
}

}  // namespace testkit
