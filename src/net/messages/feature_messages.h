#pragma once
// Group 23, the player's, the partners' and the other features' requests:
// auto-play, the fight outcome panel, the mech armour, the guide book, the
// partner classes, the skill and building windows, items used on the map.
#include <array>
#include <cstdint>
#include <string>

#include "net/field_codec.h"

namespace net {

class TFConnect;

// 23/138: the partner-class window's partner and its three choices.
struct PartnerClassRequest {
  uint16_t PartnerId = 0;
  std::array<uint8_t, 3> Choice{};
  bool operator==(const PartnerClassRequest&) const = default;
  static PartnerClassRequest Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/144: an item used on the map, at the map point under the mouse.
struct MapItemUse {
  uint8_t Slot = 0;  // UseSlot
  uint16_t X = 0, Y = 0;
  bool operator==(const MapItemUse&) const = default;
  static MapItemUse Decode(const BodyReader& body);
  std::string Encode() const;
};

// The feature senders of group 23 that read their windows' state.
void RegisterFeatureMessages(TFConnect& connect);

}  // namespace net
