#pragma once
// Runs a piece of code as a disk that fills up would: in a forked child whose
// file-size limit (RLIMIT_FSIZE) is lowered and whose SIGXFSZ is ignored, so a
// write past the limit is cut short (or fails with EFBIG) instead of killing
// the process. The test process keeps its own limit and signal disposition.
#include <cstdint>
#include <functional>

namespace testkit {

// The body's answer (0..255) as the child's exit status; -1 when the child
// could not be started or did not exit normally.
int RunWithFileSizeLimit(uint64_t bytes, const std::function<int()>& body);

}  // namespace testkit
