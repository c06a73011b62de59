#pragma once
// Group 23, the item dialogs of crafting: what each window asks the server
// for, and the charm magnet's answers. The windows fill these records; the
// protocol builds the bodies from them.
#include <array>
#include <cstdint>
#include <string>

#include "net/field_codec.h"
#include "net/messages/item_messages.h"

namespace net {

class TFConnect;

// 23/86: take an inlaid crystal out of the equipment in a bag slot.
struct PlierRequest {
  uint8_t Slot = 0, Position = 0, Mode = 0;  // PlierSlot, PlierPosition, PlierMode (1 or 2)
  bool operator==(const PlierRequest&) const = default;
  static PlierRequest Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/38 and 23/150: recolour a partner; 23/150 adds the target byte.
struct ColorRequest {
  uint8_t Sub = 38;
  std::array<uint8_t, 4> Values{};  // ColorValues
  uint8_t Target = 0;               // ColorTarget, 23/150 only
  bool operator==(const ColorRequest&) const = default;
  static ColorRequest Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/88: send a partner to search for the first item of the wish list.
struct ForageRequest {
  uint8_t Slot = 0, Row = 0;
  uint16_t Item = 0;
  uint8_t Count = 0, Trips = 0;  // wish-list items left (at most 3), trips made
  bool operator==(const ForageRequest&) const = default;
  static ForageRequest Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/89: teleport with a map item.
struct MapTeleport {
  uint8_t Target = 0, Slot = 0, Value = 0;  // MapTarget, MapSlot, MapValue
  bool operator==(const MapTeleport&) const = default;
  static MapTeleport Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/90, a step of the charm magnet: 1 the puller asks (slot and target), 2
// accepted, 3 declined, 4 refused by the pulled player's client (the reason).
struct MagnetStep {
  static constexpr uint8_t kAsk = 1, kAccept = 2, kDecline = 3, kRefuse = 4;
  uint8_t Step = 0;
  uint8_t Slot = 0;     // MagnetSlot, step 1
  uint32_t Target = 0;  // MagnetTarget, step 1
  uint8_t Refusal = 0;  // MagnetRefusal, step 4
  bool operator==(const MagnetStep&) const = default;
  static MagnetStep Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/103: the materials of an item.
struct MaterialQuery {
  uint16_t Item = 0;
  uint8_t Slot = 0;
  bool operator==(const MaterialQuery&) const = default;
  static MaterialQuery Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/80 received, by the kind at offset 2: 1 a player pulls (the puller's
// id), 2 the pull goes ahead (a value and a bag slot), 3 refused (the
// reason). Other kinds carry nothing read.
struct MagnetAnswer {
  uint8_t Kind = 0;
  uint32_t Value = 0;
  uint8_t Slot = 0;
  uint8_t Reason = 0;
  bool operator==(const MagnetAnswer&) const = default;
  static MagnetAnswer Decode(const BodyReader& body);
  std::string Encode() const;
};

// The crafting senders and the notices of 23/78 and 23/150.
void RegisterCraftingMessages(TFConnect& connect);

}  // namespace net
