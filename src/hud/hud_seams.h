#pragma once
// The hud's seams for the subsystems below it: the system window's settings
// file, the skill-tree pop-ups, the windows a scene change closes and the bag
// items dropped on the hot-key bar. The rest of the main screen answers with the seam's defaults
// until it is built.
#include "base/service.h"

namespace hud {

void InstallHudSeams(base::ServiceSet& seams);

}  // namespace hud
