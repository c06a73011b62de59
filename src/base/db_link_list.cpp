/*
 * Keeps 32-bit values in a ring of pool records closed by a sentinel inside the list, so linking
 * and unlinking need no null tests. Cursors do the editing: each call first passes through
 * Current, which checks that the list still exists and that the node is still the one the cursor
 * was set on. Two shared marks make this work: the counted anchor, whose list pointer the
 * destructor clears, and the generation in each node, raised when the node is freed.
 */
#include "base/db_link_list.h"

#include <cstring>
#include <new>

#include "base/fault.h"

namespace base {

TDbLinkList::TDbLinkList(TSmallRecordPool* pool)
    : sentinel_{&sentinel_, &sentinel_, 0, 0}, pool_(pool), anchor_(MakeIntf<Anchor>(this)) {
  if (pool_ == nullptr) {
    ownedPool_ = std::make_unique<TDynNodePool>(16, NodeSize);
    pool_ = ownedPool_.get();
  }
  if (pool_->RecordSize() < NodeSize || pool_->RecordSize() % NodeAlign != 0)
    throw RangeFault("List pool records cannot hold a list node");
}

TDbLinkList::~TDbLinkList() {
  Clear();
  // Cursors hold the anchor by count and may outlive the list; the null makes their next call
  // raise a fault.
  anchor_->list = nullptr;
}

IntfPtr<IDbListIterator> TDbLinkList::First() { return CursorAt(sentinel_.next); }

IntfPtr<IDbListIterator> TDbLinkList::Append(int32_t value) {
  Node* node = NewNode(value);
  LinkBefore(node, &sentinel_);
  ++count_;
  return CursorAt(node);
}

void TDbLinkList::Clear() {
  Node* node = sentinel_.next;
  while (node != &sentinel_) {
    // Read before the node is freed, since its record then belongs to the pool.
    Node* next = node->next;
    FreeNode(node);
    node = next;
  }
  sentinel_.previous = sentinel_.next = &sentinel_;
  count_ = 0;
}

IntfPtr<IDbListIterator> TDbLinkList::CursorAt(Node* node) { return MakeIntf<TDbLinkListIterator>(anchor_, node); }

// The record's generation survives from its last use (or is 0 in a fresh
// block), so a cursor left on the earlier node still sees a mismatch.
TDbLinkList::Node* TDbLinkList::NewNode(int32_t value) {
  void* record = pool_->NewRecord();
  uint32_t generation;
  // Must be read before the new Node is built over the record, which would overwrite it.
  std::memcpy(&generation, static_cast<std::byte*>(record) + offsetof(Node, generation), sizeof generation);
  return new (record) Node{nullptr, nullptr, value, generation};
}

void TDbLinkList::FreeNode(Node* node) {
  ++node->generation;
  pool_->FreeRecord(node);
}

// With the sentinel as the target this appends; with the sentinel's next it puts the node first.
void TDbLinkList::LinkBefore(Node* node, Node* at) {
  node->previous = at->previous;
  node->next = at;
  at->previous->next = node;
  at->previous = node;
}

void TDbLinkList::Unlink(Node* node) {
  node->previous->next = node->next;
  node->next->previous = node->previous;
}

TDbLinkListIterator::TDbLinkListIterator(IntfPtr<TDbLinkList::Anchor> anchor, Node* node)
    : anchor_(std::move(anchor)), node_(node), generation_(node->generation) {}

TDbLinkList& TDbLinkListIterator::List() const {
  if (anchor_->list == nullptr) throw RangeFault("List cursor used after its list was freed");
  return *anchor_->list;
}

TDbLinkListIterator::Node* TDbLinkListIterator::Current() const {
  // The list is checked before the node is read, because the records of an owned pool go away with
  // the list. The sentinel needs no generation test, as it is never freed.
  TDbLinkList& list = List();
  if (node_ != &list.sentinel_ && node_->generation != generation_)
    throw RangeFault("List cursor used after its node was removed");
  return node_;
}

bool TDbLinkListIterator::OnSentinel() const { return Current() == &List().sentinel_; }

void TDbLinkListIterator::MoveTo(Node* node) {
  node_ = node;
  generation_ = node->generation;
}

void TDbLinkListIterator::InsertBefore(int32_t value) {
  Node* at = Current();
  TDbLinkList& list = List();
  TDbLinkList::LinkBefore(list.NewNode(value), at);
  ++list.count_;
}

int32_t TDbLinkListIterator::GetValue() { return Current()->value; }

void TDbLinkListIterator::SetValue(int32_t value) { Current()->value = value; }

bool TDbLinkListIterator::HasNext() { return !OnSentinel(); }

bool TDbLinkListIterator::HasPrevious() { return !OnSentinel(); }

// Stepping past the last element lands on the sentinel, from which neither Next nor Previous can
// leave.
int32_t TDbLinkListIterator::Next() {
  if (OnSentinel()) throw RangeFault("Next bi direction list end error !");
  const int32_t value = node_->value;
  MoveTo(node_->next);
  return value;
}

int32_t TDbLinkListIterator::Previous() {
  if (OnSentinel()) throw RangeFault("Previous bi direction list end error !");
  const int32_t value = node_->value;
  MoveTo(node_->previous);
  return value;
}

void TDbLinkListIterator::MoveToFront() {
  if (OnSentinel()) return;
  TDbLinkList::Unlink(node_);
  // The sentinel's next is read after the unlink. If the node was already first, that is now its
  // successor, so the node returns to its place instead of being linked before itself.
  TDbLinkList::LinkBefore(node_, List().sentinel_.next);
}

void TDbLinkListIterator::MoveToBack() {
  if (OnSentinel()) return;
  TDbLinkList::Unlink(node_);
  TDbLinkList::LinkBefore(node_, &List().sentinel_);
}

void TDbLinkListIterator::Remove() {
  if (OnSentinel()) throw RangeFault("Remove bi direction list end error !");
  TDbLinkList& list = List();
  Node* removed = node_;
  // Saved before the node is freed. MoveTo then takes over the follower's generation, so the
  // cursor stays valid; removing the last element leaves it on the sentinel.
  Node* following = removed->next;
  TDbLinkList::Unlink(removed);
  list.FreeNode(removed);
  --list.count_;
  MoveTo(following);
}

}  // namespace base
