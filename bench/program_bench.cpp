// The whole program, headless on the sample data over the loopback demo
// server, on a stepped clock: 200 other players in the first scene for 1,800
// frames (a minute), then the busy fight of ten against ten through five
// rounds. Each frame's main-thread CPU time and wall time are taken; the p95
// of each part is set beside a peer and beside the 30 ms frame.
//
// The peer does only the frame's unavoidable work: it clears its own back
// buffer, issues the raster calls the program's frame made (the same blits,
// fills and text glyphs, sizes, positions, keys and levels, noted through the
// raster trace), converts and presents it on its own headless display. It runs right
// after each program frame, so both see the same machine. Each buffer the
// program's calls read or write has one of the peer's standing for it, with
// the same pitch and extent (the program's may be gone by then), so the peer
// touches as much distinct memory; the blits do not look at what the pixels
// are, except the keyed ones, which meet about as many transparent pixels.
//
// Before the timed runs, one more session measures memory: the resident
// figure after a minute of the crowd and after a second one (a leak shows as
// growth), and the peak after the fight beside the decoded pictures the
// program holds then.
//
// The timed sessions run without the program's own frame measure, as a
// player runs it (its clock reads cost about as much as a few blits each);
// --frame-stats turns it on there and prints its report at the end, which
// also shows what it costs beside a run without.
//
// Run on one core: taskset -c N bench_program --benchmark_repetitions=5
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "actors/hum_manage.h"
#include "demo/demo_crowd.h"
#include "demo/program_driver.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "media/pictures/database/held_pictures.h"
#include "media/raster/raster_trace.h"
#include "media/text/draw_font.h"
#include "platform/system/process_stats.h"
#include "ratio_report.h"
#include "sample_data.h"
#include "shell/frame/frame_stats.h"

namespace {

namespace fs = std::filesystem;

constexpr uint16_t kCrowd = 200;
constexpr int kWorldFrames = 1800;
constexpr int32_t kFightRounds = 5;
constexpr int kMostFightFrames = 20000;
constexpr uint32_t kThinkMs = 1500;
constexpr double kFrameMs = 30;
constexpr uint32_t kRealMsBound = 1800000;
// Frames between entering and the crowd standing, at most; the fight waits
// that long past the world's minutes.
constexpr int kEntryFrames = 600;

// ---- the peer

// One frame's raster calls, as the program made them.
class FrameTrace final : public media::TRasterTrace {
 public:
  void Note(const media::TRasterCall& call) override { Calls.push_back(call); }
  std::vector<media::TRasterCall> Calls;
};

bool IsMasked(media::TRasterOp op) { return op == media::TRasterOp::BlitMaskAlpha; }
bool IsFill(media::TRasterOp op) { return op == media::TRasterOp::FillRaw || op == media::TRasterOp::FillAlpha; }
bool IsGlyph(media::TRasterOp op) {
  return op == media::TRasterOp::PlotGlyphBits || op == media::TRasterOp::BlendGlyphNibbles;
}
// The operations that trust the caller's clipping.
bool Unclipped(media::TRasterOp op) {
  using O = media::TRasterOp;
  return op == O::CopyRect || op == O::CopyRectKeyed || op == O::CopyRectKeyed555 || op == O::StretchBlit ||
         op == O::StretchBlitRect;
}
int64_t Rows(const TRect& r) { return int64_t{r.Bottom} - r.Top; }

class Peer {
 public:
  static constexpr size_t kMostBytes = size_t{64} << 20;
  // A buffer no call has named for this many frames is let go: the program's
  // passing buffers (a text cell, a scratch surface) come back elsewhere.
  static constexpr uint64_t kKeepFrames = 120;

  Peer() {
    for (size_t i = 0; i < palette_.size(); ++i) palette_[i] = static_cast<uint16_t>(i * 257u);
  }

