/*
 * Builds the texts that a good on sale in a house shows: its name with upgrade marks, and one line
 * of description. Both are worked out afresh on each call from the good's item data and its row in
 * the item table. The description gathers its parts in a fixed order, from attributes through
 * limits, uses or condition and expiry to the item's own text, and joins them with spaces.
 */
#include "housing/stalls/goods_description.h"

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/big5_text.h"
#include "base/text_cut.h"
#include "gamedb/items/item_description.h"
#include "gamedb/items/item_table.h"
#include "gamedb/screen/draw_helpers.h"
#include "gamedb/table_files/table_format.h"
#include "housing/stalls/stall_goods.h"

namespace housing {
namespace {

namespace ItemOff = gamedb::ItemOffset;

constexpr int32_t kNoEffect = 250;
constexpr uint16_t kUseCountWord = 423, kHoursWord = 421, kLevelLimit = 113;
constexpr int32_t kOwnTextBytes = 66;

// The labels the description knows; another code prints its value alone.
std::string Label(int32_t code) { return gamedb::AttributeName(code, gamedb::kGoodsLabelKinds); }

// A level beyond the bonus table gives 0 instead of reading past its end.
int32_t EnhanceBonus(uint8_t level) {
  return level < gamedb::kStrengthenBonus.size() ? gamedb::StrengthenBonus(level) : 0;
}

}  // namespace

// Puts the serial together lowest byte first: the bytes 34 12 00 00 in hex give 0x1234.
uint32_t GoodSerial(const TStallInFurItem& good) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(good.DataByte(kGoodSerialByte + i)) << (8 * i);
  return v;
}

std::string GoodName(const gamedb::TFItem& items, const TStallInFurItem& good, bool enhancement) {
  const uint16_t id = static_cast<uint16_t>(good.ItemId);
  const uint8_t kind = items.KindOf(id);
  std::string name = items.NameOf(id);
  const uint8_t refine = good.DataByte(kGoodRefineByte), level = good.DataByte(kGoodEnhanceByte);
  // Kind 3 with refinement 4, level 2 and wear 100 ends in "+4+強2"; kind 6 can get only the second
  // mark.
  if (kind >= 1 && kind <= 5 && refine > 0) name += "+" + std::to_string(refine);
  if (enhancement && kind >= 1 && kind <= 6 && level > 0 && good.DataByte(kGoodDurabilityByte) < kBrokenWear)
    name += "+" + base::Big5Text("強") + std::to_string(level);
  return name;
}

