#include "platform/system/zeroed_pages.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace platform {
namespace {

using TUse = ZeroedPages::TUse;

bool AllZero(const ZeroedPages& block) {
  return std::all_of(block.Data(), block.Data() + block.Size(), [](uint8_t b) { return b == 0; });
}

// Reads zero until written; Zero(written) clears what was written, below and
// above the size where whole pages are handed back, up to a partial page.
TEST(ZeroedPages, ReadsZeroAndZeroClearsEveryWrittenByte) {
  struct Case {
    std::size_t size;
    TUse use;
    std::size_t written;
  };
  const Case cases[] = {
      {1, TUse::Sparse, 1},           {4097, TUse::Sparse, 4097},
      {300000, TUse::Sparse, 200001},  // pages handed back, a partial one cleared
      {300000, TUse::Sparse, 70000},  {1572864, TUse::Dense, 1572864},
      {1572864, TUse::Dense, 5000},
  };
  for (const Case& c : cases) {
    ZeroedPages block(c.size, c.use);
    ASSERT_EQ(block.Size(), c.size);
    EXPECT_TRUE(AllZero(block)) << c.size;
    std::fill_n(block.Data(), c.written, uint8_t{0xA5});
    block.Zero(c.written);
    EXPECT_TRUE(AllZero(block)) << c.size << " written " << c.written;
    block.Data()[c.size - 1] = 1;  // still writable after the clear
    EXPECT_EQ(block.Data()[c.size - 1], 1);
  }
}

TEST(ZeroedPages, DenseBlocksStartOnALargePage) {
  const ZeroedPages block(1572864, TUse::Dense);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(block.Data()) % (uintptr_t{2} << 20), 0u);
}

// The pages of the block held in memory, one flag each.
std::vector<bool> Resident(const ZeroedPages& block) {
  const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  std::vector<unsigned char> flags((block.Size() + page - 1) / page);
  if (::mincore(block.Data(), block.Size(), flags.data()) != 0) return {};
  std::vector<bool> resident;
  for (unsigned char f : flags) resident.push_back((f & 1) != 0);
  return resident;
}

// Whether this kernel makes pages in advance (Linux 5.14 and later).
bool KernelPopulates() {
  const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  void* p = ::mmap(nullptr, page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return false;
  const bool populates = ::madvise(p, page, 23 /* MADV_POPULATE_WRITE */) == 0;
  ::munmap(p, page);
  return populates;
}

// Prefault makes the pages of the bytes asked for, and only those; the
// block still reads zero and takes writes. Asking past the end stops there.
TEST(ZeroedPages, PrefaultMakesThePagesOfTheBytesAskedFor) {
  if (!KernelPopulates()) GTEST_SKIP() << "the kernel does not make pages in advance";
  const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  ZeroedPages block(10 * page);
  block.Prefault(3 * page + 1);
  const std::vector<bool> resident = Resident(block);
  ASSERT_EQ(resident.size(), 10u);
  for (std::size_t p = 0; p < resident.size(); ++p) EXPECT_EQ(resident[p], p < 4) << "page " << p;
  EXPECT_TRUE(AllZero(block));
  block.Data()[3 * page] = 7;
  EXPECT_EQ(block.Data()[3 * page], 7);

  block.Prefault(100 * page);
  for (const bool r : Resident(block)) EXPECT_TRUE(r);
  ZeroedPages empty(0);
  empty.Prefault(page);  // nothing mapped, nothing made
}

TEST(ZeroedPages, EmptyAndMovedFromBlocksHoldNothing) {
  ZeroedPages empty(0);
  EXPECT_EQ(empty.Data(), nullptr);
  empty.Zero(10);  // nothing to clear, no fault

  ZeroedPages block(5000);
  block.Data()[4999] = 3;
  ZeroedPages moved(std::move(block));
  EXPECT_EQ(block.Data(), nullptr);
  EXPECT_EQ(block.Size(), 0u);
  EXPECT_EQ(moved.Data()[4999], 3);
  block = std::move(moved);
  EXPECT_EQ(block.Data()[4999], 3);
  EXPECT_EQ(moved.Data(), nullptr);
}

#if defined(__SANITIZE_ADDRESS__)
TEST(ZeroedPagesDeathTest, AnOverrunIsReportedLikeTheHeaps) {
  EXPECT_DEATH(
      {
        ZeroedPages block(4096);
        volatile uint8_t* p = block.Data();
        p[4096] = 1;
      },
      "use-after-poison");
}
#endif

}  // namespace
}  // namespace platform
