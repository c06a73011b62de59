#pragma once
// The event package Data\Eve.Emg: the first scene's event NPCs and lit door,
// the shared member that scenes without one of their own use, and the
// scene-name table.
#include <cstdint>
#include <filesystem>

#include "base/types.h"
#include "sample_service_row.h"
#include "sample_tables.h"
#include "sample_town_hall.h"
#include "sample_town_services.h"

namespace mkdata {

// The first scene's event NPCs (NPC table ids) at their home points (map
// pixels): one standing with a click event, one wandering with a click
// event, one patrolling between two points.
inline constexpr uint16_t kEventGuardId = 20201, kEventTraderId = 20202, kEventPatrolId = 20203;
// The guard carries sign picture 3 on the small map.
inline constexpr uint8_t kEventGuardSign = 3;
inline constexpr TPoint kEventGuardAt{250, 200}, kEventTraderAt{150, 470}, kEventPatrolAt{300, 540};
inline constexpr TPoint kEventPatrolTo{420, 540};
// A script walks the patrolling NPC (role index 3) along its route 1: up,
// across and down to the far end of its patrol.
inline constexpr uint16_t kEventPatrolIndex = 3;
inline constexpr int32_t kEventPatrolRoute = 1;
inline constexpr TPoint kEventPatrolRoutePoints[] = {{300, 500}, {420, 500}, {420, 540}};
// The trader wanders in a rectangle of this size from its home point.
inline constexpr TPoint kEventTraderArea{120, 60};
// ... and stands this long at each of its waypoints: long enough for a
// player who clicks him from afar to arrive while he still stands.
inline constexpr int32_t kEventTraderWaitMs = 8000;
// The lit door below the maze corner: grid cells (33, 11)..(34, 12), so map
// pixels 640..680 x 200..240; its light stands at its middle.
inline constexpr TPoint kEventDoorCell{33, 11}, kEventDoorLastCell{34, 12};
inline constexpr TPoint kEventDoorAt{640, 200};
inline constexpr int32_t kEventDoorSize = 40;
inline constexpr TPoint kEventDoorLightAt{660, 230};
// The lit door carries sign picture 7 on the small map.
inline constexpr uint8_t kEventDoorSign = 7;
// The guard's talk (Talk.Dat ids): its greeting, a question with two answers,
// and the trader's shop list. The first scene's interaction surfaces: the
// question (two answer lines) and the shop (buying, two items).
inline constexpr uint16_t kTalkGreeting = 1001, kTalkQuestion = 1002, kTalkYes = 1003, kTalkNo = 1004;
inline constexpr uint16_t kTalkShop = 1005;
inline constexpr uint16_t kQuestionSurface = 1, kShopSurface = 2;
// The shop surface's goods in the order its store lists them: a purchase names
// them by row, from 1.
inline constexpr uint16_t kShopGoods[] = {kDemoToolId, kDemoOreId};
// The member scenes without their own use.
inline constexpr uint16_t kSharedEventScene = 12003;
// The second scene's one event NPC shows an item in place of its figure: the
// ore lying on the ground a little east of the lit door's arrival point. Its
// own record names it: the plate over it reads the record's name.
inline constexpr uint16_t kOreNpcId = 20230;
inline constexpr TPoint kOreNpcAt{360, 380};
// The second scene's market row, south-east of the lit door's arrival: standing
// people, each with a click event (its index), who open one window each.
inline constexpr uint16_t kBankerId = 20231, kBuyerId = 20232, kWarehouseKeeperId = 20233;
inline constexpr uint16_t kBankerIndex = 2, kBuyerIndex = 3, kWarehouseKeeperIndex = 4, kPointKeeperIndex = 5;
inline constexpr TPoint kBankerAt{440, 470}, kBuyerAt{520, 470}, kWarehouseKeeperAt{600, 470}, kPointKeeperAt{680, 470};
// The second scene's monster, a boar drawn as the small animal, standing
// north of the market row without an event: the player menu's monster PK
// challenges it.
inline constexpr uint16_t kBoarId = 20234;
inline constexpr uint16_t kMonsterIndex = 6;
inline constexpr TPoint kMonsterAt{600, 380};

// The second scene's event NPCs by index, in order. A click names its NPC
// by his place among them (his slot), which the demo answers by.
inline constexpr uint16_t kSecondSceneNpcIndexes[] = {1,
                                                      kBankerIndex,
                                                      kBuyerIndex,
                                                      kWarehouseKeeperIndex,
                                                      kPointKeeperIndex,
                                                      kMonsterIndex,
                                                      kAtmClerkIndex,
                                                      kHallKeeperIndex,
                                                      kGateKeeperIndex,
                                                      kNoticeCrierIndex,
                                                      kLeaveWordKeeperIndex,
                                                      kArenaKeeperIndex,
                                                      kMentorIndex,
                                                      kItemKeeperIndex,
                                                      kSaleAgentIndex,
                                                      kPrizeClerkIndex,
                                                      kMechanicIndex,
                                                      kFishermanIndex,
                                                      kGuideIndex};
constexpr uint16_t SecondSceneNpcSlot(uint16_t index) {
  uint16_t slot = 0;
  for (const uint16_t i : kSecondSceneNpcIndexes) slot = static_cast<uint16_t>(slot + (i <= index));
  return slot;
}

// The slot the client gives a first-scene event NPC of this index: its
// place among the scene's NPCs.
uint16_t FirstSceneNpcSlot(uint16_t index);

int WriteSampleEvents(const std::filesystem::path& dataDir);

}  // namespace mkdata
