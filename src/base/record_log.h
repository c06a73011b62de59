#pragma once
// Files of fixed-size records without a header, in the user directory: the
// letter logs (one per correspondent, at most 101 records, the 25 oldest
// dropped when a 102nd comes) and the unread-letter files that carry the
// letters held at a logout to the next login. Appends go to the end of the
// file; every other change rewrites the whole file through a temporary name.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace platform {
class FileSystem;
}

namespace base {

using TRecordBytes = std::vector<uint8_t>;
// The bytes that make two records the same record (a record's unused bytes
// left out); the de-duplication hashes them.
using TRecordKey = std::function<std::string(std::span<const uint8_t>)>;

class TRecordLog {
 public:
  // A log past this many records loses its kTrimCount oldest before the next append.
  static constexpr int32_t kTrimAbove = 100, kTrimCount = 25;

  TRecordLog(platform::FileSystem& files, size_t recordSize, TRecordKey key);

  // The log of `path`: when the file exists it is de-duplicated (a record the
  // same as an earlier one goes) and held open; true then.
  bool Open(std::string path);
  bool IsOpen() const { return open_; }
  // Closes; a held log of no records is deleted.
  void Close();
  // Records in the held log; 0 when none is open.
  int32_t Count() const;
  // Record k (1-based); nullopt outside 1..Count.
  std::optional<TRecordBytes> Read(int32_t k) const;
  // Files one record at the end of the log named by the last Open, creating
  // it (and its folders) when missing; the oldest 25 go first when it holds
  // more than 100. False when the write failed (the record is not in it).
  bool Append(std::span<const uint8_t> record);
  // Removes record k (1-based), keeping the order of the rest.
  bool DeleteRecord(int32_t k);

 private:
  std::vector<uint8_t> Bytes() const;
  bool Rewrite(std::span<const uint8_t> bytes);

  platform::FileSystem& files_;
  size_t size_;
  TRecordKey key_;
  std::string path_;
  bool open_ = false;
};

// The records of a file in order; a trailing partial record is left out.
std::vector<TRecordBytes> SplitRecords(std::span<const uint8_t> bytes, size_t recordSize);
// Drops every record the same (by key) as an earlier one.
std::vector<TRecordBytes> Deduplicate(std::vector<TRecordBytes> records, const TRecordKey& key);

// An unread-letter file. Loaded once per login: a second load before the
// next ResetSession reads nothing, so a scene change neither loses letters
// held since the login nor brings read ones back.
class TUnreadFile {
 public:
  TUnreadFile(size_t recordSize, TRecordKey key);
  // Replaces the file by `records` (deletes it when there are none); false on
  // a write error.
  static bool Save(platform::FileSystem& files, const std::string& path, const std::vector<TRecordBytes>& records);
  // The first load of this login: the file's records not held already (by
  // key). A record the caller takes (`taken`; every record without it) is
  // held from then on, so a later copy of it in the file goes; one it leaves
  // stays, copies and all. The file is rewritten with exactly the records
  // answered. Later loads: nothing.
  std::vector<TRecordBytes> Load(platform::FileSystem& files, const std::string& path,
                                 const std::unordered_set<std::string>& heldKeys,
                                 const std::function<bool(std::span<const uint8_t>)>& taken = {});
  void ResetSession() { loaded_ = false; }
  bool Loaded() const { return loaded_; }

 private:
  size_t size_;
  TRecordKey key_;
  bool loaded_ = false;
};

}  // namespace base
