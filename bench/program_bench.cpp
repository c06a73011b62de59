// The whole program, headless on the sample data over the loopback demo
// server, on a stepped clock: 200 other players in the first scene for 1,800
// frames (a minute), then the busy fight of ten against ten through five
// rounds. Each frame's main-thread CPU time and wall time are taken; the p95
// of each part is set beside two peers and beside the 30 ms frame.
//
// The floor peer does only the unavoidable work of the same scene: the
// background copied whole, one keyed blit of each person's finished figure
// and one of each name plate the program drew (their places and extents
// noted while the program drew them), each shown window's pixels copied
// once, the rain's tint, and the present. The program's frame over it is the
// share of the frame that redoes work.
//
// The replay peer makes again every raster call the program's frame made
// (the same blits, fills and text glyphs, sizes, positions, keys and levels,
// noted through the raster trace), on buffers of its own with the same
// pitch and extent; it follows the program's calls, redundant ones too, so
// it is shown as a figure only and holds no goal.
//
// Each peer runs right after each program frame of a session of its own (the
// script and the stepped clock make every session's frames alike): the floor
// notes what it needs as the frame is drawn, looking at each raster call once
// and keeping none, and the replay peer keeps every call. Each reads and
// writes memory enough to leave the program's next frame its traffic in the
// caches (the floor alone slowed the crowd's p50 frame by a third), so the
// program's frames are timed in a session with no peer, and the floor's
// frame drawn twice, the second timed. Shorter sessions,
// 200 players and then 400 (the added ones off screen), give the cost of a
// person the view does not show: three such pairs of each, alternated, the
// program's median less the floor's.
//
// Before the timed runs, one more session, in a child process of its own,
// measures memory: the resident figure after a minute of the crowd and after
// a second one (a leak shows as growth), and the peak after the fight split
// into the code and libraries, the pictures held and the rest.
//
// The rows of the goals table the bench measures alone are printed at the
// end, one line each beginning with the row's id (W1f, W1, W2f, W2, S1, M1);
// W1 and W2 are the p95 figures to set beside another build's.
//
// The timed sessions run without the program's own frame measure, as a
// player runs it (its clock reads cost about as much as a few blits each);
// --frame-stats turns it on there and prints its report at the end, which
// also shows what it costs beside a run without.
//
// Run on one core: taskset -c N bench_program --benchmark_repetitions=3
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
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
#include "actors/scene/scene_list.h"
#include "bench_sample.h"
#include "demo/demo_crowd.h"
#include "demo/program_driver.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "media/pictures/database/held_pictures.h"
#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "media/raster/raster_trace.h"
#include "media/text/draw_font.h"
#include "platform/system/process_stats.h"
#include "ratio_report.h"
#include "shell/frame/frame_stats.h"
#include "widgets/ui_handler.h"
#include "widgets/widget_base.h"

namespace {

namespace fs = std::filesystem;

constexpr uint16_t kCrowd = 200, kBigCrowd = 400;
constexpr int kBigCrowdFrames = 600;
// The 200 and the 400 alternate this many times a repetition: the machine's
// speed drifts over seconds, and a pair's two sessions lie close together.
constexpr int kCrowdPairs = 3;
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

class ReplayPeer {
 public:
  static constexpr size_t kMostBytes = size_t{64} << 20;
  // A buffer no call has named for this many frames is let go: the program's
  // passing buffers (a text cell, a scratch surface) come back elsewhere.
  static constexpr uint64_t kKeepFrames = 120;

