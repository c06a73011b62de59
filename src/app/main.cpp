// The program's entry: reads the command line, picks the platform backend and
// runs the program block.
#include <malloc.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/install_seams.h"
#include "hud/system/system_form.h"
#include "media/frame/frame_loop.h"
#include "media/pictures/formats/png_writer.h"
#include "net/messages/items/item_messages.h"
#include "platform/backend.h"
#include "platform/devices/audio.h"
#include "platform/devices/clipboard.h"
#include "platform/files/files.h"
#include "platform/headless/headless_backend.h"
#include "platform/system/clock.h"
#include "platform/system/locale.h"
#include "platform/system/log.h"
#include "platform/system/process_stats.h"
#include "platform/system/stop_signals.h"
#include "shell/connection/game_connection.h"
#include "shell/frame/frame_stats.h"
#include "shell/frame/main_form.h"
#include "shell/startup/program_block.h"
#include "shell/startup/startup_forms.h"
#include "shell/web/forum_service.h"
#include "trade/sale_menu.h"

namespace {

namespace fs = std::filesystem;
using app::kUsage;
using app::Options;
using app::ParseCommandLine;

// Taken once, never used nor freed.
void* volatile heapBelowLargePages = nullptr;

// The start fills some tens of megabytes with tables, pictures and files of a
// few megabytes that come and go. They stay in the heap to be reused instead
// of being mapped and unmapped one by one, and the heap's first 64 MB are
// asked for in 2 MB pages: a few dozen page faults instead of thousands.
void UseLargeHeapPages() {
  constexpr uintptr_t kLargePage = uintptr_t{2} << 20;
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 128 << 20);
  mallopt(M_TOP_PAD, 64 << 20);
  // A block the heap cannot hold yet makes it grow by the pad at once.
  if (void* grow = std::malloc(1 << 20)) {
    const uintptr_t at = reinterpret_cast<uintptr_t>(grow);
    const uintptr_t begin = (at + kLargePage - 1) & ~(kLargePage - 1);
    const uintptr_t end = reinterpret_cast<uintptr_t>(::sbrk(0)) & ~(kLargePage - 1);
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    std::free(grow);
    // The heap below the first large page can only have small pages, each
    // faulted in on its own: it is taken once and never touched, so the
    // blocks of the run come from the large pages. The heap's header past the
    // block above was written before the advice, and that small page keeps
    // its 2 MB range from large pages: that range is taken too, rather than
    // collapsed into a large page at a cost of some hundred microseconds.
    constexpr uintptr_t kHeader = 2 * sizeof(size_t);
    const uintptr_t header = (at + (1 << 20)) & ~(kLargePage - 1);
    const uintptr_t first = header >= begin && header < end ? header + kLargePage : begin;
    if (end > first && first - at > 2 * kHeader) heapBelowLargePages = std::malloc(first - at - 2 * kHeader);
  }
  mallopt(M_TOP_PAD, 128 << 10);
}

bool MakeUserDir(const fs::path& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir, ec)) return false;
  ::chmod(dir.c_str(), 0700);
  return true;
}

// The first error the run logged, for the word on stderr when it fails.
class FirstLoggedError {
 public:
  FirstLoggedError() {
    platform::SetLogSink([this](platform::LogLevel level, const std::string& line) {
      if (level == platform::LogLevel::Error && first_.empty()) first_ = line;
    });
  }
  ~FirstLoggedError() { platform::SetLogSink({}); }
  FirstLoggedError(const FirstLoggedError&) = delete;
  FirstLoggedError& operator=(const FirstLoggedError&) = delete;
  const std::string& Line() const { return first_; }

 private:
  std::string first_;
};

// A run that could not start says why on stderr, and where it looked for
// the data, since a missing or wrong data directory is the usual cause.
void SayWhyItStopped(const Options& options, const FirstLoggedError& firstLogged) {
  const std::string& firstError = firstLogged.Line();
  std::cerr << "game-client: could not start: " << (firstError.empty() ? "see the log" : firstError) << "\n"
            << "data directory searched:\n"
            << app::DescribeDataSearch(options)
            << "log: " << (platform::LogFileWritten() ? options.log.string() : "stderr") << "\n";
}

