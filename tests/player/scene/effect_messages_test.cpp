// The effect messages reach the manager's local player or the player of the
// table they name, and the walk orders end the player's work through its
// seam, with the real seams of the actors and the player installed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/people_seam.h"
#include "base/service.h"
#include "net/message_groups.h"
#include "net/messages/community/alliance_marriage_messages.h"
#include "net/messages/community/organisation_messages.h"
#include "net/messages/items/equipment_messages.h"
#include "net/messages/player/feature_messages.h"
#include "net/messages/simple_records.h"
#include "net/protocol.h"
#include "platform/devices/surface.h"
#include "platform/system/clock.h"
#include "player/local_player_seam.h"
#include "player/partners/partner_equip_messages.h"
#include "player/player.h"
#include "player/players.h"
#include "player/scene/effect_messages.h"
#include "seams/player_scene.h"
#include "seams/player_values.h"
#include "seams/player_vehicles.h"
#include "testkit/test_roots.h"
#include "tests/actors/sprite_support.h"
#include "world/world_objects.h"

namespace player::test {
namespace {

// Keeps each sent body, in order of sending, so a test can check both how many messages went out
// and their exact bytes.
class EffectMessagesQueue final : public net::OutgoingSink {
 public:
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  std::vector<std::string> Bodies;
};

// Member order matters here: clock_ is built before scopedClock_ and surface_ before world_,
// because the later one takes the earlier in its initialiser. The tests tell persons apart by id:
// 77 is the local player, 99 is given to row 5 where a test needs a second player, and 1234
// belongs to nobody.
class EffectMessagesTest : public ::testing::Test {
 protected:
  EffectMessagesTest() {
    actors::InstallPeopleSeams(seams_, world_, [] { return nullptr; });
    // Must be set before the next line, which dereferences it, and before Local() is first used.
    manager_ = actors::HumManage();
    InstallPlayerSeams(seams_, *manager_);
    RegisterEffectMessages(connect_);
    RegisterPartnerEquipMessages(connect_);
    net::RegisterOrganisationMessages(connect_);
    // Catches what the player's code sends, so that WalkOrdersEndTheWorkThroughThePlayersSeam can
    // read it from queue_.Bodies.
    connect_.SetOutgoingSink(&queue_);
    net::SetFConnect(&connect_);
    net::ServerChosen = true;
    Local().Id = 77;
  }
  // The connection and the chosen flag are global, so both are put back here. The destructor body
  // runs before the members are destroyed, so the global pointer is gone while connect_ still
  // exists.
  ~EffectMessagesTest() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
  }
  TPlayer& Local() { return LocalPlayerOf(*manager_); }

