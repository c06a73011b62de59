#pragma once
// The top-100 answers of the demo server and the ranking tests: a fixture of
// 40 players ranked by level, money, equipment and prosperity (ten of them on
// the PK list), answered a page of 15 at a time, and the whole-list body of
// the ranking list window (36/8).
#include <cstdint>
#include <string>
#include <vector>

#include "net/messages/community/ranking_messages.h"

namespace testkit {

inline constexpr uint8_t kRankingPlayers = 40, kRankingPkPlayers = 10;
// The player's own rank in every list.
inline constexpr uint32_t kRankingOwnRank = 57;

struct RankedPlayer {
  std::string Name;  // Big5
  uint8_t Career = 0, Level = 0;
  uint32_t Money = 0, Score = 0, Prosperity = 0;
};
// Rank n (1..40) at index n - 1.
std::vector<RankedPlayer> RankedPlayers();

// The counts (kind 0).
net::RankingData RankingCounts();
// Page `page` of list `kind` (1, 2, 5 or 7; 4 the whole PK list; 3 no rows).
net::RankingData RankingPage(uint8_t kind, uint8_t page);
// The equipment of the player at `index` (kind 6).
net::RankingData RankingLookUp(uint8_t index);
// The answer to 84/1 with this kind and page: the counts for kind 0.
std::string RankingAnswer(uint8_t kind, uint8_t page);

}  // namespace testkit
