/*
 * Adds the DungeonTimer frame step, which skips MinuteTick while Dungeons gives null.
 */
#include "missions/dungeons.h"

#include "media/frame/frame_steps.h"

namespace missions {

void AddMissionFrameSteps(media::TFrameSteps& steps) {
  steps.Add(media::TFrameCall::DungeonTimer, [] {
    if (TDungeons* dungeons = Dungeons()) dungeons->MinuteTick();
  });
}

}  // namespace missions
