// A fighter's effective level of a skill, the one answer the area tests,
// the target pick, the checks and the automatic commands all ask. The raw
// level comes from where the client keeps the fighter's skills (the local
// player's table and equipment, the partners' slots, the NPC table) and is
// mapped onto the skill's own minimum..cap.
#include <exception>
#include <string>

#include "base/fault.h"
#include "base/service.h"
#include "fight/field/fight_field.h"
#include "fight/field/table_bytes.h"
#include "fight/fighters/fight_hum.h"
#include "player/fighting/fighter_reads.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "world/grid_geometry.h"

namespace fight {

namespace {

namespace SkillOff = gamedb::SkillOffset;

constexpr uint32_t kLargestSkill = 65535;
constexpr uint16_t kLargestFamily = 500;
constexpr uint8_t kLargestRow = 10;
constexpr uint16_t kLargestNpcIndex = 3500;
constexpr uint8_t kFixedFieldLevel = 20;
constexpr uint8_t kFightHumSkillLevelPartnerKind = 4, kFightHumSkillLevelMercenaryKind = 24,
                  kFightHumSkillLevelCloneKind = 32;
constexpr uint8_t kAreaClassByte = 9;

const gamedb::TGameTables& NeedTables() {
  const gamedb::TGameTables* tables = Tables();
  if (!tables) throw RangeFault("no game tables");
  return *tables;
}

// The fighter a clone copies: the occupant of the clone's cell, then the
// first fighter of the same id, side and owner that is no clone; 0 none.
uint8_t CopiedSlot(const TFightField& field, const TFightHum& clone) {
  if (!world::InFightGrid(clone.CellX, clone.CellY))
    throw RangeFault("clone off the grid at " + std::to_string(clone.CellX) + "," + std::to_string(clone.CellY));
  const uint8_t occupant = field.Grid.OccupantSlotAt(clone.CellX, clone.CellY);
  const TFightHum* self = field.Fighter(occupant);
  if (!self) return 0;
  // The field answers 100 when nothing matches: only a real match counts.
  const uint8_t slot = field.OriginalOfClone(occupant);
  const TFightHum* o = field.Fighter(slot);
  const bool match = o && o->Id == self->Id && o->Side == self->Side && o->OwnerId == self->OwnerId &&
                     o->Kind != kFightHumSkillLevelCloneKind;
  return match ? slot : 0;
}

}  // namespace

uint8_t TFightHum::ScaleSkillLevel(uint32_t value, uint32_t maxLevel, uint16_t record) {
  const gamedb::TTableFile& rows = NeedTables().Skill.Rows();
  const uint32_t cap = rows.U8(record, SkillOff::Byte115), minimum = rows.U8(record, SkillOff::Byte110);
  uint32_t level = value * cap / (maxLevel == 0 ? 1 : maxLevel);
  if (level < minimum) level = minimum;
  if (level > cap) level = cap;
  if (level == 0) level = 1;
  return static_cast<uint8_t>(level);
}

uint8_t TFightHum::SkillLevel(uint32_t skill) const {
  uint8_t level = 0;
  const TFightField* field = Field();
  try {
    if (skill > kLargestSkill) throw RangeFault("skill " + std::to_string(skill));
    const uint16_t s = skill == 0 ? ChosenSkill : static_cast<uint16_t>(skill);
    const gamedb::TGameTables& tables = NeedTables();
    const uint16_t record = tables.Skill.IndexOf(s);
    const uint32_t maxLevel = tables.Skill.Rows().U8(record, SkillOff::Byte105);
    player::TPlayer* me = player::LocalPlayer();
    const auto equipSkill = [&](uint8_t row) { return me ? player::EquipSkillLevel(*me, row, s) : uint8_t{0}; };
    const uint8_t activeRow = me ? me->MainPartnerRow : 0;
    uint32_t raw = 0;
    if (Kind == 1) {
      const uint16_t family = tables.Skill.Rows().U16(record, SkillOff::Key);
      if (family > kLargestFamily) throw RangeFault("skill family " + std::to_string(family));
      const uint16_t learned = family != 0 && me && me->LearnedSkillLevel(family) > 0 ? family : 0;
      const uint8_t equipped = equipSkill(0);
      raw = equipped != 0 ? equipped : (me ? me->LearnedSkillLevel(learned) : 0);
    } else if (Kind == kFightHumSkillLevelPartnerKind || Kind == kFightHumSkillLevelMercenaryKind ||
               Kind == kFightHumSkillLevelCloneKind) {
      uint32_t row = 0;
      if (Kind == kFightHumSkillLevelPartnerKind) {
        row = activeRow;
      } else if (Kind == kFightHumSkillLevelMercenaryKind) {
        row = MercenaryRow;
      } else if (field) {
        const uint8_t copiedSlot = CopiedSlot(*field, *this);
        const TFightHum* copied = copiedSlot != 0 ? field->Fighter(copiedSlot) : nullptr;
        if (copied && copied->Kind == kFightHumSkillLevelPartnerKind)
          row = activeRow;
        else if (copied && copied->Kind == kFightHumSkillLevelMercenaryKind)
          row = MercenaryRow;
      }
      if (row > kLargestRow) throw RangeFault("partner row " + std::to_string(row));
      const uint8_t equipped = equipSkill(static_cast<uint8_t>(row));
      raw = equipped != 0 ? equipped : (me ? player::PartnerSkillLevel(*me, static_cast<uint8_t>(row), s) : 0);
    } else {
      if (NpcRecordNo > kLargestNpcIndex) throw RangeFault("NPC index " + std::to_string(NpcRecordNo));
      switch (tables.Npc.Rows().U8(NpcRecordNo, gamedb::NpcOffset::Byte111)) {
        case 0:
          raw = maxLevel / 2;
          break;
        case 1:
          raw = maxLevel;
          break;
        default:
          raw = 0;
          break;
      }
    }
    level = ScaleSkillLevel(raw, maxLevel, record);
  } catch (const std::exception&) {
    level = 0;  // a failed look-up reads as level 0; nothing is shown
  }
  if (field && (field->FixedLayout != 0 || field->WideField != 0)) level = kFixedFieldLevel;
  return level;
}

uint8_t TFightHum::SkillAreaKind(uint32_t skill) const {
  const uint16_t s = skill == 0 ? ChosenSkill : static_cast<uint16_t>(skill);
  return skill > kLargestSkill ? 0 : SkillByte(s, SkillOff::Byte116);
}

uint8_t TFightHum::SkillAreaClass(uint32_t skill) const { return SkillAreaKind(skill) == kAreaClassByte ? 2 : 1; }

}  // namespace fight
