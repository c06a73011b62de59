// Start-up: the program, headless on the sample data, from its start to its
// first login frame (the moment it was shown, which the program writes down;
// its end after it is not timed), against a peer that reads the data files the start
// opens, as far as the start reads each (found once by running the start
// under strace, opens through a folder's descriptor included), and decodes
// the pictures among them that the start reads whole with the program's own
// decoders. Reading every file
// of the data directory once is shown beside them. The sample data is made
// once in a temporary folder; the file cache is warm for every side.
//
// The row B9 (the start over the peer, wall time) is printed at the end as
// one line beginning with its id.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "media/pictures/formats/bmp_decoder.h"
#include "media/pictures/formats/jpeg_decoder.h"
#include "ratio_report.h"

namespace {

namespace fs = std::filesystem;

struct Sample {
  fs::path root;
  fs::path data() const { return root / "data"; }
  fs::path user() const { return root / "user"; }
  Sample() {
    char tmpl[] = "/tmp/startup-bench-XXXXXX";
    if (!::mkdtemp(tmpl)) std::exit(1);
    root = tmpl;
  }
  ~Sample() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

Sample& TheSample() {
  static Sample sample;
  return sample;
}

// Runs argv to its end with its output discarded; the wall time in seconds,
// its CPU time added to cpu.
double Run(const std::vector<std::string>& args, double& cpu) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s stopped with status %d\n", args[0].c_str(), status);
    std::exit(1);
  }
  const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  cpu += seconds(usage.ru_utime) + seconds(usage.ru_stime);
  return wall;
}

// The moment the program's first frame was shown, as it wrote it: the
// monotonic clock and its CPU time, in seconds.
struct FirstFrameStamp {
  double monotonic = 0, cpu = 0;
};

std::optional<FirstFrameStamp> ReadFirstFrameStamp(const fs::path& file) {
  std::ifstream in(file);
  unsigned long long wall = 0, cpu = 0;
  if (!(in >> wall >> cpu)) return std::nullopt;
  return FirstFrameStamp{double(wall) / 1e9, double(cpu) / 1e9};
}

// Timed from before the fork to the program's first shown frame, by the
// stamp it writes then: the run's end is not part of the start.
void StartUp(benchmark::State& state) {
  const Sample& s = TheSample();
  const fs::path stamp = s.root / "first-frame-stamp";
  double cpu = 0, toExit = 0, unused = 0;
  for (auto _ : state) {
    fs::remove_all(s.user());
    fs::remove(stamp);
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    const double start = double(now.tv_sec) + double(now.tv_nsec) / 1e9;
    toExit += Run({GAME_CLIENT_PATH, "--data", s.data().string(), "--user", s.user().string(), "--headless", "--frames",
                   "1", "--first-frame-stamp", stamp.string()},
                  unused);
    const std::optional<FirstFrameStamp> shown = ReadFirstFrameStamp(stamp);
    if (!shown || shown->monotonic < start) {
      std::fprintf(stderr, "the program wrote no stamp of its first frame in %s\n", stamp.c_str());
      std::exit(1);
    }
    state.SetIterationTime(shown->monotonic - start);
    cpu += shown->cpu;
  }
  state.counters["child_cpu_ms"] = benchmark::Counter(cpu * 1000 / double(state.iterations()));
  state.counters["to_exit_ms"] = benchmark::Counter(toExit * 1000 / double(state.iterations()));
}

// Every file of the data directory read whole, once: the least a start can cost.
void ReadDataFiles(benchmark::State& state) {
  const fs::path data = TheSample().data();
  std::vector<char> buffer;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    uint64_t bytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      buffer.resize(entry.file_size());
      in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
      bytes += static_cast<uint64_t>(in.gcount());
    }
    benchmark::DoNotOptimize(bytes);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}

constexpr const char* kStraceTool = "/usr/bin/strace";

// A data file the start opens and the bytes it reads from it.
struct OpenedFile {
  fs::path path;
  uint64_t bytesRead = 0;
};

// The path strace -y shows for a descriptor argument: "7</a/b>" is /a/b.
std::string StraceFdPath(const std::string& line, size_t from) {
  const size_t open = line.find('<', from), close = line.find('>', open + 1);
  if (open == std::string::npos || close == std::string::npos) return {};
  return line.substr(open + 1, close - open - 1);
}

