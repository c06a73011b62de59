// Start-up: the program, headless on the sample data, from its start to its
// first login frame, against the floor of reading every file of the data
// directory once. The sample data is made once in a temporary folder; the
// file cache is warm for both sides.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

void StartUp(benchmark::State& state) {
  const Sample& s = TheSample();
  double cpu = 0;
  for (auto _ : state) {
    fs::remove_all(s.user());
    state.SetIterationTime(
        Run({GAME_CLIENT_PATH, "--data", s.data().string(), "--user", s.user().string(), "--headless", "--frames", "1"},
            cpu));
  }
  state.counters["child_cpu_ms"] = benchmark::Counter(cpu * 1000 / double(state.iterations()));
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

}  // namespace

int main(int argc, char** argv) {
  double unused = 0;
  Run({MKDATA_PATH, TheSample().data().string()}, unused);
  benchmark::RegisterBenchmark("startup/first-login-frame", StartUp)
      ->UseManualTime()
      ->Iterations(1)
      ->Repetitions(7)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("startup/read-data-files", ReadDataFiles)
      ->UseManualTime()
      ->Iterations(1)
      ->Repetitions(7)
      ->Unit(benchmark::kMillisecond);
  // The child's time is not the benchmark thread's: judged on wall time.
  return bench::RunWithRatios(
      argc, argv,
      {{"startup/first-login-frame", "startup/read-data-files", "first login frame vs reading the data", 2.0, true}});
}
