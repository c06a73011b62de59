#pragma once
// Group 23, the player's, the partners' and the other features' requests:
// auto-play, the fight outcome panel, the mech armour, the guide book, the
// partner classes, the skill and building windows, items used on the map;
// and what the server tells the player, the partners and the other players'
// managers: recoveries, fireworks, vehicles and riders, pet looks, the skills
// offered. (23/231 and 23/239, an id and a mode byte at 6, are IdByteBody;
// 23/243, the three course results, ByteFields<3>.)
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/field_codec.h"

namespace net {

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

// 23/78: the remote controller's settings as automatic play starts, 18 bytes
// after the header: options 1..11 as bits 0..10; the HP and then the SP
// percentages, each packed as the player's * 100000 + the partner's; values
// 5, 6 and 7 as 16-bit words (capped at 65535, a negative value sent as 0);
// the bag range searched for supplies (values 8 and 9).
struct AutoPlayStart {
  static constexpr int32_t kLimitCap = 65535;
  uint16_t Options = 0;
  uint32_t HpPercents = 0, SpPercents = 0;
  std::array<int32_t, 3> Limits{};
  uint8_t BagFirst = 0, BagLast = 0;
  bool operator==(const AutoPlayStart&) const = default;
  static AutoPlayStart Decode(const BodyReader& body);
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

// Records of one size from offset 2 to the end of the body; a remainder
// shorter than a record is not read. Entry gives kBytes, Read and Write.
template <class Entry, uint8_t kSub>
struct RecordList {
  std::vector<Entry> Entries;
  bool operator==(const RecordList&) const = default;
  static RecordList Decode(const BodyReader& body) {
    RecordList list;
    for (std::size_t at = 2; at + Entry::kBytes <= body.Size(); at += Entry::kBytes)
      list.Entries.push_back(Entry::Read(body, at));
    return list;
  }
  std::string Encode() const {
    BodyWriter body(23, kSub);
    for (const Entry& entry : Entries) entry.Write(body);
    return body.Take();
  }
};

// 23/54: fireworks at map points.
struct FireworkPoint {
  static constexpr std::size_t kBytes = 4;
  uint16_t X = 0, Y = 0;
  bool operator==(const FireworkPoint&) const = default;
  static FireworkPoint Read(const BodyReader& body, std::size_t at) { return {body.U16(at), body.U16(at + 2)}; }
  void Write(BodyWriter& body) const { body.U16(X).U16(Y); }
};
using Fireworks = RecordList<FireworkPoint, 54>;

// 23/102: the vehicles placed on the map: the owner's bag slot (the vehicle
// manager takes 1..50), the owner, the vehicle item, the map point and a bag
// slot.
struct PlacedVehicle {
  static constexpr std::size_t kBytes = 16;
  uint8_t Slot = 0;
  uint32_t OwnerId = 0;
  uint16_t ItemId = 0;
  int32_t X = 0, Y = 0;
  uint8_t BagSlot = 0;
  bool operator==(const PlacedVehicle&) const = default;
  static PlacedVehicle Read(const BodyReader& body, std::size_t at) {
    return {body.U8(at), body.U32(at + 1), body.U16(at + 5), body.I32(at + 7), body.I32(at + 11), body.U8(at + 15)};
  }
  void Write(BodyWriter& body) const { body.U8(Slot).U32(OwnerId).U16(ItemId).I32(X).I32(Y).U8(BagSlot); }
};
using PlacedVehicles = RecordList<PlacedVehicle, 102>;

// 23/115: players boarding vehicles: the player and the vehicle item.
struct Rider {
  static constexpr std::size_t kBytes = 6;
  uint32_t PlayerId = 0;
  uint16_t ItemId = 0;
  bool operator==(const Rider&) const = default;
  static Rider Read(const BodyReader& body, std::size_t at) { return {body.U32(at), body.U16(at + 4)}; }
  void Write(BodyWriter& body) const { body.U32(PlayerId).U16(ItemId); }
};
using Riders = RecordList<Rider, 115>;

// 23/116: the partners other players ride or lead: the partner row, the
// player, the partner's NPC and its look number.
struct RidingPartner {
  static constexpr std::size_t kBytes = 11;
  uint8_t Row = 0;
  uint32_t PlayerId = 0;
  uint16_t NpcId = 0;
  uint32_t LookNo = 0;
  bool operator==(const RidingPartner&) const = default;
  static RidingPartner Read(const BodyReader& body, std::size_t at) {
    return {body.U8(at), body.U32(at + 1), body.U16(at + 5), body.U32(at + 7)};
  }
  void Write(BodyWriter& body) const { body.U8(Row).U32(PlayerId).U16(NpcId).U32(LookNo); }
};
using RidingPartners = RecordList<RidingPartner, 116>;

// 23/37: one person healed another (or himself): the HP and SP restored.
struct RecoveryReport {
  uint32_t HealerId = 0, TargetId = 0;
  uint16_t Hp = 0, Sp = 0;
  bool operator==(const RecoveryReport&) const = default;
  static RecoveryReport Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/40: the player (member 0) or a partner row recovered HP and SP.
struct MemberRecovery {
  uint8_t Member = 0;
  uint16_t Hp = 0, Sp = 0;
  bool operator==(const MemberRecovery&) const = default;
  static MemberRecovery Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/148: a rocket firework over a person: its kind and its burst (1..4).
struct RocketFirework {
  uint32_t PersonId = 0;
  uint8_t Kind = 0, Burst = 0;
  bool operator==(const RocketFirework&) const = default;
  static RocketFirework Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/170: a pet's look: the human, the pattern, the pet item, the partner row
// and two look bytes.
struct PetLook {
  uint32_t HumanId = 0, Pattern = 0, ItemId = 0;
  uint8_t Row = 0, LookA = 0, LookB = 0;
  bool operator==(const PetLook&) const = default;
  static PetLook Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/171: the patterns of the nine special partner kinds.
struct PetPatterns {
  std::array<uint32_t, 9> Patterns{};
  bool operator==(const PetPatterns&) const = default;
  static PetPatterns Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/251 (the player's) and 23/252 (a partner's): the skills offered for
// study, a count and that many 16-bit skills. The study windows have five
// slots: a larger count keeps the first five, a count the body cannot hold
// keeps the skills it holds, and an odd trailing byte is dropped.
struct OfferedSkills {
  static constexpr uint8_t kMost = 5;
  uint8_t Sub = 251;
  std::vector<uint16_t> Skills;
  bool operator==(const OfferedSkills&) const = default;
  static OfferedSkills Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/139: learn or raise the skill of a tree record; the learner byte is 1
// (the player), 0 while nothing is asked.
struct SkillLearnRequest {
  uint8_t Learner = 0;
  uint16_t Index = 0;  // the tree record 1..38
  bool operator==(const SkillLearnRequest&) const = default;
  static SkillLearnRequest Decode(const BodyReader& body) { return {body.U8(2), body.U16(3)}; }
  std::string Encode() const { return BodyWriter(23, 139).U8(Learner).U16(Index).Take(); }
};

// 23/146 (the player, learner 1) and 23/149 (a partner, learner 2): study
// the skill shown in a slot 1..5; learner 0 while nothing is asked.
struct SkillStudyRequest {
  uint8_t Sub = 146;
  uint8_t Learner = 0;
  uint16_t Slot = 0;
  uint16_t SkillId = 0;
  bool operator==(const SkillStudyRequest&) const = default;
  static SkillStudyRequest Decode(const BodyReader& body) { return {body.Sub(), body.U8(2), body.U16(3), body.U16(5)}; }
  std::string Encode() const { return BodyWriter(23, Sub).U8(Learner).U16(Slot).U16(SkillId).Take(); }
};

// 23/249: a throw at a map point: the kind (1 and 2 start an effect), the
// thrower and the target point.
struct ThrowAt {
  uint8_t Kind = 0;
  uint32_t ThrowerId = 0;
  uint16_t X = 0, Y = 0;
  bool operator==(const ThrowAt&) const = default;
  static ThrowAt Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/55: fireworks over a person: its id, then a colour byte for each place
// from 1 on (the owner takes at most three).
struct PersonFireworks {
  uint32_t PersonId = 0;
  std::string Colours;
  bool operator==(const PersonFireworks&) const = default;
  static PersonFireworks Decode(const BodyReader& body) { return {body.U32(2), body.Text(6)}; }
  std::string Encode() const { return BodyWriter(23, 55).U32(PersonId).Bytes(Colours).Take(); }
};

// The feature requests of group 23, from what their windows decided.
// 23/78: nothing before the remote controller's Start has built the settings.
void SendAutoPlayStart(const AutoPlayStart& settings);
// 23/106: the outcome panel's byte and the victory medal's bag slot.
void SendMedalOutcome(uint8_t outcome, uint8_t medalSlot);
// 23/139, 23/146 and 23/149 (the record's sub-code); nothing while the
// request names no learner.
void SendSkillLearnRequest(const SkillLearnRequest& request);
void SendSkillStudyRequest(const SkillStudyRequest& request);
// 23/147 and 23/151: the building windows' prepared bytes.
void SendStructInfoRequest(std::string_view prepared);
void SendStructChgRequest(std::string_view prepared);
// 23/121: the mech armour's three style bytes; 23/132 its look.
void SendRobotStyle(const std::array<uint8_t, 3>& style);
void SendMechLook(uint8_t look);
// 23/136: the bag slot of the item used in a fight.
void SendFightItemSlot(uint8_t slot);
// 23/129, 23/134 and 23/137: the guide book's destination; 23/134 puts the
// guide-book item's slot before it.
void SendGuideChoice(uint8_t sub, uint8_t target, uint8_t itemSlot);
void SendPartnerClassRequest(const PartnerClassRequest& request);
void SendMapItemUse(const MapItemUse& use);

}  // namespace net
