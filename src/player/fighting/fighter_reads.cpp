/*
 * Reads skill levels and mounts out of the live persons and the game tables, without changing
 * either. FollowerSkillIndex turns a skill id into a follower's slot, and both level reads use
 * that slot to reach his Skills. EquipSkillLevel takes row 0 as the player and rows 1 to 10 as
 * followers, and gives a level only for a skill that is not already learned. Missing tables,
 * persons or records end in 0 or an empty optional.
 */
#include "player/fighting/fighter_reads.h"

#include <algorithm>

#include "actors/hum_manage.h"
#include "actors/persons/follow_npc.h"
#include "actors/sprite_world.h"
#include "gamedb/game_tables.h"
#include "player/partners/horse.h"
#include "player/player.h"

namespace player {

namespace {

constexpr int kSkillWords = 6;
constexpr uint8_t kLastRow = 10;

actors::TFollowNpc* FollowerOf(TPlayer& player, uint8_t row) {
  return row < player.Followers.size() ? player.Followers[row].get() : nullptr;
}

// The first item of the six main, then the twelve extra slots that grants the skill.
bool GrantsSkill(const actors::THuman& holder, const gamedb::TGameTables& t, uint16_t skillId) {
  // Item id 0 is an empty slot and row 0 an id without a record; neither can grant a skill.
  auto grants = [&](const actors::TEquip& e) {
    const uint16_t row = e.ItemId != 0 ? t.Item.IndexOf(e.ItemId) : 0;
    return row != 0 && t.Item.Rows().U16(row, gamedb::ItemOffset::Skill) == skillId;
  };
  return std::any_of(holder.MainEquip.begin() + 1, holder.MainEquip.end(), grants) ||
         std::any_of(holder.ExtraEquip.begin() + 1, holder.ExtraEquip.end(), grants);
}

}  // namespace

uint8_t FollowerSkillIndex(const actors::TFollowNpc& follower, uint16_t skillId) {
  const gamedb::TGameTables* t = actors::Tables();
  const uint16_t row = t && skillId != 0 ? t->Npc.IndexOf(follower.Id) : 0;
  if (row == 0) return 0;
  // The words lie 2 bytes apart, so slot 3 is read at Skills + 4. Skill id 0 was refused above, as
  // it would match a word holding 0.
  for (int k = 1; k <= kSkillWords; ++k)
    if (t->Npc.Rows().U16(row, gamedb::NpcOffset::Skills + 2 * (k - 1)) == skillId) return static_cast<uint8_t>(k);
  return 0;
}

uint8_t EquipSkillLevel(TPlayer& player, uint8_t row, uint16_t skillId) {
  const gamedb::TGameTables* t = actors::Tables();
  const uint16_t record = t && skillId != 0 ? t->Skill.IndexOf(skillId) : 0;
  if (record == 0 || row > kLastRow) return 0;
  const actors::THuman* holder = &player;
  if (row == 0) {
    const uint16_t family = t->Skill.Rows().U16(record, gamedb::SkillOffset::Key);
    // The player's Skills are indexed by the record's key, not by the skill id. A key out of range
    // skips this check and the items are still searched.
    if (family >= 1 && family <= kSkillEntries && player.Skills[family].Level > 0) return 0;
  } else {
    const actors::TFollowNpc* f = FollowerOf(player, row);
    // The range is checked before the cast, since 65537 would turn into 1 and find another NPC's
    // record.
    if (!f || f->Id < 0 || f->Id > 0xFFFF || t->Npc.IndexOf(static_cast<uint16_t>(f->Id)) == 0) return 0;
    const uint8_t slot = FollowerSkillIndex(*f, skillId);
    if (slot != 0 && f->Skills[slot].Level > 0) return 0;
    holder = f;
  }
  if (!GrantsSkill(*holder, *t, skillId)) return 0;
  const uint8_t maxLevel = t->Skill.Rows().U8(record, gamedb::SkillOffset::Byte105);
  // A granted skill counts at its maximum level, and at 1 when the record holds 0, because 0 means
  // not granted.
  return maxLevel != 0 ? maxLevel : 1;
}

uint8_t PartnerSkillLevel(TPlayer& player, uint8_t row, uint16_t skillId) {
  const actors::TFollowNpc* f = FollowerOf(player, row);
  return f ? f->Skills[FollowerSkillIndex(*f, skillId)].Level : 0;
}

std::optional<TMountData> MountOf(TPlayer& local, actors::THumManage& manager, uint32_t playerId) {
  TBasePlayer* rider = nullptr;
  if (playerId != 0 && static_cast<int32_t>(playerId) == local.Id) {
    rider = &local;
  } else if (const int32_t slot = manager.FindPlayerSlot(static_cast<int32_t>(playerId)); slot != 0) {
    rider = AsBasePlayer(manager.Player(slot));
  }
  if (!rider || !rider->Horse || rider->Horse->NpcId == 0) return std::nullopt;
  TMountData mount;
  mount.Id = static_cast<int16_t>(rider->Horse->NpcId);
  mount.Kind = rider->Horse->RideByte;
  mount.Last = rider->Horse->Row;
  // Without a follower in the horse's row the mount is still returned, with its Dyes as TMountData
  // starts them.
  if (rider->Horse->Row < rider->Followers.size())
    if (const actors::TFollowNpc* f = rider->Followers[rider->Horse->Row].get())
      std::copy_n(f->LookPattern.begin(), mount.Dyes.size(), mount.Dyes.begin());
  return mount;
}

}  // namespace player
