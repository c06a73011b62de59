/*
 * Builds the arcade bodies as byte strings, either field by field with net::BodyWriter or by
 * filling a net message struct and calling its Encode. The functions further down put such bodies
 * into steps on a LoopbackScript. They change the script they are given and return a reference to
 * continue from, so a test chains them in the order the messages pass.
 */
#include "testkit/arcade_bodies.h"

#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/account/account_messages.h"
#include "net/messages/minigames/arcade_messages.h"

namespace testkit {

std::string ArcadePaidBody(uint8_t game) { return net::BodyWriter(net::MsgArcade, game).U8(1).Take(); }
std::string ArcadeRefusedBody(uint8_t game) { return net::BodyWriter(net::MsgArcade, game).U8(2).Take(); }
std::string ArcadeNoRoomBody(uint8_t game) { return net::BodyWriter(net::MsgArcade, game).U8(5).Take(); }

std::string CapsulePrizeBody(uint8_t prize) { return net::EggAnswer{1, prize}.Encode(); }

std::string SlotSpinBody(uint8_t game, uint8_t prize, std::array<uint8_t, 3> reels) {
  return net::SlotSpin{game, 1, prize, reels}.Encode();
}

std::string ReelResultBody(uint8_t game, uint8_t prize, std::array<uint8_t, 3> symbols) {
  // The closing 0 is the flag, which a plain result leaves unset; ReelSpecialBody fills the same
  // struct with kind 4 and passes the flag through.
  return net::ReelResult{game, 3, prize, {symbols[0], symbols[1], symbols[2]}, 0}.Encode();
}

std::string ReelSpecialBody(uint8_t game, uint8_t prize, std::array<uint8_t, 3> symbols, uint8_t flag) {
  return net::ReelResult{game, 4, prize, {symbols[0], symbols[1], symbols[2]}, flag}.Encode();
}

std::string ArcadePrizeBody(uint8_t game, uint8_t kind, uint32_t item) {
  return net::ArcadePrize{game, kind, item}.Encode();
}

std::string DigFindBody(uint8_t kind, uint32_t item, uint8_t count) { return net::DigFind{kind, item, count}.Encode(); }

std::string CardFaceBody(uint8_t card, uint8_t face, uint8_t turn) {
  // Kind is not set here, so this body depends on CardFlip's default kind; CardRevealBody has to
  // set it.
  net::CardFlip flip;
  flip.Card = card;
  flip.Face = face;
  flip.Flip = turn;
  return flip.Encode();
}

std::string CardRevealBody(const std::array<uint8_t, 8>& faces) {
  net::CardFlip flip;
  flip.Kind = net::CardFlip::kReveal;
  flip.Faces = faces;
  return flip.Encode();
}

std::vector<std::string> ShortVariants(const std::string& body) {
  std::vector<std::string> cuts;
  // The test compares n before lowering it, so the full body is left out and the shortest cut has
  // two bytes. A 5-byte body gives cuts of 4, 3 and 2 bytes; a body of two bytes or fewer gives
  // none.
  for (size_t n = body.size(); n-- > 2;) cuts.push_back(body.substr(0, n));
  return cuts;
}

LoopbackScript& BalanceHandshake(LoopbackScript& script, int32_t points) {
  return script.Expect(BodyPattern::Exact(net::BodyWriter(net::MsgPoints, 1).U8(0).Take()))
      .Send(net::AccountPoints{4, points, 0, 0}.Encode());
}

LoopbackScript& PaidPlay(LoopbackScript& script, uint8_t game, std::optional<uint8_t> payMode,
                         const std::vector<std::string>& answers) {
  BodyPattern play(net::MsgArcade, game);
  // Offset 2 is the first byte after the group and sub bytes. Without a pay mode the pattern puts
  // no condition on that byte.
  if (payMode) play.U8(2, *payMode);
  script.Await(play);
  // With no answers the script only waits for the play, and the caller can add its own sends.
  return answers.empty() ? script : script.SendFrames(answers);
}

LoopbackScript& RefusedPlay(LoopbackScript& script, uint8_t game) {
  return script.Await(BodyPattern(net::MsgArcade, game)).Send(ArcadeRefusedBody(game));
}

LoopbackScript& EndOnResult(LoopbackScript& script) {
  return script.Await(BodyPattern(net::MsgMiniGame, 1).Size(3)).Send(net::BodyWriter(net::MsgMiniGame, 2).Take());
}

}  // namespace testkit
