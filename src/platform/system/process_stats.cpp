/*
 * Asks the kernel for the thread's CPU time and the process's peak memory, answering 0 on failure.
 */
#include "platform/system/process_stats.h"

#include <sys/resource.h>
#include <time.h>

namespace platform {

uint64_t ThreadCpuNanos() {
  timespec t{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return 0;
  // 2 s and 5 ns give 2000000005.
  return static_cast<uint64_t>(t.tv_sec) * 1000000000u + static_cast<uint64_t>(t.tv_nsec);
}

uint64_t PeakResidentBytes() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0 || usage.ru_maxrss < 0) return 0;
  return static_cast<uint64_t>(usage.ru_maxrss) * 1024u;  // Linux counts kilobytes
}

}  // namespace platform
