#pragma once
// Another player in view (TPlayers): one per slot 1..1500 of the
// other-players table.
#include <cstdint>
#include <memory>
#include <optional>

#include "player/base_player.h"

namespace player {

inline constexpr uint8_t kOtherPlayerKind = 2;
inline constexpr uint8_t kStandAction = 12;

class TPlayers final : public TBasePlayer {
 public:
  // slot: the table slot, which is also the pick key and the owner link of
  // its followers.
  explicit TPlayers(int32_t slot, media::TQo_CachePicDB* pictures = nullptr, TKeptParts* kept = nullptr);
  // Made anew for the slot's next player, in the same storage and with the
  // same followers made so far, seat figure and appear light.
  void Renew(media::TQo_CachePicDB* pictures);

  // A target far from the view (800 x 600 around its centre) is jumped to,
  // the followers scattered there and a local party member taken along.
  // The scatter once: while the person stands on the target it jumped to and
  // the target stays far, the frames leave its trail and followers as they
  // landed.
  void UpdateMove() override;

 protected:
  // Most players in view show one partner or none: a follower row is made
  // when a message first needs it (about 10 KB each, chiefly the path window).
  std::unique_ptr<actors::TFollowNpc> NewFollower() override;
  bool FollowersMadeAsNeeded() const override { return true; }

 private:
  bool LandedFromFarJump() const;

  std::optional<TPoint> farJumpTarget_;  // the target of the last far jump, until the person comes near
};

}  // namespace player
