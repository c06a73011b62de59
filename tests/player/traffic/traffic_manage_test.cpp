// The vehicle manager over the real actor manager and local player: the use
// of a vehicle item and its refusals as one table, the click on a placed
// vehicle, the server's vehicle messages and what they leave in the bag and
// on the map, and the broken-down vehicle drawn pixel-exact from pictures the
// test kit writes.
#include "player/traffic/traffic_manage.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/people_seam.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "media/pictures/archives/archive_list.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/partners/partner_messages.h"
#include "net/messages/partners/vehicle_messages.h"
#include "net/messages/simple_records.h"
#include "net/protocol.h"
#include "platform/devices/surface.h"
#include "platform/system/clock.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "player/players.h"
#include "seams/guild.h"
#include "seams/hud.h"
#include "seams/items_role_window.h"
#include "seams/player_vehicles.h"
#include "seams/widgets.h"
#include "testkit/bytes.h"
#include "testkit/effect_pictures.h"
#include "testkit/notice_boxes.h"
#include "testkit/picture_archive_writer.h"
#include "testkit/receive.h"
#include "testkit/table_writer.h"
#include "testkit/test_roots.h"
#include "tests/actors/sprite_support.h"
#include "world/map_object.h"
#include "world/world_objects.h"

namespace player {
namespace {

constexpr int32_t kTrafficManageMe = 1001, kTrafficManageOther = 5000;
constexpr uint16_t kCar = 48007;   // land, two seats
constexpr uint16_t kBoat = 48010;  // water
constexpr uint16_t kSharedBoat = 48016;
constexpr uint16_t kFerry = 48006;  // water, four seats
constexpr uint16_t kBike = 48008;   // one seat
// Scene 100 has a row in the scene table the fixture writes. Scene 300 has none and is known only
// to IsCastleScene.
constexpr uint16_t kPlainScene = 100, kHomeScene = 63501, kCastle = 300;

// Keeps the message bodies in the order they were sent, so a test can check both the bytes and
// that nothing was sent at all.
class TrafficManageQueue final : public net::OutgoingSink {
 public:
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  std::vector<std::string> Bodies;
};

// One object answers for the role window, the HUD and the guild, and records what they were told.
// ShowText overrides nothing: the fixture's NoticeBoxes passes the notices on to it, each with its
// time in milliseconds.
struct TrafficManageNeighbours final : seams::RoleWindow, seams::Hud, seams::Guild {
  void ShowText(const std::string& big5, int32_t ms) { Shown.push_back({big5, ms}); }
  void SetVehicleMark(uint8_t slot, uint8_t mark) override { Marks[slot] = mark; }
  void HideRoleWindow() override { ++RoleHidden; }
  void SetVehiclePicture(int32_t picture) override { VehiclePicture = picture; }
  bool IsCastleScene(uint16_t scene) override { return scene == kCastle; }
  std::vector<std::pair<std::string, int32_t>> Shown;
  std::map<int, uint8_t> Marks;
  int RoleHidden = 0;
  int32_t VehiclePicture = -2;
};

using testkit::Bytes;

// Builds the whole chain a vehicle message runs through: the connection, the handlers, the vehicle
// manager, the actors and the local player. Messages come in through Dispatch, and what the client
// sends back lands in queue.
class TrafficTest : public ::testing::Test {
 public:
  TrafficTest() {
    using testkit::TableRow;
    namespace SceneOff = gamedb::SceneOffset;
    std::vector<TableRow> scenes{TableRow(gamedb::kSceneFormat, {{SceneOff::Id, 10000}}),
                                 TableRow(gamedb::kSceneFormat, {{SceneOff::Id, kPlainScene}})};
    // The scene number is 200 plus its class, so a case that wants class 8 sets SceneNo to 208.
    for (int kind : {3, 8, 9, 11, 14})
      scenes.push_back(TableRow(gamedb::kSceneFormat, {{SceneOff::Id, 200 + kind}, {SceneOff::Class, kind}}));
    roots.Write("Data\\SceneData.Dat", testkit::TableFile(gamedb::kSceneFormat, scenes));
    // An EXPECT, because the ASSERT macros return from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(tables.SceneData.LoadFromFile(roots.Files()));
    world.GameTables = &tables;
    // Gives 48001 to 48019 the fields of a vehicle item. The word at 18 is the id less 40000, so
    // 48007 gets 8007. Item 1001 below gets neither field, which is what the tests use as an item
    // that is no vehicle.
    for (uint16_t id = 48001; id <= 48019; ++id) {
      world.Item(id)[15] = 39;
      actors::test::PutWord(world.Item(id), 18, static_cast<uint16_t>(id - 40000));
    }
    world.Item(1001);  // no vehicle

    std::vector<testkit::ArchiveMember> members;
    // Only these two wreck pictures exist. They are made from cell numbers 0 and 1, so a pixel
    // tells which one was drawn.
    members.emplace_back("48010_B.bmp", testkit::StripBmp(0, 6, 9, 1));
    members.emplace_back("48005_B.bmp", testkit::StripBmp(1, 6, 9, 1));
    roots.Write("pic\\wrecks.Bmg", testkit::WritePictureArchive(members));
    media::RegisterArchive(db.Archives, roots.Files(), "pic\\wrecks.Bmg");
    db.SetBackBuffer(canvas.data());
    db.SetDXDraw({canvas.data(), kWidth, kHeight, kWidth * 2, {}});

    // The map has to exist before OpenGround, which writes straight into its grid.
    map.CreateMap("", {});
    OpenGround();
    // The people seams come first: the actor manager is fetched after them and then handed to the
    // player seams, and Me() works only once people is set.
    actors::InstallPeopleSeams(seams, map, [this] { return &db; });
    people = actors::HumManage();
    InstallPlayerSeams(seams, *people);
    RegisterTrafficMessages(connect);
    net::RegisterPartnerMessages(connect);
    connect.SetOutgoingSink(&queue);
    // The connection and the ServerChosen flag are globals, and the destructor puts both back.
    net::SetFConnect(&connect);
    net::ServerChosen = true;
    Me().Id = kTrafficManageMe;
    Me().SceneNo = kPlainScene;
    Me().MapX = 1000, Me().MapY = 1000;
    // The second player sits in actor slot 2 with id 5000. Tests that need somebody in view use
    // this id, and 777 for somebody who is not.
    people->EnsurePlayer(2);
    people->SetPlayerId(2, kTrafficManageOther);
    people->UpdateCount();
  }
  ~TrafficTest() override {
    net::ServerChosen = false;
    // The global would otherwise point at the connect member after it is destroyed.
    net::SetFConnect(nullptr);
  }

