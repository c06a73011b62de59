#pragma once
// The automatic-battle plans the player keeps per role. Both records are
// stored in files and compared field by field, so their byte forms are fixed:
// fields back to back, little-endian, in declaration order. Arrays indexed
// from 1 keep an unused element 0 in memory where the byte form has none.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace player {

// One role's plan: the player's own or one partner row's.
struct RecAutoFightSet {
  uint8_t SetsOn = 0;                       // the player's record: his Active at the last OK
  uint8_t PartnerSetsOn = 0;                // the player's record: any partner Active at the last OK
  uint32_t PartnerId = 0;                   // NPC id of the partner; 0 for the player
  std::array<uint8_t, 8> Options{};         // 0 Active, 1..7 the option boxes
  std::array<uint16_t, 3> DefaultAction{};  // 1..2
  std::array<uint16_t, 4> ProcAction{};     // 1..3
  std::array<uint8_t, 4> ProcTarget{};      // 1..3: 0 none, options 1..3
  std::array<uint8_t, 4> ProcKind{};        // 1..3: 0 none, 1 item, 2 skill
  std::array<int32_t, 4> HealThreshold{};   // 1..3
  std::array<uint8_t, 4> HealKind{};        // 1..3
  std::array<int32_t, 4> HealAction{};      // 1..3: item or action id
  std::array<int32_t, 4> HealTarget{};      // 1..3
  uint8_t StandMode = 0;                    // 1 normal, 2 stand at the origin
  uint8_t TargetMode = 0;                   // 1 fewer targets, 2 more targets

  // The byte form: 1+1+4+8+3*2+4*2+3+3+3*4+3+3*4+3*4+1+1.
  static constexpr size_t kBytes = 75;
  using Bytes = std::array<uint8_t, kBytes>;

  uint8_t Active() const { return Options[0]; }
  // A cleared plan with its two modes at 1, as a new role starts.
  static RecAutoFightSet Fresh();
  Bytes ToBytes() const;
  // Fewer than kBytes bytes read as zeros past the end.
  static RecAutoFightSet FromBytes(std::span<const uint8_t> bytes);
  friend bool operator==(const RecAutoFightSet&, const RecAutoFightSet&) = default;
};

// The two-role plan: one for the player, one shared by all partners.
struct RecAutoFightSetPlus {
  uint8_t Active = 0;
  std::array<uint8_t, 7> Options{};        // 1..6
  std::array<int32_t, 3> DefaultAction{};  // 1..2
  std::array<int32_t, 4> ProcAction{};     // 1..3
  std::array<uint8_t, 4> ProcKind{};       // 1..3
  std::array<uint8_t, 4> ProcTarget{};     // 1..3
  std::array<int32_t, 4> HealThreshold{};  // 1..3
  std::array<uint8_t, 4> HealKind{};       // 1..3
  std::array<int32_t, 4> HealAction{};     // 1..3
  std::array<int32_t, 4> HealTarget{};     // 1..3: options 2, 3, 4
  uint8_t ThresholdMode = 0;               // 1 smaller than, 2 above
  int32_t ExtraThreshold = 0;
  int32_t FaintAction = 0;
  uint8_t FaintTarget = 0;

  // The byte form: 1+6+2*4+3*4+3+3+3*4+3+3*4+3*4+1+4+4+1.
  static constexpr size_t kBytes = 82;
  using Bytes = std::array<uint8_t, kBytes>;

  // The defaults a fresh character starts with.
  static RecAutoFightSetPlus Fresh();
  Bytes ToBytes() const;
  static RecAutoFightSetPlus FromBytes(std::span<const uint8_t> bytes);
  friend bool operator==(const RecAutoFightSetPlus&, const RecAutoFightSetPlus&) = default;
};

}  // namespace player