  ReplayPeer() {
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

// ---- the floor peer

constexpr int32_t kScreenW = 800, kScreenH = 600;

TRect Clipped(TRect r) {
  r.Left = std::max(r.Left, 0);
  r.Top = std::max(r.Top, 0);
  r.Right = std::min(r.Right, kScreenW);
  r.Bottom = std::min(r.Bottom, kScreenH);
  return r;
}
bool Empty(const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

// Where a traced call wrote, before clipping.
TRect Written(const media::TRasterCall& c) {
  using O = media::TRasterOp;
  const int32_t w = c.SrcRect.Right - c.SrcRect.Left, h = c.SrcRect.Bottom - c.SrcRect.Top;
  switch (c.Op) {
    case O::StretchBlit:
    case O::StretchBlitRect:
    case O::StretchIndexed8:
      return c.DstRect;
    case O::FillAlpha:
      return {c.X, c.Y, c.X + c.SrcRect.Right, c.Y + c.SrcRect.Bottom};
    default:
      return {c.X, c.Y, c.X + w, c.Y + h};
  }
}

// What the floor draws of one program frame.
struct FloorScene {
  std::vector<TRect> Figures, Plates, Windows;
  std::vector<media::TRasterCall> Tints;  // full-screen alpha fills: the rain's
  void Clear() {
    Figures.clear();
    Plates.clear();
    Windows.clear();
    Tints.clear();
  }
};

// What the floor needs of the program's frame, noted as the program draws
// it: the screen extent of each person's figure and name plate (the scene
// passes, in the world), the runs of keyed and palette blits whose extents
// overlap (in the fight: its fighters, their names, the cells' chips) and
// the full-screen alpha fills (the
// rain's tint). Each call is looked at once as it is made and nothing of it
// is kept, so that the program's frame costs about what it costs untraced.
class FloorNotes final : public actors::TSceneDrawer, public media::TRasterTrace {
 public:
  explicit FloorNotes(FloorScene& scene) : scene_(scene) {}
  // The program's back buffer, before its frame.
  void Begin(const void* back) {
    back_ = back;
    calls_ = 0;
    fightRun_ = {};
    fightRuns_.clear();
  }
  // After the frame: in a fight, its pictures are the floor's figures.
  void End(bool fight) {
    if (!fight) return;
    if (!Empty(fightRun_)) fightRuns_.push_back(fightRun_);
    scene_.Figures.insert(scene_.Figures.end(), fightRuns_.begin(), fightRuns_.end());
  }
  size_t Calls() const { return calls_; }

  void Note(const media::TRasterCall& c) override {
    ++calls_;
    if (c.Dst != back_) return;
    const TRect r = Clipped(Written(c));
    if (c.Op == media::TRasterOp::FillAlpha && r.Left <= 0 && r.Top <= 0 && r.Right >= kScreenW &&
        r.Bottom >= kScreenH) {
      scene_.Tints.push_back(c);
    }
    if (Empty(r)) return;
    for (size_t i = 0; i < depth_; ++i) open_[i] = Union(open_[i], r);
    if (c.Op == media::TRasterOp::StretchIndexed8 || c.Op == media::TRasterOp::BlitKeyed) NoteFightBlit(r);
  }

  void DrawLocalPlayer(actors::THuman& p) override {
    Noted(scene_.Figures, [&] { TSceneDrawer::DrawLocalPlayer(p); });
  }
  void DrawPlayer(int32_t slot, actors::THuman& p) override {
    Noted(scene_.Figures, [&] { TSceneDrawer::DrawPlayer(slot, p); });
  }
  void DrawEventNpc(int32_t slot, actors::THuman& npc) override {
    Noted(scene_.Figures, [&] { TSceneDrawer::DrawEventNpc(slot, npc); });
  }
  void DrawPartner(int32_t ref) override {
    Noted(scene_.Figures, [&] { TSceneDrawer::DrawPartner(ref); });
  }
  void DrawInfo(actors::THuman& person) override {
    Noted(scene_.Plates, [&] { TSceneDrawer::DrawInfo(person); });
  }
  void DrawPartnerInfo(int32_t row) override {
    Noted(scene_.Plates, [&] { TSceneDrawer::DrawPartnerInfo(row); });
  }

 private:
  static TRect Union(const TRect& a, const TRect& b) {
    if (Empty(a)) return b;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
  }

  // The union of what the draw wrote on the screen, as one entry of `into`;
  // a draw inside another counts in both.
  template <class Draw>
  void Noted(std::vector<TRect>& into, Draw&& draw) {
    if (depth_ == open_.size()) return draw();
    open_[depth_++] = {};
    draw();
    const TRect all = open_[--depth_];
    if (!Empty(all)) into.push_back(all);
  }

  // Keyed and palette blits whose extents overlap, one after another, are
  // one picture: a fighter drawn layer by layer or copied from its kept
  // picture, with its name; a cell's chip.
  void NoteFightBlit(const TRect& r) {
    const bool overlaps = !Empty(fightRun_) && r.Left < fightRun_.Right && fightRun_.Left < r.Right &&
                          r.Top < fightRun_.Bottom && fightRun_.Top < r.Bottom;
    if (overlaps) {
      fightRun_ = Union(fightRun_, r);
      return;
    }
    if (!Empty(fightRun_)) fightRuns_.push_back(fightRun_);
    fightRun_ = r;
  }

  FloorScene& scene_;
  const void* back_ = nullptr;
  size_t calls_ = 0;
  std::array<TRect, 8> open_{};
  size_t depth_ = 0;
  TRect fightRun_{};
  std::vector<TRect> fightRuns_;
};

class FloorPeer {
 public:
  // Each figure, plate and window is a picture of its own: their sources lie
  // apart in a sheet as large as a figure cache's.
  static constexpr int32_t kSheetW = 2048, kSheetH = 2048;

  FloorPeer() : background_(size_t(kScreenW) * kScreenH), sheet_(size_t(kSheetW) * kSheetH) {
    for (size_t i = 0; i < background_.size(); ++i) background_[i] = static_cast<uint16_t>(i * 2654435761u >> 9) | 1;
    for (size_t i = 0; i < sheet_.size(); ++i) {
      const uint32_t v = static_cast<uint32_t>(i * 2654435761u >> 7);
      sheet_[i] = v % 4 == 0 ? uint16_t{0} : static_cast<uint16_t>(v | 1);
    }
  }

  void Frame(const FloorScene& scene) {
    platform::Surface& back = loop_.BackBuffer();
    uint16_t* dst = back.Pixels();
    const int32_t pitch = back.Pitch();
    media::CopyRect16(dst, background_.data(), pitch, kScreenW * 2, 0, 0, TRect{0, 0, kScreenW, kScreenH});
    uint32_t n = 0;
    for (const std::vector<TRect>* list : {&scene.Figures, &scene.Plates, &scene.Windows})
      for (const TRect& r : *list) KeyedBlit(dst, pitch, r, n++);
    for (const media::TRasterCall& t : scene.Tints)
      media::FillRectAlpha16(kScreenW, kScreenH, dst, pitch, 0, 0, kScreenW, kScreenH, t.Color, t.Flag);
    loop_.Present();
  }

 private:
  void KeyedBlit(uint16_t* dst, int32_t pitch, const TRect& r, uint32_t n) {
    const int32_t w = std::min(r.Right - r.Left, kSheetW), h = std::min(r.Bottom - r.Top, kSheetH);
    const int32_t sx = int32_t(n * 97u % uint32_t(kSheetW - w + 1)), sy = int32_t(n * 61u % uint32_t(kSheetH - h + 1));
    media::CopyRectKeyed16(sheet_.data(), dst, TRect{sx, sy, sx + w, sy + h}, r.Left, r.Top, 0, kSheetW * 2, pitch);
  }

  platform::HeadlessBackend backend_{kScreenW, kScreenH};
  media::FrameLoop loop_{backend_.MainDisplay()};
  std::vector<uint16_t> background_, sheet_;
};

// The windows the program shows, as the screen rectangles they cover.
void NoteWindows(widgets::TQo_UIHandler& windows, FloorScene& scene) {
  for (const widgets::TQo_GrBasic* w : windows.ZOrder) {
    if (!w->Visible) continue;
    const TRect r = Clipped(w->GetScreenRect());
    if (!Empty(r)) scene.Windows.push_back(r);
  }
}

// ---- the figures

struct Samples {
  std::vector<double> Cpu, Wall;  // milliseconds
  void Add(uint64_t cpuNs, double wallMs) {
    Cpu.push_back(double(cpuNs) / 1e6);
    Wall.push_back(wallMs);
  }
};

struct Part {
  Samples Ours, Replay, Floor;
  size_t Calls = 0;                             // raster calls over all frames
  size_t Figures = 0, Plates = 0, Windows = 0;  // what the floor drew, over all frames
};

// The peer that runs after each program frame: one of the two, or none.
struct Peers {
  ReplayPeer* Replay = nullptr;
  FloorPeer* Floor = nullptr;
};

struct SessionFigures {
  Part World, Fight, BigCrowd;
  Part SameLength;                        // the crowd of 200 for as many frames as the big one, just before it
  std::array<double, 2> AddedPersonUs{};  // the cost of a person past 200: the program's, the floor's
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
  // Without a transcript, the demo server keeps no record of the session's
  // lines: the memory session measures the program, not the harness.
  Session(const fs::path& data, const fs::path& user, bool serverTranscript = true)
      : ProgramDriver(data, user, kRealMsBound) {
    if (!serverTranscript) ServerOptions.TranscriptLines = 0;
  }
  ~Session() override {
    if (actors::THumManage* people = actors::HumManage(); people && &people->SceneDrawer() == &notes_)
      people->SetSceneDrawer(nullptr);
  }

  // Into the first scene with `crowd` standing; the fight begins once
  // `worldMinutes` minutes of frames have passed there (none without).
  bool Enter(int worldMinutes, shell::TFrameStats* stats, uint16_t crowd = kCrowd, bool fight = true) {
    testkit::DemoOptions options;
    options.Crowd = crowd;
    options.BusyFight = fight;
    options.ThinkTimeMs = kThinkMs;
    options.FightAfterMs = uint32_t((kWorldFrames * worldMinutes + kEntryFrames) * kFrameMs);
    if (!EnterDemoWorldAs(testkit::DemoServerScript(options))) return false;
    form_->FrameStats = stats;
    return CrowdStanding(crowd, kEntryFrames);
  }

  // `frames` frames in the world (fewer should the fight begin), each timed,
  // with the peers' frames after it.
  void World(int frames, Part* part, Peers peers) {
    for (int i = 0; i < frames && !FightShown(); ++i) Frame(part, peers);
  }

  // Until the field stands, then through its rounds; the rounds reached.
  int32_t Fight(Part* part, Peers peers) {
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
      Frame(part, peers);
    }
    return round;
  }

  const shell::TForm1& Form() const { return *form_; }

 private:
  bool FightShown() const { return fight::FightManage() && fight::FightManage()->Field(); }

  // The program's frame, timed, then the peer's. The floor's notes are taken
  // as the frame is drawn; the replay peer needs every call kept, and its
  // buffers are as many and as large as the program's, so it runs in a
  // session of its own: beside the program's timed frames it would leave
  // them its own traffic in the caches.
  void Frame(Part* part, Peers peers) {
    server_->Step();
    scene_.Clear();
    const bool replay = peers.Replay && !peers.Floor;
    const void* back = loop_.BackBuffer().Pixels();
    if (peers.Floor) {
      notes_.Begin(back);
      if (actors::THumManage* people = actors::HumManage(); people && &people->SceneDrawer() != &notes_)
        people->SetSceneDrawer(&notes_);
      media::RasterTrace = &notes_;
    } else if (replay) {
      trace_.Calls.clear();
      media::RasterTrace = &trace_;
    }
    const uint64_t cpu0 = platform::ThreadCpuNanos();
    const auto wall0 = std::chrono::steady_clock::now();
    loop_.RunStepped(1);
    const auto wall1 = std::chrono::steady_clock::now();
    const uint64_t cpu1 = platform::ThreadCpuNanos();
    media::RasterTrace = nullptr;
    if (!part) return;
    if (replay) {
      peers.Replay->Prepare(trace_.Calls, back);
      Timed(part->Replay, [&] { peers.Replay->Frame(trace_.Calls); });
      return;
    }
    if (!peers.Floor) {
      part->Ours.Add(cpu1 - cpu0, std::chrono::duration<double, std::milli>(wall1 - wall0).count());
    } else {
      notes_.End(FightShown());
      part->Calls += notes_.Calls();
      NoteWindows(form_->UIHandler(), scene_);
      part->Figures += scene_.Figures.size();
      part->Plates += scene_.Plates.size();
      part->Windows += scene_.Windows.size();
      // Drawn once untimed first: alone, the floor's last frame would be its
      // own, not the program's, and the caches would hold its memory.
      peers.Floor->Frame(scene_);
      Timed(part->Floor, [&] { peers.Floor->Frame(scene_); });
    }
  }

  template <class Fn>
  static void Timed(Samples& into, Fn&& fn) {
    const uint64_t cpu0 = platform::ThreadCpuNanos();
    const auto wall0 = std::chrono::steady_clock::now();
    fn();
    const auto wall1 = std::chrono::steady_clock::now();
    into.Add(platform::ThreadCpuNanos() - cpu0, std::chrono::duration<double, std::milli>(wall1 - wall0).count());
  }

  FrameTrace trace_;
  FloorScene scene_;
  FloorNotes notes_{scene_};
};

struct Sample {
  bench::BenchSample folder{"program-bench"};
  const fs::path& data = folder.Data();
  fs::path User(int n) const { return folder.Root() / ("user" + std::to_string(n)); }
};

Sample& TheSample() {
  static Sample sample;
  return sample;
}

std::vector<SessionFigures> g_sessions;    // one per repetition of the session
bool g_frameStats = false;                 // the program's own measure in the timed sessions
std::map<std::string, size_t> g_reported;  // how many each figure benchmark has reported

// What the memory session found, for its row.
struct MemoryFigures {
  bool Measured = false;
  double RestMb = 0, GrowthPercent = 0;
};
MemoryFigures g_memory;

[[noreturn]] void Stop(const Session& session) {
  std::fprintf(stderr, "program bench: %s\n", session.Failure().c_str());
  std::exit(1);
}

double Median(std::vector<double> v) { return bench::Percentile(std::move(v), 0.5); }

void Append(Samples& to, const Samples& from) {
  to.Cpu.insert(to.Cpu.end(), from.Cpu.begin(), from.Cpu.end());
  to.Wall.insert(to.Wall.end(), from.Wall.begin(), from.Wall.end());
}
void Append(Part& to, const Part& from) {
  Append(to.Ours, from.Ours);
  Append(to.Replay, from.Replay);
  Append(to.Floor, from.Floor);
  to.Calls += from.Calls;
  to.Figures += from.Figures;
  to.Plates += from.Plates;
  to.Windows += from.Windows;
}

void SetCounters(benchmark::State& state, const Samples& s, double calls) {
  state.counters[bench::kCpuCounter] = bench::Percentile(s.Cpu, 0.95);
  state.counters[bench::kWallCounter] = bench::Percentile(s.Wall, 0.95);
  state.counters["median_cpu"] = bench::Percentile(s.Cpu, 0.5);
  state.counters["max_cpu"] = s.Cpu.empty() ? 0 : *std::max_element(s.Cpu.begin(), s.Cpu.end());
  state.counters["frames"] = double(s.Cpu.size());
  if (calls >= 0) state.counters["blits_per_frame"] = s.Cpu.empty() ? 0 : calls / double(s.Cpu.size());
}

// The 200 and the 400, program or floor timed as `peers` says: each added
// person's cost, in microseconds, of the p50 frames.
double AddedPerson(const Sample& sample, int n, Peers peers, SessionFigures& figures) {
  Part small, big;
  for (const auto& [crowd, part] : {std::pair{kCrowd, &small}, std::pair{kBigCrowd, &big}}) {
    Session session(sample.data, sample.User(n));
    if (!session.Enter(1, nullptr, crowd, false)) Stop(session);
    session.World(kBigCrowdFrames, part, peers);
    fs::remove_all(sample.User(n));
  }
  Append(figures.SameLength, small);
  Append(figures.BigCrowd, big);
  const Samples Part::*timed = peers.Floor ? &Part::Floor : &Part::Ours;
  const auto p50 = [](const Samples& s) { return bench::Percentile(s.Cpu, 0.5); };
  return (p50(big.*timed) - p50(small.*timed)) * 1000.0 / double(kBigCrowd - kCrowd);
}

// The timed sessions of one repetition: the crowd and the fight with the
// program alone, again with the floor, again with the replay peer, then the
// big crowd's pairs. The world part's figures; the rest waits for the
// benchmarks after it.
void BM_CrowdedWorld(benchmark::State& state) {
  const Sample& sample = TheSample();
  for (auto _ : state) {
    const int n = int(g_sessions.size());
    fs::remove_all(sample.User(n));
    shell::TFrameStats stats;
    SessionFigures figures;
    ReplayPeer replay;
    FloorPeer floor;
    for (const Peers peers : {Peers{}, Peers{.Floor = &floor}, Peers{.Replay = &replay}}) {
      Session session(sample.data, sample.User(n));
      const bool alone = !peers.Floor && !peers.Replay;
      if (!session.Enter(1, alone && g_frameStats ? &stats : nullptr)) Stop(session);
      session.World(kWorldFrames, &figures.World, peers);
      const int32_t rounds = session.Fight(&figures.Fight, peers);
      if (rounds == 0) Stop(session);
      if (alone) figures.Rounds = rounds;
      fs::remove_all(sample.User(n));
    }
    figures.Groups = stats.Report(platform::PeakResidentBytes());
    if (replay.Skipped()) std::printf("replay peer: %zu calls skipped\n", replay.Skipped());
    std::vector<double> program, floors;
    for (int pair = 0; pair < kCrowdPairs; ++pair) {
      program.push_back(AddedPerson(sample, n, {}, figures));
      floors.push_back(AddedPerson(sample, n, {.Floor = &floor}, figures));
    }
    figures.AddedPersonUs = {Median(program), Median(floors)};
    g_sessions.push_back(std::move(figures));
  }
  const SessionFigures& f = g_sessions.back();
  SetCounters(state, f.World.Ours, double(f.World.Calls));
}

// The figures of the session of the same repetition; null before any session
// (the peers are timed inside the session, frame by frame: the benchmarks are
// not to be interleaved).
const SessionFigures* Next(benchmark::State& state, const std::string& name) {
  if (g_sessions.empty()) {
    state.SkipWithError("no session has run: run the benchmarks in their order");
    return nullptr;
  }
  return &g_sessions[std::min(g_reported[name]++, g_sessions.size() - 1)];
}

// One part's samples of the repetition's session, as a benchmark.
void RegisterFigure(const char* name, Part SessionFigures::*part, Samples Part::*samples, bool calls) {
  benchmark::RegisterBenchmark(name,
                               [=, key = std::string(name)](benchmark::State& state) {
                                 for (auto _ : state) {
                                 }
                                 const SessionFigures* f = Next(state, key);
                                 if (!f) return;
                                 const Part& p = f->*part;
                                 SetCounters(state, p.*samples, calls ? double(p.Calls) : -1);
                                 if (&p == &f->Fight && calls) state.counters["rounds"] = f->Rounds;
                                 const double frames = double(std::max<size_t>((p.*samples).Cpu.size(), 1));
                                 if (samples == &Part::Floor) {
                                   state.counters["figures_per_frame"] = double(p.Figures) / frames;
                                   state.counters["plates_per_frame"] = double(p.Plates) / frames;
                                   state.counters["windows_per_frame"] = double(p.Windows) / frames;
                                 }
                               })
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1);
}

// The 30 ms frame, as a figure to set the others beside.
void BM_TheFrame(benchmark::State& state) {
  for (auto _ : state) {
  }
  state.counters[bench::kCpuCounter] = kFrameMs;
  state.counters[bench::kWallCounter] = kFrameMs;
}

// A session apart, before the timed ones: memory after each minute of the
// crowd and after the fight. It runs in a process of its own (MeasureMemory
// below starts it), so that the sample data written, the peers' buffers and
// what the allocator keeps of them count in none of its figures.
MemoryFigures MemorySession(const fs::path& data, const fs::path& user) {
  const bool fresh = ResetPeak();
  const uint64_t before = StatusBytes("VmRSS:");
  Session session(data, user, /*serverTranscript=*/false);
  if (!session.Enter(2, nullptr)) Stop(session);
  session.World(kWorldFrames, nullptr, {});
  const uint64_t minute1 = StatusBytes("VmRSS:"), peak1 = StatusBytes("VmHWM:");
  session.World(kWorldFrames, nullptr, {});
  const uint64_t minute2 = StatusBytes("VmRSS:"), peak2 = StatusBytes("VmHWM:");
  const int32_t rounds = session.Fight(nullptr, {});
  if (rounds == 0) Stop(session);
  const uint64_t peak = StatusBytes("VmHWM:"), now = StatusBytes("VmRSS:");
  const uint64_t pictures = session.Form().MemoryBudget().Count();
  const double growth = 100.0 * (double(minute2) - double(minute1)) / double(minute1);
  std::printf("memory (%s):\n", fresh ? "peak since the session's start" : "peak of the process");
  std::printf("  resident before the program     %8.1f MB\n", Mb(before));
  std::printf("  after crowd minute 1            %8.1f MB (peak %.1f)\n", Mb(minute1), Mb(peak1));
  std::printf("  after crowd minute 2            %8.1f MB (peak %.1f)  growth %+.2f %%\n", Mb(minute2), Mb(peak2),
              growth);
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
  const MappedFiles files = ResidentFiles(data);
  std::printf("  of the files: data %.1f MB, the program's code and libraries %.1f MB\n", Mb(files.Data),
              Mb(files.Code));
  // The pictures as the program holds them; sounds are streamed, none is held
  // decoded whole.
  using media::HeldPictureBytes, media::THeldPictures;
  const uint64_t tiles = HeldPictureBytes(THeldPictures::MapTiles), rows = HeldPictureBytes(THeldPictures::JpegRows),
                 blocks = HeldPictureBytes(THeldPictures::SpriteBlocks),
                 figures = HeldPictureBytes(THeldPictures::Figures),
                 backdrops = HeldPictureBytes(THeldPictures::Backdrops);
  const uint64_t held = pictures + tiles + rows + blocks + figures + backdrops;
  std::printf(
      "  pictures held                   %8.1f MB: decoded pixel blocks %.1f, map tiles %.1f, "
      "decoded JPEG rows %.1f, sprite blocks %.1f, composed figures %.1f, kept backgrounds %.1f\n",
      Mb(held), Mb(pictures), Mb(tiles), Mb(rows), Mb(blocks), Mb(figures), Mb(backdrops));
  // The peak split: what the program's size is made of and what it holds.
  const double rest = Mb(peak) - Mb(files.Code) - Mb(held);
  std::printf("  the peak split                  code and libraries %.1f MB, pictures held %.1f MB, the rest %.1f MB\n",
              Mb(files.Code), Mb(held), rest);
  std::fflush(stdout);
  return {true, rest, growth};
}

constexpr const char* kMemorySessionFlag = "--memory-session";

// The memory session as a child process of this same program, started afresh
// on the data written before; its figures come back through a pipe. The
// child holds the program, the loopback demo server and the test kit's
// driver, nothing of the sample's writer or of the peers.
void MeasureMemory() {
  const Sample& sample = TheSample();
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return;
  const std::string exe = fs::read_symlink("/proc/self/exe").string(), data = sample.data.string(),
                    user = sample.User(1000).string(), fd = std::to_string(pipeFds[1]);
  std::vector<char*> args{const_cast<char*>(exe.c_str()),  const_cast<char*>(kMemorySessionFlag),
                          const_cast<char*>(data.c_str()), const_cast<char*>(user.c_str()),
                          const_cast<char*>(fd.c_str()),   nullptr};
  std::fflush(stdout);
  pid_t child = -1;
  const int started = ::posix_spawn(&child, exe.c_str(), nullptr, nullptr, args.data(), environ);
  ::close(pipeFds[1]);
  std::string answer;
  char chunk[256];
  for (ssize_t n; started == 0 && (n = ::read(pipeFds[0], chunk, sizeof chunk)) > 0;) answer.append(chunk, size_t(n));
  ::close(pipeFds[0]);
  int status = 0;
  if (started == 0) ::waitpid(child, &status, 0);
  MemoryFigures m;
  if (started != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
      std::sscanf(answer.c_str(), "%lf %lf", &m.RestMb, &m.GrowthPercent) != 2) {
    std::fprintf(stderr, "program bench: the memory session failed\n");
    return;
  }
  m.Measured = true;
  g_memory = m;
}

// The child's side: the session, its figures written to the pipe.
int MemoryChild(int argc, char** argv) {
  if (argc != 5) return 2;
  const MemoryFigures m = MemorySession(argv[2], argv[3]);
  const std::string line = std::to_string(m.RestMb) + " " + std::to_string(m.GrowthPercent) + "\n";
  const int fd = std::atoi(argv[4]);
  const bool sent = ::write(fd, line.data(), line.size()) == ssize_t(line.size());
  ::close(fd);
  return sent ? 0 : 1;
}

// ---- the rows

// One row: its id, the median of the repetitions' figures, the goal, and
// each repetition's figure.
void PrintRow(const char* id, const std::vector<double>& runs, const char* unit, const char* goal) {
  std::string each;
  for (double r : runs) {
    char one[32];
    std::snprintf(one, sizeof one, " %.3f", r);
    each += one;
  }
  std::printf("%s %.3f%s (%s; runs%s)\n", id, Median(runs), unit, goal, each.c_str());
}

void PrintRows() {
  std::printf("\n");
  std::vector<double> w1f, w1, w2f, w2, s1, s1Program, s1Floor;
  for (const SessionFigures& f : g_sessions) {
    const auto p95 = [](const Samples& s) { return bench::Percentile(s.Cpu, 0.95); };
    w1.push_back(p95(f.World.Ours));
    w1f.push_back(p95(f.World.Ours) / p95(f.World.Floor));
    w2.push_back(p95(f.Fight.Ours));
    w2f.push_back(p95(f.Fight.Ours) / p95(f.Fight.Floor));
    s1.push_back(f.AddedPersonUs[0] - f.AddedPersonUs[1]);
    s1Program.push_back(f.AddedPersonUs[0]);
    s1Floor.push_back(f.AddedPersonUs[1]);
  }
  if (!g_sessions.empty()) {
    PrintRow("W1f", w1f, "", "goal <= 1.5: crowd p95 over the floor's");
    PrintRow("W1", w1, " ms", "crowd p95 CPU; goal <= 0.5 of the b9738faf build's");
    PrintRow("W2f", w2f, "", "busy fight p95 over the floor's");
    PrintRow("W2", w2, " ms", "busy fight p95 CPU; goal <= 0.7 of the b9738faf build's");
    PrintRow("S1", s1, " us", "goal <= 0.3: each person past 200, program less floor, p50 frames");
    std::printf("  of which the program %.3f us, the floor %.3f us\n", Median(s1Program), Median(s1Floor));
  }
  if (g_memory.Measured) {
    std::printf("M1 %.1f MB (goal <= 25 MB: peak less code and libraries less pictures held)\n", g_memory.RestMb);
    std::printf("M1 growth %+.2f %% (goal <= 2 %%: crowd minute 2 over minute 1)\n", g_memory.GrowthPercent);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], kMemorySessionFlag) == 0) return MemoryChild(argc, argv);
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
  benchmark::RegisterBenchmark("program/crowded world", BM_CrowdedWorld)->Unit(benchmark::kMillisecond)->Iterations(1);
  RegisterFigure("floor/crowded world", &SessionFigures::World, &Part::Floor, false);
  RegisterFigure("replay/crowded world", &SessionFigures::World, &Part::Replay, false);
  RegisterFigure("program/busy fight", &SessionFigures::Fight, &Part::Ours, true);
  RegisterFigure("floor/busy fight", &SessionFigures::Fight, &Part::Floor, false);
  RegisterFigure("replay/busy fight", &SessionFigures::Fight, &Part::Replay, false);
  RegisterFigure("program/crowd of 400", &SessionFigures::BigCrowd, &Part::Ours, true);
  RegisterFigure("floor/crowd of 400", &SessionFigures::BigCrowd, &Part::Floor, false);
  benchmark::RegisterBenchmark("the 30 ms frame", BM_TheFrame)->Unit(benchmark::kMillisecond)->Iterations(1);
  const int status =
      bench::RunWithRatios(argc, argv,
                           {{"program/crowded world", "floor/crowded world", "crowded world p95 vs floor", 1.5},
                            {"program/crowded world", "replay/crowded world", "crowded world p95 vs replay", 0},
                            {"program/crowded world", "the 30 ms frame", "crowded world p95 vs 30 ms", 0.15},
                            {"program/busy fight", "floor/busy fight", "busy fight p95 vs floor", 0},
                            {"program/busy fight", "replay/busy fight", "busy fight p95 vs replay", 0},
                            {"program/busy fight", "the 30 ms frame", "busy fight p95 vs 30 ms", 0.15}});
  PrintRows();
  if (g_frameStats && !g_sessions.empty())
    std::printf(
        "\nthe last repetition's own frame measure, of its session with no peer (the demo server's step runs "
        "between the program's frames and counts in none of its lines):\n%s",
        g_sessions.back().Groups.c_str());
  return status;
}
