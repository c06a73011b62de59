// Furniture, sport equipment and seats over the real actor manager: the
// refusals of a use, the training limits, the seat placements of 23/73 as one
// table (kind, picture parity, mode, the partner's seat), standing up, the
// partner scene, the NPC rest and another player's seat.
#include "player/leisure/furniture_seats.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/people_seam.h"
#include "actors/walks/walk_command.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/housing/furniture_messages.h"
#include "net/messages/items/item_messages.h"
#include "net/protocol.h"
#include "platform/devices/surface.h"
#include "platform/system/clock.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/events.h"
#include "seams/housing.h"
#include "seams/housing_goods.h"
#include "seams/housing_leisure.h"
#include "seams/housing_utensils.h"
#include "seams/widgets.h"
#include "testkit/bytes.h"
#include "testkit/notice_boxes.h"
#include "testkit/receive.h"
#include "tests/actors/sprite_support.h"
#include "world/world_objects.h"

namespace player {
namespace {

// Runs furniture use, training, seats, the rest by an NPC and the special floor through the real
// actor manager and checks positions, poses, notices and sent bodies. House plays the housing
// services, the events and the notice receiver at once, so a test places a utensil there, then
// calls UseFurniture or dispatches a server message and reads the outcome from the player, House
// and the queue. The local player is in the manager's own player object and the other player in
// row 2. The home's owner has the same id as the local player, so tests start at home unless they
// change Owner.
constexpr int32_t kMe = 1001, kOther = 5000, kHome = 1001;
// Both sofas get 108 in item field 47 and differ in field 45, 2 against 3. That alone moves the
// user for picture 1 from 1010,810 to 1018,814 and decides whether the partner is seated too.
constexpr uint16_t kSofa2 = 39200, kSofa3 = 39201;

class FurnitureSeatsQueue final : public net::OutgoingSink {
 public:
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  // Names each body by its first two bytes, as in 23/72, for tests that care about which messages
  // went out and not their contents. Each body must hold at least two bytes; the unsigned cast
  // keeps values above 127 from printing as negative.
  std::vector<std::string> Pairs() const {
    std::vector<std::string> out;
    for (const std::string& b : Bodies)
      out.push_back(std::to_string(uint8_t(b[0])) + "/" + std::to_string(uint8_t(b[1])));
    return out;
  }
  std::vector<std::string> Bodies;
};

// Utensil ids 1..130 stand in slots of the same number.
struct House final : seams::Housing, seams::HousingUtensils, seams::HousingGoods, seams::HousingLeisure, seams::Events {
  // The slot equals the id, and 0 means that the utensil is not placed.
  int32_t UtensilSlotOf(int32_t id) override { return Placed.count(id) ? id : 0; }
  std::optional<UtensilPlace> Utensil(int32_t slot) override {
    const auto at = Placed.find(slot);
    if (at == Placed.end()) return std::nullopt;
    return at->second;
  }
  // The count check comes first because indexing the map with an unknown number would insert it as
  // a new record.
  uint16_t FurnitureItem(uint16_t number) override { return Records.count(number) ? Records[number] : 0; }
  uint32_t HouseOwnerId() override { return Owner; }
  void ShowText(const std::string& big5, int32_t) { Shown.push_back(big5); }
  // Exactly one path exists at a time, the one a test puts in File.
  bool MovieExists(const std::string& path) override { return path == File; }
  void PlayMovie(const std::string& path) override { Played.push_back(path); }
  // Showing, placing and tank calls share one log, so tests can check their order as well as their
  // content.
  void SetSpecialFloorShown(bool shown) override { Floor.push_back(shown ? "shown" : "hidden"); }
  void PlaceSpecialFloorSpot(uint16_t value, TPoint spot, uint16_t scene) override {
    Floor.push_back(std::to_string(value) + " at " + std::to_string(spot.X) + "," + std::to_string(spot.Y) + " in " +
                    std::to_string(scene));
  }
  void FishTankAction(std::string_view body) override { Floor.push_back("tank " + std::string(body)); }
  std::vector<std::string> Floor;
  std::map<int32_t, UtensilPlace> Placed;
  std::map<uint16_t, uint16_t> Records;
  uint32_t Owner = kHome;
  std::vector<std::string> Shown, Played;
  std::string File;
};

using testkit::Bytes;

// The members are public because the case tables hold lambdas that take a SeatTest&. The test
// bodies are members of derived classes and could not reach protected members through a reference
// to the base.
class SeatTest : public ::testing::Test {
 public:
  // The people seams are installed before the manager is fetched, and the player seams need that
  // manager. Row 2 is filled here so that Other() has a player to refer to.
  SeatTest() {
    world.Item(kSofa2)[47] = 108, world.Item(kSofa2)[45] = 2;
    world.Item(kSofa3)[47] = 108, world.Item(kSofa3)[45] = 3;
    world.Item(7117)[47] = 117;
    actors::InstallPeopleSeams(seams, map, [] { return nullptr; });
    people = actors::HumManage();
    InstallPlayerSeams(seams, *people);
    RegisterFurnitureSeatMessages(connect);
    net::RegisterFurnitureMessages(connect);
    connect.SetOutgoingSink(&queue);
    net::SetFConnect(&connect);
    net::ServerChosen = true;
    Me().Id = kMe;
    people->EnsurePlayer(2);
    people->SetPlayerId(2, kOther);
    people->UpdateCount();
    // The main partner in row 2, a partner that can be ridden.
    Me().Followers[2]->Id = 20001;
    Me().MainPartnerRow = 2, Me().MainPartnerId = 20001;
    world.Npc(20001)[35] = 1;
  }
  // Clears the global connection before the members, connect among them, are destroyed.
  ~SeatTest() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
  }
  TPlayer& Me() { return LocalPlayerOf(*people); }
  // The cast to a reference throws if row 2 holds some other kind of actor, so a wrong setup ends
  // the test instead of going on with a bad object.
  TBasePlayer& Other() { return dynamic_cast<TBasePlayer&>(*people->Player(2)); }
  // Placing the same id again replaces the utensil. The tables count on the default spot of
  // 1000,800: a user expected at 991,811 sits 9 left of it and 11 below.
  void Utensil(int32_t id, uint16_t item, int32_t picture, int32_t x = 1000, int32_t y = 800) {
    seams::HousingUtensils::UtensilPlace u;
    u.ItemId = item, u.MapX = x, u.MapY = y, u.PictureNumber = picture;
    house.Placed[id] = u;
  }
  ::testing::AssertionResult Dispatch(const std::string& body) { return testkit::Receive(connect, body); }
  TPoint At(const actors::THuman& h) const { return {h.MapX, h.MapY}; }

