#pragma once
// Groups 26 (money), 27 (NPC shop), 29 (bank money and ATM) and 30 (bank
// items). The player and the shop and bank windows take the bodies; the
// protocol itself shows the notices that need no window.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/field_codec.h"

namespace net {

class TFConnect;

// The ATM's limit, the same the ATM window names.
inline constexpr uint32_t kAtmLimit = 400000000;

// 26/1..6 and 26/10, 29/1..4 both ways: one amount. (26/1 and 26/2 sent are
// the gold form's, 26/3 and 26/4 the consignment sale window's.)
struct MoneyAmount {
  uint8_t Group = 26;
  uint8_t Sub = 1;
  int32_t Amount = 0;
  static MoneyAmount Decode(const BodyReader& body);
  std::string Encode() const;
};

// 26/8 and 26/9 received: an amount moved into or out of the ATM and the
// other player (0 none).
struct AtmTransfer {
  uint8_t Sub = 8;
  int32_t Amount = 0;
  uint32_t OtherId = 0;
  static AtmTransfer Decode(const BodyReader& body);
  std::string Encode() const;
  // The balance after it: 26/8 adds and caps at kAtmLimit, 26/9 subtracts and
  // stops at 0. A negative amount that takes the balance below 0 faults.
  uint32_t Applied(uint32_t balance) const;
};

// 26/10 received: the ATM balance; a negative one faults.
uint32_t AtmBalance(const BodyReader& body);

// 29/5 sent: the receiving player, then the amount.
struct AtmTransferRequest {
  uint32_t ReceiverId = 0;
  int32_t Amount = 0;
  static AtmTransferRequest Decode(const BodyReader& body);
  std::string Encode() const;
};

// 27/1 and 27/2 received: the result of a purchase or a sale.
struct ShopResult {
  uint8_t Sub = 1;
  uint8_t Result = 0;
  static ShopResult Decode(const BodyReader& body);
  std::string Encode() const;
  // The notice for results 1..5; none for 0 and above 5.
  std::optional<std::string> Notice() const;
};

// 27/2 sent: the items sold to the NPC, by bag slot, then the buyer's kind.
struct ShopSale {
  std::vector<uint8_t> Slots;
  uint8_t Buyer = 0;
  std::string Encode() const;
};

// A bank item, 26 bytes; the fields after the id are the item's values as
// the items keep them, in an order of their own.
struct BankItem {
  static constexpr std::size_t kBytes = 26;
  uint16_t ItemId = 0;
  uint8_t A = 0, B = 0, C = 0, D = 0;
  uint16_t E = 0;
  double Time = 0;
  uint8_t F = 0, G = 0;
  uint16_t H = 0;
  uint32_t I = 0;
  uint16_t Look = 0;
  bool operator==(const BankItem&) const = default;
  static BankItem Decode(const BodyReader& body, std::size_t at);
  void Encode(BodyWriter& body) const;
};

// 30/1 received: {bank slot, bank item} records of 27 bytes; a remainder is
// ignored. Also 30/4: one slot and its item.
struct BankSlotItems {
  static constexpr std::size_t kEntryBytes = 1 + BankItem::kBytes;
  uint8_t Sub = 1;
  std::vector<std::pair<uint8_t, BankItem>> Entries;
  bool operator==(const BankSlotItems&) const = default;
  static BankSlotItems Decode(const BodyReader& body);
  std::string Encode() const;
};

// 30/1 and 30/2 sent: the chosen bank or bag slots, one byte each.
struct BankSlotChoice {
  uint8_t Sub = 1;
  std::vector<uint8_t> Slots;
  static BankSlotChoice Decode(const BodyReader& body);
  std::string Encode() const;
};

// 26/1, 26/2 (the gold form's), 26/3, 26/4 (the consignment sale window's)
// and 29/1..4 (the bank money and ATM windows'): one amount.
void SendMoneyAmount(const MoneyAmount& amount);
void SendAtmTransferRequest(const AtmTransferRequest& request);
// 27/1: the store window's list after the head bytes.
void SendShopPurchase(std::string_view list);
// 27/2: the sell window's whole body; an empty one sends nothing.
void SendShopSale(std::string body);
// 30/1 and 30/2: the bank window's chosen slots.
void SendBankSlotChoice(const BankSlotChoice& choice);

// The notices of these groups that need no window.
void RegisterMoneyMessages(TFConnect& connect);

}  // namespace net
