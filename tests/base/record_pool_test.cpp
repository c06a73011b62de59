#include "base/record_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/fault.h"
#include "expect_fault.h"

namespace base {
namespace {

std::byte* AsBytes(void* p) { return static_cast<std::byte*>(p); }

bool IsZero(void* record, int32_t size) {
  for (int32_t i = 0; i < size; ++i)
    if (AsBytes(record)[i] != std::byte{0}) return false;
  return true;
}

TEST(SmallRecordPool, HandsOutRecordsFromTheEndOfTheBlockZeroOnlyTheFirstTime) {
  TDynNodePool pool(4, 8);
  std::vector<std::byte*> records;
  for (int i = 0; i < 4; ++i) {
    records.push_back(AsBytes(pool.NewRecord()));
    EXPECT_TRUE(IsZero(records.back(), 8));
    std::memset(records.back(), 0xAB, 8);
  }
  for (int i = 1; i < 4; ++i) EXPECT_EQ(records[i - 1] - records[i], 8) << i;
  EXPECT_EQ(pool.FreeCount(), 0);
  EXPECT_EQ(pool.Capacity(), 4);

  pool.FreeRecord(records[1]);
  EXPECT_EQ(pool.FreeCount(), 1);
  void* again = pool.NewRecord();
  EXPECT_EQ(again, records[1]);
  EXPECT_EQ(AsBytes(again)[0], std::byte{0xAB}) << "a returned record keeps its old bytes";
  EXPECT_EQ(pool.Capacity(), 4);
}

struct GrowthCase {
  int32_t start;
  std::vector<int32_t> capacities;
};

TEST(DynNodePool, GrowsByFourThenSixteenThenAQuarter) {
  const GrowthCase cases[] = {
      {16, {32, 48, 64, 80, 100, 125, 156, 195}},
      {0, {4, 8, 12, 28, 44, 60, 76, 95}},
      {9, {25, 41, 57, 73, 91}},
      {65, {81, 101, 126}},
  };
  for (const GrowthCase& c : cases) {
    TDynNodePool pool(c.start, 12);
    std::vector<int32_t> seen;
    while (seen.size() < c.capacities.size()) {
      const int32_t before = pool.Capacity();
      pool.NewRecord();
      if (pool.Capacity() != before) {
        seen.push_back(pool.Capacity());
        EXPECT_EQ(pool.FreeCount(), pool.Capacity() - before - 1) << "start " << c.start;
      }
    }
    EXPECT_EQ(seen, c.capacities) << "start " << c.start;
  }
}

TEST(DynNodePool, NewBlockIsZeroFilledAndHandedOutFromItsEnd) {
  TDynNodePool pool(1, 16);
  std::memset(pool.NewRecord(), 0xFF, 16);
  std::byte* a = AsBytes(pool.NewRecord());  // grows by 4
  std::byte* b = AsBytes(pool.NewRecord());
  EXPECT_EQ(pool.Capacity(), 5);
  EXPECT_EQ(a - b, 16);
  EXPECT_TRUE(IsZero(a, 16));
  EXPECT_TRUE(IsZero(b, 16));
}

TEST(SmallRecordPool, FreeRecordGuards) {
  TDynNodePool pool(2, 8);
  pool.FreeRecord(nullptr);
  EXPECT_EQ(pool.FreeCount(), 2);

  void* record = pool.NewRecord();
  pool.FreeRecord(record);
  ExpectFault([&] { pool.FreeRecord(record); }, "Small record pool free record error !");
  EXPECT_EQ(pool.FreeCount(), 2) << "the pool is unchanged";

  // A pointer that is no record of this pool never reaches the free stack.
  void* taken = pool.NewRecord();
  std::byte outside[8];
  ExpectFault([&] { pool.FreeRecord(outside); }, "Small record pool free record error !");
  ExpectFault([&] { pool.FreeRecord(AsBytes(taken) + 1); }, "Small record pool free record error !");
  EXPECT_EQ(pool.FreeCount(), 1);
}

TEST(SmallRecordPool, PlainPoolCannotGrow) {
  TSmallRecordPool pool(1, 8);
  void* only = pool.NewRecord();
  ExpectFault([&] { pool.NewRecord(); }, "Abstract Error");
  EXPECT_EQ(pool.FreeCount(), 0);
  pool.FreeRecord(only);
  EXPECT_EQ(pool.NewRecord(), only);
}

TEST(SmallRecordPool, RefusesImpossibleSizes) {
  const std::pair<int32_t, int32_t> cases[] = {{-1, 8}, {4, 0}, {4, -12}, {0x10000, 0x10000}};
  for (auto [count, size] : cases)
    EXPECT_THROW({ TDynNodePool pool(count, size); }, RangeFault) << count << " x " << size;
}

// Records the count seen inside the constructor and whether it was freed.
class Probe : public TSinThreadIntfObj {
 public:
  Probe(int32_t& countInConstructor, bool& destroyed) : destroyed_(destroyed) { countInConstructor = RefCount(); }
  ~Probe() override { destroyed_ = true; }

 private:
  bool& destroyed_;
};

TEST(SinThreadIntfObj, CountsReferencesAndFreesWithTheLast) {
  int32_t countInConstructor = 0;
  bool destroyed = false;
  IntfPtr<Probe> first = MakeIntf<Probe>(countInConstructor, destroyed);
  EXPECT_EQ(countInConstructor, 1);
  EXPECT_EQ(first->RefCount(), 1);
  {
    IntfPtr<Probe> second = first;
    EXPECT_EQ(first->RefCount(), 2);
    EXPECT_EQ(first->AddRef(), 3);
    EXPECT_EQ(first->Release(), 2);
  }
  EXPECT_EQ(first->RefCount(), 1);
  IntfPtr<Probe> moved = std::move(first);
  EXPECT_FALSE(first);
  EXPECT_FALSE(destroyed);
  moved.reset();
  EXPECT_TRUE(destroyed);
}

}  // namespace
}  // namespace base
