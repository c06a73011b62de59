/*
 * Looks the tools up at every step, so frames without tools do nothing.
 */
#include "tools/tools_seams.h"

#include "media/frame/frame_steps.h"

namespace tools {

void AddToolsFrameSteps(media::TFrameSteps& steps) {
  steps.Add(media::TFrameCall::GmFormStep, [] {
    if (TGameMasterTools* gm = GameMasterTools()) gm->BroadcastTick();
  });
}

}  // namespace tools
