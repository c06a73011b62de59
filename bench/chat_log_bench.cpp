// The chat log's write onto a 5 MB day file against a plain append of the
// same block to the same file: the write appends (never reads or rewrites the
// day), so it stays within 1.2 of the append.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/system/clock.h"
#include "player/player.h"
#include "player/speech/chat_log.h"
#include "ratio_report.h"

namespace {

constexpr double kNoon = 46006.5;
constexpr std::size_t kDayFileBytes = 5 * 1024 * 1024;
constexpr int kLines = 200, kLineBytes = 80;

struct Day {
  platform::TestClock clock{1000, kNoon};
  platform::ScopedClock scoped{clock};
  std::filesystem::path root = std::filesystem::temp_directory_path() / "chat_log_bench";
  std::unique_ptr<platform::FileSystem> files;
  std::string lines;  // as the player collects them
  std::string block;  // what one write adds
  std::filesystem::path file;

  Day() {
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "data");
    std::filesystem::create_directories(root / "user");
    files = std::make_unique<platform::FileSystem>(root / "data", root / "user");
    const std::string path = player::ChatLogPath("Bench", kNoon);
    files->WriteAll(path, std::vector<uint8_t>(kDayFileBytes, 'd'));
    file = *files->Resolve(path);
    for (int i = 0; i < kLines; ++i) lines += std::string(kLineBytes, static_cast<char>('a' + i % 26)) + "\r\n";
    block = "     \r\nBench    " + player::ChatLogStamp(kNoon) + "\r\n" + lines;
  }
  ~Day() { std::filesystem::remove_all(root); }
};

Day& TheDay() {
  static Day day;
  return day;
}

void ChatLogWrite(benchmark::State& state) {
  Day& day = TheDay();
  player::TPlayer p(-1);
  p.ChatLogFiles = day.files.get();
  p.Id = 77;
  p.Name = "Bench";
  p.SaveChatMessage = true;
  const std::uintmax_t before = std::filesystem::file_size(day.file);
  for (auto _ : state) {
    p.ChatLog = day.lines;  // the collected lines again, into the kept buffer
    if (!p.WriteChatLog()) state.SkipWithError("write failed");
  }
  // Each write must have appended the whole block, or the ratio compares nothing.
  const std::uintmax_t grown = std::filesystem::file_size(day.file) - before;
  if (grown != state.iterations() * day.block.size()) state.SkipWithError("the write did not append the block");
}

void PlainAppend(benchmark::State& state) {
  Day& day = TheDay();
  for (auto _ : state) {
    std::FILE* f = std::fopen(day.file.c_str(), "ab");
    if (!f) {
      state.SkipWithError("open failed");
      break;
    }
    std::fwrite(day.block.data(), 1, day.block.size(), f);
    std::fclose(f);
  }
}

BENCHMARK(ChatLogWrite)->Name("chat log/write onto a 5 MB day");
BENCHMARK(PlainAppend)->Name("chat log/plain append of the block");

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(
      argc, argv,
      {{"chat log/write onto a 5 MB day", "chat log/plain append of the block", "chat log vs append", 1.2}});
}
