// The skills whose lasting effects are on a fighter (five ordinary entries,
// two special ones), which the status effects of layers 0..2 start and stop,
// and their small icons beside the command bar's portrait.
#include <algorithm>
#include <exception>
#include <string>

#include "fight/field/fight_field.h"
#include "fight/field/table_bytes.h"
#include "fight/fighters/fight_hum.h"
#include "gamedb/table_files/table_format.h"
#include "media/pictures/database/picture_database.h"
#include "platform/system/log.h"

namespace fight {

namespace {

namespace SkillOff = gamedb::SkillOffset;

// Keeps a fighter's lasting skill effects and draws their icons. Start and stop calls check the
// layer, which then serves as the buff kind: layer 0 goes to five packed entries, layers 1 and 2
// to one place each. Ordinary entries run from index 1 to Count without gaps, and adding, removing
// and drawing rely on that.
constexpr size_t kEntries = 5;
constexpr uint8_t kBuffListWatching = 4;
constexpr int32_t kIconX = 94, kIconTop = 121, kBuffListIconSize = 15, kBuffListIconSource = 26, kWideSpacing = 15;
// Skills shown with the icon of the item bound to them.
constexpr uint16_t kItemIconSkills[] = {10073, 10074, 15139, 15141, 15167, 15169, 15172};

}  // namespace

// A special of kind 1 or 2 replaces the one before it. An ordinary skill takes the first free
// entry, a duplicate changes nothing, and with all five taken the new skill is dropped. With 7 and
// 9 held, adding 12 fills entry 3 and makes Count 3.
void TFightHum::AddBuff(uint16_t skill, uint8_t kind) {
  ClickState = 0;
  if (skill == 0 || Slot == 0) return;
  if (kind == 1 || kind == 2) {
    Buffs.Specials[kind] = skill;
    return;
  }
  if (kind != 0) return;
  for (size_t i = 1; i <= kEntries; ++i) {
    if (Buffs.Entries[i] == skill) return;
    if (Buffs.Entries[i] == 0) {
      Buffs.Entries[i] = skill;
      ++Buffs.Count;
      return;
    }
  }
}

// Rebuilding the list closes the gap: 7, 9, 12 without 9 becomes 7, 12 with Count 2. If the
// removed skill gave the body effect, the first kept entry with a nonzero Byte106 takes over.
void TFightHum::RemoveBuff(uint16_t skill, uint8_t /*kind*/) {
  if (Slot == 0 || skill == 0) return;
  if (BodyEffectSkill == skill) BodyEffect = 0, BodyEffectSkill = 0;
  std::array<uint16_t, 6> kept{};
  uint8_t count = 0;
  for (size_t i = 1; i <= std::min<size_t>(Buffs.Count, kEntries); ++i) {
    const uint16_t entry = Buffs.Entries[i];
    if (entry == 0 || entry == skill) continue;
    kept[++count] = entry;
    if (BodyEffectSkill == 0)
      if (const uint8_t effect = SkillByte(entry, SkillOff::Byte106); effect != 0)
        BodyEffect = effect, BodyEffectSkill = entry;
  }
  Buffs.Entries = kept;
  Buffs.Count = count;
}

void TFightHum::StartStatusEffect(uint16_t skill, uint8_t layer) {
  if (layer >= kStatusLayers) {
    platform::LogWarning("fight: status effect layer " + std::to_string(layer) + " is not 0..2");
    return;
  }
  if (SkillRow(skill) == 0) {
    platform::LogWarning("fight: skill " + std::to_string(skill) + " has no record, so no status effect shows");
    return;
  }
  AddBuff(skill, layer);
}

// A special place is emptied only if it still holds this skill: when 30 has replaced 20, a late
// stop for 20 leaves 30 alone.
void TFightHum::StopStatusEffect(uint16_t skill, uint8_t layer) {
  if (layer >= kStatusLayers) {
    platform::LogWarning("fight: status effect layer " + std::to_string(layer) + " is not 0..2");
    return;
  }
  if (layer == 0) {
    RemoveBuff(skill);
  } else if (skill != 0 && Buffs.Specials[layer] == skill) {
    Buffs.Specials[layer] = 0;
  }
}

// Fighters on another side than fighter 1, or with an OwnerId, keep their buffs.
void TFightHum::ClearBuffs() {
  const TFightHum* first = Field() ? Field()->Fighter(1) : nullptr;
  if (!first || Side != first->Side || Slot == 0 || OwnerId != 0) return;
  Buffs = {};
}

int32_t TFightHum::BuffIconPicture(media::TQo_CachePicDB& pictures, uint16_t skill) const {
  if (std::find(std::begin(kItemIconSkills), std::end(kItemIconSkills), skill) != std::end(kItemIconSkills)) {
    const gamedb::TGameTables* tables = Tables();
    return tables ? tables->Item.IconOf(tables->Item.ItemOfSkill(skill), pictures) : -1;
  }
  return pictures.GetPicIndex("Icon_sk" + std::to_string(SkillWord(skill, SkillOff::Word100)) + "s");
}

void TFightHum::DrawBuffIcons(media::TQo_CachePicDB& pictures, int32_t panelX, uint8_t fightState) {
  const TFightHum* first = Field() ? Field()->Fighter(1) : nullptr;
  if (fightState == kBuffListWatching || Slot == 0 || !first || Side != first->Side) return;
  const int32_t specials = (Buffs.Specials[1] != 0) + (Buffs.Specials[2] != 0);
  const int32_t n = Buffs.Count + specials;
  // Three or more icons overlap: the integer division gives a step of 9 pixels for 3 icons, 5 for
  // 4 or 5, and 3 for 6 or 7. The test also keeps an n of 0 out of the division.
  const int32_t spacing = n > 2 ? 2 * (kWideSpacing / n) - 1 : kWideSpacing;
  int32_t j = 0;
  auto draw = [&](uint16_t skill) {
    const int32_t x = panelX + kIconX + j++ * spacing;
    try {
      const int32_t index = BuffIconPicture(pictures, skill);
      if (index < 0) return;  // its place stays taken
      pictures.DrawViaSurface(index, {x, kIconTop, x + kBuffListIconSize, kIconTop + kBuffListIconSize},
                              {0, 0, kBuffListIconSource, kBuffListIconSource}, 1, 0);
    } catch (const std::exception&) {
      // A broken icon loses only itself.
    }
  };
  for (size_t k = 1; k <= 2; ++k)
    if (Buffs.Specials[k] != 0) draw(Buffs.Specials[k]);
  for (size_t i = 1; i <= std::min<size_t>(Buffs.Count, kEntries); ++i) draw(Buffs.Entries[i]);
}

}  // namespace fight
