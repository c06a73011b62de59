#pragma once
// Group 71: the arcade machines. The sub byte is the machine's mini-game id,
// offset 2 of an answer its kind (1 paid and started, 2 too few points).
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/plain_bodies.h"

namespace net {

// The machines by game id.
enum ArcadeGame : uint8_t {
  kArcadeEgg = 6,
  kArcadeDoll = 7,
  kArcadeSlot = 8,
  kArcadeBoxing = 9,
  kArcadeSlot2 = 10,
  kArcadeMario = 11,
  kArcadeMarioSec = 12,
  kArcadeMarioThird = 14,
  kArcadePoke = 16,
  kArcadeSlot3 = 19,
  kArcadeDigHole = 20,
};

bool IsArcadeSlot(uint8_t game);

// 71/game sent: the play request, the game's choice bytes after the id.
using ArcadePlay = HandedBody;

// The egg machine's answer (71/6): kind 1 carries the prize index, kind 2
// passes 0.
struct EggAnswer {
  uint8_t Kind = 0;
  uint8_t Prize = 0;
  static EggAnswer Decode(const BodyReader& body);
  std::string Encode() const;
};

// A slot machine's spin (71/8, 10, 19): kind 1 carries the prize index and
// three reels; kind 2 reads nothing more and rests the reels on their first
// symbol (0, 1, 1, 1).
struct SlotSpin {
  uint8_t Game = kArcadeSlot;
  uint8_t Kind = 0;
  uint8_t Prize = 0;
  std::array<uint8_t, 3> Reels{};
  static SlotSpin Decode(const BodyReader& body);
  std::string Encode() const;
};

// The other answers go whole, from the sub byte on, to their game, which
// reads the rest by the kind; a body that ends before its kind faults.
struct ArcadeAnswer {
  uint8_t Game = 0;
  uint8_t Kind = 0;
  std::string Rest;  // from offset 3
  static ArcadeAnswer Decode(const BodyReader& body) { return {body.Sub(), body.U8(2), body.Text(3)}; }
  std::string Encode() const { return BodyWriter(MsgArcade, Game).U8(Kind).Bytes(Rest).Take(); }
};

// The reel machines' result (71/11, 12, 14 kinds 3 and 4): the prize index,
// a symbol for each of the three reels and, for kind 4, the flag asking for
// the blinking rows. A body that ends early ends the reading there: the
// prize and the flag read 0, the symbols not read are absent.
struct ReelResult {
  uint8_t Game = kArcadeMario;
  uint8_t Kind = 3;
  uint8_t Prize = 0;
  std::array<std::optional<uint8_t>, 3> Symbols{};
  uint8_t Flag = 0;
  static ReelResult Decode(const BodyReader& body);
  std::string Encode() const;
};

// A prize item (71/7 kind 3, 71/9 and 71/16 kinds 3 and 4): a 32-bit item
// id, which a cut body reads as 0.
struct ArcadePrize {
  uint8_t Game = kArcadeDoll;
  uint8_t Kind = 3;
  uint32_t ItemId = 0;
  static ArcadePrize Decode(const BodyReader& body) { return {body.Sub(), body.U8(2), body.U32(3)}; }
  std::string Encode() const { return BodyWriter(MsgArcade, Game).U8(Kind).U32(ItemId).Take(); }
};

// What a dig found (71/20 kinds 3 and 4): the item and how many; the count
// byte past the end faults.
struct DigFind {
  uint8_t Kind = 3;
  uint32_t ItemId = 0;
  uint8_t Count = 0;
  static DigFind Decode(const BodyReader& body) { return {body.U8(2), body.U32(3), body.U8(7)}; }
  std::string Encode() const { return BodyWriter(MsgArcade, kArcadeDigHole).U8(Kind).U32(ItemId).U8(Count).Take(); }
};

// The card-flip machine's cards (57/9 received): kind 3 the face of the
// picked card and how many cards of the play are turned, kind 4 the faces
// of all eight cards; another kind reads nothing more.
struct CardFlip {
  static constexpr uint8_t kFace = 3, kReveal = 4;
  uint8_t Kind = kFace;
  uint8_t Card = 0, Face = 0, Flip = 0;  // kind 3
  std::array<uint8_t, 8> Faces{};        // kind 4, cards 1..8
  static CardFlip Decode(const BodyReader& body);
  std::string Encode() const;
};

// 71/11, 12, 14 kind 5: the bag is full.
std::optional<TimedNotice> ArcadeNotice(uint8_t game, uint8_t kind);

// 71/game: the play request of an arcade machine. The game's choice byte
// (none for the second slot machine and the jumper), then the catch-doll
// game's target or the boxing and dig-hole games' second choice.
void SendArcadePlay(uint8_t game, uint8_t choice, uint8_t second);

}  // namespace net
