// The actor message handlers as one table: a body through the dispatcher and
// the fields it leaves in the table player, the cache entry and the local
// player; bodies cut or holding bad slots fault once and keep what came before.
#include "actors/messages/actor_messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/messages/person_messages.h"
#include "actors/messages/player_cache.h"
#include "actors/people_seam.h"
#include "base/service.h"
#include "local_record_fake.h"
#include "net/field_codec.h"
#include "net/messages/player/feature_messages.h"
#include "net/protocol.h"
#include "platform/devices/surface.h"
#include "platform/system/log.h"
#include "seams/actors_people.h"
#include "seams/community.h"
#include "seams/community_window.h"
#include "seams/fight.h"
#include "seams/guild.h"
#include "seams/housing.h"
#include "seams/items_role_window.h"
#include "seams/shell.h"
#include "tests/actors/sprite_support.h"
#include "world/world_objects.h"

namespace actors {
namespace {

using test::PutWord;

// Packs message bodies, runs them through a real dispatcher and reads back the persons, cache
// entries and fake seams that the handlers wrote to. The fixture puts id 5000 both in the table,
// at slot 2, and in the cache, keeps id 5001 in the cache alone and gives the local player id
// 1001, so the id in a body decides which stores can change. The fakes record the calls they get,
// and a log sink counts error lines, which tells an ignored body from one that faulted.
constexpr uint32_t kLocal = 1001, kOther = 5000, kCachedOnly = 5001;
// What counts in the cases is the kind the fixture writes for each item: kinds 1 to 3 land in the
// main slot of the same number, 16 in extra slot 6, 17 in the slot the body names, and 19 in none.
constexpr uint16_t kHat = 1101, kCoat = 1201, kRobe = 1301, kRing = 1711, kBoots = 1816, kCrown = 1911;

// One object stands behind both friend seams, so seen keeps the calls of either interface in the
// order they came. The flag starts false, which sends the 5/8 state byte to the cache entry; a
// test that sets it finds a state line here instead.
class Friends final : public seams::Community, public seams::CommunityWindow {
 public:
  bool FriendStateFlag() override { return flag; }
  void SetFriendStateByte(uint32_t id, uint8_t value) override {
    seen.push_back("state " + std::to_string(id) + " " + std::to_string(value));
  }
  void SetFriendLevel(uint32_t id, uint8_t level) override {
    seen.push_back("level " + std::to_string(id) + " " + std::to_string(level));
  }
  bool flag = false;
  std::vector<std::string> seen;
};

// The organisation's member rows, on a shared server (they take levels only there).
class Organisation final : public seams::Guild, public seams::RoadShell {
 public:
  void SetMemberLevel(uint32_t id, uint8_t level) override {
    levels.push_back(std::to_string(id) + " " + std::to_string(level));
  }
  // The second member is the shared mark. It has to be set here, or a level change would leave
  // levels empty.
  net::LoginGate KeptLoginGate() override { return {20, 1, ""}; }
  std::vector<std::string> levels;
};

class RoleWindow final : public seams::RoleWindow {
 public:
  void RefreshRoleWindow() override { ++refreshes; }
  int refreshes = 0;
};

class Furniture final : public seams::Housing {
 public:
  // The dismount test puts the local player on number 7 through WorkUtensilNo; other numbers give
  // 0.
  uint16_t FurnitureItem(uint16_t number) override { return number == 7 ? 39105 : 0; }
};

// A record for the cache: body kind 3, no equipment.
std::string Record(uint32_t id, const std::vector<uint16_t>& main) {
  // The reader takes these fields by position, so one added or dropped shifts all that follow. The
  // third byte after the id, 10, is the level the fault test expects to survive, and look codes of
  // 444444444 leave a pattern of 4s as it is.
  net::BodyWriter b;
  b.U32(id).U8(3).U8(0).U8(10).U16(1).U16(0).U16(0).U8(0).U8(0).U8(0).U32(444444444).U32(444444444);
  b.U8(static_cast<uint32_t>(main.size()));
  for (uint16_t item : main) b.U16(item);
  // No extra items, then a score, rank and state of 0 and one challenge win. The 0 state is what
  // the friend flag test compares with when 5/8 goes elsewhere.
  b.U8(0).U16(0).U8(0).U8(0).U8(1).U8(0).U8(0).LenText("p").LenText("").U32(0).U32(0).U8(0);
  return b.Take();
}

class ActorMessagesTest : public ::testing::Test {
 public:
  ActorMessagesTest() {
    // Byte 46 of an item record is its kind, from which the handlers choose the slot. It must be
    // written before a record or body names the item: AddFromRecord below already takes the hat.
    for (auto [id, kind] :
         {std::pair<uint16_t, uint8_t>{kHat, 1}, {kCoat, 2}, {kRobe, 3}, {kRing, 17}, {kBoots, 16}, {kCrown, 19}})
      world.Item(id)[46] = kind;
    // The costume figures are words from byte 22, one for each body kind counted from 1, so kind 3
    // reads 22 + 2 * 2 = 26. Other() gets body kind 3 below to match.
    PutWord(world.Item(kRobe), 22 + 2 * 2, 3331);  // body kind 3 wears it as a costume
    net::ServerChosen = true;
    // Runs before the first HumManage() and WHumManage() calls, which fetch the managers the rest
    // of the setup fills. The picture source gives null, so these tests work without a picture
    // database.
    InstallPeopleWithLocalRecord(seams, map, [] { return nullptr; });
    RegisterActorMessages(connect);
    people = HumManage();
    people->LocalPlayer().Id = int32_t{kLocal};
    // The slot is made before it gets its id. Other() dereferences slot 2 unchecked, so every test
    // relies on this step.
    people->EnsurePlayer(2);
    people->SetPlayerId(2, int32_t{kOther});
    people->UpdateCount();
    Other().BodyKind = 3;
    // The hat is worn from the start so that 5/1 has something to take off. The second record has
    // no table slot behind it, which lets a case show that a handler works for a player who is not
    // in view.
    WHumManage()->AddFromRecord(Record(kOther, {kHat}));
    WHumManage()->AddFromRecord(Record(kCachedOnly, {}));
    // Set after the rest of the setup, so that lines logged while the records go in are not
    // counted.
    platform::SetLogSink([this](platform::LogLevel, const std::string& line) {
      if (line.rfind("error: ", 0) == 0) ++errors;
    });
  }
  ~ActorMessagesTest() override {
    // The sink captures this and the server flag is global. Left in place, both would outlast the
    // fixture, and a later log line would call into a destroyed object.
    platform::SetLogSink({});
    net::ServerChosen = false;
  }

