#pragma once
// The start-up sprite sets behind the game tables' sprite-set choice.
#include "base/service.h"

namespace actors {

class TStartupSprites;

void InstallActorsSeams(base::ServiceSet& seams, const TStartupSprites& sprites);

}  // namespace actors
