// The persons the server places in the scene: the local player's own record,
// other players coming into view, the teleports and the entered-world message,
// over the program's own persons and local player.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <utility>

#include "community/friends/icq_list.h"

#include "actors/dress/look_pattern.h"
#include "guild/army/army_list.h"
#include "guild/organ_manage.h"
#include "net/messages/road/login_notice_messages.h"
#include "net/messages/scene/scene_change_messages.h"
#include "net/messages/scene/scene_presence_messages.h"
#include "player/base_player.h"
#include "seams/crafting.h"
#include "seams/housing.h"
#include "seams/housing_utensils.h"
#include "tests/shell/road/road_fixture.h"

namespace shell::roadtest {
namespace {

using net::OwnSceneRecord;
using net::TeleportPlacement;

class SceneTest : public RoadFixture {
 protected:
  // A role entered: the scene entry keeps the player's id.
  SceneTest() {
    Me().Id = 7000;
    control.RoleEntered = 1;
  }

  static OwnSceneRecord OwnRecord(uint32_t id) {
    OwnSceneRecord rec;
    rec.Id = id;
    rec.BodyKind = 3;
    rec.Scene = 10101;
    rec.X = 640;
    rec.Y = 480;
    rec.LookA = 1;
    rec.LookB = 2;
    rec.LookC = 0x33;
    rec.LookCode1 = 123456789;
    rec.LookCode2 = 42;
    rec.Equipment = {21001, 300};
    rec.SecondSet = {{500, 4}};
    rec.WorldValue = 9;
    rec.WorldByteA = 3;
    rec.WorldByteB = 12;
    rec.Name = std::string(20, 'n');
    rec.Profile = std::string(20, 'p');
    rec.Settings = {2, 3, 4, 5};
    return rec;
  }
  // The equipment the record stored, as "position:item:icon".
  std::vector<std::string> StoredEquip() {
    std::vector<std::string> out;
    for (std::size_t i = 1; i < Me().MainEquip.size(); ++i)
      if (Me().MainEquip[i].ItemId)
        out.push_back(std::to_string(i) + ":" + std::to_string(Me().MainEquip[i].ItemId) + ":" +
                      std::to_string(Me().MainEquip[i].PicIndex));
    for (std::size_t i = 1; i < Me().ExtraEquip.size(); ++i)
      if (Me().ExtraEquip[i].ItemId)
        out.push_back("second " + std::to_string(i) + ":" + std::to_string(Me().ExtraEquip[i].ItemId));
    return out;
  }
  void ExpectLooks(int bodyKind, int lookA, int lookB, int lookC) {
    EXPECT_EQ(Me().BodyKind, bodyKind);
    EXPECT_EQ(Me().LookNo, lookA);
    EXPECT_EQ(Me().SecondLookNo, lookB);
    EXPECT_EQ(Me().ExtraLookNo, lookC);
  }
};

TEST_F(SceneTest, OwnRecordEntersTheWorld) {
  int32_t atEnterX = 0, viewAtEnter = -1;
  fakes.OnEnterScene = [&] {
    atEnterX = Me().MapX;
    viewAtEnter = world.Map()->ViewX;
  };
  decltype(Me().LookPattern) pattern = Me().LookPattern;
  Me().AppearDone = true;  // the light of the last scene has ended
  ASSERT_TRUE(Receive(OwnRecord(7000).Encode()));
  EXPECT_FALSE(Me().AppearDone) << "the arrival light is armed again";
  ExpectLooks(3, 1, 2, 0x33);
  EXPECT_EQ(Me().SceneNo, 10101);
  // The road is not given the item icons yet: each slot holds none (-1).
  EXPECT_EQ(StoredEquip(), (std::vector<std::string>{"1:21001:-1", "6:300:-1", "second 4:500"}));
  EXPECT_EQ(Me().Name, std::string(17, 'n'));
  // The world values that 37/1, 37/2 and 37/6 change later.
  EXPECT_EQ((std::tuple{Me().TeamPkScore, Me().TeamPkRank, Me().ChallengeWins}),
            (std::tuple{int16_t{9}, uint8_t{3}, uint8_t{12}}));
  // The community window that shows the profile text is not built.
  EXPECT_FALSE(calls.Called("emotion profile " + std::string(14, 'p')));
  actors::SeparatePatt(pattern, 123456789, 1, 255);
  actors::SeparatePatt(pattern, 42, 5, 255);
  EXPECT_EQ(Me().LookPattern, pattern);
  // Placed before the scene entry, the view centred after it.
  EXPECT_EQ(atEnterX, 640);
  EXPECT_EQ(viewAtEnter, 0);
  EXPECT_NE(world.Map()->ViewX, 0);
  EXPECT_EQ(Me().MapX, 640);
  EXPECT_EQ(Me().MapY, 480);
  EXPECT_EQ(clock.TickCount(), 50u);
}

TEST_F(SceneTest, OwnRecordOfALargerIdAndOfStaff) {
  // The id compares as its normalised number.
  Receive(OwnRecord(4500000 + 7000).Encode());
  EXPECT_EQ(Me().Id, 4507000);
  EXPECT_EQ(Me().AccountNo, 4507000);

  Me().Id = 150;
  Receive(OwnRecord(150).Encode());
  ExpectLooks(0, 84, 2, 206);
}

TEST_F(SceneTest, OwnRecordCutShortKeepsItsWholeItemsThenFaults) {
  const std::string whole = OwnRecord(7000).Encode();
  // Cut inside the first list, inside the second list, and in the tail.
  for (std::size_t size : {std::size_t{26}, std::size_t{30}, whole.size() - 1}) {
    SCOPED_TRACE(size);
    Me().MainEquip = {};
    Me().ExtraEquip = {};
    Me().LookNo = 0;
    calls.Calls.clear();
    Log.clear();
    EXPECT_FALSE(Receive(whole.substr(0, size)));
    EXPECT_EQ(ErrorLines(), 1);
    ExpectLooks(3, 1, 2, 0x33);
    const std::size_t items = size == 26 ? 1 : size == 30 ? 2 : 3;
    EXPECT_EQ(StoredEquip().size(), items);
    EXPECT_FALSE(calls.Called("enter scene"));
  }
  // A head cut before look value C stores nothing.
  Me().LookNo = 0;
  EXPECT_FALSE(Receive(whole.substr(0, 14)));
  EXPECT_EQ(Me().LookNo, 0);
}

// A group-3 or group-4 record of another player, placed at 100,200 with the
// profile byte 9 as its last byte.
std::string OtherRecordBody(uint32_t id, uint16_t scene, uint8_t group) {
  net::BodyWriter record(group);
  record.U32(id).U8(3).U8(0).U8(1).U16(scene).U16(100).U16(200).U8(0).U8(0).U8(0).U32(0).U32(0).U8(0).U8(0);
  record.U16(0).U8(0).U8(0).U8(0).U8(0).U8(0).LenText("x").LenText("").U32(0).U8(0).U8(0).U8(0).U8(9);
  return record.Take();
}

// A member coming into view lights his row of the shown member list.
TEST_F(SceneTest, AMemberComingIntoViewRefreshesTheShownMemberList) {
  Me().SceneNo = 10101;
  guild::TNB_OrganManage organs;
  organs.OrgMemberCount = 1;
  organs.OrgMembers[1].Id = 60;
  guild::TQo_ArmyList members;
  members.Show();
  ASSERT_EQ(members.RowOnline[1], 0);
  ASSERT_TRUE(Receive(OtherRecordBody(60, 10101, net::MsgSceneEnter)));
  EXPECT_EQ(members.RowOnline[1], 1);
}

TEST_F(SceneTest, OtherPlayersComeIntoView) {
  Me().SceneNo = 10101;
  community::TQD_ICQList list;
  net::FriendRecord friend60;
  friend60.Id = 60;
  list.AddFriendFromMsg(friend60);
  ASSERT_EQ(list.Presence[1], 0);
  ASSERT_TRUE(Receive(OtherRecordBody(60, 10101, net::MsgSceneEnter)));
  const int32_t slot = People().FindPlayerSlot(60);
  ASSERT_GT(slot, 0);
  EXPECT_NE(Cache().FindPlayer(60), nullptr);
  EXPECT_EQ(list.Presence[1], 1) << "the friend's row is refreshed, shown or not";
  EXPECT_TRUE(calls.Calls.empty());
  EXPECT_EQ(People().InViewCount, 1);
  EXPECT_EQ(People().Player(slot)->MapX, 100);
  EXPECT_EQ(People().Player(slot)->MapY, 200);
  EXPECT_EQ(People().Player(slot)->FateNumber, 9) << "the record's last byte";

  // A staff player appearing is placed like any other.
  calls.Calls.clear();
  ASSERT_EQ(People().Player(slot)->BodyKind, 3);
  ASSERT_TRUE(Receive(OtherRecordBody(120, 10101, net::MsgHumanAppear)));
  const int32_t staff = People().FindPlayerSlot(120);
  ASSERT_GT(staff, 0);
  EXPECT_EQ(People().Player(staff)->MapX, 100);
  EXPECT_EQ(People().InViewCount, 2);
  EXPECT_TRUE(calls.Calls.empty());

  // Another scene: cached, placed nowhere.
  calls.Calls.clear();
  ASSERT_TRUE(Receive(OtherRecordBody(61, 10102, net::MsgHumanAppear)));
  EXPECT_NE(Cache().FindPlayer(61), nullptr);
  EXPECT_EQ(People().FindPlayerSlot(61), 0);
  EXPECT_TRUE(calls.Calls.empty());
}

// However another player came into view, he leaves it when he goes offline
// (1/1), and the count of those in view follows.
TEST_F(SceneTest, APlayerInViewLeavesItWhenHeGoesOffline) {
  Me().SceneNo = 10101;
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"scene entry", [&] { ASSERT_TRUE(Receive(OtherRecordBody(60, 10101, net::MsgSceneEnter))); }},
      {"appearing", [&] { ASSERT_TRUE(Receive(OtherRecordBody(60, 10101, net::MsgHumanAppear))); }},
      {"teleported in from the cache",
       [&] {
         CachePlayer(60, "x");
         ASSERT_TRUE(Receive(TeleportPlacement{60, 10101, 30, 40, std::nullopt}.Encode()));
       }},
  };
  for (const auto& [what, comeIn] : cases) {
    SCOPED_TRACE(what);
    People().InViewCount = 1;
    comeIn();
    ASSERT_GT(People().FindPlayerSlot(60), 0);
    const int32_t inView = People().InViewCount;
    ASSERT_TRUE(Receive(net::HumanOffline{60}.Encode()));
    EXPECT_EQ(People().FindPlayerSlot(60), 0);
    EXPECT_EQ(People().PresentCount(), 0);
    EXPECT_EQ(People().InViewCount, inView - 1);
  }
}

