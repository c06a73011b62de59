#pragma once
// Group 25, player trade: the request, the offers, the decisions and the
// state codes of the item, partner and utensil trades. The trade managers and
// windows take the bodies; the protocol itself shows the level refusals and
// keeps the trade permission.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/field_codec.h"
#include "net/messages/items/equipment_messages.h"

namespace net {

class TFConnect;

// 25/1, 25/10 and 25/40 both ways: the player asked, or the player asking;
// 25/31 sent and 25/32 received: the flowers' receiver, or their sender.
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

// 25/11 sent: the money in the partner trade window and the partner slot offered.
struct PartnerTradeOffer {
  int32_t Money = 0;
  uint8_t Slot = 0;
  static PartnerTradeOffer Decode(const BodyReader& body);
  std::string Encode() const;
};

// 25/20 sent: the partner expressed, the receiving player and up to five
// {bag slot, count} pairs of the items sent with it. The express window
// prepares the bytes behind the sub-code.
struct ExpressRequest {
  static constexpr std::size_t kMaxItems = 5;
  uint32_t PartnerId = 0;
  uint32_t ReceiverId = 0;
  std::vector<std::pair<uint8_t, uint8_t>> Items;
  bool operator==(const ExpressRequest&) const = default;
  // A pair cut short by the end is not read.
  static ExpressRequest Decode(const BodyReader& body);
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

// 25/41 received: the other side's gold and utensils, 9-byte records from
// offset 6 (the item, its 32-bit and 16-bit values, the wear); a remainder
// shorter than a record is ignored.
struct UtensilOffer {
  struct Utensil {
    uint16_t ItemId = 0;
    int32_t ExtInt = 0;
    uint16_t ExtWordA = 0;
    uint8_t Wear = 0;
    bool operator==(const Utensil&) const = default;
  };
  static constexpr std::size_t kBytes = 9;
  int32_t Money = 0;
  std::vector<Utensil> Utensils;
  bool operator==(const UtensilOffer&) const = default;
  static UtensilOffer Decode(const BodyReader& body);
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

// An id and a state or mode byte: 25/8 and 25/14 (a partner figure walking
// away or coming), 25/20 (the player's express: 1 started, 2 stopped or
// finished), 25/21 (the express courier, 1..4) and 25/33 (the flower courier).
struct TradeIdState {
  uint8_t Sub = 20;
  uint32_t Id = 0;
  uint8_t State = 0;
  static TradeIdState Decode(const BodyReader& body);
  std::string Encode() const;
};

// 25/22 received: why the express was refused (1..7); reason 1 (too few of
// an item) names the item, whose id a body of another reason may still hold.
struct ExpressRefused {
  static constexpr int32_t kNoticeMs = 1500;
  uint8_t Reason = 0;
  uint16_t ItemId = 0;
  static ExpressRefused Decode(const BodyReader& body);
  std::string Encode() const;
  // The refusal's notice, with the item's name for reason 1; none outside 1..7.
  std::optional<std::string> Notice(const std::string& itemName) const;
};

// 25/23 received: 1 an express arrived from the other player, 2 the player's
// express was delivered to him; the item and its count.
struct ExpressReceived {
  uint8_t Kind = 0;
  uint32_t OtherId = 0;
  uint16_t ItemId = 0;
  uint8_t Count = 0;
  static ExpressReceived Decode(const BodyReader& body);
  std::string Encode() const;
};

// 25/15 (human tags) and 25/34 (human values): {human id, value} records of
// 6 bytes from offset 2; a remainder shorter than a record is not read.
struct HumanValues {
  static constexpr std::size_t kRecordBytes = 6;
  uint8_t Sub = 34;
  std::vector<std::pair<uint32_t, uint16_t>> Values;
  bool operator==(const HumanValues&) const = default;
  static HumanValues Decode(const BodyReader& body);
  std::string Encode() const;
};

// 25/31 (the result of sending flowers), 25/43 and 25/44 received: one byte,
// the result, a refusal or the trade permission.
struct TradeNote {
  uint8_t Sub = 43;
  uint8_t Value = 0;
  static TradeNote Decode(const BodyReader& body);
  std::string Encode() const;
};

// 25/1, 10, 40 the player asked, 25/31 the flowers' receiver.
void SendTradePlayer(const TradePlayer& player);
// 25/2: the money box as typed (empty is 0; other text that is no number
// faults and nothing is sent) and the first kOfferSlots bag slots.
void SendTradeOffer(std::string_view money, std::vector<uint8_t> bagSlots);
// 25/11: the partner trade window's money box (as for 25/2) and its slot.
void SendPartnerTradeOffer(std::string_view money, uint8_t slot);
// 25/20: the express window's prepared bytes; none sends nothing.
void SendExpressRequest(std::string_view prepared);
// 25/41 sent: the utensil trade's offer: the gold, then the bag slots of the
// utensils offered.
struct UtensilTradeOffer {
  int32_t Gold = 0;
  std::vector<uint8_t> Slots;
  std::string Encode() const;
};

// 25/41: the utensil trade's whole prepared body; none sends nothing.
void SendUtensilTrade(std::string body);
void SendTradeDecision(const TradeDecision& decision);

// The bare 25/21 and the protocol's own handlers of 25/24, 43 and 44.
void RegisterTradeMessages(TFConnect& connect);

}  // namespace net
