#pragma once
// The hud's seams for the subsystems below it: the disconnect notice on the
// shell's exit window, the timed-effect strip, the system window's automatic
// reconnection switch, the skill-tree pop-ups and the bag items dropped on the
// hot-key bar. The rest of the main screen answers with the seam's defaults
// until it is built.
#include "base/service.h"

namespace hud {

void InstallHudSeams(base::ServiceSet& seams);

}  // namespace hud
