/*
 * Free records are kept as a stack of pointers into the blocks: the first freeCount_ entries of
 * freeStack_ are free, NewRecord pops the last of them and FreeRecord pushes one back. With no
 * entry left, NewRecord calls the virtual Grow, which a growing pool answers with AddBlock. A
 * block stays in place until FreeAll, so growth never moves a record in use.
 */
#include "base/record_pool.h"

#include <functional>

#include "base/fault.h"
#include "base/semantics.h"

namespace base {

int32_t TSinThreadIntfObj::Release() {
  const int32_t count = --refCount_;
  if (count == 0) delete this;
  return count;
}

TSmallRecordPool::TSmallRecordPool(int32_t count, int32_t recordSize) : recordSize_(recordSize) {
  if (count < 0 || recordSize < 1)
    throw RangeFault("Small record pool needs a count of 0 or more and a record size of 1 or more");
  AddBlock(count);
}

TSmallRecordPool::~TSmallRecordPool() { FreeAll(); }

void* TSmallRecordPool::NewRecord() {
  if (freeCount_ <= 0) Grow();
  if (freeCount_ <= 0) throw RangeFault("Small record pool grew no record");
  --freeCount_;
  return freeStack_[static_cast<std::size_t>(freeCount_)];
}

void TSmallRecordPool::FreeRecord(void* record) {
  if (record == nullptr) return;
  auto* bytes = static_cast<std::byte*>(record);
  if (freeCount_ >= capacity_ || !Owns(bytes)) throw RangeFault("Small record pool free record error !");
  freeStack_[static_cast<std::size_t>(freeCount_)] = bytes;
  ++freeCount_;
}

void TSmallRecordPool::Grow() { throw RangeFault("Abstract Error"); }

// Counts drop to zero with the blocks, so that a record is never handed out
// from memory that is gone.
void TSmallRecordPool::FreeAll() {
  blocks_.clear();
  freeStack_.clear();
  capacity_ = 0;
  freeCount_ = 0;
}

void TSmallRecordPool::AddBlock(int32_t n) {
  if (n == 0) return;
  const int32_t size = CheckedMul(n, recordSize_);
  const int32_t newCapacity = CheckedAdd(capacity_, n);
  // Every allocation comes before any change, so a failure keeps the earlier blocks.
  auto memory = std::make_unique<std::byte[]>(static_cast<std::size_t>(size));
  // The stack is refilled from entry 0, which relies on no record being free, as in the
  // constructor and when NewRecord calls Grow.
  freeStack_.resize(static_cast<std::size_t>(newCapacity));
  blocks_.push_back(Block{size, std::move(memory)});
  std::byte* start = blocks_.back().memory.get();
  for (int32_t i = 0; i < n; ++i)
    freeStack_[static_cast<std::size_t>(i)] = start + static_cast<std::ptrdiff_t>(i) * recordSize_;
  capacity_ = newCapacity;
  freeCount_ = n;
}

bool TSmallRecordPool::Owns(const std::byte* record) const {
  // std::less orders pointers into different blocks, which the built-in < does not promise.
  const std::less<const std::byte*> before;
  for (const Block& block : blocks_) {
    const std::byte* start = block.memory.get();
    if (before(record, start) || !before(record, start + block.size)) continue;
    // With 12-byte records offset 24 passes and offset 30, inside a record, is refused.
    return (record - start) % recordSize_ == 0;
  }
  return false;
}

void TDynNodePool::Grow() {
  const int32_t capacity = Capacity();
  // From an empty pool the capacity runs 4, 8, 12, 28, 44, 60, 76, 95.
  const int32_t step = capacity <= 8 ? 4 : capacity <= 64 ? 16 : capacity / 4;
  AddBlock(step);
}

}  // namespace base
