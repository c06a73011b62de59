/*
 * Stores fixed-size records back to back in a file, with no header, and finds them by position.
 * TRecordLog keeps no records in memory: each query goes back to the file, and deleting or
 * trimming writes the whole file anew. Open removes records whose key came earlier, Append adds to
 * the end and trims the oldest, and Close deletes a log left without records. TUnreadFile saves a
 * whole set of records and gives it back once, filtered against keys the caller already holds.
 */
#include "base/record_log.h"

#include <unordered_set>

#include "platform/files/files.h"
#include "platform/system/log.h"

namespace base {

// Bytes after the last whole record are dropped: 10 bytes with a size of 4 give two records. A
// size of 0 gives none and avoids the division.
std::vector<TRecordBytes> SplitRecords(std::span<const uint8_t> bytes, size_t recordSize) {
  std::vector<TRecordBytes> records;
  if (recordSize == 0) return records;
  records.reserve(bytes.size() / recordSize);
  for (size_t at = 0; at + recordSize <= bytes.size(); at += recordSize)
    records.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                         bytes.begin() + static_cast<std::ptrdiff_t>(at + recordSize));
  return records;
}

// The first record with a key wins, and the order of those kept does not change.
std::vector<TRecordBytes> Deduplicate(std::vector<TRecordBytes> records, const TRecordKey& key) {
  std::unordered_set<std::string> seen;
  std::vector<TRecordBytes> kept;
  kept.reserve(records.size());
  for (TRecordBytes& record : records)
    if (seen.insert(key(record)).second) kept.push_back(std::move(record));
  return kept;
}

namespace {

std::vector<uint8_t> Join(const std::vector<TRecordBytes>& records) {
  std::vector<uint8_t> bytes;
  for (const TRecordBytes& record : records) bytes.insert(bytes.end(), record.begin(), record.end());
  return bytes;
}

}  // namespace

TRecordLog::TRecordLog(platform::FileSystem& files, size_t recordSize, TRecordKey key)
    : files_(files), size_(recordSize), key_(std::move(key)) {}

// The path is kept even when the file cannot be read, so a later Append can still open the log.
bool TRecordLog::Open(std::string path) {
  path_ = std::move(path);
  open_ = false;
  const std::optional<std::vector<uint8_t>> bytes = files_.ReadAll(path_);
  if (!bytes) return false;
  const std::vector<TRecordBytes> records = SplitRecords(*bytes, size_);
  const std::vector<TRecordBytes> kept = Deduplicate(records, key_);
  // A trailing partial record goes with the rewrite too.
  if (kept.size() != records.size() || bytes->size() % size_ != 0) {
    // A failed rewrite is only logged; the log opens all the same, with the file as it was.
    if (!files_.WriteAll(path_, Join(kept))) platform::LogWarning(path_ + ": the de-duplicated log was not written");
  }
  open_ = true;
  return true;
}

void TRecordLog::Close() {
  // Count answers 0 for a closed log too, so open_ is tested first; otherwise closing twice could
  // delete a file this log no longer has open.
  if (open_ && Count() == 0) files_.Delete(path_);
  open_ = false;
}

std::vector<uint8_t> TRecordLog::Bytes() const {
  if (!open_) return {};
  std::optional<std::vector<uint8_t>> bytes = files_.ReadAll(path_);
  if (!bytes) return {};
  bytes->resize(bytes->size() / size_ * size_);
  return std::move(*bytes);
}

int32_t TRecordLog::Count() const {
  if (!open_) return 0;
  const std::optional<uint64_t> size = files_.Size(path_);
  return size ? static_cast<int32_t>(*size / size_) : 0;
}

