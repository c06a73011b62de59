// The local player's marks and automatic play on the wire: the loopback
// server's mark bodies reach the player through the real connection and
// dispatcher; the main partner's mark goes out raw with the same framing as
// any body; 23/39 with a stall open is answered with the stall's close.
#include <gtest/gtest.h>

#include <string>

#include "actors/hum_manage.h"
#include "actors/people_seam.h"
#include "actors/sprite_world.h"
#include "connection_fixture.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "net/messages/play_messages.h"
#include "net/messages/road/road_messages.h"
#include "platform/devices/surface.h"
#include "player/fighting/auto_play.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "player/values/marks.h"
#include "testkit/table_writer.h"
#include "testkit/test_roots.h"
#include "wire_body.h"
#include "world/world_objects.h"

namespace shell {
namespace {

using testkit::BodyPattern;
using testkit::LoopbackScript;

// Loopback scripts drive the mark traffic in both directions against one fixture. The fixture
// fills a one-row mark table, publishes it and the protocol through process-wide pointers, and
// registers the handlers on the dispatcher. Each test then starts a script, pumps frames until a
// condition holds, and compares the local player's state or the bytes the server received. The
// small sprite world here hands that table to whoever asks for Tables().
class MarkTables final : public actors::TSpriteWorld {
 public:
  const gamedb::TGameTables* Tables() override { return &tables; }
  gamedb::TGameTables tables;
};

class MarksWireTest : public ConnectionFixture {
 protected:
  MarksWireTest() {
    namespace MarkOff = gamedb::MarkOffset;
    // The file must exist before LoadFromFile reads it; id 21083 is the mark the partner test
    // expects in its 24/6 body.
    roots_.Write(
        "Data/Mark.Dat",
        testkit::TableFile(gamedb::kMarkFormat,
                           {testkit::TableRow(gamedb::kMarkFormat, {{MarkOff::Id, 21083}, {MarkOff::Key, 20}})}));
    sprites_.tables.Mark.LoadFromFile(roots_.Files());
    actors::SetSpriteWorld(&sprites_);
    protocol_.SetOutgoingSink(&conn_);
    net::RegisterRoadMessages(protocol_);
    net::RegisterPlayMessages(protocol_);
    net::SetFConnect(&protocol_);
    net::ServerChosen = true;
    actors::InstallPeopleSeams(seams_, world_, [] { return nullptr; });
    player::InstallPlayerSeams(seams_, *actors::HumManage());
    player::RegisterMarkHandlers(protocol_);
    player::RegisterAutoPlayMessages(protocol_);
  }
  // The globals point at sprites_ and the base's protocol_, so they are cleared before either is
  // destroyed.
  ~MarksWireTest() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
    actors::SetSpriteWorld(nullptr);
  }
  player::TPlayer& Me() { return player::LocalPlayerOf(*actors::HumManage()); }

  testkit::TempRoots roots_;
  MarkTables sprites_;
  platform::Surface surface_{64, 64};
  world::TWorld world_{surface_};
  base::ServiceSet seams_;
};

TEST_F(MarksWireTest, TheServersMarkBodiesReachThePlayer) {
  // Mark 700 stays at 250 because 250 + 6 = 256 is refused whole, not clamped; mark 701 gains 2
  // and loses 2, ending at 0.
  Start(LoopbackScript()
            .Send(Wire(24, 1).U16(700).U8(250).Body())
            .Send(Wire(24, 1).U16(700).U8(6).Body())  // past 255: refused
            .Send(Wire(24, 1).U16(701).U8(2).Body())
            .Send(Wire(24, 2).U16(701).U8(2).Body())
            .Send(Wire(24, 5).U16(9).U8(1).Body())
            .Send(Wire(24, 5).U16(4001).U8(1).Body())
            .Send(Wire(24, 4).U16(702).Body()));
  ASSERT_TRUE(RunFrames([&] { return server_->Done(); })) << Transcript();
  // Done() covers only the server's script, so a few more frames let the client dispatch bodies
  // still in flight.
  RunFrames([] { return false; }, 5);
  EXPECT_EQ(Me().MarkCount(700), 250);
  EXPECT_EQ(Me().FindMark(701), 0);
  EXPECT_EQ(Me().MarkUsed, 1);
  EXPECT_EQ(Me().MarkFlags[2], 1);
  EXPECT_EQ(ErrorLines(), 0u);
}

TEST_F(MarksWireTest, ThePartnersMarkAndTheStallCloseGoOutByteForByte) {
  Me().ItemStallOpen = true;
  // The bytes 0x5B, 0x52 are the mark id, low byte first: 0x52 * 256 + 0x5B = 20992 + 91 = 21083.
  Start(LoopbackScript()
            .Send(Wire(23, 39).Body())
            .Expect(BodyPattern::Exact(Wire(23, 31).Body()))
            .Expect(BodyPattern::Exact(Wire(24, 6).U8(0x5B).U8(0x52).U8(1).Body()))
            .Close());
  // Waiting here puts 23/31 on the wire before 24/6, the order the script expects.
  ASSERT_TRUE(RunFrames([&] { return !Me().ItemStallOpen; })) << Transcript();
  Me().MainPartnerId = 12002;
  EXPECT_TRUE(Me().ReportPartnerMark());
  ASSERT_TRUE(RunFrames([&] { return server_->Done(); })) << Transcript();
  EXPECT_TRUE(server_->Passed()) << Transcript();
}

}  // namespace
}  // namespace shell
