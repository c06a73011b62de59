// The skill area search: one walk of a skill's effect area that applies,
// marks, finds or counts what it covers; the lock on the target under the
// pointer; the per-fighter cache of skill-usability answers.
#include <algorithm>
#include <string>
#include <vector>

#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "fight/board/skill_target_checks.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/grid/area_shapes.h"
#include "fight/presentation/skill_motion.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/table_files/table_format.h"
#include "media/sound/sound_system.h"
#include "media/sound/voice_player.h"
#include "widgets/boxes/notice_box.h"
#include "world/grid_geometry.h"
#include "world/set_scene_element.h"

namespace fight {

namespace {

constexpr int32_t kWallKind = 122;
constexpr size_t kMaxCollected = 50;
constexpr uint16_t kCheckKeys = 65535;

}  // namespace

// Mode 1 applies the hits and returns false, 2 marks everything hit, 3 stops at the first hit and
// 4 tests the whole area without marks. In modes 2 to 4 the answer is whether anything counted.
// Any other mode ends the walk with false at the first cell that passes the grid and range tests.
bool TFightField::SearchSkillArea(uint8_t mode, int32_t slot, uint16_t skillId, TPoint user, TPoint target) {
  TFightHum* f = Fighter(slot);
  if (!f || f->ChosenSkill == 0) return false;
  const TSkillBytes b = SkillBytesOf(skillId);
  if (b.Row == 0) return false;
  // The performed area keeps the radius stored with the action.
  const int32_t radius = mode == 1 ? f->ActionRadius : SkillRange(slot, skillId);
  const int32_t range = radius;
  bool result = false;
  std::vector<uint8_t> collected;
  auto hitMark = [&](TFightHum& t) {
    Search[t.Slot].RangeMark = 0;
    t.AutoMarkKind = b.TargetKind == 1 || b.TargetKind == 3 || b.TargetKind == 5 ? 4 : 2;
    if (FixedLayout) Search[t.Slot].SiegeHit = 1;
  };
  // A fighter of state 53 counts only for skills of kinds other than 1, 2, 24.
  auto collect = [&](TFightHum& t) {
    if (b.Kind != 1 && b.Kind != 2 && b.Kind != 24) {
      result = true;
      return;
    }
    // Kinds 1, 2 and 24 only put the fighter on the list and leave the result as it was, so for
    // them such fighters alone never make the search succeed.
    if (collected.size() < kMaxCollected) collected.push_back(t.Slot);
  };
  // Returning true ends the walk. Cells handed over as filtered must also lie within the skill's
  // range from the user; the others need only be on the grid.
  auto visit = [&](TPoint cell, bool filtered) {
    if (!world::InFightGridPt(cell)) return false;
    if (filtered && !SkillTargetInArea(f->BodySize, user, range, skillId, cell)) return false;
    const uint8_t s = StructureAtCell(cell.X, cell.Y, true);
    world::TSetSceElement* structure = StructureSlots.Structure(s);
    // A structure hides the fighter on its cell, except a wall of kind 122, where both can be hit.
    const bool shields = structure && structure->BuildingId != kWallKind;
    const bool structureHit = s != 0 && StructureHittable(*this, slot, b, cell);
    TFightHum* occupant = shields ? nullptr : Fighter(Grid.OccupantSlotAt(cell.X, cell.Y));
    const bool fighterHit = occupant && FighterHittable(*this, slot, b, cell);
    switch (mode) {
      case 1:
        if (structureHit) structure->StartHit(slot);
        if (fighterHit) MarkHitFighter(cell, skillId);
        return false;
      case 2:
        if (structureHit) result = true;
        if (fighterHit) {
          if (occupant->Status53)
            collect(*occupant);
          else
            hitMark(*occupant), result = true;
        }
        return false;
      case 3:
        if (fighterHit && occupant->Status53) {
          collect(*occupant);
          return result;
        }
        result = result || fighterHit || structureHit;
        return result;
      case 4:
        if (fighterHit) {
          if (occupant->Status53)
            collect(*occupant);
          else
            result = true;
        }
        return false;
      default:
        return true;
    }
  };
  const TEffectWalk walk{b.EffectKind, b.RangeKind, user, target, radius, f->BodySize, true};
  WalkEffectShape(*this, walk, visit);
  // The listed fighters are marked only after the whole walk, since whether something else was hit
  // is not known before its end.
  if (mode == 2 && result) {
    for (uint8_t c : collected) hitMark(*Fighters[c]);
  }
  return result;
}

void TFightField::MarkHitFighter(TPoint cell, uint16_t skillId) {
  TFightHum* f = Fighter(Grid.OccupantSlotAt(cell.X, cell.Y));
  if (!f) return;
  const TSkillBytes b = SkillBytesOf(skillId);
  // A skill of kind 8 and skill 10024 take the fighter as it stands; the rest need TargetFlag set
  // beforehand.
  if (b.Kind != 8 && skillId != 10024 && !f->TargetFlag) return;
  if (f->Excluded) return;
  if (b.Kind == 8) {
    const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
    const int32_t n = tables ? gamedb::NpcByte110Of(tables->Npc, static_cast<uint32_t>(f->Id)) : 0;
    if (n != 0) {
      // Numbers below 10 are padded to two digits: 7 gives 2007_bt61 and 12 gives 2012_bt61.
      media::PlayHeldVoice("20" + std::string(n < 10 ? "0" : "") + std::to_string(n) + "_bt61");
    }
  }
  f->HitFlag = 1;
  const KP_TMotionSkill* motions = MotionSkill();
  Search[f->Slot].HitMotion = motions ? motions->IndexOfMotion(b.Motion) : 0;
}

namespace {

// The cache belongs to one fighter on one cell: another fighter clears it
// all, a move of the same fighter clears the answers.
void SyncCache(TSkillCheckCache& c, uint32_t slot, TPoint cell) {
  // Owner 0 means that no fighter holds the cache, so there is nothing to clear.
  if (c.CacheSlot == 0) return;
  if (slot != c.CacheSlot) {
    c.Present.fill(0);
    c.Values.fill(0);
    c.CacheSlot = 0;
    c.CacheCol = c.CacheRow = 0;
  } else if (cell.X != c.CacheCol || cell.Y != c.CacheRow) {
    c.Present.fill(0);
    c.Values.fill(0);
    c.CacheCol = c.CacheRow = 0;
  }
}

}  // namespace

void TFightField::CacheSkillCheck(uint32_t slot, uint32_t key, uint8_t value) {
  const TFightHum* f = Fighter(static_cast<int32_t>(slot));
  if (!f || key > kCheckKeys) return;
  TSkillCheckCache& c = *SkillCheckCache;
  // Stale answers must go before the new owner and cell are written, or they would pass as answers
  // for this fighter.
  SyncCache(c, slot, {f->CellX, f->CellY});
  c.CacheSlot = slot;
  c.CacheCol = static_cast<uint8_t>(f->CellX);
  c.CacheRow = static_cast<uint8_t>(f->CellY);
  // The first answer for a key stands until the cache is cleared; a later one is dropped.
  if (c.Present[key]) return;
  c.Present[key] = 1;
  c.Values[key] = value;
}

// Asking has an effect of its own: a question about another fighter, or after a move, empties the
// cache before it is answered.
bool TFightField::HasSkillCheck(uint32_t slot, uint32_t key) {
  const TFightHum* f = Fighter(static_cast<int32_t>(slot));
  if (!f || key > kCheckKeys) return false;
  TSkillCheckCache& c = *SkillCheckCache;
  SyncCache(c, slot, {f->CellX, f->CellY});
  return c.CacheSlot == slot && c.CacheCol == f->CellX && c.CacheRow == f->CellY && c.Present[key] != 0;
}

// Owner and cell stay, so the same fighter can go on filling the cache from where it stands.
void TAreaSearch::ClearSkillChecks() {
  SkillCheckCache->Present.fill(0);
  SkillCheckCache->Values.fill(0);
}

}  // namespace fight
