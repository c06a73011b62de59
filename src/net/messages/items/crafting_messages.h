#pragma once
// Group 23, the item dialogs of crafting: what each window asks the server
// for, and the charm magnet's answers. The windows fill these records and
// send them typed.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "net/field_codec.h"
#include "net/messages/items/item_messages.h"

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

// 23/13: what the compound made, 4-byte records from offset 2: the item, a
// byte nobody reads and the bag slot it lies in. Whole records only.
struct CompoundResult {
  struct Made {
    uint16_t ItemId = 0;
    uint8_t Spare = 0;
    uint8_t Slot = 0;
    bool operator==(const Made&) const = default;
  };
  static constexpr std::size_t kRecordBytes = 4;
  std::vector<Made> Items;
  bool operator==(const CompoundResult&) const = default;
  static CompoundResult Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/77: a crystal inlaid in the equipment of a bag slot.
struct CrystalInlaid {
  uint8_t Slot = 0;
  uint16_t CrystalId = 0;
  bool operator==(const CrystalInlaid&) const = default;
  static CrystalInlaid Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/81, the vehicle repair's answer by kind: 0 open the window, 1 mark the
// vehicle's slot, 2 repaired (the new wear follows), 3 failed, 4 points short.
struct VehicleRepairAnswer {
  static constexpr uint8_t kRepaired = 2;
  uint8_t Kind = 0;
  uint32_t Wear = 0;
  bool operator==(const VehicleRepairAnswer&) const = default;
  static VehicleRepairAnswer Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/105, the sewing kit's answer: 1 done (the bag slot and its new look
// item follow), 2 failed; other kinds carry nothing read.
struct SewAnswer {
  static constexpr uint8_t kDone = 1;
  uint8_t Kind = 0;
  uint8_t Slot = 0;
  uint16_t LookId = 0;
  bool operator==(const SewAnswer&) const = default;
  static SewAnswer Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/146: the searching partner found a count of an item. (23/147, the
// search ended: bag slot, partner row and result, 1 failed, are
// ByteFields<3>; 23/152, its bag slot locked, a ByteBody.)
struct ForageFound {
  uint16_t ItemId = 0;
  uint8_t Count = 0;
  bool operator==(const ForageFound&) const = default;
  static ForageFound Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/166, the material query's answer: 1 the answer follows, up to seven
// bytes to the end of the body (two values, then up to five material kinds;
// bytes after them are not read), 2 the item cannot be queried.
struct MaterialAnswer {
  static constexpr uint8_t kAnswer = 1;
  static constexpr std::size_t kMostValues = 7;
  uint8_t Result = 0;
  std::string Values;
  bool operator==(const MaterialAnswer&) const = default;
  static MaterialAnswer Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/238, the potential's answer: kind 1 carries the member (0 the player,
// 1..10 a partner row) and its new level; other kinds carry nothing read.
struct PotentialAnswer {
  static constexpr uint8_t kLevel = 1;
  uint8_t Kind = 0;
  uint8_t Member = 0;
  uint8_t Level = 0;
  bool operator==(const PotentialAnswer&) const = default;
  static PotentialAnswer Decode(const BodyReader& body);
  std::string Encode() const;
};

void SendPlierRequest(const PlierRequest& request);
void SendColorRequest(const ColorRequest& request);
void SendForageRequest(const ForageRequest& request);
void SendMapTeleport(const MapTeleport& teleport);
void SendMagnetStep(const MagnetStep& step);
// 23/95: the bag slot of the item to fix.
void SendFixSlot(uint8_t slot);
void SendMaterialQuery(const MaterialQuery& query);
// 23/105: the sewing kit's kind and its three choices.
void SendSewRequest(uint8_t kind, const std::array<uint8_t, 3>& choices);
// 23/130: the brewing window's prepared cells (the utensil's id, then item,
// count and bag slot per filled cell); an empty request sends nothing.
void SendBeerRequest(std::string_view prepared);
// 23/131: the bag slot of the potential item and the member.
void SendPotentialRequest(const std::array<uint8_t, 2>& request);
// 23/135: the bag slot of the enhancing item, the member and the equipment slot.
void SendEnhanceRequest(const std::array<uint8_t, 3>& request);
// 23/152: the item to make.
void SendMakeItem(uint16_t itemId);

// The bare 23/91 and the notices of 23/78 and 23/150.
void RegisterCraftingMessages(TFConnect& connect);

}  // namespace net
