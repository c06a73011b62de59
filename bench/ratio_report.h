#pragma once
// Runs the registered benchmarks and prints, after them, each of our
// operations' time over its peer's, with the target where there is one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace bench {

struct RatioPair {
  std::string ours, peer, label;
  double target = 0;       // 0: no target
  bool judgeWall = false;  // the work runs outside the benchmark thread
};

// The value at `share` (0..1) of the samples, by rank: 0.5 the median.
inline double Percentile(std::vector<double> v, double share) {
  if (v.empty()) return 0;
  const std::size_t rank = std::min(v.size() - 1, static_cast<std::size_t>(share * double(v.size())));
  std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(rank), v.end());
  return v[rank];
}

// Wall time and CPU time of one benchmark; with --benchmark_repetitions, the
// medians of the repetitions. A benchmark that times its own samples gives
// the figure to compare in the counters kWallCounter and kCpuCounter instead.
inline constexpr const char* kWallCounter = "judged_wall";
inline constexpr const char* kCpuCounter = "judged_cpu";
struct Timing {
  double wall = 0, cpu = 0;
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      // Keyed by the registered name, without the settings suffixes.
      const std::string& name = r.run_name.function_name;
      Timing t{r.GetAdjustedRealTime(), r.GetAdjustedCPUTime()};
      const auto wall = r.counters.find(kWallCounter), cpu = r.counters.find(kCpuCounter);
      if (wall != r.counters.end() && cpu != r.counters.end()) t = {wall->second.value, cpu->second.value};
      if (r.run_type == Run::RT_Iteration && !medians_.count(name)) {
        times_[name] = t;
      } else if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
        medians_.insert(name);
        times_[name] = t;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // The target is judged on the CPU-time ratio, which a busy machine disturbs
  // less than the wall time (unless the pair says otherwise); both are printed.
  void PrintRatios(const std::vector<RatioPair>& pairs) const {
    std::printf("\n%-36s %10s %10s %8s\n", "ours / peer", "wall", "cpu", "target");
    for (const RatioPair& p : pairs) {
      const auto ours = times_.find(p.ours), peer = times_.find(p.peer);
      if (ours == times_.end() || peer == times_.end() || peer->second.wall <= 0 || peer->second.cpu <= 0) continue;
      const double wall = ours->second.wall / peer->second.wall;
      const double cpu = ours->second.cpu / peer->second.cpu;
      const double judged = p.judgeWall ? wall : cpu;
      char cpuText[32] = "-";  // a benchmark thread's CPU says nothing of work done elsewhere
      if (!p.judgeWall) std::snprintf(cpuText, sizeof cpuText, "%.3f", cpu);
      if (p.target > 0)
        std::printf("%-36s %10.3f %10s %8.2f %s\n", p.label.c_str(), wall, cpuText, p.target,
                    judged <= p.target ? "met" : "MISSED");
      else
        std::printf("%-36s %10.3f %10s %8s\n", p.label.c_str(), wall, cpuText, "-");
    }
  }

 private:
  std::map<std::string, Timing> times_;
  std::set<std::string> medians_;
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
