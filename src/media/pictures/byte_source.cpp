/*
 * Serves byte ranges by absolute offset, from an open file or from a block in memory, behind one
 * interface. OpenFileSource resolves and checks the path, takes the size once and hands the open
 * stream to a FileSource; MemorySource moves its vector into a BlockSource. Both test a range
 * against their size before touching any data.
 */
#include "media/pictures/byte_source.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/files.h"

namespace media {
namespace {

class FileSource final : public ByteSource {
 public:
  FileSource(std::ifstream stream, uint64_t size) : stream_(std::move(stream)), size_(size) {}

  uint64_t Size() const override { return size_; }

  bool ReadAt(uint64_t offset, std::span<uint8_t> out) override {
    if (!RangeInside(offset, out.size(), size_)) return false;
    if (out.empty()) return true;
    if (offset > static_cast<uint64_t>(std::numeric_limits<std::streamoff>::max())) return false;
    // An earlier read that ran short leaves the fail bit set, and seekg and read would then do
    // nothing.
    stream_.clear();
    stream_.seekg(static_cast<std::streamoff>(offset));
    stream_.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // A file shortened since its size was taken gives a short count; out may then be partly
    // overwritten.
    return stream_.gcount() == static_cast<std::streamsize>(out.size());
  }

 private:
  std::ifstream stream_;
  uint64_t size_;
};

class BlockSource final : public ByteSource {
 public:
  explicit BlockSource(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

  uint64_t Size() const override { return bytes_.size(); }

  bool ReadAt(uint64_t offset, std::span<uint8_t> out) override {
    if (!RangeInside(offset, out.size(), bytes_.size())) return false;
    // memcpy must not get a null pointer even for a length of 0, and an empty span or vector may
    // hold one.
    if (!out.empty()) std::memcpy(out.data(), bytes_.data() + offset, out.size());
    return true;
  }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace

std::unique_ptr<ByteSource> OpenFileSource(const platform::FileSystem& files, std::string_view path) {
  const auto resolved = files.Resolve(path);
  if (!resolved) return nullptr;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(*resolved, ec)) return nullptr;
  const uint64_t size = std::filesystem::file_size(*resolved, ec);
  if (ec) return nullptr;
  std::ifstream stream(*resolved, std::ios::binary);
  if (!stream) return nullptr;
  return std::make_unique<FileSource>(std::move(stream), size);
}

std::unique_ptr<ByteSource> MemorySource(std::vector<uint8_t> bytes) {
  return std::make_unique<BlockSource>(std::move(bytes));
}

}  // namespace media
