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

// 5/1, 5/2, 5/8, 5/12, 5/29, 5/30, 5/32, 8/3 and 15/17.
void RegisterActorMessages(net::TFConnect& connect);

}  // namespace actors
