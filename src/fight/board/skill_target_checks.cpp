/*
 * Collects the few skill table bytes that decide whom a skill may strike, and turns its target
 * kind into the side argument of the field's own structure and fighter tests.
 */
#include "fight/board/skill_target_checks.h"

#include "actors/sprite_world.h"
#include "fight/field/fight_field.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"

namespace fight {

TSkillBytes SkillBytesOf(uint16_t skillId) {
  TSkillBytes b;
  const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
  if (!tables) return b;
  b.Row = tables->Skill.IndexOf(skillId);
  // Row 0 stands for an unknown skill; returning here leaves the other fields at 0 instead of
  // reading bytes of a row that was not found.
  if (b.Row == 0) return b;
  namespace SkillOff = gamedb::SkillOffset;
  const gamedb::TTableFile& rows = tables->Skill.Rows();
  b.TargetKind = rows.U8(b.Row, SkillOff::TargetKind);
  b.Kind = rows.U8(b.Row, SkillOff::Category);
  b.EffectKind = rows.U8(b.Row, SkillOff::Byte116);
  b.RangeKind = rows.U8(b.Row, SkillOff::Byte114);
  b.Motion = rows.U16(b.Row, SkillOff::Word120);
  return b;
}

bool StructureHittable(const TFightField& f, int32_t slot, const TSkillBytes& b, TPoint cell) {
  if (b.TargetKind == 2) return f.StructureTargetCheck(0, slot, b.Row, cell.Y, cell.X);
  return f.StructureTargetCheck(b.TargetKind, slot, b.Row, cell.Y, cell.X);
}

bool FighterHittable(const TFightField& f, int32_t slot, const TSkillBytes& b, TPoint cell) {
  // For kind 2 the fighter test runs with 0 first and with 1 if that fails, so either answer is
  // enough.
  if (b.TargetKind == 2)
    return f.FighterTargetCheck(0, b.Kind, cell.Y, cell.X, slot) ||
           f.FighterTargetCheck(1, b.Kind, cell.Y, cell.X, slot);
  return f.FighterTargetCheck(b.TargetKind, b.Kind, cell.Y, cell.X, slot);
}

}  // namespace fight
