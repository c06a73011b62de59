#pragma once
// Group 23, the item messages the protocol answers itself: the bare bodies of
// the road into the world, the zone answer, the server's clock, and the
// notices that need no owner's window. Every other sub-code is its owner's.
#include <cstdint>
#include <optional>
#include <string>

#include "net/field_codec.h"

namespace net {

class TFConnect;

// The server's date-time against which item hints show remaining times; set
// by 23/140 kind 3.
extern double ServerClock;

// 23/140: a durability, use-limit or clock report, by the kind at offset 2.
// Kind 3 carries an 8-byte date-time at offset 3; a body too short to hold it
// has no clock (the handler then takes the local date-time).
struct ItemStateReport {
  static constexpr uint8_t kClock = 3;
  static constexpr std::size_t kClockEnd = 11;
  uint8_t Kind = 0;
  std::optional<double> Clock;
  static ItemStateReport Decode(const BodyReader& body);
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

// 23/52, 23/54 and 23/66 sent by the road into the world, 23/121 answered,
// the clock and the notices of group 23.
void RegisterItemMessages(TFConnect& connect);

}  // namespace net
