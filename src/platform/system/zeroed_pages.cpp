#include "platform/system/zeroed_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define GAME_ZEROED_PAGES_ASAN 1
#endif

namespace platform {

namespace {

std::size_t PageSize() {
  static const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  return page;
}

constexpr std::size_t kLargePage = std::size_t{2} << 20;

#ifdef MADV_POPULATE_WRITE
constexpr int kPopulateWrite = MADV_POPULATE_WRITE;
#else
constexpr int kPopulateWrite = 23;  // the kernel's number, for older headers
#endif

// Below this a cleared prefix is cheaper to write than to hand back.
constexpr std::size_t kReturnPagesFrom = std::size_t{64} << 10;

}  // namespace

ZeroedPages::ZeroedPages(std::size_t bytes, TUse use) : size_(bytes) {
  if (bytes == 0) return;
  const std::size_t unit = use == TUse::Dense ? kLargePage : PageSize();
  if (bytes > SIZE_MAX / 2 - 2 * kLargePage) throw std::bad_alloc();
  mapped_ = (bytes + unit - 1) / unit * unit;
#ifdef GAME_ZEROED_PAGES_ASAN
  // A poisoned page past the end, so an overrun is reported as the heap's
  // would be.
  mapped_ += PageSize();
#endif
  // Large pages need a 2 MB aligned range: map more and cut the rest off.
  const std::size_t reserve = use == TUse::Dense ? mapped_ + kLargePage : mapped_;
  void* p = ::mmap(nullptr, reserve, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  data_ = static_cast<uint8_t*>(p);
  if (use == TUse::Dense) {
    const uintptr_t at = reinterpret_cast<uintptr_t>(p);
    const uintptr_t aligned = (at + kLargePage - 1) & ~uintptr_t{kLargePage - 1};
    if (aligned > at) ::munmap(p, aligned - at);
    if (aligned + mapped_ < at + reserve)
      ::munmap(reinterpret_cast<void*>(aligned + mapped_), at + reserve - aligned - mapped_);
    data_ = reinterpret_cast<uint8_t*>(aligned);
    ::madvise(data_, mapped_, MADV_HUGEPAGE);
  }
#ifdef GAME_ZEROED_PAGES_ASAN
  ASAN_POISON_MEMORY_REGION(data_ + size_, mapped_ - size_);
#endif
}

ZeroedPages::~ZeroedPages() { Release(); }

ZeroedPages::ZeroedPages(ZeroedPages&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      mapped_(std::exchange(other.mapped_, 0)) {}

ZeroedPages& ZeroedPages::operator=(ZeroedPages&& other) noexcept {
  if (this != &other) {
    Release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    mapped_ = std::exchange(other.mapped_, 0);
  }
  return *this;
}

void ZeroedPages::Release() {
  if (!data_) return;
#ifdef GAME_ZEROED_PAGES_ASAN
  ASAN_UNPOISON_MEMORY_REGION(data_, mapped_);
#endif
  ::munmap(data_, mapped_);
  data_ = nullptr;
  size_ = mapped_ = 0;
}

void ZeroedPages::Zero(std::size_t written) {
  written = std::min(written, size_);
  if (written == 0) return;
  if (written < kReturnPagesFrom) {
    std::memset(data_, 0, written);
    return;
  }
  // The pages wholly inside the written bytes go back; the partial last page
  // is cleared by hand.
  const std::size_t whole = written / PageSize() * PageSize();
  ::madvise(data_, whole, MADV_DONTNEED);
  std::memset(data_ + whole, 0, written - whole);
}

void ZeroedPages::Prefault(std::size_t bytes) {
  bytes = std::min(bytes, size_);
  if (bytes == 0) return;
  // Linux 5.14 and later; older kernels refuse it and nothing changes.
  ::madvise(data_, (bytes + PageSize() - 1) / PageSize() * PageSize(), kPopulateWrite);
}

}  // namespace platform
