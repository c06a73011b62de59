// The person's attributes by code: what GetAttr answers (stored values, the
// total level and the five derived values of the growth table) and what
// SetAttr stores with its clamps, recomputed maxima, refreshed windows and
// the notices, sounds and voices of lives and skills.
#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include "actors/persons/follow_npc.h"
#include "actors/persons/human.h"
#include "actors/sprite_world.h"
#include "actors/sprites/steady_world.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "base/time_utils.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/rule_predicates.h"
#include "media/sound/sound_system.h"
#include "media/sound/voice_player.h"
#include "seams/fight.h"
#include "seams/hud.h"
#include "seams/items.h"
#include "seams/player_partners.h"
#include "seams/player_scene.h"
#include "seams/player_skills.h"
#include "seams/shell.h"
#include "seams/tools.h"
#include "widgets/boxes/notice_box.h"

namespace actors {
namespace {

// Notice times are in milliseconds; a skill notice stays a second longer than a lives notice.
constexpr int32_t kLivesNoticeMs = 2000;
constexpr int32_t kSkillNoticeMs = 3000;
constexpr int kLivesTextBytes = 30;  // the name and the phrase together
// Highest learned-table position accepted for the local player's skills; 500 itself still passes,
// 501 throws.
constexpr int kLearnedPositions = 500;
constexpr uint8_t kSkillSlots = 6;
// SetAttr clamps to these limits instead of refusing: 9 lives are stored as 5, while a value that
// goes through Fit throws when it is out of range.
constexpr int32_t kMaxLives = 5, kMaxAttr66 = 200, kMaxAttr69 = 570530;

// A value stored into a narrower field: outside its range it is the caller's
// fault, never wrapped.
template <class T>
T Fit(int64_t value, const char* what) {
  // The comparison runs in int64_t, so a negative int32_t stays negative and a large uint32_t
  // stays positive. For a uint8_t field, -1 throws instead of becoming 255 and 256 throws instead
  // of becoming 0.
  if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
    throw RangeFault(std::string("SetAttr: ") + what + " " + std::to_string(value) + " outside its field");
  return static_cast<T>(value);
}

// The kind alone does not give access to follower fields; code that needs them also tests the
// result of AsFollower.
bool IsFollower(const THuman& p) { return p.Kind == 4 || p.Kind == 24; }

// Pads with zeros to at least two digits and never cuts: 7 gives "07", 123 stays "123". The 16
// bytes hold any 32-bit int with its sign.
std::string TwoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2d", value);
  return text;
}

// A voice clip of the voice archives, played when it exists.
void PlayVoiceClip(const std::string& clip) {
  // Callers pass the bare clip number, so "1001" is looked up as "1001_bt91.ogg". A missing clip
  // is passed over in silence.
  const std::string file = clip + "_bt91.ogg";
  if (media::VoiceClipExists(file)) media::PlaySoundEffect(file);
}

void PlaySkillSound() { media::PlaySoundEffect("sound\\wav0150.wav"); }

// The skill's name and learned-table position; a skill the table does not
// know stops the change.
struct TSkillInfo {
  std::string Name;
  uint16_t Position = 0;
};
// Fit runs first, so an id above 65535 throws before the lookup. Index 0 means the table has no
// such skill, and missing tables throw the same way. Callers run this before they store anything,
// so a bad id leaves the person's skills unchanged.
TSkillInfo SkillInfo(uint32_t skillId) {
  const gamedb::TGameTables* tables = Tables();
  const uint16_t id = Fit<uint16_t>(skillId, "skill id");
  if (!tables || tables->Skill.IndexOf(id) == 0) throw RangeFault("SetAttr: unknown skill " + std::to_string(id));
  return {tables->Skill.NameOf(id), tables->Skill.Word97Of(id)};
}

// The partner row 1..10 of the local player whose NPC has the skill; its name.
std::string PartnerNameWithSkill(uint16_t skillId) {
  // Rows are searched upwards and the first match wins, so of two partners with the skill the
  // lower row gives its name. With no match, or without tables, the result is empty.
  const gamedb::TGameTables* tables = Tables();
  for (int row = 1; row <= 10; ++row) {
    seams::PlayerPartners& partners = base::Service<seams::PlayerPartners>();
    const auto partner = partners.Partner(row);
    if (partner && tables && tables->Npc.SkillSlotOf(partner->NpcId, skillId) != 0) return partners.PartnerName(row);
  }
  return {};
}

// The active partner chooses the voice: "20" + its NPC byte 110, else "30" +
// that byte's class.
std::string ActivePartnerVoice() {
  // An empty active row leaves the NPC number at 0, which is still looked up. Byte 110 of 7 gives
  // "2007"; a zero byte with class 3 gives "3003". Without tables the answer is "3000".
  seams::PlayerPartners& partners = base::Service<seams::PlayerPartners>();
  seams::PlayerSkills& skills = base::Service<seams::PlayerSkills>();
  const auto partner = partners.Partner(skills.ActivePartnerNo());
  const uint16_t npc = partner ? partner->NpcId : 0;
  const gamedb::TGameTables* tables = Tables();
  if (!tables) return "3000";
  const uint8_t byte110 = gamedb::NpcByte110Of(tables->Npc, npc);
  return byte110 != 0 ? "20" + TwoDigits(byte110) : "30" + TwoDigits(gamedb::NpcByte110Class(tables->Npc, npc));
}

}  // namespace

