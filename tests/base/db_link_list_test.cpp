#include "base/db_link_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "base/fault.h"
#include "expect_fault.h"

namespace base {
namespace {

using Cursor = IntfPtr<IDbListIterator>;

std::vector<int32_t> Forward(TDbLinkList& list) {
  std::vector<int32_t> values;
  for (Cursor c = list.First(); c->HasNext();) values.push_back(c->Next());
  return values;
}

std::vector<int32_t> Backward(Cursor last) {
  std::vector<int32_t> values;
  while (last->HasPrevious()) values.push_back(last->Previous());
  return values;
}

// A list 1, 2, 3, 4 with a cursor kept on every node, as a cache keeps them.
struct FourList {
  TDbLinkList list;
  std::vector<Cursor> at;
  FourList() {
    for (int32_t v = 1; v <= 4; ++v) at.push_back(list.Append(v));
  }
};

TEST(DbLinkList, EmptyListCursorIsOnTheSentinel) {
  TDbLinkList list;
  Cursor c = list.First();
  EXPECT_FALSE(c->HasNext());
  EXPECT_FALSE(c->HasPrevious());
  struct Case {
    const char* message;
    std::function<void()> action;
  } cases[] = {
      {"Next bi direction list end error !", [&] { c->Next(); }},
      {"Previous bi direction list end error !", [&] { c->Previous(); }},
      {"Remove bi direction list end error !", [&] { c->Remove(); }},
  };
  for (const Case& k : cases) ExpectFault(k.action, k.message);
  c->MoveToFront();
  c->MoveToBack();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(Forward(list).empty());
}

TEST(DbLinkList, AppendWalksBothWays) {
  FourList f;
  EXPECT_EQ(f.list.Count(), 4);
  EXPECT_EQ(Forward(f.list), (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(Backward(f.at[3]), (std::vector<int32_t>{4, 3, 2, 1}));
  EXPECT_FALSE(f.at[3]->HasNext()) << "the backward walk ends on the sentinel";
}

TEST(DbLinkList, InsertBeforeKeepsTheCursorInPlace) {
  FourList f;
  f.at[2]->InsertBefore(25);
  EXPECT_EQ(f.at[2]->GetValue(), 3);
  Cursor end = f.list.First();
  while (end->HasNext()) end->Next();
  end->InsertBefore(5);  // on the sentinel: appends
  EXPECT_FALSE(end->HasNext());
  EXPECT_EQ(Forward(f.list), (std::vector<int32_t>{1, 2, 25, 3, 4, 5}));
  EXPECT_EQ(f.list.Count(), 6);
}

TEST(DbLinkList, MoveToFrontAndBack) {
  struct Case {
    int node;  // index into the cursors of 1, 2, 3, 4
    bool toFront;
    std::vector<int32_t> order;
  } cases[] = {
      {2, false, {1, 2, 4, 3}}, {3, false, {1, 2, 3, 4}}, {0, false, {2, 3, 4, 1}},
      {2, true, {3, 1, 2, 4}},  {0, true, {1, 2, 3, 4}},  {3, true, {4, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    FourList f;
    Cursor& cursor = f.at[c.node];
    c.toFront ? cursor->MoveToFront() : cursor->MoveToBack();
    EXPECT_EQ(Forward(f.list), c.order) << "node " << c.node << (c.toFront ? " front" : " back");
    EXPECT_EQ(cursor->GetValue(), c.node + 1) << "the cursor stays on its node";
    EXPECT_EQ(f.list.Count(), 4);
    EXPECT_EQ(Backward(f.at[c.node]).front(), c.node + 1);
  }
}

TEST(DbLinkList, RemoveMovesToTheFollowingNode) {
  FourList f;
  f.at[1]->Remove();
  EXPECT_EQ(f.at[1]->GetValue(), 3);
  EXPECT_EQ(f.list.Count(), 3);
  EXPECT_EQ(Forward(f.list), (std::vector<int32_t>{1, 3, 4}));

  f.at[3]->Remove();  // the last node: onto the sentinel
  EXPECT_FALSE(f.at[3]->HasNext());
  f.at[3]->SetValue(77);  // the sentinel's slot, which belongs to no element
  EXPECT_EQ(f.at[3]->GetValue(), 77);
  EXPECT_EQ(Forward(f.list), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(f.list.Count(), 2);
}

TEST(DbLinkList, SetValueChangesTheElement) {
  FourList f;
  f.at[0]->SetValue(-10);
  EXPECT_EQ(f.list.First()->GetValue(), -10);
  EXPECT_EQ(Forward(f.list), (std::vector<int32_t>{-10, 2, 3, 4}));
}

// The picture cache's use: drawing moves an entry to the back, freeing memory
// takes the oldest from the front.
TEST(DbLinkList, LeastRecentlyDrawnOrder) {
  FourList f;
  for (int drawn : {0, 2, 0}) f.at[drawn]->MoveToBack();
  Cursor oldest = f.list.First();
  EXPECT_EQ(oldest->GetValue(), 2);
  oldest->Remove();
  EXPECT_EQ(oldest->GetValue(), 4);
  oldest->Remove();
  EXPECT_EQ(Forward(f.list), (std::vector<int32_t>{3, 1}));
}

TEST(DbLinkList, ClearGivesEveryNodeBackAndReusesThem) {
  TDynNodePool pool(4, TDbLinkList::NodeSize);
  TDbLinkList list(&pool);
  for (int32_t v = 0; v < 6; ++v) list.Append(v);
  const int32_t capacity = pool.Capacity();
  EXPECT_EQ(capacity, 8);
  EXPECT_EQ(pool.FreeCount(), 2);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(pool.FreeCount(), capacity);
  EXPECT_FALSE(list.First()->HasNext());
  list.Append(42);
  EXPECT_EQ(pool.Capacity(), capacity) << "no new block";
  EXPECT_EQ(pool.FreeCount(), capacity - 1);
  EXPECT_EQ(Forward(list), (std::vector<int32_t>{42}));
}

TEST(DbLinkList, GrowsItsOwnPool) {
  TDbLinkList list;
  std::vector<int32_t> expected;
  for (int32_t v = 0; v < 300; ++v) {
    list.Append(v * 7);
    expected.push_back(v * 7);
  }
  EXPECT_EQ(list.Count(), 300);
  EXPECT_EQ(Forward(list), expected);
  EXPECT_EQ(list.Pool().Capacity() - list.Pool().FreeCount(), 300);
}

TEST(DbLinkList, FullPlainPoolLeavesTheListUnchanged) {
  TSmallRecordPool pool(2, TDbLinkList::NodeSize);
  TDbLinkList list(&pool);
  Cursor first = list.Append(1);
  list.Append(2);
  ExpectFault([&] { list.Append(3); }, "Abstract Error");
  ExpectFault([&] { first->InsertBefore(0); }, "Abstract Error");
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(Forward(list), (std::vector<int32_t>{1, 2}));
}

TEST(DbLinkList, RefusesPoolsThatCannotHoldANode) {
  for (int32_t size : {12, TDbLinkList::NodeSize - 1, TDbLinkList::NodeSize + 1}) {
    TDynNodePool pool(4, size);
    EXPECT_THROW(TDbLinkList list(&pool), RangeFault) << size;
  }
}

TEST(DbLinkList, StaleCursorsFault) {
  struct Case {
    const char* how;
    std::function<void(FourList&)> drop;  // drops the node of 2 behind cursor at[1]
  } cases[] = {
      {"removed through another cursor",
       [](FourList& f) {
         Cursor other = f.list.First();
         other->Next();
         other->Remove();
       }},
      {"removed and its record reused",
       [](FourList& f) {
         Cursor other = f.list.First();
         other->Next();
         other->Remove();
         f.list.Append(99);
       }},
      {"cleared", [](FourList& f) { f.list.Clear(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    FourList f;
    c.drop(f);
    ExpectFault([&] { f.at[1]->GetValue(); }, "List cursor used after its node was removed");
    ExpectFault([&] { f.at[1]->Remove(); }, "List cursor used after its node was removed");
    ExpectFault([&] { f.at[1]->MoveToBack(); }, "List cursor used after its node was removed");
  }
}

TEST(DbLinkList, CursorOutlivingItsListFaults) {
  Cursor kept;
  Cursor end;
  {
    TDbLinkList list;
    kept = list.Append(1);
    end = list.First();
    end->Next();
  }
  ExpectFault([&] { kept->GetValue(); }, "List cursor used after its list was freed");
  ExpectFault([&] { end->HasNext(); }, "List cursor used after its list was freed");
}

}  // namespace
}  // namespace base
