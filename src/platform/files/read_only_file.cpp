/*
 * Opens a file once and serves reads at given offsets, from a shared read-only mapping when one
 * could be made and by pread otherwise. Every way of opening ends in FromDescriptor, which takes
 * over the descriptor and returns a file that is not open on failure. Descriptor, size and mapping
 * are owned together: a move hands over all three, and Close releases what is held.
 */
#include "platform/files/read_only_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <utility>

namespace platform {

ReadOnlyFile::ReadOnlyFile(const std::filesystem::path& path)
    : ReadOnlyFile(FromDescriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC))) {}

ReadOnlyFile ReadOnlyFile::Unmapped(const std::filesystem::path& path) {
  return UnmappedFromDescriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
}

ReadOnlyFile ReadOnlyFile::UnmappedFromDescriptor(int fd, AccessTime access) {
  if (access == AccessTime::Leave && fd >= 0) {
    // F_SETFL replaces the status flags, so the current ones are read first and kept.
    if (const int flags = ::fcntl(fd, F_GETFL); flags >= 0) ::fcntl(fd, F_SETFL, flags | O_NOATIME);
  }
  ReadOnlyFile file = FromDescriptor(fd);
  // The pointer must be cleared along with the mapping, or ReadAt would copy from unmapped
  // addresses and Close would unmap them again.
  if (file.map_) ::munmap(const_cast<uint8_t*>(file.map_), static_cast<std::size_t>(file.size_));
  file.map_ = nullptr;
  return file;
}

ReadOnlyFile ReadOnlyFile::FromDescriptor(int fd) {
  ReadOnlyFile file;
  if (fd < 0) return file;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return file;
  }
  file.fd_ = fd;
  file.size_ = static_cast<uint64_t>(st.st_size);
  // mmap refuses a length of 0, so an empty file stays open without a mapping.
  if (file.size_ > 0 && file.size_ <= std::numeric_limits<std::size_t>::max()) {
    void* map = ::mmap(nullptr, static_cast<std::size_t>(file.size_), PROT_READ, MAP_SHARED, fd, 0);
    if (map != MAP_FAILED) file.map_ = static_cast<const uint8_t*>(map);
  }
  return file;
}

ReadOnlyFile::~ReadOnlyFile() { Close(); }

ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      size_(std::exchange(other.size_, 0)),
      map_(std::exchange(other.map_, nullptr)) {}

ReadOnlyFile& ReadOnlyFile::operator=(ReadOnlyFile&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    size_ = std::exchange(other.size_, 0);
    map_ = std::exchange(other.map_, nullptr);
  }
  return *this;
}

void ReadOnlyFile::Close() {
  if (map_) ::munmap(const_cast<uint8_t*>(map_), static_cast<std::size_t>(size_));
  map_ = nullptr;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::span<const uint8_t> ReadOnlyFile::View(uint64_t offset, uint64_t size) const {
  // Subtracting avoids a sum that could wrap: with size_ 100, offset 90 and size 20, 20 > 10 gives
  // an empty view.
  if (!map_ || offset > size_ || size > size_ - offset) return {};
  return {map_ + offset, static_cast<std::size_t>(size)};
}

void ReadOnlyFile::DropResidentPages() const {
  if (map_) ::madvise(const_cast<uint8_t*>(map_), static_cast<std::size_t>(size_), MADV_DONTNEED);
}

bool ReadOnlyFile::ReadAt(uint64_t offset, std::span<uint8_t> out) const {
  if (fd_ < 0) return false;
  if (map_) {
    if (offset > size_ || out.size() > size_ - offset) return false;
    if (!out.empty()) std::memcpy(out.data(), map_ + offset, out.size());
    return true;
  }
  std::size_t done = 0;
  while (done < out.size()) {
    if (offset + done > static_cast<uint64_t>(std::numeric_limits<off_t>::max())) return false;
    const ssize_t n = ::pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    // A result of 0 is the end of the file; out may by then be partly filled.
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace platform
