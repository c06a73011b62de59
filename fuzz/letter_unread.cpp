// A house mailbox unread file from untrusted bytes, loaded as the scene
// entry loads it against letters already held: nothing held comes back,
// no letter twice, the file is rewritten with exactly what came, and a
// second load in the same login brings nothing.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/record_log.h"
#include "community/letters/letters.h"
#include "fuzz_input.h"
#include "scratch_files.h"

namespace {

const char* const kFile = "user\\Server20\\MsgMailBoxLog7016\\UnReadMsg.dat";
constexpr size_t kSize = community::RecMailboxLetter::kSize;

std::string Key(std::span<const uint8_t> r) { return community::RecMailboxLetter::Key(r); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in{data, size};
  const std::vector<uint8_t> file = in.Bytes(in.Word());
  // The held letters: the file's records the input picks.
  std::unordered_set<std::string> held;
  const std::vector<base::TRecordBytes> all = base::SplitRecords(file, kSize);
  for (uint8_t n = in.Byte() % 4; n > 0 && !all.empty(); --n) held.insert(Key(all[in.Byte() % all.size()]));

  platform::FileSystem& files = fuzz::Scratch().Files();
  if (!files.WriteAll(kFile, std::span<const uint8_t>(file))) std::abort();
  base::TUnreadFile unread(kSize, Key);
  const std::vector<base::TRecordBytes> loaded = unread.Load(files, kFile, held);
  std::unordered_set<std::string> seen;
  std::vector<uint8_t> expected;
  for (const base::TRecordBytes& record : loaded) {
    const std::string key = Key(record);
    if (held.contains(key) || !seen.insert(key).second) std::abort();
    const community::RecMailboxLetter letter = community::RecMailboxLetter::FromBytes(record);
    if (letter.SenderName.Length > 17 || letter.Text.Length > 152) std::abort();
    expected.insert(expected.end(), record.begin(), record.end());
  }
  if (!file.empty() && files.ReadAll(kFile).value_or(std::vector<uint8_t>{1}) != expected) std::abort();
  if (!unread.Load(files, kFile, {}).empty()) std::abort();
  files.Delete(kFile);
  return 0;
}
