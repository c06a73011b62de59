// The busy fight of ten against ten alone, as the program bench plays it
// (the whole program, headless on the sample data over the loopback demo
// server, on a stepped clock, 200 other players in the scene before it),
// through five rounds: each fight frame's main-thread CPU time, its p95 and
// median per run. No peer runs beside it, so the figure is the program's
// alone and can be set beside another build's run on the same core.
//
// The bench builds against older trees too (it finds their header paths), so
// two builds can be timed in turns:
//   taskset -c N bench_busy_fight --data DIR --runs 3
// DIR is made with this build's sample data when it does not hold any yet.
// Under callgrind, --toggle-collect='*FightFrameOnly*' counts the fight's
// frames alone.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "sample_data.h"
#if __has_include("demo/program_driver.h")
#include "demo/demo_crowd.h"
#include "demo/program_driver.h"
#else
#include "testkit/demo_crowd.h"
#include "testkit/program_driver.h"
#endif
#if __has_include("platform/system/process_stats.h")
#include "platform/system/process_stats.h"
#else
#include "platform/process_stats.h"
#endif

namespace {

namespace fs = std::filesystem;

constexpr uint16_t kCrowd = 200;
constexpr int32_t kFightRounds = 5;
constexpr int kMostFightFrames = 20000;
constexpr uint32_t kThinkMs = 1500;
constexpr double kFrameMs = 30;
constexpr uint32_t kRealMsBound = 1800000;
// Frames between entering and the crowd standing, at most; the fight begins
// that long after the entry.
constexpr int kEntryFrames = 600;

template <class Field>
int32_t RoundOf(const Field& field) {
  if constexpr (requires { field.RoundCounter.RoundNumber; })
    return field.RoundCounter.RoundNumber;
  else
    return field.RoundNumber;
}

// Kept apart so that callgrind can count it alone.
[[gnu::noinline]] void FightFrameOnly(media::FrameLoop& loop) { loop.RunStepped(1); }

class Session final : public testkit::ProgramDriver {
 public:
  Session(const fs::path& data, const fs::path& user) : ProgramDriver(data, user, kRealMsBound) {}

  bool Enter() {
    testkit::DemoOptions options;
    options.Crowd = kCrowd;
    options.BusyFight = true;
    options.ThinkTimeMs = kThinkMs;
    options.FightAfterMs = uint32_t(kEntryFrames * kFrameMs);
    return EnterDemoWorldAs(testkit::DemoServerScript(options)) && CrowdStanding(kCrowd, kEntryFrames);
  }

  // Until the field stands, then through its rounds, each frame's CPU time
  // in ms into cpuMs; the rounds reached.
  int32_t Fight(std::vector<double>& cpuMs) {
    fight::TFightManage* fights = fight::FightManage();
    if (!fights || !RunUntil([&] { return fights->Field() != nullptr; }, kEntryFrames * 4)) {
      Fail("the fight");
      return 0;
    }
    int32_t round = 0;
    for (int i = 0; i < kMostFightFrames; ++i) {
      const fight::TFightField* field = fights->Field();
      if (!field || RoundOf(*field) > kFightRounds) break;
      round = std::max(round, RoundOf(*field));
      server_->Step();
      const uint64_t cpu0 = platform::ThreadCpuNanos();
      FightFrameOnly(loop_);
      cpuMs.push_back(double(platform::ThreadCpuNanos() - cpu0) / 1e6);
    }
    return round;
  }
};

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

}  // namespace

int main(int argc, char** argv) {
  fs::path data;
  int runs = 3;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--data") && i + 1 < argc)
      data = argv[++i];
    else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc)
      runs = std::max(1, std::atoi(argv[++i]));
    else {
      std::fprintf(stderr, "usage: %s [--data DIR] [--runs N]\n", argv[0]);
      return 2;
    }
  }
  char tmpl[] = "/tmp/busy-fight-bench-XXXXXX";
  if (!::mkdtemp(tmpl)) return 1;
  const fs::path root = tmpl;
  if (data.empty()) data = root / "data";
  std::error_code ec;
  if (!fs::exists(data, ec) || fs::is_empty(data, ec)) mkdata::WriteSampleData(data);
  std::vector<double> p95s;
  for (int run = 0; run < runs; ++run) {
    const fs::path user = root / ("user" + std::to_string(run));
    std::vector<double> cpuMs;
    int32_t rounds = 0;
    {
      Session session(data, user);
      if (!session.Enter() || (rounds = session.Fight(cpuMs)) == 0) {
        std::fprintf(stderr, "busy fight bench: %s\n", session.Failure().c_str());
        return 1;
      }
    }
    fs::remove_all(user, ec);
    p95s.push_back(Percentile(cpuMs, 0.95));
    std::printf("busy fight run %d: p95 %.4f ms, median %.4f ms CPU, %zu frames, %d rounds\n", run + 1, p95s.back(),
                Percentile(cpuMs, 0.5), cpuMs.size(), rounds);
    std::fflush(stdout);
  }
  std::printf("busy fight p95 median of %d runs: %.4f ms CPU\n", runs, Percentile(p95s, 0.5));
  fs::remove_all(root, ec);
  return 0;
}