  THuman& Other() { return *people->Player(2); }
  THuman& Local() { return people->LocalPlayer(); }
  // FindPlayer gives null for an id it does not hold and the result is not checked here, so pass
  // an id the fixture has cached.
  TWorldPlayer& Entry(uint32_t id) { return *WHumManage()->FindPlayer(static_cast<int32_t>(id)); }

  // Members are destroyed in reverse order: each ScopedService stands after the fake it publishes,
  // and the map after the surface it is built on. Keep that order when adding a seam.
  test::FakeWorld world;
  platform::Surface surface{16, 16};
  world::TWorld map{surface};
  base::ServiceSet seams;
  net::TFConnect connect;
  Friends friends;
  base::ScopedService<seams::Community> friendsSeam{friends};
  base::ScopedService<seams::CommunityWindow> friendsWindowSeam{friends};
  Furniture furniture;
  base::ScopedService<seams::Housing> furnitureSeam{furniture};
  RoleWindow roleWindow;
  base::ScopedService<seams::RoleWindow> roleWindowSeam{roleWindow};
  Organisation organisation;
  base::ScopedService<seams::Guild> organisationSeam{organisation};
  base::ScopedService<seams::RoadShell> sharedServerSeam{organisation};
  THumManage* people = nullptr;
  int errors = 0;
};

net::BodyWriter Body(uint8_t group, uint8_t sub) { return net::BodyWriter(group, sub); }

// The rows share one fixture and build on each other. 5/29 clears extra slot 9, which the 5/30 row
// before it filled, and the role window count stays 0 until the local player's 5/12 makes it 1. A
// moved or removed row can make a later one fail or prove nothing.
TEST_F(ActorMessagesTest, EachBodyLeavesItsFields) {
  struct Case {
    const char* what;
    std::string body;
    std::function<bool(ActorMessagesTest&)> holds;
  };
  const Case cases[] = {
      {"5/2 puts the coat on the cached and the shown player", Body(5, 2).U32(kOther).U16(kCoat).Take(),
       [](ActorMessagesTest& t) {
         return t.Other().MainEquip[2].ItemId == kCoat && t.Entry(kOther).MainEquip[2].ItemId == kCoat &&
                t.Entry(kOther).MainEquip[2].Kind == 2;
       }},
      {"5/1 takes the hat off both", Body(5, 1).U32(kOther).U16(kHat).Take(),
       [](ActorMessagesTest& t) {
         return t.Entry(kOther).MainEquip[1].ItemId == 0 && t.Entry(kOther).MainEquip[1].PicIndex == -1;
       }},
      {"5/2 for the local player's own id changes nothing", Body(5, 2).U32(kLocal).U16(kCoat).Take(),
       [](ActorMessagesTest& t) { return t.Local().MainEquip[2].ItemId == 0; }},
      {"5/30 of kind 16 goes to extra slot 6", Body(5, 30).U32(kOther).U16(kBoots).U8(9).Take(),
       [](ActorMessagesTest& t) {
         // The body asks for slot 9, but kind 16 has a fixed place and the slot byte is passed
         // over.
         return t.Other().ExtraEquip[6].ItemId == kBoots && t.Entry(kOther).ExtraEquip[6].ItemId == kBoots;
       }},
      {"5/30 of kind 17 takes the slot byte", Body(5, 30).U32(kOther).U16(kRing).U8(9).Take(),
       [](ActorMessagesTest& t) { return t.Other().ExtraEquip[9].ItemId == kRing; }},
      {"5/30 of kind 19 is ignored", Body(5, 30).U32(kOther).U16(kCrown).U8(3).Take(),
       [](ActorMessagesTest& t) {
         return t.Other().ExtraEquip[3].ItemId == 0 && t.Entry(kOther).ExtraEquip[3].ItemId == 0;
       }},
      {"5/29 of kind 17 clears the slot byte's slot", Body(5, 29).U32(kOther).U16(kRing).U8(9).Take(),
       [](ActorMessagesTest& t) {
         return t.Other().ExtraEquip[9].ItemId == 0 && t.Other().ExtraEquip[9].PicIndex == -1;
       }},
      {"5/32 shows two kind-17 items", Body(5, 32).U32(kOther).U8(4).U32(kRing).U8(5).U32(kRing).Take(),
       [](ActorMessagesTest& t) {
         return t.Other().ExtraEquip[4].ItemId == kRing && t.Other().ExtraEquip[5].Kind == 17;
       }},
      {"5/8 sets the cached state byte", Body(5, 8).U32(kCachedOnly).U8(42).Take(),
       [](ActorMessagesTest& t) { return t.Entry(kCachedOnly).StateByte == 42; }},
      {"5/12 role 4 is body kind 4, second look 2", Body(5, 12).U32(kOther).U8(4).Take(),
       [](ActorMessagesTest& t) {
         return t.Other().BodyKind == 4 && t.Other().SecondLookNo == 2 && t.Entry(kOther).BodyKind == 4;
       }},
      {"5/12 an unknown role writes nothing", Body(5, 12).U32(kCachedOnly).U8(14).Take(),
       [](ActorMessagesTest& t) { return t.Entry(kCachedOnly).BodyKind == 3; }},
      {"5/12 for another player leaves the role window", std::string(),
       [](ActorMessagesTest& t) { return t.roleWindow.refreshes == 0; }},
      {"5/12 for the local player refreshes the role window", Body(5, 12).U32(kLocal).U8(3).Take(),
       [](ActorMessagesTest& t) { return t.Local().BodyKind == 1 && t.roleWindow.refreshes == 1; }},
      {"8/3 sign 2 negates", Body(8, 3).U32(kCachedOnly).U8(207).U8(2).U32(1234).U32(0).Take(),
       [](ActorMessagesTest& t) { return t.Entry(kCachedOnly).Attr207 == -1234; }},
      {"8/3 HP is held to 0..65535", Body(8, 3).U32(kCachedOnly).U8(25).U8(1).U32(70000).U32(0).Take(),
       [](ActorMessagesTest& t) { return t.Entry(kCachedOnly).Hp == 65535; }},
      {"8/3 level reaches the friends and the organisation whatever the cache",
       Body(8, 3).U32(777).U8(35).U8(1).U32(31).U32(0).Take(),
       [](ActorMessagesTest& t) {
         // Id 777 is in neither the table nor the cache, so both reports must come from the
         // handler itself and not from an entry.
         return t.friends.seen.back() == "level 777 31" && t.organisation.levels == std::vector<std::string>{"777 31"};
       }},
      {"8/3 level of a cached player reaches the organisation once",
       Body(8, 3).U32(kCachedOnly).U8(35).U8(1).U32(32).U32(0).Take(),
       [](ActorMessagesTest& t) {
         // An entry's SetAttr also reports attribute 35 to the organisation. The count of 1
         // catches a handler that would report the level directly and then again through the
         // entry.
         return t.Entry(kCachedOnly).Level == 32 &&
                t.organisation.levels.back() == std::to_string(kCachedOnly) + " 32" &&
                std::count(t.organisation.levels.begin(), t.organisation.levels.end(), t.organisation.levels.back()) ==
                    1;
       }},
      {"contest values: the local player's own, else the cache's and the shown player's", std::string(),
       [](ActorMessagesTest& t) {
         // These functions are called directly, which is why the row has no body. The local player
         // has no cache entry here, so his score is read from his person alone.
         RevTeamPkScore(kLocal, 40);
         RevTeamPkScore(kOther, 12);
         RevChallengeWins(kOther, 3);
         return t.Local().TeamPkScore == 40 && t.Entry(kOther).TeamPkScore == 12 && t.Other().TeamPkScore == 12 &&
                t.Other().ChallengeWins == 3 && t.Entry(kOther).ChallengeWins == 3;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A row without a body dispatches nothing: it checks what earlier rows left, or makes its own
    // calls inside holds.
    if (!c.body.empty()) {
      EXPECT_TRUE(connect.DispatchMsg(c.body));
    }
    EXPECT_TRUE(c.holds(*this));
  }
  // Ignored bodies count too: the kind 19 item and the unknown role 14 must pass without an error
  // line.
  EXPECT_EQ(errors, 0);
}

// 23/249's kind, thrower and target follow the sub-code: the shown thrower
// turns towards the target and the throw runs.
TEST_F(ActorMessagesTest, AThrowBodyTurnsItsThrowerTowardsTheTarget) {
  // The fixture registers the actor messages alone, so the person messages are added before the
  // throw is sent.
  RegisterPersonMessages(connect);
  Other().SetPosition(500, 400);
  Other().SetAction(8);
  // The fields are kind 2, the thrower and the target point. The target shares the thrower's Y of
  // 400 and lies 400 further along X, so the turn is a purely sideways one, and row 35 is the
  // throw's row for it.
  ASSERT_TRUE(connect.DispatchMsg(net::ThrowAt{2, kOther, 900, 400}.Encode()));
  EXPECT_EQ(Other().SpotState, 2);
  EXPECT_EQ(Other().ActionRow, 35);
  EXPECT_EQ(errors, 0);
}

TEST_F(ActorMessagesTest, ACostumeGivesTheGarmentsLowerPartsBack) {
  // Look codes start at byte 44, with 16 bytes for each part and 4 for each body kind. Part 3 for
  // body kind 3 is therefore at 44 + 32 + 12 = 88.
  PutWord(world.Item(kCoat), 44 + 16 * 2 + 4 * 3, 0);  // part 3 of the coat: 000 000 000
  // The fill of 4s is repeated before each body, so the final checks see what the last 5/1 wrote
  // and nothing left over from putting the coat or the robe on.
  Other().LookPattern.fill(4);
  ASSERT_TRUE(connect.DispatchMsg(Body(5, 2).U32(kOther).U16(kCoat).Take()));
  Other().LookPattern.fill(4);
  // The robe (slot 3) is worn as a costume; taking it off splits the coat's part 3 again.
  ASSERT_TRUE(connect.DispatchMsg(Body(5, 2).U32(kOther).U16(kRobe).Take()));
  Other().LookPattern.fill(4);
  ASSERT_TRUE(connect.DispatchMsg(Body(5, 1).U32(kOther).U16(kRobe).Take()));
  EXPECT_EQ(Other().LookPattern[18], 0) << "the coat's part 3, type 2";
  EXPECT_EQ(Other().LookPattern[21], 4) << "part 3's other triples are not type 2's";
  EXPECT_EQ(Other().MainEquip[3].ItemId, 0);
  EXPECT_EQ(Other().MainEquip[2].ItemId, kCoat);
}

TEST_F(ActorMessagesTest, DismountingStandsThePersonUpUnlessInBed) {
  // Each riding field starts away from the value the dismount must leave, so a forgotten reset
  // shows up.
  Other().RidePartner = 1, Other().RiddenRow = 3, Other().MountLift = 20, Other().ShadowOn = 0;
  Other().SetAction(18);
  ASSERT_TRUE(connect.DispatchMsg(Body(15, 17).U32(kOther).Take()));
  EXPECT_EQ(Other().RidePartner, 0);
  EXPECT_EQ(Other().RiddenRow, 0);
  EXPECT_EQ(Other().MountLift, 0);
  EXPECT_EQ(Other().ShadowOn, 1);
  EXPECT_EQ(Other().Action, 8);
  Local().WorkUtensilNo = 7;  // a bed
  // Same body as before, but with the bed in use action 26 must survive instead of turning into 8.
  Local().SetAction(26);
  ASSERT_TRUE(connect.DispatchMsg(Body(15, 17).U32(kLocal).Take()));
  EXPECT_EQ(Local().Action, 26);
  EXPECT_EQ(Local().ShadowOn, 1);
}

TEST_F(ActorMessagesTest, WhileTheFriendFlagIsSetTheStateByteGoesToTheFriends) {
  friends.flag = true;
  ASSERT_TRUE(connect.DispatchMsg(Body(5, 8).U32(kCachedOnly).U8(42).Take()));
  // Still the 0 of the record: while the flag is set the byte goes to the friends instead of the
  // entry, not to both.
  EXPECT_EQ(Entry(kCachedOnly).StateByte, 0);
  EXPECT_EQ(friends.seen, (std::vector<std::string>{"state 5001 42"}));
}

// During the local player's fight the fighters standing for cached players
// follow: the slot and the look of 5/2 and 5/29, HP and SP of 8/3.
TEST_F(ActorMessagesTest, InAFightTheCachedPlayersFighterFollows) {
  struct Fighters final : seams::Fight {
    // The line lists person, extra flag, slot and item, so "equip 5000 1 9 0" reads as extra slot
    // 9 emptied.
    void CopyFighterEquip(const FighterEquip& e) override {
      seen.push_back("equip " + std::to_string(e.PersonId) + " " + std::to_string(e.Extra) + " " +
                     std::to_string(e.Slot) + " " + std::to_string(e.ItemId));
    }
    void CopyFighterVital(uint32_t id, uint8_t code, int32_t value) override {
      seen.push_back("vital " + std::to_string(id) + " " + std::to_string(code) + " " + std::to_string(value));
    }
    std::vector<std::string> seen;
  } fighters;
  base::ScopedService<seams::Fight> fightSeam{fighters};
  // The same body is sent again once FightState is 1 and then gives a vital line, so the fight
  // state alone makes the difference.
  ASSERT_TRUE(connect.DispatchMsg(Body(8, 3).U32(kOther).U8(25).U8(1).U32(70000).U32(0).Take()));
  EXPECT_TRUE(fighters.seen.empty()) << "not in a fight";
  Local().FightState = 1;
  ASSERT_TRUE(connect.DispatchMsg(Body(5, 2).U32(kOther).U16(kCoat).Take()));
  // The ring was not put on before, yet the fighter is still told that slot 9 now holds item 0.
  ASSERT_TRUE(connect.DispatchMsg(Body(5, 29).U32(kOther).U16(kRing).U8(9).Take()));
  ASSERT_TRUE(connect.DispatchMsg(Body(8, 3).U32(kOther).U8(25).U8(1).U32(70000).U32(0).Take()));
  ASSERT_TRUE(connect.DispatchMsg(Body(8, 3).U32(kOther).U8(26).U8(1).U32(40).U32(0).Take()));
  // The level is not a fighter value: the expected list ends with code 26.
  ASSERT_TRUE(connect.DispatchMsg(Body(8, 3).U32(kOther).U8(35).U8(1).U32(40).U32(0).Take()));
  EXPECT_EQ(fighters.seen, (std::vector<std::string>{"equip 5000 0 2 1201", "equip 5000 1 9 0", "vital 5000 25 65535",
                                                     "vital 5000 26 40"}));
}

// Bad slots and cut bodies: one error line each, the writes before stay.
TEST_F(ActorMessagesTest, BadSlotsAndCutBodiesStopWithOneFault) {
  // The bodies share one fixture and the checks after the loop read what is left. The two 5/32
  // bodies use different first slots, 4 and 6, so each first pair can be checked by itself.
  const std::string bad[] = {
      Body(5, 2).U32(kOther).U16(kRing).Take(),                           // kind 17 has no main slot
      Body(5, 30).U32(kOther).U16(kRing).U8(13).Take(),                   // extra slot 13
      Body(5, 32).U32(kOther).U8(4).U32(kRing).U8(13).U32(kRing).Take(),  // second slot 13
      Body(5, 32).U32(kOther).U8(6).U32(kRing).U8(7).U32(70000).Take(),   // item past 16 bits
      Body(5, 8).U32(kCachedOnly).Take(),                                 // no value
      Body(8, 3).U32(kCachedOnly).Take(),                                 // no attribute
      Body(8, 3).U32(kCachedOnly).U8(207).U8(2).U32(0x80000000u).Take(),  // cannot be negated
      Body(8, 3).U32(kCachedOnly).U8(26).U8(1).U32(70000).U32(0).Take(),  // SP past its word
      Body(8, 3).U32(kCachedOnly).U8(33).U8(2).U32(1).U32(0).Take(),      // below a word
      Body(8, 3).U32(kCachedOnly).U8(35).U8(1).U32(256).U32(0).Take(),    // level past its byte
  };
  // A fault inside a handler comes back from the dispatcher as false, not as an exception.
  for (const std::string& body : bad) EXPECT_FALSE(connect.DispatchMsg(body));
  EXPECT_EQ(errors, 10);
  // HP and SP differ on purpose in these tests: 70000 is held to 65535 for HP but refused for SP.
  // Wrapping to 16 bits would give 70000 - 65536 = 4464.
  EXPECT_EQ(Entry(kCachedOnly).Sp, 0) << "not 70000 cut to 4464";
  EXPECT_EQ(Entry(kCachedOnly).Attr33, 0);
  // 10 is the level from the record; 256 cut to a byte would have left 0.
  EXPECT_EQ(Entry(kCachedOnly).Level, 10);
  EXPECT_TRUE(friends.seen.empty()) << "the level faulted before the friends";
  EXPECT_EQ(Other().ExtraEquip[4].ItemId, kRing) << "the first pair was written";
  EXPECT_EQ(Other().ExtraEquip[6].ItemId, kRing);
  EXPECT_EQ(Entry(kCachedOnly).Attr207, 0);
}

}  // namespace
}  // namespace actors
