#pragma once
// The game rules' texts behind the widgets' hints.
#include "base/service.h"

namespace gamedb {

void InstallGameDbSeams(base::ServiceSet& seams);

}  // namespace gamedb
