/*
 * Plays the market's shops, bank, warehouse, point store and coin containers against one shared
 * role. Each handler reads a request, checks it, changes the role's bag, gold or points and
 * returns the bodies that tell the client the same change. The warehouse, the piggy bank and the
 * purse keep their content in shared pointers held by their handlers, so it lasts between
 * requests. Messages and role must move together, because later requests are checked against the
 * role and not against what was sent.
 */
#include "demo/demo_shops.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>

#include "mkdata/sample_events.h"
#include "mkdata/sample_shops.h"
#include "mkdata/sample_tables.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/account/account_messages.h"
#include "net/messages/items/bag_messages.h"
#include "net/messages/partners/partner_messages.h"
#include "net/messages/simple_records.h"
#include "net/messages/trade/money_messages.h"
#include "net/messages/trade/purse_messages.h"

namespace testkit {
namespace {

int32_t AmountOf(const std::string& body) {
  // A body too short for the 32-bit amount gives 0, which the bank handlers turn down.
  return body.size() >= 6 ? net::BodyReader(std::string_view(body)).I32(2) : 0;
}

std::string Money(uint8_t group, uint8_t sub, int32_t amount) { return net::MoneyAmount{group, sub, amount}.Encode(); }

constexpr size_t kSlots = 50;
// The most a purse carries.
constexpr int32_t kMostGold = 9999999;

// The slot bytes of a warehouse request, those outside 1..50 left out.
std::vector<size_t> RequestSlots(const std::string& body) {
  std::vector<size_t> slots;
  // Dropping bytes outside 1 to 50 also lets the callers index the warehouse array directly.
  for (size_t at = 2; at < body.size(); ++at)
    if (const auto slot = static_cast<uint8_t>(body[at]); slot >= 1 && slot <= kSlots) slots.push_back(slot);
  return slots;
}

// Returns 0 when the warehouse is full. That can't be mistaken for a place, as cell 0 of the array
// is never used.
size_t FirstFree(const std::array<net::BagItem, kSlots + 1>& slots) {
  for (size_t n = 1; n <= kSlots; ++n)
    if (slots[n].ItemId == 0) return n;
  return 0;
}

// Coins that leave the bag (23/7) or come into any of its cells (23/8), a
// stack at a time.
void MoveCoins(std::vector<std::string>& answers, DemoBag& bag, bool stored, int32_t amount) {
  // 120 coins become messages of 50, 50 and 20, so each part fits its byte. An amount of 0 sends
  // nothing.
  for (int32_t left = amount; left > 0; left -= 50) {
    const auto part = static_cast<uint8_t>(std::min(left, 50));
    answers.push_back(stored ? net::ItemIdByte{7, mkdata::kSilverCoinId, part}.Encode()
                             : net::BagItemGained{{0, mkdata::kSilverCoinId, part, {}}}.Encode());
    if (stored) {
      bag.TakeById(mkdata::kSilverCoinId, part);
    } else {
      bag.Gain(mkdata::kSilverCoinId, part);
    }
  }
}

LoopbackScript& AnswerWarehouse(LoopbackScript& script, DemoRoleMemory role) {
  // One cell more than kSlots lets slot numbers 1 to 50 serve as indexes. An ItemId of 0 marks a
  // free cell.
  auto ware = std::make_shared<std::array<net::BagItem, kSlots + 1>>();
  script.AnswerWith(BodyPattern(net::MsgItem, 34), [role, ware](const std::string& body) {
    std::vector<std::string> answers;
    net::StoredList placed;
    for (size_t slot : RequestSlots(body)) {
      const size_t to = FirstFree(*ware);
      const net::BagItem* from = role->Bag.At(static_cast<uint8_t>(slot));
      // An empty bag slot or a full warehouse skips this slot only; the others are still tried.
      if (!from || to == 0) continue;
      // Copied while `from` still points at the bag's item. TakeAll has to come last, after the
      // count has been read for the message.
      net::BagItem stored = *from;
      stored.Slot = static_cast<uint8_t>(to);
      answers.push_back(net::BagSlotChange{9, static_cast<uint8_t>(slot), from->Count, 0}.Encode());
      placed.Items.push_back({stored.Slot, stored.ItemId, stored.Count, 0, 0, 0});
      role->Bag.TakeAll(static_cast<uint8_t>(slot));
      (*ware)[to] = stored;
    }
    if (!placed.Items.empty()) answers.push_back(placed.Encode());
    return answers;
  });
  script.AnswerWith(BodyPattern(net::MsgItem, 35), [role, ware](const std::string& body) {
    std::vector<std::string> answers;
    for (size_t slot : RequestSlots(body)) {
      net::BagItem& from = (*ware)[slot];
      if (from.ItemId == 0) continue;
      // Slot 0 in the item asks the bag to choose a place, and the item it returns names the one
      // chosen.
      const net::BagItem given = role->Bag.Give({0, from.ItemId, from.Count, from.Attributes});
      // Skipping before the cell is cleared leaves the goods in the warehouse.
      if (given.Slot == 0) continue;  // the bag is full
      answers.push_back(net::ByteBody{net::MsgItem, 45, static_cast<uint8_t>(slot)}.Encode());
      answers.push_back(net::BagItemGained{given}.Encode());
      // Frees the cell, so a slot named twice in one request is handed out once.
      from = {};
    }
    return answers;
  });
  return script;
}

}  // namespace

std::vector<DemoPointGoods> DemoPointStoreGoods() {
  return {{mkdata::kDemoPotionId, 10, 1}, {mkdata::kDemoHerbId, 30, 5}};
}

namespace {

std::string PointStoreOffer() {
  net::BodyWriter goods(net::MsgEightTwelve, 1);
  const std::vector<DemoPointGoods> list = DemoPointStoreGoods();
  // One count byte, then 7 bytes for each of the goods: a 16-bit id, a 32-bit price and the
  // bundle. Two goods make 17 bytes with the group and sub.
  goods.U8(static_cast<uint32_t>(list.size()));
  for (const DemoPointGoods& g : list) goods.U16(g.ItemId).I32(g.Price).U8(g.Bundle);
  return goods.Take();
}

std::string SaleOpen() { return net::BodyWriter(net::MsgNpcShop, 3).Take(); }
std::string BankOpen() { return net::BodyWriter(net::MsgAtm, 5).Take(); }
std::string WarehouseOpen() { return net::BodyWriter(net::MsgItem, 46).Take(); }

}  // namespace

std::vector<std::string> DemoMarketKeeperBodies(uint16_t npcIndex, std::optional<int32_t> bankAmount) {
  switch (npcIndex) {
    case mkdata::kBankerIndex:
      // The account's amount goes out before the window opens; without an amount the window opens
      // alone.
      return bankAmount ? std::vector<std::string>{Money(net::MsgAtm, 4, *bankAmount), BankOpen()}
                        : std::vector<std::string>{BankOpen()};
    case mkdata::kBuyerIndex:
      return {SaleOpen()};
    case mkdata::kWarehouseKeeperIndex:
      return {WarehouseOpen()};
    case mkdata::kPointKeeperIndex:
      return {PointStoreOffer()};
    default:
      return {};
  }
}

LoopbackScript& AnswerShopRequests(LoopbackScript& script, DemoRoleMemory role) {
  // The sold slots, then the buyer's kind.
  // The gold each answer moves is kept in `role` too, which the exchange's
  // answer names whole.
  script.AnswerWith(BodyPattern(net::MsgNpcShop, 2), [role](const std::string& body) {
    // Goods the buyer pays nothing for fail the whole sale.
    for (size_t at = 2; at + 1 < body.size(); ++at)
      if (const net::BagItem* stack = role->Bag.At(static_cast<uint8_t>(body[at]));
          stack && mkdata::SampleSellPrice(stack->ItemId) == 0)
        return std::vector<std::string>{net::ShopResult{2, 4}.Encode()};
    // Reached only when no named stack is worthless, so the loop below can take goods without ever
    // having to give some back.
    std::vector<std::string> answers{net::ShopResult{2, 0}.Encode()};
    int32_t paid = 0;
    // Stopping one byte early leaves out the buyer's kind, which is not a slot.
    for (size_t at = 2; at + 1 < body.size(); ++at) {
      const auto slot = static_cast<uint8_t>(body[at]);
      const net::BagItem* stack = role->Bag.At(slot);
      if (!stack) continue;
      // The id is read before TakeAll empties the stack that the pointer leads to.
      const uint16_t itemId = stack->ItemId;
      const uint8_t count = role->Bag.TakeAll(slot);
      paid += int32_t{count} * mkdata::SampleSellPrice(itemId);
      answers.push_back(net::BagSlotChange{9, slot, count, 0}.Encode());
    }
    if (paid > 0) answers.push_back(Money(net::MsgMoney, 1, paid));
    role->Gold += paid;
    return answers;
  });
  // The pedlar's store: n, then n pairs {row, count}. The silver coins the
  // bag carries pay; the bag is tried first, so a refused purchase takes
  // nothing and gives nothing.
  script.AnswerWith(BodyPattern(net::MsgNpcShop, 1), [role](const std::string& body) {
    const auto refused = [](uint8_t code) { return std::vector<std::string>{net::ShopResult{1, code}.Encode()}; };
    const size_t n = body.size() > 2 ? static_cast<uint8_t>(body[2]) : 0;
    // n pairs need 3 + 2n bytes, so two goods need 7. Code 4 refuses a malformed request, 2 a bag
    // without room and 1 too few coins.
    if (n == 0 || body.size() < 3 + 2 * n) return refused(4);
    // All changes are made to this copy, and the role gets it only at the end.
    DemoBag bag = role->Bag;
    std::vector<std::string> gained;
    int32_t cost = 0;
    for (size_t k = 0; k < n; ++k) {
      const size_t row = static_cast<uint8_t>(body[3 + 2 * k]);
      const auto count = static_cast<uint8_t>(body[4 + 2 * k]);
      // Rows count from 1 and the table from 0, hence the bounds here and the row - 1 below.
      if (row < 1 || row > std::size(mkdata::kShopGoods) || count == 0) return refused(4);
      const uint16_t itemId = mkdata::kShopGoods[row - 1];
      cost += int32_t{count} * mkdata::SampleBuyPrice(itemId);
      // The goods are placed before the coins leave, so cells that paying would empty do not count
      // as room.
      const net::BagItem given = bag.Give({0, itemId, count, {}});
      if (given.Slot == 0) return refused(2);
      gained.push_back(net::BagItemGained{given}.Encode());
    }
    if (static_cast<int32_t>(bag.CountOf(mkdata::kSilverCoinId)) < cost) return refused(1);
    std::vector<std::string> answers;
    MoveCoins(answers, bag, true, cost);
    // The client hears of the coins leaving first, then of the goods, then of the result.
    answers.insert(answers.end(), gained.begin(), gained.end());
    answers.push_back(net::ShopResult{1, 0}.Encode());
    role->Bag = bag;
    return answers;
  });
  // The bank: the gold moves within what the account and the purse hold,
  // then the direction is free again either way.
  script.AnswerWith(BodyPattern(net::MsgAtm, 1).Size(6), [role](const std::string& body) {
    const int32_t amount = AmountOf(body);
    const std::string done = net::BareBody{net::MsgAtm, 7}.Encode();
    if (amount <= 0 || amount > role->BankGold) return std::vector<std::string>{done};
    // The purse would refuse it: the account keeps it.
    if (amount > kMostGold - role->Gold)
      return std::vector<std::string>{net::BareBody{net::MsgMoney, 3}.Encode(), done};
    role->BankGold -= amount;
    role->Gold += amount;
    return std::vector<std::string>{Money(net::MsgAtm, 2, amount), Money(net::MsgMoney, 1, amount), done};
  });
  script.AnswerWith(BodyPattern(net::MsgAtm, 2).Size(6), [role](const std::string& body) {
    const int32_t amount = AmountOf(body);
    const std::string done = net::BareBody{net::MsgAtm, 8}.Encode();
    // Depositing mirrors the withdrawal: the purse sets the limit and no upper bound is tested for
    // the account.
    if (amount <= 0 || amount > role->Gold) return std::vector<std::string>{done};
    role->Gold -= amount;
    role->BankGold += amount;
    return std::vector<std::string>{Money(net::MsgMoney, 2, amount), Money(net::MsgAtm, 1, amount), done};
  });
  // The points (their query is answered for every caller): the store's cart,
  // whose goods come into the bag.
  script.AnswerWith(BodyPattern(net::MsgEightTwelve, 1), [role](const std::string& body) {
    std::vector<std::string> answers;
    const std::vector<DemoPointGoods> list = DemoPointStoreGoods();
    // Byte 2 is skipped; the length of the body decides how many pairs are read.
    for (size_t at = 3; at + 1 < body.size(); at += 2) {
      const size_t row = static_cast<uint8_t>(body[at]);
      const uint8_t count = static_cast<uint8_t>(body[at + 1]);
      if (row < 1 || row > list.size()) continue;
      const DemoPointGoods& g = list[row - 1];
      // A row with a bundle above 1 is charged its price once, whatever the count; a single item
      // is charged by the count.
      const int32_t cost = g.Bundle > 1 ? g.Price : g.Price * count;
      role->Points -= cost;
      answers.push_back(net::BodyWriter(net::MsgEightTwelve, 3).U16(g.ItemId).I32(cost).U8(count).Take());
      answers.push_back(net::BagItemGained{{0, g.ItemId, count, {}}}.Encode());
      role->Bag.Gain(g.ItemId, count);
    }
    return answers;
  });
  return AnswerWarehouse(script, role);
}

LoopbackScript& AnswerSilverCoinRequests(LoopbackScript& script, DemoRoleMemory role) {
  // The piggy bank: action (1 store, 2 take), utensil byte, 32-bit amount;
  // the content comes back in 23/240.
  auto piggy = std::make_shared<int32_t>(0);
  script.AnswerWith(BodyPattern(net::MsgItem, 133).Size(8), [piggy, role](const std::string& body) {
    const net::PiggyRequest request = net::PiggyRequest::Decode(net::BodyReader(std::string_view(body)));
    std::vector<std::string> answers;
    // Ops other than 1 and 2, and amounts of 0 or less, get no answer at all.
    if ((request.Op != 1 && request.Op != 2) || request.Coins <= 0) return answers;
    // The piggy bank holds up to 40000: with 39990 inside, storing 10 passes and storing 11 does
    // not. Taking out is limited by the content.
    if (request.Op == 1 ? *piggy + request.Coins > 40000 : request.Coins > *piggy) return answers;
    *piggy += request.Op == 1 ? request.Coins : -request.Coins;
    MoveCoins(answers, role->Bag, request.Op == 1, request.Coins);
    answers.push_back(net::PiggyContent{0, *piggy}.Encode());
    return answers;
  });
  auto content = std::make_shared<int32_t>(kDemoPurseCoins);
  // The window's store (3) and take (2): action, purse cell, 32-bit amount.
  script.AnswerWith(BodyPattern(net::MsgItem, 140).Size(8), [content, role](const std::string& body) {
    const net::BodyReader reader{std::string_view(body)};
    const uint8_t action = reader.U8(2), cell = reader.U8(3);
    const int32_t amount = reader.I32(4);
    std::vector<std::string> answers;
    // The purse stores with action 3 where the piggy bank uses 1; both take with 2. The named cell
    // must really hold a purse, since the answer sets the value of that cell.
    if ((action != 2 && action != 3) || !role->Bag.Holds(cell, mkdata::kPurseId) || amount <= 0) return answers;
    if (action == 3 ? *content + amount > 20000 : amount > *content) return answers;
    *content += action == 3 ? amount : -amount;
    // The coins move first, then the purse's new content is sent as the full amount, not as a
    // difference.
    MoveCoins(answers, role->Bag, action == 3, amount);
    answers.push_back(net::BagSlotValue{31, cell, static_cast<uint32_t>(*content)}.Encode());
    return answers;
  });
  return script;
}

}  // namespace testkit