  platform::TestClock clock_{5000};
  platform::ScopedClock scopedClock_{clock_};
  testkit::LogCapture log_;
  platform::Surface surface_{800, 600};
  world::TWorld world_{surface_};
  base::ServiceSet seams_;
  actors::THumManage* manager_ = nullptr;
  net::TFConnect connect_;
  EffectMessagesQueue queue_;
};

// The body carries no person id, so the effect can only go to the local player. The clock stands
// still between the two messages, so the second adds a full 60000 ms to the first: 60000 + 60000 =
// 120000.
TEST_F(EffectMessagesTest, TheAuraMessageStartsAndLengthensTheLocalPlayersAura) {
  connect_.DispatchMsg(net::BareBody{net::MsgItem, 38}.Encode());
  EXPECT_TRUE(Local().AuraActive);
  EXPECT_EQ(Local().AuraDuration, 60000u);
  connect_.DispatchMsg(net::BareBody{net::MsgItem, 38}.Encode());
  EXPECT_EQ(Local().AuraDuration, 120000u);
}

TEST_F(EffectMessagesTest, TheFireworkMessageStartsTheRocketOverThePersonItNames) {
  actors::THuman& other = manager_->EnsurePlayer(5);
  // Gives the player of row 5 the id 99, by which the second case's message finds him in the
  // table.
  manager_->SetPlayerId(5, 99);
  manager_->UpdateCount();
  // EnsurePlayer returns a THuman, while RocketOn is read through TBasePlayer. The pointer form of
  // the cast gives null on a mismatch, which the next line turns into a test failure before
  // anything is dereferenced.
  auto* otherPlayer = dynamic_cast<TBasePlayer*>(&other);
  ASSERT_NE(otherPlayer, nullptr);
  // local and table say whose rocket is expected to start. The last body keeps 7 bytes: two of
  // message numbers, four of id and the one after it, so the record ends before its last byte and
  // must start nothing.
  struct Case {
    std::string body;
    bool local, table;
  };
  const Case cases[] = {
      {net::RocketFirework{77, 1, 2}.Encode(), true, false},
      {net::RocketFirework{99, 2, 0}.Encode(), false, true},
      {net::RocketFirework{1234, 1, 1}.Encode(), false, false},             // nobody in view
      {net::RocketFirework{77, 1, 2}.Encode().substr(0, 7), false, false},  // cut before the burst byte
  };
  for (const Case& c : cases) {
    // Cleared before each case, since a rocket started by an earlier message would otherwise still
    // show in the flags of the later ones.
    Local().RocketOn = otherPlayer->RocketOn = false;
    Local().FireworkInUse = false;
    connect_.DispatchMsg(c.body);
    EXPECT_EQ(Local().RocketOn, c.local) << c.body.size();
    // FireworkInUse belongs to the local player's own items: a rocket over player 99 must leave it
    // false.
    EXPECT_EQ(Local().FireworkInUse, c.local);
    EXPECT_EQ(otherPlayer->RocketOn, c.table);
  }
  // Only the first case starts a rocket over the local player, so this still reads the position
  // taken then, his own MapX.
  EXPECT_EQ(Local().RocketX, Local().MapX);
}

// The local player's firework items are free again whenever a firework
// ends, another player's too.
TEST_F(EffectMessagesTest, AnotherPlayersFireworkEndingClearsTheLocalFlag) {
  connect_.DispatchMsg(net::RocketFirework{77, 1, 1}.Encode());
  ASSERT_TRUE(Local().FireworkInUse);
  // This player is built directly and is not in the manager's table, so the flag on the local
  // player has to be cleared by the ending itself and not by a lookup of whose firework it was.
  TPlayers other(5, nullptr);
  other.StartRocketFirework(1, 5);
  other.DrawRocketFirework();
  // Shows that a single draw has already ended the firework; without that, the next check would
  // say nothing about endings.
  EXPECT_FALSE(other.RocketOn);
  EXPECT_FALSE(Local().FireworkInUse);
}

// The order is given twice but one message is expected: the first call ends the work and tells the
// server, and the second finds none left to end. The size is asserted first because Bodies[0] is
// read next.
TEST_F(EffectMessagesTest, WalkOrdersEndTheWorkThroughThePlayersSeam) {
  Local().VillageJobKind = 2;
  seams::PlayerScene& playerScene = base::Service<seams::PlayerScene>();
  playerScene.CancelOrgSelections();
  playerScene.CancelOrgSelections();
  ASSERT_EQ(queue_.Bodies.size(), 1u);
  EXPECT_EQ(queue_.Bodies[0], std::string("\x27\x32", 2));  // 39/50
}

// Follows the flag through both entrances: the player's own BeginTeleportEffect raises it, and the
// seam then reports it and starts the effect again as an arrival.
TEST_F(EffectMessagesTest, TheSceneChangeRestartsTheTeleportWhileItsRequestIsPending) {
  seams::PlayerScene& seam = base::Service<seams::PlayerScene>();
  EXPECT_FALSE(seam.TeleportEffectFlag());
  Local().BeginTeleportEffect(false);
  EXPECT_TRUE(seam.TeleportEffectFlag());
  seam.BeginTeleportEffect(1, 0);
  EXPECT_TRUE(Local().TeleportArrival);
  // The vehicle seam reads the same local player, so an item id written to his field comes
  // straight back as the fuel item.
  Local().VehicleItemId = 48006;
  EXPECT_EQ(base::Service<seams::PlayerVehicles>().FuelItem(), 48006);
}

// 23/41 switches the camp light the actor manager draws (and the labels it
// hides) through the player's seam.
TEST_F(EffectMessagesTest, TheCampFlagFollowsTwentyThreeFortyOne) {
  seams::PlayerValues& values = base::Service<seams::PlayerValues>();
  // The expected state flips with each row, so every message has to change something. Of the
  // values tried, 1 switches the light on, while 2 and 0 both switch it off.
  const struct {
    uint8_t Value;
    bool Camping;
  } cases[] = {{1, true}, {2, false}, {1, true}, {0, false}};
  for (const auto& c : cases) {
    connect_.DispatchMsg(net::ByteBody{net::MsgItem, 41, c.Value}.Encode());
    EXPECT_EQ(values.Camping(), c.Camping) << int(c.Value);
  }
  // GuestWar has no message here; the seam simply passes on the field of the local player.
  Local().GuestWar = 3;
  EXPECT_EQ(values.GuestWar(), 3);
}

// 23/55: a colour byte per place from 1 on; four bytes do nothing and a
// byte of 249..254 ends the list there. Another player's places the same.
TEST_F(EffectMessagesTest, FireworksTakeOnePlacePerColourUpToAStopByte) {
  actors::THuman& other = manager_->EnsurePlayer(5);
  manager_->SetPlayerId(5, 99);
  manager_->UpdateCount();
  auto& otherPlayer = dynamic_cast<TBasePlayer&>(other);
  // The rows build on each other, as nothing is reset between them. After 5, 6, 7 the second list
  // stops at 0xfa (250), which leaves 5 in place 1 and empties places 2 and 3. The third row must
  // then still find that 5, and the last must still find the 9 given to player 99.
  const struct {
    uint32_t Id;
    std::string Colours;
    std::array<uint8_t, 4> Expected;  // places 1..3, 0 unused
  } cases[] = {
      {77, "\x05\x06\x07", {0, 5, 6, 7}},
      {77, std::string("\x05\xfa\x07", 3), {0, 5, 0, 0}},
      {77, "\x01\x02\x03\x04", {0, 5, 0, 0}},  // four: the places stay as they were
      {99, "\x09", {0, 9, 0, 0}},
      {1234, "\x08", {0, 9, 0, 0}},  // nobody in view
  };
  for (const auto& c : cases) {
    connect_.DispatchMsg(net::PersonFireworks{c.Id, c.Colours}.Encode());
    // Id 1234 matches nobody, so its row looks at the other player, whose places must not have
    // moved.
    const TBasePlayer& shown = c.Id == 77 ? static_cast<TBasePlayer&>(Local()) : otherPlayer;
    EXPECT_EQ(shown.FireworkColour, c.Expected) << c.Id << " " << c.Colours.size();
  }
}

TEST_F(EffectMessagesTest, TheWaitSignShowsAndHidesByItsStateByte) {
  // State 1 and 3 show the sign and 2 hides it. The cut body comes after the hiding one, so a sign
  // wrongly shown by it would be noticed; its 6 bytes are the two message numbers and the id.
  const struct {
    std::string Body;
    bool Shown;
  } cases[] = {
      {net::IdByteBody{net::MsgEvent, 44, 77, 1}.Encode(), true},
      {net::IdByteBody{net::MsgEvent, 44, 77, 3}.Encode(), true},
      {net::IdByteBody{net::MsgEvent, 44, 77, 2}.Encode(), false},
      {net::IdByteBody{net::MsgEvent, 44, 77, 1}.Encode().substr(0, 6), false},  // cut before the state
  };
  for (const auto& c : cases) {
    connect_.DispatchMsg(c.Body);
    EXPECT_EQ(Local().WaitSignOn, c.Shown) << c.Body.size();
  }
  EXPECT_EQ(Local().WaitSignFrame, 1);
}

// 23/24 and 23/207 through the wire: member 0 is the player himself, 1..10
// the follower of that row; a kind-17 item at a reserved slot changes nothing.
TEST_F(EffectMessagesTest, ThePartnersWearWhatTheServerPutsOn) {
  actors::test::FakeWorld items;
  // Byte 46 of an item's record is its kind. In the main set the kind picks the place: kind 1
  // lands in MainEquip[1].
  items.Item(3001)[46] = 1;   // a hat
  items.Item(3002)[46] = 17;  // a badge
  net::EquipPutOn put;
  put.Member = 2;
  put.Item.ItemId = 3001;
  put.Item.Wear = 40;
  connect_.DispatchMsg(put.Encode());
  EXPECT_EQ(Local().Followers[2]->MainEquip[1].ItemId, 3001);
  EXPECT_EQ(Local().Followers[2]->MainEquip[1].Wear, 40);
  // The extra set goes by the message's Slot instead. The record put is reused throughout, so
  // fields not set again, such as Member and Wear, keep their last values.
  put.Sub = net::EquipPutOn::kExtraSet;
  put.Item.ItemId = 3002;
  put.Slot = 246;
  connect_.DispatchMsg(put.Encode());
  // The badge was sent to slot 246, so every extra place must still be empty.
  for (const actors::TEquip& e : Local().Followers[2]->ExtraEquip) EXPECT_EQ(e.ItemId, 0);
  put.Slot = 9;
  connect_.DispatchMsg(put.Encode());
  EXPECT_EQ(Local().Followers[2]->ExtraEquip[9].ItemId, 3002);
  // A row above 10 faults in the record: nobody changes.
  std::string bad = put.Encode();
  // Index 2 is the member byte, the first after the two message numbers.
  bad[2] = 11;
  connect_.DispatchMsg(bad);
  EXPECT_EQ(Local().Followers[2]->ExtraEquip[9].ItemId, 3002);

  put.Member = 0;
  // Has to be set back, because put still names the extra set from the steps above.
  put.Sub = net::EquipPutOn::kMainSet;
  put.Item.ItemId = 3001;
  connect_.DispatchMsg(put.Encode());
  EXPECT_EQ(Local().MainEquip[1].ItemId, 3001) << "the player wears it";
  EXPECT_EQ(Local().MainEquip[1].Wear, 40);
  put.Sub = net::EquipPutOn::kExtraSet;
  put.Item.ItemId = 3002;
  put.Slot = 4;
  connect_.DispatchMsg(put.Encode());
  EXPECT_EQ(Local().ExtraEquip[4].ItemId, 3002);
  // Followers[0] may be null, hence the guard. If the row exists, it must not have received the
  // hat meant for the player.
  if (Local().Followers[0]) EXPECT_EQ(Local().Followers[0]->MainEquip[1].ItemId, 0) << "row 0 is not the player";
}

}  // namespace
}  // namespace player::test
