#pragma once
// The world's seams, installed over the main form's world objects.
#include "base/service.h"

namespace world {

class TWorld;

void InstallWorldSeams(base::ServiceSet& set, TWorld& world);

}  // namespace world
