#pragma once
// Plain records the road's messages hand to the subsystems they change.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace net {

struct MapPoint {
  int32_t X = 0;
  int32_t Y = 0;
  bool operator==(const MapPoint&) const = default;
};

// Body kind and the three look values of a player figure.
struct PlayerLooks {
  uint8_t BodyKind = 0;
  uint16_t LookA = 0;
  uint8_t LookB = 0;
  uint16_t LookC = 0;
  bool operator==(const PlayerLooks&) const = default;
};

// Arena ranking: the group numbers placed first, second and third.
using ArenaRanks = std::array<std::vector<uint32_t>, 3>;

struct TeleportTarget {
  uint16_t Scene = 0;
  uint16_t X = 0;
  uint16_t Y = 0;
};

struct LoginGate {
  uint16_t Value = 0;
  uint8_t Flag = 0;
  std::string Text;
};

// The values of the character-creation window and its preview figure.
struct CreationValues {
  uint8_t BodyKind = 0;
  uint8_t LookB = 0;
  uint16_t LookC = 0;
  uint32_t LookCode1 = 0;
  uint32_t LookCode2 = 0;
  uint8_t Element = 0;
  std::array<uint8_t, 5> Points{};  // ability rows 1..5
  uint8_t Personality = 0;
};

// One role of the role list.
struct RoleRecord {
  uint8_t Slot = 0;
  std::string Name;
  uint8_t Level = 0;
  uint8_t Element = 0;
  int32_t MaxHp = 0;
  int32_t Hp = 0;
  int32_t MaxSp = 0;
  int32_t Sp = 0;
  int32_t Experience = 0;
  int32_t Money = 0;
  uint8_t BodyKind = 0;
  std::array<uint8_t, 3> LookBytes{};
  int32_t LookPattern1 = 0;
  int32_t LookPattern2 = 0;
  uint8_t ExpClass = 0;
  uint8_t Rank = 0;
  int32_t Merit = 0;
  std::array<uint16_t, 6> Equipment{};
  bool operator==(const RoleRecord&) const = default;
};

enum class DisconnectButton { PrePage, Exit, Update, Over };  // Btn_PrePage_2, btn_exit_3, btn_Update, Btn_Over

struct HotKeyEntry {
  uint8_t Kind = 0;  // 0 empty, 1 and 2 the two kinds
  uint16_t Id = 0;
  uint8_t Page = 0;
  uint8_t Slot = 0;
  bool operator==(const HotKeyEntry&) const = default;
};

// Windows closed when the scene changes, in the order they are closed.
enum class SceneWindow {
  Inter,
  ArmyRecruit,
  MoneyAccount,
  WareMenu,
  ThingSale,
  InnAsk,
  InnFNpc,
  RetainFur,
};

}  // namespace net
