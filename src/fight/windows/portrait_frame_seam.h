#pragma once
#include "base/service.h"

namespace fight {

// The portrait frame's seam over the one THJ_BattleHeadForm (nothing while
// the window set-up has not made it).
void InstallPortraitFrameSeam(base::ServiceSet& seams);

}  // namespace fight
