#pragma once
// Bodies that steer the fight field beside the round results: the fight
// dialogue and the win/lose conditions (group 86), the partner and clone
// equipment changes of a running fight (11/14), and the map NPCs' states
// that the fight manager applies (22/4). Counts are bounded by the body:
// a record that runs past the end ends the list.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "net/field_codec.h"

namespace net {

// 86/1: a line spoken in the fight. Offsets 9 and 10 are not used.
struct FightTalk {
  uint8_t Flag = 0;
  uint16_t Mode = 0;
  uint16_t First = 0;
  uint16_t Second = 0;
  uint8_t Spare8 = 0;
  uint32_t Spare32 = 0;
  static FightTalk Decode(const BodyReader& body);
  std::string Encode() const;
};

// 86/2: the player who must close the fight dialogue; 0 when the body is short.
struct FightTalkReader {
  uint32_t PlayerId = 0;
  static FightTalkReader Decode(const BodyReader& body);
  std::string Encode() const;
};

// 86/3: the win/lose condition records. Form 1 plain (13 bytes), 2 zone
// (17), 3 side (16), 4 NPC zone (20); 200 switches the fail notice with
// the byte at 3; other forms carry nothing read.
struct JudgeConditions {
  static constexpr uint8_t kPlain = 1, kZone = 2, kSide = 3, kNpcZone = 4, kNotices = 200;
  struct Record {
    uint8_t Kind = 0;
    uint16_t SubKind = 0;
    uint16_t Value1 = 0;
    uint16_t Second = 0;  // plain: NPC id of sub-kinds 2 and 5, the row of sub-kind 4
    uint32_t Value = 0;
    uint8_t GroupKey = 0;
    uint8_t ZoneX = 0, ZoneY = 0, ZoneRows = 0, ZoneCols = 0;  // zone and NPC-zone forms
    uint16_t NpcId = 0;                                        // side and NPC-zone forms
    uint8_t SideWord = 0;  // side and NPC-zone forms: 1 ours, 2 the enemy's, 3 neutral
    bool operator==(const Record&) const = default;
  };
  uint8_t Form = 0;
  uint8_t Count = 0;      // as sent
  uint8_t NoticesOn = 0;  // form 200
  std::vector<Record> Records;
  bool Truncated = false;  // the count announced more records than the body holds
  // The record size of a form; 0 for forms without records.
  static std::size_t RecordSize(uint8_t form);
  static JudgeConditions Decode(const BodyReader& body);
  std::string Encode() const;
};

// 86/4: NPC fighters turned to a direction 1..8, 3-byte records after a count.
struct NpcFacings {
  struct Record {
    uint8_t Column = 0, Row = 0, Direction = 0;
    bool operator==(const Record&) const = default;
  };
  uint8_t Count = 0;  // as sent
  std::vector<Record> Records;
  static NpcFacings Decode(const BodyReader& body);
  std::string Encode() const;
};

// 11/14/1..9: a partner's (or clone's) equipment, name and look changed in
// a running fight. Which fields a second sub-code carries:
//  1 count, owner, partner, count (item, slot) entries of 3 bytes
//  2 owner, partner, item, slot    3 owner, partner, slot
//  4 count, owner, partner, count items    5 owner, partner, item
//  6 owner, partner, slot    7 cell, word, slot    8 cell, word, item
//  9 owner, partner, name (length byte), state bytes A and B, look pattern
struct PartnerUpdate {
  uint8_t Kind = 0;  // the second sub-code
  uint32_t OwnerId = 0;
  uint16_t PartnerId = 0;
  uint8_t Count = 0;                                  // 1 and 4, as sent
  std::vector<std::pair<uint16_t, uint8_t>> Entries;  // 1: item id, slot
  std::vector<uint16_t> Items;                        // 4
  uint16_t ItemId = 0;
  uint8_t Slot = 0;
  uint8_t Column = 0, Row = 0;  // 7, 8
  uint16_t Word = 0;            // 7, 8: not used
  std::string Name;             // 9, Big5
  uint8_t StateA = 0, StateB = 0;
  uint32_t Look = 0;
  static PartnerUpdate Decode(const BodyReader& body);
  std::string Encode() const;
};

// 22/4: 14-byte records of map NPC states.
struct NpcFightStates {
  static constexpr std::size_t kRecordSize = 14;
  struct Record {
    uint16_t Slot = 0;
    uint8_t Facing = 0;
    uint8_t Spare = 0;
    uint16_t X = 0, Y = 0;
    uint8_t Flag = 0;
    uint32_t DurationMs = 0;
    uint8_t Pose = 0;
    bool operator==(const Record&) const = default;
  };
  std::vector<Record> Records;
  static NpcFightStates Decode(const BodyReader& body);
  std::string Encode() const;
};

}  // namespace net
