/*
 * Rebuilds the list of targets around the local player: map NPC slots are scanned first, then
 * player slots, and a slot whose position lies inside the reach is marked through the people
 * service and recorded in Marks. The first hit becomes the current choice, so an NPC in reach
 * comes before a player.
 */
#include "shell/target_marks.h"

#include <cstdint>
#include <optional>

#include "base/service.h"
#include "base/types.h"
#include "media/pictures/picture_database.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/actors_people.h"

namespace shell {

namespace {

constexpr int64_t kReach = 200;
constexpr int kMapNpcSlots = 100;
constexpr int kPlayerSlots = 1500;
constexpr uint8_t kCandidate = 1, kCurrentChoice = 2;

// The edge itself is outside: offsets of 120 and 160 give 40000, which is not below 200 squared.
bool InsideReach(TPoint centre, std::optional<TPoint> at) {
  if (!at) return false;
  const int64_t dx = static_cast<int64_t>(at->X) - centre.X, dy = static_cast<int64_t>(at->Y) - centre.Y;
  return dx * dx + dy * dy < kReach * kReach;
}

}  // namespace

void MarkNearbyTargets(TTargetMarks& Marks, media::TQo_CachePicDB* Pictures) {
  seams::People& people = base::Service<seams::People>();
  const player::TPlayer* me = player::LocalPlayer();
  const TPoint centre = me ? TPoint{me->MapX, me->MapY} : TPoint{};
  const int32_t diamond = Pictures ? Pictures->GetPicIndex("Diamond") : -1;
  Marks.Marked.clear();
  Marks.Index = 0;
  auto mark = [&](bool npc, int slot) {
    // Read before the push below, because an empty list is what identifies the first hit.
    const uint8_t value = Marks.Marked.empty() ? kCurrentChoice : kCandidate;
    npc ? people.SetMapNpcMark(slot, diamond, value) : people.SetPlayerMark(slot, diamond, value);
    Marks.Marked.push_back({npc, slot});
  };
  for (int slot = 1; slot <= kMapNpcSlots; ++slot)
    if (InsideReach(centre, people.MapNpcPosition(slot))) mark(true, slot);
  for (int slot = 1; slot <= kPlayerSlots; ++slot)
    if (InsideReach(centre, people.PlayerPosition(slot))) mark(false, slot);
  Marks.Selecting = !Marks.Marked.empty();
}

}  // namespace shell
