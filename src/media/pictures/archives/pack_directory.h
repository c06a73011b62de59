#pragma once
// The directory of a pack: member files one after another with a directory of
// 29-byte entries and a 16-bit count at the end of the file. The directory is
// read once; callers open the pack themselves and read a member at its offset.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class FileSystem;
}

namespace media {

class ByteSource;

inline constexpr uint32_t WmgEntryBytes = 29;
inline constexpr uint8_t WmgNameMax = 20;

struct TWmgEntry {
  std::string Name;
  int32_t Offset = 0;
  int32_t Size = 0;
};

class TNB_WmgData {
 public:
  // The pack at a program path; a missing file gives an empty directory. No
  // file stays open once the constructor returns.
  TNB_WmgData(const platform::FileSystem& files, std::string_view path);
  // A pack held in memory (the same checks as for a file).
  explicit TNB_WmgData(std::span<const uint8_t> pack);

  // The fields of the first entry whose name matches, letter case ignored; 0
  // (False) when none does.
  int32_t GetOffset(std::string_view name) const;
  int32_t GetSize(std::string_view name) const;
  bool Exists(std::string_view name) const;

  // The usable entries in stored order. A directory larger than the file gives
  // none; an entry whose name is too long or whose member does not lie inside
  // the file (or past 2 GiB) is left out.
  const std::vector<TWmgEntry>& Entries() const { return entries_; }

 private:
  void ReadDirectory(ByteSource& source, std::string_view label);
  const TWmgEntry* Find(std::string_view name) const;

  std::vector<std::string> foldedNames_;  // parallel to entries_
  std::vector<TWmgEntry> entries_;
};

}  // namespace media