std::string GoodDescription(const gamedb::TFItem& items, const TStallInFurItem& good, double serverNow) {
  const uint16_t id = static_cast<uint16_t>(good.ItemId);
  const uint16_t row = items.IndexOf(id);
  // Row 0 stands for an item the table does not know, so the description stays empty.
  if (row == 0) return {};
  const auto& rows = items.Rows();
  const uint8_t kind = items.KindOf(id), itemClass = items.ClassOf(id);
  const bool kind1to6 = kind >= 1 && kind <= 6;
  const uint8_t wear = good.DataByte(kGoodDurabilityByte);
  const uint8_t refine = good.DataByte(kGoodRefineByte), level = good.DataByte(kGoodEnhanceByte);
  const uint16_t stone = static_cast<uint16_t>(good.DataByte(kGoodStoneByte) | good.DataByte(kGoodStoneByte + 1) << 8);
  const bool inlaid = kind1to6 && stone != 0 && items.IsClass52Or54(stone);
  const std::array<int32_t, 2> codes = {rows.U16(row, ItemOff::EffectKind1), rows.U16(row, ItemOff::EffectKind2)};
  const std::array<int32_t, 2> values = {rows.I32(row, ItemOff::EffectValue1), rows.I32(row, ItemOff::EffectValue2)};
  const std::string own = base::CutForDisplay(rows.Text(row, ItemOff::Description), kOwnTextBytes);
  if ((itemClass >= 20 && itemClass <= 22) || itemClass == 37 || itemClass == 38) return own;

  std::vector<std::string> parts;
  auto add = [&parts](std::string text) {
    if (!text.empty()) parts.push_back(std::move(text));
  };
  if (items.BottleKindOf(id) == 0) {
    // Effect values are stored with 100 as neutral. Refinement and enhancement are shared among
    // the bonus stats above 100, the inlay among all real effects above 100, hence two counts.
    int32_t qualifying = 0, counted = 0;
    for (size_t k = 0; k < 2; ++k) {
      qualifying += gamedb::IsBonusStat(codes[k], false) && values[k] > 100;
      counted += codes[k] != 0 && codes[k] != kNoEffect && values[k] > 100;
    }
    const int32_t refineBonus = kind >= 1 && kind <= 5 && refine > 0 ? gamedb::SharedBonus(refine, qualifying) : 0;
    const int32_t enhanceBonus = kind1to6 && level > 0 && wear < kBrokenWear
                                     ? gamedb::SharedStrengthenBonus(EnhanceBonus(level), qualifying)
                                     : 0;
    const int32_t inlayBonus = inlaid ? gamedb::SharedBonus(rows.U8(items.IndexOf(stone), ItemOff::Level), counted) : 0;
    const uint8_t modifier = good.DataByte(kGoodModifierByte);
    // The second effect's modifier is the low nibble, shifted into the high one; the cast drops
    // the bits pushed out, so 0x3A becomes 0xA0.
    const std::array<int32_t, 2> mods = {modifier ? gamedb::SignedNibble(modifier) : 0,
                                         modifier ? gamedb::SignedNibble(static_cast<uint8_t>(modifier << 4)) : 0};
    std::string attributes;
    for (size_t k = 0; k < 2; ++k) {
      if (values[k] == 0 || values[k] == 100 || codes[k] == kNoEffect) continue;
      // A value of 120 with modifier 3 prints ":+23", and 90 without one prints ":-10". The
      // upgrade bonuses follow as separate terms, for values above 100 only.
      const int64_t v = int64_t{values[k]} + mods[k] - 100;
      std::string text = Label(codes[k]) + (v < 0 ? ":-" + std::to_string(-v) : ":+" + std::to_string(v));
      if (codes[k] == 100) text += "%";
      if (values[k] > 100)
        for (int32_t bonus : {inlayBonus, refineBonus, enhanceBonus})
          if (bonus > 0) text += "+" + std::to_string(bonus);
      attributes += (attributes.empty() ? "" : ", ") + text;
    }
    add(attributes);
  }
  if (const uint8_t limit = rows.U8(row, kLevelLimit); limit != 0) add(base::Big5Text("限等") + std::to_string(limit));
  const bool uses = items.HasDuration(id);
  if (uses) {
    // A use count of 0 divides by nothing: no count is shown.
    if (const uint16_t most = rows.U16(row, kUseCountWord); most != 0) {
      // Wear runs up to 250 and is split evenly over the uses. With 10 uses each takes 25, so wear
      // 100 leaves 6; rounding up keeps a use that has been started, so wear 249 still shows 1.
      const int64_t left = static_cast<int64_t>(std::ceil((250.0 - wear) / (250.0 / most)));
      add(itemClass == 11 ? base::Big5Text("彈數:") + std::to_string(left) + base::Big5Text("次")
                          : base::Big5Text("(次數:") + std::to_string(left) + base::Big5Text("次)"));
    }
  }
  if (kind1to6 && !uses) {
    add(gamedb::ConditionText(wear));
    if (inlaid) add(base::Big5Text("鑲入") + ":" + items.NameOf(stone));
  }
  const uint16_t hours = rows.U16(row, kHoursWord);
  const bool timed = kind >= 1 && kind <= 7 && hours > 0;
  if (timed) {
    double expiry = 0;
    // The expiry is a double stored as eight plain bytes, so it is copied out bytewise and not
    // read through a cast pointer.
    std::array<uint8_t, 8> raw{};
    for (size_t i = 0; i < raw.size(); ++i) raw[i] = good.DataByte(kGoodExpiryByte + i);
    std::memcpy(&expiry, raw.data(), raw.size());
    add(gamedb::TimeLimitText(hours, expiry, serverNow));
  }
  if (items.TypeOf(id) == 145) add(base::Big5Text("(抗封印效果:") + std::to_string(int64_t{values[0]} - 100) + "%)");
  if ((kind1to6 && items.TypeOf(id) == 138) || uses || timed) add(own);
  // The own text stands in when no part was added, so an item without attributes or limits still
  // shows something.
  if (parts.empty()) return own;
  std::string text = parts[0];
  for (size_t i = 1; i < parts.size(); ++i) text += " " + parts[i];
  return text;
}

}  // namespace housing
