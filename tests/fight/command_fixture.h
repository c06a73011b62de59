#pragma once
// The running fight of the round fixture with the protocol's senders: bodies
// the fight sends (11/x, 50/x, 23/106, 86/2) go through the real senders and
// land in the recorder, and the fight seam reads the manager's fields.
#include <memory>
#include <string>
#include <vector>

#include "fight/fight_seams.h"
#include "net/message_groups.h"
#include "net/messages/fight/fight_action_messages.h"
#include "net/messages/fight/fight_messages.h"
#include "net/messages/missions/dungeon_messages.h"
#include "net/messages/player/feature_messages.h"
#include "round_fixture.h"
#include "testkit/bytes.h"

namespace fight_tests {

class CommandFixture : public RoundFixture {
 protected:
  void SetUp() override {
    RoundFixture::SetUp();
    net::TFConnect& c = Connect();
    net::RegisterFightMessages(c);
    net::RegisterFightActionMessages(c);
    net::RegisterDungeonMessages(c);
    c.SetOutgoingSink(&recorder);
    net::SetFConnect(&c);
    net::ServerChosen = true;
    seam_ = fight::NewFightSeam(*manager);
    seamScope_ = std::make_unique<base::ScopedService<seams::Fight>>(*seam_);
  }
  void TearDown() override {
    seamScope_.reset();
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
    RoundFixture::TearDown();
  }
  // The bodies sent since the last call.
  std::vector<std::string> TakeSent() {
    std::vector<std::string> sent = std::move(recorder.Sent);
    recorder.Sent.clear();
    return sent;
  }
  static std::string Bytes(std::initializer_list<int> bytes) { return testkit::Bytes(bytes); }

  std::unique_ptr<seams::Fight> seam_;
  std::unique_ptr<base::ScopedService<seams::Fight>> seamScope_;
};

}  // namespace fight_tests
