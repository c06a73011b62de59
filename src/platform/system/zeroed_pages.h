#pragma once
// A block that reads as zero until written, in an anonymous mapping of its
// own. Only the pages written are ever faulted in and cleared, whatever the
// heap's page policy: calloc of memory the heap already holds clears the
// whole block, and on large heap pages every page it touches costs 2 MB of
// clearing by the kernel.
#include <cstddef>
#include <cstdint>

namespace platform {

class ZeroedPages {
 public:
  // Sparse: small pages, for a block mostly left zero (a table's room for
  // rows) or smaller than a large page (a screen buffer: the pages it
  // writes, not 2 MB). Dense: 2 MB pages, for a block of several large pages
  // written whole once used: one fault in place of hundreds.
  enum class TUse { Sparse, Dense };

  ZeroedPages() = default;
  // std::bad_alloc when the mapping cannot be made. Zero bytes map nothing.
  explicit ZeroedPages(std::size_t Bytes, TUse Use = TUse::Sparse);
  ~ZeroedPages();
  ZeroedPages(ZeroedPages&& Other) noexcept;
  ZeroedPages& operator=(ZeroedPages&& Other) noexcept;
  ZeroedPages(const ZeroedPages&) = delete;
  ZeroedPages& operator=(const ZeroedPages&) = delete;

  // Page-aligned; nullptr for zero bytes.
  uint8_t* Data() const { return data_; }
  std::size_t Size() const { return size_; }
  // Every byte zero again: the first Written bytes are cleared; pages past
  // them were never written. Whole pages are handed back rather than cleared.
  void Zero(std::size_t Written);
  // The first Bytes are about to be written: their pages are made in one
  // call instead of a fault each, which costs several times as much. Without
  // the kernel's support they are faulted in as they are written.
  void Prefault(std::size_t Bytes);

 private:
  void Release();

  uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t mapped_ = 0;
};

}  // namespace platform
