#pragma once
// The side window's part of the chat seams.
#include "base/service.h"

namespace chat {

void InstallSideSeams(base::ServiceSet& seams);

}  // namespace chat
