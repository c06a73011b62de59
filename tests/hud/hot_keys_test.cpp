// 40/1: the hot-key bar's entries the server keeps; kind 0 is skipped, a
// record cut short applies what came before and faults once.
#include "hud/hot_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/service.h"
#include "net/messages/road_messages.h"
#include "net/messages/road_records.h"
#include "net/messages/small_group_messages.h"
#include "net/protocol.h"
#include "platform/log.h"
#include "testkit/bytes.h"
#include "testkit/receive.h"

namespace hud {
namespace {

struct Sink final : net::OutgoingSink {
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  std::vector<std::string> Bodies;
};

using testkit::Bytes;

class HotKeysTest : public ::testing::Test {
 protected:
  HotKeysTest() {
    connect.SetOutgoingSink(&sink);
    net::RegisterRoadMessages(connect);
    RegisterHotKeys(connect);
    net::SetFConnect(&connect);
    net::ServerChosen = true;
    platform::SetLogSink([this](platform::LogLevel, const std::string& line) {
      if (line.find("error: ") != std::string::npos) ++errors;
    });
  }
  ~HotKeysTest() override {
    platform::SetLogSink(nullptr);
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
  }

  Sink sink;
  net::TFConnect connect;
  int errors = 0;
};

// The bar takes what BarEntries keeps of the list the handler decodes.
std::vector<net::HotKeyEntry> Taken(const std::string& body) {
  return BarEntries(net::HotKeyList::Decode(net::BodyReader(body)));
}

TEST_F(HotKeysTest, HotKeys) {
  const std::string whole = Bytes({40, 1, 1, 0x10, 0x27, 0, 3, 2, 5, 0, 200, 1, 1, 6, 0, 1, 1});
  EXPECT_TRUE(testkit::Receive(connect, whole));
  EXPECT_EQ(Taken(whole), (std::vector<net::HotKeyEntry>{{1, 10000, 0, 3}}));
  EXPECT_EQ(errors, 0);

  // Kind 0 is skipped; a record cut short applies what came before, then faults.
  const std::string cut = Bytes({40, 1, 0, 1, 0, 0, 0, 2, 9, 0, 1, 4, 1, 7, 0});
  EXPECT_FALSE(testkit::Receive(connect, cut));
  EXPECT_EQ(Taken(cut), (std::vector<net::HotKeyEntry>{{2, 9, 1, 4}}));
  EXPECT_EQ(errors, 1);

  net::SendHotKeyEntry({2, 0x1234, 3, 4});
  EXPECT_EQ(sink.Bodies.back(), Bytes({40, 1, 2, 0x34, 0x12, 3, 4}));
}

}  // namespace
}  // namespace hud
