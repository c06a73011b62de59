#pragma once
// The hud's seams for the subsystems below it: the main screen, its panels and
// button bars, the system window's settings file, the information pop-ups,
// the hot-key bar (its pending use and the bag items dropped on it), the list
// menus a fight's end hides and the building hot-key bar a map scroll hides.
#include "base/service.h"

namespace net {
class TFConnect;
}

namespace media {
class TFrameSteps;
}

namespace hud {

void InstallHudSeams(base::ServiceSet& seams);
// The hud's received messages besides the hot keys; 5/6, the officer state,
// goes to the officer view, which is switched off and ignores it.
void RegisterHudMessages(net::TFConnect& connect);

// The frame steps and answers this folder does.
void AddHudFrameSteps(media::TFrameSteps& steps);

}  // namespace hud
