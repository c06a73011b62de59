/*
 * Turns an item's stored numbers into the texts and values its descriptions show. ItemAttrText
 * reads the item's row, counts how many of its two effects earn a bonus, splits each bonus by that
 * count and then writes the line and the values per effect. The helpers keep no state; results go
 * to the caller's record. Stored effect values are centred on 100, so 112 reads as +12 and 100 as
 * no change.
 */
#include "gamedb/items/item_description.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/big5_text.h"
#include "base/semantics.h"
#include "gamedb/items/item_table.h"
#include "gamedb/screen/draw_helpers.h"
#include "gamedb/table_files/table_format.h"

namespace gamedb {
namespace {

// An effect of this kind gets no text or value and does not count towards the inlay split.
constexpr int32_t kDescriptionNoEffect = 250;
constexpr int32_t kDescriptionPercentKind = 100;
constexpr int32_t kShootingKind = 217;
// Hours past any clock: a start no date-time holds stays countable.
constexpr double kDescriptionFarHours = 1e12;

constexpr std::pair<int32_t, const char*> kAttributeLabels[] = {
    {25, "Hp"},     {26, "Sp"},        {36, "經驗值"}, {64, "友好度"}, {65, "生命數"}, {66, "怒氣"},
    {67, "疲勞度"}, {100, "抗射擊力"}, {207, "MaxHp"}, {208, "MaxSp"}, {210, "ATK"},   {211, "DEF"},
    {214, "SPD"},   {215, "MATK"},     {216, "MDEF"},  {217, "射擊力"}};

constexpr int32_t kBonusStatKinds[] = {25, 26, 207, 208, 210, 211, 214, 215, 216};

}  // namespace

int32_t StrengthenBonus(int32_t Level) { return base::CheckedAt(kStrengthenBonus, Level); }

std::string AttributeName(int32_t Kind, std::span<const int32_t> Known) {
  // Known is checked first, so a kind with a label can still give an empty name: 36 does under the
  // default list.
  if (std::ranges::find(Known, Kind) == Known.end()) return {};
  for (const auto& [kind, label] : kAttributeLabels)
    if (kind == Kind) return base::Big5Text(label);
  return {};
}

bool IsBonusStat(int32_t Kind, bool ShootingCounts) {
  return std::ranges::find(kBonusStatKinds, Kind) != std::end(kBonusStatKinds) ||
         (ShootingCounts && Kind == kShootingKind);
}

int32_t SharedBonus(int32_t Bonus, int32_t EarningEffects) {
  // A bonus of 5 becomes 10 on a single earning effect, or 5 on each of two.
  return EarningEffects == 1 ? base::CheckedMul(Bonus, 2) : EarningEffects == 2 ? Bonus : 0;
}

int32_t SharedStrengthenBonus(int32_t Bonus, int32_t EarningEffects) {
  // The halving loses nothing for kStrengthenBonus, whose entries are all even: level 1 gives 2 to
  // one effect or 1 to each of two.
  return EarningEffects == 1 ? Bonus : EarningEffects == 2 ? Bonus / 2 : 0;
}

std::string ConditionText(uint8_t Wear) {
  const char* state = Wear < 150 ? "完好" : Wear < 200 ? "堪用" : Wear < 250 ? "耗損" : "毀壞";
  return base::Big5Text("狀況:") + base::Big5Text(state);
}

std::string TimeLimitText(int32_t Hours, double Start, double Now, TTimeLimitStyle Style) {
  // Start and Now are in days, hence the factor 24: a 48-hour period begun half a day ago has 48 -
  // 12 = 36 hours left, shown as 1 day and 12 hours.
  double left = Hours + (Start - Now) * 24;
  // The negated comparison also catches NaN, which then counts as long past. The bound keeps the
  // cast to int64_t in range.
  if (!(std::fabs(left) < kDescriptionFarHours)) left = left > 0 ? kDescriptionFarHours : -kDescriptionFarHours;
  const int64_t whole = static_cast<int64_t>(std::floor(left));
  int64_t days = whole / 24, hours = whole % 24;
  // A period that has not begun shows its whole length.
  if (days > 0 && left > Hours) {
    days = Hours / 24;
    hours = Hours % 24;
  }
  std::string middle;
  if (days > 0) middle += std::to_string(days) + base::Big5Text("天");
  if (hours > 0) middle += std::to_string(hours) + base::Big5Text("小時");
  // A period that has run out gives zero or negative parts, which the two tests above skip, so it
  // lands here as well as one in its last hour.
  if (days < 1 && hours < 1) middle = base::Big5Text(Style.SaysBroken && left <= 0 ? "已損壞" : "1小時內");
  if (!Style.Parenthesised) return base::Big5Text("時效: ") + middle;
  return base::Big5Text("(時效:") + middle + ")";
}

void ItemAttrText(const TFItem& Items, uint16_t ItemId, int32_t RefineLevel, int32_t StrengthenLevel,
                  rStrItemAttr& Attr, uint8_t AdjustByte, uint16_t GemItemId) {
  const auto& rows = Items.Rows();
  const uint16_t row = Items.IndexOf(ItemId);
  const uint8_t kind = rows.U8(row, ItemOffset::Kind);
  // Element 0 is filler, so that the indexes match the effect numbers 1 and 2.
  const int32_t kinds[3] = {0, rows.U16(row, ItemOffset::EffectKind1), rows.U16(row, ItemOffset::EffectKind2)};
  const int32_t stored[3] = {0, rows.I32(row, ItemOffset::EffectValue1), rows.I32(row, ItemOffset::EffectValue2)};
  const auto count = [&](auto counts) { return int{counts(1)} + int{counts(2)}; };
  const int positiveStats = count([&](int i) { return IsBonusStat(kinds[i], true) && stored[i] > 100; });

  Attr.Text.clear();
  Attr.RefineBonus = Attr.StrengthenBonus = Attr.GemBonus = 0;
  if (kind >= 1 && kind <= 5 && RefineLevel > 0) Attr.RefineBonus = SharedBonus(RefineLevel, positiveStats);
  if (kind >= 1 && kind <= 6 && StrengthenLevel > 0)
    Attr.StrengthenBonus = SharedStrengthenBonus(StrengthenBonus(StrengthenLevel), positiveStats);
  if (kind >= 1 && kind <= 6 && GemItemId != 0) {
    const uint16_t gem = Items.IndexOf(GemItemId);
    const uint8_t gemClass = rows.U8(gem, ItemOffset::Class);
    if (gem != 0 && (gemClass == 52 || gemClass == 54)) {
      // This test is wider than the one for positiveStats: the kind need not be a bonus stat, so
      // the gem bonus can be split differently from the refine bonus.
      const int effects =
          count([&](int i) { return kinds[i] != 0 && kinds[i] != kDescriptionNoEffect && stored[i] > 100; });
      Attr.GemBonus = SharedBonus(rows.U8(gem, ItemOffset::Level), effects);
    }
  }
  // The adjustments start at 0 on every call: a record reused with adjust
  // byte 0 must not keep the adjustments of the item shown before.
  Attr.Adjustments = {};
  if (AdjustByte > 0) {
    // The high nibble adjusts effect 1. The shift moves the low nibble up for effect 2: byte 0x21
    // is passed as 0x21 and then as 0x10.
    Attr.Adjustments[1] = SignedNibble(AdjustByte);
    Attr.Adjustments[2] = SignedNibble(static_cast<uint8_t>(AdjustByte << 4));
  }

  for (int i = 1; i <= 2; ++i) {
    Attr.EffectKinds[i] = kinds[i];
    if (kinds[i] == kDescriptionNoEffect) continue;
    std::string& effectText = Attr.EffectTexts[i];
    effectText.clear();
    const std::string name = AttributeName(kinds[i]);
    if (!name.empty()) Attr.Text = i == 1 || Attr.Text.empty() ? name : Attr.Text + ", " + name;
    const int32_t v = stored[i];
    if (v == 0 || v == 100) continue;
    const int32_t d = base::CheckedSub(base::CheckedAdd(v, Attr.Adjustments[i]), int32_t{100});
    Attr.EffectValues[i] = d;
    if (d > 0) {
      Attr.Text += ":+" + std::to_string(d);
      effectText = "+" + std::to_string(d);
    } else if (d < 0) {
      // Widened before the negation, because the lowest int32_t has no positive counterpart.
      Attr.Text += ":-" + std::to_string(-int64_t{d});
      effectText = "-" + std::to_string(-int64_t{d});
    } else {
      Attr.Text += ":+0";
    }
    if (kinds[i] == kDescriptionPercentKind) Attr.Text += "%";
    Attr.RawValues[i] = base::CheckedSub(v, int32_t{100});
    // The stored value decides, before the adjustment: 105 with an adjustment of -7 shows -2 but
    // still receives the bonuses.
    if (Attr.RawValues[i] <= 0) continue;
    for (int32_t bonus : {Attr.RefineBonus, Attr.GemBonus, Attr.StrengthenBonus})
      Attr.EffectValues[i] = base::CheckedAdd(Attr.EffectValues[i], bonus);
    // The two texts order the bonuses differently, and this one leaves out strengthening. For a
    // stored 112 with refine 6, gem 4 and strengthen 2, the value is 24, the effect text "+12+6+4"
    // and the line ends ":+12+4+6+2".
    for (int32_t bonus : {Attr.RefineBonus, Attr.GemBonus})
      if (bonus != 0) effectText += "+" + std::to_string(bonus);
    for (int32_t bonus : {Attr.GemBonus, Attr.RefineBonus, Attr.StrengthenBonus})
      if (bonus != 0) Attr.Text += "+" + std::to_string(bonus);
  }
}

}  // namespace gamedb
