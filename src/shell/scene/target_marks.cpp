/*
 * Rebuilds the list of selectable persons on each call: it empties Marks, walks the NPC slots and
 * then the player slots, both counted from 1, and writes a mark and a picture number on each
 * person within reach.
 */
#include "shell/scene/target_marks.h"

#include <cstdint>

#include "actors/hum_manage.h"
#include "actors/persons/human.h"
#include "base/types.h"
#include "media/pictures/database/picture_database.h"
#include "player/local_player_seam.h"
#include "player/player.h"

namespace shell {

namespace {

constexpr int64_t kReach = 200;
constexpr uint8_t kCandidate = 1, kCurrentChoice = 2;

bool InsideReach(TPoint centre, const actors::THuman* person) {
  if (!person) return false;
  // Widened to 64 bits so the squares cannot overflow. The limit itself is outside: an offset of
  // (120, 160) gives 14400 + 25600 = 40000, which is not below 200 x 200.
  const int64_t dx = static_cast<int64_t>(person->MapX) - centre.X, dy = static_cast<int64_t>(person->MapY) - centre.Y;
  return dx * dx + dy * dy < kReach * kReach;
}

}  // namespace

void MarkNearbyTargets(TTargetMarks& Marks, media::TQo_CachePicDB* Pictures) {
  Marks.Marked.clear();
  Marks.Index = 0;
  actors::THumManage* people = actors::HumManage();
  if (people) {
    const player::TPlayer* me = player::LocalPlayer();
    const TPoint centre = me ? TPoint{me->MapX, me->MapY} : TPoint{};
    const int32_t diamond = Pictures ? Pictures->GetPicIndex("Diamond") : -1;
    auto mark = [&](actors::THuman& person, bool npc, int slot) {
      person.TargetMarkPic = diamond;
      // Has to come before push_back, since the still empty list is what identifies the first
      // person.
      person.TargetMark = Marks.Marked.empty() ? kCurrentChoice : kCandidate;
      Marks.Marked.push_back({npc, slot});
    };
    for (int slot = 1; slot <= actors::kEventNpcSlots; ++slot)
      if (actors::THuman* npc = people->EventNpc(slot); InsideReach(centre, npc)) mark(*npc, true, slot);
    for (int slot = 1; slot <= actors::kPlayerSlots; ++slot)
      if (actors::THuman* other = people->Player(slot); InsideReach(centre, other)) mark(*other, false, slot);
  }
  Marks.Selecting = !Marks.Marked.empty();
}

}  // namespace shell
