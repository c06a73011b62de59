/*
 * Decides whether a person may use a skill, and which skill is really used. CheckSkillUsable runs
 * CheckSteps, which tests motion and table row, then the rules for players or for partners, and
 * last the cost. The rules may replace the skill id through the reference, so the cost is that of
 * the replacement. The same weapon classes feed the plain attacks and the motion test, though
 * grouped differently. The teleport check, the default bar skill and the basic-attack test stand
 * apart from this path but read the same tables and services.
 */
#include "gamedb/skills/skill_checks.h"

#include <algorithm>
#include <iterator>

#include "base/big5_text.h"
#include "base/fault.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/scenes/scene_table.h"
#include "gamedb/table_files/table_format.h"
#include "seams/fight.h"
#include "seams/guild.h"
#include "seams/player_skills.h"
#include "seams/player_values.h"
#include "seams/shell.h"
#include "seams/trade.h"
#include "widgets/boxes/notice_box.h"

namespace gamedb {

// Classes 4, 11 and 250 are the ones with a second attack for mode 1; the others ignore Mode.
// Class 4 gives 10019 in mode 0, 10020 in mode 1 and 0 in mode 2.
uint16_t PlainAttackSkillFor(uint8_t WeaponClass, uint8_t Mode) {
  const auto byMode = [Mode](uint16_t own, uint16_t other) -> uint16_t {
    return Mode == 0 ? own : Mode == 1 ? other : 0;
  };
  switch (WeaponClass) {
    case 0:
      return 10001;
    case 1:
    case 2:
    case 6:
    case 8:
    case 56:
      return 10002;
    case 7:
    case 9:
    case 57:
      return 10003;
    case 5:
    case 10:
    case 58:
      return 10004;
    case 3:
      return 10005;
    case 59:
      return 10006;
    case 60:
      return 10007;
    case 4:
      return byMode(10019, 10020);
    case 11:
      return byMode(10007, 10018);
    case 250:
      return byMode(10026, 10027);
    default:
      return 0;
  }
}

// Both item numbers override whatever class the table gives, which leads PlainAttackSkillFor to
// 10026 or 10027. The motion test takes the item's own class instead.
uint8_t WeaponClassOf(int32_t ItemId, uint8_t ItemClass) {
  return ItemId == 20037 || ItemId == 20038 ? 250 : ItemClass;
}

// The id groups are tested around the table flag, and the guild service is asked last, when none
// of the earlier tests has barred the scene.
bool IsNoTeleportScene(const TFSceneData& Scenes, uint16_t Scene) {
  if (IsScene10004Group(Scene) || IsHomeScene(Scene)) return true;
  // A scene the table does not hold reads the header record.
  const uint16_t row = Scenes.IndexOf(Scene);
  if (Scenes.Rows().U8(row <= Scenes.Count() ? row : 0, SceneOffset::Flags) & 4) return true;
  if (IsScene10073Group(Scene) || IsScene10041Group(Scene)) return true;
  seams::Guild& guild = base::Service<seams::Guild>();
  return guild.IsBattleRoyaleScene(Scene) || guild.IsCastleScene(Scene) || IsScene10079Or10095(Scene);
}

bool TeleportBlocked(const TFSceneData& Scenes) {
  seams::PlayerValues& values = base::Service<seams::PlayerValues>();
  struct TRefusal {
    bool Hit;
    const char* Text;
    uint32_t Ms;
  };
  // Tested lazily in this order; the first hit is the one shown.
  const auto refusal = [&](int step) -> TRefusal {
    switch (step) {
      case 0:
        return {values.FightState() != 0, "戰鬥中無法使用", 1500};
      case 1:
        return {IsNoTeleportScene(Scenes, values.Scene()), "此處無法傳送", 1500};
      case 2:
        return {values.EventRunning(), "執行事件中，無法傳送", 1500};
      case 3:
        return {values.StallOpen(), "擺攤中，無法傳送", 1500};
      case 4:
        return {values.UsingVehicle(), "交通工具使用中，無法傳送", 1500};
      case 5:
        return {values.Fishing(), "釣魚中，無法傳送", 2000};
      case 6:
        return {values.AutoGathering(), "自動採集中，無法傳送", 2000};
      case 7:
        return {values.Digging(), "挖掘中，無法傳送", 2000};
      default:
        return {base::Service<seams::Trade>().TradeWindowOpen(), "交易中，無法傳送", 2000};
    }
  };
  for (int step = 0; step <= 8; ++step) {
    const TRefusal r = refusal(step);
    if (!r.Hit) continue;
    widgets::NoticeBoxes().ShowText(base::Big5Text(r.Text), r.Ms);
    return true;
  }
  return false;
}

}  // namespace gamedb

