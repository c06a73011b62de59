/*
 * Hooks the three mini-game passes into the frame's step list; the overlay pass runs as the step
 * called MiniGameStep2.
 */
#include "minigames/minigame_seams.h"

#include "media/frame/frame_steps.h"

namespace minigames {

void AddMiniGamesFrameSteps(media::TFrameSteps& steps) {
  steps.Add(media::TFrameCall::MiniGameUpdate, [] { MiniGameUpdate(); });
  steps.Add(media::TFrameCall::MiniGameDraw, [] { MiniGameDraw(); });
  steps.Add(media::TFrameCall::MiniGameStep2, [] { MiniGameOverlay(); });
}

}  // namespace minigames