// Runs the program block on the loop; exit status 1 when the main form could
// not be created. The main form gets every built subsystem's seams before its
// creation; once it is created, a seam of a built owner that nothing
// installed is logged by name.
int RunProgram(const Options& options, const FirstLoggedError& firstError, media::FrameLoop& loop,
               shell::TModalHost& host, const std::function<void(shell::TForm1&)>& messageLoop,
               std::function<void(shell::TForm1&)> beforeCreate = {}) {
  platform::FileSystem files(options.data, options.user);
  files.SetCacheRoot(options.cache);
  const auto install = [beforeCreate = std::move(beforeCreate), &options](shell::TForm1& form) {
    form.AdoptSeams(app::InstallSeams(form));
    form.FrameStats = options.frameStats.get();
    if (beforeCreate) beforeCreate(form);
  };
  const auto run = [&messageLoop](shell::TForm1& form) {
    for (const std::string& missing : app::MissingBuiltSeams()) platform::LogError("seam not installed: " + missing);
    messageLoop(form);
  };
  shell::TProgramEnvironment env{files, loop, host, options.parameters, options.server, run, install};
  const int status = shell::RunProgramBlock(env) == shell::TProgramEnd::CreationFailed ? 1 : 0;
  if (status != 0) SayWhyItStopped(options, firstError);
  if (options.frameStats) {
    const std::string report = options.frameStats->Report(platform::PeakResidentBytes());
    std::cout << report;
    for (size_t at = 0, end; at < report.size(); at = end + 1) {
      end = report.find('\n', at);
      if (end == std::string::npos) end = report.size();
      platform::LogInfo(report.substr(at, end - at));
    }
  }
  return status;
}

// The clocks are read before the file is opened, so that the writing does not
// count. Out of line, so that a profile can be cut where it is called.
[[gnu::noinline]] bool WriteFirstFrameStamp(const fs::path& file) {
  timespec wall{}, cpu{};
  ::clock_gettime(CLOCK_MONOTONIC, &wall);
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
  const auto nanoseconds = [](const timespec& t) {
    return static_cast<unsigned long long>(t.tv_sec) * 1000000000ULL + static_cast<unsigned long long>(t.tv_nsec);
  };
  std::FILE* out = std::fopen(file.c_str(), "w");
  if (!out) return false;
  const bool printed = std::fprintf(out, "%llu %llu\n", nanoseconds(wall), nanoseconds(cpu)) > 0;
  return std::fclose(out) == 0 && printed;
}

int RunHeadless(const Options& options, const FirstLoggedError& firstError) {
  platform::HeadlessBackend backend(800, 600);
  const platform::ScopedSideWindow side(backend.SideDisplay());
  // Headless frames follow a stepped clock, so a run takes no real time and is
  // the same every time.
  platform::TestClock clock;
  platform::ScopedClock useClock(clock);
  media::FrameLoop loop(backend.MainDisplay());
  // The start-up forms take their scripted answer: accepted.
  shell::TScriptedHost host;
  bool wrote = true, stamped = true;
  const int status = RunProgram(options, firstError, loop, host, [&](shell::TForm1&) {
    uint64_t frames = options.frames == 0 ? 1 : options.frames;
    if (!options.firstFrameStamp.empty()) {
      loop.RunStepped(1);
      --frames;
      // A run stopped before its first frame writes none.
      stamped = loop.FrameCount() == 0 || WriteFirstFrameStamp(options.firstFrameStamp);
    }
    loop.RunStepped(frames);
    if (options.screenshot.empty()) return;
    const platform::Surface& frame = loop.BackBuffer();
    wrote = media::WritePng565(options.screenshot, frame.Pixels(), frame.Width(), frame.Height(), frame.Pitch());
    if (!wrote) platform::LogError("could not write " + options.screenshot.string());
  });
  // Without a window nothing shows that the program ran: say what it did
  // and where to look.
  std::cout << "game-client: ran " << loop.FrameCount() << " frame" << (loop.FrameCount() == 1 ? "" : "s")
            << " without a window\n"
            << "  log: " << (platform::LogFileWritten() ? options.log.string() : "stderr") << "\n";
  if (!options.screenshot.empty() && wrote) std::cout << "  last frame: " << options.screenshot.string() << "\n";
  if (!wrote) std::cerr << "game-client: could not write the last frame to " << options.screenshot.string() << "\n";
  if (!stamped)
    std::cerr << "game-client: could not write the first frame's stamp to " << options.firstFrameStamp.string() << "\n";
  return status != 0 ? status : wrote && stamped ? 0 : 1;
}

