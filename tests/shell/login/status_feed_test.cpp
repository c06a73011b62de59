/*
 * Checks how the status feed cuts a byte stream into three-byte records and stores them in the
 * shared status table. Bytes that do not complete a record are carried to the next read, and
 * opening again drops them. Most tests hand bytes straight to the read handler; the last one
 * receives them over a loopback connection.
 */
#include "shell/login/status_feed.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/system/clock.h"
#include "shell/login/server_list.h"
#include "testkit/loopback_server.h"

namespace shell {
namespace {

// The number goes low byte first, then the status: Record(0x0203, 4) is the bytes 03 02 04.
std::string Record(uint16_t number, uint8_t status) {
  return {static_cast<char>(number & 0xFF), static_cast<char>(number >> 8), static_cast<char>(status)};
}

class StatusFeedTest : public ::testing::Test {
 protected:
  void SetUp() override { ServerTables().Status.fill(0); }
  TStatusFeed feed;
};

TEST_F(StatusFeedTest, RecordsSpanningReadsAreCarried) {
  int reads = 0;
  feed.OnRead = [&] { ++reads; };
  const std::string third = Record(0x0203, 4);
  // Seven bytes make two full records and one byte over, which waits in the tail until the next
  // read brings the other two.
  feed.ClientSocket3Read(Record(501, 1) + Record(502, 2) + third.substr(0, 1));
  EXPECT_EQ(ServerTables().Status[501], 1);
  EXPECT_EQ(ServerTables().Status[502], 2);
  EXPECT_EQ(feed.CarriedTail(), third.substr(0, 1));
  feed.ClientSocket3Read(third.substr(1));
  EXPECT_EQ(ServerTables().Status[0x0203], 4);
  EXPECT_TRUE(feed.CarriedTail().empty());
  // The callback runs once for a read, not once for each record.
  EXPECT_EQ(reads, 2);
}

TEST_F(StatusFeedTest, NumbersPastTheTableAreSkippedAndValuesKept) {
  feed.ClientSocket3Read(Record(10000, 2) + Record(65535, 1) + Record(7, 7) + Record(9999, 3));
  EXPECT_EQ(ServerTables().Status[7], 7);  // stored as sent; the list shows it as 0
  EXPECT_EQ(ServerTables().Status[9999], 3);
  EXPECT_EQ(ServerTables().Status[0], 0);
}

TEST_F(StatusFeedTest, ReopeningEmptiesTheTailAndWaitsAfterClosing) {
  platform::TestClock clock(1000);
  platform::ScopedClock scope(clock);
  feed.ClientSocket3Read("\x01");
  feed.SetEndpointOverride(Endpoint{"127.0.0.1", 9});
  feed.Open("10.0.0.1");
  EXPECT_TRUE(feed.CarriedTail().empty());
  EXPECT_EQ(clock.TickCount(), 1000u);  // nothing was open
  feed.Open("10.0.0.1");
  // The second Open closes what the first one opened and waits 50 ms on the clock, so 1000 becomes
  // 1050.
  EXPECT_EQ(clock.TickCount(), 1050u);
  int error = 10061;
  feed.ClientSocket3Error(error);
  // The handler clears the code through its reference parameter and leaves the feed closed.
  EXPECT_EQ(error, 0);
  EXPECT_FALSE(feed.IsOpen());
}

TEST_F(StatusFeedTest, RecordsFromTheStatusPortFillTheTable) {
  testkit::LoopbackServer::Options options;
  options.StreamKey = 0;  // the status stream is not scrambled
  options.MaxRealMs = 5000;
  testkit::LoopbackServer server(
      testkit::LoopbackScript().SendRaw(Record(301, 1) + Record(302, 2) + "\x2F").SendRaw(std::string("\x01\x03", 2)),
      options);
  feed.SetEndpointOverride(Endpoint{server.Host(), server.Port()});
  feed.Open("192.0.2.1");
  // Ends once 303, the last record, is stored; the limit of 2000 rounds keeps a lost record from
  // hanging the test. That record is split between the two sends: 2F, then 01 03, giving 0x012F =
  // 303 with status 3.
  for (int i = 0; i < 2000 && ServerTables().Status[303] == 0; ++i) {
    server.Step();
    feed.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(ServerTables().Status[301], 1);
  EXPECT_EQ(ServerTables().Status[302], 2);
  EXPECT_EQ(ServerTables().Status[0x012F], 3);
  feed.Close();
}

}  // namespace
}  // namespace shell