  // Gives each source and destination the calls name a buffer of its own, as
  // large as the program's and as many, so that the peer's frame reads and
  // writes as much distinct memory as the program's did (outside the timing).
  void Prepare(const std::vector<media::TRasterCall>& calls, const void* programBack) {
    ++frame_;
    resolved_.clear();
    for (const media::TRasterCall& c : calls) resolved_.push_back(Resolve(c, programBack));
    if (frame_ % kKeepFrames == 0)
      std::erase_if(buffers_, [&](const auto& b) { return b.second.Seen + kKeepFrames < frame_; });
  }

  // The frame: clear, the calls, present.
  void Frame(const std::vector<media::TRasterCall>& calls) {
    platform::Surface& back = loop_.BackBuffer();
    back.Clear();
    for (size_t i = 0; i < calls.size(); ++i) {
      const Resolved& r = resolved_[i];
      if (r.Skip) continue;
      uint16_t* dst = r.Dst ? r.Dst : back.Pixels();
      if (IsGlyph(calls[i].Op))
        media::ReissueGlyphCall(calls[i], dst, r.Src8);
      else
        media::ReissueRasterCall(calls[i], dst, r.Src16, r.Src8, mask_.data(), palette_.data());
    }
    loop_.Present();
  }
  size_t Skipped() const { return skipped_; }

 private:
  struct Buffer {
    std::vector<uint16_t> Pixels;  // also holds 8-bit indexes, two to an element
    uint64_t Seen = 0;
  };
  struct Resolved {
    uint16_t* Dst = nullptr;  // null: the peer's back buffer
    const uint16_t* Src16 = nullptr;
    const uint8_t* Src8 = nullptr;
    bool Skip = false;
  };

  // The peer's buffer standing for one of the program's, at least `bytes`
  // long; null when it cannot be that long.
  uint16_t* BufferFor(const void* program, size_t bytes) {
    if (bytes > kMostBytes) return nullptr;
    Buffer& b = buffers_[program];
    b.Seen = frame_;
    Grow(b.Pixels, bytes / 2 + 1);
    return b.Pixels.data();
  }

  Resolved Resolve(const media::TRasterCall& c, const void* programBack) {
    using O = media::TRasterOp;
    Resolved r;
    if (Unclipped(c.Op) && (c.X < 0 || c.Y < 0 || c.DstRect.Left < 0 || c.DstRect.Top < 0)) return Skip();
    if (IsGlyph(c.Op)) {
      uint16_t* record = BufferFor(c.Src, size_t(std::max(c.SrcBytes, 0)));
      if (!record) return Skip();
      r.Src8 = reinterpret_cast<const uint8_t*>(record);
    } else if (!IsFill(c.Op)) {
      if (c.SrcRect.Left < 0 || c.SrcRect.Top < 0 || c.SrcPitch <= 0 || c.SrcRect.Bottom <= 0) return Skip();
      const size_t bytes = size_t(c.SrcPitch) * size_t(c.SrcRect.Bottom);
      uint16_t* src = BufferFor(c.Src, bytes);
      if (!src) return Skip();
      r.Src16 = src;
      r.Src8 = reinterpret_cast<const uint8_t*>(src);
      if (IsMasked(c.Op)) Grow(mask_, bytes / 2 + 1);
    }
    if (c.Dst != programBack) {
      if (c.DstPitch <= 0) return Skip();
      int64_t rows = c.DstH;
      if (Unclipped(c.Op)) {
        const bool stretch = c.Op == O::StretchBlit || c.Op == O::StretchBlitRect;
        rows = stretch ? c.DstRect.Bottom : c.Y + Rows(c.SrcRect);
      }
      if (rows <= 0) return Skip();
      r.Dst = BufferFor(c.Dst, size_t(c.DstPitch) * size_t(rows));
      if (!r.Dst) return Skip();
    }
    return r;
  }
  Resolved Skip() {
    ++skipped_;
    return {.Skip = true};
  }

  // Fills a grown buffer so that about one value in four is 0, the usual key.
  template <class T>
  static void Grow(std::vector<T>& buffer, size_t size) {
    if (buffer.size() >= size) return;
    const size_t from = buffer.size();
    buffer.resize(size);
    for (size_t i = from; i < size; ++i) {
      const uint32_t v = static_cast<uint32_t>(i * 2654435761u >> 7);
      buffer[i] = v % 4 == 0 ? T{0} : static_cast<T>(v | 1);
    }
  }

