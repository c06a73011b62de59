#pragma once
// The partner records of group 15: the values of a partner joining (15/1,
// from offset 10) and the local player's partner list (15/8), whose records
// of 423 + n bytes follow each other from offset 2.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "net/field_codec.h"
#include "net/messages/items/equipment_messages.h"

namespace net {

struct PartnerSkillBlock {
  uint8_t Level = 0;
  uint32_t Value = 0;
};

// 15/1 from offset 10 (the owner and NPC id are PartnerJoin's).
struct PartnerJoinValues {
  uint8_t PartnerKind = 0;
  std::array<uint16_t, 6> Attrs{};  // Attr1..Attr5 at 1..5
  uint8_t Level = 0;
  uint32_t Exp = 0;
  std::array<PartnerSkillBlock, 6> Skills{};
  uint8_t Friendliness = 0, Lives = 0, Value3 = 0;
  uint32_t Value5 = 0;
  uint16_t WornItem = 0;  // 0 none
  uint8_t Value6 = 0, Value7 = 0;
  // Fields a short body does not hold are 0.
  static PartnerJoinValues Decode(const BodyReader& body);
  // The whole 15/1 body.
  std::string Encode(uint32_t ownerId, uint32_t npcId) const;
};

// One record of 15/8.
struct PartnerListRecord {
  static constexpr std::size_t kFixedBytes = 423;  // plus the name
  static constexpr std::size_t kNameAt = 35;
  uint8_t Row = 0;
  uint16_t NpcId = 0;
  uint32_t Exp = 0;
  uint8_t Level = 0;
  uint16_t Hp = 0, Sp = 0;
  std::array<uint16_t, 6> Attrs{};  // Attr1..Attr5 at 1..5
  uint8_t Value1 = 0, Friendliness = 0, PartnerKind = 0;
  uint16_t Value2 = 0;
  uint8_t Value3 = 0;
  uint16_t Value4 = 0;
  uint8_t Lives = 0;
  uint32_t Value5 = 0;
  std::string Name;  // Big5, as received
  std::array<PartnerSkillBlock, 6> Skills{};
  std::array<EquipRecord, 6> Main{};
  uint8_t Value8 = 0, Value6 = 0;
  std::array<EquipRecord, 12> Extra{};
  std::array<uint8_t, 12> ExtraSlots{};
  uint8_t Value7 = 0;

  std::size_t Bytes() const { return kFixedBytes + Name.size(); }
  // The record at offset at; a record the body does not hold whole faults.
  static PartnerListRecord Decode(const BodyReader& body, std::size_t at);
  void Encode(BodyWriter& body) const;
};

}  // namespace net
