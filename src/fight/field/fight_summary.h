#pragma once
// The fight results summary: the player's and partners' values at field
// creation against those at its destruction, written as one notice text.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace fight {

// 0 the player's experience, 1..10 partners' experience, 12..21 their state
// bytes, 22 the player's lives, 23..32 partners' lives, 33 the player's merit,
// 34..43 partners' merit, 45..54 trust, 56..65 dislike; -1 for an empty row.
using TResultSnapshot = std::array<int32_t, 66>;

inline constexpr int32_t kResultPartners = 10;

struct TResultPerson {
  bool Present = false;  // a partner row with an id above 0
  std::string Name;      // Big5
  int32_t Exp = 0, Lives = 0, Merit = 0, State = 0;
  uint8_t LevelClass = 0;  // attribute 39
  bool HasClass = false;   // a partner class record
  int32_t Trust = 0, Dislike = 0;
};

struct TResultState {
  TResultPerson Player;
  std::array<TResultPerson, kResultPartners + 1> Partners;  // rows 1..10
};

TResultSnapshot TakeSnapshot(const TResultState& state);

// What the summary changed besides its text.
struct TResultSummary {
  std::string Text;  // Big5, lines joined by CR
  bool PlayerLevelUp = false;
  int32_t PlayerLevel = 0, PlayerRank = 0;
  uint8_t PartnerLevelUpRow = 0;
  std::array<int32_t, kResultPartners + 1> PartnerLevels{}, PartnerRanks{};  // 0: unchanged
  int32_t Kind5Events = 0, Kind6Events = 0;                                  // the player's event counters raised
};

// Level from experience and attribute 39 (start level 1).
using TLevelRule = std::function<int32_t(int32_t exp, uint8_t levelClass)>;
// Military rank 1..9 from merit and level.
int32_t RankFromMerit(int32_t merit, int32_t level);
std::string RankName(int32_t rank);  // Big5; empty outside 1..9

TResultSummary BuildResultSummary(const TResultSnapshot& before, const TResultState& now, const TLevelRule& level);

}  // namespace fight
