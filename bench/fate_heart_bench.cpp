// The fate heart's search for the nearest fated player over 1500 players in
// view, against a plain loop reading the same fields.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "community/window/profile_rules.h"
#include "ratio_report.h"

namespace {

// Times NearestFated over a fixed list of 1500 people against a plain loop that tests two fields
// and keeps the smallest distance. People builds the list once and both benchmarks read it, so
// neither pays for building it.
constexpr int kPlayers = 1500;

const std::vector<community::TFatedPerson>& People() {
  static const std::vector<community::TFatedPerson> people = [] {
    std::vector<community::TFatedPerson> v;
    // The multipliers scatter the people over 3000 x 2000: person 1 stands at 37, 91 and person
    // 100 at 700, 1100.
    for (int i = 0; i < kPlayers; ++i)
      v.push_back({static_cast<uint8_t>(i % 10), static_cast<uint8_t>(3 + i % 2), (i * 37) % 3000, (i * 91) % 2000});
    return v;
  }();
  return people;
}

void BM_NearestFated(benchmark::State& state) {
  const auto& people = People();
  for (auto _ : state) benchmark::DoNotOptimize(community::NearestFated(4, 4, 1500, 1000, people));
}
BENCHMARK(BM_NearestFated);

void BM_PlainFieldLoop(benchmark::State& state) {
  const auto& people = People();
  for (auto _ : state) {
    // Starts above any distance in the list: from 1500, 1000 the farthest possible is 1500 + 1000
    // = 2500.
    int32_t best = 99999;
    for (const community::TFatedPerson& p : people)
      if (p.FateNumber == 5 && (p.BodyKind & 1) == 1)
        best = std::min(best, std::abs(1500 - p.X) + std::abs(1000 - p.Y));
    benchmark::DoNotOptimize(best);
  }
}
BENCHMARK(BM_PlainFieldLoop);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(
      argc, argv, {{"BM_NearestFated", "BM_PlainFieldLoop", "fated search / plain loop, 1500 players", 1.2}});
}
