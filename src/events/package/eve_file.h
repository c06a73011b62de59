#pragma once
// One scene event member (".eve") in memory, as the scene editor wrote it, and
// its reader. Records are kept at their own record index in each section's
// table; list slots are 1-based with slot 0 left at its default.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace base {
class ByteReader;
}

namespace events {

inline constexpr uint16_t kEveFileVersion = 116;

// Highest record index of each section.
inline constexpr int kEveNpcBound = 100, kEveDoorBound = 300, kEveMineBound = 30, kEveGoodsBound = 255,
                     kEveEventBound = 150, kEveGroupBound = 150, kEveConveyBound = 300, kEveInteractBound = 50,
                     kEveBattleBound = 100, kEveLeadEventBound = 50, kEveLeadGroupBound = 150;
// List bounds inside records; more than kEveMaxRecords records fail a section.
inline constexpr int kEveMaxHeadList = 10, kEveMaxConditions = 30, kEveMaxResults = 30, kEveMaxPoints = 50,
                     kEveMaxRouteSlot = 10, kEveMaxGroupItems = 30, kEveMaxLines = 10, kEveMaxRecords = 255;
inline constexpr int kEveNameBytes = 20, kEveRouteBytes = 92, kEveRoutePoints = 10;

using TEveName = std::array<uint8_t, kEveNameBytes>;  // editor label, never interpreted
using TEveRoute = std::array<uint8_t, kEveRouteBytes>;

// The head that Npc, Door, Mine, Goods and Battle records share.
struct TEveVender {
  uint16_t Index = 0;
  TEveName Name{};
  uint8_t Flags = 5;
  int32_t X = 0, Y = 0;
  uint8_t EventCount = 0;
  std::array<uint8_t, kEveMaxHeadList + 1> EventIndex{};  // slots 1..EventCount
  uint8_t AuxCount = 0;
  std::array<uint8_t, kEveMaxHeadList + 1> AuxIndex{};  // slots 1..AuxCount
  uint8_t Extra = 0;
};

struct TEveNpcPoint {
  int32_t X = 0, Y = 0;  // pixels
  int32_t Value = 0;
};

struct TWy_Npc : TEveVender {
  int32_t NpcId = 0;  // wide enough for any u16 id; bounded by the conversion
  uint8_t Facing = 5;
  uint8_t ItemShown = 0;
  uint16_t ItemId = 0;
  uint8_t MoveKind = 1;
  uint8_t Mode = 1;
  uint8_t PointCount = 0;
  std::array<TEveNpcPoint, kEveMaxPoints + 1> Points{};  // slots 1..PointCount
  uint8_t Speed = 2;                                     // 1..10; anything else is read as 2
  uint8_t Reserved1 = 1;
  int32_t ParamA = 0, ParamB = 0;
  uint16_t Reserved2 = 10;
  uint8_t ListFlags = 0;
  uint8_t RouteCount = 0;
  // Slot = the route record's byte 0 (0..10); a later record for a slot
  // replaces the earlier one. Byte 1 is the in-use flag, byte 3 the point
  // count, point k (1..10) at x = 4 + 8k, y = 8 + 8k.
  std::array<TEveRoute, kEveMaxRouteSlot + 1> Routes{};
  uint16_t Value1 = 0;
  uint16_t Value2 = 255;
  int32_t Value3 = 0;
};

struct TWY_Door : TEveVender {
  int32_t X2 = 0, Y2 = 0;  // the opposite corner cell
  uint8_t LightKind = 3;   // 1 none, 2 small door light, 3 door light
  int32_t LightX = 0, LightY = 0;
  uint16_t DoorValue = 0;
};

struct TWY_Mine : TEveVender {
  int32_t X2 = 0, Y2 = 0;
  uint8_t MineKind = 1;  // counted from 1
  uint8_t MineValue = 33;
};

struct TWY_Goods : TEveVender {
  int32_t GoodsValue1 = 0;
  uint16_t GoodsValue2 = 60;
  uint8_t Unread = 0;
  int32_t GoodsValue3 = 0;
};

// The 22-byte layout that conditions and results share.
struct TCdnFields {
  uint8_t Id = 0;
  uint8_t Category = 0;
  uint16_t Kind = 0;
  uint16_t SubKind = 0;
  uint16_t Value1 = 0;
  uint8_t Compare = 0;
  int32_t Value2 = 0;
  uint8_t Link = 0;
  int32_t Value3 = 0;
  uint32_t Value4 = 0;
};
inline constexpr int kEveCdnBytes = 22;

struct TResultData : TCdnFields {};

struct TCdnData : TCdnFields {
  uint8_t ResultCount = 0;
  std::vector<TResultData> Results;  // slot 0 the default, 1..ResultCount
  TCdnData() : Results(1) {}
};

// Eve and LeadEve records.
struct TEveData {
  uint16_t Index = 0;
  uint8_t EveFlags = 0;
  TEveName Name{};
  uint8_t CdnCount = 0;
  std::vector<TCdnData> Cdns;  // slot 0 the default, 1..CdnCount
  TEveData() : Cdns(1) {}
};

struct TGroupItem {
  uint16_t ItemValue = 0;
  uint8_t ItemShare = 0;
};

// Group and LeadGroup records.
struct TGroup {
  uint16_t Index = 0;
  TEveName Name{};
  uint8_t GroupMode = 0;
  uint16_t GroupValue = 0;
  uint8_t GroupKind = 0;
  uint8_t GroupFlag = 0;
  uint16_t ItemCount = 0;
  std::vector<TGroupItem> Items;  // slot 0 the default, 1..ItemCount
  TGroup() : Items(1) {}
};

// The head of Convey and Interact records.
struct TBasePart {
  uint16_t Index = 0;
  TEveName Name{};
};

struct TConvey : TBasePart {
  uint16_t ConveyTarget = 0;
  int32_t ConveyX = 0, ConveyY = 0;
  uint8_t Direction = 5;
  uint16_t ConveyValue = 0;
};

struct TInteractLine {
  uint8_t Unread = 0;
  uint16_t LineId = 0;
  uint8_t LineSource = 0;
  uint8_t LineKind = 0;
};

struct TInteract : TBasePart {
  uint8_t SurfaceKind = 1;
  uint16_t SurfaceValue = 0;
  uint8_t LineCount = 0;
  std::array<TInteractLine, kEveMaxLines + 1> Lines{};  // slots 1..LineCount
};

struct TBattle : TEveVender {
  uint8_t FightKind = 1;
  uint16_t Stored1 = 0;  // read and kept, never used
  uint8_t FightValue = 0;
  uint8_t Stored2 = 0;
  int32_t Stored3 = 0;
  uint8_t Stored4 = 0;
  uint16_t Stored5 = 0;
};

// A section's records by record index 0..Bound; the count is the number of
// records the file gave (duplicates counted twice).
template <typename T, int Bound>
struct TEveTable {
  static constexpr int kBound = Bound;
  uint16_t Count = 0;
  std::array<std::unique_ptr<T>, Bound + 1> Slots;
  TEveTable() { Slots[0] = std::make_unique<T>(); }
  // The record at an index, nullptr when the slot is empty or out of range.
  const T* At(int index) const { return index >= 0 && index <= Bound ? Slots[index].get() : nullptr; }
  T* At(int index) { return index >= 0 && index <= Bound ? Slots[index].get() : nullptr; }
};

using TItrMng = TEveTable<TInteract, kEveInteractBound>;
using TGroupMng = TEveTable<TGroup, kEveGroupBound>;
using TCvyMng = TEveTable<TConvey, kEveConveyBound>;
using TBattleMng = TEveTable<TBattle, kEveBattleBound>;

// One member in memory; creating it puts a default record in slot 0 of every
// table.
struct TWY_Scene {
  uint16_t HeadValue = 0;
  uint16_t Version = 0;
  TEveTable<TWy_Npc, kEveNpcBound> Npcs;
  TEveTable<TWY_Door, kEveDoorBound> Doors;
  TEveTable<TWY_Mine, kEveMineBound> Mines;
  TEveTable<TWY_Goods, kEveGoodsBound> Goods;
  TEveTable<TEveData, kEveEventBound> Events;
  TGroupMng Groups;
  TCvyMng Conveys;
  TItrMng Interacts;
  TBattleMng Battles;
  TEveTable<TEveData, kEveLeadEventBound> LeadEvents;
  TGroupMng LeadGroups;
};

// What the last read left: the step text and the three error counters
// (record ordinal; point, route or condition block ordinal; result ordinal).
struct TEveReadState {
  std::string StepText;
  uint32_t ErrNo1 = 0, ErrNo2 = 0, ErrNo3 = 0;
};

// Reads one member from the reader's position into a scene the caller made.
// True when the head and all eleven sections were read; on failure the
// messages go to the message box service and what was read stays in the scene.
bool ReadEveFile(base::ByteReader& stream, TWY_Scene& scene, TEveReadState& state);
bool ReadEveFile(std::span<const uint8_t> member, TWY_Scene& scene);

// One Eve-shaped section (count, then records 0..50) or one Interact section
// at the reader's position; the picture-story scenes hold the same records.
// A fault (a cut stream, an index or a count past its bound) is raised with
// the state naming where it happened.
void ReadEveEventSection(base::ByteReader& stream, TEveTable<TEveData, kEveLeadEventBound>& table,
                         TEveReadState& state);
void ReadEveInteractSection(base::ByteReader& stream, TItrMng& table, TEveReadState& state);

// The texts the reader shows (Big5).
std::string EveVersionMessage(uint16_t version);
std::string EveFailMessage(const std::string& stepText);    // "Fail!! When " + step
std::string EveFinalMessage(const std::string& stepText);   // the closing message of every failure
std::string EveSectionMessage(const TEveReadState& state);  // a fault inside a section

}  // namespace events
