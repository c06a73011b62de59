#pragma once
// The shell's seams over the main form: its state and control block, its part
// in the road into the world, and the change-password window's question.
#include "base/service.h"

namespace shell {

class TForm1;

void InstallShellSeams(base::ServiceSet& seams, TForm1& form);

}  // namespace shell
