/*
 * Adds one frame step that ticks the organisation manager whenever one exists.
 */
#include "guild/organ_manage.h"

#include "media/frame/frame_steps.h"

namespace guild {

void AddGuildFrameSteps(media::TFrameSteps& steps) {
  steps.Add(media::TFrameCall::OrganStep, [] {
    if (TNB_OrganManage* organs = OrganManage()) organs->FrameTick();
  });
}

}  // namespace guild
