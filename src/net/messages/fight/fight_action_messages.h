#pragma once
// Groups 50 to 53: the commanding fighter's actions and their results, skill
// uses, the fight count and the events of a running fight.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/field_codec.h"

namespace net {

class TFConnect;

// A cell of the fight grid: column, then row.
struct FightGridCell {
  uint8_t Column = 0;
  uint8_t Row = 0;
  bool operator==(const FightGridCell&) const = default;
};

// 50/1 to 50/5, client to server. 50/1 and 50/2 are both eleven bytes: the
// skill (or item) id at 6, the noise byte at 8, a random byte at 9 and the
// skill byte (or the item's bag slot) at 10.
struct FightCommand {
  uint8_t Sub = 1;
  FightGridCell Fighter;
  FightGridCell Target;  // 50/1, 50/2; the destination for 50/3
  uint16_t Id = 0;
  uint8_t Noise = 0;
  uint8_t Random = 0;
  uint8_t Last = 0;
  static FightCommand Decode(const BodyReader& body);
  std::string Encode() const;
};

// 50/1 as the debug panel's test button enqueues it: ten bytes, the cells
// (0, 2) and (3, 2), the value 10000 and two random bytes, without the
// command's last byte.
struct FightActionProbe {
  static constexpr uint16_t kValue = 10000;
  uint8_t RandomA = 0;
  uint8_t RandomB = 0;
  std::string Encode() const;
};

// The bound drawn before every fight command: Random(220), or 200 + Random(56)
// when the two connect-time addresses are equal. 50/1 and 50/2 carry a
// number below it.
uint8_t FightNoiseBound(bool addressesEqual);

// 50/1..50/5 of the fighter being commanded; 50/1 and 50/2 get their noise
// and random bytes here, whatever the record holds.
void SendFightCommand(const FightCommand& command);

// 51/1, client to server: a skill use chosen in the skill window.
struct SkillUseRequest {
  uint8_t User = 0;
  uint8_t TargetKind = 0;
  uint32_t TargetId = 0;
  uint32_t TargetOwnerId = 0;
  uint16_t SkillId = 0;
  static SkillUseRequest Decode(const BodyReader& body);
  std::string Encode() const;
};

void SendSkillUse(const SkillUseRequest& request);

// 50/1, server to client: action records {16-bit n; n bytes: the acting
// fighter's cell, skill id, two bytes, the result data}, at most 255. A
// record under 6 bytes, or one that runs past the body, ends the list as
// truncated.
struct ActionResults {
  static constexpr std::size_t kMaxRecords = 255;
  static constexpr std::size_t kRecordHead = 6;
  struct Record {
    FightGridCell Actor;
    uint16_t SkillId = 0;
    uint8_t A = 0;
    uint8_t B = 0;
    std::string Result;  // begins with the target's cell
    bool operator==(const Record&) const = default;
  };
  std::vector<Record> Records;
  bool Truncated = false;
  static ActionResults Decode(const BodyReader& body);
  std::string Encode() const;
};

// 50/2, server to client: records {cell, 16-bit value, k, k entries of 8
// bytes}, walked only to find their ends; at most 255, a cut record ends the
// walk as truncated.
struct RoundReset {
  static constexpr std::size_t kRecordHead = 5, kEntrySize = 8;
  std::size_t Count = 0;
  bool Truncated = false;
  static RoundReset Decode(const BodyReader& body);
};

// 50/3 to 50/10, server to client: single-cell round values.
// 50/3 {cell, second cell, skill, kind, marker byte, value byte, 16-bit value}
// 50/4 {mode, cell, 32-bit value}; 50/5 {count, fighter slots}; 50/6 {cell,
// byte}; 50/7 {count, cells}; 50/8 {cell, shown, new value, attribute code};
// 50/9 {cell, number, 16 bits, tag}; 50/10 {cell, kind, skill}.
struct RoundValue {
  uint8_t Sub = 6;
  FightGridCell Cell;
  FightGridCell Second;               // 50/3
  uint16_t SkillId = 0;               // 50/3, 50/10
  uint8_t Kind = 0;                   // 50/3 and 50/10 status kind, 50/4 mode, 50/6 byte, 50/8 code, 50/9 tag
  uint8_t Marker = 0, ValueByte = 0;  // 50/3
  int32_t Value = 0;                  // 50/3 and 50/8 new value, 50/4, 50/9 number
  uint16_t Shown = 0;                 // 50/8 shown number, 50/9 the ignored word
  uint8_t Count = 0;                  // 50/5, 50/7 as sent
  std::vector<uint8_t> Slots;         // 50/5
  std::vector<FightGridCell> Cells;   // 50/7
  bool Truncated = false;             // 50/3, 50/4: cut inside the last field
  static RoundValue Decode(const BodyReader& body);
  std::string Encode() const;
};

// 51/1, server to client: 7-byte records {cell, attribute code, value}; a
// remainder is ignored.
struct SkillUseResults {
  struct Record {
    FightGridCell Cell;
    uint8_t Code = 0;
    uint32_t Value = 0;
    bool operator==(const Record&) const = default;
  };
  std::vector<Record> Records;
  static SkillUseResults Decode(const BodyReader& body);
  std::string Encode() const;
};

// 52/1: the fight count.
struct FightCount {
  uint16_t Count = 0;
  static FightCount Decode(const BodyReader& body);
  std::string Encode() const;
};

// 53/6 and 53/14: allies joining with a shout. 53/14 adds the ally's cell.
struct HelpersJoin {
  uint8_t Sub = 6;
  uint8_t Kind = 0;
  int32_t AllyId = 0;  // 0 or below: the refusal shout
  uint32_t FigureId = 0;
  uint8_t AllyKind = 0;  // 2 a player, else an NPC
  FightGridCell Cell;    // 53/14 only
  static HelpersJoin Decode(const BodyReader& body);
  std::string Encode() const;
  bool AllyIsPlayer() const { return AllyKind == 2; }
};

// 53/10: pairs {group g, 8 bits}; bit j (1..8) marks the collection entry
// (g - 1) x 8 + j. Keys outside 1..kLastEntry are left out and counted.
struct CollectionBits {
  static constexpr int kLastEntry = 3500;
  std::vector<std::pair<uint8_t, uint8_t>> Pairs;
  static CollectionBits Decode(const BodyReader& body);
  std::string Encode() const;
  std::vector<int> Keys(int* outOfRange = nullptr) const;
};

// The other fight events: the cells and values each names.
// 53/1 {cell, kind, skill id}; 53/3, 53/5, 53/15 {cell}; 53/4 {id, cell,
// cells}; 53/7, 53/12 {cell, cell}; 53/8 {value}; 53/9 {id}; 53/13 {byte or
// 0}; 53/16 {id, cell}.
struct FightEvent {
  uint8_t Sub = 3;
  FightGridCell Cell;
  uint8_t Kind = 0;                  // 53/1
  uint32_t Value = 0;                // 53/1 skill id, 53/4 id, 53/8, 53/9, 53/13, 53/16
  std::vector<FightGridCell> Cells;  // 53/4 targets; 53/7 and 53/12 the new cell
  std::optional<uint8_t> SubSlot;    // 53/1: the sub-slot byte when sent
  static FightEvent Decode(const BodyReader& body);
  std::string Encode() const;
};

// The notice of 53/11.
void RegisterFightActionMessages(TFConnect& connect);

}  // namespace net