// Wherever the server places another player, his partners come along: the
// partner he has stands beside him, not at its old place, and a partner who
// joins later takes its place beside him too.
TEST_F(SceneTest, AnotherPlayersPartnersStandBesideHimWhereverHeIsPlaced) {
  struct PlacedCase {
    const char* name;
    std::string body;
    TPoint at;
  };
  const std::vector<PlacedCase> cases = {
      {"scene entry", OtherRecordBody(60, 10101, net::MsgSceneEnter), {100, 200}},
      {"appearing", OtherRecordBody(60, 10101, net::MsgHumanAppear), {100, 200}},
      {"teleport", TeleportPlacement{60, 10101, 30, 40, std::nullopt}.Encode(), {30, 40}},
      {"scene change", net::SceneChange{60, 10101, 700, 500, 0, {}, false}.Encode(), {700, 500}},
  };
  for (const PlacedCase& c : cases) {
    SCOPED_TRACE(c.name);
    Me().SceneNo = 10101;
    CachePlayer(60, "x", 2);
    auto* other = dynamic_cast<player::TBasePlayer*>(People().Player(2));
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(other->AddPartner(5001), 1);
    actors::TFollowNpc* partner = other->FollowerRow(1);
    ASSERT_NE(partner, nullptr);
    partner->MapX = partner->MapY = 900;
    ASSERT_TRUE(Receive(c.body));
    ASSERT_EQ(People().FindPlayerSlot(60), 2);
    EXPECT_EQ((TPoint{other->MapX, other->MapY}), c.at);
    const actors::TFollowNpc* later = other->FollowerRow(2);
    ASSERT_NE(later, nullptr);
    for (const actors::TFollowNpc* f : {static_cast<const actors::TFollowNpc*>(partner), later}) {
      EXPECT_TRUE(f->MapX >= c.at.X && f->MapX < c.at.X + 30 && f->MapY >= c.at.Y && f->MapY < c.at.Y + 30)
          << f->MapX << "," << f->MapY;
    }
    People().RemovePlayer(2);
  }
}

