#pragma once
// The player state records of groups 5 and 16 that carry the local player's
// status, other players' figures and flags and the chat ban. Level-up (5/10)
// is an IdBody, a player's level (5/18) and career (5/23) are IdByteBody,
// others' poses (32/2) are Poses and the recovery line (23/37) a
// RecoveryReport.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/field_codec.h"

namespace net {

// 5/3: the local player's status. Its single bytes (2, 17, 54, 55, 58 and
// p + 4..p + 6) must be there: CutAt is the first one the body lacks, where
// the handler faults after storing what came before; words and 32-bit values
// read 0 when cut. Of the skill records the whole ones that fit are read; the
// tail starts after the announced count, and is absent when the body ends
// before p + 4.
struct OwnStatus {
  struct Skill {
    uint16_t Index = 0;              // 0..500 by the server's word
    std::array<uint8_t, 5> Bytes{};  // the level byte, then the 32-bit proficiency
    bool operator==(const Skill&) const = default;
  };
  struct Tail {
    uint8_t SecondLevel = 0;  // attribute 39
    uint8_t Career = 0;
    uint8_t StatusByte = 0;
    uint16_t Word = 0;
    uint32_t Value = 0;
    bool operator==(const Tail&) const = default;
  };

  uint8_t PatronKind = 0;  // attribute 24
  uint16_t Hp = 0, Sp = 0;
  uint16_t Attr2 = 0, Attr3 = 0, Attr1 = 0, Attr5 = 0, Attr4 = 0;
  uint8_t Level = 0;
  uint32_t Exp = 0;
  uint16_t Attr37 = 0, Attr38 = 0, MaxHp = 0, MaxSp = 0;
  int32_t AttackBonus = 0, DefenseBonus = 0, MagicAttackBonus = 0, DexterityBonus = 0, MaxHpBonus = 0, MaxSpBonus = 0;
  uint8_t StatusByte = 0;
  uint8_t Attr67 = 0;
  uint16_t Attr66 = 0;
  uint8_t Lives = 0;
  uint32_t Value59 = 0;
  int32_t OrganId = 0;
  uint16_t SkillCount = 0;  // as announced
  std::vector<Skill> Skills;
  uint16_t HpBonus = 0, SpBonus = 0;  // the HP and SP formula words
  std::optional<Tail> Ending;
  std::size_t CutAt = SIZE_MAX;  // SIZE_MAX: every byte is there

  static constexpr std::size_t kSkillsAt = 69, kSkillSize = 7;
  static OwnStatus Decode(const BodyReader& body);
  std::string Encode() const;
};

// 5/5: {player id, NPC id} records of 6 bytes from offset 2; only whole records.
struct NpcFigures {
  struct Record {
    uint32_t PlayerId = 0;
    uint16_t NpcId = 0;
    bool operator==(const Record&) const = default;
  };
  std::vector<Record> Records;
  static NpcFigures Decode(const BodyReader& body);
  std::string Encode() const;
};

// 5/19 (the alternative figure) and 5/20 (the castle flag): {player id, flag}
// records of 5 bytes from offset 2; only whole records.
struct PlayerFlags {
  struct Record {
    uint32_t PlayerId = 0;
    uint8_t Flag = 0;
    bool operator==(const Record&) const = default;
  };
  uint8_t Sub = 19;
  std::vector<Record> Records;
  static PlayerFlags Decode(const BodyReader& body);
  std::string Encode() const;
};

// 16/7: the chat ban; mode and channel bits must be there, the minutes read 0 when cut.
struct ChatBan {
  uint8_t Mode = 0;
  uint8_t Channels = 0;  // bit i - 1: channel i
  int32_t Minutes = 0;
  static ChatBan Decode(const BodyReader& body);
  std::string Encode() const;
};

}  // namespace net
