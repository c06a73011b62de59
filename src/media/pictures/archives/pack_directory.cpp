/*
 * Loads the directory at the tail of a pack into memory and answers look-ups by name from it. Both
 * constructors wrap their input in a ByteSource that lives only as long as ReadDirectory runs. The
 * directory is found backwards from the end: first the count, then the entries before it. entries_
 * and foldedNames_ grow together, so one index serves both.
 */
#include "media/pictures/archives/pack_directory.h"

#include <limits>

#include "base/byte_reader.h"
#include "media/pictures/archives/byte_source.h"
#include "media/pictures/archives/name_compare.h"
#include "platform/system/log.h"

namespace media {

TNB_WmgData::TNB_WmgData(const platform::FileSystem& files, std::string_view path) {
  if (auto source = OpenFileSource(files, path)) ReadDirectory(*source, path);
}

TNB_WmgData::TNB_WmgData(std::span<const uint8_t> pack) {
  auto source = MemorySource(std::vector<uint8_t>(pack.begin(), pack.end()));
  ReadDirectory(*source, "pack");
}

void TNB_WmgData::ReadDirectory(ByteSource& source, std::string_view label) {
  const uint64_t size = source.Size();
  uint8_t countBytes[2] = {};
  // The size test comes first because size - 2 is unsigned and would wrap for a shorter source.
  if (size < 2 || !source.ReadAt(size - 2, countBytes)) return;
  const uint32_t count = countBytes[0] | (countBytes[1] << 8);
  const uint64_t directoryBytes = uint64_t{count} * WmgEntryBytes;
  if (directoryBytes > size - 2) {
    platform::LogWarning(std::string(label) + ": directory of " + std::to_string(count) +
                         " entries does not fit the file");
    return;
  }
  // With 3 entries in a 100-byte pack the directory takes 87 bytes and starts at 100 - 2 - 87 =
  // 11.
  const uint64_t directoryStart = size - 2 - directoryBytes;
  std::vector<uint8_t> directory(static_cast<std::size_t>(directoryBytes));
  if (!source.ReadAt(directoryStart, directory)) return;

  constexpr uint64_t maxField = std::numeric_limits<int32_t>::max();
  base::ByteReader reader(directory);
  uint32_t dropped = 0;
  for (uint32_t i = 0; i < count; ++i) {
    // All four fields are read before any is judged, so a dropped entry still moves the reader on
    // by its 1 + 20 + 4 + 4 = 29 bytes.
    const uint8_t nameLength = reader.ReadU8();
    const std::string name = reader.ReadString(WmgNameMax);
    const uint32_t offset = reader.ReadU32();
    const uint32_t memberSize = reader.ReadU32();
    if (nameLength > WmgNameMax || offset > maxField || memberSize > maxField ||
        !RangeInside(offset, memberSize, size)) {
      ++dropped;
      continue;
    }
    // Only the first nameLength bytes of the 20-byte name field belong to the name. The casts hold
    // because both fields were checked against the int32_t maximum.
    entries_.push_back({name.substr(0, nameLength), static_cast<int32_t>(offset), static_cast<int32_t>(memberSize)});
    foldedNames_.push_back(FoldNameCase(entries_.back().Name));
  }
  if (dropped > 0) {
    platform::LogWarning(std::string(label) + ": " + std::to_string(dropped) +
                         " directory entries with a bad name length, offset or size left out");
  }
}

const TWmgEntry* TNB_WmgData::Find(std::string_view name) const {
  const std::string folded = FoldNameCase(name);
  // Walks in stored order, so the first of several equal names wins. The pointer stays valid
  // because entries_ does not change after construction.
  for (std::size_t i = 0; i < foldedNames_.size(); ++i) {
    if (foldedNames_[i] == folded) return &entries_[i];
  }
  return nullptr;
}

// 0 can also be the real offset of a member at the start of the pack; Exists tells the two apart.
int32_t TNB_WmgData::GetOffset(std::string_view name) const {
  const TWmgEntry* entry = Find(name);
  return entry ? entry->Offset : 0;
}

int32_t TNB_WmgData::GetSize(std::string_view name) const {
  const TWmgEntry* entry = Find(name);
  return entry ? entry->Size : 0;
}

bool TNB_WmgData::Exists(std::string_view name) const { return Find(name) != nullptr; }

}  // namespace media
