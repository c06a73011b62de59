#pragma once
// The second scene's west quarter, below the arrival point: the
// organisation hall's keeper, the dungeon gate's keeper, the notice board's
// crier and the leave-word board's keeper, each standing with a click event.
#include <cstdint>
#include <vector>

#include "base/types.h"
#include "testkit/eve_writer.h"
#include "testkit/table_writer.h"

namespace mkdata {

// NPC table ids, event NPC indexes (each its own click event) and home points.
inline constexpr uint16_t kHallKeeperId = 20240, kGateKeeperId = 20241, kNoticeCrierId = 20242,
                          kLeaveWordKeeperId = 20243;
inline constexpr uint16_t kHallKeeperIndex = 10, kGateKeeperIndex = 11, kNoticeCrierIndex = 12,
                          kLeaveWordKeeperIndex = 13;
inline constexpr TPoint kHallKeeperAt{160, 760}, kGateKeeperAt{320, 760}, kNoticeCrierAt{160, 920},
    kLeaveWordKeeperAt{320, 920};
// The hall keeper's question offers two choices (the founding, the second
// player's invitation); the gate keeper's has two answers.
inline constexpr uint16_t kHallSurface = 10, kGateSurface = 11;
inline constexpr uint16_t kTalkHallQuestion = 1201, kTalkHallFound = 1202, kTalkHallJoin = 1203;
inline constexpr uint16_t kTalkGateQuestion = 1204, kTalkGateYes = 1205, kTalkGateNo = 1206;

void AddTownHall(testkit::EveMember& scene);
std::vector<testkit::TableRow> TownHallNpcRows();
std::vector<testkit::TableRow> TownHallTalkRows();

}  // namespace mkdata