namespace gamedb {
namespace {

using SkillCheck::NoEnergy;
using SkillCheck::NoMotion;
using SkillCheck::NoSkill;
using SkillCheck::NoSp;
using SkillCheck::NotInTable;
using SkillCheck::Refused;
using SkillCheck::Usable;
using SkillCheck::WeaponUnfit;

constexpr uint16_t kPlainAttackPlaceholder = 65535;

// The weapon in hand as the checks test it: known and of item kind 3 or 15,
// and its class when the weapon flag is set (0 without a weapon).
struct TWeapon {
  bool Fits = true;
  uint8_t Class = 0;        // the item's class
  uint8_t MappedClass = 0;  // WeaponClassOf, for the plain attacks
};

// No weapon counts as fitting with class 0, which leads to plain attack 10001. An id the table
// lacks gets kind 0 and does not fit. An item of kind 3 or 15 without the weapon flag fits, but is
// treated like an empty hand.
TWeapon WeaponOf(const TFItem& Items, uint16_t ItemId) {
  TWeapon w;
  if (ItemId == 0) return w;
  const uint16_t i = Items.IndexOf(ItemId);
  const uint8_t kind = i == 0 ? 0 : Items.Rows().U8(i, ItemOffset::Kind);
  if (kind != 3 && kind != 15) return {false, 0, 0};
  if (Items.Rows().U8(i, ItemOffset::Level) == 0) return w;  // the weapon flag
  w.Class = Items.Rows().U8(i, ItemOffset::Class);
  w.MappedClass = WeaponClassOf(ItemId, w.Class);
  return w;
}

uint16_t MotionIndexOf(const TFSkill& Skills, uint16_t SkillId) {
  const uint16_t i = Skills.IndexOf(SkillId);
  return base::Service<seams::Fight>().SkillMotionIndex(Skills.Rows().U16(i, SkillOffset::Word120));
}

bool LearnedType(const TFSkill& Skills, uint16_t SkillId) { return Skills.Byte21Of(SkillId) != 0; }

// The record a skill is read from. The weapon attack's placeholder can never
// be a row (the table's scrambled id word stops below it), so it is read as
// a player's role's default attack, whose motion and cost it already takes.
uint16_t RecordIdOf(const TSkillUser& P, uint16_t S) {
  const bool player = P.Kind == 1 || P.Kind == 2 || P.Kind == 9;
  return S == kPlainAttackPlaceholder && player ? DefaultAttackSkillId(P.BodyKind, P.Look) : S;
}

// An NPC form's attack when the skill is not its own to choose: its own-skill
// word, else by its skill mode the weapon's plain attack (0, 2 and, for
// partners, 8) or its attack form.
void NpcFormAttack(const TFNpc& Npcs, uint16_t Row, const TWeapon& Weapon, bool PlainModes8, uint16_t& S) {
  const uint16_t own = Npcs.Rows().U16(Row, NpcOffset::Word102);
  if (own != 0) {
    S = own;
    return;
  }
  const uint8_t mode = Npcs.Rows().U8(Row, NpcOffset::Byte89);
  if (mode == 0 || mode == 2 || (PlainModes8 && mode == 8)) {
    // Mode 1 selects the second attack where a class has one: a class 4 weapon gives 10020 here,
    // against 10019 for a player in their own form.
    S = PlainAttackSkillFor(Weapon.MappedClass, 1);
  } else if (mode == 1) {
    // A form above 2, like a skill mode not handled here, leaves S as the caller passed it.
    const uint8_t form = Npcs.Rows().U8(Row, NpcOffset::Byte92);
    if (form == 0)
      S = 10023;
    else if (form == 1 || form == 2)
      S = 10010;
  }
}

// Steps 6 to 8 of a player: Usable when the cost decides.
uint8_t PlayerSkill(const TGameTables& T, const TSkillUser& P, uint16_t& S) {
  seams::PlayerSkills& skills = base::Service<seams::PlayerSkills>();
  seams::PlayerValues& values = base::Service<seams::PlayerValues>();
  const TWeapon weapon = WeaponOf(T.Item, P.Weapon);
  if (!weapon.Fits) return Refused;
  // A skill granted by equipment skips the learning, transformation and motion tests below; just
  // the weapon's item kind has been checked before it, and the cost still follows. Row 0 stands
  // for the player, while PartnerSkill passes the partner's row.
  if (skills.EquipSkillLevel(0, S) != 0) return Usable;
  const uint16_t record = RecordIdOf(P, S);
  if (LearnedType(T.Skill, record)) {
    if (P.TransformNpc != 0) return Refused;
    if (!skills.LearnedSkill(T.Skill.Word97Of(record))) return Refused;
    // The placeholder also needs the role's own weapon as first main equipment. A role of kind 3
    // must wear 21002; with 21001 it is refused before the motion is looked at.
    if (S == kPlainAttackPlaceholder && values.FirstMainEquip() != RoleWeaponOf(RoleKindOf(P.BodyKind, P.Look)))
      return Refused;
    return WeaponFitsMotion(weapon.Class, MotionIndexOf(T.Skill, record)) ? Usable : WeaponUnfit;
  }
  if (P.TransformNpc != 0) {
    const uint16_t row = T.Npc.IndexOf(P.TransformNpc);
    if (row == 0) return Refused;
    NpcFormAttack(T.Npc, row, weapon, false, S);
    return Usable;
  }
  // A skill that is not of the learned type gives way to the attack of the weapon in hand,
  // whatever id was asked for. With a class 7 weapon S becomes 10003, and that is what the cost is
  // taken from.
  S = PlainAttackSkillFor(weapon.MappedClass, 0);
  return Usable;
}

// Steps 9 and 10 of a partner or mercenary.
uint8_t PartnerSkill(const TGameTables& T, const TSkillUser& P, uint16_t& S) {
  seams::PlayerSkills& skills = base::Service<seams::PlayerSkills>();
  const uint16_t npc = T.Npc.IndexOf(P.NpcId);
  if (npc == 0) return Refused;
  const uint8_t row = P.Kind == 4 ? skills.CurrentPartnerSlot() : P.OwnRow;
  const TWeapon weapon = WeaponOf(T.Item, skills.PartnerWeapon(row));
  if (!weapon.Fits) return Refused;
  const uint8_t mode = T.Npc.Rows().U8(npc, NpcOffset::Byte89);
  const bool plainModes = mode == 0 || mode == 2 || mode == 8;
  // For skill modes other than 0, 1, 2 and 8 the NPC's skill list is not consulted: the chosen
  // skill stands, subject to its cost.
  if (!plainModes && mode != 1) return Usable;
  if (skills.EquipSkillLevel(row, S) != 0) return Usable;
  if (!LearnedType(T.Skill, S)) {
    NpcFormAttack(T.Npc, npc, weapon, true, S);
    return Usable;
  }
  for (uint8_t slot = 1; slot <= 6; ++slot) {
    // The six skill ids are consecutive 16-bit words, so slot 3 is read at Skills + 4. A matching
    // slot that is switched off does not end the search, because the same skill may stand switched
    // on in a later slot.
    if (T.Npc.Rows().U16(npc, NpcOffset::Skills + 2 * (slot - 1)) != S || !skills.PartnerSkillOn(row, slot)) continue;
    // Mode 1 skips the motion test, as its attacks go by the NPC's form and not by the weapon.
    if (!plainModes) return Usable;
    return WeaponFitsMotion(weapon.Class, MotionIndexOf(T.Skill, S)) ? Usable : WeaponUnfit;
  }
  return Refused;
}

// The placeholder is charged the SP of the role's default attack and has no energy test. For other
// skills energy is tested before SP, so a person short of both gets NoEnergy.
uint8_t SkillCost(const TGameTables& T, const TSkillUser& P, uint16_t S) {
  if (S == kPlainAttackPlaceholder)
    return SkillNeedMet(T.Skill, P.Sp, DefaultAttackSkillId(P.BodyKind, P.Look), P.MaxSp) ? Usable : NoSp;
  if (!SkillRequirementMet(T.Skill, P.Energy, S)) return NoEnergy;
  return SkillNeedMet(T.Skill, P.Sp, S, P.MaxSp) ? Usable : NoSp;
}

uint8_t CheckSteps(const TGameTables& T, const TSkillUser& P, uint16_t& S) {
  if (S == 0) return NoSkill;
  const uint16_t record = RecordIdOf(P, S);
  const uint16_t motion = MotionIndexOf(T.Skill, record);
  // Motion 0 means none, and the last valid index equals the count. This test comes before the
  // table row is checked, so a skill without a row can be reported as NoMotion instead of
  // NotInTable.
  if (motion == 0 || motion > base::Service<seams::Fight>().SkillMotionCount()) return NoMotion;
  const uint16_t row = T.Skill.IndexOf(record);
  if (row == 0 || row > T.Skill.Count()) return NotInTable;
  const uint8_t category = T.Skill.Byte29Of(record);
  // Categories 10 to 12 are let through here without weapon, learning or cost tests, and with S
  // unchanged.
  if (category >= 10 && category <= 12) return Usable;
  uint8_t result = Usable;
  if (P.Kind == 1 || P.Kind == 2 || P.Kind == 9)
    result = PlayerSkill(T, P, S);
  else if (P.Kind == 4 || P.Kind == 24)
    result = PartnerSkill(T, P, S);
  // Kinds that are neither player nor partner arrive here with Usable and are judged by cost
  // alone. S is read after the rules above may have replaced it.
  return result != Usable ? result : SkillCost(T, P, S);
}

// Usable and NoSkill have no text, so an empty skill slot fails silently even when the caller
// wants notices.
const char* NoticeOf(uint8_t Result) {
  switch (Result) {
    case WeaponUnfit:
      return "所持武器不適用此技能";
    case NoSp:
      return "Sp不足無法使用";
    case NoEnergy:
      return "能量不足無法使用";
    case NotInTable:
      return "EXCEL表未定資料";
    case NoMotion:
      return "該技能檔不存在無法使用";
    case Refused:
      return "無法使用該技能";
    default:
      return nullptr;
  }
}

}  // namespace

// SkillId is both input and output: on Usable it holds the skill to perform, which may differ from
// the one passed in, and on any other result it is 0. A caller that needs the original id must
// keep a copy.
uint8_t CheckSkillUsable(const TGameTables& Tables, const TSkillUser& Person, uint16_t& SkillId, bool Notify) {
  uint8_t result = Usable;
  try {
    result = CheckSteps(Tables, Person, SkillId);
  } catch (const RangeFault&) {
    // A table look-up's fault ends the check with what it reached.
  }
  if (result != Usable) SkillId = 0;
  if (const char* text = NoticeOf(result); Notify && text) widgets::NoticeBoxes().ShowText(base::Big5Text(text), 1500);
  return result;
}

uint16_t RoleWeaponOf(uint8_t RoleKind) {
  switch (RoleKind) {
    case 1:
    case 2:
    case 4:
    case 5:
    case 8:
    case 9:
    case 10:
    case 11:
    case 13:
      return 21001;
    case 3:
    case 6:
    case 7:
    case 12:
      return 21002;
    default:
      return 0;
  }
}

// Weapon classes fall into five groups, each an index into the motion's group entries; the weapon
// fits when its entry is 1. Class 10 is group 2, so entry 2 decides. An empty hand, class 0,
// shares group 1 with classes 7, 9 and 57. These groups are not those of the plain attacks: class
// 3 has an attack of its own, yet shares group 0 with classes 1 and 2.
bool WeaponFitsMotion(uint8_t WeaponClass, uint16_t MotionIndex) {
  const auto group = [](uint8_t c) -> int {
    switch (c) {
      case 1:
      case 2:
      case 3:
      case 6:
      case 8:
      case 56:
        return 0;
      case 0:
      case 7:
      case 9:
      case 57:
        return 1;
      case 5:
      case 10:
      case 58:
        return 2;
      case 4:
      case 59:
        return 3;
      case 11:
      case 60:
        return 4;
      default:
        return -1;  // 12..55 and 61..255
    }
  }(WeaponClass);
  // The test for a negative group must come first, since -1 is no index; such classes fit every
  // motion.
  return group < 0 || base::Service<seams::Fight>().MotionWeaponGroups(MotionIndex)[group] == 1;
}

// Gives 0 when there is nothing to offer, including when a table look-up faults. Kinds 2 and 9 get
// 0 too, although the usability check treats them as players.
uint16_t DefaultBarSkillOf(const TGameTables& Tables, const TSkillUser& Person) {
  seams::PlayerValues& values = base::Service<seams::PlayerValues>();
  seams::PlayerSkills& skills = base::Service<seams::PlayerSkills>();
  try {
    if (Person.Kind == 1) {
      const uint8_t cls = values.ClassByte();
      // Class bytes other than 2 and 3 have no candidate. Class 2 gets 12201 if it has been
      // learned, otherwise 0.
      const uint16_t candidate = cls == 2 ? 12201 : cls == 3 ? 13201 : 0;
      return candidate != 0 && skills.LearnedSkill(Tables.Skill.Word97Of(candidate)) ? candidate : 0;
    }
    if (Person.Kind != 4 && Person.Kind != 24) return 0;
    const uint16_t npc = Tables.Npc.IndexOf(Person.NpcId);
    if (npc == 0) return 0;
    const uint8_t row = Person.Kind == 4 ? skills.CurrentPartnerSlot() : Person.OwnRow;
    for (uint8_t slot = 1; slot <= 6; ++slot) {
      const uint16_t skill = Tables.Npc.Rows().U16(npc, NpcOffset::Skills + 2 * (slot - 1));
      // The lowest slot that passes wins. The row test comes first, so an empty or unknown skill
      // id is dropped before its other data is read.
      if (Tables.Skill.IndexOf(skill) != 0 && Tables.Skill.HasWord122(skill) && skills.PartnerSkillOn(row, slot))
        return skill;
    }
  } catch (const RangeFault&) {
  }
  return 0;
}

bool IsBasicAttackSkill(int32_t SkillId) {
  // While the field flag is set and the form's skill show is on, no id counts as basic, not even
  // 10001.
  if (base::Service<seams::Fight>().FieldFlagSet() && base::Service<seams::MainForm>().SkillShow()) return false;
  static constexpr int32_t kSingles[] = {10015, 10016, 10050, 12100, 13100, 15996,
                                         60001, 60002, 60021, 60041, 60045, 60046};
  const auto in = [SkillId](int32_t lo, int32_t hi) { return SkillId >= lo && SkillId <= hi; };
  // Both ends of a range count: 10012 is basic, 10013 is not. The attacks PlainAttackSkillFor
  // gives, and the 10010 and 10023 of NpcFormAttack, lie in these ranges, so a new plain attack
  // outside them must be added here as well. The placeholder 65535 is not covered.
  return in(10001, 10012) || in(10018, 10020) || in(10023, 10027) ||
         std::find(std::begin(kSingles), std::end(kSingles), SkillId) != std::end(kSingles);
}

}  // namespace gamedb
