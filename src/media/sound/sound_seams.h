#pragma once
// The sound system behind the sound seam: the widgets', the shell's windows'
// and the message panel's sounds play through it.
#include "base/service.h"

namespace media {

void InstallMediaSeams(base::ServiceSet& seams);

}  // namespace media
