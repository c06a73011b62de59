/*
 * Turns an open file or a block in memory into a ByteSource whose reads either fill the whole span
 * or report failure. Both ways of opening a file end in SourceOf, which takes over the descriptor,
 * turns away what is not a regular file and records the size once. Each later read is checked
 * against that recorded size before the descriptor or the block is touched.
 */
#include "media/pictures/archives/byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

#include "platform/files/files.h"

namespace media {
namespace {

// One positioned read per call, on a descriptor held for the source's life.
class FileSource final : public ByteSource {
 public:
  FileSource(int fd, uint64_t size) : fd_(fd), size_(size) {}
  ~FileSource() override { ::close(fd_); }
  // The destructor closes fd_, so a copy would close the same descriptor twice.
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  uint64_t Size() const override { return size_; }

  bool ReadAt(uint64_t offset, std::span<uint8_t> out) override {
    if (!RangeInside(offset, out.size(), size_)) return false;
    size_t done = 0;
    // pread may deliver less than asked: of 100 bytes it can return 60, and the next pass asks for
    // the other 40 at offset + 60.
    while (done < out.size()) {
      if (offset + done > static_cast<uint64_t>(std::numeric_limits<off_t>::max())) return false;
      const ssize_t n = ::pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
      if (n < 0 && errno == EINTR) continue;
      // 0 means the file ends before its recorded size, as when it was cut after opening; going on
      // would loop forever.
      if (n <= 0) return false;
      done += static_cast<size_t>(n);
    }
    return true;
  }

 private:
  int fd_;
  uint64_t size_;
};

class BlockSource final : public ByteSource {
 public:
  explicit BlockSource(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

  uint64_t Size() const override { return bytes_.size(); }

  bool ReadAt(uint64_t offset, std::span<uint8_t> out) override {
    if (!RangeInside(offset, out.size(), bytes_.size())) return false;
    if (!out.empty()) std::memcpy(out.data(), bytes_.data() + offset, out.size());
    return true;
  }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace

namespace {

// The source of an open descriptor, which it takes; nullptr when it is none
// or not a regular file.
std::unique_ptr<ByteSource> SourceOf(int fd) {
  if (fd < 0) return nullptr;
  struct stat st {};
  // open succeeds on a directory with O_RDONLY, so the type has to be tested here. No FileSource
  // owns the descriptor yet, hence the explicit close.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<FileSource>(fd, static_cast<uint64_t>(st.st_size));
}

}  // namespace

std::unique_ptr<ByteSource> OpenFileSource(const platform::FileSystem& files, std::string_view path) {
  const auto resolved = files.Resolve(path);
  if (!resolved) return nullptr;
  return SourceOf(::open(resolved->c_str(), O_RDONLY | O_CLOEXEC));
}

std::unique_ptr<ByteSource> OpenFileSource(const platform::FileSystem::FolderReader& folder, std::string_view name) {
  return SourceOf(folder.OpenFile(name));
}

std::unique_ptr<ByteSource> MemorySource(std::vector<uint8_t> bytes) {
  return std::make_unique<BlockSource>(std::move(bytes));
}

}  // namespace media