  platform::HeadlessBackend backend_{800, 600};
  media::FrameLoop loop_{backend_.MainDisplay()};
  std::unordered_map<const void*, Buffer> buffers_;  // by the program's buffer
  std::vector<Resolved> resolved_;                   // the frame's calls, in order
  std::vector<uint8_t> mask_;
  std::array<uint16_t, 256> palette_{};
  uint64_t frame_ = 0;
  size_t skipped_ = 0;
};

// ---- the figures

struct Samples {
  std::vector<double> Cpu, Wall;  // milliseconds
  void Add(uint64_t cpuNs, double wallMs) {
    Cpu.push_back(double(cpuNs) / 1e6);
    Wall.push_back(wallMs);
  }
};

struct Part {
  Samples Ours, Peer;
  size_t Calls = 0;  // raster calls over all frames
};

struct SessionFigures {
  Part World, Fight;
  int32_t Rounds = 0;
  std::string Groups;  // the program's own report
};

// Resident memory of the process, from /proc/self/status: "VmRSS" now or
// "VmHWM" at its peak, in bytes.
uint64_t StatusBytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::strtoull(line.c_str() + std::strlen(field) + 1, nullptr, 10) * 1024;
  return 0;
}
// Starts the peak afresh (Linux 4.0 on); false where it cannot.
bool ResetPeak() {
  std::ofstream refs("/proc/self/clear_refs");
  refs << "5";
  refs.flush();
  return bool(refs);
}
double Mb(uint64_t bytes) { return double(bytes) / 1048576.0; }

// The resident bytes of the process's file mappings, split into those of
// files under `data` and the rest (the program's code and its libraries),
// from /proc/self/smaps.
struct MappedFiles {
  uint64_t Data = 0, Code = 0;
};
MappedFiles ResidentFiles(const fs::path& data) {
  std::ifstream smaps("/proc/self/smaps");
  const std::string under = fs::weakly_canonical(data).string() + "/";
  MappedFiles out;
  std::string line, path;
  while (std::getline(smaps, line)) {
    if (line.empty()) continue;
    if (line.rfind("Rss:", 0) == 0) {
      const uint64_t bytes = std::strtoull(line.c_str() + 4, nullptr, 10) * 1024;
      if (path.rfind(under, 0) == 0)
        out.Data += bytes;
      else if (!path.empty() && path[0] == '/')
        out.Code += bytes;
    } else if (std::isxdigit(static_cast<unsigned char>(line[0])) && line.find(' ') < line.find(':')) {
      // A mapping's first line: "start-end perms offset dev inode   path".
      std::istringstream fields(line);
      std::string range, perms, offset, dev, inode;
      fields >> range >> perms >> offset >> dev >> inode;
      path.clear();
      std::getline(fields >> std::ws, path);
    }
  }
  return out;
}

// ---- a session of the whole program

class Session final : public testkit::ProgramDriver {
 public:
  Session(const fs::path& data, const fs::path& user) : ProgramDriver(data, user, kRealMsBound) {}

  // Into the first scene with the crowd standing; the fight begins once
  // `worldMinutes` minutes of frames have passed there.
  bool Enter(int worldMinutes, shell::TFrameStats* stats) {
    testkit::DemoOptions options;
    options.Crowd = kCrowd;
    options.BusyFight = true;
    options.ThinkTimeMs = kThinkMs;
    options.FightAfterMs = uint32_t((kWorldFrames * worldMinutes + kEntryFrames) * kFrameMs);
    if (!EnterDemoWorldAs(testkit::DemoServerScript(options))) return false;
    form_->FrameStats = stats;
    if (!TransitionOver()) return Fail("the scene's transition");
    actors::THumManage& people = *actors::HumManage();
    const auto last = static_cast<int32_t>(testkit::kDemoCrowdFirstId + kCrowd - 1);
    return RunUntil([&] { return people.FindPlayerSlot(last) > 0; }, kEntryFrames) || Fail("the crowd");
  }