// The system clipboard, installed for as long as it lives.
class SystemClipboard {
 public:
  SystemClipboard() : clipboard_(platform::CreateSdl2Clipboard()) { platform::SetClipboard(clipboard_.get()); }
  ~SystemClipboard() { platform::SetClipboard(nullptr); }
  SystemClipboard(const SystemClipboard&) = delete;
  SystemClipboard& operator=(const SystemClipboard&) = delete;

 private:
  std::unique_ptr<platform::Clipboard> clipboard_;
};

int RunWindowed(const Options& options, const FirstLoggedError& firstError) {
  platform::Sdl2Options sdl;
  sdl.Scale = options.scale;
  sdl.Title = "game-client";
  std::unique_ptr<platform::Backend> backend = platform::CreateSdl2Backend(sdl);
  const platform::ScopedSideWindow side(backend->SideDisplay());
  media::FrameLoop loop(backend->MainDisplay());
  shell::TWindowHost host(loop);
  // The system clipboard for the whole run; the headless run keeps the
  // in-memory one.
  SystemClipboard clipboard;
  // The start-up forms' frames do not count against --frames.
  return RunProgram(
      options, firstError, loop, host,
      [&](shell::TForm1&) { loop.Run(options.frames == 0 ? 0 : loop.FrameCount() + options.frames); },
      [](shell::TForm1& form) { form.OpenAudio = platform::CreateSdl2Audio; });
}

}  // namespace

int main(int argc, char** argv) {
  platform::InstallStopSignals();
  UseLargeHeapPages();
  std::optional<Options> options = ParseCommandLine(argc, argv);
  if (!options) return 2;
  if (options->help) {
    std::cout << kUsage;
    return 0;
  }
  if (options->version) {
    std::cout << app::kVersionLine;
    return 0;
  }
  // The window's library loads while the run sets itself up.
  if (!options->headless) platform::StartLoadingSdl2();
  if (!MakeUserDir(options->user)) {
    std::cerr << "game-client: cannot use the user directory " << options->user.string() << "\n";
    return 1;
  }
  // The log's own folder, when it is not the user directory; a folder that
  // cannot be made leaves the log on stderr, as an unwritable file does.
  if (options->log.parent_path() != options->user) MakeUserDir(options->log.parent_path());
  // Likewise the map caches' folder: without it they stay in the user directory.
  if (!options->cache.empty() && !MakeUserDir(options->cache)) options->cache.clear();
  platform::SetLogFile(options->log);
  if (options->locale) platform::SetSystemLanguageOverride(platform::LanguageIdOfLocale(*options->locale));
  platform::LogInfo("game-client starting: data " + options->data.string() + ", user " + options->user.string() +
                    (options->headless ? ", headless" : ", window"));
  const FirstLoggedError firstError;
  // Without its data the program has no fonts: a window would show forms
  // nobody can read, waiting for a click.
  std::error_code ec;
  if (!fs::is_directory(options->data, ec)) {
    platform::LogError("the data directory " + options->data.string() + " is missing");
    SayWhyItStopped(*options, firstError);
    return 1;
  }
  try {
    return options->headless ? RunHeadless(*options, firstError) : RunWindowed(*options, firstError);
  } catch (const std::exception& e) {
    platform::LogError(std::string("fatal: ") + e.what());
    std::cerr << "game-client: " << e.what() << "\n";
    return 1;
  }
}
