#pragma once
// A file kept open to read blocks at given offsets, one system call per block
// and no shared read position.
#include <cstdint>
#include <filesystem>
#include <span>

namespace platform {

class ReadOnlyFile {
 public:
  ReadOnlyFile() = default;
  // Not open when the path names no readable regular file.
  explicit ReadOnlyFile(const std::filesystem::path& path);
  ~ReadOnlyFile();
  ReadOnlyFile(ReadOnlyFile&& other) noexcept;
  ReadOnlyFile& operator=(ReadOnlyFile&& other) noexcept;
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  // The size when it was opened.
  uint64_t Size() const { return size_; }
  // Fills out from the offset; false when the file ends first or a read fails.
  bool ReadAt(uint64_t offset, std::span<uint8_t> out) const;

 private:
  void Close();

  int fd_ = -1;
  uint64_t size_ = 0;
};

}  // namespace platform