  platform::TestClock clock{50000};
  platform::ScopedClock scopedClock{clock};
  actors::test::FakeWorld world;
  platform::Surface surface{16, 16};
  world::TWorld map{surface};
  base::ServiceSet seams;
  House house;
  base::ScopedService<seams::Housing> s1{house};
  base::ScopedService<seams::HousingGoods> s1Goods{house};
  base::ScopedService<seams::HousingUtensils> s1Utensils{house};
  base::ScopedService<seams::HousingLeisure> s1Leisure{house};
  testkit::NoticeBoxes s2{house};
  base::ScopedService<seams::Events> s3{house};
  net::TFConnect connect;
  FurnitureSeatsQueue queue;
  actors::THumManage* people = nullptr;
};

TEST_F(SeatTest, APartyMemberIsRefusedAChairAndStays) {
  Utensil(5, kSofa2, 11);
  Me().SetPosition(300, 300);
  Me().TeamState = 2;
  // The refusal has to come before anything is changed: the player keeps his spot at 300,300 and
  // no utensil is marked as in use.
  EXPECT_FALSE(Me().UseFurniture(5));
  EXPECT_EQ(house.Shown, std::vector<std::string>{base::Big5Text("組隊不可使用此傢俱")});
  EXPECT_EQ(Me().WorkUtensilNo, 0);
  EXPECT_EQ(At(Me()), (TPoint{300, 300}));
}

TEST_F(SeatTest, FurnitureKindsPlaceTheirUser) {
  struct Case {
    uint16_t item;
    int32_t picture;
    TPoint player;
    // The picture's parity picks the side. For 39110, picture 1 puts the user at 955 with action
    // 23 and picture 2 at 1045 with action 21, 45 to either side of the utensil. The item matters
    // as well: picture 3 gives action 49 for 39046 but 51 for 39060.
    uint8_t action;
  } cases[] = {
      {39046, 3, {1000, 800}, 49},  {39046, 4, {1000, 800}, 51},  {39116, 3, {1000, 810}, 49},
      {39060, 3, {1000, 800}, 51},  {kSofa2, 1, {1010, 810}, 26}, {kSofa2, 2, {991, 811}, 27},
      {kSofa3, 1, {1018, 814}, 26}, {39110, 1, {955, 820}, 23},   {39110, 2, {1045, 820}, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.item) + "/" + std::to_string(c.picture));
    Utensil(9, c.item, c.picture);
    // The same id is used over and over without standing up, so a use must also succeed while
    // another is still marked.
    EXPECT_TRUE(Me().UseFurniture(9));
    EXPECT_EQ(At(Me()), c.player);
    EXPECT_EQ(Me().Action, c.action);
    EXPECT_EQ(Me().WorkUtensilNo, 9);
  }
  // The level-3 sofa seats the main partner's copy beside the player.
  Utensil(9, kSofa3, 1);
  Me().UseFurniture(9);
  // The partner's figure sits 24 left of the player and 9 below him, at 994,823 against 1018,814.
  EXPECT_EQ(At(*Me().SeatFigure), (TPoint{994, 823}));
  EXPECT_EQ(Me().SeatFigure->Id, 20001);
}

