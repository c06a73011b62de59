#pragma once
// The handler of 5/11: a list of kind 1 is the player's skill memory, which
// the fight's skill memory window mirrors; other kinds are not the player's.
namespace net {
class TFConnect;
}

namespace player {

void RegisterSkillMemoryMessages(net::TFConnect& connect);

}  // namespace player
