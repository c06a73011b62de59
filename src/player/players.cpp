#include "player/players.h"

#include "media/effects/light.h"

namespace player {

TPlayers::TPlayers(int32_t slot, media::TQo_CachePicDB* pictures, TKeptParts* kept)
    : TBasePlayer(slot, pictures, kept) {
  Kind = kOtherPlayerKind;
  StandAction = kStandAction;
  // The rows the slot's last player made are kept, made anew; the others
  // wait until needed.
  for (std::size_t row = 0; row < Followers.size(); ++row) {
    if (!kept || !kept->Followers[row]) continue;
    std::unique_ptr<actors::TFollowNpc>& follower = Followers[row];
    follower = std::move(kept->Followers[row]);
    RemakeKeepingLights(*follower, -1, slot, pictures);
    follower->Present = 0;
  }
}

// A follower of another player is never picked by itself.
std::unique_ptr<actors::TFollowNpc> TPlayers::NewFollower() {
  return std::make_unique<actors::TFollowNpc>(-1, SlotCode, Pictures());
}

void TPlayers::Renew(media::TQo_CachePicDB* pictures) {
  TKeptParts kept{std::move(Followers), std::move(SeatFigure),
                  Pictures() == pictures ? std::move(AppearLight) : nullptr, TakeEffectSlots()};
  const int32_t slot = SlotCode;
  RemakeInPlace(*this, slot, pictures, &kept);
}

}  // namespace player