// A player of a staff id is drawn with the staff figure (body kind 0, look
// value C 206) however the server places him; another keeps his record's.
TEST_F(SceneTest, AStaffPlayerTakesTheStaffFigureWhereverHeIsPlaced) {
  struct StaffCase {
    const char* name;
    uint32_t id;
    std::string body;
    int bodyKind, lookC;
  };
  const std::vector<StaffCase> cases = {
      {"scene entry", 120, OtherRecordBody(120, 10101, net::MsgSceneEnter), 0, 206},
      {"appearing", 120, OtherRecordBody(120, 10101, net::MsgHumanAppear), 0, 206},
      {"teleport", 120, TeleportPlacement{120, 10101, 30, 40, std::nullopt}.Encode(), 0, 206},
      {"scene change", 120, net::SceneChange{120, 10101, 700, 500, 0, {}, false}.Encode(), 0, 206},
      {"another's teleport", 60, TeleportPlacement{60, 10101, 30, 40, std::nullopt}.Encode(), 3, 0},
      {"another's scene change", 60, net::SceneChange{60, 10101, 700, 500, 0, {}, false}.Encode(), 3, 0},
  };
  for (const StaffCase& c : cases) {
    SCOPED_TRACE(c.name);
    Me().SceneNo = 10101;
    CachePlayer(c.id, "x", 2);
    ASSERT_TRUE(Receive(c.body));
    ASSERT_EQ(People().FindPlayerSlot(static_cast<int32_t>(c.id)), 2);
    EXPECT_EQ(People().Player(2)->BodyKind, c.bodyKind);
    EXPECT_EQ(People().Player(2)->ExtraLookNo, c.lookC);
    People().RemovePlayer(2);
  }
}

