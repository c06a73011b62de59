/*
 * Packs and reads the egg and slot machine results, and registers one shared sender for all the
 * listed games. That sender asks the mini-games service for the player's current choices at the
 * moment of sending and puts them in an ArcadePlay body. In both results, a kind other than 1 ends
 * the body right after the kind byte.
 */
#include "net/messages/arcade_messages.h"

#include "base/service.h"
#include "net/protocol.h"
#include "seams/minigames.h"

namespace net {

bool IsArcadeSlot(uint8_t game) { return game == kArcadeSlot || game == kArcadeSlot2 || game == kArcadeSlot3; }

EggAnswer EggAnswer::Decode(const BodyReader& body) {
  EggAnswer answer{body.U8(2), 0};
  if (answer.Kind == 1) answer.Prize = body.U8(3);
  return answer;
}

std::string EggAnswer::Encode() const {
  BodyWriter body(MsgArcade, kArcadeEgg);
  body.U8(Kind);
  if (Kind == 1) body.U8(Prize);
  return body.Take();
}

SlotSpin SlotSpin::Decode(const BodyReader& body) {
  SlotSpin spin{body.Sub(), body.U8(2), 0, {1, 1, 1}};
  // Without a prize the reels keep their starting 1, 1, 1. For kind 1 the prize is at offset 3 and
  // the reels at 4, 5 and 6.
  if (spin.Kind != 1) return spin;
  spin.Prize = body.U8(3);
  for (std::size_t i = 0; i < spin.Reels.size(); ++i) spin.Reels[i] = body.U8(4 + i);
  return spin;
}

std::string SlotSpin::Encode() const {
  BodyWriter body(MsgArcade, Game);
  body.U8(Kind);
  if (Kind == 1) body.U8(Prize).U8(Reels[0]).U8(Reels[1]).U8(Reels[2]);
  return body.Take();
}

std::optional<TimedNotice> ArcadeNotice(uint8_t game, uint8_t kind) {
  const bool jumper = game == kArcadeMario || game == kArcadeMarioSec || game == kArcadeMarioThird;
  if (!jumper || kind != 5) return std::nullopt;
  return TimedNotice{"物品欄空間不足\r請先清出空間以獲得獎品", 1300};
}

void RegisterArcadeMessages(TFConnect& connect) {
  for (int game : {6, 7, 8, 9, 10, 11, 12, 14, 16, 19, 20})
    connect.RegisterSender(MsgArcade, game, [](const SendCall& call) {
      seams::MiniGames& games = base::Service<seams::MiniGames>();
      const uint8_t id = call.Sub();
      BodyWriter choices;
      // The writer starts without a head, since ArcadePlay supplies it. Two games send no first
      // choice, and the order of these lines is the order of the bytes.
      if (id != kArcadeSlot2 && id != kArcadeMario) choices.U8(games.PlayChoice(id));
      if (id == kArcadeDoll) choices.U8(games.DollTarget());
      if (id == kArcadeBoxing || id == kArcadeDigHole) choices.U8(games.PlayChoice2(id));
      call.Queue(ArcadePlay{MsgArcade, id, choices.Take()}.Encode());
    });
}

}  // namespace net
