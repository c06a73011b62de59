#pragma once
// SIGTERM and SIGINT end the program as the window's close does: the handler
// only notes the signal, and the frame loop, which looks at the note between
// its messages, ends the run so that the program shuts down as usual. A second
// signal ends the process at once.
namespace platform {

void InstallStopSignals();
// A stop signal has come since the start (or the last ClearStopSignal).
bool StopSignalled();
// For tests: forgets a signal noted.
void ClearStopSignal();

}  // namespace platform
