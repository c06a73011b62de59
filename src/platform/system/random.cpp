#include "platform/system/random.h"

#include <deque>

namespace platform {

namespace {

// Only the main thread draws (all game logic runs there), so the
// frame's many draws take no lock.
struct RandomState {
  uint32_t seed = 0;
  std::deque<int32_t> script;
};

RandomState& TheRandomState() {
  static RandomState state;
  return state;
}

}  // namespace

int32_t Random(int32_t n) {
  if (n <= 0) return 0;  // takes no scripted answer: the call has only one possible result
  RandomState& s = TheRandomState();
  if (!s.script.empty()) {
    int64_t answer = s.script.front();
    s.script.pop_front();
    return static_cast<int32_t>(((answer % n) + n) % n);
  }
  // A linear congruential step; the high bits of the product pick the answer.
  s.seed = s.seed * 0x08088405u + 1u;
  return static_cast<int32_t>((static_cast<uint64_t>(s.seed) * static_cast<uint32_t>(n)) >> 32);
}

void Randomize(uint64_t seed) {
  RandomState& s = TheRandomState();
  s.seed = static_cast<uint32_t>(seed ^ (seed >> 32));
}

void ScriptRandom(std::vector<int32_t> answers) {
  RandomState& s = TheRandomState();
  s.script.assign(answers.begin(), answers.end());
}

}  // namespace platform
