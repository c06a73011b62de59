#pragma once
// The actor message handlers: what the server says about other players'
// equipment, roles, state bytes, attributes, contest values and riding,
// written into the person in view, the world-player cache and, for the
// local player's own id, the local player.
#include <cstdint>

namespace net {
class TFConnect;
}

namespace actors {

// 37/1, 37/2 and 37/6, decoded by the protocol: the team-PK score, the
// team-PK rank and the challenge wins + 1 of a player.
void RevTeamPkScore(uint32_t id, uint16_t value);
void RevTeamPkRank(uint32_t id, uint8_t value);
void RevChallengeWins(uint32_t id, uint8_t value);

// 5/1, 5/2, 5/8, 5/12, 5/29, 5/30, 5/32, 8/3 and the partner messages.
void RegisterActorMessages(net::TFConnect& connect);

// 15/14, 15/16, 15/17, 15/25..31, 23/69, 23/70, 23/116, 23/215 and 23/216:
// riding, partners' equipment and the values of bag items.
void RegisterPartnerMessages(net::TFConnect& connect);

// The OK handler of a discard or recycle question (THumManage.ConfirmDrop13,
// ConfirmDrop19, ConfirmDrop113, ConfirmDrop119, ConfirmRecycle125..128):
// sends its item message 23/sub with the equip engine's registers; another
// sub sends nothing.
void ConfirmDiscard(uint8_t sub);

}  // namespace actors