// Records count from 1: with a size of 100, record 2 is bytes 100 to 199. A closed log has no
// bytes, so every k gives nothing.
std::optional<TRecordBytes> TRecordLog::Read(int32_t k) const {
  const std::vector<uint8_t> bytes = Bytes();
  if (k < 1 || static_cast<size_t>(k) * size_ > bytes.size()) return std::nullopt;
  const auto from = bytes.begin() + static_cast<std::ptrdiff_t>((static_cast<size_t>(k) - 1) * size_);
  return TRecordBytes(from, from + static_cast<std::ptrdiff_t>(size_));
}

bool TRecordLog::Rewrite(std::span<const uint8_t> bytes) {
  if (files_.WriteAll(path_, bytes)) return true;
  platform::LogWarning(path_ + ": the log was not rewritten");
  return false;
}

bool TRecordLog::Append(std::span<const uint8_t> record) {
  if (record.size() != size_ || path_.empty()) return false;
  // Set before the calls below, because Count and Bytes answer nothing for a closed log.
  open_ = true;
  const int32_t count = Count();
  // The oldest records are at the front, so cutting there keeps the newest. Bytes has already
  // dropped a partial tail, which is why this branch needs no test for one. If the rewrite fails,
  // the new record is not added.
  if (count > kTrimAbove) {
    const std::vector<uint8_t> bytes = Bytes();
    const size_t cut = static_cast<size_t>(kTrimCount) * size_;
    if (!Rewrite(std::span<const uint8_t>(bytes).subspan(cut))) return false;
  } else if (const std::optional<uint64_t> size = files_.Size(path_); size && *size % size_ != 0) {
    // A partial record left by an earlier fault would shift every later one.
    if (!Rewrite(Bytes())) return false;
  }
  return files_.Append(path_, record);
}

// Every record after k moves down by one, so numbers a caller holds for them are stale after this.
bool TRecordLog::DeleteRecord(int32_t k) {
  std::vector<uint8_t> bytes = Bytes();
  if (k < 1 || static_cast<size_t>(k) * size_ > bytes.size()) return false;
  const auto from = bytes.begin() + static_cast<std::ptrdiff_t>((static_cast<size_t>(k) - 1) * size_);
  bytes.erase(from, from + static_cast<std::ptrdiff_t>(size_));
  return Rewrite(bytes);
}

TUnreadFile::TUnreadFile(size_t recordSize, TRecordKey key) : size_(recordSize), key_(std::move(key)) {}

bool TUnreadFile::Save(platform::FileSystem& files, const std::string& path, const std::vector<TRecordBytes>& records) {
  // Deleted first so that an empty set leaves no earlier file for a later Load to find.
  if (files.Exists(path)) files.Delete(path);
  if (records.empty()) return true;
  return files.WriteAll(path, Join(records));
}

std::vector<TRecordBytes> TUnreadFile::Load(platform::FileSystem& files, const std::string& path,
                                            const std::unordered_set<std::string>& heldKeys,
                                            const std::function<bool(std::span<const uint8_t>)>& taken) {
  if (loaded_) return {};
  // Set before the read, so a missing file also uses up the one load of this object.
  loaded_ = true;
  const std::optional<std::vector<uint8_t>> bytes = files.ReadAll(path);
  if (!bytes) return {};
  // A record goes when its letter is held, from before or taken earlier in
  // the file.
  std::unordered_set<std::string> held = heldKeys;
  std::vector<TRecordBytes> kept;
  for (TRecordBytes& record : SplitRecords(*bytes, size_)) {
    std::string key = key_(record);
    if (held.contains(key)) continue;
    // Without a callback every record counts as taken. A refused record is still kept in the file
    // and the result, but its key is not held, so a later record with the same key is offered
    // again.
    if (!taken || taken(record)) held.insert(std::move(key));
    kept.push_back(std::move(record));
  }
  // Written even if nothing was dropped; when every record was held, the file ends up empty.
  if (!bytes->empty() && !files.WriteAll(path, Join(kept)))
    platform::LogWarning(path + ": the unread letters were not rewritten");
  return kept;
}

}  // namespace base
