#pragma once
// The game database's seams: the rules' texts behind the widgets' hints, and
// the look-ups of the program's tables.
#include "base/service.h"

namespace gamedb {

struct TGameTables;

// The tables are the program's, loaded later; the look-ups read them as they are.
void InstallGameDbSeams(base::ServiceSet& seams, const TGameTables& tables);

}  // namespace gamedb
