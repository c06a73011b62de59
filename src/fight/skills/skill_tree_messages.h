#pragma once
// The server's openings of the skill tree and study windows: 23/244 shows
// the learning window, 23/251 and 23/252 offer skills for study to the player
// and to his partners.
namespace net {
class TFConnect;
}

namespace fight {

void RegisterSkillTreeMessages(net::TFConnect& connect);

}  // namespace fight