  TPlayer& Me() { return LocalPlayerOf(*people); }
  // Asks for the manager at each call, because RenewTrafficManager replaces it and a kept
  // reference would go stale.
  KP_TTrafficManage& M() { return *TrafficManage(); }
  // Sets only the id and the count. Wear and vehicle state stay as they were, so a table test puts
  // a new TThing into the slot first.
  void Put(int slot, uint16_t id) {
    Me().Bag[static_cast<size_t>(slot)].ItemId = id;
    Me().Bag[static_cast<size_t>(slot)].Count = 1;
  }
  ::testing::AssertionResult Dispatch(const std::string& body) { return testkit::Receive(connect, body); }
  std::string LastNotice() const { return n.Shown.empty() ? "" : n.Shown.back().first; }
  uint16_t At(int32_t x, int32_t y) const { return canvas[static_cast<size_t>(y * kWidth + x)]; }
  // A walk-grid cell of the world map, in the grid's own numbering.
  uint8_t& Cell(int32_t i, int32_t j) { return map.Map()->Grid[static_cast<size_t>(i)][static_cast<size_t>(j)]; }
  // Also wipes the water an earlier case left in the grid.
  void OpenGround() {
    for (auto& column : map.Map()->Grid) column.fill(world::kOpenGround);
  }