  // `frames` frames in the world (fewer should the fight begin), each timed,
  // with the peer's frame after it when there is a peer.
  void World(int frames, Part* part, Peer* peer) {
    for (int i = 0; i < frames && !FightShown(); ++i) Frame(part, peer);
  }

  // Until the field stands, then through its rounds; the rounds reached.
  int32_t Fight(Part* part, Peer* peer) {
    fight::TFightManage* fights = fight::FightManage();
    if (!fights || !RunUntil([&] { return fights->Field() != nullptr; }, kEntryFrames * 4)) {
      Fail("the fight");
      return 0;
    }
    int32_t round = 0;
    for (int i = 0; i < kMostFightFrames; ++i) {
      const fight::TFightField* field = fights->Field();
      if (!field || field->RoundCounter.RoundNumber > kFightRounds) break;
      round = std::max(round, field->RoundCounter.RoundNumber);
      Frame(part, peer);
    }
    return round;
  }

  const shell::TForm1& Form() const { return *form_; }

 private:
  bool FightShown() const { return fight::FightManage() && fight::FightManage()->Field(); }

  void Frame(Part* part, Peer* peer) {
    server_->Step();
    trace_.Calls.clear();
    if (peer) media::RasterTrace = &trace_;
    const uint64_t cpu0 = platform::ThreadCpuNanos();
    const auto wall0 = std::chrono::steady_clock::now();
    loop_.RunStepped(1);
    const auto wall1 = std::chrono::steady_clock::now();
    const uint64_t cpu1 = platform::ThreadCpuNanos();
    media::RasterTrace = nullptr;
    if (!part) return;
    part->Ours.Add(cpu1 - cpu0, std::chrono::duration<double, std::milli>(wall1 - wall0).count());
    if (!peer) return;
    const void* back = loop_.BackBuffer().Pixels();
    peer->Prepare(trace_.Calls, back);
    const uint64_t pcpu0 = platform::ThreadCpuNanos();
    const auto pwall0 = std::chrono::steady_clock::now();
    peer->Frame(trace_.Calls);
    const auto pwall1 = std::chrono::steady_clock::now();
    part->Peer.Add(platform::ThreadCpuNanos() - pcpu0,
                   std::chrono::duration<double, std::milli>(pwall1 - pwall0).count());
    part->Calls += trace_.Calls.size();
  }

  FrameTrace trace_;
};

struct Sample {
  fs::path root;
  Sample() {
    char tmpl[] = "/tmp/program-bench-XXXXXX";
    if (!::mkdtemp(tmpl)) std::exit(1);
    root = tmpl;
    if (const char* shared = std::getenv("GAME_SAMPLE_DATA"); shared && *shared) {
      data = shared;
    } else {
      data = root / "data";
      mkdata::WriteSampleData(data);
    }
  }
  ~Sample() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  fs::path data;
  fs::path User(int n) const { return root / ("user" + std::to_string(n)); }
};

Sample& TheSample() {
  static Sample sample;
  return sample;
}

std::vector<SessionFigures> g_sessions;  // one per repetition of the session
bool g_frameStats = false;               // the program's own measure in the timed sessions
size_t g_reported[4] = {};               // how many each figure benchmark has reported

[[noreturn]] void Stop(const Session& session) {
  std::fprintf(stderr, "program bench: %s\n", session.Failure().c_str());
  std::exit(1);
}

void SetCounters(benchmark::State& state, const Samples& s, double calls) {
  state.counters[bench::kCpuCounter] = bench::Percentile(s.Cpu, 0.95);
  state.counters[bench::kWallCounter] = bench::Percentile(s.Wall, 0.95);
  state.counters["median_cpu"] = bench::Percentile(s.Cpu, 0.5);
  state.counters["max_cpu"] = s.Cpu.empty() ? 0 : *std::max_element(s.Cpu.begin(), s.Cpu.end());
  state.counters["frames"] = double(s.Cpu.size());
  if (calls >= 0) state.counters["blits_per_frame"] = s.Cpu.empty() ? 0 : calls / double(s.Cpu.size());
}

