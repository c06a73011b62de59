#pragma once

#include "tools/tools_seams.h"
// The console (TGmForm) and the monitor (TForm5) drawn on the main surface:
// made hidden once the pictures exist, registered with the main window
// manager, which owns them from then on.
namespace widgets {
class TQo_UIHandler;
}

namespace tools {}  // namespace tools
