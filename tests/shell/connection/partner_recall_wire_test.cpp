// The partner recall (19/2) from the loopback server through the real
// dispatcher: outside a fight the active partner walks home to the player,
// in a fight the partners are only hidden; the active partner is gone either way.
#include <gtest/gtest.h>

#include "actors/hum_manage.h"
#include "actors/people_seam.h"
#include "base/service.h"
#include "connection_fixture.h"
#include "net/messages/play_messages.h"
#include "net/messages/road/road_messages.h"
#include "platform/devices/surface.h"
#include "player/local_player_seam.h"
#include "player/partners/partner_recall.h"
#include "player/player.h"
#include "wire_body.h"
#include "world/world_objects.h"

namespace shell {
namespace {

using testkit::LoopbackScript;

// The fixture gives the local player two shown partners, rows 2 and 5, and makes row 5 the active
// one. Recall() plays the server's single body and waits until the active partner's id is cleared,
// which happens in both cases. The tests differ in the player's fight state, set before Recall(),
// and in what they then expect of the two rows.
class PartnerRecallWireTest : public ConnectionFixture {
 protected:
  PartnerRecallWireTest() {
    protocol_.SetOutgoingSink(&conn_);
    net::RegisterRoadMessages(protocol_);
    net::RegisterPlayMessages(protocol_);
    player::RegisterPartnerRecall(protocol_);
    net::SetFConnect(&protocol_);
    net::ServerChosen = true;
    actors::InstallPeopleSeams(seams_, world_, [] { return nullptr; });
    player::InstallPlayerSeams(seams_, *actors::HumManage());
    me_ = &player::LocalPlayerOf(*actors::HumManage());
    me_->MapX = 300, me_->MapY = 400;
    // Row 2 becomes id 12002 at (200, 50) and row 5 id 12005 at (500, 50), both away from the
    // player at (300, 400).
    for (int row : {2, 5}) {
      actors::TFollowNpc& f = *me_->Followers[row];
      f.Id = 12000 + row, f.Present = 1, f.Shown = 1, f.MapX = 100 * row, f.MapY = 50;
    }
    // Row and id must name the same follower, here 12000 + 5.
    me_->MainPartnerRow = 5, me_->MainPartnerId = 12005;
  }
  ~PartnerRecallWireTest() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
  }
  actors::TFollowNpc& Row(int row) { return *me_->Followers[row]; }
  // Returns void because ASSERT_TRUE leaves the function with a plain return.
  void Recall() {
    Start(LoopbackScript().Send(Wire(19, 2).Body()));
    ASSERT_TRUE(RunFrames([&] { return me_->MainPartnerId == 0; })) << Transcript();
    RunFrames([&] { return server_->Done(); });
  }

  platform::Surface surface_{64, 64};
  world::TWorld world_{surface_};
  base::ServiceSet seams_;
  player::TPlayer* me_ = nullptr;
};

TEST_F(PartnerRecallWireTest, OutsideAFightTheActivePartnerWalksToThePlayer) {
  Recall();
  EXPECT_EQ(Row(5).Leaving, 1);
  // The path entry at index 2 holds the player's own map position.
  EXPECT_EQ(Row(5).Path[2], (TPoint{300, 400}));
  // Row 2 is present but not active, so the recall must not send it walking.
  EXPECT_EQ(Row(2).Leaving, 0);
  EXPECT_EQ(me_->MainPartnerRow, 0);
  EXPECT_EQ(ErrorLines(), 0u);
}

TEST_F(PartnerRecallWireTest, InAFightThePartnersAreOnlyHidden) {
  me_->FightState = 3;
  Recall();
  for (int row : {2, 5}) {
    EXPECT_EQ(Row(row).Shown, 0) << row;
    EXPECT_EQ(Row(row).Leaving, 0) << row;
  }
  EXPECT_EQ(me_->MainPartnerRow, 0);
  EXPECT_EQ(ErrorLines(), 0u);
}

}  // namespace
}  // namespace shell
