#pragma once
// The second scene's south-east quarter: the service row, two rows of four
// standing people, each with a click event, whose answer the server gives by
// opening one of its own windows (the battle line-up, the career question and
// the partner courses, the item bank, the web sale, the prize claim, the
// vehicle repair, the fishing rod with its guided walk, the guide book).
#include <cstdint>
#include <vector>

#include "base/types.h"
#include "testkit/eve_writer.h"
#include "testkit/table_writer.h"

namespace mkdata {

struct ServiceKeeper {
  uint16_t Index;  // event NPC index, and the index of his click event
  uint16_t NpcId;
  TPoint At;
  const char* NameUtf8;
};

inline constexpr uint16_t kArenaKeeperIndex = 14, kMentorIndex = 15, kItemKeeperIndex = 16, kSaleAgentIndex = 17,
                          kPrizeClerkIndex = 18, kMechanicIndex = 19, kFishermanIndex = 20, kGuideIndex = 21;
inline constexpr ServiceKeeper kServiceRow[] = {
    {kArenaKeeperIndex, 20270, {640, 760}, "競技場總管"}, {kMentorIndex, 20271, {800, 760}, "職業導師"},
    {kItemKeeperIndex, 20272, {960, 760}, "物品保管員"},  {kSaleAgentIndex, 20273, {1120, 760}, "寄賣商"},
    {kPrizeClerkIndex, 20274, {640, 920}, "領獎員"},      {kMechanicIndex, 20275, {800, 920}, "修車師傅"},
    {kFishermanIndex, 20276, {960, 920}, "釣魚老翁"},     {kGuideIndex, 20277, {1120, 920}, "導覽員"}};

constexpr TPoint ServiceKeeperAt(uint16_t index) {
  for (const ServiceKeeper& k : kServiceRow)
    if (k.Index == index) return k.At;
  return {};
}

void AddServiceRow(testkit::EveMember& scene);
std::vector<testkit::TableRow> ServiceRowNpcRows();

}  // namespace mkdata