TEST_F(SeatTest, TrainingRefusalsAndTheLimitOnlyAtHome) {
  struct Case {
    const char* what;
    uint16_t item;
    std::function<void(SeatTest&)> setup;
    const char* notice;  // nullptr: used
    // Refusals for want of a partner fit to train also send 23/72, while those for a reached limit
    // show the notice and send nothing.
    bool ends;           // 23/72 sent
  } cases[] = {
      {"partner trains", 39105, [](SeatTest&) {}, nullptr, false},
      {"no main partner", 39105, [](SeatTest& t) { t.Me().MainPartnerRow = 0; }, "無出戰夥伴可以訓練", true},
      {"main partner in row 5", 39105,
       [](SeatTest& t) {
         // The same partner that may train from row 2 is refused in row 5, so the row counts here
         // and not just the partner's own data.
         t.Me().Followers[5]->Id = 20001;
         t.Me().MainPartnerRow = 5;
       },
       "無可以訓練的對象，不可使用運動器材", true},
      {"partner that cannot be ridden", 39105, [](SeatTest& t) { t.world.Npc(20001)[35] = 0; },
       "無可以訓練的對象，不可使用運動器材", true},
      {"partner at 100 at home", 39105, [](SeatTest& t) { t.Me().PartnerTrainCounts[2] = 100; },
       "出戰對象已達訓練上限，待升級後才可以再行訓練", false},
      {"partner at 100 elsewhere", 39105,
       [](SeatTest& t) {
         t.Me().PartnerTrainCounts[2] = 100;
         t.house.Owner = 7;
       },
       nullptr, false},
      {"player at 100 at home", 39100, [](SeatTest& t) { t.Me().TrainCount = 100; },
       "已達訓練上限，待升級後才可以再行訓練", false},
      {"player at 100 elsewhere", 39100,
       [](SeatTest& t) {
         t.Me().TrainCount = 100;
         t.house.Owner = 7;
       },
       nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Everything a setup may change is put back first, because the cases share one player. The
    // setup has to run after this, or its change would be lost.
    Me().Followers[5]->Id = 0;
    Me().MainPartnerRow = 2, Me().TrainCount = 0, Me().PartnerTrainCounts = {};
    world.Npc(20001)[35] = 1;
    house.Owner = kHome;
    house.Shown.clear();
    queue.Bodies.clear();
    Utensil(12, c.item, 1);
    c.setup(*this);
    const bool used = Me().UseFurniture(12);
    EXPECT_EQ(used, c.notice == nullptr);
    if (c.notice) {
      EXPECT_EQ(house.Shown, std::vector<std::string>{base::Big5Text(c.notice)});
      // The loop does not reset this number itself, so a refused use must leave it at 0 even when
      // an earlier case was accepted.
      EXPECT_EQ(Me().WorkUtensilNo, 0);
    }
    EXPECT_EQ(queue.Pairs(), c.ends ? std::vector<std::string>{"23/72"} : std::vector<std::string>{});
  }
}

// Another player refused the partner trainer in this client's view (no main
// partner known to it) ends nothing on the server: 23/72 is the local
// player's own word.
TEST_F(SeatTest, AnotherPlayersRefusedTrainingSendsNothing) {
  Other().MainPartnerRow = 0;
  queue.Bodies.clear();
  Utensil(12, 39105, 1);
  EXPECT_FALSE(Other().UseFurniture(12));
  EXPECT_EQ(Other().WorkUtensilNo, 0);
  EXPECT_TRUE(queue.Pairs().empty());
}

// A person riding his partner gets off it to train: 15/12 names the ridden
// row and its partner, and the ride flag is down before the training pose.
TEST_F(SeatTest, TrainingWhileRidingAPartnerEndsTheRide) {
  for (const uint16_t item : {uint16_t{39105}, uint16_t{39100}}) {
    SCOPED_TRACE(item);
    queue.Bodies.clear();
    // The ride consists of the flag, the ridden row and a partner marked as present in that row.
    Me().RidePartner = 1, Me().RiddenRow = 2, Me().Followers[2]->Present = 1;
    Utensil(12, item, 1);
    EXPECT_TRUE(Me().UseFurniture(12));
    EXPECT_EQ(Me().RidePartner, 0);
    // Stops the test here if nothing was sent, since the next line reads the first body.
    ASSERT_EQ(queue.Pairs(), std::vector<std::string>{"15/12"});
    // After the row, 2, comes the partner's id in four bytes, lowest first: 0x21, 0x4E, 0, 0 is
    // 0x4E21 = 20001.
    EXPECT_EQ(queue.Bodies[0], Bytes({15, 12, 2, 0x21, 0x4E, 0, 0}));
  }
  queue.Bodies.clear();
  Utensil(12, 39105, 1);
  EXPECT_TRUE(Me().UseFurniture(12));
  EXPECT_EQ(queue.Pairs(), std::vector<std::string>{}) << "on foot nothing is sent";
}

TEST_F(SeatTest, SeatPlacementsByKindSideAndMode) {
  struct Case {
    uint16_t item;
    int32_t picture;
    uint8_t d;
    TPoint human;
    uint8_t action;
    // The partner's seat depends on the item and the picture, not on d or the action: 39024 with
    // picture 2 gives 1035,830 for d 0, 1 and 3 alike, and picture 1 gives 970,830. The human's
    // place changes with d too, and a d of 9 still yields a seat.
    TPoint partner;  // {0, 0}: not seated
  } cases[] = {
      {39024, 2, 0, {1000, 815}, 71, {1035, 830}}, {39024, 2, 1, {994, 813}, 71, {1035, 830}},
      {39024, 1, 1, {1006, 813}, 69, {970, 830}},  {39024, 2, 3, {1024, 825}, 67, {1035, 830}},
      {39024, 1, 4, {980, 825}, 73, {970, 830}},   {39177, 2, 0, {1025, 790}, 71, {1015, 810}},
      {39177, 1, 0, {1025, 790}, 69, {985, 810}},  {39177, 2, 2, {1057, 805}, 67, {1015, 810}},
      {39177, 1, 2, {987, 808}, 73, {985, 810}},   {39005, 2, 1, {968, 782}, 71, {1015, 802}},
      {39022, 1, 1, {1032, 777}, 69, {990, 802}},  {39005, 1, 3, {996, 791}, 73, {990, 802}},
      {39022, 2, 9, {980, 790}, 71, {1015, 802}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.item) + " picture " + std::to_string(c.picture) + " d " + std::to_string(c.d));
    Utensil(40, c.item, c.picture);
    house.Records[40] = c.item;  // modes 0 and 1 name the home's furniture record
    // Cleared so that the 1 checked below comes from this message and not from the case before.
    Me().Seated = 0;
    ASSERT_TRUE(Dispatch(net::UtensilUse{uint32_t(kMe), 40, c.d, 0}.Encode()));
    EXPECT_EQ(At(Me()), c.human);
    // The pose compared is 66 in each row; the table's action is printed if the check fails.
    EXPECT_EQ(Me().Action, 66) << "the seat pose follows the side's action " << int(c.action);
    EXPECT_EQ(Me().Seated, 1);
    EXPECT_EQ(Me().SeatUtensil, 40);
    EXPECT_EQ(At(*Me().SeatFigure), c.partner);
    EXPECT_EQ(Me().SeatFigure->Action, 66);
  }
}

