/*
 * Fixed tables for six careers and two series drive both the career texts and the look of a
 * preview figure. A preview is filled in order: Assign takes over a person and empties the hand,
 * then DressAs puts on the career's items and records the career; the reverse order would lose a
 * hand item just put on. The recorded career then selects the chosen pose, the description and the
 * bonus text. Strings are kept as UTF-8 and converted to Big5 when asked for.
 */
#include "player/careers/show_model.h"

#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "gamedb/game_tables.h"
#include "widgets/drawing/text_tips.h"

namespace player {
namespace {

// Row career - 1 belongs to a career, so career 5 is row 4. The description and bonus tables share
// this order and must change together with it.
constexpr TCareerRow kCareers[kCareerCount] = {
    {"殺手", 1, {22061, 21075, 23081, 24076, 10052}, 34}, {"武士", 1, {22102, 21129, 23107, 24071, 11055}, 34},
    {"騎士", 1, {22081, 21098, 23089, 24082, 12044}, 32}, {"智者", 2, {22088, 21112, 23085, 24076, 14052}, 42},
    {"牧師", 2, {22202, 21194, 23148, 24156, 14062}, 42}, {"先知", 2, {22203, 21195, 23149, 24157, 14105}, 42},
};

constexpr const char* kDescriptions[kCareerCount] = {
    "    "
    "攻擊是最好的防守，對力量執著的戰士們經過職業的洗禮後，強化了自身的攻擊能力而成為殺手。有效的擊殺敵人是他們的首要之"
    "務。在戰場上出手把敵方主將一次擊殺，往往會造成敵方士氣瓦解。",
    "    "
    "裝備了全身鐵甲的武士，雖然犧牲了敏捷力與攻擊速度，但卻能有效的防禦敵人的進攻，如銅牆鐵壁般的武士有著較高的生命力及"
    "戰鬥持久力，讓敵人在攻擊時倍感棘手。",
    "    "
    "擁有強大的移動速度與機動力是騎士的特性，騎術也是他們的強項之一，因此不需馬鞍也能夠馴服各種座騎。在戰場上騎士們擁有"
    "尊榮的地位同時也是部隊士氣的精神指標。",
    "    "
    "擅長於攻擊魔法的法師經過職業的洗禮後成為智者，更加強化了他們的魔法攻擊能力。除此之外智者擁有過人的謀略及沈著的應對"
    "，善於破解敵人的法術及策略更能廣泛應付戰鬥中各種狀況，因此智者往往是隊伍中不可或缺的要角。",
    "    心中擁有強大的信仰與意念，漸漸地演變成一群擁有深沉智慧的族群 "
    "-牧師。具有隔絕自己被各種能量侵擾的能力，因而更能確實地將自己的智慧轉變為具有抗性的實際能量，有效提昇戰鬥中的防禦"
    "力與持續力。",
    "    對於一切未發生的事都能預先洞察，制敵機先是他們特性。在敵人尚未行動之前，早就已經發動咒文攻勢，將敵人撂倒。",
};

// The bullets of each career's bonus; each is padded to a 44-byte line.
struct TBonus {
  // A nullptr ends the list: GetBonusText stops at the first one, so a bullet placed after a gap
  // would never show.
  const char* Bullets[3];
};
constexpr TBonus kBonuses[kCareerCount] = {
    {{"‧自身ATK點數(不含裝備)加一成", "‧遭反擊機率下降", "‧初階系列魔法能力微幅提昇"}},
    {{"‧自身DEF點數(不含裝備)加一成", "‧防禦力微幅提昇", nullptr}},
    {{"‧自身SPD點數(不含裝備及馬鞍)加一成", "‧騎乘獸寵時不需馬鞍即可微幅提昇敏捷", nullptr}},
    {{"‧自身MATK點數(不含裝備)加一成", "‧封印技能命中率微幅提昇", nullptr}},
    {{"‧自身MDEF點數(不含裝備)加一成", "‧強化MDEF抗封印特性", "‧強化MDEF對魔法及物理攻擊的防禦效果"}},
    {{"‧自身SPD點數(不含裝備及馬鞍)加一成", "‧魔法攻擊和封印技失敗率微幅下降", nullptr}},
};
constexpr std::size_t kBulletBytes = 44;

constexpr const char* kSeries[2] = {
    "  "
    "「戰士」相信力量就是征服的唯一手段，驍勇善戰的他們縱使面對危險與阻撓，依然充滿自信挺身向前，眼神中也不曾有絲毫的畏"
    "懼。",
    "  "
    "「法師」善於運用大自然的力量，輕易的控制自然界的微小元素成為他們的能量。他們吟唱咒文當作媒介召喚出強大的魔法，借大"
    "自然之力阻撓並摧毀敵人。",
};

constexpr uint8_t kShowModelHandSlot = 6;
constexpr uint8_t kResetLook = 4;
// The name label's box: blue text, the light-blue shade and a white frame.
constexpr TColor kLabelText = 0xFF0000, kLabelShade = 0xF98B3D, kLabelFrame = 0xFFFFFF;
constexpr int32_t kLabelLineHeight = 8;

}  // namespace

const TCareerRow* CareerRow(uint8_t career) {
  return career >= 1 && career <= kCareerCount ? &kCareers[career - 1] : nullptr;
}

std::string CareerName(uint8_t career) {
  const TCareerRow* row = CareerRow(career);
  return row ? base::Big5Text(row->Name) : std::string();
}

std::string SeriesDescription(int32_t series) {
  return series == 1 || series == 2 ? base::Big5Text(kSeries[series - 1]) : std::string();
}

TShowModel::TShowModel() : actors::THuman(-2) {
  SetAction(kIdlePose);
  MapX = MapY = -1;
}

void TShowModel::Wear(uint16_t itemId) {
  const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
  // Index 0 means the item is not in the table.
  if (!tables || tables->Item.IndexOf(itemId) == 0) return;
  const uint8_t part = tables->Item.KindOf(itemId);
  // The part becomes the index into MainEquip, so it must be within 1..6 before the write.
  if (part < 1 || part > kShowModelHandSlot) return;
  MainEquip[part].ItemId = itemId;
}

void TShowModel::Assign(const actors::THuman& other) {
  // The base copy must run first, because the clearing below works on what it leaves behind. Items
  // in slots 1..5 stay until Wear replaces them.
  actors::THuman::Assign(other);
  MainEquip[kShowModelHandSlot].ItemId = 0;
  for (uint8_t slot = 1; slot <= kShowModelHandSlot; ++slot) MainEquip[slot].ExtWordC = 0;
  LookPattern.fill(kResetLook);
}

void TShowModel::DressAs(uint8_t career) {
  const TCareerRow* row = CareerRow(career);
  if (!row) return;
  Name = base::Big5Text(row->Name);
  Career = career;
  // Nothing is taken off first: a slot that none of the five items fills keeps its earlier item.
  for (uint16_t item : row->Items) Wear(item);
}

void TShowModel::SetChosenPose() {
  const TCareerRow* row = CareerRow(Career);
  SetAction(row ? row->ChosenPose : kIdlePose);
}

std::string TShowModel::GetDescription() const {
  // The row check also guards the index, since career 0 would give -1.
  return CareerRow(Career) ? base::Big5Text(kDescriptions[Career - 1]) : std::string();
}

std::string TShowModel::GetBonusText() const {
  if (!CareerRow(Career)) return {};
  std::string text;
  for (const char* bullet : kBonuses[Career - 1].Bullets) {
    if (!bullet) break;
    std::string line = base::Big5Text(bullet);
    // A bullet of 8 double-byte characters has 16 bytes and gets 28 spaces. The test keeps the
    // unsigned subtraction from wrapping on a longer line.
    if (line.size() < kBulletBytes) line.append(kBulletBytes - line.size(), ' ');
    text += line;
  }
  return text;
}

void TShowModel::DrawNameLabel() {
  widgets::DrawTextBox(ScreenX - 20, ScreenY + 11, Name, static_cast<uint8_t>(Name.size()), kLabelLineHeight,
                       kLabelText, kLabelShade, kLabelFrame);
}

}  // namespace player