// A player entering the scene (group 3) shows his arrival light again, one
// who was in view already (group 4) has it counted as shown, whatever the
// light of his slot did before.
TEST_F(SceneTest, TheArrivalLightShowsForAnEntryAndNotForOneThereAlready) {
  struct LightCase {
    uint8_t group;
    bool doneBefore, doneAfter;
  };
  const LightCase cases[] = {
      {net::MsgSceneEnter, true, false},
      {net::MsgHumanAppear, false, true},
  };
  for (const LightCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.group));
    Me().SceneNo = 10101;
    CachePlayer(60, "x", 2);
    auto* other = dynamic_cast<player::TBasePlayer*>(People().Player(2));
    ASSERT_NE(other, nullptr);
    other->AppearDone = c.doneBefore;
    ASSERT_TRUE(Receive(OtherRecordBody(60, 10101, c.group)));
    ASSERT_EQ(People().FindPlayerSlot(60), 2);
    EXPECT_EQ(other->AppearDone, c.doneAfter);
    People().RemovePlayer(2);
  }
}

TEST_F(SceneTest, TeleportOfTheLocalPlayer) {
  // An ordinary scene does not complete a scene change.
  Me().PathLen = 3;
  Receive(TeleportPlacement{7000, 10101, 1000, 1000, std::nullopt}.Encode());
  EXPECT_EQ(Me().PathLen, 0);
  EXPECT_EQ(Me().MapX, 1000);
  EXPECT_EQ(Me().SceneNo, 10101);
  const int32_t view = world.Map()->ViewX;
  EXPECT_NE(view, 0);
  world.Map()->CenterView(1000, 1000);
  EXPECT_EQ(world.Map()->ViewX, view) << "the view centred on the player";
  EXPECT_TRUE(sink.Bodies.empty());

  // A home scene in house display mode 5 leaves the change unmarked.
  calls.Calls.clear();
  Receive(TeleportPlacement{7000, 63600, 30, 40, 5}.Encode());
  EXPECT_FALSE(events.SceneChangePending);
  EXPECT_EQ(Me().RoomByte, 5);
  EXPECT_TRUE(sink.Bodies.empty());

  // Mode 0 completes the change with the last scene change's values.
  events.PendingScene = 10101;
  Receive(TeleportPlacement{7000, 63600, 30, 40, 0}.Encode());
  EXPECT_EQ(sink.Bodies, std::vector<std::string>{Bytes({12, 1})});
  EXPECT_TRUE(calls.Called("scene entry  10101 0,0 mode 0")) << "the scene change has no scene table: no name";

  // A home scene without its house display mode byte faults.
  EXPECT_FALSE(Receive(TeleportPlacement{7000, 63600, 30, 40, std::nullopt}.Encode()));
}

