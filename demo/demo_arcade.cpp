#include "demo/demo_arcade.h"

#include <optional>
#include <string>
#include <vector>

#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/account/account_messages.h"
#include "net/messages/items/bag_messages.h"
#include "testkit/arcade_bodies.h"

namespace testkit {

namespace {

using Bodies = std::vector<std::string>;

uint8_t ByteAt(const std::string& body, size_t at) { return at < body.size() ? static_cast<uint8_t>(body[at]) : 0; }

}  // namespace

bool IsDemoArcade(uint8_t id) {
  switch (id) {
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 14:
    case 16:
    case 19:
    case 20:
      return true;
    default:
      return false;
  }
}

std::optional<DemoTryPrice> DemoArcadePrice(uint8_t id) {
  switch (id) {
    case 7:
      return DemoTryPrice{20, 4};
    case 8:
    case 14:
      return DemoTryPrice{5, 1};
    case 9:
      return DemoTryPrice{30, 6};
    case 11:
      return DemoTryPrice{25, 0};
    case 12:
      return DemoTryPrice{100, 20};
    case 16:
    case 19:
      return DemoTryPrice{10, 2};
    case 20:
      return DemoTryPrice{3, 0};
    default:
      return std::nullopt;
  }
}

namespace {

// A play paid as the server charges it: the points off the account with the
// balance told (35/4), or the tokens off their bag cell (23/9); nothing for
// a machine that names no price. The refusal ([71][id][2], which every
// machine reads as "not enough") when the account or the stack is short.
std::optional<Bodies> Charge(uint8_t id, const std::string& play, const DemoArcadeWallet& wallet) {
  const std::optional<DemoTryPrice> price = DemoArcadePrice(id);
  if (!price) return Bodies{};
  // The second slot machine and the first reel machine send no payment byte.
  const uint8_t mode = id == 10 || id == 11 ? 1 : ByteAt(play, 2);
  if (mode == 1) {
    if (wallet.Role->Points < price->Points) return std::nullopt;
    wallet.Role->Points -= price->Points;
    return Bodies{net::AccountPoints{4, wallet.Role->Points, 0, 0}.Encode()};
  }
  if ((mode != 2 && mode != 3) || price->Tokens == 0) return std::nullopt;
  const uint16_t token = mode == 2 ? kDemoToken1 : kDemoToken2;
  DemoBag& bag = wallet.Role->Bag;
  for (uint8_t cell = 1; cell <= DemoBag::kCells; ++cell) {
    if (!bag.Holds(cell, token) || bag.At(cell)->Count < price->Tokens) continue;
    bag.Take(cell, price->Tokens);
    return Bodies{net::BagSlotChange{9, cell, price->Tokens, 0}.Encode()};
  }
  return std::nullopt;
}

// The items the machines' prize tables name for the demo's results: the
// slot machine `id` paying kDemoSlotPrize, the reel machine `id` paying
// kDemoReelPrize, the capsule kDemoCapsulePrize.
uint16_t DemoSlotPrizeItem(uint8_t id) {
  switch (id) {
    case 8:
      return 61039;
    case 10:
      return 34115;
    case 19:
      return 62010;
    default:
      return 0;
  }
}
uint16_t DemoReelPrizeItem(uint8_t id) {
  switch (id) {
    case 11:
      return 34116;
    case 12:
      return 61044;
    case 14:
      return 62009;
    default:
      return 0;
  }
}
constexpr uint16_t kDemoCapsulePrizeItem = 33044;

// The prize announced goes into the bag as the server hands it in (23/8).
std::string Gained(const DemoArcadeWallet& wallet, uint16_t item, uint8_t count = 1) {
  return net::BagItemGained{wallet.Role->Bag.Give({0, item, count, {}})}.Encode();
}

// What machine `id` answers a paid play: its scripted result and prize.
Bodies PlayResult(uint8_t id, const std::string& play, DemoCardPlay& cards, const DemoArcadeWallet& wallet) {
  switch (id) {
    case 6:
      return {CapsulePrizeBody(kDemoCapsulePrize), Gained(wallet, kDemoCapsulePrizeItem)};
    case 8:
    case 10:
    case 19:
      return {SlotSpinBody(id, kDemoSlotPrize, kDemoSlotReels), Gained(wallet, DemoSlotPrizeItem(id))};
    case 11:
    case 12:
    case 14:
      return {ArcadePaidBody(id), ReelResultBody(id, kDemoReelPrize, kDemoReelSymbols),
              Gained(wallet, DemoReelPrizeItem(id))};
    case 7: {
      // The prize follows the doll the claw reports: a gripped doll or nothing.
      const uint16_t item = ByteAt(play, 3) != 0 ? kDemoDollPrize : kDemoConsolationItem;
      return {ArcadePaidBody(7), ArcadePrizeBody(7, 3, item), Gained(wallet, item)};
    }
    case 9: {
      // Won: the bout's prize; lost: the consolation; left early: kind 4.
      const uint8_t outcome = ByteAt(play, 3);
      const uint16_t item = outcome == 1 ? kDemoBoutPrize : kDemoConsolationItem;
      return {ArcadePaidBody(9), ArcadePrizeBody(9, outcome == 2 ? 4 : 3, item), Gained(wallet, item)};
    }
    case 16:
      cards.Turn = 0;
      return {ArcadePaidBody(16)};
    case 20:
      return {DigFindBody(3, kDemoDigItem, kDemoDigCount), Gained(wallet, kDemoDigItem, kDemoDigCount)};
    default:
      return {};
  }
}

}  // namespace

LoopbackScript& DemoArcadeSteps(LoopbackScript& script, uint8_t id, const DemoArcadeWallet& wallet,
                                const std::shared_ptr<DemoCardPlay>& cards) {
  if (!IsDemoArcade(id)) return script;
  // The wallet's copies share the role and the tokens.
  script.AnswerWith(BodyPattern(net::MsgArcade, id), [id, cards, wallet](const std::string& play) {
    std::optional<Bodies> bodies = Charge(id, play, wallet);
    if (!bodies) return Bodies{ArcadeRefusedBody(id)};
    for (std::string& answer : PlayResult(id, play, *cards, wallet)) bodies->push_back(std::move(answer));
    return *bodies;
  });
  if (id != 16) return script;
  script.AnswerWith(BodyPattern(net::MsgMiniGame, 9).U8(2, 3), [cards](const std::string& body) {
    const uint8_t card = ByteAt(body, 3);
    if (card < 1 || card > kDemoCardFaces.size()) return Bodies{};
    cards->Turn = static_cast<uint8_t>(cards->Turn % 4 + 1);
    return Bodies{CardFaceBody(card, kDemoCardFaces[card - 1u], cards->Turn)};
  });
  script.Answer(BodyPattern(net::MsgMiniGame, 9).U8(2, 4), {CardRevealBody(kDemoCardFaces)});
  // Left after the first pair: the consolation prize, which finishes the
  // game once more; a play left otherwise brings none.
  return script.AnswerWith(BodyPattern(net::MsgMiniGame, 9).U8(2, 2), [cards, wallet](const std::string&) {
    if (!cards->LeftEarly()) return Bodies{};
    cards->Turn = 0;
    return Bodies{ArcadePrizeBody(16, 4, kDemoConsolationItem), Gained(wallet, kDemoConsolationItem)};
  });
}

}  // namespace testkit
