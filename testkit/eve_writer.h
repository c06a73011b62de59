#pragma once
// Writes scene event members (".eve") and the event package ("Eve.Emg") from
// in-memory descriptions. Every record is written as given, so hostile members
// come from plain values: an index past its section's bound, index 0, two
// records with one index, a version other than 116, counts above their bounds.
// The written member names where each record and list element starts, so a
// test can cut it at any counter.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testkit {

// The head of Npc, Door, Mine, Goods and Battle records.
struct EveHead {
  std::string Name;  // up to 20 bytes, zero padded
  uint8_t Flags = 5;
  int32_t X = 0, Y = 0;
  std::vector<uint8_t> Events;  // event record indexes
  std::vector<uint8_t> Aux;
  uint8_t Extra = 0;
};

struct EvePoint {
  int32_t X = 0, Y = 0, Value = 0;
};

// A 92-byte route record.
struct EveRoute {
  uint8_t Slot = 1;
  uint8_t InUse = 1;
  uint8_t Byte2 = 0;
  std::vector<std::pair<int32_t, int32_t>> Points;  // up to 10
  std::optional<uint8_t> PointCountField;           // in place of Points.size()
  std::array<uint8_t, 8> Bytes4To11{};
};

struct EveNpc {
  uint16_t Index = 1;
  EveHead Head;
  int32_t NpcId = 0;
  uint8_t Facing = 5, ItemShown = 0;
  uint16_t ItemId = 0;
  uint8_t MoveKind = 1, Mode = 1;
  std::vector<EvePoint> Points;
  uint8_t Speed = 2, Reserved1 = 1;
  int32_t ParamA = 0, ParamB = 0;
  uint16_t Reserved2 = 10;
  uint8_t ListFlags = 0;
  std::vector<EveRoute> Routes;
  uint16_t Value1 = 0, Value2 = 255;
  int32_t Value3 = 0;
};

struct EveDoor {
  uint16_t Index = 1;
  EveHead Head;
  int32_t X2 = 0, Y2 = 0;
  uint8_t LightKind = 3;
  int32_t LightX = 0, LightY = 0;
  uint16_t DoorValue = 0;
};

struct EveMine {
  uint16_t Index = 1;
  EveHead Head;
  int32_t X2 = 0, Y2 = 0;
  uint8_t MineKind = 1, MineValue = 33;
};

struct EveGoods {
  uint16_t Index = 1;
  EveHead Head;
  int32_t Value1 = 0;
  uint16_t Value2 = 60;
  uint8_t Unread = 0;
  int32_t Value3 = 0;
};

// The 22-byte layout of conditions and results.
struct EveCdnFields {
  uint8_t Id = 0, Category = 0;
  uint16_t Kind = 0, SubKind = 0, Value1 = 0;
  uint8_t Compare = 0;
  int32_t Value2 = 0;
  uint8_t Link = 0;
  int32_t Value3 = 0;
  uint32_t Value4 = 0;
};

struct EveCondition {
  EveCdnFields Fields;
  std::vector<EveCdnFields> Results;
};

// Eve and LeadEve records.
struct EveEvent {
  uint16_t Index = 1;
  uint8_t EveFlags = 0;
  std::string Name;
  std::vector<EveCondition> Conditions;
};

struct EveGroup {
  uint16_t Index = 1;
  std::string Name;
  uint8_t Mode = 0;
  uint16_t Value = 0;
  uint8_t Kind = 0, Flag = 0;
  std::vector<std::pair<uint16_t, uint8_t>> Items;  // value, share
};

struct EveConvey {
  uint16_t Index = 1;
  std::string Name;
  uint16_t Target = 0;
  int32_t X = 0, Y = 0;
  uint8_t Direction = 5;
  uint16_t Value = 0;
};

struct EveLine {
  uint8_t Unread = 0;
  uint16_t Id = 0;
  uint8_t Source = 1, Kind = 1;
};

struct EveInteract {
  uint16_t Index = 1;
  std::string Name;
  uint8_t SurfaceKind = 1;
  uint16_t SurfaceValue = 0;
  std::vector<EveLine> Lines;
};

struct EveBattle {
  uint16_t Index = 1;
  EveHead Head;
  uint8_t FightKind = 1;
  uint16_t Word1 = 0;
  uint8_t FightValue = 0, Byte2 = 0;
  int32_t Long3 = 0;
  uint8_t Byte4 = 0;
  uint16_t Word5 = 0;
};

// The eleven sections in file order.
enum class EveSection { Npc, Door, Mine, Goods, Eve, Group, Convey, Interact, Battle, LeadEve, LeadGroup };
inline constexpr int kEveSections = 11;

struct EveMember {
  uint16_t HeadValue = 0;
  uint16_t Version = 116;
  std::vector<EveNpc> Npcs;
  std::vector<EveDoor> Doors;
  std::vector<EveMine> Mines;
  std::vector<EveGoods> Goods;
  std::vector<EveEvent> Events;
  std::vector<EveGroup> Groups;
  std::vector<EveConvey> Conveys;
  std::vector<EveInteract> Interacts;
  std::vector<EveBattle> Battles;
  std::vector<EveEvent> LeadEvents;
  std::vector<EveGroup> LeadGroups;
  // Section counts stored in place of the true ones.
  std::map<EveSection, uint16_t> CountFields;
};

// A written member and where its parts start. Marks name a section by its
// file name ("Npc", "Eve", "LeadGroup"), a record by its ordinal in the file
// ("Eve#5"), and list elements below it ("Eve#5.Cdn#2.Result#3",
// "Npc#1.Point#2", "Npc#1.Route#1", "Group#1.Item#1", "Interact#1.Line#1").
struct EveWritten {
  std::vector<uint8_t> Bytes;
  std::map<std::string, size_t, std::less<>> Marks;

  // The offset of a mark; throws std::out_of_range naming it when none.
  size_t At(std::string_view mark) const;
  // The bytes up to the mark plus `extra` bytes: a member cut inside it.
  std::vector<uint8_t> CutAt(std::string_view mark, size_t extra = 0) const;
};

EveWritten WriteEveMemberMarked(const EveMember& member);
std::vector<uint8_t> WriteEveMember(const EveMember& member);
// A member whose sections are all empty (26 bytes).
std::vector<uint8_t> EmptyEveMember(uint16_t version = 116);

struct EmgEntry {
  uint16_t Key = 0;
  std::vector<uint8_t> Member;
  // Stored in place of the member's true offset and length.
  std::optional<uint32_t> OffsetField, LengthField;
};

struct EmgSceneName {
  uint16_t Id = 0;
  uint8_t Kind = 0;
  std::string Name;                    // Big5; up to 20 bytes are written
  std::optional<uint8_t> LengthField;  // in place of min(Name.size(), 20)
};

struct EmgPackage {
  std::vector<EmgEntry> Entries;  // index order
  // The order the members lie in the file, by entry position (0-based);
  // empty for index order. The name table goes right behind the last index
  // entry's member, so members placed after it follow the table.
  std::vector<size_t> MemberOrder;
  std::vector<EmgSceneName> Names;
  std::optional<uint16_t> NameCountField;
  std::optional<uint32_t> EntryCountField;  // in place of Entries.size()
  std::array<uint8_t, 8> HeaderBytes{};     // the unread first header bytes
};

std::vector<uint8_t> WriteEveEmg(const EmgPackage& package);

}  // namespace testkit
