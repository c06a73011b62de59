#pragma once
// A file kept open to read blocks at given offsets with no shared read
// position. The file is mapped read-only, so a block read is a copy out of
// the page cache rather than a system call; a file that cannot be mapped is
// read with one system call per block.
#include <cstdint>
#include <filesystem>
#include <span>

namespace platform {

class ReadOnlyFile {
 public:
  ReadOnlyFile() = default;
  // Not open when the path names no readable regular file.
  explicit ReadOnlyFile(const std::filesystem::path& path);
  // The same for a descriptor open for reading, which it takes; -1 gives a
  // file that is not open.
  static ReadOnlyFile FromDescriptor(int fd);
  // Open but never mapped: every block read is a system call, and a file cut
  // short later fails the reads past its new end rather than faulting.
  static ReadOnlyFile Unmapped(const std::filesystem::path& path);
  // Whether block reads update the file's access time. Left alone, a small
  // read costs less (the update is a good part of it); where the system
  // refuses that (another user's file) the file is read as with Update.
  enum class AccessTime : uint8_t { Update, Leave };
  // The same for a descriptor, which it takes: what is read leaves no pages
  // of the file in the process's memory.
  static ReadOnlyFile UnmappedFromDescriptor(int fd, AccessTime access = AccessTime::Update);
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
  // The bytes [offset, offset + size) in place, valid while the file is open;
  // empty when they lie past the end or the file is not mapped.
  std::span<const uint8_t> View(uint64_t offset, uint64_t size) const;
  // Gives back the pages of a mapped file that reads brought into the
  // process's memory; the bytes stay readable, from the page cache again.
  // Does nothing for a file that is not mapped.
  void DropResidentPages() const;

 private:
  void Close();

  int fd_ = -1;
  uint64_t size_ = 0;
  const uint8_t* map_ = nullptr;
};

}  // namespace platform
