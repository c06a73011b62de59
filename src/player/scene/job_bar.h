#pragma once
// The progress of the local player's timed work (a village job, organisation
// work, feather making): a bar of 22 steps of 3 pixels over one work cycle,
// and the experience line under the job's name.
#include <cstdint>
#include <string>

namespace player {

inline constexpr int32_t kJobBarSteps = 22;

// The step elapsed ms into a cycle of duration ms, rounded half to even, at
// most 22. A cycle of no length shows an empty bar.
int32_t CycleStep(uint32_t elapsed, uint32_t duration);
// The same plus the two-minute units already credited to the work (each 22 x
// 120,000 ms of the cycle), kept within 0..22.
int32_t CreditedStep(int32_t units, uint32_t elapsed, uint32_t duration);
// "A/B": the experience gained inside the level and the level's whole span,
// by the total work experience of the levels (computed wide, so a stored
// level above what the experience reaches shows a negative A).
std::string JobExpLine(uint32_t exp, uint8_t level);

}  // namespace player