TEST_F(SceneTest, TeleportOfAnotherPlayer) {
  CachePlayer(60, "x", 2);
  Receive(TeleportPlacement{60, 63600, 30, 40, 6}.Encode());
  EXPECT_EQ(People().FindPlayerSlot(60), 2);
  EXPECT_EQ(People().Player(2)->MapX, 30);
  EXPECT_EQ(People().Player(2)->MapY, 40);
  EXPECT_EQ(People().Player(2)->RoomByte, 6);
  EXPECT_TRUE(calls.Calls.empty());
  const std::string request = net::TeleportRequest{1, 2, 3}.Encode();
  EXPECT_EQ(net::TeleportRequest::Decode(net::BodyReader(request)).Y, 3);
  net::SendTeleportRequest({10101, 0x1234, 5});
  EXPECT_EQ(sink.Bodies.back(), Bytes({7, 0x75, 0x27, 0x34, 0x12, 5, 0}));
}

// Entering the world answers with the fishing stop, one 23/54 and nothing
// more, and looks at the scene's hot springs again.
TEST_F(SceneTest, EnteringTheWorldStopsFishingOnce) {
  People().ShowActors = 0;
  Me().Fishing = 1;
  Me().SceneNo = 11034;
  EXPECT_TRUE(Receive(Bytes({5, 4})));
  EXPECT_EQ(sink.Bodies, std::vector<std::string>{Bytes({23, 54})});
  EXPECT_EQ(Me().Fishing, 0);
  EXPECT_EQ(Me().HotSpringScene, 1);
  EXPECT_EQ(People().ShowActors, 1);
  Me().SceneNo = 10001;
  EXPECT_TRUE(Receive(Bytes({5, 4})));
  EXPECT_EQ(Me().HotSpringScene, 0);
}

// Entering the own home counts its furniture's bits afresh, whatever was
// worked out before; another's home keeps what the player had.
TEST_F(SceneTest, EnteringTheOwnHomeCountsItsFurnitureAgain) {
  struct House final : seams::Housing, seams::HousingUtensils {
    uint32_t Owner = 0;
    uint32_t HouseOwnerId() override { return Owner; }
    uint16_t FindFurniture(uint16_t itemId) override { return itemId == 39007 || itemId == 37202 ? 3 : 0; }
  } house;
  base::ScopedService<seams::Housing> housingScope{house};
  base::ScopedService<seams::HousingUtensils> utensilsScope{house};
  struct Case {
    const char* Name;
    uint16_t Scene;
    bool Own;
    uint8_t Bits;
  };
  for (const Case& c : {Case{"the own home", 63600, true, 2 | 8}, Case{"another's home", 63600, false, 1},
                        Case{"the own home's owner outside it", 10001, true, 1}}) {
    SCOPED_TRACE(c.Name);
    Me().SceneNo = c.Scene;
    house.Owner = c.Own ? static_cast<uint32_t>(Me().Id) : static_cast<uint32_t>(Me().Id) + 1;
    Me().FurnitureBitsCached = true;
    Me().FurnitureEffectBits = 1;
    EXPECT_TRUE(Receive(Bytes({5, 4})));
    EXPECT_EQ(Me().FurnitureEffectBits, c.Bits);
    EXPECT_TRUE(Me().FurnitureBitsCached);
  }
}

// Every entered-world message names the place the player stands in: the
// first after a login as the one after a scene change.
TEST_F(SceneTest, EveryEntryIntoTheWorldNamesThePlace) {
  struct Effects final : seams::Crafting {
    int Stopped = 0;
    void StopScreenEffect() override { ++Stopped; }
  } effects;
  base::ScopedService<seams::Crafting> scope{effects};
  EXPECT_TRUE(Receive(Bytes({5, 4})));
  EXPECT_EQ(effects.Stopped, 1) << "the arrival begins by stopping the screen effect";
  EXPECT_TRUE(Receive(Bytes({5, 4})));
  EXPECT_EQ(effects.Stopped, 2);
}

// Automatic play is prepared by the first world entry after a login only:
// scene changes leave it alone, and a logout makes the next entry a first one
// again.
TEST_F(SceneTest, OnlyTheFirstEntryAfterALoginPreparesAutomaticPlay) {
  EXPECT_TRUE(Receive(Bytes({5, 4})));
  EXPECT_EQ(People().EnteredWorldFlag, 1);
  People().EnteredWorldFlag = 2;  // a second entry would set it back to 1
  EXPECT_TRUE(Receive(Bytes({5, 4})));
  EXPECT_EQ(People().EnteredWorldFlag, 2);
  People().RenewLocalPlayer();
  EXPECT_TRUE(Receive(Bytes({5, 4})));
  EXPECT_EQ(People().EnteredWorldFlag, 1);
}

}  // namespace
}  // namespace shell::roadtest
