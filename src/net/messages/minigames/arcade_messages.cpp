/*
 * Turns the arcade machines' answers into records and back, and queues the play request that asks
 * for them. Each Decode takes the kind byte at offset 2 first and lets it, or the body's size,
 * decide which later bytes are read; the matching Encode writes the same layout. No state is kept
 * between calls. The card flip travels as 57/9, outside the arcade group.
 */
#include "net/messages/minigames/arcade_messages.h"

#include "net/protocol.h"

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

ReelResult ReelResult::Decode(const BodyReader& body) {
  ReelResult result;
  result.Game = body.Sub();
  result.Kind = body.U8(2);
  if (body.Size() <= 3) return result;
  result.Prize = body.U8(3);
  // The size is checked before each read because U8 past the end faults: a body of 6 bytes fills
  // the symbols from offsets 4 and 5 and leaves the third empty.
  for (std::size_t i = 0; i < result.Symbols.size() && 4 + i < body.Size(); ++i) result.Symbols[i] = body.U8(4 + i);
  if (result.Kind == 4 && body.Size() > 7) result.Flag = body.U8(7);
  return result;
}

std::string ReelResult::Encode() const {
  BodyWriter body(MsgArcade, Game);
  body.U8(Kind).U8(Prize);
  // An absent symbol writes no byte, so symbols must be filled from the front, and kind 4 needs
  // all three for its flag to land at offset 7.
  for (const std::optional<uint8_t>& symbol : Symbols)
    if (symbol) body.U8(*symbol);
  if (Kind == 4) body.U8(Flag);
  return body.Take();
}

CardFlip CardFlip::Decode(const BodyReader& body) {
  CardFlip flip;
  flip.Kind = body.U8(2);
  if (flip.Kind == kFace) {
    flip.Card = body.U8(3);
    flip.Face = body.U8(4);
    flip.Flip = body.U8(5);
  } else if (flip.Kind == kReveal) {
    for (std::size_t i = 0; i < flip.Faces.size(); ++i) flip.Faces[i] = body.U8(3 + i);
  }
  return flip;
}

std::string CardFlip::Encode() const {
  BodyWriter body(MsgMiniGame, 9);
  body.U8(Kind);
  if (Kind == kFace) body.U8(Card).U8(Face).U8(Flip);
  if (Kind == kReveal)
    for (uint8_t face : Faces) body.U8(face);
  return body.Take();
}

std::optional<TimedNotice> ArcadeNotice(uint8_t game, uint8_t kind) {
  const bool jumper = game == kArcadeMario || game == kArcadeMarioSec || game == kArcadeMarioThird;
  if (!jumper || kind != 5) return std::nullopt;
  return TimedNotice{"物品欄空間不足\r請先清出空間以獲得獎品", 1300};
}

void SendArcadePlay(uint8_t game, uint8_t choice, uint8_t second) {
  // This writer has no group or sub byte; ArcadePlay puts those in front.
  BodyWriter choices;
  if (game != kArcadeSlot2 && game != kArcadeMario) choices.U8(choice);
  if (game == kArcadeDoll || game == kArcadeBoxing || game == kArcadeDigHole) choices.U8(second);
  FConnect().QueueDirect(ArcadePlay{MsgArcade, game, choices.Take()}.Encode());
}

}  // namespace net
