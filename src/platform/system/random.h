#pragma once
// The one random source. Random(n) answers 0..n-1, and 0 when n <= 0. Tests seed
// it or script its answers.
#include <cstdint>
#include <vector>

namespace platform {

int32_t Random(int32_t n);
void Randomize(uint64_t seed);
// Answers to give, in order, before falling back to the seeded source; each is
// still reduced to 0..n-1 of the call that takes it.
void ScriptRandom(std::vector<int32_t> answers);

}  // namespace platform