TEST_F(SeatTest, TheHomeRecordNamesTheSeatBelowModeTwoWithinItsIndexes) {
  Utensil(7, 39024, 2);
  house.Records[7] = 39024;
  ASSERT_TRUE(Dispatch(net::UtensilUse{uint32_t(kMe), 7, 1, 0}.Encode()));
  EXPECT_EQ(Me().Seated, 1);
  Me().Seated = 0;
  // Moves the player to a spot that no seat uses, so that a wrongly accepted id would show in his
  // position as well as in Seated.
  Me().SetPosition(1, 1);
  // Ids 131 and 0 lie just outside 1 to 130. Both messages are received without error but seat
  // nobody.
  ASSERT_TRUE(Dispatch(net::UtensilUse{uint32_t(kMe), 131, 1, 0}.Encode()));
  ASSERT_TRUE(Dispatch(net::UtensilUse{uint32_t(kMe), 0, 1, 0}.Encode()));
  EXPECT_EQ(Me().Seated, 0);
  EXPECT_EQ(At(Me()), (TPoint{1, 1}));
}

TEST_F(SeatTest, AnotherPlayersSeatLeavesTheLocalUseAndPartnerSeatAlone) {
  Utensil(8, 39024, 2);
  Me().WorkUtensilNo = 33;
  // Marker values: the use of 33 and the figure at 5,5 belong to the local player and must survive
  // a seat taken by someone else. The other player's own use of 8 does end when he sits.
  Me().SeatFigure->SetPosition(5, 5);
  Other().WorkUtensilNo = 8;
  ASSERT_TRUE(Dispatch(net::UtensilUse{uint32_t(kOther), 8, 1, 0}.Encode()));
  EXPECT_EQ(Other().Seated, 1);
  EXPECT_EQ(Other().WorkUtensilNo, 0);
  EXPECT_EQ(At(Other()), (TPoint{994, 813}));
  EXPECT_EQ(Me().WorkUtensilNo, 33);
  EXPECT_EQ(At(*Me().SeatFigure), (TPoint{5, 5}));
  EXPECT_TRUE(queue.Bodies.empty()) << "no 23/72 for another player's seat";

  // A follower of that leader asks to sit too.
  Me().TeamState = 2, Me().LeaderId = kOther;
  // The same message now has a second effect, 23/55, because the local player is a member of the
  // team whose leader sat down.
  ASSERT_TRUE(Dispatch(net::UtensilUse{uint32_t(kOther), 8, 1, 0}.Encode()));
  EXPECT_EQ(queue.Pairs(), std::vector<std::string>{"23/55"});
}

