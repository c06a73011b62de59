// N figures drawn per frame through a cache-mode sprite set, each recoloured
// for its person (look dyes, blue band, skill tint), against the raw palette
// blit of the same frames, each figure with its own ready colour table, in one
// run. Both sides must leave the same pixels. More shapes than cache slots
// are drawn in turn, so the set also refills its slots; the refills and the
// recoloured tables made per frame are reported. The two sides take turns in
// batches of frames; prints the ratio of their median frame times after the
// runs, and each side's spread. The set's look-ups without pixels, a figure,
// are the row B8, printed last as one line beginning with its id, and the
// refills the row B8r after it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "actors/sprite_world.h"
#include "actors/sprites/figure_cache.h"
#include "actors/sprites/person_sprite.h"
#include "actors/sprites/sprite_palette.h"
#include "media/raster/blits.h"
#include "media/raster/stretch_blits.h"
#include "platform/files/files.h"
#include "platform/system/clock.h"
#include "platform/system/process_stats.h"
#include "ratio_report.h"
#include "testkit/sprite_writer.h"

namespace {

constexpr int32_t kScreenW = 800, kScreenH = 600;
constexpr int32_t kFrameW = 62, kFrameH = 96;  // a width that needs row padding
constexpr int kShapes = 48;                    // more than the set's 40 slots
constexpr int kFigures = 120;

class BenchWorld : public actors::TSpriteWorld {
 public:
  actors::TSpriteTarget MainSurface() override {
    ++Targets;
    return {NoPixels ? nullptr : Screen.data(), kScreenW, kScreenH, 2 * kScreenW};
  }
  bool NoPixels = false;  // a target without pixels: the draws do all but the blits
  // A draw asks for its target once it has its frame placed and is about to
  // blit it: the figures that got as far as the blit.
  uint64_t Targets = 0;
  // As the program's shell does: the clock is read once per frame.
  uint32_t FrameTick() override { return Tick; }
  uint32_t Tick = 0;
  std::vector<uint16_t> Screen = std::vector<uint16_t>(std::size_t(kScreenW) * kScreenH);
};

struct Fixture {
  Fixture() {
    // Its own folder per run: two runs at once must not remove each other's files.
    root = std::filesystem::temp_directory_path() / ("sprite_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "jma");
    std::vector<testkit::SpriteShape> shapes(kShapes);
    for (int s = 0; s < kShapes; ++s) {
      shapes[s].RowCounts[0] = 1;
      // Each shape its own colours, as in real sets, so each recolouring is a table of its own.
      for (int e = 1; e < 256; ++e) shapes[s].Palette[e].B = static_cast<uint8_t>((e * 7 + 5 * s) & 255);
      shapes[s].Frames.push_back(testkit::MakeSpriteFrame(
          80, 120, 9, 12, kFrameW, kFrameH,
          [s](uint32_t x, uint32_t y) { return (x * 7 + y * 3 + s) % 11 == 0 ? 0 : 16 + (x + y + s) % 200; }));
    }
    const testkit::SpriteSetFiles files = testkit::WriteSpriteSet(shapes);
    std::ofstream(root / "jma" / "004c.jma", std::ios::binary)
        .write(reinterpret_cast<const char*>(files.Jma.data()), files.Jma.size());
    std::ofstream(root / "jma" / "004c.jxa", std::ios::binary)
        .write(reinterpret_cast<const char*>(files.Jxa.data()), files.Jxa.size());
    fs = std::make_unique<platform::FileSystem>(root, root / "user");
    set = std::make_unique<actors::Trole_show>(*fs, "004c", 1);
    set->ShapeIdBase = 4200;
    actors::SetSpriteWorld(&world);
    people.resize(kFigures);
    for (int i = 0; i < kFigures; ++i) {
      actors::TSpritePerson& p = people[i];
      p.Kind = 3, p.Id = 12000 + i;
      p.ScreenX = 40 + (i * 53) % 720, p.ScreenY = 100 + (i * 37) % 450;
      p.LookPattern.fill(static_cast<uint8_t>(i % 9));
      p.SkillTint = static_cast<uint8_t>(i % 9);
    }
  }
  ~Fixture() {
    actors::SetSpriteWorld(nullptr);
    set.reset();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  std::filesystem::path root;
  std::unique_ptr<platform::FileSystem> fs;
  std::unique_ptr<actors::Trole_show> set;
  BenchWorld world;
  std::vector<actors::TSpritePerson> people;
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

// One frame through the set, its figures taking the first `shapes` shapes in
// turn; kept out of line so an instruction count can name it. In a pass over
// the world, as the program's scene draws its people; without one, each
// figure asks the world for its target.
[[gnu::noinline]] void OurFrame(Fixture& f, uint64_t frame, int shapes = kShapes, bool inPass = true) {
  f.world.Tick = platform::GetClock().TickCount();
  std::optional<actors::TFigureWorldPass> people;
  if (inPass) people.emplace();
  for (int i = 0; i < kFigures; ++i) {
    uint8_t count = 0, counter = 0;
    actors::Draw(*f.set, 4200 + static_cast<int32_t>((i + frame) % shapes), 0, count, counter, f.people[i], 1, 255, 1,
                 255, 0, static_cast<uint8_t>(i % 2), 0, 0);
  }
}

// What the raw side has ready: each shape's pixels, one colour table per
// distinct colouring (as the set keeps them), and per shape and figure the
// table that figure's colouring of that shape takes.
struct RawFigures {
  explicit RawFigures(Fixture& f) : pixels(kShapes), tableOf(kShapes) {
    std::map<actors::TColourTable, std::size_t> known;
    for (int s = 0; s < kShapes; ++s) {
      f.set->LoadFrameInfo(4200 + s, 0, 0);
      const std::span<const uint8_t> block = f.set->BlockOfRow(f.set->Current().ShapeRow);
      const std::span<const uint8_t> px = actors::FramePixels(block, f.set->Current().FrameHeader);
      pixels[s].assign(px.begin(), px.end());
      const std::span<const uint8_t> palette = actors::PaletteOf(block);
      for (int i = 0; i < kFigures; ++i) {
        actors::TJmaPalette dyed{};
        std::memcpy(dyed.data(), palette.data(), std::min(palette.size(), dyed.size()));
        actors::DyePalette(dyed, actors::PaletteDyeFor(*f.set, 4200 + s, f.people[i], static_cast<uint8_t>(i % 2)));
        actors::TColourTable table;
        actors::PaletteToTable(dyed, table, false);
        const auto [at, fresh] = known.emplace(table, tables.size());
        if (fresh) tables.push_back(table);
        tableOf[s].push_back(at->second);
      }
    }
  }
  std::vector<std::vector<uint8_t>> pixels;
  std::vector<actors::TColourTable> tables;
  std::vector<std::vector<std::size_t>> tableOf;  // [shape][figure]
};

[[gnu::noinline]] void RawFrame(Fixture& f, const RawFigures& raw, uint64_t frame) {
  const uint32_t stride = kFrameW + ((4 - kFrameW % 4) % 4);
  for (int i = 0; i < kFigures; ++i) {
    const actors::TSpritePerson& p = f.people[i];
    const std::size_t shape = (i + frame) % kShapes;
    TRect dst{p.ScreenX - 31, p.ScreenY - 76, p.ScreenX - 31 + kFrameW, p.ScreenY - 76 + kFrameH};
    TRect src{0, 0, kFrameW, kFrameH};
    media::StretchBlitIndexed8(kScreenW, kScreenH, f.world.Screen.data(), raw.pixels[shape].data(),
                               raw.tables[raw.tableOf[shape][i]].data(), 2 * kScreenW, static_cast<int32_t>(stride),
                               dst, src, 1, media::MakeARGB(255, 255, 255, 255), true);
  }
}

// Each shape's turn leaves the same pixels on both sides, and draws some.
bool SameFrames(benchmark::State& state, Fixture& f, const RawFigures& raw) {
  for (uint64_t frame = 0; frame < kShapes; ++frame) {
    std::fill(f.world.Screen.begin(), f.world.Screen.end(), uint16_t{0});
    OurFrame(f, frame);
    const std::vector<uint16_t> ours = f.world.Screen;
    std::fill(f.world.Screen.begin(), f.world.Screen.end(), uint16_t{0});
    RawFrame(f, raw, frame);
    if (ours != f.world.Screen) {
      state.SkipWithError("the raw blits differ from the set's");
      return false;
    }
    if (std::all_of(ours.begin(), ours.end(), [](uint16_t p) { return p == 0; })) {
      state.SkipWithError("the frame draws nothing");
      return false;
    }
  }
  return true;
}

// The two sides take turns, a batch of frames each, so that both meet the
// same machine: on a shared one the load moves between two runs one after
// the other. Each batch's frame time is a sample; the medians are compared.
constexpr int kBatchFrames = 16;
constexpr int kBatches = 150;

struct Samples {
  std::vector<double> Cpu, Wall;  // microseconds per frame
  void Add(uint64_t cpuNs, double wallUs) {
    Cpu.push_back(double(cpuNs) / 1e3 / kBatchFrames);
    Wall.push_back(wallUs / kBatchFrames);
  }
};
struct Turns {
  Samples Set, Raw;
};
std::vector<Turns> g_turns;  // one per repetition
size_t g_rawReported = 0;    // the raw side's repetitions reported so far

template <class Draw>
void TimedBatch(Samples& out, Draw draw) {
  const uint64_t cpu0 = platform::ThreadCpuNanos();
  const auto wall0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kBatchFrames; ++i) {
    draw();
    benchmark::ClobberMemory();
  }
  const auto wall1 = std::chrono::steady_clock::now();
  out.Add(platform::ThreadCpuNanos() - cpu0, std::chrono::duration<double, std::micro>(wall1 - wall0).count());
}

void Report(benchmark::State& state, const Samples& s) {
  state.counters[bench::kCpuCounter] = bench::Percentile(s.Cpu, 0.5);
  state.counters[bench::kWallCounter] = bench::Percentile(s.Wall, 0.5);
  const auto [low, high] = std::minmax_element(s.Cpu.begin(), s.Cpu.end());
  state.counters["cpu_low"] = s.Cpu.empty() ? 0 : *low;
  state.counters["cpu_high"] = s.Cpu.empty() ? 0 : *high;
}

// The turns of both sides; the set's figures (the raw side's are reported next,
// repetition by repetition).
void BM_DrawFiguresThroughSet(benchmark::State& state) {
  Fixture& f = Shared();
  const RawFigures raw(f);
  if (!SameFrames(state, f, raw)) return;
  Turns& turns = g_turns.emplace_back();
  uint64_t ourFrames = 0, rawFrames = 0;
  const uint64_t refillsBefore = f.set->Refills();
  const uint64_t tablesBefore = f.set->ColourTables().Made();
  for (auto _ : state) {
    for (int b = 0; b < kBatches; ++b) {
      TimedBatch(turns.Set, [&] { OurFrame(f, ourFrames++); });
      TimedBatch(turns.Raw, [&] { RawFrame(f, raw, rawFrames++); });
    }
  }
  Report(state, turns.Set);
  state.counters["refills_per_frame"] = double(f.set->Refills() - refillsBefore) / double(ourFrames);
  state.counters["recolours_per_frame"] = double(f.set->ColourTables().Made() - tablesBefore) / double(ourFrames);
}

void BM_RawPaletteBlit(benchmark::State& state) {
  for (auto _ : state) {
  }
  if (g_turns.empty()) {
    state.SkipWithError("the set's benchmark runs both sides: run it first");
    return;
  }
  // The turns of the same repetition of the set's benchmark.
  Report(state, g_turns[std::min(g_rawReported++, g_turns.size() - 1)].Raw);
  state.counters["colour_tables"] = double(RawFigures(Shared()).tables.size());
}

// The set's own work per frame without the blits (same figures, no pixels
// written): what a figure costs through the set over its raw blit. Timed
// after a turn of every shape, so that the colour tables made once are not
// in it while the slots' refills are; divided by the figures that reached
// their blit, not by those asked for, counted on a frame drawn after the
// timed ones without a pass.
void SetLogic(benchmark::State& state, int shapes) {
  Fixture& f = Shared();
  uint64_t frames = 0;
  f.world.NoPixels = true;
  for (; frames < uint64_t(kShapes); ++frames) OurFrame(f, frames, shapes);
  const uint64_t tablesBefore = f.set->ColourTables().Made(), refillsBefore = f.set->Refills();
  for (auto _ : state) {
    OurFrame(f, frames++, shapes);
    benchmark::ClobberMemory();
  }
  const double timed = double(frames - kShapes);
  state.counters["recolours_per_frame"] = timed > 0 ? double(f.set->ColourTables().Made() - tablesBefore) / timed : 0;
  state.counters["refills_per_frame"] = timed > 0 ? double(f.set->Refills() - refillsBefore) / timed : 0;
  const uint64_t targetsBefore = f.world.Targets;
  OurFrame(f, frames, shapes, false);
  state.counters["figures_per_frame"] = timed > 0 ? double(f.world.Targets - targetsBefore) : 0;
  f.world.NoPixels = false;
}

// The frames of the ratio above: more shapes than slots, so the set refills.
void BM_SetLogicWithoutPixels(benchmark::State& state) { SetLogic(state, kShapes); }

// The same with only as many shapes as the set has slots: once they are
// held nothing is refilled, which leaves the look-ups' own cost.
void BM_SetLogicShapesHeld(benchmark::State& state) {
  SetLogic(state, std::min(kShapes, static_cast<int>(Shared().set->SlotCount())));
}

BENCHMARK(BM_DrawFiguresThroughSet)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RawPaletteBlit)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SetLogicWithoutPixels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetLogicShapesHeld)->Unit(benchmark::kMicrosecond);

// Keeps the set's logic time a figure (medians with repetitions) and its
// refills a frame, of both logic benchmarks, for the B8 and B8r rows.
class SpriteRows : public bench::RatioReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      const auto at = logic_.find(r.run_name.function_name);
      if (at == logic_.end() || r.error_occurred) continue;
      TLogic& logic = at->second;
      const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      if (!median && !(r.run_type == Run::RT_Iteration && !logic.SawMedian)) continue;
      logic.SawMedian = median;
      const auto figures = r.counters.find("figures_per_frame"), refills = r.counters.find("refills_per_frame");
      logic.Figures = figures == r.counters.end() ? 0 : figures->second.value;
      logic.Refills = refills == r.counters.end() ? 0 : refills->second.value;
      // The time in the benchmark's unit, microseconds.
      logic.NsAFigure = logic.Figures > 0 ? r.GetAdjustedCPUTime() * 1e3 / logic.Figures : 0;
    }
    RatioReporter::ReportRuns(runs);
  }
  void PrintB8() const {
    const TLogic& all = logic_.at("BM_SetLogicWithoutPixels");
    const TLogic& held = logic_.at("BM_SetLogicShapesHeld");
    if (held.Figures <= 0) {
      std::printf("\nB8 not measured: BM_SetLogicShapesHeld did not run or drew nothing\n");
    } else {
      std::printf(
          "\nB8 %.1f ns a figure (goal <= 40: the set's look-ups without pixels, every shape held, %.2f refills "
          "a frame, over the %.0f figures a frame that reach their blit, CPU)\n",
          held.NsAFigure, held.Refills, held.Figures);
    }
    if (all.Figures <= 0 || held.Figures <= 0) {
      std::printf("B8r not measured: both logic benchmarks must run\n");
      return;
    }
    std::printf("B8r %.1f ns a figure (refills, the bench's churn of %.2f a frame; no goal)\n",
                all.NsAFigure - held.NsAFigure, all.Refills);
  }

 private:
  struct TLogic {
    bool SawMedian = false;
    double NsAFigure = 0, Figures = 0, Refills = 0;
  };
  std::map<std::string, TLogic> logic_{{"BM_SetLogicWithoutPixels", {}}, {"BM_SetLogicShapesHeld", {}}};
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  SpriteRows reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios(
      {{"BM_DrawFiguresThroughSet", "BM_RawPaletteBlit", "figures through the set vs raw palette blit", 1.05}});
  reporter.PrintB8();
  benchmark::Shutdown();
  return 0;
}
