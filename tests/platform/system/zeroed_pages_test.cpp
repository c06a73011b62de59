#include "platform/system/zeroed_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>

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