// A seat naming the local player's team leader hides the leader's other
// members, or everyone from mode 3 on when the local player leads; else the
// seat shows the human below mode 3 and leaves it as it was.
TEST_F(SeatTest, ASeatNamingTheLeaderHidesByItsRule) {
  struct Case {
    const char* what;
    uint8_t team;
    int32_t leader;
    bool local;  // the local player takes the seat, else the other player
    int32_t c;
    uint8_t mode;
    uint8_t shownBefore, shownAfter;
  };
  // The hiding rows start at 1 so that the change is visible, and the row that shows starts at 0.
  // The rows from 0 to 0 prove that the seat does not bring a hidden human back.
  const Case cases[] = {
      {"a member: the leader's other member hides", 2, kOther, false, kOther, 1, 1, 0},
      {"a member: the member itself stays", 2, kOther, true, kOther, 1, 0, 0},
      {"the local leader, mode 3: hidden", 1, kMe, false, kMe, 3, 1, 0},
      {"the local leader, mode 1: left as it was", 1, kMe, false, kMe, 1, 0, 0},
      {"not the leader, mode 1: shown", 1, kMe, false, kOther, 1, 0, 1},
      {"not the leader, mode 3: hidden", 0, 0, false, kOther, 3, 1, 0},
  };
  for (const Case& c : cases) {
    Me().TeamState = c.team, Me().LeaderId = c.leader;
    actors::THuman& human = c.local ? static_cast<actors::THuman&>(Me()) : Other();
    human.Shown = c.shownBefore;
    // Called directly instead of through a message, so the ids and the mode can be combined
    // freely. With no utensil placed there is no seat to move to, and Shown must still follow the
    // rule.
    Me().SitOnUtensil(human, 39024, 77, static_cast<uint32_t>(c.c), c.mode);  // utensil 77 is not placed
    EXPECT_EQ(human.Shown, c.shownAfter) << c.what;
  }
}

