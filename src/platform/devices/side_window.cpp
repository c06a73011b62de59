/*
 * Keeps one program-wide side window pointer, null until set and not owned.
 */
#include "platform/devices/side_window.h"

namespace platform {

namespace {
SideWindow* current = nullptr;
}

SideWindow* CurrentSideWindow() { return current; }
void SetSideWindow(SideWindow* window) { current = window; }

}  // namespace platform
