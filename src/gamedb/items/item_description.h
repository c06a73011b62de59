#pragma once
// What every item description shares: the attribute labels, which effects
// earn the refine, strengthen and inlay bonuses and how two effects split
// them, the condition by wear, the time left of a time-limited item, and the
// attribute line the enhancement window previews. Texts are Big5.
#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace gamedb {

class TFItem;

// The strengthening bonus of levels 0..10.
inline constexpr std::array<int32_t, 11> kStrengthenBonus{0, 2, 4, 6, 8, 10, 12, 14, 18, 24, 32};
// The bonus of a strengthen level; RangeFault above 10.
int32_t StrengthenBonus(int32_t Level);

// The kinds each window labels. Item effects: the enhancement preview, the
// stall and furniture goods, the hot keys, auto-play.
inline constexpr int32_t kEffectLabelKinds[] = {25, 26, 64, 100, 207, 208, 210, 211, 214, 215, 216, 217};
// The shop goods' stat column: the effects without friendship.
inline constexpr int32_t kGoodsLabelKinds[] = {25, 26, 100, 207, 208, 210, 211, 214, 215, 216, 217};
// The hover box: every kind an item names.
inline constexpr int32_t kPopInfoLabelKinds[] = {25,  26,  36,  64,  65,  66,  67,  100,
                                                 207, 208, 210, 211, 214, 215, 216, 217};
// The short name of an attribute kind ("Hp", "ATK", "射擊力"); empty for a
// kind outside Known.
std::string AttributeName(int32_t Kind, std::span<const int32_t> Known = kEffectLabelKinds);

// An effect of this kind earns the bonuses when its value is above 100. The
// shooting power (217) counts only where the window's rule says so.
bool IsBonusStat(int32_t Kind, bool ShootingCounts);
// A refine, inlay or set bonus over the item's earning effects: twice the
// bonus for one, the bonus for two, none otherwise.
int32_t SharedBonus(int32_t Bonus, int32_t EarningEffects);
// The strengthen bonus over the earning effects: whole for one, half each for
// two, none otherwise.
int32_t SharedStrengthenBonus(int32_t Bonus, int32_t EarningEffects);

// "狀況:完好" below wear 150, "堪用" below 200, "耗損" below 250, else "毀壞".
std::string ConditionText(uint8_t Wear);

// How a window writes the time left.
struct TTimeLimitStyle {
  bool Parenthesised = true;  // "(時效:2天)"; else "時效: 2天"
  bool SaysBroken = true;     // a period run out reads "已損壞", else "1小時內"
};
// The time left of a period of Hours hours that began at Start (a date-time
// in days), seen at Now: days and hours, the whole period while Start lies
// ahead, "1小時內" under an hour. A start no clock can hold counts as far away.
std::string TimeLimitText(int32_t Hours, double Start, double Now, TTimeLimitStyle Style = {});

// The attribute line of an enhanced item as the enhancement window previews
// it. Element 0 of every array stays empty; 1 and 2 are the item's effects.
struct rStrItemAttr {
  std::string Text;
  std::array<std::string, 3> EffectTexts;
  std::array<int32_t, 3> EffectValues{};  // with adjustment and bonuses
  std::array<int32_t, 3> EffectKinds{};
  std::array<int32_t, 3> RawValues{};  // stored value minus 100
  std::array<int32_t, 3> Adjustments{};
  int32_t RefineBonus = 0;
  int32_t GemBonus = 0;
  int32_t StrengthenBonus = 0;
};

// Fills Attr for the item at the given refine level, strengthen level
// (0..10; RangeFault above), adjustment byte and gem. Text and the texts of
// the effects it handles are rebuilt. Also known as ItemAttributeTexts.
void ItemAttrText(const TFItem& Items, uint16_t ItemId, int32_t RefineLevel, int32_t StrengthenLevel,
                  rStrItemAttr& Attr, uint8_t AdjustByte, uint16_t GemItemId);

}  // namespace gamedb