// The bath is a seat: 23/73 on it makes the person bathe in that utensil, and
// any other seat, the end of use or standing up ends the bath.
TEST_F(SeatTest, TheBathSeatIsTheBathUntilThePersonLeavesIt) {
  Utensil(40, 39177, 2);
  Utensil(41, 39024, 2);
  house.Records[40] = 39177, house.Records[41] = 39024;
  struct Step {
    const char* what;
    bool local;
    uint16_t utensil;  // 0: the local player stands up instead
    uint8_t bathing;
    uint16_t bath;
  };
  // The steps share one state and their order matters: the chair has to follow the bath to prove
  // that a different seat ends it, and the player goes back in so that standing up has a bath to
  // end.
  const Step steps[] = {
      {"the local player sits in the bath", true, 40, 1, 40},
      {"then on a chair", true, 41, 0, 0},
      {"back in the bath", true, 40, 1, 40},
      {"standing up", true, 0, 0, 0},
      {"another player in the bath", false, 40, 1, 40},
      {"that player's end of use", false, 0, 0, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    actors::THuman& human = s.local ? static_cast<actors::THuman&>(Me()) : Other();
    // For the local player a 0 means his own StandUp; for the other player it goes out as a 23/73
    // naming utensil 0, which is how the end of his use arrives.
    if (s.local && s.utensil == 0)
      Me().StandUp();
    else
      ASSERT_TRUE(Dispatch(net::UtensilUse{uint32_t(s.local ? kMe : kOther), s.utensil, 1, 0}.Encode()));
    EXPECT_EQ(human.Bathing, s.bathing);
    EXPECT_EQ(human.BathUtensil, s.bath);
  }
}

TEST_F(SeatTest, StandingUpSends56OnceWithTheSeat) {
  Utensil(40, 39024, 2);
  house.Records[40] = 39024;
  ASSERT_TRUE(Dispatch(net::UtensilUse{uint32_t(kMe), 40, 1, 0}.Encode()));
  // Drops whatever sitting down may have sent, so the one body counted below belongs to StandUp.
  queue.Bodies.clear();
  Me().StandUp();
  ASSERT_EQ(queue.Bodies.size(), 1u);
  // The id 1001 is 0x03E9 and goes out as E9, 03, 0, 0, followed by utensil 40 in two bytes. The
  // seat must therefore be read before StandUp clears SeatUtensil.
  EXPECT_EQ(queue.Bodies[0], Bytes({23, 56, kHome & 0xFF, kHome >> 8, 0, 0, 40, 0}));
  EXPECT_EQ(Me().Seated, 0);
  EXPECT_EQ(Me().SeatUtensil, 0);
}

TEST_F(SeatTest, ThePartnerScenePlaysOnlyWithItsFileAndAClearMark) {
  Utensil(40, 39024, 2);
  house.Records[40] = 39024;
  Me().BodyKind = 3;
  Me().PartnerClassStats[1][4] = 60, Me().PartnerClassStats[1][3] = 40;
  // Body kind 3 puts an M before the partner's id, 4 puts a W and 1 puts nothing; 001 follows the
  // id in all three.
  EXPECT_EQ(PartnerScenePath(3, 20001), "sty\\M20001001.sty");
  EXPECT_EQ(PartnerScenePath(4, 20001), "sty\\W20001001.sty");
  EXPECT_EQ(PartnerScenePath(1, 20001), "sty\\20001001.sty");
  ASSERT_TRUE(Dispatch(net::UtensilUse{uint32_t(kMe), 40, 0, 0}.Encode()));
  EXPECT_TRUE(house.Played.empty()) << "no file";
  // This is the path for body kind 3, so the second message finds its file and just the missing
  // mark holds the scene back.
  house.File = "sty\\M20001001.sty";
  ASSERT_TRUE(Dispatch(net::UtensilUse{uint32_t(kMe), 40, 0, 0}.Encode()));
  EXPECT_TRUE(house.Played.empty()) << "this partner has no scene mark to report";
}

TEST_F(SeatTest, NpcRestSends73AndClicksAgainAt190Seconds) {
  actors::THuman npc(1512);
  npc.Id = 19001;
  // The manager is given the address of a local object, which is why the entry is set back to null
  // before the test ends.
  people->SetEventNpc(12, &npc);
  Me().MainEquip[6].ItemId = 7117;
  Me().StartNpcRest(12);
  // The rest's pose is reported with the row it starts in, then the rest.
  EXPECT_EQ(queue.Bodies, (std::vector<std::string>{Bytes({32, 2, 16}), Bytes({23, 73, 12})}));
  EXPECT_TRUE(Me().NpcRestOn);
  const double start = Me().NpcRestTime;
  // The clock counts milliseconds. At 189 seconds a tick changes nothing; one more second reaches
  // 190, where the NPC is picked and the rest's time starts anew, so the rest goes on.
  clock.Advance(189000);
  Me().TickNpcRest();
  EXPECT_EQ(Me().NpcRestTime, start);
  EXPECT_EQ(npc.Picked, 0);
  clock.Advance(1000);
  Me().TickNpcRest();
  EXPECT_GT(Me().NpcRestTime, start);
  EXPECT_EQ(npc.Picked, 1) << "the NPC is clicked again";
  people->SetEventNpc(12, nullptr);
  // Not again while resting, nor without the item.
  Me().StartNpcRest(13);
  // The second start is ignored while a rest is on, so the index stays at 12 instead of becoming
  // 13.
  EXPECT_EQ(Me().NpcRestIndex, 12);
  Me().NpcRestOn = false;
  Me().MainEquip[6].ItemId = 0;
  Me().StartNpcRest(13);
  EXPECT_FALSE(Me().NpcRestOn);
}

// A walk ends the rest by an NPC as it ends a gathering: the rest is over and
// the server is told with no NPC.
TEST_F(SeatTest, AWalkEndsTheRestByAnNpc) {
  Me().MainEquip[6].ItemId = 7117;
  // No NPC is registered at index 12 in this test, and the rest starts all the same: the worn item
  // is enough.
  Me().StartNpcRest(12);
  ASSERT_TRUE(Me().NpcRestOn);
  queue.Bodies.clear();
  actors::EndWalkActivities(Me());
  EXPECT_FALSE(Me().NpcRestOn);
  // The 0 in the place of the NPC's index tells the server that the rest is over; the start sent
  // 12 there.
  EXPECT_EQ(queue.Bodies, std::vector<std::string>{Bytes({23, 73, 0})});
  actors::EndWalkActivities(Me());
  EXPECT_EQ(queue.Bodies.size(), 1u) << "nothing more once it has ended";
}

TEST_F(SeatTest, TheSpecialFloorSpotFollowsTheHouseModeOfItsKind) {
  struct Case {
    const char* Name;
    uint8_t Room;
    std::string Body;
    std::vector<std::string> Want;
  };
  // Builds the body in wire order with the value split low byte first, so 300 becomes 0x2C, 0x01.
  // The state is the last byte.
  const auto spot = [](int kind, int spot, int value, int state) {
    return Bytes({23, 160, 13, kind, spot, value & 0xFF, value >> 8, state});
  };
  // Kind 1 belongs to house mode 2 and scene 10081, kind 2 to mode 3 and scene 10083; a kind that
  // does not match the mode does nothing. Showing or hiding comes before placing, and spots
  // outside 1 to 3 get the first without the second. State 2 places the spot but keeps the floor
  // hidden.
  const Case cases[] = {
      {"kind 1, spot 2", 2, spot(1, 2, 300, 1), {"shown", "300 at 702,605 in 10081"}},
      {"kind 2, spot 3", 3, spot(2, 3, 7, 1), {"shown", "7 at 372,635 in 10083"}},
      {"another house mode", 3, spot(1, 1, 7, 1), {}},
      {"state 0 hides", 2, spot(1, 1, 7, 0), {"hidden"}},
      {"state 2 places, hidden", 2, spot(1, 1, 7, 2), {"hidden", "7 at 622,575 in 10081"}},
      {"spot 0", 2, spot(1, 0, 7, 1), {"shown"}},
      {"spot 4 is outside the table", 2, spot(1, 4, 7, 1), {"shown"}},
      {"a fish tank reply goes on whole to the house", 2, Bytes({23, 160, 2, 5}), {"tank " + Bytes({23, 160, 2, 5})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    house.Floor.clear();
    Me().RoomByte = c.Room;
    EXPECT_TRUE(Dispatch(c.Body));
    EXPECT_EQ(house.Floor, c.Want);
  }
  // A body cut before its state byte places nothing.
  house.Floor.clear();
  // The mode fits kind 1, so the empty log is due to the short body, which ends after the value's
  // low byte. Nothing may be shown or hidden before the whole body has been read.
  Me().RoomByte = 2;
  EXPECT_FALSE(Dispatch(Bytes({23, 160, 13, 1, 2, 1})));
  EXPECT_TRUE(house.Floor.empty());
}

}  // namespace
}  // namespace player
