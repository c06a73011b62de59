#pragma once
// Group 23, money moved by items and utensils: gold dropped on the ground,
// points exchanged for gold, the piggy bank's and the purse's silver coins.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "net/field_codec.h"

namespace net {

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

// 23/140's request as the purse and piggy-bank windows prepare it (their
// `RequestText`, the bytes after the head): the action, the store's byte
// (the utensil id's low byte, or the purse's bag cell) and the amount.
struct PurseRequest {
  uint8_t Op = 0;
  uint8_t Store = 0;
  int32_t Coins = 0;
  std::string Payload() const;
};

// 23/201: points exchanged; the carried gold now and the gold received.
// (23/200, the exchange rate, is a MoneyAmount body of group 23.)
struct ExchangeDone {
  int32_t Gold = 0;
  int32_t Gained = 0;
  bool operator==(const ExchangeDone&) const = default;
  static ExchangeDone Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/202: the cash machine's fee and refusals, by kind: the player whose
// machine it is, and for kinds 3 and 4 a value (the carried gold, the
// machine's balance).
struct AtmFeeNotice {
  uint8_t Kind = 0;
  uint32_t PlayerId = 0;
  std::optional<int32_t> Value;
  bool operator==(const AtmFeeNotice&) const = default;
  static AtmFeeNotice Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/240: the piggy bank's content; the byte before it is not read.
struct PiggyContent {
  uint8_t Unread = 0;
  int32_t Coins = 0;
  bool operator==(const PiggyContent&) const = default;
  static PiggyContent Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/139: a stored-value card bought (1), not bought (2), or an item that
// glows (3, with its id).
struct CardPurchase {
  uint8_t Kind = 0;
  uint16_t ItemId = 0;  // kind 3 only
  bool operator==(const CardPurchase&) const = default;
  static CardPurchase Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/16: gold dropped on the ground; less than kLeastGoldDrop sends nothing.
// (23/109 goes out as SendMoneyAmount.)
void SendDropMoney(int32_t amount);
void SendPiggyRequest(const PiggyRequest& request);
// 23/140: the purse's request as its window prepared it.
void SendPurseRequest(std::string_view prepared);

}  // namespace net
