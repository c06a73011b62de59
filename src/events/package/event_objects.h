#pragma once
// The run-time objects of one scene's events (roles, events with their
// conditions and results, doors, mines, dialog surfaces, fights) and the
// tables of the event manager that own them. Freeing a holder frees the
// events it lists and lowers the table counts; a fight result frees its fight.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "base/types.h"

namespace events {

inline constexpr int kRoleSlots = 100;      // 1..100, slot 0 spare
inline constexpr int kEventSlots = 150;     // 1..150, slot 0 spare
inline constexpr int kDoorSlots = 300;      // 1..300, slot 0 spare
inline constexpr int kMineSlots = 30;       // 1..30, slot 0 spare
inline constexpr int kFightSlots = 100;     // 1..100 packed in load order (found by number), slot 0 spare
inline constexpr int kSurfaceSlots = 50;    // 0..50 by record index
inline constexpr int kHolderEvents = 10;    // EventNo slots 1..10
inline constexpr int kConditionSlots = 30;  // conditions, results, win conditions 1..30
inline constexpr int kPathSlots = 50;       // role path points 1..50
inline constexpr int kRouteSlots = 10;      // role routes 1..10
inline constexpr int kRouteBytes = 92;
inline constexpr int kSideSlots = 20;  // fight enemies 0..20

// A result kind that starts a fight; its OperandC names the fight slot.
inline constexpr uint8_t kFightResult = 3;

struct TEventHeader {
  uint16_t Number = 0;
};

struct TLogic {
  uint8_t Id = 0;
  uint8_t Kind = 0;
  uint16_t Operand1 = 0;
  uint8_t Operand2 = 0;
  int32_t Value = 0;
  uint8_t Link = 0;
};

struct TResult {
  uint16_t Link = 0;
  uint8_t Id = 0;
  uint8_t Kind = 0;
  uint8_t Mode = 0;
  uint16_t OperandA = 0, OperandB = 0;
  int32_t Value = 0;
  uint16_t OperandC = 0;
  uint8_t OperandD = 0;
};

struct TCondition : TLogic {
  uint8_t Compare = 0;
  uint8_t GroupId = 0;
  std::array<std::unique_ptr<TResult>, kConditionSlots + 1> Results;
  uint8_t ResultCount = 0;
  uint16_t Operand3 = 0;
  std::array<uint8_t, 14> Key{};
};

struct TEvent : TEventHeader {
  uint8_t ClickTrigger = 0, ProximityTrigger = 0, Flag3 = 0, Flag4 = 0;
  std::array<std::unique_ptr<TCondition>, kConditionSlots + 1> Conditions;
  uint8_t ConditionCount = 0;
};

struct TWinCondition : TLogic {
  int32_t Extra = 0;
};

struct TFightEvent : TEventHeader {
  std::array<std::unique_ptr<TWinCondition>, kConditionSlots + 1> WinConditions;
  uint16_t WinConditionCount = 0;
};

struct TPerson {
  uint8_t Number = 0;
  uint16_t Id = 0;
};

struct TEnemy : TPerson {
  uint8_t Level = 0, Present = 0;
};

struct TFight {
  uint16_t Number = 0;
  uint8_t FightKind = 0;
  std::array<std::unique_ptr<TEnemy>, kSideSlots + 1> SideA, SideB;
  uint16_t SideACount = 0, SideBCount = 0;
  std::array<std::unique_ptr<TFightEvent>, kConditionSlots + 1> FightEvents;
  uint16_t FightEventCount = 0;
  uint8_t FightValue = 0;
};

struct TSurfaceLine {
  int16_t Id = 0;
  uint8_t Source = 0;  // 1 talk text, 2 item
  uint8_t Kind = 0;    // 1 text, 2 answer, 3 list entry, 4 skip
  uint8_t Present = 0;
};

// The event system's dialog surface (a talk or shop dialog).
struct TSurface {
  std::array<TSurfaceLine, kHolderEvents + 1> Lines{};
  uint8_t LineCount = 0;
  uint16_t Number = 0;
  int16_t SurfaceValue = 0;
  uint8_t FirstListLine = 0;
  uint8_t ListLineCount = 0;
  uint8_t SurfaceKind = 0;
};

// The holders' event lists: positions in the manager's event table.
struct TEventList {
  std::array<uint8_t, kHolderEvents + 1> EventNo{};
  uint16_t EventCount = 0;
};

struct TRole : TPerson, TEventList {
  std::array<uint8_t, 256> NumberList{};
  uint8_t NumberListCount = 0;
  int32_t BlockX = 0, BlockY = 0, BlockWidth = 0, BlockHeight = 0, BlockLeft = 0, BlockTop = 0;
  int32_t HomeX = 0, HomeY = 0;  // map pixels from the map origin
  uint8_t StateA = 0, StateB = 0;
  uint8_t FlagC = 0;
  std::array<TPoint, kPathSlots + 1> Path{};
  std::array<int32_t, kPathSlots + 1> PointValue{};
  uint8_t PointCount = 0;
  uint8_t MoveKind = 0;  // 1 standing, 3 wandering, 4 patrol, 5, 6
  uint8_t Mode = 0;
  uint8_t Facing = 0;
  // Wide enough for every value the conversion lets through (0..65535).
  int32_t FirstPointValue = 0;
  uint8_t Speed = 0;
  std::array<int32_t, 4> ZoneA{}, ZoneB{};
  uint8_t FollowSpeed = 0;
  int32_t AreaHalfWidth = 0, AreaHalfHeight = 0;  // 0..65535
  uint8_t AuxCount = 0;
  std::array<uint8_t, kHolderEvents + 1> AuxList{};
  uint16_t Value1 = 0, Value2 = 0;
  int32_t Value3 = 0;
  uint8_t RouteCount = 0;
  std::array<std::array<uint8_t, kRouteBytes>, kRouteSlots + 1> Routes{};
  uint8_t Extra = 0;  // the sign picture number, 0 none
  uint8_t ItemShown = 0;
  uint16_t ItemId = 0;

