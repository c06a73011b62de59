#pragma once
// Group 23, the player's, the partners' and the other features' requests:
// auto-play, the fight outcome panel, the mech armour, the guide book, the
// partner classes, the skill and building windows, items used on the map.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

// 23/66: a state byte of the partner at that row (a row above 10 faults).
struct PartnerRowByte {
  uint8_t Row = 0;
  uint8_t Value = 0;
  bool operator==(const PartnerRowByte&) const = default;
  static PartnerRowByte Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/135: experience gained by the actor; the member (0 the player, 1..10 a
// partner row) and the amount are read only when the body holds them, as
// only the local player's are used.
struct ExperienceGained {
  uint32_t ActorId = 0;
  std::optional<uint8_t> Member;
  uint32_t Amount = 0;
  bool operator==(const ExperienceGained&) const = default;
  static ExperienceGained Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/235: the actor at offset 3 shows what the body holds; the human reads
// the whole body, so the record keeps the byte before the id and what follows.
struct ActorShow {
  uint8_t Lead = 0;
  uint32_t ActorId = 0;
  std::string Rest;
  bool operator==(const ActorShow&) const = default;
  static ActorShow Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/241: the player's shortcut list, a count (at most 10; more faults) and
// that many 16-bit values (a value cut by the end reads 0).
struct ShortcutList {
  static constexpr uint8_t kMost = 10;
  std::vector<uint16_t> Values;
  bool operator==(const ShortcutList&) const = default;
  static ShortcutList Decode(const BodyReader& body);
  std::string Encode() const;
};

// The feature senders of group 23 that read their windows' state.
void RegisterFeatureMessages(TFConnect& connect);

}  // namespace net
