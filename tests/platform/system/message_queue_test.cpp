#include "platform/system/message_queue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace platform {
namespace {

Message Msg(uint32_t id, uintptr_t w = 0) {
  Message m;
  m.Id = id;
  m.WParam = w;
  return m;
}

// Posting after some were taken wraps around the ring, and a full ring grows:
// neither may reorder or lose a message.
TEST(MessageQueue, OrderHoldsAcrossTheRingsWrapAndGrowth) {
  MessageQueue queue;
  Message m;
  uintptr_t posted = 0, taken = 0;
  for (const auto& [post, take] : std::vector<std::pair<int, int>>{{50, 40}, {30, 35}, {200, 10}, {0, 195}}) {
    for (int i = 0; i < post; ++i) queue.Post(Msg(1, posted++));
    for (int i = 0; i < take; ++i) {
      ASSERT_TRUE(queue.Peek(m));
      ASSERT_EQ(m.WParam, taken++);
    }
    EXPECT_EQ(queue.Pending(), posted - taken);
  }
  EXPECT_FALSE(queue.Peek(m));
}

TEST(MessageQueue, PostsFromAnyThreadArriveInOrderPerThread) {
  MessageQueue queue;
  std::vector<std::thread> posters;
  for (uint32_t t = 0; t < 4; ++t) {
    posters.emplace_back([&queue, t] {
      for (uintptr_t i = 0; i < 500; ++i) queue.Post(Msg(0x400 + t, i));
    });
  }
  for (auto& p : posters) p.join();

  std::vector<uintptr_t> next(4, 0);
  std::vector<uint32_t> dispatched;
  queue.SetHandler([&](const Message& m) { dispatched.push_back(m.Id); });
  Message m;
  size_t count = 0;
  while (queue.Peek(m)) {
    ASSERT_EQ(m.WParam, next[m.Id - 0x400]++);
    queue.Dispatch(m);
    ++count;
  }
  EXPECT_EQ(count, 2000u);
  EXPECT_EQ(dispatched.size(), 2000u);
  EXPECT_FALSE(queue.Peek(m));
  EXPECT_FALSE(queue.WaitFor(1));
}

TEST(FrameTimer, KeepsAtMostOneFrameMessagePending) {
  MessageQueue queue;
  FrameTimer timer(queue);
  EXPECT_TRUE(timer.Tick());
  EXPECT_FALSE(timer.Tick());  // the frame is slow: these periods are dropped
  EXPECT_FALSE(timer.Tick());
  EXPECT_EQ(queue.Pending(), 1u);

  Message m;
  ASSERT_TRUE(queue.Peek(m));
  EXPECT_EQ(m.Id, kFrameMessage);
  EXPECT_FALSE(timer.Tick());  // taken from the queue but not yet handled
  timer.FrameHandled();
  EXPECT_TRUE(timer.Tick());
  EXPECT_EQ(queue.Pending(), 1u);
}

TEST(FrameTimer, ThreadPostsFramesButNeverQueuesThemUp) {
  MessageQueue queue;
  FrameTimer timer(queue, 5);
  timer.Start();
  ASSERT_TRUE(queue.WaitFor(2000));
  std::this_thread::sleep_for(std::chrono::milliseconds(60));  // many periods, nothing handled
  EXPECT_EQ(queue.Pending(), 1u);

  Message m;
  ASSERT_TRUE(queue.Peek(m));
  timer.FrameHandled();
  EXPECT_TRUE(queue.WaitFor(2000));  // the next period posts again
  timer.Stop();
  EXPECT_EQ(queue.Pending(), 1u);
}

}  // namespace
}  // namespace platform