// The timed session: the world part's figures; the rest waits for the
// benchmarks after it.
void BM_CrowdedWorld(benchmark::State& state) {
  const Sample& sample = TheSample();
  for (auto _ : state) {
    const int n = int(g_sessions.size());
    fs::remove_all(sample.User(n));
    shell::TFrameStats stats;
    SessionFigures figures;
    Peer peer;
    {
      Session session(sample.data, sample.User(n));
      if (!session.Enter(1, g_frameStats ? &stats : nullptr)) Stop(session);
      session.World(kWorldFrames, &figures.World, &peer);
      figures.Rounds = session.Fight(&figures.Fight, &peer);
      if (figures.Rounds == 0) Stop(session);
    }
    figures.Groups = stats.Report(platform::PeakResidentBytes());
    if (peer.Skipped()) std::printf("peer: %zu calls skipped\n", peer.Skipped());
    g_sessions.push_back(std::move(figures));
    fs::remove_all(sample.User(n));
  }
  const SessionFigures& f = g_sessions.back();
  SetCounters(state, f.World.Ours, double(f.World.Calls));
}

// The figures of the session of the same repetition; null before any session
// (the peer is timed inside the session, frame by frame: the benchmarks are
// not to be interleaved).
const SessionFigures* Next(benchmark::State& state, size_t which) {
  if (g_sessions.empty()) {
    state.SkipWithError("no session has run: run the benchmarks in their order");
    return nullptr;
  }
  return &g_sessions[std::min(g_reported[which]++, g_sessions.size() - 1)];
}

void BM_CrowdedWorldPeer(benchmark::State& state) {
  for (auto _ : state) {
  }
  const SessionFigures* f = Next(state, 0);
  if (!f) return;
  SetCounters(state, f->World.Peer, -1);
}

void BM_BusyFight(benchmark::State& state) {
  for (auto _ : state) {
  }
  const SessionFigures* f = Next(state, 1);
  if (!f) return;
  SetCounters(state, f->Fight.Ours, double(f->Fight.Calls));
  state.counters["rounds"] = f->Rounds;
}

void BM_BusyFightPeer(benchmark::State& state) {
  for (auto _ : state) {
  }
  const SessionFigures* f = Next(state, 2);
  if (!f) return;
  SetCounters(state, f->Fight.Peer, -1);
}

// The 30 ms frame, as a figure to set the others beside.
void BM_TheFrame(benchmark::State& state) {
  for (auto _ : state) {
  }
  state.counters[bench::kCpuCounter] = kFrameMs;
  state.counters[bench::kWallCounter] = kFrameMs;
}

