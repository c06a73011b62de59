#pragma once
// The fight subsystem's seams and message handlers, installed at start-up.
#include <memory>

#include "fight/field/fight_manage.h"
#include "seams/fight.h"

namespace base {
class ServiceSet;
}
namespace net {
class TFConnect;
}

namespace media {
class TFrameSteps;
}

namespace fight {

// Makes the one fight manager over the context, installs it as the
// fight-field owner's seam and registers the handlers of 11/250 and 11/0.
TFightManage& InstallFightSeams(base::ServiceSet& seams, net::TFConnect& connect, TFightContext context);

// The fight seam over a manager of the caller's (tests).
std::unique_ptr<seams::Fight> NewFightSeam(TFightManage& manager);

// The handlers alone, for a manager of the caller's.
void RegisterFightMessages(net::TFConnect& connect, TFightManage& manager);

// The frame steps and answers this folder does.
void AddFightFrameSteps(media::TFrameSteps& steps);

}  // namespace fight
