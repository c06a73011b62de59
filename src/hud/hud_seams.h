#pragma once
// The hud's seams for the subsystems below it: the system window's settings
// file, the skill-tree pop-ups, the windows a scene change closes and the bag
// items dropped on the hot-key bar. The rest of the main screen answers with the seam's defaults
// until it is built.
#include "base/service.h"

namespace net {
class TFConnect;
}

namespace media {
class TFrameSteps;
}

namespace hud {

void InstallHudSeams(base::ServiceSet& seams);
// The hud's received messages besides the hot keys: 5/6, the officer state,
// which the officer view takes and nothing reads yet, is taken and dropped.
void RegisterHudMessages(net::TFConnect& connect);

// The frame steps and answers this folder does.
void AddHudFrameSteps(media::TFrameSteps& steps);

}  // namespace hud
