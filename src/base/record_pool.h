#pragma once
// Fixed-size records carved from a few large zero-filled blocks, so that code
// creating and dropping many small records makes no heap call per record; and
// the reference-counted interface object that single-threaded cursors build on.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace base {

// What every counted interface offers. Counts are plain, non-atomic integers.
class IInterface {
 public:
  virtual int32_t AddRef() = 0;
  virtual int32_t Release() = 0;

 protected:
  virtual ~IInterface() = default;
};

// Reference-counted object for one thread. The count is 1 while the
// constructor runs, so that a reference taken and dropped there cannot free the
// object; AfterConstruction lowers it to 0 before the first handle takes it.
// Release deletes the object when the count reaches 0: create it with MakeIntf.
class TSinThreadIntfObj : public virtual IInterface {
 public:
  int32_t AddRef() override { return ++refCount_; }
  int32_t Release() override;
  int32_t RefCount() const { return refCount_; }
  void AfterConstruction() { --refCount_; }

 protected:
  TSinThreadIntfObj() = default;
  ~TSinThreadIntfObj() override = default;

 private:
  int32_t refCount_ = 1;
};

// A counted reference to an interface, released when the handle goes.
template <class T>
class IntfPtr {
 public:
  IntfPtr() = default;
  IntfPtr(std::nullptr_t) {}
  explicit IntfPtr(T* p) : p_(p) {
    if (p_) p_->AddRef();
  }
  IntfPtr(const IntfPtr& o) : IntfPtr(o.p_) {}
  IntfPtr(IntfPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  template <class U>
  IntfPtr(const IntfPtr<U>& o) : IntfPtr(o.get()) {}
  ~IntfPtr() { reset(); }

  IntfPtr& operator=(IntfPtr o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  void reset() {
    if (T* p = std::exchange(p_, nullptr)) p->Release();
  }

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};

// Creates a counted object and hands back its first reference.
template <class T, class... Args>
IntfPtr<T> MakeIntf(Args&&... args) {
  T* obj = new T(std::forward<Args>(args)...);
  obj->AfterConstruction();
  return IntfPtr<T>(obj);
}

class TSmallRecordPool {
 public:
  // One zero-filled block of count records; records are handed out from the
  // end of the block towards its start. A negative count, a record size below
  // 1 or a block beyond the integer range raises RangeFault.
  TSmallRecordPool(int32_t count, int32_t recordSize);
  virtual ~TSmallRecordPool();
  TSmallRecordPool(const TSmallRecordPool&) = delete;
  TSmallRecordPool& operator=(const TSmallRecordPool&) = delete;

  // A record is zero only the first time it is handed out; a returned record
  // keeps its old bytes.
  void* NewRecord();
  // nullptr is ignored. Giving back more records than the pool holds, or a
  // pointer that is not a record of this pool, raises RangeFault.
  void FreeRecord(void* record);

  int32_t Capacity() const { return capacity_; }
  int32_t RecordSize() const { return recordSize_; }
  int32_t FreeCount() const { return freeCount_; }

 protected:
  // Called when no record is free; a plain pool cannot grow.
  virtual void Grow();
  virtual void FreeAll();
  // Adds a zero-filled block of n records and makes exactly those the free ones.
  void AddBlock(int32_t n);

 private:
  struct Block {
    int32_t size;
    std::unique_ptr<std::byte[]> memory;
  };
  bool Owns(const std::byte* record) const;

  std::vector<Block> blocks_;
  std::vector<std::byte*> freeStack_;
  int32_t capacity_ = 0;
  int32_t recordSize_;
  int32_t freeCount_ = 0;
};

// A pool that grows by 4 records up to 8, by 16 up to 64 and by a quarter of
// its capacity beyond.
class TDynNodePool : public TSmallRecordPool {
 public:
  using TSmallRecordPool::TSmallRecordPool;

 protected:
  void Grow() override;
};

}  // namespace base
