// Loading an unread-letter file of 1000 records against 1000 held letters,
// de-duplicated by the letters' keys, against a plain std::unordered_set
// pass over the same records doing the same file read and rewrite: the load
// stays within 1.5 of it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/record_log.h"
#include "community/letters/letters.h"
#include "platform/files/files.h"
#include "ratio_report.h"

namespace {

constexpr int kRecords = 1000;
const char* const kFile = "user\\Server20\\MsgFriendLog7016\\UnReadMsg.dat";

// The record file is kept in memory and written out by each benchmark before each pass. Both
// benchmarks share the one disk path, so neither may rely on what the other left there.
struct Letters {
  std::filesystem::path root = std::filesystem::temp_directory_path() / "unread_letters_bench";
  std::unique_ptr<platform::FileSystem> files;
  std::vector<uint8_t> file;
  std::vector<community::RecLetter> held;

  Letters() {
    // Clears what an earlier run that never reached the destructor may have left.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "data");
    std::filesystem::create_directories(root / "user");
    files = std::make_unique<platform::FileSystem>(root / "data", root / "user");
    // File letters 0..999, held letters 500..1499: half the file is held already.
    for (int i = 0; i < kRecords + kRecords / 2; ++i) {
      community::RecLetter letter;
      letter.SenderId = 500 + static_cast<uint32_t>(i % 50);
      letter.Text.Set("letter number " + std::to_string(i) + std::string(60, 'x'));
      // The number in the text and the time make each letter distinct. The sender alone would not,
      // as it repeats every 50 letters: 0 and 50 both come from 500.
      letter.Time = 46000.0 + i;
      // Letter 499 goes to the file only, 500 to 999 to both, and 1000 to the held letters only.
      if (i < kRecords) {
        const base::TRecordBytes bytes = letter.ToBytes();
        file.insert(file.end(), bytes.begin(), bytes.end());
      }
      if (i >= kRecords / 2) held.push_back(letter);
    }
  }
  ~Letters() { std::filesystem::remove_all(root); }
};

Letters& TheLetters() {
  static Letters letters;
  return letters;
}

void LoadUnread(benchmark::State& state) {
  Letters& l = TheLetters();
  for (auto _ : state) {
    // The load rewrites the file, so without restoring it the next pass would meet fewer records.
    // Restoring it is kept out of the timing.
    state.PauseTiming();
    l.files->WriteAll(kFile, l.file);
    state.ResumeTiming();
    // Building the set of held keys is timed, as the peer's own set is.
    std::unordered_set<std::string> keys;
    for (const community::RecLetter& letter : l.held) keys.insert(letter.Key());
    // The key taken from a record's bytes has to equal the one Key() gives for the same letter, or
    // no held letter would be recognised in the file.
    base::TUnreadFile unread(community::RecLetter::kSize,
                             [](std::span<const uint8_t> r) { return community::RecLetter::Key(r); });
    benchmark::DoNotOptimize(unread.Load(*l.files, kFile, keys));
  }
}

void PlainSetPass(benchmark::State& state) {
  Letters& l = TheLetters();
  constexpr size_t kSize = community::RecLetter::kSize;
  for (auto _ : state) {
    state.PauseTiming();
    l.files->WriteAll(kFile, l.file);
    state.ResumeTiming();
    std::unordered_set<std::string> seen;
    for (const community::RecLetter& letter : l.held) {
      const base::TRecordBytes bytes = letter.ToBytes();
      // The peer's key is the whole record, so two letters match only when all their bytes do.
      seen.insert(std::string(bytes.begin(), bytes.end()));
    }
    // A failed read counts as an empty file: the loop does nothing and an empty file is written.
    const std::vector<uint8_t> bytes = l.files->ReadAll(kFile).value_or(std::vector<uint8_t>{});
    std::vector<uint8_t> kept;
    // A tail shorter than one record is skipped: two and a half records give two passes.
    for (size_t at = 0; at + kSize <= bytes.size(); at += kSize) {
      const auto from = bytes.begin() + static_cast<std::ptrdiff_t>(at);
      // insert reports true only for bytes not seen before, so this drops held letters and also
      // repeats within the file. Of the 1000 records, 500 are kept.
      if (seen.insert(std::string(from, from + kSize)).second) kept.insert(kept.end(), from, from + kSize);
    }
    l.files->WriteAll(kFile, kept);
    benchmark::DoNotOptimize(kept);
  }
}

// These names are repeated in main to pair the two runs, so a change here has to be made there
// too.
BENCHMARK(LoadUnread)->Name("unread letters/load against held letters");
BENCHMARK(PlainSetPass)->Name("unread letters/plain unordered_set pass");

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv,
                              {{"unread letters/load against held letters", "unread letters/plain unordered_set pass",
                                "unread load vs set pass", 1.5}});
}