// Reading does not mirror writing. Codes 41 to 45 are computed here although SetAttr stores sent
// values under them, and codes such as 48, 49, 64, 207 and 210 can be set but read back as 0. A
// caller cannot tell an unknown code from a stored zero.
int32_t THuman::GetAttr(uint8_t code) const {
  switch (code) {
    case 24:
      return Attr24;
    case 25:
      return Hp;
    case 26:
      return Sp;
    case 27:
      return Stat27;
    case 28:
      return Stat28;
    case 29:
      return Stat29;
    case 30:
      return Stat30;
    case 31:
      return Attr31;
    case 33:  // wisdom: stored by code 33, so it reads back by it
      return Stat33;
    case 35:
      return Level;
    case 36:
      return Attr36;
    case 37:
      return Attr37;
    case 38:
      return Attr38;
    case 39:
      return Rebirths;
    case 40:
      // Each rebirth counts as 100 levels: level 35 with 2 rebirths gives 235. This total has no
      // field of its own, and SetAttr ignores code 40.
      return Level + 100 * Rebirths;
    case 41:
      // The groups run 1 to 5 with the codes, but the stats and bonuses do not run in step: 43
      // pairs Stat27 with Equip215, 44 Stat33 with Equip216, 45 Stat30 with Equip214.
      return DerivedAttr(1, Stat28, Equip210);
    case 42:
      return DerivedAttr(2, Stat29, Equip211);
    case 43:
      return DerivedAttr(3, Stat27, Equip215);
    case 44:
      return DerivedAttr(4, Stat33, Equip216);
    case 45:
      return DerivedAttr(5, Stat30, Equip214);
    case 62:
      return Attr62;
    case 63:
      // The field is unsigned, so a value above 2147483647 comes back negative; the cast in
      // SetAttr turns it into the same bits again.
      return static_cast<int32_t>(Attr63);
    case 65:
      return Lives;
    case 66:
      return Attr66;
    case 67:
      return Attr67;
    case 68:
      return Attr68;
    case 69:
      return Attr69;
    case 102:
      return Attr102;
    case 205:
      return MaxHp;
    case 206:
      return MaxSp;
    default:
      return 0;
  }
}

// A weighted sum: coefficient 1 belongs to the stat, 2 to the total level, 3 to the equipment
// bonus. If they were 2, 0.5 and 1, a stat of 40, total level 236 and bonus 10 would give 80 + 118
// + 10 = 208. Without tables the answer is 0.
int32_t THuman::DerivedAttr(int group, int32_t value, int32_t bonus) const {
  const gamedb::TGameTables* tables = Tables();
  if (!tables) return 0;
  const gamedb::TFormula& f = tables->Formula;
  const double sum = GetAttr(40) * f.AttributeCoefficient(group, 2) + value * f.AttributeCoefficient(group, 1) +
                     bonus * f.AttributeCoefficient(group, 3);
  // A large negative bonus can pull the sum below zero; the result stops at 0.
  return std::max(0, base::RoundHalfUp(sum));
}