// A session apart, before the timed ones: memory after each minute of the
// crowd and after the fight.
void MeasureMemory() {
  const Sample& sample = TheSample();
  const bool fresh = ResetPeak();
  const uint64_t before = StatusBytes("VmRSS:");
  Session session(sample.data, sample.User(1000));
  if (!session.Enter(2, nullptr)) Stop(session);
  session.World(kWorldFrames, nullptr, nullptr);
  const uint64_t minute1 = StatusBytes("VmRSS:"), peak1 = StatusBytes("VmHWM:");
  session.World(kWorldFrames, nullptr, nullptr);
  const uint64_t minute2 = StatusBytes("VmRSS:"), peak2 = StatusBytes("VmHWM:");
  const int32_t rounds = session.Fight(nullptr, nullptr);
  if (rounds == 0) Stop(session);
  const uint64_t peak = StatusBytes("VmHWM:"), now = StatusBytes("VmRSS:");
  const uint64_t pictures = session.Form().MemoryBudget().Count();
  std::printf("memory (%s):\n", fresh ? "peak since the session's start" : "peak of the process");
  std::printf("  resident before the program     %8.1f MB\n", Mb(before));
  std::printf("  after crowd minute 1            %8.1f MB (peak %.1f)\n", Mb(minute1), Mb(peak1));
  std::printf("  after crowd minute 2            %8.1f MB (peak %.1f)  growth %+.2f %% (target within 2 %%)  %s\n",
              Mb(minute2), Mb(peak2), 100.0 * (double(minute2) - double(minute1)) / double(minute1),
              double(minute2) <= 1.02 * double(minute1) ? "met" : "MISSED");
  std::printf("  after the fight (%d rounds)      %8.1f MB, peak %.1f MB\n", rounds, Mb(now), Mb(peak));
  // What the resident figure is made of: the allocators' memory (the
  // program's heap, but also the demo server's and the test kit's in this
  // same process), the mapped files (the data files read in place, the code
  // and its libraries) and shared memory.
  const struct mallinfo2 heap = ::mallinfo2();
  std::printf(
      "  of it now: anonymous %.1f MB (heap in use %.1f MB, held free by the allocator %.1f MB), "
      "files %.1f MB, shared %.1f MB\n",
      Mb(StatusBytes("RssAnon:")), Mb(heap.uordblks + heap.hblkhd), Mb(heap.fordblks), Mb(StatusBytes("RssFile:")),
      Mb(StatusBytes("RssShmem:")));
  const MappedFiles files = ResidentFiles(sample.data);
  std::printf("  of the files: data %.1f MB, the program's code and libraries %.1f MB\n", Mb(files.Data),
              Mb(files.Code));
  // The pictures as the program holds them; sounds are streamed, none is held
  // decoded whole.
  using media::HeldPictureBytes, media::THeldPictures;
  const uint64_t tiles = HeldPictureBytes(THeldPictures::MapTiles), rows = HeldPictureBytes(THeldPictures::JpegRows),
                 blocks = HeldPictureBytes(THeldPictures::SpriteBlocks);
  const uint64_t held = pictures + tiles + rows + blocks;
  std::printf(
      "  pictures held                   %8.1f MB: decoded pixel blocks %.1f, map tiles %.1f, "
      "decoded JPEG rows %.1f, sprite blocks %.1f\n",
      Mb(held), Mb(pictures), Mb(tiles), Mb(rows), Mb(blocks));
  std::printf("  peak / pictures held            %8.2f (target 1.30)  %s\n", double(peak) / double(held),
              double(peak) <= 1.3 * double(held) ? "met" : "MISSED");
  std::printf("  peak less the process before / pictures held %6.2f\n", (double(peak) - double(before)) / double(held));
  std::fflush(stdout);
}

BENCHMARK(BM_CrowdedWorld)->Name("program/crowded world")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CrowdedWorldPeer)->Name("peer/crowded world")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BusyFight)->Name("program/busy fight")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BusyFightPeer)->Name("peer/busy fight")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TheFrame)->Name("the 30 ms frame")->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  bool memory = true;
  for (int i = 1; i < argc;) {
    const bool noMemory = std::strcmp(argv[i], "--no-memory") == 0;
    const bool stats = std::strcmp(argv[i], "--frame-stats") == 0;
    if (!noMemory && !stats) {
      ++i;
      continue;
    }
    if (noMemory) memory = false;
    if (stats) g_frameStats = true;
    std::copy(argv + i + 1, argv + argc, argv + i);
    --argc;
  }
  if (memory) MeasureMemory();
  const int status =
      bench::RunWithRatios(argc, argv,
                           {{"program/crowded world", "peer/crowded world", "crowded world p95 vs peer", 1.3},
                            {"program/crowded world", "the 30 ms frame", "crowded world p95 vs 30 ms", 0.15},
                            {"program/busy fight", "peer/busy fight", "busy fight p95 vs peer", 1.3},
                            {"program/busy fight", "the 30 ms frame", "busy fight p95 vs 30 ms", 0.15}});
  if (g_frameStats && !g_sessions.empty())
    std::printf(
        "\nthe last session's own frame measure (the demo server's step and the peers run between the "
        "program's frames and count in none of its lines):\n%s",
        g_sessions.back().Groups.c_str());
  return status;
}