  bool HasArea() const { return AreaHalfWidth != 0 && AreaHalfHeight != 0; }
  // The area tinted at 50 per cent; origin: the map origin less the view origin.
  void DrawArea(uint16_t* pixels, int32_t width, int32_t height, TPoint origin) const;
};

struct TZone : TEventList {
  uint16_t Number = 0;
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  uint8_t Extra = 0;
  bool Holds(int32_t x, int32_t y) const { return x >= Left && x < Left + Width && y >= Top && y < Top + Height; }
  // A 3-pixel outline; shift: the player's screen point less his map point.
  void DrawFrame(uint16_t* pixels, int32_t width, int32_t height, TPoint shift, TColor colour) const;
};

struct TMine : TZone {
  uint8_t MineKind = 0;  // counted from 0
  uint8_t MineValue = 0;
  static constexpr TColor kFrameColour = 0xAA00AA;
};

struct TDoor : TZone {
  uint16_t DoorValue = 0;
  uint8_t LightKind = 0;           // 0 none, 1 door light, 2 small door light
  int32_t LightX = 0, LightY = 0;  // 0..65535
  static constexpr TColor kFrameColour = 0xAAAA00;
};

// The manager's scene tables. Every free operation empties its slot; a
// holder's events go with it (see FreeHolderEvents).
class TEventTables {
 public:
  TEventTables();
  ~TEventTables();
  TEventTables(const TEventTables&) = delete;
  TEventTables& operator=(const TEventTables&) = delete;

  std::array<std::unique_ptr<TRole>, kRoleSlots + 1> Roles;
  std::array<std::unique_ptr<TEvent>, kEventSlots + 1> Events;
  std::array<std::unique_ptr<TDoor>, kDoorSlots + 1> Doors;
  std::array<std::unique_ptr<TMine>, kMineSlots + 1> Mines;
  std::array<std::unique_ptr<TFight>, kFightSlots + 1> Fights;
  std::array<std::unique_ptr<TSurface>, kSurfaceSlots + 1> Surfaces;
  int32_t RoleCount = 0;
  uint16_t EventCount = 0, DoorCount = 0, MineCount = 0, FightCount = 0, SurfaceCount = 0;
  // The scene the tables were loaded for, named by a fault's log line.
  uint16_t Scene = 0;

  void FreeRole(int slot);
  void FreeDoor(int slot);
  void FreeMine(int slot);
  // An event's fight results lower the fight count and free their fights.
  void FreeEvent(int slot);
  void FreeFight(int slot);
  void FreeSurface(int slot);
  // The listed events are freed and the event count lowered by the list's
  // length; a count below it stays, logs a line naming the scene and the
  // holder, and shows "事件個數錯誤". The list ends empty.
  void FreeHolderEvents(TEventList& holder, std::string_view holderName);
  // Frees every object (the whole scene) and zeroes the counts.
  void FreeAll();
  // The spare objects of slot 0 a scene load begins with.
  void MakeSpares();

 private:
  void FreeCondition(TCondition& condition);
};

}  // namespace events
