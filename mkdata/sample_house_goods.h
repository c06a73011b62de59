#pragma once
// The demo house's goods: the stall they stand on, and what the demo server
// puts on it.
#include <cstdint>
#include <vector>

#include "testkit/table_writer.h"

namespace mkdata {

// A stall (level 1 by its id) of two cells, drawn with the turned cart's
// picture; the coat goes on cell 1 refined to +5, twelve potions on cell 2.
inline constexpr uint16_t kHouseStall = 39059;
inline constexpr uint16_t kHouseStallPicture = 30101;
inline constexpr uint8_t kHouseCoatRefine = 5, kHousePotionCount = 12;
inline constexpr uint32_t kHouseCoatPrice = 1500, kHousePotionPrice = 300;

// The pieces with windows of their own: the computer, the blackboard, the
// doorplate, a cupboard of three places and the bookcase.
inline constexpr uint16_t kHouseComputer = 39050, kHouseBlackboard = 39073, kHouseDoorplate = 39056,
                          kHouseCupboard = 39124, kHouseBookcase = 39054;
inline constexpr uint8_t kHouseCupboardPlaces = 3;
// The display platform, the training machine and the exhibit stand (a
// stall of level 3 by its id).
inline constexpr uint16_t kHousePlatform = 39001, kHouseTrainer = 39100, kHouseExhibitStand = 39086;

// The vending machine (type 111), the ice box and the car case.
inline constexpr uint16_t kHouseVending = 39090, kHouseIceBox = 39023, kHouseCarCase = 39069;
inline constexpr uint16_t kHouseVendingPicture = 30129, kHouseIceBoxPicture = 30130, kHouseCarCasePicture = 30131;
// The capsule machine of the neighbour's house.
inline constexpr uint16_t kHouseCapsuleMachine = 39057, kHouseCapsulePicture = 30132;

// The house maid in her winter, summer and rabbit dresses, and the season
// dress the demo role carries for her.
inline constexpr uint16_t kHouseMaid = 39096, kHouseMaidSummer = 39117, kHouseMaidRabbit = 39118;
inline constexpr uint16_t kHouseMaidPicture = 30171, kHouseMaidSummerPicture = 30172, kHouseMaidRabbitPicture = 30173;
inline constexpr uint16_t kMaidSeasonDress = 34175, kMaidSeasonDressPicture = 510;

std::vector<testkit::TableRow> SampleHouseGoodsItemRows();

}  // namespace mkdata
