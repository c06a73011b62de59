// The whole program's world frame with a crowd of 200 and of 400 in the first
// scene (the second hundreds stand farther from the entry point, most of them
// out of view), on a stepped clock over the loopback demo server. Each
// program frame's main-thread CPU time is taken (the server's step outside
// it); the p50 and p95 of each crowd, and the cost of each person added from
// 200 to 400, are printed.
//
// The frame runs in one out-of-line function, CrowdProgramFrame, so that an
// instruction count can be taken of the program's frames alone:
//   valgrind --tool=callgrind --toggle-collect='*CrowdProgramFrame*' bench_crowd --crowd 200
// Run on one core: taskset -c N bench_crowd
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "actors/sprites/figure_cache.h"
#include "bench_sample.h"
#include "demo/demo_crowd.h"
#include "demo/program_driver.h"
#include "platform/system/process_stats.h"
#include "ratio_report.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSettleFrames = 150;
constexpr int kTimedFrames = 900;
constexpr uint32_t kRealMsBound = 1800000;
constexpr int kEntryFrames = 600;

class CrowdSession final : public testkit::ProgramDriver {
 public:
  CrowdSession(const fs::path& data, const fs::path& user) : ProgramDriver(data, user, kRealMsBound) {}

  bool Enter(uint16_t crowd) {
    testkit::DemoOptions options;
    options.Crowd = crowd;
    return EnterDemoWorldAs(testkit::DemoServerScript(options)) && CrowdStanding(crowd, kEntryFrames);
  }

  // CPU milliseconds of each timed frame.
  std::vector<double> Run(int settle, int timed) {
    for (int i = 0; i < settle; ++i) Step();
    std::vector<double> cpu;
    for (int i = 0; i < timed; ++i) cpu.push_back(Step());
    return cpu;
  }

 private:
  double Step() {
    server_->Step();
    const uint64_t cpu0 = platform::ThreadCpuNanos();
    CrowdProgramFrame();
    return double(platform::ThreadCpuNanos() - cpu0) / 1e6;
  }
  [[gnu::noinline]] void CrowdProgramFrame() { loop_.RunStepped(1); }
};

struct CrowdFigures {
  double P50 = 0, P95 = 0;
  // A frame's figures: composed, taken from another person's picture,
  // copied after a walk of their layers, put from a kept walk.
  double Composed = 0, Shared = 0, Matched = 0, Replayed = 0;
};

CrowdFigures Measure(const fs::path& data, const fs::path& user, uint16_t crowd, int timed) {
  fs::remove_all(user);
  CrowdSession session(data, user);
  if (!session.Enter(crowd)) {
    std::fprintf(stderr, "crowd bench: %s\n", session.Failure().c_str());
    std::exit(1);
  }
  const actors::TFigureCache& kept = actors::FigureCache();
  const uint64_t composed = kept.Composed(), shared = kept.Shared(), copied = kept.Copied(), replayed = kept.Replayed();
  const std::vector<double> cpu = session.Run(kSettleFrames, timed);
  const double frames = kSettleFrames + timed;
  return {bench::Percentile(cpu, 0.5),
          bench::Percentile(cpu, 0.95),
          double(kept.Composed() - composed) / frames,
          double(kept.Shared() - shared) / frames,
          double(kept.Copied() - copied - (kept.Replayed() - replayed)) / frames,
          double(kept.Replayed() - replayed) / frames};
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<uint16_t> crowds;
  int timed = kTimedFrames;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--crowd") == 0) crowds.push_back(uint16_t(std::atoi(argv[i + 1])));
    if (std::strcmp(argv[i], "--frames") == 0) timed = std::max(1, std::atoi(argv[i + 1]));
  }
  if (crowds.empty()) crowds = {200, 400};
  const bench::BenchSample sample("crowd-bench");
  const fs::path& root = sample.Root();
  const fs::path& data = sample.Data();
  std::vector<CrowdFigures> figures;
  for (std::size_t i = 0; i < crowds.size(); ++i) {
    figures.push_back(Measure(data, root / ("user" + std::to_string(i)), crowds[i], timed));
    std::printf("crowd %u: frame CPU p50 %.3f ms, p95 %.3f ms (%d frames)\n", unsigned(crowds[i]), figures[i].P50,
                figures[i].P95, timed);
    std::printf(
        "crowd %u: figures a frame: %.2f composed, %.2f taken from another's, %.2f walked to a kept picture, %.2f put "
        "from kept walks\n",
        unsigned(crowds[i]), figures[i].Composed, figures[i].Shared, figures[i].Matched, figures[i].Replayed);
  }
  if (crowds.size() >= 2 && crowds[1] > crowds[0]) {
    const double added = double(crowds[1] - crowds[0]);
    std::printf("S1 %.3f us per added person (p50 of crowd %u - crowd %u, goal <= 0.3)\n",
                1000.0 * (figures[1].P50 - figures[0].P50) / added, unsigned(crowds[1]), unsigned(crowds[0]));
  }
  return 0;
}
