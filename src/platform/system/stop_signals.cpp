#include "platform/system/stop_signals.h"

#include <atomic>
#include <csignal>

namespace platform {

namespace {

std::atomic<bool> signalled{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void NoteStopSignal(int number) {
  signalled.store(true);
  // The next one is not caught: a shut-down that hangs still ends.
  std::signal(number, SIG_DFL);
}

}  // namespace

void InstallStopSignals() {
  struct sigaction action = {};
  action.sa_handler = NoteStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

bool StopSignalled() { return signalled.load(); }

void ClearStopSignal() { signalled.store(false); }

}  // namespace platform
