#pragma once
// What the process has used: the calling thread's CPU time and the peak of
// its resident memory. Wall time lies on a shared machine; these do not.
#include <cstdint>

namespace platform {

// CPU time the calling thread has run, in nanoseconds; 0 where unknown.
uint64_t ThreadCpuNanos();
// The most resident memory the process has held, in bytes; 0 where unknown.
uint64_t PeakResidentBytes();

}  // namespace platform
