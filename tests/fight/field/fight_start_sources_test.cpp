// Where the fight start's fighters come from (the other players, the
// world-player cache, the scene's map NPCs), the teammates it gives the
// battle bar, and the partner recall of the fight end.
#include <memory>
#include <string>
#include <vector>

#include "actors/messages/player_cache.h"
#include "actors/persons/follow_npc.h"
#include "base/service.h"
#include "city/city_seams.h"
#include "command_round_fixture.h"
#include "fight/field/partner_team_links.h"
#include "net/field_codec.h"
#include "net/protocol.h"
#include "player/player.h"

namespace fight_tests {
namespace {

// Records the partner rows whose team mark the code under test clears. The hook it installs in the
// shared link set captures this object's address, which is why copying is deleted.
struct TeamMarks final {
  TeamMarks() {
    fight::PartnerTeamLinks().ClearTeamPartnerMark = [this](uint8_t row) { Cleared.push_back(row); };
  }
  // Puts the whole link set back to its defaults, not just the one hook, so no later test calls
  // into a destroyed recorder.
  ~TeamMarks() { fight::PartnerTeamLinks() = {}; }
  TeamMarks(const TeamMarks&) = delete;
  TeamMarks& operator=(const TeamMarks&) = delete;
  std::vector<uint8_t> Cleared;
};

// A group-3 person record with an id and a name, as the cache stores it.
std::string CachedRecord(uint32_t id, const std::string& name) {
  // The write order is the record's layout. The name goes in as a one-byte length and then its
  // bytes, so it may have at most 255 bytes: with 256 the cast would write length 0 before 256
  // bytes.
  net::BodyWriter b;
  b.U32(id).U8(1).U8(0).U8(1).U16(1001).U16(0).U16(0).U8(0).U8(0).U8(0).U32(0).U32(0);
  b.U8(0).U8(0);
  b.U16(0).U8(0).U8(0).U8(0).U8(0).U8(0);
  b.U8(static_cast<uint8_t>(name.size())).Bytes(name).U8(0);
  b.U32(0).U32(0).U8(0);
  return b.Take();
}

// The ids differ in where the person can be found: 7007 is in the other-players table, 7008 only
// in the cache, 7009 in neither, and 21001 is the map NPC at index 4.
constexpr uint32_t kTablePlayer = 7007, kCachedPlayer = 7008, kStranger = 7009, kNpcId = 21001;
constexpr uint16_t kRecallCharm = 4001, kPlainCharm = 4002;

class FightStartSources : public CommandRound {
 protected:
  void SetUp() override {
    CommandRound::SetUp();
    Me().Id = kOwnId;
    Me().Kind = 1;
    Me().Name = "me";
    Me().Hp = 50;
    // Registers the address of a fixture member, so TearDown has to take it out again before the
    // member dies.
    actors::SetWHumManage(&cache);
    cache.AddFromRecord(CachedRecord(kCachedPlayer, "bob"));
    const int32_t slot = people.FindOrFreeSlot(kTablePlayer);
    people.EnsurePlayer(slot).Kind = 2;
    people.SetPlayerId(slot, kTablePlayer);
    people.UpdateCount();
    npc.Id = kNpcId;
    npc.Kind = 3;
    npc.Name = "guard";
    // Index 4 is what a kind-3 record names in its Value16; index 5 stays empty for the case that
    // finds no NPC.
    people.SetEventNpc(4, &npc);
  }
  // Withdraws both borrowed pointers before the base tear-down, since npc and cache are destroyed
  // only after it.
  void TearDown() override {
    people.SetEventNpc(4, nullptr);
    actors::SetWHumManage(nullptr);
    CommandRound::TearDown();
  }
  // Slot 0 means not found, because fighters are counted from slot 1. The null result lets a case
  // tell a person who was not placed from one who was.
  const fight::TFightHum* FighterOf(uint32_t id) {
    const int32_t slot = Field().FindFighterSlot(static_cast<int32_t>(id));
    return slot ? Field().Fighter(slot) : nullptr;
  }
  // Puts a present follower into the row, replacing any earlier one, and makes the row the active
  // partner. The player's table owns him, so the reference is taken from there after the move and
  // lasts until the row is filled again.
  actors::TFollowNpc& Partner(uint8_t row, int32_t hp) {
    auto f = std::make_unique<actors::TFollowNpc>(row, 0);
    f->Present = 1;
    f->Id = 3000 + row;
    f->Hp = hp;
    Player().Followers[row] = std::move(f);
    Player().MainPartnerRow = row;
    return *Player().Followers[row];
  }
  actors::TWHumManage cache;
  actors::THuman npc{-1};
  TeamMarks marks;
};

// Only the own player, the map NPCs and the followers enter with the entry
// motion; other players and the NPC kinds stand from the start, and every
// record's value is its fighter's owner.
TEST_F(FightStartSources, EachRecordKindFindsItsPersonOrAddsNothing) {
  // Kind 9 still names a person of the other-players table: the fighter he becomes has kind 2 and
  // only the owner value shows the difference.
  net::FighterRecord late = Record(9, kTablePlayer, 7, 40);
  late.Value32 = 77;
  net::FighterRecord mapNpc = Record(3, kNpcId, 12, 30, 2);
  mapNpc.Value16 = 4;
  net::FighterRecord noNpc = Record(3, 21002, 13, 30, 2);
  noNpc.Value16 = 5;
  net::FighterRecord monster = Record(6, 21003, 12, 32, 2);
  monster.Value32 = 77;
  net::FighterRecord siege = Record(7, 21004, 12, 34, 2);
  siege.Value32 = 77;
  net::FighterRecord mercenary = Record(24, 21005, 8, 40);
  mercenary.Value32 = 77;
  struct Case {
    const char* Name;
    net::FighterRecord Body;
    uint32_t Id;
    bool Placed;
    uint8_t Kind;
    const char* FighterName;
    uint32_t Owner;
    uint16_t Action;
  };
  // An empty fighter name means the name is not checked, and the last two columns are the expected
  // owner and action code. Code 38 is the entry motion, 0 is standing.
  const std::vector<Case> cases = {
      {"another player of the table", Record(2, kTablePlayer, 6, 40), kTablePlayer, true, 2, "", 0, 0},
      {"a player known only to the cache", Record(2, kCachedPlayer, 6, 42), kCachedPlayer, true, 2, "bob", 0, 0},
      {"a player nobody knows", Record(2, kStranger, 6, 44), kStranger, false, 0, "", 0, 0},
      {"a kind-9 player passes his value on", late, kTablePlayer, true, 2, "", 77, 0},
      {"the map NPC of the record's index", mapNpc, kNpcId, true, 3, "guard", 0, 38},
      {"an index without a map NPC", noNpc, 21002, false, 0, "", 0, 0},
      {"a monster", monster, 21003, true, 6, "", 77, 0},
      {"a siege object keeps its owner", siege, 21004, true, 7, "", 77, 0},
      {"another player's mercenary", mercenary, 21005, true, 24, "", 77, 38},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Every case starts a new fight over the last one, with the own player as first record, so the
    // searched fighter can only come from this case's second record.
    Start(StartBody({Record(2, kOwnId, 10, 40), c.Body}));
    const fight::TFightHum* own = FighterOf(kOwnId);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(Field().Attacks[own->Slot]->ActionCode, 38) << "the own player enters";
    const fight::TFightHum* f = FighterOf(c.Id);
    // Stops the test on a mismatch, so the null check below skips only the cases that expect
    // nobody.
    ASSERT_EQ(f != nullptr, c.Placed);
    if (!f) continue;
    EXPECT_EQ(f->Kind, c.Kind);
    EXPECT_EQ(f->CellX, c.Body.Column);
    EXPECT_EQ(f->CellY, c.Body.Row);
    if (*c.FighterName) {
      EXPECT_EQ(f->Name, c.FighterName);
    }
    EXPECT_EQ(f->OwnerId, c.Owner);
    EXPECT_EQ(Field().Attacks[f->Slot]->ActionCode, c.Action);
  }
}

// An owned siege object of a siege fight is named after its owner's village;
// in another fight it keeps its own name.
TEST_F(FightStartSources, AnOwnedSiegeObjectOfASiegeFightCarriesItsOwnersVillageName) {
  base::ServiceSet citySeams;
  net::TFConnect connect;
  city::TCityServices& cities = city::InstallCitySeams(citySeams, connect);
  // Owner 77 is the value the siege record carries in Value32; this match is what leads from the
  // object to the village name.
  cities.Village.Cities[1].Owner = 77;
  cities.Village.Cities[1].Name = "Oak";
  net::FighterRecord siege = Record(7, 21004, 12, 34, 2);
  siege.Value32 = 77;
  for (const uint8_t kind : {5, 1}) {
    SCOPED_TRACE(int(kind));
    net::FightStart start = StartBody({Record(2, kOwnId, 10, 40), siege});
    start.Kind = kind;
    Start(start);
    const fight::TFightHum* f = FighterOf(21004);
    ASSERT_NE(f, nullptr);
    // Compares both ways: kind 5 must give "Oak" and kind 1 must not.
    EXPECT_EQ(f->Name == "Oak", kind == 5);
  }
}

// A supporter the other-players table does not hold joins from the cache,
// owned by nobody and without the entry motion, a teammate all the same; a
// stranger joins nowhere.
TEST_F(FightStartSources, SupportersFallBackOnTheCachedPlayers) {
  struct Case {
    const char* Name;
    uint8_t Kind;
    uint32_t Id;
    bool Placed;
    uint32_t Owner;
    uint16_t Action;
  };
  const std::vector<Case> cases = {
      {"kind 2 from the table", 2, kTablePlayer, true, 0, 38}, {"kind 2 from the cache", 2, kCachedPlayer, true, 0, 0},
      {"kind 2 unknown", 2, kStranger, false, 0, 0},           {"kind 9 from the table", 9, kTablePlayer, true, 77, 0},
      {"kind 9 from the cache", 9, kCachedPlayer, true, 0, 0}, {"kind 9 unknown", 9, kStranger, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The fight opens with the own player alone, so whoever is found later was brought in by the
    // support message.
    Start(StartBody({Record(2, kOwnId, 10, 40)}));
    net::SupportFighters support;
    support.Setup = 1;
    net::FighterRecord r = Record(c.Kind, c.Id, 6, 42);
    r.Value32 = 77;
    support.Fighters = {r};
    const std::string body = support.Encode();
    // Read after the start, because the start already counts the own player as a teammate and the
    // counter runs on from case to case.
    const uint32_t mates = manager->TeammatesAdded;
    manager->SupportRoleInfo(net::BodyReader(body));
    // Only a placed kind-2 supporter adds one. A kind-9 supporter adds none, even when he is
    // found.
    EXPECT_EQ(manager->TeammatesAdded - mates, c.Kind == 2 && c.Placed ? 1u : 0u)
        << "a player of the own side is a teammate";
    const fight::TFightHum* f = FighterOf(c.Id);
    ASSERT_EQ(f != nullptr, c.Placed);
    if (!f) continue;
    // Both record kinds end as a kind-2 fighter. The record's value 77 becomes the owner only for
    // kind 9 from the table; the cached player gets owner 0 either way.
    EXPECT_EQ(f->Kind, 2);
    EXPECT_EQ(f->OwnerId, c.Owner);
    EXPECT_EQ(Field().Attacks[f->Slot]->ActionCode, c.Action);
    if (c.Id == kCachedPlayer) {
      EXPECT_EQ(f->Name, "bob");
    }
  }
}

// The own player and every player after him on his side are the battle
// bar's teammates: a player listed before him is not.
TEST_F(FightStartSources, TheOwnPlayerAndThePlayersOfHisSideAfterHimAreTeammates) {
  struct Case {
    const char* Name;
    std::vector<net::FighterRecord> Records;
    uint32_t Want;
  };
  // In the third case the table player is read while the own record is still to come, so he is
  // passed over and only the own player counts: 1, where the same two records in the other order
  // give 2.
  const std::vector<Case> cases = {
      {"same side", {Record(2, kOwnId, 10, 40, 1), Record(2, kTablePlayer, 6, 40, 1)}, 2},
      {"other side", {Record(2, kOwnId, 10, 40, 1), Record(2, kTablePlayer, 6, 40, 2)}, 1},
      {"before the own record", {Record(2, kTablePlayer, 6, 40, 1), Record(2, kOwnId, 10, 40, 1)}, 1},
      {"the own record alone", {Record(2, kOwnId, 10, 40, 1)}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The previous case left the player in a fight; each start has to begin from outside one.
    Me().FightState = 0;
    const uint32_t before = manager->TeammatesAdded;
    Start(StartBody(c.Records));
    EXPECT_EQ(manager->TeammatesAdded - before, c.Want);
  }
}

// The recall needs three things at once: the charm in equipment place 6, an active partner row,
// and that partner at 1 HP or less. At 2 HP he does not count as fallen.
TEST_F(FightStartSources, TheFightEndRecallsAFallenPartnerOnlyWithTheCharmWorn) {
  // The two items differ, apart from their ids, only in the last number, so the plain charm shows
  // that wearing any item in that place is not enough.
  LoadItems({{kRecallCharm, 0, 6, 28}, {kPlainCharm, 0, 6, 27}});
  struct Case {
    const char* Name;
    uint16_t Hand;
    int32_t PartnerHp;  // -1: no active partner
    bool Recalled;
  };
  const std::vector<Case> cases = {
      {"charm worn, partner at 1 HP", kRecallCharm, 1, true},
      {"charm worn, partner at 0 HP", kRecallCharm, 0, true},
      {"charm worn, partner at 2 HP", kRecallCharm, 2, false},
      {"charm worn, no active partner", kRecallCharm, -1, false},
      {"another hand item", kPlainCharm, 1, false},
      {"nothing in the hand", 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    recorder.Sent.clear();
    marks.Cleared.clear();
    Player().MainEquip[6].ItemId = c.Hand;
    // A partner made by an earlier case stays in row 3. Row 0 stands for no active partner and
    // keeps the fourth case from finding him.
    Player().MainPartnerRow = 0;
    if (c.PartnerHp >= 0) Partner(3, c.PartnerHp);
    Start(StartBody({Record(2, kOwnId, 10, 40)}));
    manager->FightEnd();
    if (c.Recalled) {
      // Exactly one message goes out, and the mark is cleared for the partner's own row, 3.
      EXPECT_EQ(recorder.Sent, std::vector<std::string>{std::string("\x13\x02", 2)});
      EXPECT_EQ(marks.Cleared, std::vector<uint8_t>{3});
    } else {
      EXPECT_TRUE(recorder.Sent.empty());
      EXPECT_TRUE(marks.Cleared.empty());
    }
  }
}

}  // namespace
}  // namespace fight_tests
