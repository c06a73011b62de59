/*
 * Registers a frame step that updates the heart indicator and a query for whether it is on; both
 * look the emotion window up anew at each call.
 */
#include "community/community_seams.h"

#include "community/window/emotion_form.h"
#include "media/frame/frame_steps.h"

namespace community {

void AddCommunityFrameSteps(media::TFrameSteps& steps) {
  steps.Add(media::TFrameCall::HeartIndicator, [] {
    if (TQo_EmotiomForm* emotions = EmotiomForm()) emotions->UpdateFateHeart();
  });
  steps.AddAnswer(media::TFrameQuery::HeartIndicatorOn,
                  [] { return EmotiomForm() && EmotiomForm()->HeartSwitch != 0; });
}

}  // namespace community