// The regular files under the data directory that one start opens, with the
// bytes it reads from each, from its run under strace -y (which names the
// folder of an open relative to a folder's descriptor and the file of each
// read); empty when strace cannot run here.
std::vector<OpenedFile> FilesTheStartOpens() {
  const Sample& s = TheSample();
  if (!fs::exists(kStraceTool)) return {};
  const fs::path log = s.root / "opens.txt";
  fs::remove_all(s.user());
  double unused = 0;
  Run({kStraceTool, "-f", "-qq", "-y", "-s", "0", "-e", "trace=openat,read,pread64", "-o", log.string(),
       GAME_CLIENT_PATH, "--data", s.data().string(), "--user", s.user().string(), "--headless", "--frames", "1"},
      unused);
  const std::string under = fs::weakly_canonical(s.data()).string() + "/";
  const auto inData = [&under](const fs::path& path) {
    return path.string().rfind(under, 0) == 0 && fs::is_regular_file(path);
  };
  std::map<fs::path, uint64_t> files;
  std::ifstream in(log);
  std::string line;
  while (std::getline(in, line)) {
    const size_t call = line.find_first_not_of("0123456789 "), result = line.rfind("= ");
    if (call == std::string::npos || result == std::string::npos) continue;
    if (line.compare(result + 2, 1, "-") == 0) continue;  // the call failed
    if (line.compare(call, 7, "openat(") == 0) {
      const size_t open = line.find('"'), close = line.find('"', open + 1);
      if (open == std::string::npos || close == std::string::npos) continue;
      fs::path name = line.substr(open + 1, close - open - 1);
      if (name.is_relative()) name = fs::path(StraceFdPath(line, call)) / name;
      const fs::path path = fs::weakly_canonical(name);
      if (inData(path)) files.try_emplace(path, 0);
    } else if (line.compare(call, 5, "read(") == 0 || line.compare(call, 8, "pread64(") == 0) {
      const fs::path path = fs::weakly_canonical(StraceFdPath(line, call));
      const auto it = files.find(path);
      if (it != files.end()) it->second += std::strtoull(line.c_str() + result + 2, nullptr, 10);
    }
  }
  std::vector<OpenedFile> opened;
  for (const auto& [path, bytes] : files) opened.push_back({path, bytes});
  return opened;
}

std::string LowerExtension(const fs::path& path) {
  std::string e = path.extension().string();
  std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return e;
}

// One picture decoded whole as the program decodes it; the pixels made.
uint64_t DecodePicture(const fs::path& path, const std::vector<uint8_t>& bytes, std::vector<uint16_t>& pixels) {
  const std::string ext = LowerExtension(path);
  if (ext == ".bmp") {
    const auto header = media::ReadBmpHeader(bytes);
    if (!header) return 0;
    pixels.resize(size_t(header->Width) * size_t(header->Height));
    return media::DecodeBmpPixels(bytes, *header, 0, pixels) ? pixels.size() : 0;
  }
  if (ext == ".jpg" || ext == ".jpeg") {
    media::TIJL_JpgToBmp jpeg;
    if (!jpeg.OpenStream(bytes)) return 0;
    pixels.resize(size_t(jpeg.Width()) * size_t(jpeg.Height()));
    return jpeg.ReadRegion16(pixels, TRect{0, 0, jpeg.Width(), jpeg.Height()}, 0) == 0 ? pixels.size() : 0;
  }
  return 0;
}

// The files the start opens, each read as far as the start reads it, and the
// pictures among them that it reads whole decoded.
void ReadAndDecodeOpenedFiles(benchmark::State& state, const std::vector<OpenedFile>& files) {
  std::vector<uint8_t> bytes;
  std::vector<uint16_t> pixels;
  uint64_t read = 0, decoded = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    read = decoded = 0;
    for (const OpenedFile& file : files) {
      std::ifstream in(file.path, std::ios::binary);
      const uint64_t size = fs::file_size(file.path);
      bytes.resize(std::min(size, file.bytesRead));
      in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      read += static_cast<uint64_t>(in.gcount());
      if (bytes.size() == size) decoded += DecodePicture(file.path, bytes, pixels);
    }
    benchmark::DoNotOptimize(decoded);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["files"] = double(files.size());
  state.counters["bytes"] = double(read);
  state.counters["pixels_decoded"] = double(decoded);
}

// The wall-time medians the reporter saw, for the row line.
class StartupRows : public bench::RatioReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
        medians_[r.run_name.function_name] = r.GetAdjustedRealTime();
    RatioReporter::ReportRuns(runs);
  }
  double Median(const std::string& name) const {
    const auto it = medians_.find(name);
    return it == medians_.end() ? 0 : it->second;
  }

 private:
  std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  double unused = 0;
  Run({MKDATA_PATH, TheSample().data().string()}, unused);
  const std::vector<OpenedFile> opened = FilesTheStartOpens();
  benchmark::RegisterBenchmark("startup/first-login-frame", StartUp)
      ->UseManualTime()
      ->Iterations(1)
      ->Repetitions(7)
      ->Unit(benchmark::kMillisecond);
  if (!opened.empty())
    benchmark::RegisterBenchmark("startup/read-and-decode-opened-files",
                                 [&opened](benchmark::State& state) { ReadAndDecodeOpenedFiles(state, opened); })
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(7)
        ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("startup/read-data-files", ReadDataFiles)
      ->UseManualTime()
      ->Iterations(1)
      ->Repetitions(7)
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  StartupRows reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The child's time is not the benchmark thread's: judged on wall time.
  reporter.PrintRatios(
      {{"startup/first-login-frame", "startup/read-and-decode-opened-files", "first login frame vs opened files", 1.5,
        true},
       {"startup/first-login-frame", "startup/read-data-files", "first login frame vs reading the data", 0, true}});
  const double start = reporter.Median("startup/first-login-frame"),
               peer = reporter.Median("startup/read-and-decode-opened-files");
  if (opened.empty())
    std::printf("\nB9 not measured: %s is needed to find the files the start opens\n", kStraceTool);
  else if (peer > 0)
    std::printf(
        "\nB9 %.3f (goal <= 1.5: start to the first login frame shown over reading and decoding the %zu files "
        "it opens, wall)\n",
        start / peer, opened.size());
  benchmark::Shutdown();
  return 0;
}
