#include "net/routes.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "net/message_groups.h"

namespace net {
namespace {

std::set<int> RoutedGroups(Direction dir) {
  std::set<int> groups;
  for (const Route& r : AllRoutes())
    if (r.Dir == dir) groups.insert(r.Group);
  return groups;
}

TEST(RouteTableTest, EveryPairAppearsOnceAndGroupsWithoutSubCodeHaveOneRoute) {
  std::set<std::tuple<Direction, int, int>> seen;
  for (const Route& r : AllRoutes()) {
    EXPECT_TRUE(seen.insert({r.Dir, r.Group, r.Sub}).second)
        << "duplicate " << int(r.Group) << "/" << r.Sub << (r.Dir == Direction::ToServer ? " out" : " in");
    EXPECT_LE(r.Group, kLastGroup);
    EXPECT_TRUE(r.Sub == kNoSub || r.Sub == kAnySub || (r.Sub >= 0 && r.Sub <= 255));
    EXPECT_FALSE(GroupName(r.Group).empty()) << int(r.Group);
    EXPECT_FALSE(OwnerFolder(r.Owns).empty());
    if (r.Sub == kNoSub) {
      int routesOfGroup = 0;
      for (const Route& other : AllRoutes()) routesOfGroup += other.Dir == r.Dir && other.Group == r.Group;
      EXPECT_EQ(routesOfGroup, 1) << "group " << int(r.Group) << " mixes a body without sub-code with others";
    }
  }
}

TEST(RouteTableTest, SentGroupsAreExactlyTheSendersCases) {
  const std::set<int> sent = {0,  2,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 18, 19, 20, 21,  22, 23,
                              24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 39, 40, 41, 43,  44, 45,
                              50, 51, 54, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71,  72, 74,
                              75, 76, 77, 78, 79, 80, 81, 82, 84, 85, 86, 87, 88, 89, 90, 92, 93, 199, 200};
  EXPECT_EQ(RoutedGroups(Direction::ToServer), sent);
}

TEST(RouteTableTest, ReceivedGroupsAreExactlyTheDispatchIndex) {
  std::set<int> received;
  for (int g = 0; g <= 16; ++g) received.insert(g);
  for (int g : {19, 20, 21, 22, 23, 24, 25, 26, 27, 29, 30, 31, 32, 33,  34,  35,  36, 37,
                38, 39, 40, 43, 44, 45, 46, 50, 51, 52, 53, 54, 56, 100, 101, 199, 200})
    received.insert(g);
  for (int g = 57; g <= 90; ++g)
    if (g != 73) received.insert(g);
  received.insert(92);
  EXPECT_EQ(RoutedGroups(Direction::ToClient), received);
}

TEST(RouteTableTest, BodiesWithoutSubCodeByte) {
  const std::set<int> withoutIn = {MsgSceneEnter,  MsgHumanAppear, MsgTeleport,
                                   MsgSceneChange, MsgServerLoad,  MsgSceneEffect};
  const std::set<int> withoutOut = {MsgControl,      MsgTeleport,     MsgServerLoad,
                                    MsgDiceBigSmall, MsgBattleRoyale, MsgComputer};
  for (int g = 0; g <= 255; ++g) {
    EXPECT_EQ(GroupHasSub(Direction::ToClient, g), !withoutIn.count(g)) << g;
    EXPECT_EQ(GroupHasSub(Direction::ToServer, g), !withoutOut.count(g)) << g;
  }
}

TEST(RouteTableTest, LookUpOfSingleSubCodes) {
  struct Case {
    Direction dir;
    int group, sub;
    bool routed;
    Owner owner;
  };
  constexpr Direction Out = Direction::ToServer, In = Direction::ToClient;
  const Case cases[] = {
      // the road into the world
      {Out, MsgControl, 77, true, Owner::Net},    // no sub-code: any value passed finds the body
      {In, MsgControl, 200, true, Owner::Shell},  // every reason code reaches the notice
      {In, MsgLoginNotice, 4, false, Owner::Net},
      {In, MsgLoginNotice, 12, false, Owner::Net},
      {Out, MsgMove, 3, false, Owner::Net},
      {In, MsgMove, 3, true, Owner::Player},
      {Out, MsgCreateRole, 0, false, Owner::Net},
      {In, MsgCreateRole, 1, false, Owner::Net},
      {Out, MsgLogin, 100, true, Owner::Net},
      {In, MsgLogin, 105, false, Owner::Net},
      {In, MsgGroup56, 9, true, Owner::Net},
      // sub-codes the Parts leave without a branch
      {In, MsgPlayerState, 7, false, Owner::Player},
      {In, MsgPlayerState, 28, false, Owner::Player},
      {Out, MsgPlayerState, 13, false, Owner::Player},
      {In, MsgFight, 2, false, Owner::Fight},
      {In, MsgFightEvent, 2, false, Owner::Fight},
      {Out, MsgActivity, 7, false, Owner::Missions},
      {Out, MsgCity, 34, false, Owner::City},
      {In, MsgWorldVillage, 29, false, Owner::City},
      // play: the protocol's own bodies and handlers, and the owners' lines
      {Out, MsgChat, 3, true, Owner::Net},
      {In, MsgChat, 10, true, Owner::Chat},
      {In, MsgChat, 9, false, Owner::Chat},
      {In, MsgPlayerState, 4, true, Owner::Shell},  // answered with the fishing stop
      {In, MsgPlayerState, 11, true, Owner::Player},
      {In, MsgPlayerState, 27, true, Owner::Player},
      {Out, MsgItem, 54, true, Owner::Net},
      {In, MsgAttribute, 3, true, Owner::Actors},
      {Out, MsgFight, 250, true, Owner::Net},
      {In, MsgFight, 250, true, Owner::Fight},
      {In, MsgFight, 6, true, Owner::Actors},
      {In, MsgFight, 247, true, Owner::Net},
      {In, MsgFight, 8, false, Owner::Fight},
      {Out, MsgFightAction, 1, true, Owner::Net},
      {In, MsgFightAction, 1, true, Owner::Fight},
      {In, MsgFightEvent, 10, true, Owner::Player},
      {In, MsgFightEvent, 11, true, Owner::Net},
      {Out, MsgGameMaster, 1, true, Owner::Net},
      {In, MsgGameMaster, 1, true, Owner::Hud},
      {In, MsgGameMaster, 7, true, Owner::Player},
      {In, MsgGameMaster, 13, true, Owner::Net},
      {In, MsgGameMaster, 29, false, Owner::Tools},
      {Out, MsgFriend, 5, true, Owner::Net},
      {In, MsgFriend, 5, true, Owner::Community},  // the friend list is the friends list's
      {In, MsgFriend, 6, true, Owner::Net},
      {In, MsgPrizeClaim, 1, true, Owner::Hud},
      {In, MsgPrizeClaim, 3, true, Owner::Hud},
      {In, MsgPrizeClaim, 2, false, Owner::Net},
      // group 23 is shared out by topic
      {In, MsgItem, 2, true, Owner::Items},
      {In, MsgItem, 14, false, Owner::Items},
      {Out, MsgItem, 87, true, Owner::Crafting},  // the compound window's request at its level
      {Out, MsgItem, 102, false, Owner::Items},
      {Out, MsgItem, 30, true, Owner::Trade},
      {In, MsgItem, 136, true, Owner::Shops},
      {Out, MsgItem, 152, true, Owner::Crafting},
      {In, MsgItem, 161, true, Owner::Housing},
      {In, MsgItem, 252, true, Owner::Fight},
      {In, MsgItem, 79, true, Owner::Fight},  // the server ends automatic play
      {Out, MsgItem, 153, false, Owner::Items},
      // owners that tell the sub-codes apart themselves
      {In, MsgUtensil, 0, true, Owner::Housing},
      {In, MsgMonitor, 255, true, Owner::Tools},
      {Out, MsgContest, 42, true, Owner::Guild},
      {Out, MsgBattleOrgan, 99, true, Owner::Fight},
      // groups without any route
      {Out, 4, 1, false, Owner::Net},
      {Out, MsgGarrison, 2, false, Owner::Net},
      {In, MsgRename, 1, false, Owner::Net},
      {In, 201, 1, false, Owner::Net},
      {Out, 255, 0, false, Owner::Net},
  };
  for (const Case& c : cases) {
    const Route* r = FindRoute(c.dir, c.group, c.sub);
    EXPECT_EQ(r != nullptr, c.routed) << c.group << "/" << c.sub;
    if (r && c.routed) {
      EXPECT_EQ(r->Owns, c.owner) << c.group << "/" << c.sub;
    }
  }
}

// Written from the message definitions, never from the table: the pairs
// whose bodies hold a password, and the pairs that travel another way.
TEST(RouteTableTest, PasswordFlagsAndClassesOfTheLines) {
  constexpr Direction Out = Direction::ToServer;
  const std::set<std::pair<int, int>> withPassword = {{MsgCreateRole, 1}, {MsgCreateRole, 3}, {MsgPrizeClaim, 1},
                                                      {MsgPrizeClaim, 2}, {MsgPrizeClaim, 3}, {MsgPrizeClaim, 4},
                                                      {MsgAccount, 1},    {MsgAccount, 2},    {MsgLogin, 1},
                                                      {MsgLogin, 4},      {MsgLogin, 101}};
  std::set<std::pair<int, int>> flagged;
  for (const Route& r : AllRoutes()) {
    if (!r.CarriesPassword) continue;
    EXPECT_EQ(r.Dir, Out) << int(r.Group) << "/" << r.Sub;
    flagged.insert({r.Group, r.Sub});
  }
  EXPECT_EQ(flagged, withPassword);

  struct Case {
    int group, sub;
    LineClass cls;
  };
  const Case cases[] = {
      {MsgGameMaster, 2, LineClass::Silent},  // nothing ever builds it
      {MsgSkillConfig, 3, LineClass::Silent},
      {MsgMark, 6, LineClass::Direct},  // queued whole by their owners
      {MsgPartnerDeploy, 1, LineClass::Direct},
      {MsgGmCommand, 6, LineClass::Direct},
      {MsgTop100, 2, LineClass::Direct},
      {MsgWorldVillage, 15, LineClass::Direct},
      {MsgBattleOrgan, 12, LineClass::Direct},  // the line-up's typed bodies
      {MsgGameMaster, 3, LineClass::Direct},
      {MsgGmCommand, 4, LineClass::Direct},
      {MsgChat, 1, LineClass::Direct},
      {MsgPartnerDeploy, 2, LineClass::Ordinary},
      {MsgGameMaster, 1, LineClass::Direct},
      {MsgEvent, 6, LineClass::Ordinary},
      // bodies their owners build from what they decided
      {MsgFightAction, 3, LineClass::Direct},
      {MsgLogin, 1, LineClass::Direct},
      {MsgItem, 11, LineClass::Direct},
      {MsgUtensil, 7, LineClass::Direct},
      // bodies that need nothing but their sub-code stay built by the sender
      {MsgLogin, 0, LineClass::Ordinary},
      {MsgItem, 1, LineClass::Ordinary},
      {MsgUtensil, 50, LineClass::Ordinary},
      {MsgFight, 250, LineClass::Ordinary},
  };
  std::size_t others = 0;
  for (const Route& r : AllRoutes()) others += r.Class != LineClass::Ordinary;
  EXPECT_EQ(others, 495u);
  for (const Case& c : cases) {
    const Route* r = FindRoute(Out, c.group, c.sub);
    ASSERT_NE(r, nullptr) << c.group << "/" << c.sub;
    EXPECT_EQ(r->Class, c.cls) << c.group << "/" << c.sub;
  }
  EXPECT_EQ(FindRoute(Out, MsgGmCommand, 2), nullptr);  // nothing calls it
}

// Every pair of the groups of play on the wire, written from the message
// definitions: direction, group, sub-codes, owner, how it travels and whether
// it carries a password. A pair missing, extra or owned by another folder
// fails.
TEST(RouteTableTest, ThePairsOfPlayAreExactlyTheWrittenOnes) {
  constexpr Direction Out = Direction::ToServer, In = Direction::ToClient;
  constexpr LineClass Silent = LineClass::Silent, Direct = LineClass::Direct;
  struct Pairs {
    Direction dir;
    int group;
    const char* subs;  // "1-4,7"
    Owner owner;
    LineClass cls = LineClass::Ordinary;
    bool password = false;
  };
  const Pairs written[] = {
      // chat
      {Out, MsgChat, "1-7", Owner::Net, Direct},
      {In, MsgChat, "0,3-4,7-8,10-12,14-15", Owner::Chat},
      {In, MsgChat, "1-2,5-6,13", Owner::Player},
      // player state and attributes
      {Out, MsgPlayerState, "6-12,17-18", Owner::Player, Direct},
      {Out, MsgPlayerState, "14-16", Owner::Player},
      {In, MsgPlayerState, "0,3,5,10,13-25,31,33-34", Owner::Player},
      {In, MsgPlayerState, "1-2,8,12,29-30,32", Owner::Actors},
      {In, MsgPlayerState, "6", Owner::Hud},
      {In, MsgPlayerState, "4", Owner::Shell},
      {In, MsgPlayerState, "26-27", Owner::Player},
      {In, MsgPlayerState, "11", Owner::Player},
      {Out, MsgAttribute, "1-2", Owner::Player, Direct},
      {In, MsgAttribute, "1-2", Owner::Player},
      {In, MsgAttribute, "3", Owner::Actors},
      // fights
      {Out, MsgFight, "0-4,7-8,10", Owner::Net, Direct},
      {Out, MsgFight, "6,9,250", Owner::Net},
      {In, MsgFight, "0-1,3-5,9,11-18,248-253", Owner::Fight},
      {In, MsgFight, "7", Owner::Player},
      {In, MsgFight, "6", Owner::Actors},
      {In, MsgFight, "247", Owner::Net},
      // team, friends, mail, rename
      {Out, MsgTeam, "1,3-4,7-10", Owner::Community, Direct},
      {In, MsgTeam, "0-13", Owner::Community},
      {Out, MsgFriend, "1-4", Owner::Community, Direct},
      {Out, MsgFriend, "5-7", Owner::Net, Direct},
      {In, MsgFriend, "0-5,7-12,15-16", Owner::Community},
      {In, MsgFriend, "13-14", Owner::Chat},
      {In, MsgFriend, "6", Owner::Net},
      {Out, MsgRename, "1", Owner::Community, Direct},
      // partners, mounts, deployment
      {Out, MsgPartner, "2,4,6-15", Owner::Player, Direct},
      {Out, MsgPartner, "5,16-18", Owner::Player},
      {In, MsgPartner, "1-2,4-13,15,18,22,32-33", Owner::Player},
      {In, MsgPartner, "14,16-17,25-31", Owner::Actors},
      {In, MsgPartner, "19-20", Owner::Events},
      {In, MsgPartner, "21,23-24", Owner::Net},
      {Out, MsgPartnerDeploy, "4-5", Owner::Player, Direct},
      {Out, MsgPartnerDeploy, "2,6", Owner::Player},
      {Out, MsgPartnerDeploy, "1", Owner::Player, Direct},
      {In, MsgPartnerDeploy, "1-2,7-8,10", Owner::Player},
      {In, MsgPartnerDeploy, "4,9", Owner::Community},
      {In, MsgPartnerDeploy, "6", Owner::Net},
      // game master and the server question
      {Out, MsgGameMaster, "1", Owner::Net, Direct},
      {Out, MsgGameMaster, "2", Owner::Tools, Silent},
      {Out, MsgGameMaster, "3-31,33-43", Owner::Tools, Direct},
      {In, MsgGameMaster, "1-2", Owner::Hud},
      {In, MsgGameMaster, "3-6,9-12,14-19,21-28", Owner::Tools},
      {In, MsgGameMaster, "7", Owner::Player},
      {In, MsgGameMaster, "8,13,20", Owner::Net},
      // map events
      {Out, MsgEvent, "1-4,8,9", Owner::Events, Direct},
      {Out, MsgEvent, "6", Owner::Events},
      {In, MsgEvent, "1-18,20-41,43,45,47,49-61", Owner::Net},
      {In, MsgEvent, "48", Owner::Shell},
      {In, MsgEvent, "42,46", Owner::Events},
      {In, MsgEvent, "44", Owner::Player},
      // prize claim and map NPC states
      {Out, MsgPrizeClaim, "1-4", Owner::Net, Direct, true},
      {In, MsgPrizeClaim, "1", Owner::Hud},
      {In, MsgPrizeClaim, "3", Owner::Hud},
      {Out, MsgNpcState, "1", Owner::Actors, Direct},
      {In, MsgNpcState, "1", Owner::Community},
      {In, MsgNpcState, "2-3,5-6,10-11", Owner::Net},
      {In, MsgNpcState, "12", Owner::Shell},
      {In, MsgNpcState, "4", Owner::Fight},
      {In, MsgNpcState, "7-9", Owner::Actors},
      // marks and skill settings
      {Out, MsgMark, "1-3", Owner::Net, Direct},
      {Out, MsgMark, "4-5", Owner::Net},
      {Out, MsgMark, "6", Owner::Net, Direct},
      {In, MsgMark, "1-2,4-7", Owner::Player},
      {In, MsgMark, "3", Owner::Net},
      {Out, MsgSkillConfig, "1", Owner::Net, Direct},
      {Out, MsgSkillConfig, "2", Owner::Net},
      {Out, MsgSkillConfig, "3", Owner::Net, Silent},
      // cross-server move
      {In, MsgServerMove, "1", Owner::Shell},
      // fight actions and events
      {Out, MsgFightAction, "1-5", Owner::Net, Direct},
      {In, MsgFightAction, "1-10", Owner::Fight},
      {Out, MsgFightSkill, "1", Owner::Net, Direct},
      {In, MsgFightSkill, "1-2", Owner::Fight},
      {In, MsgFightCount, "1", Owner::Fight},
      {In, MsgFightEvent, "1,3-8,12-16", Owner::Fight},
      {In, MsgFightEvent, "9-10", Owner::Player},
      {In, MsgFightEvent, "11", Owner::Net},
  };
  using Key = std::tuple<Direction, int, int>;
  using Value = std::tuple<Owner, LineClass, bool>;
  std::map<Key, Value> expected;
  for (const Pairs& p : written) {
    std::string_view rest = p.subs;
    while (!rest.empty()) {
      const std::size_t comma = rest.find(',');
      const std::string item(rest.substr(0, comma));
      rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
      const std::size_t dash = item.find('-');
      const int first = std::stoi(item.substr(0, dash));
      const int last = dash == std::string::npos ? first : std::stoi(item.substr(dash + 1));
      for (int sub = first; sub <= last; ++sub)
        EXPECT_TRUE(expected.emplace(Key{p.dir, p.group, sub}, Value{p.owner, p.cls, p.password}).second)
            << "written twice: " << p.group << "/" << sub;
    }
  }
  std::set<int> groups;
  for (const Pairs& p : written) groups.insert(p.group);
  std::map<Key, Value> table;
  for (const Route& r : AllRoutes())
    if (groups.count(r.Group)) table.emplace(Key{r.Dir, r.Group, r.Sub}, Value{r.Owns, r.Class, r.CarriesPassword});
  for (const auto& [key, value] : expected) {
    const auto& [dir, group, sub] = key;
    const auto it = table.find(key);
    if (it == table.end()) {
      ADD_FAILURE() << "missing " << group << "/" << sub << (dir == Out ? " out" : " in");
      continue;
    }
    EXPECT_EQ(it->second, value) << "line of " << group << "/" << sub << (dir == Out ? " out" : " in") << " owned by "
                                 << OwnerFolder(std::get<0>(it->second));
  }
  for (const auto& [key, value] : table)
    if (!expected.count(key))
      ADD_FAILURE() << "extra " << std::get<1>(key) << "/" << std::get<2>(key)
                    << (std::get<0>(key) == Out ? " out" : " in");
  // The garrison menu asks for 17/2, which is never built.
  EXPECT_FALSE(GroupRouted(Out, MsgGarrison));
  EXPECT_FALSE(GroupRouted(In, MsgGarrison));
}

TEST(RouteTableTest, CarriesPasswordReadsTheLineOfTheBody) {
  auto body = [](std::initializer_list<int> bytes) {
    std::string out;
    for (int b : bytes) out.push_back(static_cast<char>(b));
    return out;
  };
  const struct {
    std::string body;
    bool carries;
  } cases[] = {
      {body({MsgPrizeClaim, 2, 1, 'a', 1, 'b'}), true},
      {body({MsgLogin, 2, 1}), false},  // choosing a role
      {body({MsgLogin, 101}), true},
      {body({MsgPrizeClaim}), false},  // too short to name a pair
      {body({}), false},
      {body({MsgPrizeClaim, 5}), false},  // no such line
      {body({MsgControl}), false},        // a group without sub-code
  };
  for (const auto& c : cases) EXPECT_EQ(CarriesPassword(c.body, Direction::ToServer), c.carries) << c.body.size();
}

TEST(RouteTableTest, ASingleRouteWinsOverTheGroupsCatchAll) {
  const Route* specific = FindRoute(Direction::ToServer, MsgBattleOrgan, 11);
  ASSERT_NE(specific, nullptr);
  EXPECT_EQ(specific->Sub, 11);
  const Route* other = FindRoute(Direction::ToServer, MsgBattleOrgan, 12);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->Sub, 12);
  const Route* plain = FindRoute(Direction::ToServer, MsgBattleOrgan, 40);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->Sub, kAnySub);
}

}  // namespace
}  // namespace net