// Both are added to the formula; the base and the bonus go in as one sum.
void THuman::RecomputeMaxHp(int32_t totalLevel) {
  // Without tables MaxHp keeps its old value. Only the maximum is written here; Hp itself is not
  // touched.
  const gamedb::TGameTables* tables = Tables();
  if (!tables) return;
  MaxHp = Fit<uint16_t>(tables->Calculator.FormulaValueA(totalLevel, Stat29, HpBase + int32_t{Bonus48}, 0), "MaxHp");
}

void THuman::RecomputeMaxSp(int32_t totalLevel) {
  const gamedb::TGameTables* tables = Tables();
  if (!tables) return;
  MaxSp = Fit<uint16_t>(tables->Calculator.FormulaValueB(totalLevel, Stat33, SpBase + int32_t{Bonus49}, 0), "MaxSp");
}

void THuman::SetAttr(uint8_t code, int32_t value, uint32_t extra) {
  const int32_t total = GetAttr(40);  // before the change
  switch (code) {
    case 24:
      Attr24 = Fit<uint8_t>(value, "attribute 24");
      break;
    case 25:
    case 26: {
      // Applies to the local player and to followers whose owner slot is 0. Health or spirit
      // changes of other persons leave the pending recovery alone.
      if (Kind == 1 || (IsFollower(*this) && OwnerSlotIsLocal()))
        base::Service<seams::MainForm>().ClearRecoveryPending();
      // The 65535 cap comes before the maximum.
      const uint16_t most = code == 25 ? MaxHp : MaxSp;
      const uint16_t v = value < 0 ? 0 : value > 65535 ? 65535 : value > most ? most : static_cast<uint16_t>(value);
      (code == 25 ? Hp : Sp) = v;
      break;
    }
    case 27:
    case 28:
    case 29:
    case 30: {
      // The range check comes before the store, so a value outside 0 to 65535 throws with the old
      // stat still in place and no refresh requested.
      const uint16_t v = Fit<uint16_t>(value, "base value");
      (code == 27 ? Stat27 : code == 28 ? Stat28 : code == 29 ? Stat29 : Stat30) = v;
      base::Service<seams::PlayerScene>().RefreshAttrRegression();
      break;
    }
    case 31:
      Attr31 = Fit<uint8_t>(value, "attribute 31");
      break;
    case 33:
      // The store has to come first, because RecomputeMaxSp reads Stat33 from the field. The same
      // order holds for the bonus and base cases below.
      Stat33 = Fit<uint16_t>(value, "attribute 33"), RecomputeMaxSp(total);
      break;
    case 49:
      Bonus49 = Fit<int16_t>(value, "attribute 49"), RecomputeMaxSp(total);
      break;
    case 208:
      // The base is kept at full int32_t width; only the maximum computed from it has to fit 16
      // bits.
      SpBase = value, RecomputeMaxSp(total);
      break;
    case 48:
      Bonus48 = Fit<int16_t>(value, "attribute 48"), RecomputeMaxHp(total);
      break;
    case 207:
      HpBase = value, RecomputeMaxHp(total);
      break;
    case 35:
      Level = Fit<uint8_t>(value, "level");
      // The status display and the item level cache follow the local player only, so another
      // person's level change does not disturb them.
      if (Kind == 1) {
        base::Service<seams::Hud>().MarkStatusRefresh();
        base::Service<seams::Items>().ClearRoleLevelCache();
      }
      RecomputeMaxHp(total);
      RecomputeMaxSp(total);
      break;
    case 36:
      Attr36 = value;
      break;
    case 37:
      Attr37 = Fit<uint16_t>(value, "attribute 37");
      break;
    case 38: {
      const uint16_t v = Fit<uint16_t>(value, "attribute 38");
      // Compared with the old value, so this must stay above the store. Only a rise touches the
      // flash; an equal or lower value just replaces the field.
      if (v > Attr38) base::Service<seams::Hud>().SetStatusButtonFlash(false);
      Attr38 = v;
      break;
    }
    case 39:
      Rebirths = Fit<uint8_t>(value, "rebirths");
      break;
    case 41:
    case 42:
    case 43:
    case 44:
    case 45:
      // Codes 41 to 45 land in Sent[0] to Sent[4], so 43 goes to Sent[2]. GetAttr does not read
      // them back; it computes those codes.
      Sent[code - 41] = Fit<uint16_t>(value, "sent value");
      break;
    case 51:
      Attr51 = static_cast<uint32_t>(value);
      break;
    case 52:
      Attr52 = static_cast<uint32_t>(value);
      break;
    case 54:
      Attr54 = static_cast<uint32_t>(value);
      break;
    case 57:
      Attr57 = static_cast<uint32_t>(value);
      break;
    case 62:
      Attr62 = Fit<uint8_t>(value, "attribute 62");
      break;
    case 63:
      Attr63 = static_cast<uint32_t>(value);
      break;
    case 64:
      // Attr64 belongs to the follower type, so both the cast and the kind must agree. For anyone
      // else the value is dropped without even a range check.
      if (auto* follower = AsFollower(this); follower && IsFollower(*this))
        follower->Attr64 = Fit<uint8_t>(value, "attribute 64");
      break;
    case 65:
      // Clamped before the cast, so the narrowing loses nothing, and SetLives works out its notice
      // from the clamped number.
      SetLives(static_cast<uint8_t>(std::clamp(value, 0, kMaxLives)));
      break;
    case 66:
      Attr66 = static_cast<uint16_t>(std::clamp(value, 0, kMaxAttr66));
      break;
    case 67:
      Attr67 = Fit<uint8_t>(value, "attribute 67");
      break;
    case 68:
      Attr68 = Fit<uint8_t>(value, "attribute 68");
      break;
    case 69:
      Attr69 = std::clamp(value, 0, kMaxAttr69);
      break;
    case 102:
      Attr102 = Fit<uint8_t>(value, "attribute 102");
      break;
    case 110:
      // For codes 110 and 111 extra carries the skill id and value the new level or skill value.
      SetSkillLevel(extra, value);
      break;
    case 111:
      SetSkillValue(extra, value);
      break;
    case 205:
      MaxHp = Fit<uint16_t>(value, "MaxHp");
      // A lowered maximum pulls the current value down with it: Hp 500 under a new maximum of 300
      // becomes 300. A raised maximum leaves Hp where it is.
      Hp = std::min(Hp, MaxHp);
      break;
    case 206:
      MaxSp = Fit<uint16_t>(value, "MaxSp");
      Sp = std::min(Sp, MaxSp);
      break;
    case 210:
      Equip210 = value, Equip210b = extra;
      break;
    case 211:
      Equip211 = value, Equip211b = extra;
      break;
    case 214:
      Equip214 = value, Equip214b = extra;
      break;
    case 215:
      // The checked field goes first: an extra outside 0 to 255 throws before Equip215 changes, so
      // the pair stays consistent.
      Equip215b = Fit<uint8_t>(extra, "extra of 215"), Equip215 = value;
      break;
    case 216:
      Equip216 = value;
      break;
    default:
      break;
  }
}

