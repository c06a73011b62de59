#pragma once
// Another player in view (TPlayers): one per slot 1..1500 of the
// other-players table.
#include <cstdint>

#include "player/base_player.h"

namespace player {

inline constexpr uint8_t kOtherPlayerKind = 2;
inline constexpr uint8_t kStandAction = 12;

class TPlayers : public TBasePlayer {
 public:
  // slot: the table slot, which is also the pick key and the owner link of
  // its followers.
  explicit TPlayers(int32_t slot, media::TQo_CachePicDB* pictures = nullptr);
};

}  // namespace player
