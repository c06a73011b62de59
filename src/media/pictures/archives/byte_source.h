#pragma once
// Random-access bytes of a picture archive or pack: an open file or a block in
// memory. Every read is checked against the size first, so a directory that
// points outside the file reads nothing.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/files/files.h"

namespace media {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual uint64_t Size() const = 0;
  // False, with out left in an unspecified state, when [offset, offset + size)
  // is not wholly inside the source or cannot be read.
  virtual bool ReadAt(uint64_t offset, std::span<uint8_t> out) = 0;
};

// The file a program path names, open for reading; nullptr when there is no
// such regular file or it cannot be opened.
std::unique_ptr<ByteSource> OpenFileSource(const platform::FileSystem& files, std::string_view path);
// The same for a file of the folder a reader reads.
std::unique_ptr<ByteSource> OpenFileSource(const platform::FileSystem::FolderReader& folder, std::string_view name);
std::unique_ptr<ByteSource> MemorySource(std::vector<uint8_t> bytes);

// True when [offset, offset + size) lies inside a source of sourceSize bytes.
inline bool RangeInside(uint64_t offset, uint64_t size, uint64_t sourceSize) {
  return offset <= sourceSize && size <= sourceSize - offset;
}

}  // namespace media
