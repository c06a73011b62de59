#pragma once
// Groups 5 and 8: the player's entry into the world, small player notices,
// and attribute values of the player, its partners and other players.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/field_codec.h"

namespace net {

class TFConnect;

// 8/1, server to client: an attribute of the local player. The flag is
// there only when the body is exactly 12 bytes after the group byte.
struct AttributeValue {
  uint8_t Code = 0;
  uint8_t Sign = 0;  // 2: negative
  uint32_t Value = 0;
  int32_t Extra = 0;
  std::optional<bool> Flag;
  static AttributeValue Decode(const BodyReader& body);
  std::string Encode() const;
  // The value with its sign applied.
  int64_t Signed() const;
};

// 8/2: an attribute of a partner (kinds 4 and 24 are acted on); the flag is
// there only when the body is exactly 15 bytes after the group byte.
struct PartnerAttributeValue {
  uint8_t Kind = 0;
  uint16_t Index = 0;
  AttributeValue Attr;
  static PartnerAttributeValue Decode(const BodyReader& body);
  std::string Encode() const;
  bool Acted() const { return Kind == 4 || Kind == 24; }
};

// 5/11 kind 1, server to client: the player's five remembered skills, 16-bit
// ids after the kind byte; a cut id reads 0.
struct PlayerSkillMemory {
  static constexpr uint8_t kKind = 1;
  uint8_t Kind = kKind;
  std::array<uint16_t, 5> Skills{};
  static PlayerSkillMemory Decode(const BodyReader& body);
  std::string Encode() const;
};

// 5/18 codes 1..3, client to server: a change of the player's skill memory:
// 1 store Skill at Position, 2 remove the entry at Position, 3 swap Position
// and Position2 (each with the skill it holds). Positions are 1..5.
struct SkillMemoryChange {
  uint8_t Code = 0;
  uint8_t Position = 0;
  uint32_t Skill = 0;
  uint8_t Position2 = 0;
  uint32_t Skill2 = 0;
  static SkillMemoryChange Decode(const BodyReader& body);
  std::string Encode() const;
  bool operator==(const SkillMemoryChange&) const = default;
};

// 5/26 and 5/27: a player refused a team after a teleport into the playground.
struct PlaygroundTeamRefusal {
  uint8_t Sub = 26;
  uint32_t PlayerId = 0;
  static PlaygroundTeamRefusal Decode(const BodyReader& body);
  std::string Encode() const;
};

// 5/0: the main items another player wears, 16-bit ids from offset 6; as
// many as fit after the id (an odd trailing byte is not read).
struct PlayerMainItems {
  uint32_t PlayerId = 0;
  std::vector<uint16_t> Items;
  static PlayerMainItems Decode(const BodyReader& body);
  std::string Encode() const;
};

// 5/31: the extra items another player wears, records of a 16-bit id and
// the extra slot from offset 6; only whole records are read.
struct PlayerExtraItems {
  struct Entry {
    uint16_t ItemId = 0;
    uint8_t Slot = 0;
    bool operator==(const Entry&) const = default;
  };
  uint32_t PlayerId = 0;
  std::vector<Entry> Entries;
  static PlayerExtraItems Decode(const BodyReader& body);
  std::string Encode() const;
};

// 8/1, client to server: the role window's ability allocation, a zero byte,
// a count and records of an attribute code and the points added.
struct AbilityPoints {
  struct Record {
    uint8_t Code = 0;
    uint32_t Points = 0;
    bool operator==(const Record&) const = default;
  };
  std::vector<Record> Records;
  bool Truncated = false;  // fewer whole records than the count announced
  static AbilityPoints Decode(const BodyReader& body);
  std::string Encode() const;
};

// 8/2's records as the debug menu keeps them (its `AttrCommand`, the bytes
// after the head): the member (0 the player, else a partner row), the count,
// then each attribute code and its value.
struct DebugAttributeRecords {
  struct Entry {
    uint8_t Code = 0;
    int32_t Value = 0;
  };
  uint8_t Target = 0;
  std::vector<Entry> Entries;
  std::string Payload() const;
};

// The requests of groups 5 and 8, from what their owners decided (their
// bodies in simple_records.h shapes but for 5/18's memory codes and 8/1).
// 5/6: the officer window's request text.
void SendOfficerRequest(std::string_view text);
// 5/7: the friend list's status byte.
void SendFriendStatus(uint8_t status);
// 5/8, no payload: the player asks to be sent back (the automatic play's stop).
void SendReturnRequest();
// 5/9 and 5/10 the bookcase's text, 5/11 and 5/12 the book desk's.
void SendBookText(uint8_t sub, std::string_view text);
// 5/17: the system options' byte.
void SendSystemOption(uint8_t option);
// 5/18 with a code of its own: 4 automatic play, 5 back to manual (the fight
// command bar), 6 attacking, 7 not (the remote controller).
void SendAutoPlayState(uint8_t code);
// 5/18 codes 1..3: the skill memory's change.
void SendSkillMemoryChange(const SkillMemoryChange& change);
// 8/1: more rows than the count byte holds fault and send nothing.
void SendAbilityPoints(const AbilityPoints& points);
// 8/2: the debug window's attribute records.
void SendDebugAttributeRecords(std::string_view records);

// The bare requests of group 5, and the dispatcher's own blocks of group 5
// (5/4 answered with the fishing stop 23/54, whose bare body it builds; 5/26,
// 5/27).
void RegisterPlayerStateMessages(TFConnect& connect);

}  // namespace net
