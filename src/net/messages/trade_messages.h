#pragma once
// Group 25, player trade: the request, the offers, the decisions and the
// state codes of the item, partner and utensil trades. The trade managers and
// windows take the bodies; the protocol itself shows the level refusals and
// keeps the trade permission.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/field_codec.h"
#include "net/messages/equipment_messages.h"

namespace net {

class TFConnect;

// 25/1, 25/10 and 25/40 both ways: the player asked, or the player asking.
struct TradePlayer {
  uint8_t Sub = 1;
  uint32_t PlayerId = 0;
  static TradePlayer Decode(const BodyReader& body);
  std::string Encode() const;
};

// 25/2 sent: the money offered and the bag slot of each filled offer slot.
struct TradeOffer {
  static constexpr std::size_t kOfferSlots = 20;
  int32_t Money = 0;
  std::vector<uint8_t> BagSlots;
  static TradeOffer Decode(const BodyReader& body);
  std::string Encode() const;
};

// 25/3, 25/12 and 25/42 sent: 1 confirm, 2 cancel.
struct TradeDecision {
  uint8_t Sub = 3;
  uint8_t Decision = 0;
  static TradeDecision Decode(const BodyReader& body);
  std::string Encode() const;
};

// 25/2, 25/11 and 25/42 received: the state or result code of a trade.
struct TradeState {
  uint8_t Sub = 2;
  uint8_t Code = 0;
  static TradeState Decode(const BodyReader& body);
  std::string Encode() const;
  // The notice for the code: its text for 3000 ms, or "系統中斷交易" for
  // 1000 ms above 14 and where the trade has no text. `windowShown` is the
  // item or partner trade window, for code 3.
  std::pair<std::string, int32_t> Notice(bool windowShown) const;
};

// One item of 25/3, 26 bytes; the fields after the id are the item's values
// as the items keep them.
struct TradeItem {
  static constexpr std::size_t kBytes = 26;
  uint16_t ItemId = 0;
  uint8_t A = 0, B = 0;
  uint32_t C = 0;
  uint16_t D = 0;
  uint8_t E = 0, F = 0;
  uint16_t G = 0;
  double Time = 0;
  uint8_t H = 0, I = 0;
  uint16_t Look = 0;
  bool operator==(const TradeItem&) const = default;
};

// 25/3 received: the other side's money and items; a remainder shorter than
// a record is ignored.
struct TradeItems {
  int32_t Money = 0;
  std::vector<TradeItem> Items;
  bool operator==(const TradeItems&) const = default;
  static TradeItems Decode(const BodyReader& body);
  std::string Encode() const;
};

// 25/12 received: the partner the other side offers. The bytes behind the
// length at offset 17 are not read; the equipment count says how many 19-byte
// records follow, and the partner fields after them stay for the window.
struct PartnerOffer {
  int32_t Money = 0;
  uint16_t KindId = 0;
  uint8_t A = 0;
  std::array<uint16_t, 4> Values{};
  std::string Skipped;
  uint8_t B = 0, C = 0;
  uint8_t Sublimations = 0;
  std::vector<EquipRecord> Equipment;
  std::string Rest;
  bool Cut = false;  // fewer equipment records than counted
  bool operator==(const PartnerOffer&) const = default;
  static PartnerOffer Decode(const BodyReader& body);
  std::string Encode() const;
};

// 25/43 and 25/44 received: one byte, a refusal or the trade permission.
struct TradeNote {
  uint8_t Sub = 43;
  uint8_t Value = 0;
  static TradeNote Decode(const BodyReader& body);
  std::string Encode() const;
};

// The trade senders, the refusal notices of 25/43 and the permission of 25/44.
void RegisterTradeMessages(TFConnect& connect);

}  // namespace net