  static constexpr int32_t kWidth = 200, kHeight = 200;
  platform::TestClock clock{50000};
  platform::ScopedClock scopedClock{clock};
  actors::test::FakeWorld world;
  testkit::TempRoots roots;
  gamedb::TGameTables tables;
  media::TQo_CachePicDB db{roots.Files(), media::FullMemory};
  std::vector<uint16_t> canvas = std::vector<uint16_t>(kWidth * kHeight, 0);
  platform::Surface surface{16, 16};
  world::TWorld map{surface};
  base::ServiceSet seams;
  TrafficManageNeighbours n;
  // Takes the notices for n, so it stands after n and is destroyed before it.
  testkit::NoticeBoxes s1{n};
  base::ScopedService<seams::RoleWindow> s3{n};
  base::ScopedService<seams::Hud> s4{n};
  base::ScopedService<seams::Guild> s5{n};
  net::TFConnect connect;
  TrafficManageQueue queue;
  // Not owned; set in the constructor once the seams are in place.
  actors::THumManage* people = nullptr;
};

// Each case changes one thing from a setup that would be sent, so its notice can come only from
// the rule it names. The limits are tried from both sides: water 6 and 7 cells away, and wear of
// 1799 and 1800.
TEST_F(TrafficTest, UseVehicleItemRefusesInOrderElsePlacesWith15_9) {
  struct Case {
    const char* what;
    uint16_t item;
    std::function<void(TrafficTest&)> setup;
    const char* notice;  // nullptr: sent
  };
  const Case cases[] = {
      {"plain scene", kCar, [](TrafficTest&) {}, nullptr},
      {"scene type 8", kCar, [](TrafficTest& t) { t.Me().SceneNo = 208; }, "此場景不可使用交通工具"},
      {"scene type 9", kCar, [](TrafficTest& t) { t.Me().SceneNo = 209; }, "此場景不可使用交通工具"},
      {"scene type 11", kCar, [](TrafficTest& t) { t.Me().SceneNo = 211; }, "此場景不可使用交通工具"},
      {"scene type 14", kCar, [](TrafficTest& t) { t.Me().SceneNo = 214; }, "此場景不可使用交通工具"},
      {"scene type 3 lets a vehicle out", kCar, [](TrafficTest& t) { t.Me().SceneNo = 203; }, nullptr},
      {"home", kCar, [](TrafficTest& t) { t.Me().SceneNo = kHomeScene; }, "住宅場景內不得使用交通工具"},
      {"scene 10079", kCar, [](TrafficTest& t) { t.Me().SceneNo = 10079; }, "此地禁止使用交通工具"},
      {"scene 10095", kCar, [](TrafficTest& t) { t.Me().SceneNo = 10095; }, "此地禁止使用交通工具"},
      {"boat, no water", kBoat, [](TrafficTest&) {}, "離水面過遠，無法丟出"},
      {"boat, water 6 cells left and up", kBoat, [](TrafficTest& t) { t.Cell(44, 44) = world::kWater; }, nullptr},
      {"boat, hot-spring water 6 right and down", kBoat, [](TrafficTest& t) { t.Cell(56, 56) = world::kDeepWater; },
       nullptr},
      {"boat, water 7 cells right", kBoat, [](TrafficTest& t) { t.Cell(57, 50) = world::kWater; },
       "離水面過遠，無法丟出"},
      {"level 0 worn at 1800", kCar, [](TrafficTest& t) { t.Me().Bag[3].ExtInt = 1800; }, "此交通工具已損壞"},
      {"level 0 at 1799", kCar, [](TrafficTest& t) { t.Me().Bag[3].ExtInt = 1799; }, nullptr},
      {"level 1 at 3599", kCar,
       [](TrafficTest& t) {
         // Item byte 45 is the level, and each level adds 1800 to the wear an item can take: level
         // 0 is worn out at 1800, level 1 at 3600.
         t.world.Item(kCar)[45] = 1;
         t.Me().Bag[3].ExtInt = 3599;
       },
       nullptr},
      {"level 1 worn at 3600", kCar,
       [](TrafficTest& t) {
         t.world.Item(kCar)[45] = 1;
         t.Me().Bag[3].ExtInt = 3600;
       },
       "此交通工具已損壞"},
      {"item placed already", kCar, [](TrafficTest& t) { t.Me().Bag[3].VehicleState = 1; }, "此交通工具已使用"},
      {"item ridden", kCar, [](TrafficTest& t) { t.Me().VehicleItemId = kCar; }, "此交通工具已使用"},
      {"fifty placed", kCar,
       [](TrafficTest& t) {
         // The owners are 7001 to 7050 and the vehicle is a bike, so the refusal comes from the
         // full scene and not from the rule against placing the same vehicle twice.
         for (int s = 1; s <= 50; ++s) t.M().PlaceVehicle(s, 7000 + s, false, 1, 0, 0, kBike);
       },
       "此場景已放滿"},
      {"same vehicle placed", kCar,
       [](TrafficTest& t) { t.M().PlaceVehicle(4, kTrafficManageMe, false, 9, 0, 0, kCar); }, "玩家已放相同交通工具"},
      // The siege-scene test holds in no scene: a castle scene is no refusal.
      {"castle scene lets a vehicle out", kCar, [](TrafficTest& t) { t.Me().SceneNo = kCastle; }, nullptr},
      {"scene 12065", kCar, [](TrafficTest& t) { t.Me().SceneNo = 12065; }, "此地禁止使用交通工具"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new thing clears the wear and the state the last case set.
    Me().Bag[3] = actors::TThing(3);
    Me().VehicleItemId = 0;
    // A cell is 20 units wide, so 1000 falls into cell 50. The cases count from there: cell 44 is
    // 6 away and still near enough, cell 57 is 7 away.
    Me().SceneNo = kPlainScene, Me().MapX = Me().MapY = 1000;  // cell 50, 50
    M().Reset();
    OpenGround();
    n.Shown.clear();
    queue.Bodies.clear();
    // The item table is shared by the cases, so the level has to go back to 0 by hand.
    world.Item(kCar)[45] = 0;
    Put(3, c.item);
    // Runs after the defaults are set, so that a case can override any of them.
    c.setup(*this);
    M().UseVehicleItem(3);
    if (c.notice) {
      EXPECT_EQ(LastNotice(), base::Big5Text(c.notice));
      EXPECT_EQ(n.Shown.back().second, 2000);
      EXPECT_TRUE(queue.Bodies.empty());
    } else {
      EXPECT_TRUE(n.Shown.empty()) << LastNotice();
      // A sent message must also be the only one; the assertion guards the index on the next line.
      ASSERT_EQ(queue.Bodies.size(), 1u);
      // The bag slot, then the item id with its low byte first: 48007 goes out as 135, 187.
      EXPECT_EQ(queue.Bodies[0], Bytes({15, 9, 3, c.item & 0xFF, c.item >> 8}));
    }
  }
}

// The bag slot a second click at the shore boards from: the first boat that
// is not worn out (its level at item byte 45), not already on the map, while
// the scene has room for one more vehicle.
TEST_F(TrafficTest, BoardingTakesTheFirstBoatNotPlacedWhileTheSceneHasRoom) {
  // The answer is a bag slot, or 0 when nothing can be boarded.
  struct Case {
    const char* what;
    std::function<void(TrafficTest&)> setup;
    int32_t slot;
  };
  const Case cases[] = {
      {"the first boat", [](TrafficTest&) {}, 3},
      {"level 1 at 3599 is not worn out",
       [](TrafficTest& t) {
         // Wear follows the same limits as placing does: at level 1 the boat lasts until 3600, so
         // 3599 still counts as usable.
         t.world.Item(kBoat)[45] = 1;
         t.Me().Bag[3].ExtInt = 3599;
       },
       3},
      {"level 0 at 1800 is worn out", [](TrafficTest& t) { t.Me().Bag[3].ExtInt = 1800; }, 5},
      {"the same boat on the map",
       [](TrafficTest& t) { t.M().PlaceVehicle(4, kTrafficManageMe, false, 3, 0, 0, kBoat); }, 5},
      {"a boat of the bag standing in another scene", [](TrafficTest& t) { t.Me().Bag[3].VehicleState = 1; }, 5},
      {"another player's boat on the map",
       [](TrafficTest& t) { t.M().PlaceVehicle(4, kTrafficManageOther, false, 3, 0, 0, kBoat); }, 3},
      {"fifty placed",
       [](TrafficTest& t) {
         for (int s = 1; s <= 50; ++s) t.M().PlaceVehicle(s, 7000 + s, false, 1, 0, 0, kBike);
       },
       0},
      {"riding a partner", [](TrafficTest& t) { t.Me().RidePartner = 1; }, 0},
      // Both boats seat two, the ferry (48006) four.
      {"a leader with one member fits the boat",
       [](TrafficTest& t) {
         // The member count leaves out the leader. One member makes two people, which fills the
         // boat; two members make three, which only the ferry in slot 7 can seat.
         t.Me().TeamState = 1;
         t.Me().TeamMemberCount = 1;
       },
       3},
      {"a leader with two members needs the ferry",
       [](TrafficTest& t) {
         t.Me().TeamState = 1;
         t.Me().TeamMemberCount = 2;
         t.Put(7, kFerry);
       },
       7},
      {"a member drives nobody",
       [](TrafficTest& t) {
         // With TeamState 2 the count of 3 is not looked at, so the two-seat boat will do.
         t.Me().TeamState = 2;
         t.Me().TeamMemberCount = 3;
       },
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Takes the vehicles of the last case off the map; otherwise "fifty placed" would leave no
    // room in the cases after it.
    M().Reset();
    Me().RidePartner = 0;
    Me().TeamState = 0;
    Me().TeamMemberCount = 0;
    world.Item(kBoat)[45] = 0;
    Me().Bag[3] = actors::TThing(3);
    Me().Bag[5] = actors::TThing(5);
    Me().Bag[7] = actors::TThing(7);
    // The car lies in front of both boats and must be passed over, so no case expects slot 1. Slot
    // 5 is the answer when the boat in slot 3 is ruled out.
    Put(1, kCar);
    Put(3, kBoat);
    Put(5, kSharedBoat);
    c.setup(*this);
    EXPECT_EQ(Me().BoardingItemSlot(), c.slot);
  }
}

TEST_F(TrafficTest, ItemsThatAreNoVehiclesAreIgnored) {
  // Here the slot is valid but the item is not a vehicle. The two calls after it use slots 0 and
  // 51, just outside the bag's 1 to 50.
  Put(3, 1001);
  M().UseVehicleItem(3);
  M().UseVehicleItem(0);
  M().UseVehicleItem(51);
  EXPECT_TRUE(n.Shown.empty());
  EXPECT_TRUE(queue.Bodies.empty());
}

TEST_F(TrafficTest, ClickVehicleReachesFurtherUpThanDownAndCountsTheParty) {
  struct Case {
    const char* what;
    // Negative is above the vehicle, as y grows downwards.
    int32_t dy;  // the player's y against the vehicle's
    uint8_t members;
    uint16_t item;
    const char* notice;
  };
  const Case cases[] = {
      {"120 px above", -120, 0, kCar, nullptr},
      {"120 px below", 120, 0, kCar, "距離太遠"},
      {"99 px below", 99, 0, kCar, nullptr},
      {"leader and one member, two seats", 0, 1, kCar, nullptr},
      {"leader and two members, two seats", 0, 2, kCar, "乘載人數已達上限"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    M().Reset();
    n.Shown.clear();
    queue.Bodies.clear();
    // The vehicle stands in map slot 6 but came from bag slot 12. The click names the map slot,
    // and the message sent carries the bag slot.
    ASSERT_TRUE(M().PlaceVehicle(6, kTrafficManageMe, false, 12, 2000, 2000, c.item));
    Me().MapX = 2000, Me().MapY = 2000 + c.dy;
    // State 1 makes the player a leader; without members there is no team at all.
    Me().TeamState = c.members ? 1 : 0;
    Me().TeamMemberCount = c.members;
    M().ClickVehicle(6);
    if (c.notice) {
      EXPECT_EQ(LastNotice(), base::Big5Text(c.notice));
      EXPECT_TRUE(queue.Bodies.empty());
    } else {
      EXPECT_TRUE(n.Shown.empty()) << LastNotice();
      ASSERT_EQ(queue.Bodies.size(), 1u);
      EXPECT_EQ(queue.Bodies[0], Bytes({15, 7, 12, c.item & 0xFF, c.item >> 8}));
    }
  }
  // Someone else's vehicle.
  n.Shown.clear();
  queue.Bodies.clear();
  M().Reset();
  // The player still leads the two members of the last case, too many for this car, and yet the
  // notice is about the owner. The owner is therefore checked before the party is counted.
  M().PlaceVehicle(7, kTrafficManageOther, false, 1, 2000, 2000, kCar);
  Me().MapY = 2000;
  M().ClickVehicle(7);
  EXPECT_EQ(LastNotice(), base::Big5Text("ID不符無法使用"));
  EXPECT_TRUE(queue.Bodies.empty());
}

// In the bath seat or in the hot spring the player may not board.
TEST_F(TrafficTest, ClickVehicleRefusesABathingPlayer) {
  struct Case {
    const char* what;
    uint8_t bath, hotSpring;
  };
  // Each flag is set alone, so either one is enough to refuse.
  const Case cases[] = {{"in the bath seat", 1, 0}, {"in the hot spring", 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    M().Reset();
    n.Shown.clear();
    queue.Bodies.clear();
    ASSERT_TRUE(M().PlaceVehicle(6, kTrafficManageMe, false, 12, 2000, 2000, kCar));
    // Right on top of the player's own vehicle, so neither distance nor ownership can be the
    // reason for the refusal.
    Me().MapX = 2000, Me().MapY = 2000;
    Me().Bathing = c.bath, Me().InHotSpring = c.hotSpring;
    M().ClickVehicle(6);
    EXPECT_EQ(LastNotice(), base::Big5Text("洗澡中，無法使用交通工具"));
    EXPECT_TRUE(queue.Bodies.empty());
  }
}

// Follows a bag item's VehicleState: 0 in the bag, 1 placed on the map, 2 ridden. The HUD mark of
// the slot has to change along with it at each step.
TEST_F(TrafficTest, PlaceBoardGetOffAndRecallMoveTheBagItemThroughItsStates) {
  Put(4, kCar);
  Put(9, kBike);
  // Makes the bike look ridden, so that boarding the car has an earlier item to reset.
  Me().Bag[9].VehicleState = 2;

  // 15/12: slot 1 taken, its pick key, the bag item placed, the role window hidden.
  ASSERT_TRUE(Dispatch(net::VehicleState{12, 4, kTrafficManageMe, kCar, 700, 800}.Encode()));
  KP_TTrafficTool& placed = *M().Slot(1);
  EXPECT_TRUE(placed.Placed);
  // Pick keys run on from 3400 for slot 1, so slot n has the key 3399 + n.
  EXPECT_EQ(placed.SlotCode, 3400);
  EXPECT_EQ(placed.PlacedX, 700);
  EXPECT_EQ(placed.PlacedY, 800);
  EXPECT_EQ(placed.BagSlot, 4);
  EXPECT_EQ(M().PlacedCount, 1);
  EXPECT_EQ(Me().Bag[4].VehicleState, 1);
  EXPECT_EQ(n.Marks[4], 1);
  EXPECT_EQ(n.RoleHidden, 1);
  EXPECT_TRUE(M().HasVehicle(kTrafficManageMe, kCar));

  // 15/10: ridden, the other ridden item back to 0, the placed copy gone.
  ASSERT_TRUE(Dispatch(net::VehiclePlaced{4, kTrafficManageMe, kCar}.Encode()));
  EXPECT_EQ(Me().Bag[4].VehicleState, 2);
  EXPECT_EQ(n.Marks[4], 2);
  // Only one item can be ridden at a time, so boarding the car returns the bike to 0 although the
  // message does not name it.
  EXPECT_EQ(Me().Bag[9].VehicleState, 0);
  EXPECT_EQ(n.Marks[9], 0);
  EXPECT_EQ(Me().VehicleState, 2);
  EXPECT_EQ(Me().VehicleItemId, kCar);
  EXPECT_EQ(Me().RiddenBagSlot, 4);
  // A vehicle is either on the map or under its rider, so boarding takes it out of the placed ones
  // and frees its slot.
  EXPECT_EQ(M().PlacedCount, 0);
  EXPECT_FALSE(M().HasVehicle(kTrafficManageMe, kCar));
  ASSERT_NE(Me().Vehicle, nullptr);

  // 15/11: off again, the vehicle freed.
  ASSERT_TRUE(Dispatch(net::RideNotice{4, uint32_t(kTrafficManageMe)}.Encode()));
  EXPECT_EQ(Me().Bag[4].VehicleState, 0);
  EXPECT_EQ(n.Marks[4], 0);
  EXPECT_EQ(Me().VehicleState, 0);
  EXPECT_EQ(Me().Vehicle, nullptr);

  // 15/13: placed again, then recalled.
  ASSERT_TRUE(Dispatch(net::VehicleState{12, 4, kTrafficManageMe, kCar, 700, 800}.Encode()));
  ASSERT_TRUE(Dispatch(net::ByteBody{net::MsgPartner, 13, 4}.Encode()));
  EXPECT_EQ(Me().Bag[4].VehicleState, 0);
  EXPECT_EQ(LastNotice(), base::Big5Text("交通工具回收完畢"));
  EXPECT_EQ(M().PlacedCount, 0);
}

TEST_F(TrafficTest, GettingOffWithABadBagSlotStillFreesTheVehicle) {
  Put(4, kCar);
  ASSERT_TRUE(Dispatch(net::VehiclePlaced{4, kTrafficManageMe, kCar}.Encode()));
  ASSERT_EQ(Me().VehicleState, 2);
  // Slot 77 lies outside the bag, so no item can be updated, but the player must still get off.
  ASSERT_TRUE(Dispatch(net::RideNotice{77, uint32_t(kTrafficManageMe)}.Encode()));
  EXPECT_EQ(Me().VehicleState, 0);
  EXPECT_EQ(Me().Vehicle, nullptr);
  EXPECT_EQ(Me().Bag[4].VehicleState, 2) << "the bag item of a slot the body did not name stays";
}

// Every body is accepted by its handler, as the ASSERT shows, and places nothing. The bad slots
// come with a good owner and vehicle, so the slot alone rules them out.
TEST_F(TrafficTest, PlacedMessagesAreIgnoredOutsideTheirRanges) {
  struct Case {
    const char* what;
    std::string body;
  } cases[] = {
      {"bag slot 0", net::VehicleState{12, 0, kTrafficManageMe, kCar, 1, 1}.Encode()},
      {"bag slot 51", net::VehicleState{18, 51, kTrafficManageMe, kCar, 1, 1}.Encode()},
      {"owner 0 and no vehicle item", net::VehicleState{12, 3, 0, 1001, 1, 1}.Encode()},
      {"owner above 9000000 and no vehicle item", net::VehicleState{12, 3, 9000001, 1001, 1, 1}.Encode()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Dispatch(c.body));
    EXPECT_EQ(M().PlacedCount, 0);
  }
  // An owner of 0 is taken without trouble here too.
  ASSERT_TRUE(Dispatch(net::VehicleRemoved{0, kCar}.Encode()));
}

TEST_F(TrafficTest, PlacedListRebuildsTheCountFromWholeRecordsInRange) {
  // These two stand in slots the list does not mention. The count of 2 below, and not 4, shows
  // that the list replaces what was there.
  M().PlaceVehicle(3, kTrafficManageOther, false, 1, 0, 0, kCar);
  M().PlaceVehicle(4, kTrafficManageOther, false, 1, 0, 0, kBike);
  net::PlacedVehicleList list;
  // The first field is the map slot. Slots 1 and 50 are the ends of the range and are kept; 0 and
  // 51 lie just outside and are dropped.
  list.Records = {{1, kTrafficManageOther, kCar, 10, 20, 5},
                  {0, kTrafficManageOther, kBike, 0, 0, 1},
                  {51, kTrafficManageOther, kBike, 0, 0, 1},
                  {50, kTrafficManageMe, kBoat, -30, 40, 7}};
  std::string body = list.Encode();
  body += std::string(15, '\x01');  // a record cut short is never read
  ASSERT_TRUE(Dispatch(body));
  EXPECT_EQ(M().PlacedCount, 2);
  EXPECT_EQ(M().Slot(1)->SlotCode, 3400);
  EXPECT_EQ(M().Slot(50)->SlotCode, 3449);
  // A negative position must keep its sign on the way through the message.
  EXPECT_EQ(M().Slot(50)->PlacedX, -30);
  // The decoder returns all four whole records and leaves out the cut one. Dropping slots 0 and 51
  // is therefore the manager's work, not the decoder's.
  EXPECT_EQ(net::PlacedVehicleList::Decode(net::BodyReader(body)).Records.size(), 4u);

  // A scene change empties the manager.
  base::Service<seams::PlayerVehicles>().ResetVehicles();
  EXPECT_EQ(M().PlacedCount, 0);
  EXPECT_FALSE(M().Slot(1)->Placed);
}

TEST_F(TrafficTest, RidersListSeatsThePlayersInViewOnly) {
  net::RiderList list;
  // Nobody in view has the id 777, so the second record must be passed over without harm to the
  // first.
  list.Records = {{uint32_t(kTrafficManageOther), kCar}, {777, kCar}};
  // Five bytes are one short of a record, which takes four for the rider and two for the item.
  std::string body = list.Encode() + std::string(5, '\0');
  ASSERT_TRUE(Dispatch(body));
  actors::THuman& other = *people->Player(2);
  EXPECT_EQ(other.VehicleState, 2);
  EXPECT_EQ(other.VehicleItemId, kCar);
  ASSERT_NE(other.Vehicle, nullptr);
  // A ridden vehicle takes its rider's pick key, not one of the keys from 3400 up that placed
  // vehicles have.
  EXPECT_EQ(other.Vehicle->SlotCode, other.SlotCode);
}

TEST_F(TrafficTest, WreckShowsItsPictureThenKeepsTheBottomThirdAMinuteAndRecallsOnce) {
  // The screen and map points differ on purpose: the whole picture is drawn at the first and the
  // remaining third at the second, so the pixels tell which one was used.
  people->Player(2)->ScreenX = 50, people->Player(2)->ScreenY = 60;
  people->Player(2)->MapX = 100, people->Player(2)->MapY = 90;
  ASSERT_TRUE(Dispatch(net::VehicleBroken{uint32_t(kTrafficManageOther), kSharedBoat}.Encode()));
  // Wrecks are filled from index 1. The reference stays good because the manager is not renewed in
  // this test.
  const TWreck& w = M().Wrecks[1];
  ASSERT_TRUE(w.InUse);
  // The shared boat 48016 has no wreck picture of its own and uses that of 48010.
  EXPECT_EQ(w.FigureId, 48010);
  EXPECT_EQ(w.PicIndex, db.GetPicIndex("48010_B"));
  EXPECT_TRUE(n.Shown.empty()) << "only the owner is told";

  // The whole picture while the light runs: 6 x 9, centred on x, bottom on y.
  M().DrawWrecks();
  // The picture is 6 wide and 9 high: x starts at 50 - 3 = 47 and y at 60 - 9 = 51, so row 59 is
  // its last.
  EXPECT_EQ(At(47, 51), testkit::CellPixel(0, 0));
  EXPECT_EQ(At(47, 59), testkit::CellPixel(0, 0));
  EXPECT_TRUE(queue.Bodies.empty());

  // The light's one frame lasts 70 ms; then only the bottom third, at the map
  // point, and one recall.
  clock.Advance(100);
  // This draw lets the light run out. The canvas is then cleared, so that the next draw shows only
  // what is left of the wreck.
  M().DrawWrecks();
  std::fill(canvas.begin(), canvas.end(), 0);
  M().DrawWrecks();
  EXPECT_EQ(At(97, 86), 0) << "the top two thirds are gone";
  // A third of 9 is 3 rows, so the rest covers y 87 to 89 above the map point 90, and x 97 to 102
  // around 100. The checks below try the pixels just outside.
  EXPECT_EQ(At(97, 87), testkit::CellPixel(0, 0)) << "its top a third of the height above the point";
  EXPECT_EQ(At(102, 89), testkit::CellPixel(0, 0));
  EXPECT_EQ(At(97, 90), 0);
  EXPECT_EQ(At(103, 87), 0);
  EXPECT_EQ(At(96, 87), 0);
  // Two draws have run since the light ended, and still only one recall was sent.
  ASSERT_EQ(queue.Bodies.size(), 1u);
  // The owner goes out in four bytes, low byte first: 5000 is 136 + 19 * 256.
  EXPECT_EQ(queue.Bodies[0], Bytes({15, 13, kTrafficManageOther & 0xFF, (kTrafficManageOther >> 8) & 0xFF, 0, 0}));

  // Brings the time since the breakdown to 59999 ms, the last moment at which the wreck still
  // shows.
  clock.Advance(60000 - 100 - 1);
  std::fill(canvas.begin(), canvas.end(), 0);
  M().DrawWrecks();
  EXPECT_TRUE(M().Wrecks[1].InUse);
  EXPECT_EQ(At(97, 87), testkit::CellPixel(0, 0));
  clock.Advance(1);
  std::fill(canvas.begin(), canvas.end(), 0);
  M().DrawWrecks();
  // At 60000 ms the draw itself frees the entry, and it does so without a second recall.
  EXPECT_FALSE(M().Wrecks[1].InUse);
  EXPECT_EQ(At(97, 87), 0);
  EXPECT_EQ(queue.Bodies.size(), 1u);
}

TEST_F(TrafficTest, AWreckWithoutItsOwnPictureFallsBackToTheCommonOne) {
  Me().ScreenX = 40, Me().ScreenY = 40;
  // The archive has no 48007_B, so the car takes the common picture of 48005.
  ASSERT_TRUE(Dispatch(net::VehicleBroken{uint32_t(kTrafficManageMe), kCar}.Encode()));
  EXPECT_EQ(M().Wrecks[1].FigureId, 48005);
  EXPECT_EQ(M().Wrecks[1].PicIndex, db.GetPicIndex("48005_B"));
  // The broken vehicle is the local player's own, so this time the notice does appear.
  EXPECT_EQ(LastNotice(), base::Big5Text("此交通工具已損壞"));
  // An owner not in view leaves no wreck.
  ASSERT_TRUE(Dispatch(net::VehicleBroken{777, kCar}.Encode()));
  // Index 2 is where a second wreck would have gone, as the first still holds 1.
  EXPECT_FALSE(M().Wrecks[2].InUse);
}

TEST_F(TrafficTest, TheLogoutMakesANewManager) {
  M().PlaceVehicle(1, kTrafficManageOther, false, 1, 0, 0, kCar);
  // Kept only to compare addresses; it must not be used after the renewal.
  const KP_TTrafficManage* old = TrafficManage();
  RenewTrafficManager();
  ASSERT_NE(TrafficManage(), nullptr);
  EXPECT_NE(TrafficManage(), old);
  // M() fetches the new manager, which starts without the car placed above.
  EXPECT_EQ(M().PlacedCount, 0);
}

}  // namespace
}  // namespace player
