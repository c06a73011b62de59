#pragma once
// Group 23, money moved by items and utensils: gold dropped on the ground,
// points exchanged for gold, the piggy bank's and the purse's silver coins.
#include <cstdint>
#include <string>

#include "net/field_codec.h"

namespace net {

class TFConnect;

// 23/16 (gold dropped on the ground) and 23/109 (points exchanged for gold)
// are MoneyAmount bodies of group 23. Less gold than this is not worth a
// drop; nothing is sent.
inline constexpr int32_t kLeastGoldDrop = 10;

// 23/133: the piggy bank; 1 store silver coins, 2 take them out.
struct PiggyRequest {
  uint8_t Op = 0;
  uint8_t Utensil = 0;  // low byte of the piggy bank's utensil id
  int32_t Coins = 0;
  bool operator==(const PiggyRequest&) const = default;
  static PiggyRequest Decode(const BodyReader& body);
  std::string Encode() const;
};

// The money senders; the purse's requests (23/140) go out as its window
// prepared them.
void RegisterPurseMessages(TFConnect& connect);

}  // namespace net
