#pragma once
// Groups 15 (partners, vehicles and mounts, the star picks) and 19 (partners
// sent into fights and recalled, the fight line-up). The shapes shared with
// other groups are in simple_records.h.
#include <cstdint>
#include <string>
#include <vector>

#include "net/field_codec.h"
#include "net/messages/simple_records.h"

namespace net {

class TFConnect;

// A partner slot of the local player's partner table (entry 0 is no partner).
inline constexpr int kFirstPartnerSlot = 1;
inline constexpr int kLastPartnerSlot = 10;

// 15/6, client to server: a partner slot and its new name.
struct PartnerRename {
  uint8_t Slot = 0;
  std::string Name;
  static PartnerRename Decode(const BodyReader& body);
  std::string Encode() const;
};

// 15/7, client to server: the vehicle chosen in the vehicle manager.
struct VehicleChoice {
  uint8_t Kind = 0;
  uint16_t VehicleId = 0;
  static VehicleChoice Decode(const BodyReader& body);
  std::string Encode() const;
};

// 15/8, 15/9, 15/10 and 15/14, client to server: a vehicle item of the bag.
struct VehicleItemRequest {
  uint8_t Sub = 8;
  uint8_t BagSlot = 0;
  uint16_t ItemId = 0;
  static VehicleItemRequest Decode(const BodyReader& body);
  std::string Encode() const;
};

// 15/11 and 15/12, client to server: the current partner slot and its id.
struct PartnerSlotId {
  uint8_t Sub = 11;
  uint8_t Slot = 0;
  uint32_t PartnerId = 0;
  static PartnerSlotId Decode(const BodyReader& body);
  std::string Encode() const;
};

// 15/15 (client to server) and 15/20 (server to client): two star picks.
struct StarPick {
  uint8_t Sub = 15;
  uint8_t First = 0;
  uint8_t Second = 0;
  static StarPick Decode(const BodyReader& body);
  std::string Encode() const;
};

// 15/1: a partner joins its owner; the partner's values follow, read by the
// partner manager.
struct PartnerJoin {
  uint32_t OwnerId = 0;
  uint32_t PartnerId = 0;
  std::string Values;  // from offset 10
  static PartnerJoin Decode(const BodyReader& body);
  std::string Encode() const;
};

// 15/7: an owner's partner records, read by the partner manager.
struct OwnerPartners {
  uint32_t OwnerId = 0;
  std::string Records;  // from offset 6
  static OwnerPartners Decode(const BodyReader& body);
  std::string Encode() const;
};

// 15/9: a partner of an owner renamed.
struct PartnerNameChange {
  uint32_t OwnerId = 0;
  uint8_t Slot = 0;
  std::string Name;
  static PartnerNameChange Decode(const BodyReader& body);
  std::string Encode() const;
};

// 15/10: a vehicle placed on the map by its owner; the vehicle manager's
// RevBoard reads it as the owner boarding it (Kind is the bag slot).
struct VehiclePlaced {
  uint8_t Kind = 0;
  uint32_t OwnerId = 0;
  uint16_t VehicleId = 0;
  static VehiclePlaced Decode(const BodyReader& body);
  std::string Encode() const;
};

// 15/11: a human rides; the vehicle manager's RevGetOff reads it as the
// human getting off (Kind is the bag slot).
struct RideNotice {
  uint8_t Kind = 0;
  uint32_t HumanId = 0;
  static RideNotice Decode(const BodyReader& body);
  std::string Encode() const;
};

// 15/12 and 15/18: a vehicle's state (RevVehiclePlaced and
// RevVehiclePlacedHere: Kind the bag slot, Id the owner, Value the item,
// Value2 and Value3 the map point).
struct VehicleState {
  uint8_t Sub = 12;
  uint8_t Kind = 0;
  uint32_t Id = 0;
  uint16_t Value = 0;
  uint32_t Value2 = 0;
  uint32_t Value3 = 0;
  static VehicleState Decode(const BodyReader& body);
  std::string Encode() const;
};

// 15/14, 15/26, 15/27 and 15/28: a kind byte (not read by 28), a human id, a
// value and 16-bit item ids to the end of the body (one for 14 and 27, none
// for 28); a lone byte after the last id is no item.
struct HumanItems {
  uint8_t Sub = 26;
  uint8_t Kind = 0;
  uint32_t HumanId = 0;
  uint32_t Value = 0;
  std::vector<uint16_t> Items;
  static HumanItems Decode(const BodyReader& body);
  std::string Encode() const;
};

// 15/16: a partner's gear on a human.
struct PartnerGear {
  uint8_t Kind = 0;
  uint32_t HumanId = 0;
  uint32_t Value = 0;
  uint32_t Value2 = 0;
  static PartnerGear Decode(const BodyReader& body);
  std::string Encode() const;
};

// 15/22: a vehicle taken off the map; owner ids 1 to 9,000,000 only.
struct VehicleRemoved {
  static constexpr uint32_t kLastOwnerId = 9000000;
  uint32_t OwnerId = 0;
  uint16_t VehicleId = 0;
  bool OwnerInRange() const { return OwnerId >= 1 && OwnerId <= kLastOwnerId; }
  static VehicleRemoved Decode(const BodyReader& body);
  std::string Encode() const;
};

// 15/29, 15/30 and 15/31: a value of the item in a bag slot (1..50).
struct BagSlotValue {
  uint8_t Sub = 29;
  uint8_t BagSlot = 0;
  uint32_t Value = 0;
  static BagSlotValue Decode(const BodyReader& body);
  std::string Encode() const;
};

// 15/24: the mercenary time, and the text its notice shows after
// "傭兵有效時間: " (empty for none).
struct MercenaryTime {
  uint16_t Minutes = 0;
  static MercenaryTime Decode(const BodyReader& body);
  std::string Encode() const;
  std::string Big5Text() const;
};

// 19/6: the partner-duty flag of a slot.
struct PartnerDuty {
  uint8_t Slot = 0;
  uint8_t Flag = 0;
  static PartnerDuty Decode(const BodyReader& body);
  std::string Encode() const;
};

// 19/9: the partners' fight line-up: a count and that many 16-bit ids. Ids
// the body does not hold whole are left out and the list marked truncated.
struct PartnerLineup {
  std::vector<uint16_t> PartnerIds;
  bool Truncated = false;
  static PartnerLineup Decode(const BodyReader& body);
  std::string Encode() const;
};

// The partner and vehicle requests of groups 15 and 19, from what their
// owners decided. Table indexes and 16-bit ids are checked, never cut: one
// out of range faults and nothing is sent.
// 15/2: the partner team window's slot.
void SendPartnerFormSlot(uint8_t slot);
// 15/4: the partner the riding menu picked.
void SendRidingPartner(uint32_t partnerId);
void SendPartnerRename(const PartnerRename& rename);
// 15/7: the kind (the bag slot) and id of the vehicle chosen.
void SendVehicleChoice(uint8_t kind, uint32_t vehicleId);
// 15/8, 15/9, 15/10 and 15/14: the held vehicle item's bag slot (0..50) and item.
void SendVehicleItem(uint8_t sub, int bagSlot, uint16_t itemId);
// 15/11 and 15/12: the current partner slot (0..10) and its partner's id.
void SendPartnerSlotId(uint8_t sub, int slot, uint32_t partnerId);
// 15/13: the owner of the wrecked vehicle to recall.
void SendVehicleRecall(int32_t ownerId);
// 15/15: the two star picks.
void SendStarPick(uint8_t first, uint8_t second);
// 19/1: the partner sent into the fight.
void SendPartnerDeploy(uint32_t partnerId);
// 19/4 and 19/5: the team window's partner, as a 16-bit id.
void SendPartnerLineupId(uint8_t sub, uint32_t partnerId);

// The bare requests of groups 15 and 19, the handlers of 15/21, 15/23, 15/24
// and 19/6, and the bed window's refresh after every group-15 body.
void RegisterPartnerMessages(TFConnect& connect);

}  // namespace net
