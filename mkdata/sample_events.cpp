#include "sample_events.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <tuple>

#include "base/big5_text.h"
#include "sample_game_hall.h"
#include "sample_house.h"
#include "sample_inn.h"
#include "sample_keepers.h"
#include "sample_output.h"
#include "sample_service_row.h"
#include "sample_shops.h"
#include "sample_table_games.h"
#include "sample_tables.h"
#include "sample_town_hall.h"
#include "sample_town_services.h"
#include "sample_wedding.h"
#include "testkit/eve_writer.h"

namespace mkdata {

namespace {

testkit::EveMember FirstSceneEvents() {
  testkit::EveMember m;
  // Standing, facing down-left (record facing 4), with a click event.
  testkit::EveNpc guard = SceneNpc(1, kEventGuardId, kEventGuardAt, {1}, 4);
  guard.Head.Extra = kEventGuardSign;
  m.Npcs.push_back(guard);
  // Wandering (record kind 3): its first point moves the rectangle's corner,
  // the second gives its size. He talks only while he stands, so the first
  // point's value keeps him at each waypoint long enough to be clicked.
  testkit::EveNpc trader = SceneNpc(2, kEventTraderId, kEventTraderAt, {2}, 5);
  trader.MoveKind = 3;
  trader.Points = {{0, 0, kEventTraderWaitMs}, {kEventTraderArea.X, kEventTraderArea.Y, 0}};
  trader.Speed = 4;
  m.Npcs.push_back(trader);
  // Patrolling (record kind 2) there and back, two seconds at each end.
  testkit::EveNpc patrol = SceneNpc(kEventPatrolIndex, kEventPatrolId, kEventPatrolAt, {}, 3);
  patrol.MoveKind = 2;
  patrol.Mode = 2;  // back and forth
  patrol.Points = {{kEventPatrolAt.X, kEventPatrolAt.Y, 2000}, {kEventPatrolTo.X, kEventPatrolTo.Y, 2000}};
  testkit::EveRoute route;
  route.Slot = kEventPatrolRoute;
  for (const TPoint p : kEventPatrolRoutePoints) route.Points.emplace_back(p.X, p.Y);
  patrol.Routes = {route};
  m.Npcs.push_back(patrol);
  // The inn's keepers stand by the house door, each with a click event of
  // its own (an event listed by two holders is a fault of the scene's data).
  // They keep to their spot as a patrol of one point: a standing NPC would
  // take a random first frame, and every later draw of the demo would shift.
  for (const auto& [index, id, at, event] : {std::tuple{kInnKeeperIndex, kInnKeeperId, kInnKeeperAt, uint8_t{4}},
                                             std::tuple{kRestKeeperIndex, kRestKeeperId, kRestKeeperAt, uint8_t{5}}}) {
    testkit::EveNpc keeper = SceneNpc(index, id, at, {event}, 4);
    KeepToSpot(keeper, at);
    m.Npcs.push_back(keeper);
  }
  testkit::EveDoor door;
  door.Index = 1;
  door.Head.Name = "door1";
  door.Head.X = kEventDoorCell.X;
  door.Head.Y = kEventDoorCell.Y;
  door.X2 = kEventDoorLastCell.X;
  door.Y2 = kEventDoorLastCell.Y;
  door.Head.Events = {3};
  door.Head.Extra = kEventDoorSign;
  door.LightKind = 3;  // the large door light
  door.LightX = kEventDoorLightAt.X - kEventDoorAt.X;
  door.LightY = kEventDoorLightAt.Y - kEventDoorAt.Y;
  m.Doors.push_back(door);
  m.Events = {SceneEvent(1, 1), SceneEvent(2, 1), SceneEvent(3, 0), SceneEvent(4, 1), SceneEvent(5, 1)};
  // The question is a dialog; the shop a store that sells to the player.
  m.Interacts = {{.Index = kQuestionSurface,
                  .Name = "ask",
                  .SurfaceKind = 1,
                  .Lines = {{0, kTalkQuestion, 1, 1}, {0, kTalkYes, 1, 2}, {0, kTalkNo, 1, 2}}},
                 {.Index = kShopSurface,
                  .Name = "shop",
                  .SurfaceKind = 2,
                  .Lines = {{0, kTalkShop, 1, 1}, {0, kShopGoods[0], 2, 3}, {0, kShopGoods[1], 2, 3}}}};
  AddTableGameCorner(m);
  AddMatchmaker(m);
  return m;
}

testkit::EveMember SecondSceneEvents() {
  testkit::EveMember m;
  testkit::EveNpc ore = SceneNpc(1, kOreNpcId, kOreNpcAt, {}, 4);
  ore.ItemShown = 1;
  ore.ItemId = kDemoOreId;
  m.Npcs.push_back(ore);
  // The market row keeps to its spots as the inn's keepers do.
  for (const auto& [index, id, at] :
       {std::tuple{kBankerIndex, kBankerId, kBankerAt}, std::tuple{kBuyerIndex, kBuyerId, kBuyerAt},
        std::tuple{kWarehouseKeeperIndex, kWarehouseKeeperId, kWarehouseKeeperAt},
        std::tuple{kPointKeeperIndex, kPointStoreNpcId, kPointKeeperAt}})
    AddStandingKeeper(m, index, id, at);
  testkit::EveNpc boar = SceneNpc(kMonsterIndex, kBoarId, kMonsterAt, {}, 4);
  KeepToSpot(boar, kMonsterAt);
  m.Npcs.push_back(boar);
  AddTownServices(m);
  AddTownHall(m);
  AddServiceRow(m);
  return m;
}

// A house's one door, its exit: the exit mark stands on it.
testkit::EveMember HouseEvents() {
  testkit::EveMember m;
  testkit::EveDoor door;
  door.Index = 1;
  door.Head.Name = "exit";
  door.Head.X = kHouseExitCell.X;
  door.Head.Y = kHouseExitCell.Y;
  door.X2 = kHouseExitLastCell.X;
  door.Y2 = kHouseExitLastCell.Y;
  door.Head.Events = {1};
  m.Doors.push_back(door);
  m.Events = {SceneEvent(1, 0)};
  return m;
}

}  // namespace

uint16_t FirstSceneNpcSlot(uint16_t index) {
  const testkit::EveMember scene = FirstSceneEvents();
  return static_cast<uint16_t>(std::count_if(scene.Npcs.begin(), scene.Npcs.end(),
                                             [index](const testkit::EveNpc& npc) { return npc.Index <= index; }));
}

int WriteSampleEvents(const std::filesystem::path& dataDir) {
  // The demo names the second scene's NPCs by the slots the list gives them.
  const testkit::EveMember second = SecondSceneEvents();
  if (!std::equal(second.Npcs.begin(), second.Npcs.end(), std::begin(kSecondSceneNpcIndexes),
                  std::end(kSecondSceneNpcIndexes),
                  [](const testkit::EveNpc& npc, uint16_t index) { return npc.Index == index; }))
    throw std::logic_error("the second scene's NPCs differ from kSecondSceneNpcIndexes");
  testkit::EmgPackage package;
  package.Entries.push_back({kFirstSceneId, testkit::WriteEveMember(FirstSceneEvents())});
  package.Entries.push_back({kSecondSceneId, testkit::WriteEveMember(second)});
  package.Entries.push_back({kGameHallSceneId, testkit::WriteEveMember(GameHallEvents())});
  // Every house shown in its free mode reads the member of its floor's map.
  package.Entries.push_back({kHouseFloorMap, testkit::WriteEveMember(HouseEvents())});
  package.Entries.push_back({kSharedEventScene, testkit::EmptyEveMember()});
  package.Names = {{kFirstSceneId, 1, base::Big5Text("晨霧鎮")},
                   {kSecondSceneId, 1, base::Big5Text("溪畔")},
                   {kGameHallSceneId, 1, base::Big5Text("遊戲廳")}};
  SaveFile(dataDir / "Data" / "Eve.Emg", testkit::WriteEveEmg(package));
  return 1;
}

}  // namespace mkdata
