#pragma once
// 84/2 received: one page of a top-100 list, the lists' counts, or a ranked
// player's equipment. How many rows a page holds is the window's to say (its
// count of the list), so the record is read against that number.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/field_codec.h"

namespace net {

struct RankingData {
  enum : uint8_t { kCounts = 0, kLevel = 1, kMoney = 2, kNames = 3, kPk = 4, kEquip = 5, kLookUp = 6, kProsperity = 7 };
  // Level rows: career and level; PK rows: the rank in Career; money,
  // equipment and prosperity rows: the value.
  struct Row {
    uint8_t Career = 0;
    uint32_t Value = 0;
    std::string Name;
    bool operator==(const Row&) const = default;
  };
  struct Slot {
    uint16_t ItemId = 0, Word = 0;
    uint8_t A = 0, B = 0, C = 0;
    bool operator==(const Slot&) const = default;
  };

  uint8_t Kind = 0, Page = 0;
  // kind 0
  uint32_t LevelCount = 0, MoneyCount = 0, EquipCount = 0;
  uint16_t ProsperityCount = 0;
  uint8_t PkCount = 0;
  std::vector<Row> Rows;
  // Page 1 of kinds 1, 2, 5 and 7: the player's own rank; kind 1 also a caption.
  std::optional<uint32_t> OwnRank;
  std::optional<std::string> Caption;
  // kind 6
  uint8_t BodyKind = 0, Style = 0;
  std::array<uint32_t, 5> Looks{};
  std::vector<Slot> Slots;
  // The body ended inside a field: what came before it is kept.
  bool Cut = false;

  // Rows of kinds 1, 2, 3, 5 and 7 are read up to `rows`; kind 4 carries its count.
  static RankingData Decode(const BodyReader& body, int rows);
  std::string Encode() const;
};

}  // namespace net
