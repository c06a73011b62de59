/*
 * Answers the second player's side of partner and utensil trades, of his two stalls and of the web
 * consignment sale, all as message bodies built on the spot. AnswerPartnerAndUtensilTrade
 * registers handlers that share one TDeals record: an offer message fills it, the agreement
 * empties it into the finished trade, and stall purchases mark what is sold. The handlers also
 * change the gold in the shared role, so later checks see what earlier trades left. The Demo...
 * functions build his fixed offers and goods, and the finishing helpers read the same constants so
 * that both agree. AnswerWebSaleRequests stands apart from this state and asks a callback whether
 * the sale is open.
 */
#include "demo/demo_partner_trade.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "base/big5_text.h"
#include "demo/demo_shops.h"
#include "demo/demo_trade.h"
#include "demo/login_scripts.h"
#include "mkdata/sample_tables.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/items/bag_messages.h"
#include "net/messages/partners/partner_list_messages.h"
#include "net/messages/trade/money_messages.h"
#include "net/messages/trade/stall_goods_messages.h"
#include "net/messages/trade/stall_messages.h"

namespace testkit {
namespace {

constexpr std::size_t kInfoBytes = 120;

// The information block the partner pop-up reads: the NPC, HP and SP, the
// five attributes, the level and the friendliness.
std::string InfoBlock(uint16_t npc) {
  // Bytes that no line below writes stay zero. The highest offset written is 35, well inside the
  // block.
  std::string block(kInfoBytes, '\0');
  // Writes low byte first: 300 is 0x012C, so 0x2C goes to `at` and 0x01 to `at + 1`.
  const auto put16 = [&block](std::size_t at, uint16_t v) {
    block[at] = static_cast<char>(v & 0xFF);
    block[at + 1] = static_cast<char>(v >> 8);
  };
  put16(0, npc);
  put16(13, 90), put16(15, 40);
  // The five attributes take offsets 17, 19, 21, 23 and 25 with the values 14 to 18, which ends
  // just before the level at 27.
  for (std::size_t k = 0; k < 5; ++k) put16(17 + 2 * k, static_cast<uint16_t>(14 + k));
  block[27] = static_cast<char>(kDemoOfferedPartnerLevel);
  block[35] = 60;
  return block;
}

// His partner joining the player's (15/1), with the values his offer and his
// stall show.
std::string HisPartnerJoins(uint32_t ownId) {
  // These values repeat by hand what InfoBlock and DemoPartnerOffer show: friendliness 60, 3 lives
  // and attributes 14 to 18. Change them together, or the partner that joins differs from the one
  // on offer.
  net::PartnerJoinValues values;
  values.PartnerKind = 1;
  // Attrs is filled from index 1, so k - 1 gives Attrs[1] the 14 that InfoBlock puts at offset 17.
  for (std::size_t k = 1; k <= 5; ++k) values.Attrs[k] = static_cast<uint16_t>(14 + (k - 1));
  values.Level = kDemoOfferedPartnerLevel;
  values.Friendliness = 60;
  values.Lives = 3;
  return values.Encode(ownId, mkdata::kDemoMonsterId);
}

// Sub 1 announces gold coming into the purse and sub 2 gold leaving it, with a positive amount
// either way. It only builds the message; the callers change role.Gold themselves, beside each
// call.
std::string Gold(uint8_t sub, int32_t amount) { return net::MoneyAmount{net::MsgMoney, sub, amount}.Encode(); }

// What each side laid down in the partner and utensil trades, kept for the
// agreement, and what his stalls have sold.
struct TDeals {
  net::PartnerTradeOffer Partner;
  int32_t UtensilGold = 0;
  std::vector<uint8_t> UtensilSlots;
  // The two sold records outlast a trade: a new request clears the offers above but not these, so
  // goods bought once stay off his stalls.
  bool PartnerSold = false;
  DemoStallSales UtensilsSold;
};

// The finished partner trade as the server carries it out: the player's
// partner and gold go, his partner and gold come.
std::vector<std::string> PartnerTradeDone(TDeals& deals, DemoRole& role, uint32_t ownId) {
  std::vector<std::string> bodies{net::TradeState{.Sub = 11, .Code = 4}.Encode()};
  // Taking the offer out leaves an empty one behind, so a second agreement can't remove the same
  // partner and gold again.
  const net::PartnerTradeOffer own = std::exchange(deals.Partner, {});
  // Slot 0 means that the player offered no partner, only gold or nothing.
  if (own.Slot != 0) bodies.push_back(net::BodyWriter(net::MsgPartner, 2).U32(ownId).U8(own.Slot).Take());
  // The amount is held against the purse as it is before his gold comes in.
  if (own.Money > 0 && own.Money <= role.Gold) {
    bodies.push_back(Gold(2, own.Money));
    role.Gold -= own.Money;
  }
  bodies.push_back(HisPartnerJoins(ownId));
  bodies.push_back(Gold(1, kDemoPartnerTradeGold));
  role.Gold += kDemoPartnerTradeGold;
  return bodies;
}

// The finished utensil trade: the player's utensils and gold go, his loom and
// gold come.
std::vector<std::string> UtensilTradeDone(TDeals& deals, DemoRole& role) {
  std::vector<std::string> bodies{net::TradeState{.Sub = 42, .Code = 4}.Encode()};
  // The exchange empties the kept list while the loop runs over the old one. A slot for which
  // TakeAll gives 0 had nothing to hand over and sends no message.
  for (uint8_t slot : std::exchange(deals.UtensilSlots, {}))
    if (const uint8_t count = role.Bag.TakeAll(slot)) bodies.push_back(net::BagSlotChange{9, slot, count, 0}.Encode());
  if (const int32_t own = std::exchange(deals.UtensilGold, 0); own > 0 && own <= role.Gold) {
    bodies.push_back(Gold(2, own));
    role.Gold -= own;
  }
  // The loop reads a member of a temporary offer directly, which keeps the whole temporary alive
  // until the loop ends. Reaching the list through a function call instead would not give that
  // guarantee.
  for (const net::UtensilOffer::Utensil& u : DemoUtensilOffer().Utensils)
    bodies.push_back(
        net::BagItemGained{{0, u.ItemId, 1, {.Wear = u.Wear, .ExtInt = u.ExtInt, .ExtWordA = u.ExtWordA}}}.Encode());
  bodies.push_back(Gold(1, kDemoUtensilTradeGold));
  role.Gold += kDemoUtensilTradeGold;
  return bodies;
}

// His partner bought from his stall (23/63 with its byte): it joins the
// player's and its price leaves the purse; sold once.
std::vector<std::string> PartnerBought(const std::string& body, TDeals& deals, DemoRole& role, uint32_t ownId) {
  const net::BodyReader reader{std::string_view(body)};
  // The body is group, sub, the 32-bit seller and one partner byte, 7 bytes in all. The size is
  // tested before byte 6 is read, and a refusal returns no bodies and changes nothing.
  if (deals.PartnerSold || reader.Size() != 7 || reader.U8(6) != kDemoStallPartnerByte ||
      role.Gold < kDemoStallPartnerPrice)
    return {};
  // This flag also empties the goods list that 23/62 shows from now on.
  deals.PartnerSold = true;
  role.Gold -= kDemoStallPartnerPrice;
  return {HisPartnerJoins(ownId), Gold(2, kDemoStallPartnerPrice)};
}

net::UtensilStallGoods UtensilsLeft(const TDeals& deals) {
  // Starts from the full stock each time and takes off the recorded sales, so deals.UtensilsSold
  // is the one place that remembers them.
  net::UtensilStallGoods goods = DemoUtensilStallGoods();
  DropSold(goods.Offered, deals.UtensilsSold);
  return goods;
}

// Utensils bought from his stall (23/68, his bag slot and the count of each):
// they come into the bag and their price leaves the purse; nothing when one
// is not on the stall or the purse is short.
std::vector<std::string> UtensilsBought(const std::string& body, TDeals& deals, DemoRole& role) {
  // Works in two passes: the loop checks each pair and collects the answers in local variables,
  // and deals and role change only after the total has passed too. One bad pair therefore refuses
  // the whole purchase with nothing to undo.
  const net::BodyReader reader{std::string_view(body)};
  const net::UtensilStallGoods left = UtensilsLeft(deals);
  std::vector<std::string> bodies;
  DemoStallSales bought;
  int64_t total = 0;
  // Pairs of slot and count begin after the group, sub and 32-bit seller. A single byte left over
  // at the end is ignored.
  for (std::size_t at = 6; at + 2 <= reader.Size(); at += 2) {
    const uint8_t slot = reader.U8(at), count = reader.U8(at + 1);
    const auto g = std::find_if(left.Offered.begin(), left.Offered.end(),
                                [slot](const net::UtensilStallGoods::Goods& o) { return o.Slot == slot; });
    // Counting what this request has already taken catches a slot named twice: with 2 benches in
    // slot 14, the pairs {14, 1} and {14, 2} reach 3 and are refused.
    if (g == left.Offered.end() || count == 0 || bought[slot] + count > g->Count || g->Price < 0) return {};
    bought[slot] += count;
    // Summed in 64 bits so that many dear pairs can't overflow. One loom at 120 and two benches at
    // 45 come to 210.
    total += int64_t{count} * g->Price;
    // The stall's Hp and Sp travel in the item's ExtInt and ExtWordA, so the wagon arrives with
    // 500 and 80.
    bodies.push_back(net::BagItemGained{
        {0, g->ItemId, count, {.Wear = g->Wear, .ExtInt = static_cast<int32_t>(g->Hp), .ExtWordA = g->Sp}}}
                         .Encode());
  }
  // No bodies means the request held no pair. A total within role.Gold also fits 32 bits, which
  // makes the narrowing casts below exact.
  if (bodies.empty() || total > role.Gold) return {};
  for (const auto& [slot, count] : bought) deals.UtensilsSold[slot] += count;
  role.Gold -= static_cast<int32_t>(total);
  bodies.push_back(Gold(2, static_cast<int32_t>(total)));
  return bodies;
}

}  // namespace

net::PartnerOffer DemoPartnerOffer() {
  // The four values are the maximum and current HP, then the maximum and current SP. The 90 and 40
  // match InfoBlock, and 100, 90 and 50 match the stall's partner.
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
  // Worn and Extra get their full fixed number of entries, each left empty.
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

LoopbackScript& AnswerPartnerAndUtensilTrade(LoopbackScript& script, uint32_t ownId, DemoRoleMemory role) {
  const auto trade = [](uint8_t sub, uint8_t value) {
    return std::string{char(net::MsgTrade), char(sub), char(value)};
  };
  // Each handler copies this pointer, so they all work on one record that lives as long as any of
  // them.
  auto deals = std::make_shared<TDeals>();
  // The size of 6 is group, sub and the 32-bit player id at offset 2. A new request drops an offer
  // left from a trade that was never agreed.
  script.AnswerWith(BodyPattern(net::MsgTrade, 10).U32(2, kDemoSecondPlayerId).Size(6), [deals](const std::string&) {
    deals->Partner = {};
    return std::vector<std::string>{net::TradePlayer{.Sub = 10, .PlayerId = kDemoSecondPlayerId}.Encode(),
                                    DemoPartnerOffer().Encode()};
  });
  // Keeps the offer without answering; a later offer replaces it, and the agreement below uses the
  // last one.
  script.AnswerWith(BodyPattern(net::MsgTrade, 11), [deals](const std::string& body) {
    deals->Partner = net::PartnerTradeOffer::Decode(net::BodyReader(std::string_view(body)));
    return std::vector<std::string>{};
  });
  script.AnswerWith(BodyPattern::Exact(trade(12, 1)),
                    [deals, role, ownId](const std::string&) { return PartnerTradeDone(*deals, *role, ownId); });
  script.AnswerWith(BodyPattern(net::MsgTrade, 40).U32(2, kDemoSecondPlayerId).Size(6), [deals](const std::string&) {
    deals->UtensilGold = 0;
    deals->UtensilSlots.clear();
    return std::vector<std::string>{net::TradePlayer{.Sub = 40, .PlayerId = kDemoSecondPlayerId}.Encode(),
                                    DemoUtensilOffer().Encode()};
  });
  // The player's utensil offer: the gold, then one bag slot a byte.
  script.AnswerWith(BodyPattern(net::MsgTrade, 41), [deals](const std::string& body) {
    const net::BodyReader reader{std::string_view(body)};
    // A body too short for the gold counts as 0 gold, and the loop below then finds no slots. An
    // 8-byte body has the gold in bytes 2 to 5 and two slots in bytes 6 and 7.
    deals->UtensilGold = reader.Size() >= 6 ? reader.I32(2) : 0;
    deals->UtensilSlots.clear();
    for (std::size_t at = 6; at < reader.Size(); ++at) deals->UtensilSlots.push_back(reader.U8(at));
    return std::vector<std::string>{};
  });
  script.AnswerWith(BodyPattern::Exact(trade(42, 1)),
                    [deals, role](const std::string&) { return UtensilTradeDone(*deals, *role); });
  // Cancelling only reports the end. The offer stays in the record until the next 25/40 clears it.
  script.Answer(BodyPattern::Exact(trade(42, 2)), {net::TradeState{.Sub = 42, .Code = 3}.Encode()});
  // The second player keeps a partner stall beside the player's own one.
  script.AnswerWith(BodyPattern(net::MsgItem, 60), [](const std::string& body) {
    // The request itself is decoded, given the answer's sub and sign, and sent back, so its other
    // decoded fields return as the player chose them.
    net::StallOpening stall = net::StallOpening::Decode(net::BodyReader(body));
    stall.Sub = 110;
    stall.StyleOrCount = 1;  // the sign
    net::StallSigns his{.Sub = 111, .Signs = {{kDemoSecondPlayerId, base::Big5Text(kDemoPartnerStallNameUtf8), 1}}};
    return std::vector<std::string>{stall.Encode(), his.Encode()};
  });
  script.Answer(BodyPattern::Exact(std::string{char(net::MsgItem), 61}),
                {net::BodyWriter(net::MsgItem, 112).U32(ownId).Take(),
                 net::BodyWriter(net::MsgItem, 112).U32(kDemoSecondPlayerId).Take()});
  script.AnswerWith(BodyPattern(net::MsgItem, 62).U32(2, kDemoSecondPlayerId).Size(6), [deals](const std::string&) {
    net::PartnerStallGoods goods = DemoPartnerStallGoods();
    // After the sale his stall is still answered, with an empty list.
    if (deals->PartnerSold) goods.Offered.clear();
    return std::vector<std::string>{goods.Encode()};
  });
  script.AnswerWith(
      BodyPattern(net::MsgItem, 63).U32(2, kDemoSecondPlayerId),
      [deals, role, ownId](const std::string& body) { return PartnerBought(body, *deals, *role, ownId); });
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
  script.AnswerWith(BodyPattern(net::MsgItem, 67).U32(2, kDemoSecondPlayerId).Size(6),
                    [deals](const std::string&) { return std::vector<std::string>{UtensilsLeft(*deals).Encode()}; });
  // No fixed size here, since the body grows with the number of pairs; UtensilsBought checks what
  // it holds.
  script.AnswerWith(BodyPattern(net::MsgItem, 68).U32(2, kDemoSecondPlayerId),
                    [deals, role](const std::string& body) { return UtensilsBought(body, *deals, *role); });
  return script;
}

net::UtensilStallGoods DemoUtensilStallGoods() {
  // The slots 5, 9 and 14 are what a purchase names, and UtensilsBought takes the first match, so
  // they must stay distinct.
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
  // Wraps fixed bodies in a handler that asks `opened` at each request, not at registration.
  // Requests before the sale opens get no bodies, and the same handler answers once it has.
  const auto answer = [opened](std::vector<std::string> bodies) {
    return [opened, bodies](const std::string&) { return opened() ? bodies : std::vector<std::string>{}; };
  };
  script.AnswerWith(BodyPattern::Exact(std::string{char(net::MsgItem), 42}), answer({DemoSaleList().Encode(), done}));
  script.AnswerWith(BodyPattern::Exact(std::string{char(net::MsgItem), 44}), answer({done}));
  script.AnswerWith(BodyPattern(net::MsgItem, 43), answer({done}));
  return script;
}

}  // namespace testkit
