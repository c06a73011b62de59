// The player's services on the wire: the loopback server's proposal is
// answered byte for byte with the question's OK, and the sale money, the
// collection book and a chat line reach the player through the real
// connection and dispatcher.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "actors/hum_manage.h"
#include "actors/people_seam.h"
#include "actors/sprite_world.h"
#include "base/service.h"
#include "connection_fixture.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "net/messages/community/alliance_marriage_messages.h"
#include "net/messages/play_messages.h"
#include "net/messages/road/road_messages.h"
#include "platform/devices/surface.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "player/speech/speech_bubble.h"
#include "player/values/player_services.h"
#include "testkit/table_writer.h"
#include "testkit/talk_boxes.h"
#include "testkit/test_roots.h"
#include "wire_body.h"
#include "world/world_objects.h"

namespace shell {
namespace {

using testkit::BodyPattern;
using testkit::LoopbackScript;

// Gives the sprite world's users a table set that the test has filled. The pointer leads into this
// object, so it must not be used after the fixture is gone.
class NpcTables final : public actors::TSpriteWorld {
 public:
  const gamedb::TGameTables* Tables() override { return &tables; }
  gamedb::TGameTables tables;
};

class ServicesWireTest : public ConnectionFixture {
 protected:
  ServicesWireTest() {
    namespace NpcOff = gamedb::NpcOffset;
    // The single row ties NPC 3002 to key 42; this is how 53/9 with 3002 comes to mark entry 42 of
    // the collection book.
    roots_.Write("Data/Npc.Dat",
                 testkit::TableFile(gamedb::kNpcFormat,
                                    {testkit::TableRow(gamedb::kNpcFormat, {{NpcOff::Id, 3002}, {NpcOff::Key, 42}})}));
    sprites_.tables.Npc.LoadFromFile(roots_.Files());
    actors::SetSpriteWorld(&sprites_);
    // Without the sink the protocol's sends would not reach the connection, and the proposal's
    // answer would never get to the server.
    protocol_.SetOutgoingSink(&conn_);
    net::RegisterRoadMessages(protocol_);
    net::RegisterPlayMessages(protocol_);
    net::RegisterAllianceMarriageMessages(protocol_);
    net::SetFConnect(&protocol_);
    net::ServerChosen = true;
    actors::InstallPeopleSeams(seams_, world_, [] { return nullptr; });
    player::InstallPlayerSeams(seams_, *actors::HumManage());
    player::RegisterServiceMessages(protocol_);
    player::RegisterBubbleMessages(protocol_);
    actors::THumManage& people = *actors::HumManage();
    // The proposer stands at index 4 under id 5001, the id that the proposal and the chat line
    // carry.
    actors::THuman& proposer = people.EnsurePlayer(4);
    people.SetPlayerId(4, 5001);
    people.UpdateCount();
    proposer.BodyKind = 1;
  }
  // These globals outlast the fixture. They are reset while its members still exist, so no later
  // test finds a pointer to them.
  ~ServicesWireTest() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
    actors::SetSpriteWorld(nullptr);
  }
  player::TPlayer& Me() { return player::LocalPlayerOf(*actors::HumManage()); }

  testkit::TempRoots roots_;
  NpcTables sprites_;
  platform::Surface surface_{64, 64};
  // Built from the surface, so it has to be declared after it.
  world::TWorld world_{surface_};
  base::ServiceSet seams_;
  testkit::TalkBoxes boxes_;
};

TEST_F(ServicesWireTest, TheProposalIsAnsweredAndTheServicesReachThePlayer) {
  // Ten below two billion: adding 11 would give 2000000001 and is refused, adding 10 gives exactly
  // 2000000000 and is kept.
  Me().SaleGold = 1999999990;
  Start(LoopbackScript()
            .Send(Wire(45, 7).U32(5001).U16(3).Body())
            .Expect(BodyPattern::Exact(Wire(45, 3).U32(5001).U8(1).Body()))
            .Send(Wire(26, 5).U32(11).Body())  // past two billion: refused
            .Send(Wire(26, 5).U32(10).Body())
            .Send(Wire(53, 10).U8(2).U8(5).Body())
            .Send(Wire(53, 9).U32(3002).Body())
            .Send(Wire(2, 1).U32(5001).Text("hi :)").Body()));
  // Every question is answered with its OK as soon as it is asked.
  ASSERT_TRUE(RunFrames([&] {
    // OnOk is set only while a question is open, so frames without one click nothing.
    if (boxes_.Talk.OnOk) boxes_.Talk.OkClick();
    return server_->Done();
  })) << Transcript();
  // The server may be done once its last body is sent; five more frames let that body reach the
  // player.
  RunFrames([] { return false; }, 5);
  EXPECT_TRUE(server_->Passed()) << Transcript();
  EXPECT_EQ(boxes_.Talk.Shown.size(), 1u);
  EXPECT_EQ(Me().ProposalAnswer, 1);
  EXPECT_EQ(Me().SaleGold, 2000000000);
  // The byte 5 has bits 0 and 2 set, and as the second byte it marks entries 8 + 1 + 0 = 9 and 8 +
  // 1 + 2 = 11.
  EXPECT_EQ(Me().CollectionBook[9], 1);
  EXPECT_EQ(Me().CollectionBook[11], 1);
  EXPECT_EQ(Me().CollectionBook[42], 1);
  // The cast to a reference throws if index 4 holds another type, so the bubble is never read from
  // a wrong object.
  auto& proposer = dynamic_cast<player::TBasePlayer&>(*actors::HumManage()->Player(4));
  EXPECT_EQ(proposer.BubbleText, "hi :)");
  EXPECT_EQ(ErrorLines(), 0u);
}

}  // namespace
}  // namespace shell
