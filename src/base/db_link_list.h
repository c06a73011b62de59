#pragma once
// A circular doubly linked list of 32-bit values whose nodes come from a record
// pool, with counted cursors. The picture caches keep their least-recently-drawn
// order in it: an entry holds the cursor of its node and moves it to the back
// when drawn, the oldest entries are taken from the front.
#include <cstdint>
#include <memory>

#include "base/record_pool.h"

namespace base {

// A cursor on one node; the list's sentinel stands for no element. Cursors are
// counted objects held through IntfPtr. A cursor whose node was removed, or
// whose list is gone, raises RangeFault on every operation instead of touching
// memory that is no longer its node.
class IDbListIterator : public virtual IInterface {
 public:
  // Links a new node before the current one (at the end on the sentinel); the
  // cursor stays where it is.
  virtual void InsertBefore(int32_t value) = 0;
  // On the sentinel these use its value slot, which belongs to no element.
  virtual int32_t GetValue() = 0;
  // True when the cursor is on an element (the two tests are the same).
  virtual bool HasNext() = 0;
  virtual bool HasPrevious() = 0;
  // The current value, then one step; RangeFault on the sentinel.
  virtual int32_t Next() = 0;
  virtual int32_t Previous() = 0;
  // Relinks the current node first or last; nothing on the sentinel.
  virtual void MoveToFront() = 0;
  virtual void MoveToBack() = 0;
  // Gives the node back to the pool and moves to the following node;
  // RangeFault on the sentinel.
  virtual void Remove() = 0;
  virtual void SetValue(int32_t value) = 0;

 protected:
  ~IDbListIterator() override = default;
};

class TDbLinkList {
 public:
  // Without a pool the list makes its own of 16 nodes. A given pool must outlive
  // the list and have records of at least NodeSize bytes in steps of NodeAlign
  // (RangeFault otherwise).
  explicit TDbLinkList(TSmallRecordPool* pool = nullptr);
  ~TDbLinkList();
  TDbLinkList(const TDbLinkList&) = delete;
  TDbLinkList& operator=(const TDbLinkList&) = delete;

  IntfPtr<IDbListIterator> First();
  IntfPtr<IDbListIterator> Append(int32_t value);
  // Gives every node back to the pool; cursors on them go stale.
  void Clear();
  int32_t Count() const { return count_; }
  TSmallRecordPool& Pool() { return *pool_; }

  struct Node {
    Node* previous;
    Node* next;
    int32_t value;
    // Raised each time the record goes back to the pool, so that a cursor can
    // tell its node from a later use of the same record.
    uint32_t generation;
  };
  static constexpr int32_t NodeSize = sizeof(Node);
  static constexpr int32_t NodeAlign = alignof(Node);

 private:
  friend class TDbLinkListIterator;
  // The cursors' view of whether the list still exists.
  struct Anchor : TSinThreadIntfObj {
    explicit Anchor(TDbLinkList* l) : list(l) {}
    TDbLinkList* list;
  };

  IntfPtr<IDbListIterator> CursorAt(Node* node);
  Node* NewNode(int32_t value);
  void FreeNode(Node* node);
  static void LinkBefore(Node* node, Node* at);
  static void Unlink(Node* node);

  Node sentinel_;
  std::unique_ptr<TSmallRecordPool> ownedPool_;
  TSmallRecordPool* pool_;
  int32_t count_ = 0;
  IntfPtr<Anchor> anchor_;
};

class TDbLinkListIterator final : public TSinThreadIntfObj, public IDbListIterator {
 public:
  TDbLinkListIterator(IntfPtr<TDbLinkList::Anchor> anchor, TDbLinkList::Node* node);

  void InsertBefore(int32_t value) override;
  int32_t GetValue() override;
  bool HasNext() override;
  bool HasPrevious() override;
  int32_t Next() override;
  int32_t Previous() override;
  void MoveToFront() override;
  void MoveToBack() override;
  void Remove() override;
  void SetValue(int32_t value) override;

 private:
  using Node = TDbLinkList::Node;
  TDbLinkList& List() const;
  Node* Current() const;
  bool OnSentinel() const;
  void MoveTo(Node* node);

  IntfPtr<TDbLinkList::Anchor> anchor_;
  Node* node_;
  uint32_t generation_;
};

}  // namespace base
