#pragma once
// The console (TGmForm) and the monitor (TForm5) drawn on the main surface:
// made hidden once the pictures exist, registered with the main window
// manager, which owns them from then on.
namespace widgets {
class TQo_UIHandler;
}

namespace tools {

void MakeStaffWindows(widgets::TQo_UIHandler& handler);

}  // namespace tools
