#pragma once
// What the area shapes, the area search and the automatic fighters' grid
// search keep beside the field: per fighter slot the targets, the move map
// and the path; the skill-usability cache; the tread list.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "base/types.h"
#include "fight/grid/battle_grid.h"
#include "fight/grid/field_slots.h"

namespace fight {

// Move map values: 0 unreachable, 1 the start, 2..254 cost + 1, 255 blocked.
inline constexpr uint8_t kMoveUnreached = 0, kMoveStart = 1, kMoveWall = 255;
inline constexpr int32_t kSearchReach = 20;
inline constexpr int32_t kMaxPathPoints = 50;
inline constexpr int32_t kMaxTreads = 200;
inline constexpr int32_t kMaxSupporters = 5;
inline constexpr int32_t kNoCandidate = 999999;

// Chips of the area displays.
inline constexpr uint8_t kChipMove = 2, kChipEffect = 3, kChipRange = 5;

// The search's share of one fighter (the fighter's TargetFighter,
// TargetStructure, PresetKind, PresetLocked, move map and path record).
struct TFighterSearch {
  int32_t TargetFighter = 0;    // slot 1..100; 0 none
  int32_t TargetStructure = 0;  // slot 1..200; 0 none
  uint8_t PresetKind = 0;       // 1 fighter, 2 structure
  uint8_t PresetLocked = 0;
  TGridMap<uint8_t> MoveMap{};
  int32_t PathCount = 0;
  std::array<TPoint, kMaxPathPoints + 1> Path{};  // points 1..50
  // What the area search leaves on a fighter it covers (its hit mark is the
  // fighter's AutoMarkKind).
  uint8_t RangeMark = 0;
  uint8_t SiegeHit = 0;
  uint16_t HitMotion = 0;
  // The record number of the fighter's automatic-fight settings (0 the
  // player, 1..10 his partners).
  uint8_t RecordNumber = 0;
};

// TreadList: own-side tread structures met by the block map, each once.
struct TTreadList {
  uint16_t Length = 0;
  std::array<uint8_t, kMaxTreads + 1> Slots{};  // 1..200
};

// The skill-usability answers of one fighter on one cell (SkillCheckCache).
struct TSkillCheckCache {
  uint32_t CacheSlot = 0;
  uint8_t CacheCol = 0, CacheRow = 0;
  std::array<uint8_t, 65536> Present{};
  std::array<uint8_t, 65536> Values{};
};

// What the area search and the target lock keep on the fight field.
struct TAreaSearch {
  std::unique_ptr<TSkillCheckCache> SkillCheckCache = std::make_unique<TSkillCheckCache>();
  // Per fighter slot 0..100.
  std::array<TFighterSearch, kFighterSlots> Search{};
  // A fighter's battle-bar row (TWY_BattleMainForm.FighterPreset fields 1,
  // 3 and 4), as the preset target reads it; the bar's row is the one store,
  // so a cleared row clears the lock.
  struct TPresetRow {
    uint8_t State = 0;
    uint8_t TargetKind = 0;  // 1 fighter, 2 structure, 0 no lock
    int32_t TargetIndex = 0;
  };

  void ClearSkillChecks();
};

// What the automatic fighters' grid search keeps on the fight field.
struct TAutoSearch {
  // The player's spreading option (his switch, the fighter's auto-fight
  // record) and the target memory: one per record number 0..10.
  bool TargetSpreading = false;
  std::array<int32_t, 11> TargetMemory{};
  // The fighter's five preset skills (TWy_BattleSkillForm.SkillOfSlot).
  std::function<uint16_t(int32_t slot, int32_t preset)> PresetSkillOf;
  // The fighter code's reachability test of a preset target.
  std::function<bool(int32_t slot, int32_t index, bool isFighter)> PresetReachable;
  // The skill-choice window's stand-in for tests of the preset pick (the
  // real check is ValidateSkillChoice).
  std::function<uint8_t(int32_t slot, uint16_t skill)> SkillChoiceCheck;
};

}  // namespace fight
