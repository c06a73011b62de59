#pragma once
// The command round's seam, answered by the fight's own pieces: the field's
// command input, the command bar, the fight skill-choice window and the skill
// memory window.
#include "base/service.h"

namespace fight {

void InstallFightRoundSeams(base::ServiceSet& seams);

}  // namespace fight
