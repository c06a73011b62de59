#pragma once
// Group 23, the item messages the protocol answers itself: the bare bodies of
// the road into the world, the zone answer, the server's clock, and the
// notices that need no owner's window. Every other sub-code is its owner's.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/field_codec.h"

namespace net {

class TFConnect;
class SendCall;

// The server's date-time against which item hints show remaining times; set
// by 23/140 kind 3.
extern double ServerClock;

// The operator's vote page that 23/145 opens in the user's browser. No
// message names it, so it is a setting of ours; only an http or https address
// is taken (false, the page kept, for anything else).
bool SetVotePage(std::string_view address);
const std::string& VotePage();

// 23/140: a durability, use-limit or clock report, by the kind at offset 2.
// Kind 3 carries an 8-byte date-time at offset 3; a body too short to hold it
// has no clock (the handler then takes the local date-time).
struct ItemStateReport {
  static constexpr uint8_t kDurability = 1;  // read as a DurabilityUpdate
  static constexpr uint8_t kExpiry = 2;
  static constexpr uint8_t kClock = 3;
  static constexpr std::size_t kClockEnd = 11;
  uint8_t Kind = 0;
  std::optional<double> Clock;
  static ItemStateReport Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/140 kind 2: an item's time ran out: the place (offset 3), the slot (4),
// the partner or stored-partner row (5) and the replacement id (6..7, 0 for
// none); places 5 and 6 carry the item id at 8..9, place 5 also a name from
// offset 10 to the last byte but one.
struct ItemExpiry {
  uint8_t Place = 0, Slot = 0, Row = 0;
  uint16_t Replacement = 0;
  uint16_t ItemId = 0;
  std::string Name;
  bool operator==(const ItemExpiry&) const = default;
  static ItemExpiry Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/223: an item id and the count destroyed.
struct ItemsDestroyed {
  static constexpr int kNoticeBytes = 20;
  uint16_t ItemId = 0;
  uint8_t Count = 0;
  static ItemsDestroyed Decode(const BodyReader& body);
  std::string Encode() const;
  // The notice for the item of this name, cut on a whole character.
  std::string Notice(const std::string& itemName) const;
};

// 23/136: the space contracts and pack size, by the kind at offset 2. Kind 5
// carries the places (bits: tent 4, inn 2, storekeeper 1, garage the rest) and
// the hours; kind 7 the hours; kind 11 the pack size.
struct SpaceContract {
  uint8_t Kind = 0;
  uint8_t Places = 0;
  uint32_t Hours = 0;
  uint8_t PackSize = 0;
  static SpaceContract Decode(const BodyReader& body);
  std::string Encode() const;
  // The chat line of kinds 5, 6, 7 and 10; none for the others.
  std::optional<std::string> ChatLine() const;
  // "1天6時" for 30 hours, "1小時內" for none.
  static std::string TimeText(uint32_t hours);
};

// 23/73: an actor uses a utensil; the partner id travels only in a body of
// exactly 13 bytes.
struct UtensilUse {
  static constexpr std::size_t kWithPartner = 13;
  uint32_t ActorId = 0;
  uint16_t UtensilId = 0;
  uint8_t Mode = 0;
  uint32_t PartnerId = 0;
  static UtensilUse Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/74: an actor stands up; the mode byte travels only in a body of exactly
// 7 bytes, and a body without it counts as mode 0.
struct UtensilLeave {
  static constexpr std::size_t kWithMode = 7;
  uint32_t ActorId = 0;
  std::optional<uint8_t> Mode;
  static UtensilLeave Decode(const BodyReader& body);
  std::string Encode() const;
  uint8_t ModeOrZero() const { return Mode.value_or(0); }
};

// 23/137 and 23/138 (gathering ends, starts), 23/233 and 23/234 (digging
// starts, ends): 4-byte actor ids from offset 2, read while the body holds a
// byte after the one at the id's offset; an id cut by the end reads 0, and
// the handlers skip ids of 0.
struct ActorList {
  uint8_t Sub = 137;
  std::vector<uint32_t> Ids;
  bool operator==(const ActorList&) const = default;
  static ActorList Decode(const BodyReader& body);
  std::string Encode() const;
};

// A group-23 body of fixed bytes after its sub-code, as the windows hold
// them: the vehicle's bag slot (23/95), the sewing kit's extra integer and
// three choices (23/105), the potential and enhancement requests (23/131,
// 23/135), the item to make (23/152), and the bodies of the furniture and
// feature windows whose fields are single bytes.
struct SubBytes {
  uint8_t Sub = 0;
  std::string Bytes;
  bool operator==(const SubBytes&) const = default;
  static SubBytes Decode(const BodyReader& body);
  std::string Encode() const;
};

// The group-23 senders of window state: the sub-code's body with these
// bytes, or with the tail a window prepared, unchanged.
void QueueBytes(const SendCall& call, std::span<const uint8_t> bytes);
void QueueTail(const SendCall& call, std::string_view prepared);
// The same for a body its owner hands over, queued as a finished body.
void QueueItemBytes(uint8_t sub, std::initializer_list<uint8_t> bytes);
void QueueItemTail(uint8_t sub, std::string_view prepared);

// 23/14, 87 and 101 (the compound window's level picks the sub-code): the
// number of materials, 1 and the compound helper's bag slot when it is used
// (0 and 0 without), then each material's bag slot and count, the main
// material first.
struct CompoundRequest {
  struct Material {
    uint8_t Slot = 0;
    uint8_t Count = 0;
  };
  uint8_t Sub = 14;
  bool Helper = false;
  uint8_t HelperSlot = 0;
  std::vector<Material> Materials;
  std::string Encode() const;
};

// 23/33: goods bought from an item stall: the seller, then for each row its
// stall slot, the count, the item and the echo's low 16 bits (sent as 32).
struct ItemStallBuy {
  struct Row {
    uint8_t Slot = 0;
    uint8_t Count = 0;
    uint16_t ItemId = 0;
    uint32_t Echo = 0;
  };
  uint32_t SellerId = 0;
  std::vector<Row> Rows;
  std::string Encode() const;
};

// 23/63: partners bought from a partner stall: the seller and their rows.
struct PartnerStallBuy {
  uint32_t SellerId = 0;
  std::vector<uint8_t> PartnerRows;
  std::string Encode() const;
};

// 23/68: utensils bought from a utensil stall: the seller, then each one's
// bag slot on the seller's side and the count.
struct UtensilStallBuy {
  struct Pick {
    uint8_t SellerSlot = 0;
    uint8_t Count = 0;
  };
  uint32_t SellerId = 0;
  std::vector<Pick> Picks;
  std::string Encode() const;
};

// Bodies their windows prepare whole (from the records above), queued
// unchanged; nothing when empty.
// The compound window's request, its sub-code byte 14, 87 or 101 by the
// window's level.
void SendCompoundRequest(std::string prepared);
// The buying windows' requests: 23/33 items, 23/63 partners, 23/68 utensils.
void SendStallBuyRequest(std::string prepared);

// 23/52, 23/54 and 23/66 sent by the road into the world, 23/121 answered,
// the clock, the vote page and the notices of group 23.
void RegisterItemMessages(TFConnect& connect);
// The protocol's part of 23/140 (the server clock); the item managers' handler
// of the same line calls it for the kinds that are not theirs.
void RevItemState(const BodyReader& body);

}  // namespace net
