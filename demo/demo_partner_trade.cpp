#include "demo/demo_partner_trade.h"

#include <functional>
#include <vector>

#include "base/big5_text.h"
#include "demo/login_scripts.h"
#include "mkdata/sample_tables.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/trade/stall_goods_messages.h"
#include "net/messages/trade/stall_messages.h"

namespace testkit {
namespace {

constexpr std::size_t kInfoBytes = 120;

// The information block the partner pop-up reads: the NPC, HP and SP, the
// five attributes, the level and the friendliness.
std::string InfoBlock(uint16_t npc) {
  std::string block(kInfoBytes, '\0');
  const auto put16 = [&block](std::size_t at, uint16_t v) {
    block[at] = static_cast<char>(v & 0xFF);
    block[at + 1] = static_cast<char>(v >> 8);
  };
  put16(0, npc);
  put16(13, 90), put16(15, 40);
  for (std::size_t k = 0; k < 5; ++k) put16(17 + 2 * k, static_cast<uint16_t>(14 + k));
  block[27] = static_cast<char>(kDemoOfferedPartnerLevel);
  block[35] = 60;
  return block;
}

}  // namespace

net::PartnerOffer DemoPartnerOffer() {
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

net::PartnerStallGoods DemoPartnerStallGoods() {
  net::PartnerStallGoods goods{.SellerId = kDemoSecondPlayerId, .Offered = {}};
  net::PartnerStallGoods::Partner p{.SellerByte = kDemoStallPartnerByte,
                                    .NpcId = mkdata::kDemoMonsterId,
                                    .Price = kDemoStallPartnerPrice,
                                    .Level = kDemoOfferedPartnerLevel,
                                    .Hp = 90,
                                    .MaxHp = 100,
                                    .MaxSp = 50,
                                    .Lives = 3};
  p.Worn.resize(net::PartnerStallGoods::kWorn);
  p.Extra.resize(net::PartnerStallGoods::kExtra);
  p.Info = InfoBlock(mkdata::kDemoMonsterId);
  p.Unread = std::string(net::PartnerStallGoods::kUnreadBytes, '\0');
  goods.Offered.push_back(std::move(p));
  return goods;
}

net::UtensilOffer DemoUtensilOffer() {
  return {.Money = kDemoUtensilTradeGold, .Utensils = {{.ItemId = mkdata::kDemoLoomId, .Wear = 100}}};
}

LoopbackScript& AnswerPartnerAndUtensilTrade(LoopbackScript& script, uint32_t ownId) {
  const auto trade = [](uint8_t sub, uint8_t value) {
    return std::string{char(net::MsgTrade), char(sub), char(value)};
  };
  script.Answer(BodyPattern(net::MsgTrade, 10).U32(2, kDemoSecondPlayerId).Size(6),
                {net::TradePlayer{.Sub = 10, .PlayerId = kDemoSecondPlayerId}.Encode(), DemoPartnerOffer().Encode()});
  script.Answer(BodyPattern::Exact(trade(12, 1)), {net::TradeState{.Sub = 11, .Code = 4}.Encode()});
  script.Answer(BodyPattern(net::MsgTrade, 40).U32(2, kDemoSecondPlayerId).Size(6),
                {net::TradePlayer{.Sub = 40, .PlayerId = kDemoSecondPlayerId}.Encode(), DemoUtensilOffer().Encode()});
  script.Answer(BodyPattern::Exact(trade(42, 1)), {net::TradeState{.Sub = 42, .Code = 4}.Encode()});
  script.Answer(BodyPattern::Exact(trade(42, 2)), {net::TradeState{.Sub = 42, .Code = 3}.Encode()});
  // The second player keeps a partner stall beside the player's own one.
  script.AnswerWith(BodyPattern(net::MsgItem, 60), [](const std::string& body) {
    net::StallOpening stall = net::StallOpening::Decode(net::BodyReader(body));
    stall.Sub = 110;
    stall.StyleOrCount = 1;  // the sign
    net::StallSigns his{.Sub = 111, .Signs = {{kDemoSecondPlayerId, base::Big5Text(kDemoPartnerStallNameUtf8), 1}}};
    return std::vector<std::string>{stall.Encode(), his.Encode()};
  });
  script.Answer(BodyPattern::Exact(std::string{char(net::MsgItem), 61}),
                {net::BodyWriter(net::MsgItem, 112).U32(ownId).Take(),
                 net::BodyWriter(net::MsgItem, 112).U32(kDemoSecondPlayerId).Take()});
  script.Answer(BodyPattern(net::MsgItem, 62).U32(2, kDemoSecondPlayerId).Size(6), {DemoPartnerStallGoods().Encode()});
  // The same for the utensil stall: 23/65 opened (23/130, sign 1) with his
  // utensil stall beside it (23/131), 23/66 closes both, 23/67 shows his goods.
  script.AnswerWith(BodyPattern(net::MsgItem, 65), [](const std::string& body) {
    net::StallOpening stall = net::StallOpening::Decode(net::BodyReader(body));
    stall.Sub = 130;
    stall.StyleOrCount = 1;
    net::StallSigns his{.Sub = 131, .Signs = {{kDemoSecondPlayerId, base::Big5Text(kDemoUtensilStallNameUtf8), 1}}};
    return std::vector<std::string>{stall.Encode(), his.Encode()};
  });
  script.Answer(BodyPattern::Exact(std::string{char(net::MsgItem), 66}),
                {net::BodyWriter(net::MsgItem, 132).U32(ownId).Take(),
                 net::BodyWriter(net::MsgItem, 132).U32(kDemoSecondPlayerId).Take()});
  script.Answer(BodyPattern(net::MsgItem, 67).U32(2, kDemoSecondPlayerId).Size(6), {DemoUtensilStallGoods().Encode()});
  return script;
}

net::UtensilStallGoods DemoUtensilStallGoods() {
  return {
      .SellerId = kDemoSecondPlayerId,
      .Unread = std::string(12, '\0'),
      .Offered = {
          {.Slot = 5, .ItemId = mkdata::kDemoLoomId, .Count = 1, .Wear = 100, .Price = kDemoStallUtensilPrices[0]},
          {.Slot = 9,
           .ItemId = mkdata::kDemoWagonId,
           .Count = 1,
           .Wear = 100,
           .Price = kDemoStallUtensilPrices[1],
           .Hp = 500,
           .Sp = 80},
          {.Slot = 14, .ItemId = mkdata::kDemoBenchId, .Count = 2, .Wear = 100, .Price = kDemoStallUtensilPrices[2]}}};
}

net::SaleNetList DemoSaleList() {
  return {.Amount = kDemoSiteAmount,
          .Entries = {{.Slot = 1, .ItemId = mkdata::kDemoHerbId, .Count = 2, .State = 2},
                      {.Slot = 2, .ItemId = mkdata::kDemoPotionId, .Count = 1, .State = 3},
                      {.Slot = 3, .ItemId = mkdata::kDemoLampId, .Count = 1, .State = 0}}};
}

std::string DemoWebSaleOpen() { return net::BodyWriter(net::MsgItem, 64).Take(); }

LoopbackScript& AnswerWebSaleRequests(LoopbackScript& script, std::function<bool()> opened) {
  const std::string done = net::BodyWriter(net::MsgItem, 65).Take();
  const auto answer = [opened](std::vector<std::string> bodies) {
    return [opened, bodies](const std::string&) { return opened() ? bodies : std::vector<std::string>{}; };
  };
  script.AnswerWith(BodyPattern::Exact(std::string{char(net::MsgItem), 42}), answer({DemoSaleList().Encode(), done}));
  script.AnswerWith(BodyPattern::Exact(std::string{char(net::MsgItem), 44}), answer({done}));
  script.AnswerWith(BodyPattern(net::MsgItem, 43), answer({done}));
  return script;
}

}  // namespace testkit
