#pragma once
// Runs the registered benchmarks and prints, after them, each of our
// operations' time over its peer's, with the target where there is one.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct RatioPair {
  std::string ours, peer, label;
  double target = 0;  // 0: no target
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintRatios(const std::vector<RatioPair>& pairs) const {
    std::printf("\n%-32s %10s %8s\n", "ours / peer", "ratio", "target");
    for (const RatioPair& p : pairs) {
      const auto ours = times_.find(p.ours), peer = times_.find(p.peer);
      if (ours == times_.end() || peer == times_.end() || peer->second <= 0) continue;
      const double ratio = ours->second / peer->second;
      if (p.target > 0)
        std::printf("%-32s %10.3f %8.2f %s\n", p.label.c_str(), ratio, p.target, ratio <= p.target ? "met" : "MISSED");
      else
        std::printf("%-32s %10.3f %8s\n", p.label.c_str(), ratio, "-");
    }
  }

 private:
  std::map<std::string, double> times_;
};

inline int RunWithRatios(int argc, char** argv, const std::vector<RatioPair>& pairs) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios(pairs);
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
