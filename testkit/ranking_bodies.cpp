/*
 * Makes up a fixed set of ranked players and cuts the ranking answers from it. Level, money, score
 * and prosperity all fall as the rank number grows, so one player order serves the four paged
 * lists.
 */
#include "testkit/ranking_bodies.h"

#include <algorithm>

#include "base/big5_text.h"
#include "net/message_groups.h"

namespace testkit {

std::vector<RankedPlayer> RankedPlayers() {
  static constexpr const char* kNames[] = {"青龍", "白虎", "朱雀", "玄武", "麒麟"};
  std::vector<RankedPlayer> players;
  for (uint32_t n = 1; n <= kRankingPlayers; ++n) {
    RankedPlayer p;
    // Five names take turns and the number keeps them apart: player 6 has the first name again,
    // followed by 6.
    p.Name = base::Big5Text(kNames[(n - 1) % 5]) + std::to_string(n);
    p.Career = static_cast<uint8_t>((n - 1) % 7);  // 0: no career marker
    // Runs from 99 for the first player down to 60 for the fortieth.
    p.Level = static_cast<uint8_t>(100 - n);
    p.Money = 5000000u - 100000u * n;
    p.Score = 3000u - 50u * n;
    p.Prosperity = 900u - 20u * n;
    players.push_back(std::move(p));
  }
  return players;
}

net::RankingData RankingCounts() {
  net::RankingData d;
  d.Kind = net::RankingData::kCounts;
  d.Page = 1;
  d.LevelCount = d.MoneyCount = d.EquipCount = kRankingPlayers;
  d.ProsperityCount = kRankingPlayers;
  d.PkCount = kRankingPkPlayers;
  return d;
}

net::RankingData RankingPage(uint8_t kind, uint8_t page) {
  const std::vector<RankedPlayer> players = RankedPlayers();
  net::RankingData d;
  d.Kind = kind;
  d.Page = page;
  if (kind == net::RankingData::kPk) {
    // The PK list ignores the page and carries the rank in the first field. It returns before the
    // own rank is set.
    for (uint8_t n = 1; n <= kRankingPkPlayers; ++n) d.Rows.push_back({n, 0, players[n - 1].Name});
    return d;
  }
  // Page 0 counts as page 1. Page 3 starts at index 30 and holds the last ten players; page 4
  // starts at 45 and has no rows.
  const size_t first = static_cast<size_t>(std::max(1, int{page}) - 1) * 15;
  for (size_t i = first; i < first + 15 && i < players.size(); ++i) {
    const RankedPlayer& p = players[i];
    switch (kind) {
      case net::RankingData::kLevel:
        d.Rows.push_back({p.Career, p.Level, p.Name});
        break;
      case net::RankingData::kMoney:
        d.Rows.push_back({0, p.Money, p.Name});
        break;
      case net::RankingData::kEquip:
        d.Rows.push_back({0, p.Score, p.Name});
        break;
      case net::RankingData::kProsperity:
        d.Rows.push_back({0, p.Prosperity, p.Name});
        break;
      default:
        break;
    }
  }
  if (page == 1 && kind != net::RankingData::kNames) d.OwnRank = kRankingOwnRank;
  if (page == 1 && kind == net::RankingData::kLevel) d.Caption = base::Big5Text("本週排行");
  return d;
}

net::RankingData RankingLookUp(uint8_t index) {
  net::RankingData d;
  d.Kind = net::RankingData::kLookUp;
  d.Page = 0;
  // Body kind 1 for an even index, 2 for an odd one.
  d.BodyKind = static_cast<uint8_t>(1 + index % 2);
  d.Style = 1;
  static constexpr uint16_t kWorn[6] = {21001, 0, 0, 0, 0, 0};
  // Six slots are always sent; the last five have id 0.
  for (uint16_t id : kWorn) d.Slots.push_back({id, 0, 0, 0, 0});
  return d;
}

std::string RankingAnswer(uint8_t kind, uint8_t page) {
  return (kind == 0 ? RankingCounts() : RankingPage(kind, page)).Encode();
}

}  // namespace testkit
