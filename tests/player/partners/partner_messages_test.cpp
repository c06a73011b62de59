// The riding, partner-gear and bag-value messages as one table of bodies and
// the fields they leave on the real players, their followers and bags; cut
// bodies and bad slots stop with one fault and keep what came before; the
// discard questions' OK handlers send their item message.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/messages/actor_messages.h"
#include "actors/messages/player_cache.h"
#include "actors/people_seam.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/items/equipment_messages.h"
#include "net/protocol.h"
#include "platform/devices/surface.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/partners/fnpc_manage.h"
#include "player/player.h"
#include "seams/community_window.h"
#include "seams/fight.h"
#include "testkit/receive.h"
#include "testkit/table_writer.h"
#include "testkit/test_roots.h"
#include "tests/actors/sprite_support.h"
#include "world/world_objects.h"

namespace player {
namespace {

namespace NpcOff = gamedb::NpcOffset;
namespace ItemOff = gamedb::ItemOffset;

// Only the first two ids belong to players the fixture sets up. kStranger is given to nobody, so a
// lookup by it must fail, and the 23/116 case uses that to end its list.
constexpr uint32_t kPartnerMessagesLocal = 1001, kPartnerMessagesOther = 5000, kStranger = 9999;
// The numbers alone don't decide where an item goes. The constructor writes the kind of hat, coat
// and ring into the fake world's item bytes, and the slots the cases expect follow from those
// kinds.
constexpr uint16_t kHat = 1101, kCoat = 1201, kRing = 1711, kPet = 12002, kPartner = 20001, kVehicleForm = 11500;
constexpr uint16_t kVehicleItem = 48001, kRobotBody = 50001, kBottle = 30001, kStore30 = 34220, kStore31 = 34232;
// Nine different digits, so that a digit put in the wrong place shows: the first case expects the
// fourth digit, 4, at index 3 and the ninth, 9, at index 8.
constexpr uint32_t kPetLook = 123456789;

// A cached record: body kind 3, the given main items.
std::string Record(uint32_t id) {
  // The record is a plain run of fields without tags, so the order and width of each call is the
  // layout itself. Changing one width would shift every field after it.
  net::BodyWriter b;
  b.U32(id).U8(3).U8(0).U8(10).U16(1).U16(0).U16(0).U8(0).U8(0).U8(0).U32(444444444).U32(444444444);
  b.U8(0).U8(0).U16(0).U8(0).U8(0).U8(1).U8(0).U8(0).LenText("p").LenText("").U32(0).U32(0).U8(0);
  return b.Take();
}

// Keeps sent bodies in order instead of sending them, so a test can count them and read the group
// from byte 0 and the sub number from byte 1.
class PartnerMessagesQueue final : public net::OutgoingSink {
 public:
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  std::vector<std::string> Bodies;
};

// One object stands in for both services. Fighter calls are kept whole and in order, so a test can
// compare them by index; for the riding marks only the number of calls matters.
struct Panels final : seams::CommunityWindow, seams::Fight {
  void ClearRidingMarks() override { ++RidingMarksCleared; }
  void CopyFighterEquip(const FighterEquip& e) override { Fighters.push_back(e); }
  int RidingMarksCleared = 0;
  std::vector<FighterEquip> Fighters;
};

// GoogleTest builds a new fixture for each TEST_F. State therefore carries over between the steps
// inside one test, but never from one test to the next.
class PartnerMessagesTest : public ::testing::Test {
 public:
  PartnerMessagesTest() {
    // The partner differs from the pet by body 3 and class word 4001 against 0 and 0. The
    // look-code test depends on this difference: it turns one into the other just by changing the
    // follower's id.
    roots.Write("Data\\Npc.Dat", testkit::TableFile(gamedb::kNpcFormat, {Npc(kPet, 0, 0), Npc(kPartner, 3, 4001),
                                                                         Npc(kVehicleForm, 0, 0)}));
    // The bottle is the only item given a row in this table. The hat has none, which is why it
    // serves as the "no bottle" item in the 15/29 cases.
    roots.Write("Data\\Item.Dat",
                testkit::TableFile(
                    gamedb::kItemFormat,
                    {testkit::TableRow(gamedb::kItemFormat,
                                       {{ItemOff::Id, kBottle}, {ItemOff::Type, 154}, {ItemOff::EffectKind1, 25}})}));
    // Loading comes after both writes because it reads the files from the temporary root.
    tables.Npc.LoadFromFile(roots.Files());
    tables.Item.LoadFromFile(roots.Files());
    world.GameTables = &tables;
    // Byte 46 holds the item's kind. Kinds 1 and 2 go to the main slots of the same number; kind
    // 17 has no main slot and goes to the extra slot that the message names.
    for (auto [id, kind] : {std::pair<uint16_t, uint8_t>{kHat, 1}, {kCoat, 2}, {kRing, 17}}) world.Item(id)[46] = kind;
    world.Item(kVehicleItem)[15] = 39;
    // Byte 45 is the L in the cap: 1.3 squared is 1.69, rounded up to 2, times 1800 gives 3600.
    // The 15/14 cases test it from both sides with 5000 and 3599.
    world.Item(kVehicleItem)[45] = 2;  // worn out at Ceil(1.69) x 1800 = 3600
    // The two words form a chain: the robot body's word 22 names robot 7, and that robot's word 18
    // is the 1234 which the vehicle case expects as the ride's LookNo.
    actors::test::PutWord(world.Item(kRobotBody), 22, 7);
    actors::test::PutWord(world.Robot(7), 18, 1234);

    // The people seams go in before HumManage() is asked for the manager, because the player seams
    // on the next lines need that object by reference.
    actors::InstallPeopleSeams(seams, map, [] { return nullptr; });
    people = actors::HumManage();
    InstallPlayerSeams(seams, *people);
    actors::RegisterActorMessages(connect);
    RegisterPetLookMessages(connect);
    // The connection gets the queue's address, not a copy, so the queue has to be a member that
    // lives as long as the fixture.
    connect.SetOutgoingSink(&queue);
    net::SetFConnect(&connect);
    net::ServerChosen = true;
    Local().Id = int32_t{kPartnerMessagesLocal};
    // The other player exists twice under one id: as player 2 among the people, reached by
    // Other(), and as a cached record, reached by Entry(). Messages can change either one, so the
    // cases check both.
    people->EnsurePlayer(2);
    people->SetPlayerId(2, int32_t{kPartnerMessagesOther});
    people->UpdateCount();
    actors::WHumManage()->AddFromRecord(Record(kPartnerMessagesOther));
    // The partner sits in row 1 for the other player but in row 2 for the local one, where
    // MainPartnerRow marks it as active. A handler that mixed up the two players' rows would miss
    // its target.
    Other().FollowerRow(1)->Id = kPartner;
    Local().Followers[2]->Id = kPartner;
    Local().Followers[2]->MainEquip[1].ItemId = kHat;
    Local().MainPartnerRow = 2;
    // Searching backwards from position 0 only finds a match at the start, so this counts lines
    // that begin with "error: ". It is installed last, so errors logged during setup are not
    // counted.
    platform::SetLogSink([this](platform::LogLevel, const std::string& line) {
      if (line.rfind("error: ", 0) == 0) ++errors;
    });
  }
  // The log sink, ServerChosen and the connection are global and outlive the fixture. They are
  // reset here, while the members still exist, because the sink captures this and the global
  // pointer refers to connect.
  ~PartnerMessagesTest() override {
    platform::SetLogSink({});
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
  }

