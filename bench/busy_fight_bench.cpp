// The whole program's busy fight, ten against ten, on a stepped clock over
// the loopback demo server: into the first scene with a crowd of 200 (as
// the program bench has it), the fight the server starts there, a number of
// settle frames once the field stands, then every frame timed through the
// fifth round. Each program frame's main-thread CPU time is taken, the
// server's step outside it, and nothing else runs between frames; the p50
// and p95 are printed, for setting beside another build's run of the same
// bench on the same core.
//
// The frame runs in one out-of-line function, FightProgramFrame, so that an
// instruction count can be taken of the fight's frames alone:
//   valgrind --tool=callgrind --toggle-collect='*FightProgramFrame*' bench_busy_fight
// Run on one core: taskset -c N bench_busy_fight
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "demo/demo_crowd.h"
#include "demo/program_driver.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "platform/system/process_stats.h"
#include "ratio_report.h"
#include "sample_data.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSettleFrames = 150;
constexpr int32_t kFightRounds = 5;
constexpr int kMostFightFrames = 20000;
constexpr uint32_t kThinkMs = 1500;
constexpr double kFrameMs = 30;
constexpr uint32_t kRealMsBound = 1800000;
constexpr int kEntryFrames = 600;

int32_t RoundOf(const fight::TFightField& field) { return field.RoundCounter.RoundNumber; }

class FightSession final : public testkit::ProgramDriver {
 public:
  FightSession(const fs::path& data, const fs::path& user) : ProgramDriver(data, user, kRealMsBound) {}

  // Into the first scene with the crowd standing; the fight begins once the
  // entry's frames have passed.
  bool Enter(uint16_t crowd) {
    testkit::DemoOptions options;
    options.Crowd = crowd;
    options.BusyFight = true;
    options.ThinkTimeMs = kThinkMs;
    options.FightAfterMs = uint32_t(kEntryFrames * kFrameMs);
    if (!EnterDemoWorldAs(testkit::DemoServerScript(options))) return false;
    if (!TransitionOver()) return Fail("the scene's transition");
    actors::THumManage& people = *actors::HumManage();
    const auto last = static_cast<int32_t>(testkit::kDemoCrowdFirstId + crowd - 1);
    return crowd == 0 || RunUntil([&] { return people.FindPlayerSlot(last) > 0; }, kEntryFrames) || Fail("the crowd");
  }

  // CPU milliseconds of each timed frame, from `settle` frames after the
  // field stands through the last round (or `most` frames).
  std::vector<double> Fight(int settle, int most) {
    std::vector<double> cpu;
    fight::TFightManage* fights = fight::FightManage();
    if (!fights || !RunUntil([&] { return fights->Field() != nullptr; }, kEntryFrames * 4)) {
      Fail("the fight");
      return cpu;
    }
    for (int i = 0; i < settle && fights->Field(); ++i) Step();
    for (int i = 0; i < most; ++i) {
      const fight::TFightField* field = fights->Field();
      if (!field || RoundOf(*field) > kFightRounds) break;
      rounds_ = std::max(rounds_, RoundOf(*field));
      cpu.push_back(Step());
    }
    if (cpu.empty()) Fail("a fight frame");
    return cpu;
  }
  int32_t Rounds() const { return rounds_; }

 private:
  double Step() {
    server_->Step();
    const uint64_t cpu0 = platform::ThreadCpuNanos();
    FightProgramFrame();
    return double(platform::ThreadCpuNanos() - cpu0) / 1e6;
  }
  [[gnu::noinline]] void FightProgramFrame() { loop_.RunStepped(1); }

  int32_t rounds_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  uint16_t crowd = 200;
  int settle = kSettleFrames, most = kMostFightFrames;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--crowd") == 0) crowd = uint16_t(std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--settle") == 0) settle = std::max(0, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--frames") == 0) most = std::max(1, std::atoi(argv[i + 1]));
  }
  char tmpl[] = "/tmp/busy-fight-bench-XXXXXX";
  if (!::mkdtemp(tmpl)) return 1;
  const fs::path root = tmpl;
  fs::path data;
  if (const char* shared = std::getenv("GAME_SAMPLE_DATA"); shared && *shared) {
    data = shared;
  } else {
    data = root / "data";
    mkdata::WriteSampleData(data);
  }
  int status = 0;
  {
    FightSession session(data, root / "user");
    std::vector<double> cpu;
    if (session.Enter(crowd)) cpu = session.Fight(settle, most);
    if (cpu.empty()) {
      std::fprintf(stderr, "busy fight bench: %s\n", session.Failure().c_str());
      status = 1;
    } else {
      std::printf("busy fight (crowd %u): frame CPU p50 %.3f ms, p95 %.3f ms (%zu frames, %d rounds)\n",
                  unsigned(crowd), bench::Percentile(cpu, 0.5), bench::Percentile(cpu, 0.95), cpu.size(),
                  session.Rounds());
    }
  }
  std::error_code ec;
  fs::remove_all(root, ec);
  return status;
}
