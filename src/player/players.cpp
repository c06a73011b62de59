#include "player/players.h"

namespace player {

TPlayers::TPlayers(int32_t slot, media::TQo_CachePicDB* pictures) : TBasePlayer(slot, pictures) {
  Kind = kOtherPlayerKind;
  StandAction = kStandAction;
  // A follower of another player is never picked by itself.
  for (std::unique_ptr<actors::TFollowNpc>& follower : Followers) {
    follower = std::make_unique<actors::TFollowNpc>(-1, slot, pictures);
    follower->Present = 0;
  }
}

}  // namespace player
