// The persons' messages on the wire: emotions and NPC poses from the loopback
// server through the real dispatcher to the actor manager, and the local
// player's pose messages against their golden bytes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/dress/worn_equip.h"
#include "actors/hum_manage.h"
#include "actors/messages/person_messages.h"
#include "actors/people_seam.h"
#include "actors/sprites/sprite_set.h"
#include "base/service.h"
#include "connection_fixture.h"
#include "net/messages/play_messages.h"
#include "net/messages/player/feature_messages.h"
#include "net/messages/road/road_messages.h"
#include "person_bodies.h"
#include "platform/devices/surface.h"
#include "platform/system/random.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "tests/actors/sprite_support.h"
#include "wire_body.h"
#include "world/world_objects.h"

namespace shell {
namespace {

using testkit::BodyPattern;
using testkit::LoopbackScript;

constexpr uint32_t kLocalId = kBodiesLocalId, kOtherId = kBodiesOtherId;
constexpr int32_t kOtherSlot = 3, kNpcSlot = kBodiesNpcSlot;
constexpr uint8_t kPoseRow = kBodiesPoseRow;  // the NPC set has frames in this row only

class PersonWireTest : public ConnectionFixture {
 protected:
  PersonWireTest() {
    protocol_.SetOutgoingSink(&conn_);
    net::RegisterRoadMessages(protocol_);
    net::RegisterPlayMessages(protocol_);
    actors::RegisterPersonMessages(protocol_);
    net::SetFConnect(&protocol_);
    net::ServerChosen = true;
    actors::InstallPeopleSeams(seams_, world_, [] { return nullptr; });
    player::InstallPlayerSeams(seams_, *actors::HumManage());
    persons_ = actors::HumManage();
    player::LocalPlayerOf(*persons_).Id = static_cast<int32_t>(kLocalId);
    actors::THuman& other = persons_->EnsurePlayer(kOtherSlot);
    persons_->SetPlayerId(kOtherSlot, int32_t{kOtherId});
    persons_->UpdateCount();
    other.LookNo = 0;
    npc_.Kind = 3;
    persons_->SetEventNpc(kNpcSlot, &npc_);

    testkit::SpriteShape shape;
    shape.RowCounts[kPoseRow] = 1;
    shape.LastRow = kPoseRow;
    shape.Frames.push_back(actors::test::AsymmetricFrame());
    const testkit::SpriteSetFiles files = testkit::WriteSpriteSet({shape});
    roots_.Write("jma\\001.jma", files.Jma);
    roots_.Write("jma\\001.jxa", files.Jxa);
    npcSet_ = std::make_unique<actors::Trole_show>(roots_.Files(), "001", 1);
    sprites_.Sets["001"] = npcSet_.get();
  }
  ~PersonWireTest() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
  }

  actors::THuman& Local() { return persons_->LocalPlayer(); }
  actors::THuman& Other() { return *persons_->Player(kOtherSlot); }