// Owner slot 0 stands for the local player. A person who is not a follower answers false.
bool THuman::OwnerSlotIsLocal() const {
  const auto* follower = AsFollower(this);
  return follower && follower->OwnerSlot == 0;
}

// The new number is stored last because the notice compares it with the old one. While LocalFights
// answers true the notice is skipped, but the store still happens.
void THuman::SetLives(uint8_t lives) {
  if (!steady::LocalFights()) {
    const bool down = lives < Lives;
    const std::string phrase = base::Big5Text(down ? " 生命數 下降 " : " 生命數 上升 ");
    const int change = down ? Lives - lives : lives - Lives;
    // The cut applies before the digits are appended, so a long name shortens the text but never
    // the number. Going from 5 lives to 3 appends "2".
    widgets::NoticeBoxes().ShowText(base::CutForDisplay(Name + phrase, kLivesTextBytes) + std::to_string(change),
                                    kLivesNoticeMs);
  }
  Lives = lives;
}

// The level's range and the skill are checked before the kind is looked at, so a bad level or id
// throws even for a person whose skills are not kept here.
void THuman::SetSkillLevel(uint32_t skillId, int32_t value) {
  const uint8_t level = Fit<uint8_t>(value, "skill level");
  const TSkillInfo skill = SkillInfo(skillId);
  // The cast cannot lose bits: SkillInfo has already thrown for an id above 65535.
  const uint16_t id = static_cast<uint16_t>(skillId);
  if (Kind == 1) {
    if (skill.Position > kLearnedPositions)
      throw RangeFault("SetAttr: learned-table position " + std::to_string(skill.Position) + " above 500");
    seams::PlayerSkills& skills = base::Service<seams::PlayerSkills>();
    // Read before the write below, since the old level decides whether there is a notice and which
    // one.
    const uint8_t old = skills.LearnedSkillLevel(skill.Position);
    skills.SetLearnedSkillLevel(skill.Position, level);
    // Only a rise is announced: 0 to 1 reads as a skill learned, 3 to 4 as a level gained. An
    // equal or lower level is stored silently, and the skill windows are refreshed in every case.
    if (level > old) {
      const std::string text =
          old != 0 ? base::Big5Text("技能[ ") + skill.Name + base::Big5Text(" ]等級上昇為: ") + std::to_string(level)
                   : base::Big5Text("學會技能: ") + skill.Name;
      widgets::NoticeBoxes().ShowText(text, kSkillNoticeMs);
      PlaySkillSound();
      const TSpritePerson* local = SpriteWorld().LocalPlayer();
      // These two switches silence only the voice; the notice and the skill sound have already
      // gone out.
      if (NoVoice == 0 && Silent == 0)
        PlayVoiceClip("10" + TwoDigits(gamedb::SexOfBody(local ? local->BodyKind : BodyKind)));
    }
    base::Service<seams::Fight>().RefreshSkillWindows();
  } else if (auto* follower = AsFollower(this); follower && IsFollower(*this)) {
    // Followers keep their levels in their own slots, not in the learned table. The slot is
    // checked before it indexes Skills.
    const uint8_t slot = follower->SkillSlotOf(id);
    if (slot > kSkillSlots) throw RangeFault("SetAttr: skill slot " + std::to_string(slot) + " above 6");
    const uint8_t old = follower->Skills[slot].Level;
    follower->Skills[slot].Level = level;
    if (level > old) {
      const std::string partner = PartnerNameWithSkill(id) + base::Big5Text("的");
      const std::string text = old != 0 ? partner + base::Big5Text("技能[ ") + skill.Name +
                                              base::Big5Text(" ]等級上昇為: ") + std::to_string(level)
                                        : partner + base::Big5Text("學會技能: ") + skill.Name;
      widgets::NoticeBoxes().ShowText(text, kSkillNoticeMs);
      PlaySkillSound();
      if (NoVoice == 0 && Silent == 0) PlayVoiceClip(ActivePartnerVoice());
    }
  }
}

// Takes the same two routes as SetSkillLevel, but stores quietly: no notice, sound, voice or
// window refresh.
void THuman::SetSkillValue(uint32_t skillId, int32_t value) {
  const TSkillInfo skill = SkillInfo(skillId);
  if (Kind == 1) {
    if (skill.Position > kLearnedPositions)
      throw RangeFault("SetAttr: learned-table position " + std::to_string(skill.Position) + " above 500");
    base::Service<seams::PlayerSkills>().SetLearnedSkillValue(skill.Position, static_cast<uint32_t>(value));
  } else if (auto* follower = AsFollower(this); follower && IsFollower(*this)) {
    const uint8_t slot = follower->SkillSlotOf(static_cast<uint16_t>(skillId));
    if (slot > kSkillSlots) throw RangeFault("SetAttr: skill slot " + std::to_string(slot) + " above 6");
    follower->Skills[slot].Value = static_cast<uint32_t>(value);
  }
}

}  // namespace actors
