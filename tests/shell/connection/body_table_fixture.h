#pragma once
// The program's dispatcher with a recording handler on the line of every body
// of a table: each handler keeps the body and what its record encodes it to.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "connection_fixture.h"
#include "net/messages/play_messages.h"
#include "wire_body.h"

namespace shell {

class BodyTableFixture : public ConnectionFixture {
 protected:
  explicit BodyTableFixture(std::vector<ServerBody> table) : table_(std::move(table)) {
    protocol_.SetOutgoingSink(&conn_);
    net::RegisterPlayMessages(protocol_);
    net::SetFConnect(&protocol_);
    net::ServerChosen = true;
    for (const ServerBody& row : table_) {
      const auto group = static_cast<uint8_t>(row.body[0]);
      const auto sub = static_cast<uint8_t>(row.body[1]);
      protocol_.RegisterReceiver(group, sub, [this, trip = row.roundTrip](const net::BodyReader& body) {
        received_.emplace_back(body.Bytes());
        encoded_.push_back(trip(body));
      });
    }
  }
  ~BodyTableFixture() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
  }

  // Every body, sent by the loopback server, reaches its handler and encodes
  // to the same bytes, without an error line.
  void ExpectBodiesRoundTrip() {
    std::vector<std::string> bodies;
    for (const ServerBody& row : table_) bodies.push_back(row.body);
    Start(testkit::LoopbackScript().SendFrames(bodies));
    ASSERT_TRUE(RunFrames([&] { return received_.size() >= bodies.size(); })) << Transcript();
    EXPECT_EQ(received_, bodies);
    EXPECT_EQ(encoded_, bodies);
    EXPECT_EQ(ErrorLines(), 0u);
  }

  // Every cut of every body from `shortest` bytes on: a cut that ends inside
  // a field read as a byte faults with one "error: " line, the rest decode
  // what they hold; `next` is always handled after it.
  void ExpectCutsFaultOnceOrDecode(const std::string& next, std::size_t shortest) {
    for (const ServerBody& row : table_) {
      for (std::size_t size = shortest; size < row.body.size(); ++size) {
        SCOPED_TRACE(std::string(row.what) + " cut to " + std::to_string(size));
        const std::size_t errors = ErrorLines();
        EXPECT_EQ(protocol_.DispatchMsg(row.body.substr(0, size)), row.Decodes(size));
        EXPECT_EQ(ErrorLines() - errors, row.Decodes(size) ? 0u : 1u);
        received_.clear();
        EXPECT_TRUE(protocol_.DispatchMsg(next));
        ASSERT_EQ(received_.size(), 1u);
        EXPECT_EQ(received_.back(), next);
      }
    }
  }

  std::vector<ServerBody> table_;
  std::vector<std::string> received_;
  std::vector<std::string> encoded_;
};

}  // namespace shell
