/*
 * Stateless arithmetic that turns work time into bar steps and total experience into progress
 * within a level.
 */
#include "player/scene/job_bar.h"

#include <algorithm>
#include <cmath>

#include "gamedb/characters/formula_table.h"

namespace player {
namespace {

constexpr double kCreditMs = 120000.0 * kJobBarSteps;  // one credited unit, in step-ms

int64_t Nearest(double v) { return static_cast<int64_t>(std::nearbyint(v)); }

}  // namespace

int32_t CycleStep(uint32_t elapsed, uint32_t duration) {
  if (duration == 0) return 0;
  // Capped while still 64-bit, since a long overrun of a tiny duration would not fit int32_t.
  return static_cast<int32_t>(std::min<int64_t>(Nearest(double(elapsed) * kJobBarSteps / duration), kJobBarSteps));
}

int32_t CreditedStep(int32_t units, uint32_t elapsed, uint32_t duration) {
  if (duration == 0) return 0;
  // Each part is rounded on its own: 1 unit and 40,000 ms of 600,000 give 4.4 and 1.47, so 4 + 1 =
  // 5, not 6.
  const int64_t n = Nearest(double(units) * kCreditMs / duration) + Nearest(double(elapsed) * kJobBarSteps / duration);
  return static_cast<int32_t>(std::clamp<int64_t>(n, 0, kJobBarSteps));
}

std::string JobExpLine(uint32_t exp, uint8_t level) {
  const int64_t low = gamedb::TCalculator::TotalWorkExp(level);
  // The sum is taken as int, so level 255 asks for 256 instead of wrapping to 0.
  const int64_t high = gamedb::TCalculator::TotalWorkExp(static_cast<uint16_t>(level + 1));
  return std::to_string(int64_t{exp} - low) + "/" + std::to_string(high - low);
}

}  // namespace player
