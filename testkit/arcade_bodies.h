#pragma once
// The bodies the server sends to the arcade machines (group 71 and the card
// faces of 57/9), their deliberately short variants, and the loopback steps
// of a machine's conversation: the balance handshake, a paid play, a
// refusal and the game's end.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "testkit/loopback_server.h"

namespace testkit {

// [71, game, 1]: the play is paid; [71, game, 2]: too few points.
std::string ArcadePaidBody(uint8_t game);
std::string ArcadeRefusedBody(uint8_t game);
// [71, 11|12|14, 5]: the bag is full.
std::string ArcadeNoRoomBody(uint8_t game);
// [71, 6, 1, prize index].
std::string CapsulePrizeBody(uint8_t prize);
// [71, 8|10|19, 1, prize index, reel 1, reel 2, reel 3].
std::string SlotSpinBody(uint8_t game, uint8_t prize, std::array<uint8_t, 3> reels);
// [71, 11|12|14, 3, prize, symbol 0, 1, 2] and kind 4 with the blink flag.
std::string ReelResultBody(uint8_t game, uint8_t prize, std::array<uint8_t, 3> symbols);
std::string ReelSpecialBody(uint8_t game, uint8_t prize, std::array<uint8_t, 3> symbols, uint8_t flag);
// [71, 7|9|16, kind 3|4, u32 item].
std::string ArcadePrizeBody(uint8_t game, uint8_t kind, uint32_t item);
// [71, 20, kind 3|4, u32 item, count].
std::string DigFindBody(uint8_t kind, uint32_t item, uint8_t count);
// [57, 9, 3, card, face, turn] and [57, 9, 4, eight faces].
std::string CardFaceBody(uint8_t card, uint8_t face, uint8_t turn);
std::string CardRevealBody(const std::array<uint8_t, 8>& faces);
// Every cut of a body from its sub byte on: the body short of 1, 2, ...
// bytes, down to the group and the sub byte.
std::vector<std::string> ShortVariants(const std::string& body);

// [34, 1, 0] expected, the balance (35/4) sent.
LoopbackScript& BalanceHandshake(LoopbackScript& script, int32_t points);
// The machine's play request (its sub-code, and its first byte when given)
// expected, these answers sent.
LoopbackScript& PaidPlay(LoopbackScript& script, uint8_t game, std::optional<uint8_t> payMode,
                         const std::vector<std::string>& answers);
// The play expected and refused (kind 2).
LoopbackScript& RefusedPlay(LoopbackScript& script, uint8_t game);
// The result (57/1) expected, the game's end (57/2) sent.
LoopbackScript& EndOnResult(LoopbackScript& script);

}  // namespace testkit
