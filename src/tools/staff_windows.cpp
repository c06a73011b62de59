/*
 * Builds the console and monitor windows over the current tools' state and hands them to the
 * handler, or does nothing without tools.
 */
#include "tools/staff_windows.h"

#include "tools/gm/console_window.h"
#include "tools/gm/monitor_window.h"
#include "tools/tools_seams.h"
#include "widgets/ui_handler.h"

namespace tools {

void MakeStaffWindows(widgets::TQo_UIHandler& handler) {
  TGameMasterTools* tools = GameMasterTools();
  if (!tools) return;
  handler.Register(new TGmConsoleWindow(tools->Console));
  handler.Register(new TMonitorWindow(tools->Monitor));
}

}  // namespace tools
