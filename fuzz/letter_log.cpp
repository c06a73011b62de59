// A letter log from untrusted bytes, opened as the reader opens it: what
// stays is whole records, no two the same letter, each with its lengths
// inside their fields; deleting the records the rest of the input picks
// keeps the others in order, and the emptied log goes at its close.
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

const char* const kFile = "user\\Server20\\MsgFriendLog7016\\log536.dat";

std::string Key(std::span<const uint8_t> r) { return community::RecLetter::Key(r); }

std::vector<base::TRecordBytes> Records(const base::TRecordLog& log) {
  std::vector<base::TRecordBytes> records;
  for (int32_t k = 1; k <= log.Count(); ++k) {
    const std::optional<base::TRecordBytes> record = log.Read(k);
    if (!record || record->size() != community::RecLetter::kSize) std::abort();
    const community::RecLetter letter = community::RecLetter::FromBytes(*record);
    if (letter.Text.Length > 152 || letter.Text.Get().size() != letter.Text.Length) std::abort();
    if (community::RecLetter::Key(letter.ToBytes()) != Key(*record)) std::abort();
    records.push_back(*record);
  }
  return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in{data, size};
  const std::vector<uint8_t> file = in.Bytes(in.Word());
  platform::FileSystem& files = fuzz::Scratch().Files();
  if (!files.WriteAll(kFile, std::span<const uint8_t>(file))) std::abort();
  base::TRecordLog log(files, community::RecLetter::kSize, Key);
  if (!log.Open(kFile)) std::abort();
  std::vector<base::TRecordBytes> records = Records(log);
  std::unordered_set<std::string> keys;
  for (const base::TRecordBytes& record : records)
    if (!keys.insert(Key(record)).second) std::abort();
  if (records.size() > file.size() / community::RecLetter::kSize) std::abort();

  for (uint8_t n = in.Byte() % 8; n > 0 && !records.empty(); --n) {
    const int32_t k = 1 + in.Byte() % static_cast<int32_t>(records.size());
    if (!log.DeleteRecord(k)) std::abort();
    records.erase(records.begin() + (k - 1));
    if (Records(log) != records) std::abort();
  }
  log.Close();
  if (records.empty() == files.Exists(kFile)) std::abort();
  files.Delete(kFile);
  return 0;
}
