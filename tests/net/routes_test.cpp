#include "net/routes.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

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
  const std::set<int> sent = {0,  2,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 18, 19, 20, 21, 22, 23,
                              24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 39, 40, 41, 43, 44, 45,
                              50, 51, 54, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 74,
                              75, 76, 77, 78, 79, 80, 81, 82, 84, 85, 86, 87, 88, 89, 90, 92, 93, 199, 200};
  EXPECT_EQ(RoutedGroups(Direction::ToServer), sent);
}

TEST(RouteTableTest, ReceivedGroupsAreExactlyTheDispatchIndex) {
  std::set<int> received;
  for (int g = 0; g <= 16; ++g) received.insert(g);
  for (int g : {19, 20, 21, 22, 23, 24, 25, 26, 27, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40,
                43, 44, 45, 46, 50, 51, 52, 53, 54, 56, 100, 101, 199, 200})
    received.insert(g);
  for (int g = 57; g <= 90; ++g)
    if (g != 73) received.insert(g);
  received.insert(92);
  EXPECT_EQ(RoutedGroups(Direction::ToClient), received);
}

TEST(RouteTableTest, BodiesWithoutSubCodeByte) {
  const std::set<int> withoutIn = {MsgSceneEnter, MsgHumanAppear, MsgTeleport, MsgSceneChange, MsgServerLoad,
                                   MsgSceneEffect};
  const std::set<int> withoutOut = {MsgControl, MsgTeleport, MsgServerLoad, MsgDiceBigSmall, MsgBattleRoyale,
                                    MsgComputer};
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
      {Out, MsgControl, 77, true, Owner::Net},  // no sub-code: any value passed finds the body
      {In, MsgControl, 200, true, Owner::Net},  // every reason code reaches the notice
      {In, MsgLoginNotice, 4, false, Owner::Net},
      {In, MsgLoginNotice, 12, false, Owner::Net},
      {Out, MsgMove, 3, false, Owner::Net},
      {In, MsgMove, 3, true, Owner::Net},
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
      // group 23 is shared out by topic
      {In, MsgItem, 2, true, Owner::Items},
      {In, MsgItem, 14, false, Owner::Items},
      {Out, MsgItem, 87, false, Owner::Items},
      {Out, MsgItem, 30, true, Owner::Trade},
      {In, MsgItem, 136, true, Owner::Shops},
      {Out, MsgItem, 152, true, Owner::Crafting},
      {In, MsgItem, 161, true, Owner::Housing},
      {In, MsgItem, 252, true, Owner::Player},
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
