/*
 * Composes the short Big5 texts that stand beside an item in the mall and in the cart. An effect
 * line starts by swapping the item for its display item, looks that up in the item table, and then
 * either takes a ready description or strings together stat changes and special phrases. The mall
 * and the cart run through the same composer and differ only in the TLineStyle they pass. Cutting
 * a line to its shown length is a separate, later step, so callers can keep the whole line as
 * well. Nothing is stored between calls apart from constant names.
 */
#include "shops/mall/mall_item_lines.h"

#include <array>
#include <utility>

#include "base/big5_text.h"
#include "base/text_cut.h"
#include "gamedb/items/item_table.h"
#include "gamedb/table_files/table_format.h"
#include "shops/mall/mall_manager.h"

namespace shops {
namespace {

namespace ItemOff = gamedb::ItemOffset;

constexpr uint16_t kNoEffect = 250;
// Effect values are stored with 100 added, so 100 itself means no change: 115 is written as +15
// and 90 as -10.
constexpr int32_t kMallItemLinesNoChange = 100;
constexpr uint16_t kLifeBottle = 34203, kHalfLifeBomb = 33053;
constexpr size_t kMallItemLinesShownBytes = 28, kCutBytes = 26, kPhraseStep = 18;

std::string EffectName(uint16_t kind) {
  static const std::array<std::pair<uint16_t, const char*>, 15> kNames = {{{25, "Hp"},
                                                                           {26, "Sp"},
                                                                           {36, "經驗值"},
                                                                           {64, "友好度"},
                                                                           {65, "生命數"},
                                                                           {66, "怒氣"},
                                                                           {100, "抗射擊力"},
                                                                           {207, "MaxHp"},
                                                                           {208, "MaxSp"},
                                                                           {210, "ATK"},
                                                                           {211, "DEF"},
                                                                           {214, "SPD"},
                                                                           {215, "MATK"},
                                                                           {216, "MDEF"},
                                                                           {217, "射擊力"}}};
  // A kind that is not in the table gives an empty name.
  for (const auto& [k, name] : kNames)
    if (k == kind) return base::Big5Text(name);
  return {};
}

struct TEffect {
  uint16_t Kind = 0;
  int32_t Value = 0;
};

std::array<TEffect, 2> EffectsOf(const gamedb::TFItem& items, uint16_t row) {
  return {{{items.Rows().U16(row, ItemOff::EffectKind1), items.Rows().I32(row, ItemOff::EffectValue1)},
           {items.Rows().U16(row, ItemOff::EffectKind2), items.Rows().I32(row, ItemOff::EffectValue2)}}};
}

// How a line lays out its extra phrases: the blanks fill up to the next
// multiple of Step bytes, at most so many before each phrase.
struct TLineStyle {
  size_t Step, BeforeCritical, BeforeSeal, BeforeWarning;
  bool Cart;
};
// A limit equal to the step never shortens the blanks, since at most step - 1 are needed. In the
// mall style only the 5 before the critical phrase has an effect; in the cart style the 7 and the
// 18 do.
constexpr TLineStyle kMallStyle{kPhraseStep, 5, kPhraseStep, kPhraseStep, false};
constexpr TLineStyle kCartStyle{22, 7, 22, 18, true};

// ", ", then blanks up to the next multiple of the step (at most `most`), then the phrase.
void AppendPhrase(std::string& text, const std::string& phrase, size_t step, size_t most) {
  if (!text.empty()) text += ", ";
  // With "Hp+15" and ", " the text is 7 bytes, so a step of 18 asks for 11 blanks: a limit of 18
  // starts the phrase at byte 18, a limit of 5 at byte 12. An empty text gets no blanks, so its
  // first phrase starts at byte 0.
  if (text.size() % step != 0) text.append(std::min(step - text.size() % step, most), ' ');
  text += phrase;
}

// Joins the two effects as name and signed change, for instance "ATK+15, DEF-5" for stored values
// of 115 and 95.
std::string StatChanges(const std::array<TEffect, 2>& effects, uint8_t type) {
  std::string text;
  for (const TEffect& e : effects) {
    // An empty entry (kind 0) says nothing, as one of kind 250.
    if (e.Kind == kNoEffect || e.Kind == 0) continue;
    const std::string name = EffectName(e.Kind);
    if (!text.empty() && !name.empty()) text += ", ";
    text += name;
    // The name is already written here, so an effect with a value of 100 shows as its bare name.
    if (e.Value == kMallItemLinesNoChange) continue;
    // Worked in 64 bits, because subtracting from a value near the lowest int32_t would overflow.
    const int64_t change = int64_t{e.Value} - kMallItemLinesNoChange;
    text += (change > 0 ? "+" : "") + std::to_string(change);
    if ((type == 113 && e.Kind == 36) || (type == 119 && e.Kind == 100)) text += "%";
  }
  return text;
}

}  // namespace

// A zero figure means there is none, and the item then stands for itself.
uint16_t DisplayItemOf(const gamedb::TFItem& items, uint16_t itemId) {
  const uint16_t figure = items.Word425IfClass17(itemId);
  return figure != 0 ? figure : itemId;
}

namespace {

// Name, effects, type and level come from the display item's row, while the bottle kind and the
// transfer flag are asked of the item id passed in. Keep the two ids apart when changing this.
std::string EffectLine(const gamedb::TFItem& items, uint16_t itemId, const TLineStyle& style) {
  const uint16_t shown = DisplayItemOf(items, itemId);
  const uint16_t row = items.IndexOf(shown);
  // Row 0 is the answer for an item the table does not hold, and its line stays empty.
  if (row == 0) return {};
  const uint16_t id = items.Rows().U16(row, ItemOff::Id);
  const std::array<TEffect, 2> effects = EffectsOf(items, row);
  const auto none = [](const TEffect& e) { return e.Kind == 0 || e.Kind == kNoEffect; };
  const std::string description = items.Rows().Text(row, ItemOff::Description);
  const bool lifeBottle = id == kLifeBottle && !style.Cart;
  const bool bottle = items.BottleKindOf(itemId) != 0;
  std::string text;
  // Two empty effects leave nothing to compose, so the description serves as the line. The life
  // bottle takes its fixed text in the mall even when it has effects.
  if ((none(effects[0]) && none(effects[1])) || lifeBottle) {
    text = lifeBottle ? base::Big5Text("可讓夥伴生命(Life)值+1") : description;
  } else if (bottle && !style.Cart) {
    text = description;
  } else {
    const uint8_t type = items.Rows().U8(row, ItemOff::Type);
    // A bottle gets this far only in the cart, where its stat changes are left out but the phrases
    // below may still apply. The bomb has its own sentence instead of stat changes.
    if (id != kHalfLifeBomb && !bottle) text = StatChanges(effects, type);
    const uint8_t level = items.Rows().U8(row, ItemOff::Level);
    // The chance grows by 2 per level from a base of 10: level 5 gives 20%. Level 0 shows no
    // phrase.
    if (type == 137 && level != 0)
      AppendPhrase(text, base::Big5Text("具") + std::to_string(2 * level + 10) + "%" + base::Big5Text("爆擊可能"),
                   style.Step, style.BeforeCritical);
    if (type == 145) {
      std::string phrase;
      // StatChanges skips kind 250, so this is where its value appears: 130 becomes 30%. The first
      // entry that fits wins.
      for (const TEffect& e : effects)
        if (e.Kind == kNoEffect && e.Value > kMallItemLinesNoChange) {
          phrase = base::Big5Text("具") + std::to_string(int64_t{e.Value} - kMallItemLinesNoChange) + "%" +
                   base::Big5Text("抗封印效果");
          break;
        }
      AppendPhrase(text, phrase, style.Step, style.BeforeSeal);
    }
    if (id == 33052 || id == 33055)
      AppendPhrase(text, base::Big5Text("不可轉讓，不可對玩家使用"), style.Step, style.BeforeWarning);
    if (id == kHalfLifeBomb)
      AppendPhrase(text, base::Big5Text("丟向敵人使其生命值減少一半，不可轉讓，不可對玩家使用"), style.Step,
                   style.BeforeWarning);
  }
  // Put in front after the phrases are laid out, so their steps are counted from the start of the
  // text without this prefix.
  if (!style.Cart && (items.FlagsOf(itemId) & 2) != 0) text = base::Big5Text("(此物不可轉讓交易)") + text;
  return text;
}

}  // namespace

std::string MallEffectLine(const gamedb::TFItem& items, uint16_t itemId) {
  return EffectLine(items, itemId, kMallStyle);
}

std::string CartEffectLine(const gamedb::TFItem& items, uint16_t itemId) {
  return EffectLine(items, itemId, kCartStyle);
}

bool EffectLineCut(const std::string& line) { return line.size() > kMallItemLinesShownBytes; }

// The cut leaves 26 bytes at most and ".." adds two, so the result stays within the 28 bytes that
// are shown whole.
std::string ShownEffectLine(const std::string& line) {
  return EffectLineCut(line) ? base::CutForDisplay(line, kCutBytes) + ".." : line;
}

TMallRowLines MallRowLines(const gamedb::TFItem& items, const TMallEntry& entry, int32_t playerLevel) {
  TMallRowLines lines;
  const uint16_t shown = DisplayItemOf(items, entry.ItemId);
  const uint16_t row = items.IndexOf(shown);
  // An unknown item or one without a duration counts as 0 uses, which leaves the text empty.
  const uint16_t uses = row != 0 && items.HasDuration(shown) ? items.Rows().U16(row, ItemOff::Duration) : 0;
  if (uses > 0) lines.Uses = "(" + std::to_string(uses) + base::Big5Text("次)");
  // Categories 2 to 4 show a pack size and return here, so they never get a level line.
  if (entry.Category >= 2 && entry.Category <= 4) {
    if (items.CanBePlaced(entry.ItemId)) lines.Pack = "(" + std::to_string(entry.Pack) + base::Big5Text("個)");
    return lines;
  }
  // An unknown item requires level 0, so no player of level 0 or above sees a limit for it.
  const uint8_t required = row != 0 ? items.Rows().U8(row, ItemOff::Byte113) : 0;
  if (playerLevel < required) lines.LevelLimit = base::Big5Text("需求等級:") + std::to_string(required);
  return lines;
}

}  // namespace shops
