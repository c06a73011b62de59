#include "demo/demo_arcade.h"

#include <memory>
#include <string>
#include <vector>

#include "net/field_codec.h"
#include "net/message_groups.h"
#include "testkit/arcade_bodies.h"

namespace testkit {

namespace {

using Bodies = std::vector<std::string>;

uint8_t ByteAt(const std::string& body, size_t at) { return at < body.size() ? static_cast<uint8_t>(body[at]) : 0; }

// The card-flip machine's turns of the play: 1..4.
struct CardTurns {
  uint8_t Turn = 0;
};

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

LoopbackScript& DemoArcadeSteps(LoopbackScript& script, uint8_t id) {
  const BodyPattern play(net::MsgArcade, id);
  switch (id) {
    case 6:
      return script.Answer(play, {CapsulePrizeBody(kDemoCapsulePrize)});
    case 8:
    case 10:
    case 19:
      return script.Answer(play, {SlotSpinBody(id, kDemoSlotPrize, kDemoSlotReels)});
    case 11:
    case 12:
    case 14:
      return script.Answer(play, {ArcadePaidBody(id), ReelResultBody(id, kDemoReelPrize, kDemoReelSymbols)});
    case 7:
      // The prize follows the doll the claw reports: a gripped doll or nothing.
      return script.AnswerWith(play, [](const std::string& body) {
        const uint32_t item = ByteAt(body, 3) != 0 ? kDemoDollPrize : kDemoConsolationItem;
        return Bodies{ArcadePaidBody(7), ArcadePrizeBody(7, 3, item)};
      });
    case 9:
      // Won: the bout's prize; lost: the consolation; left early: kind 4.
      return script.AnswerWith(play, [](const std::string& body) {
        const uint8_t outcome = ByteAt(body, 3);
        return Bodies{ArcadePaidBody(9),
                      ArcadePrizeBody(9, outcome == 2 ? 4 : 3, outcome == 1 ? kDemoBoutPrize : kDemoConsolationItem)};
      });
    case 16: {
      auto turns = std::make_shared<CardTurns>();
      script.AnswerWith(play, [turns](const std::string&) {
        turns->Turn = 0;
        return Bodies{ArcadePaidBody(16)};
      });
      script.AnswerWith(BodyPattern(net::MsgMiniGame, 9).U8(2, 3), [turns](const std::string& body) {
        const uint8_t card = ByteAt(body, 3);
        if (card < 1 || card > kDemoCardFaces.size()) return Bodies{};
        turns->Turn = static_cast<uint8_t>(turns->Turn % 4 + 1);
        return Bodies{CardFaceBody(card, kDemoCardFaces[card - 1u], turns->Turn)};
      });
      script.Answer(BodyPattern(net::MsgMiniGame, 9).U8(2, 4), {CardRevealBody(kDemoCardFaces)});
      // Left after the first pair: the consolation prize.
      return script.Answer(BodyPattern(net::MsgMiniGame, 9).U8(2, 2), {ArcadePrizeBody(16, 4, kDemoConsolationItem)});
    }
    case 20:
      return script.Answer(play, {DigFindBody(3, kDemoDigItem, kDemoDigCount)});
    default:
      return script;
  }
}

}  // namespace testkit
