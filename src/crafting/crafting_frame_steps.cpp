#include "crafting/crafting_seams.h"

#include "crafting/screen_effect.h"
#include "media/frame/frame_steps.h"

namespace crafting {

void AddCraftingFrameSteps(media::TFrameSteps& steps) {
  // The full-screen effect over the pulsing scene title.
  steps.Add(media::TFrameCall::EffectLightsStep, [] { DrawScreenEffect(); });
}

}  // namespace crafting