  platform::Surface surface_{64, 64};
  world::TWorld world_{surface_};
  base::ServiceSet seams_;
  actors::THumManage* persons_ = nullptr;
  actors::THuman npc_;
  testkit::TempRoots roots_;
  actors::test::FakeWorld sprites_;
  std::unique_ptr<actors::Trole_show> npcSet_;
};

TEST_F(PersonWireTest, EmotionsAndPosesReachTheirPersons) {
  // 32/1 for the local player, the table player and nobody; 11/6 for the
  // table player and the local one (no table player); 22/9 on a row without
  // frames, on one with frames, and on slot 101.
  Start(LoopbackScript().SendFrames(PersonBodies()));
  ASSERT_TRUE(RunFrames([&] { return npc_.PoseOn != 0; })) << Transcript();
  RunFrames([&] { return server_->Done(); });
  EXPECT_EQ(Local().EmotionNo, 105);
  EXPECT_EQ(Other().EmotionNo, 118) << "11/6 replaced the 32/1 emotion";
  EXPECT_EQ(npc_.Action, kPoseRow);
  EXPECT_EQ(Other().PoseOn, 1) << "32/2 posed the table player";
  EXPECT_EQ(Other().ActionRow, 31);
  EXPECT_EQ(Other().Action, Other().ActionBase(31));
  EXPECT_EQ(Local().PoseOn, 0);
  EXPECT_EQ(ErrorLines(), 0u);
  size_t slotLines = 0;
  for (const std::string& line : log_) slotLines += line.find("outside 1..100") != std::string::npos;
  EXPECT_EQ(slotLines, 1u);
}

TEST_F(PersonWireTest, AnEmotionWhileTheLocalPlayerFightsIsLeftToTheFight) {
  Local().FightState = 1;
  Start(LoopbackScript().Send(Wire(32, 1).U32(kOtherId).U8(7).Body()));
  RunFrames([&] { return server_->Done(); });
  RunFrames([] { return false; }, 30);
  EXPECT_EQ(Other().EmotionNo, 0);
}

// A pose record cut short: the whole ones before it are applied, then the
// fault is logged.
TEST_F(PersonWireTest, ACutPoseRecordFaultsAfterTheWholeOnes) {
  Start(LoopbackScript().Send(Wire(32, 2).U32(kOtherId).U8(27).U32(kLocalId).Body()));
  ASSERT_TRUE(RunFrames([&] { return Other().PoseOn != 0; })) << Transcript();
  RunFrames([&] { return server_->Done(); });
  RunFrames([] { return false; }, 5);
  EXPECT_EQ(Other().ActionRow, 27);
  EXPECT_EQ(ErrorLines(), 1u);
}

TEST_F(PersonWireTest, WornItemMessagesDressTheTablePlayer) {
  actors::RegisterWornEquipMessages(protocol_);
  sprites_.Item(77)[46] = 1;   // a hat
  sprites_.Item(78)[46] = 17;  // a kind-17 extra item
  Other().MainEquip[2].ItemId = 5;
  // 5/0 with an odd trailing byte; 5/31 with a slot past 12 and a cut record.
  Start(LoopbackScript()
            .Send(Wire(5, 0).U32(kOtherId).U16(77).U8(9).Body())
            .Send(Wire(5, 31).U32(kOtherId).U16(78).U8(7).U16(78).U8(200).U16(78).Body()));
  ASSERT_TRUE(RunFrames([&] { return Other().ExtraEquip[7].ItemId == 78; })) << Transcript();
  EXPECT_EQ(Other().MainEquip[1].ItemId, 77);
  EXPECT_EQ(Other().MainEquip[2].ItemId, 0);
  EXPECT_EQ(ErrorLines(), 0u);
}

// A throw from the server (23/249) turns the table player towards its
// target and starts the throw; one thrown by nobody known changes nothing.
TEST_F(PersonWireTest, AThrowFromTheServerTurnsItsThrower) {
  Other().SetPosition(500, 400);
  Other().SetAction(8);
  Local().SetPosition(300, 300);
  Start(LoopbackScript()
            .Send(net::ThrowAt{2, kOtherId + 1, 100, 100}.Encode())
            .Send(net::ThrowAt{2, kOtherId, 900, 400}.Encode()));
  ASSERT_TRUE(RunFrames([&] { return Other().SpotState != 0; })) << Transcript();
  EXPECT_EQ(Other().SpotState, 2);
  EXPECT_EQ(Other().ActionRow, 35) << "facing right";
  EXPECT_EQ(Local().SpotState, 0);
  EXPECT_EQ(ErrorLines(), 0u);
}

// A walking local player stops (6/2) before the pose goes out with its row;
// ending it sends 32/3; a refused pose sends nothing.
TEST_F(PersonWireTest, TheLocalPlayersPoseMessagesAreByteExact) {
  actors::THuman& me = Local();
  me.MapX = 200, me.MapY = 120;
  me.TargetX = 260, me.TargetY = 120;
  me.Standing = 0;
  me.WalkFacing = 6;
  me.ActionRow = 6, me.Action = 0;
  platform::ScriptRandom({17});
  const uint8_t check = static_cast<uint8_t>((kLocalId ^ (kLocalId >> 8)) & 0xFF);
  Start(LoopbackScript()
            .Expect(BodyPattern::Exact(Wire(6, 2).U8(6).U16(200).U16(120).U8(check).U8(17).Body()))
            .Expect(BodyPattern::Exact(Wire(32, 2).U8(27).Body()))
            .Expect(BodyPattern::Exact(Wire(32, 3).Body()))
            .Close());
  me.StartPose(26, 255);
  EXPECT_EQ(me.ActionRow, 27) << "facing 6 takes the right-hand row";
  EXPECT_EQ(me.Standing, 1);
  me.WorkUtensilNo = 4;  // refused at a utensil: nothing sent
  me.StartPose(28, 255);
  me.EndPose();
  EXPECT_EQ(me.PoseOn, 0);
  me.EndPose();  // no pose: nothing more
  ASSERT_TRUE(RunFrames([&] { return server_->Done(); })) << Transcript();
  EXPECT_TRUE(server_->Passed()) << Transcript();
}

}  // namespace
}  // namespace shell