  static testkit::TableRow Npc(uint16_t id, uint8_t body, uint16_t classWord) {
    return testkit::TableRow(
        gamedb::kNpcFormat, {{NpcOff::Id, id}, {NpcOff::Kind, 9}, {NpcOff::Byte35, body}, {NpcOff::Word81, classWord}});
  }
  TPlayer& Local() { return LocalPlayerOf(*people); }
  // The cast to a reference throws if player 2 is of another type, so a wrong setup fails at once
  // instead of giving wrong fields.
  TBasePlayer& Other() { return dynamic_cast<TBasePlayer&>(*people->Player(2)); }
  actors::TWorldPlayer& Entry() { return *actors::WHumManage()->FindPlayer(int32_t{kPartnerMessagesOther}); }
  ::testing::AssertionResult Dispatch(const std::string& body) { return testkit::Receive(connect, body); }

  actors::test::FakeWorld world;
  testkit::TempRoots roots;
  gamedb::TGameTables tables;
  platform::Surface surface{16, 16};
  world::TWorld map{surface};
  base::ServiceSet seams;
  Panels panels;
  // Both registrations are declared after panels. Members are destroyed in reverse order, so the
  // registrations end before the object they refer to.
  base::ScopedService<seams::CommunityWindow> communitySeam{panels};
  base::ScopedService<seams::Fight> fightSeam{panels};
  net::TFConnect connect;
  PartnerMessagesQueue queue;
  actors::THumManage* people = nullptr;
  int errors = 0;
};

net::BodyWriter Body(uint8_t group, uint8_t sub) { return net::BodyWriter(group, sub); }
using T = PartnerMessagesTest;

// All cases run on one fixture in the order listed, and many need what an earlier one left. The
// 15/26 to 15/28 cases dress the follower mounted by the first case, and 15/17 then removes it, so
// moving a row changes its meaning.
TEST_F(PartnerMessagesTest, EachBodyLeavesItsFields) {
  // The body is a function, not a ready string, so a case can set up bags or states just before
  // its message is sent, after the cases above it have run.
  struct Case {
    const char* what;
    std::function<std::string(T&)> body;
    std::function<bool(T&)> holds;
  };
  const Case cases[] = {
      {"15/16: another player mounts his pet, its look from the body kept in the cache",
       [](T&) { return Body(15, 16).U8(3).U32(kPartnerMessagesOther).U32(kPet).U32(kPetLook).Take(); },
       [](T& t) {
         const actors::TFollowNpc* f = t.Other().RideFigure.get();
         return f && f->Id == kPet && f->Mounted == 1 && f->RidePartner == 1 && f->OwnerId == kPartnerMessagesOther &&
                f->SlotCode == 1903 && t.Other().RiddenRow == 3 && t.Other().RidePartner == 1 &&
                t.Other().ShadowOn == 0 && t.Entry().RidePattern == kPetLook && f->LookPattern[39] == 1 &&
                f->LookPattern[3] == 4 && f->LookPattern[8] == 9;
       }},
      {"15/26: the ridden row's follower wears the list",
       [](T&) { return Body(15, 26).U8(3).U32(kPartnerMessagesOther).U32(kPet).U16(kCoat).U16(0).Take(); },
       [](T& t) { return t.Other().RideFigure->MainEquip[2].ItemId == kCoat; }},
      {"15/27: one item more", [](T&) { return Body(15, 27).U8(3).U32(kPartnerMessagesOther).U32(0).U16(kHat).Take(); },
       [](T& t) { return t.Other().RideFigure->MainEquip[1].ItemId == kHat; }},
      {"15/28: a slot cleared", [](T&) { return Body(15, 28).U8(3).U32(kPartnerMessagesOther).U32(0).U8(2).Take(); },
       [](T& t) {
         // The hat from the case before must still be there: clearing slot 2 may not touch slot 1.
         return t.Other().RideFigure->MainEquip[2].ItemId == 0 && t.Other().RideFigure->MainEquip[1].ItemId == kHat;
       }},
      {"15/27 for another row than the ridden one changes nothing",
       [](T&) { return Body(15, 27).U8(4).U32(kPartnerMessagesOther).U32(0).U16(kCoat).Take(); },
       [](T& t) { return t.Other().RideFigure->MainEquip[2].ItemId == 0; }},
      {"15/17: he gets off, the follower is freed and he stands",
       [](T&) { return Body(15, 17).U32(kPartnerMessagesOther).Take(); },
       [](T& t) {
         // The count runs from the fixture's start, so exactly 1 also shows that the mount and
         // gear cases before this one cleared no marks.
         return !t.Other().RideFigure && t.Other().Partner == nullptr && t.Other().RiddenRow == 0 &&
                t.Other().RidePartner == 0 && t.Other().Action == 8 && t.Other().ShadowOn == 1 &&
                t.panels.RidingMarksCleared == 1;
       }},
      {"15/16: the local player's ride wears his partner row's gear",
       [](T&) { return Body(15, 16).U8(2).U32(kPartnerMessagesLocal).U32(kPartner).U32(0).Take(); },
       [](T& t) {
         // The message carries no gear, so the hat on the ride can only come from the local
         // player's row 2, where the constructor put it.
         const actors::TFollowNpc* f = t.Local().RideFigure.get();
         return f && f->Id == kPartner && f->MainEquip[1].ItemId == kHat && t.Local().RiddenRow == 2;
       }},
      {"15/25: the vehicle form takes the robot body's figure",
       [](T& t) {
         // The local player still rides row 2 from the case before, so the vehicle has to replace
         // an existing ride, and RiddenRow must fall from 2 to 0.
         t.Local().ExtraEquip[12].ItemId = kRobotBody;
         return Body(15, 25).U32(kPartnerMessagesLocal).Take();
       },
       [](T& t) {
         const actors::TFollowNpc* f = t.Local().RideFigure.get();
         return f && f->Id == kVehicleForm && f->RidePartner == 2 && f->LookNo == 1234 && t.Local().RiddenRow == 0 &&
                t.Local().RidePartner == 1;
       }},
      {"23/116: rows 1..10 or the vehicle form count; an unknown id ends the list",
       [](T&) {
         // Each record takes 11 bytes: row, player id, form and look. The first also names the
         // stranger, yet the list goes on, so row and form are checked before the player is looked
         // up. A skipped record must still be read in full, or the next would start in the wrong
         // place.
         return Body(23, 116)
             .U8(0)
             .U32(kStranger)
             .U16(100)
             .U32(0)  // neither a row nor the form: skipped
             .U8(1)
             .U32(kPartnerMessagesOther)
             .U16(kPet)
             .U32(kPetLook)  // applied
             .U8(2)
             .U32(kStranger)
             .U16(kPet)
             .U32(0)  // unknown: the end
             .U8(3)
             .U32(kPartnerMessagesLocal)
             .U16(kPet)
             .U32(0)  // never read
             .Take();
       },
       [](T& t) { return t.Other().RiddenRow == 1 && t.Other().RideFigure->Id == kPet && t.Local().RiddenRow == 0; }},
      {"23/69: another player's shown partner puts the coat on",
       [](T&) { return Body(23, 69).U32(kPartnerMessagesOther).U16(kCoat).Take(); },
       [](T& t) { return t.Other().Followers[1]->MainEquip[2].ItemId == kCoat; }},
      {"23/69 for the local player changes nothing",
       [](T&) { return Body(23, 69).U32(kPartnerMessagesLocal).U16(kCoat).Take(); },
       [](T& t) { return t.Local().Followers[2]->MainEquip[2].ItemId == 0; }},
      {"23/70: the local player's active partner takes the hat off",
       [](T&) { return Body(23, 70).U32(kPartnerMessagesLocal).U8(1).Take(); },
       [](T& t) { return t.Local().Followers[2]->MainEquip[1].ItemId == 0; }},
      {"23/215: a kind-17 item goes to the slot byte's extra slot",
       [](T&) { return Body(23, 215).U32(kPartnerMessagesOther).U16(kRing).U8(9).Take(); },
       [](T& t) { return t.Other().Followers[1]->ExtraEquip[9].ItemId == kRing; }},
      {"23/216: and off again", [](T&) { return Body(23, 216).U32(kPartnerMessagesOther).U8(9).Take(); },
       [](T& t) { return t.Other().Followers[1]->ExtraEquip[9].ItemId == 0; }},
      {"15/14: the usage is capped at Ceil(1.3^L) x 1800 and the request answered",
       [](T& t) {
         // Both the player and the bag item are put into state 2, and the next case relies on that
         // too. The pending flag is set so that its clearing can be seen.
         t.Local().VehicleState = 2;
         t.Local().VehicleRequestPending = 1;
         t.Local().Bag[5].ItemId = kVehicleItem;
         t.Local().Bag[5].VehicleState = 2;
         return Body(15, 14).U8(5).U32(kPartnerMessagesLocal).U32(5000).U16(77).Take();
       },
       [](T& t) {
         // The sent usage of 5000 is cut to 3600, while the word 77 is stored as it came.
         return t.Local().Bag[5].ExtInt == 3600 && t.Local().Bag[5].ExtWordA == 77 &&
                t.Local().VehicleRequestPending == 0;
       }},
      {"15/14 below the cap keeps the usage",
       [](T&) { return Body(15, 14).U8(5).U32(kPartnerMessagesLocal).U32(3599).U16(1).Take(); },
       [](T& t) { return t.Local().Bag[5].ExtInt == 3599; }},
      {"15/14 while not seated only answers the request",
       [](T& t) {
         // Only the player's state is reset; the bag item keeps state 2. The sent usage of 10 must
         // not arrive, so the 3599 of the case before remains, but the pending flag is still
         // cleared.
         t.Local().VehicleState = 0;
         t.Local().VehicleRequestPending = 1;
         return Body(15, 14).U8(5).U32(kPartnerMessagesLocal).U32(10).U16(2).Take();
       },
       [](T& t) { return t.Local().Bag[5].ExtInt == 3599 && t.Local().VehicleRequestPending == 0; }},
      {"15/29: a bottle's usage",
       [](T& t) {
         t.Local().Bag[6].ItemId = kBottle;
         t.Local().Bag[7].ItemId = kHat;
         return Body(15, 29).U8(6).U32(321).Take();
       },
       [](T& t) { return t.Local().Bag[6].ExtInt == 321; }},
      {"15/29 on no bottle changes nothing", [](T&) { return Body(15, 29).U8(7).U32(321).Take(); },
       [](T& t) { return t.Local().Bag[7].ExtInt == 0; }},
      {"15/30 and 15/31: the low 16 bits on their items",
       [](T& t) {
         // The first message is sent while the second is being built, so one row covers both. Of
         // 0x10002 the low 16 bits are 2, and of 0x20003 they are 3; the higher bits are dropped.
         t.Local().Bag[8].ItemId = kStore30;
         t.Local().Bag[9].ItemId = kStore31;
         t.connect.DispatchMsg(Body(15, 30).U8(8).U32(0x10002).Take());
         return Body(15, 31).U8(9).U32(0x20003).Take();
       },
       [](T& t) { return t.Local().Bag[8].ExtWordA == 2 && t.Local().Bag[9].ExtWordA == 3; }},
      {"15/29 on bag slot 51 is ignored", [](T&) { return Body(15, 29).U8(51).U32(1).Take(); },
       [](T&) { return true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(Dispatch(c.body(*this)));
    EXPECT_TRUE(c.holds(*this));
  }
  // Ignored input is not a fault: the unknown player, the wrong row and bag slot 51 must all pass
  // without an error line.
  EXPECT_EQ(errors, 0);
}

TEST_F(PartnerMessagesTest, InAFightThePartnersFighterFollows) {
  // With FightState set, a change of the partner's gear is also passed to the fight service, which
  // Panels records.
  Local().FightState = 1;
  ASSERT_TRUE(Dispatch(Body(23, 69).U32(kPartnerMessagesOther).U16(kCoat).Take()));
  // Nothing in this test fills extra slot 4, yet taking it off is still passed on, as item 0.
  ASSERT_TRUE(Dispatch(Body(23, 216).U32(kPartnerMessagesOther).U8(4).Take()));
  ASSERT_EQ(panels.Fighters.size(), 2u);
  const seams::Fight::FighterEquip& on = panels.Fighters[0];
  EXPECT_TRUE(on.Partner);
  // PersonId is the follower's own id, while OwnerId is the player he belongs to.
  EXPECT_EQ(on.PersonId, kPartner);
  EXPECT_EQ(on.OwnerId, kPartnerMessagesOther);
  EXPECT_FALSE(on.Extra);
  EXPECT_EQ(on.Slot, 2);
  EXPECT_EQ(on.ItemId, kCoat);
  EXPECT_TRUE(panels.Fighters[1].Extra);
  EXPECT_EQ(panels.Fighters[1].ItemId, 0);
}

// A partner in the player bodies' class takes the item's look codes (all
// 000 here); a pet keeps its look.
TEST_F(PartnerMessagesTest, APartnerWithAPlayerBodyTakesTheLookCodes) {
  const auto zeros = [](const actors::TLookPattern& p) { return std::count(p.begin(), p.end(), uint8_t{0}); };
  actors::TFollowNpc& partner = *Other().Followers[1];
  // Filling with 4 first means that any zero found afterwards was written by the handler.
  partner.LookPattern.fill(4);
  ASSERT_TRUE(Dispatch(Body(23, 69).U32(kPartnerMessagesOther).U16(kCoat).Take()));
  EXPECT_GT(zeros(partner.LookPattern), 0);
  // The same follower becomes a pet by its id alone. The hat must still reach slot 1, but none of
  // the 4s may change.
  partner.Id = kPet;
  partner.LookPattern.fill(4);
  ASSERT_TRUE(Dispatch(Body(23, 69).U32(kPartnerMessagesOther).U16(kHat).Take()));
  EXPECT_EQ(zeros(partner.LookPattern), 0);
  EXPECT_EQ(partner.MainEquip[1].ItemId, kHat);
}

// Bad slots and cut bodies: one error line each, the writes before stay.
TEST_F(PartnerMessagesTest, BadSlotsAndCutBodiesStopWithOneFault) {
  // A valid ride comes first, so that there is something the bad bodies could damage.
  ASSERT_TRUE(Dispatch(Body(15, 16).U8(3).U32(kPartnerMessagesOther).U32(kPet).U32(0).Take()));
  const std::string bad[] = {
      Body(15, 16).Take(),                                                // no row
      Body(15, 28).U8(3).U32(kPartnerMessagesOther).U32(0).U8(7).Take(),  // main slot 7
      Body(23, 69).U32(kPartnerMessagesOther).U16(kRing).Take(),          // kind 17 has no main slot
      Body(23, 215).U32(kPartnerMessagesOther).U16(kRing).U8(13).Take(),  // extra slot 13
      Body(23, 216).U32(kPartnerMessagesOther).U8(13).Take(),             // extra slot 13
      Body(15, 29).Take(),                                                // no bag slot
  };
  for (const std::string& body : bad) EXPECT_FALSE(Dispatch(body));
  // Six bodies and six lines: a higher count would mean that a handler read on after its first
  // fault.
  EXPECT_EQ(errors, 6);
  EXPECT_EQ(Other().RiddenRow, 3) << "the ride before stays";
  // A record cut by the end of the body is not read.
  ASSERT_TRUE(Dispatch(
      Body(23, 116).U8(1).U32(kPartnerMessagesLocal).U16(kPet).U32(0).U8(1).U32(kPartnerMessagesOther).Take()));
  // The first record is complete and applied. The second has only 5 of its 11 bytes and is dropped
  // without an error line, unlike the cut bodies above, so the count stays at 6.
  EXPECT_EQ(Local().RiddenRow, 1);
  EXPECT_EQ(Other().RiddenRow, 3);
  EXPECT_EQ(errors, 6);
}

// The special partners' looks: the local player keeps the pattern per kind
// and dresses the named row and its ridden copy; another player's row only
// when it is that partner; the cache takes the values its bytes pick.
TEST_F(PartnerMessagesTest, SpecialPartnerLooksReachTheirRowsAndTheCache) {
  constexpr uint32_t kOtherLook = 987654321;
  // Applies the look once more to a copy of the follower's own pattern. If nothing changes, the
  // follower already wore that look, so the test needs no table of expected values.
  const auto wears = [](const actors::TFollowNpc& f, uint32_t look) {
    actors::TLookPattern expected = f.LookPattern;
    actors::SeparatePetPatt(expected, static_cast<int32_t>(look), 255, 1);
    return f.LookPattern == expected && f.LookPattern[39] != 4;
  };
  // The item goes out as four bytes although item ids have two. The last two bytes choose the
  // cache fields: a sets PetPattern and b sets RidePattern.
  const auto petLook = [](uint32_t id, uint32_t look, uint16_t item, uint8_t row, uint8_t a, uint8_t b) {
    return Body(23, 170).U32(id).U32(look).U32(item).U8(row).U8(a).U8(b).Take();
  };
  // Row 2 is mounted first so that a ridden copy exists for the look to reach.
  ASSERT_TRUE(Dispatch(Body(15, 16).U8(2).U32(kPartnerMessagesLocal).U32(kPartner).U32(0).Take()));
  const actors::TLookPattern otherBefore = Other().Followers[1]->LookPattern;
  const uint32_t rideBefore = Entry().RidePattern;

  ASSERT_TRUE(Dispatch(petLook(kPartnerMessagesLocal, kPetLook, kPet, 2, 0, 0)));
  // The pet is special partner kind 1, hence index 1. Row 2 holds the ordinary partner and is
  // dressed all the same: for the local player the row number alone decides.
  EXPECT_EQ(Local().SpecialPartnerPatterns[1], kPetLook);
  EXPECT_TRUE(wears(*Local().Followers[2], kPetLook));
  EXPECT_TRUE(wears(*Local().RideFigure, kPetLook)) << "row 2 is ridden";

  ASSERT_TRUE(Dispatch(petLook(kPartnerMessagesOther, kOtherLook, kPet, 1, 1, 0)));
  EXPECT_EQ(Other().Followers[1]->LookPattern, otherBefore) << "his row 1 is another partner";
  // The cache takes the look even though the row was refused; the two are decided separately.
  EXPECT_EQ(Entry().PetPattern, kOtherLook);
  EXPECT_EQ(Entry().RidePattern, rideBefore);
  EXPECT_EQ(Local().SpecialPartnerPatterns[1], kPetLook) << "another player's look is not the local one";
  Other().Followers[1]->Id = kPet;
  ASSERT_TRUE(Dispatch(petLook(kPartnerMessagesOther, kOtherLook, kPet, 1, 0, 1)));
  EXPECT_TRUE(wears(*Other().Followers[1], kOtherLook));
  EXPECT_EQ(Entry().RidePattern, kOtherLook);

  // Not a special partner: nothing; a row beyond 10: one fault, nothing.
  ASSERT_TRUE(Dispatch(petLook(kPartnerMessagesOther, 5, kPartner, 1, 1, 1)));
  // The row is checked before anything is stored, so neither the local pattern nor the cache takes
  // the 5.
  EXPECT_FALSE(Dispatch(petLook(kPartnerMessagesLocal, 5, kPet, 11, 1, 1)));
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(Local().SpecialPartnerPatterns[1], kPetLook);
  EXPECT_EQ(Entry().PetPattern, kOtherLook);

  // All nine: a row holding special partner kind 1 takes the first.
  Local().Followers[4]->Id = kPet;
  net::BodyWriter nine(net::MsgItem, 171);
  // Value k is kOtherLook - k + 1, from 987654321 down to 987654313. All nine differ, so a pattern
  // stored at the wrong index would show.
  for (uint32_t k = 1; k <= 9; ++k) nine.U32(kOtherLook - k + 1);
  ASSERT_TRUE(Dispatch(nine.Take()));
  EXPECT_EQ(Local().SpecialPartnerPatterns[9], kOtherLook - 8);
  EXPECT_TRUE(wears(*Local().Followers[4], kOtherLook));
  EXPECT_TRUE(wears(*Local().Followers[2], kPetLook)) << "row 2 is no special partner";
  // A cut list: the whole patterns before the cut, one fault, the rest kept.
  EXPECT_FALSE(Dispatch(Body(23, 171).U32(1).U32(2).U16(3).Take()));
  // The body holds two whole patterns and half of a third. Patterns 1 and 2 are replaced, and
  // pattern 3 keeps the value from the full list before.
  EXPECT_EQ(Local().SpecialPartnerPatterns[2], 2u);
  EXPECT_EQ(Local().SpecialPartnerPatterns[3], kOtherLook - 2);
  EXPECT_EQ(errors, 2);
}

// Each discard question's OK sends its one item message; Cancel has no
// handler and sends nothing.
TEST_F(PartnerMessagesTest, EachDiscardConfirmationSendsItsMessage) {
  for (uint8_t sub : {13, 19, 113, 119, 125, 126, 127, 128}) {
    // Emptied for each question, so the size of 1 counts this message alone.
    queue.Bodies.clear();
    actors::ConfirmDiscard(sub);
    // Converted to int because a uint8_t would be printed as a character, not a number.
    ASSERT_EQ(queue.Bodies.size(), 1u) << int{sub};
    EXPECT_EQ(static_cast<uint8_t>(queue.Bodies[0][0]), net::MsgItem);
    EXPECT_EQ(static_cast<uint8_t>(queue.Bodies[0][1]), sub);
  }
  queue.Bodies.clear();
  actors::ConfirmDiscard(14);
  EXPECT_TRUE(queue.Bodies.empty());
}

}  // namespace
}  // namespace player
