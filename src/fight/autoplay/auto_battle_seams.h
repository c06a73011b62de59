#pragma once
// The automatic-battle settings windows as the program reaches them: bag
// items and skills dropped on their keys.
namespace base {
class ServiceSet;
}

namespace fight {

void InstallAutoBattleSeams(base::ServiceSet& seams);

}  // namespace fight
