// The partner rows 1..10 of a player: finding a row by NPC id or by the
// number the partner joined under.
#include "player/base_player.h"

namespace player {
namespace {

// Row 0 is the player's own; partners live in 1..10.
template <class Match>
uint8_t FirstRow(const TBasePlayer& p, Match match) {
  for (int32_t row = 1; row < kFollowerRows; ++row) {
    const actors::TFollowNpc* f = p.Followers[static_cast<size_t>(row)].get();
    if (match(f)) return static_cast<uint8_t>(row);
  }
  return 0;
}

}  // namespace

uint8_t TBasePlayer::FreePartnerRow() const {
  return FirstRow(*this, [](const actors::TFollowNpc* f) { return f && !f->Present; });
}

uint8_t TBasePlayer::FindPartnerById(uint32_t npcId) const {
  return FirstRow(*this, [npcId](const actors::TFollowNpc* f) {
    return f && f->Present && static_cast<uint32_t>(f->Id) == npcId;
  });
}

uint8_t TBasePlayer::FindPartnerByNo(uint8_t number) const {
  if (number == 0) return 0;
  return FirstRow(*this, [number](const actors::TFollowNpc* f) { return f && f->Present && f->PartnerNo == number; });
}

}  // namespace player
