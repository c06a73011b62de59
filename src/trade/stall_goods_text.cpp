/*
 * Turns one goods record and its item table row into a name suffix and a one-line description. The
 * bonuses for refine, enhancement and inlay are worked out first, since the effect line shows them
 * behind the values they raise. The pieces of the description are gathered by number in line, with
 * on telling which of them the item may show, and the last loop joins them.
 */
#include "trade/stall_goods_text.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "base/big5_text.h"
#include "base/semantics.h"
#include "base/text_cut.h"
#include "gamedb/items/item_description.h"
#include "gamedb/items/item_table.h"
#include "gamedb/screen/draw_helpers.h"
#include "gamedb/table_files/table_format.h"

namespace trade {
namespace {

using gamedb::ItemOffset::Class;
using gamedb::ItemOffset::EffectKind1;
using gamedb::ItemOffset::EffectKind2;
using gamedb::ItemOffset::EffectValue1;
using gamedb::ItemOffset::EffectValue2;

constexpr uint16_t kSkippedEffect = 250;

std::string Signed(int32_t n) {
  return n < 0 ? ":-" + std::to_string(-static_cast<int64_t>(n)) : ":+" + std::to_string(n);
}

}  // namespace

std::optional<StallGoodsTexts> StallGoodsText(const gamedb::TFItem& items, const net::StallGoods::Goods& goods,
                                              double serverNow) {
  // Row 0 stands for an id that is not in the table.
  const uint16_t row = items.IndexOf(goods.ItemId);
  if (row == 0) return std::nullopt;
  const auto& rows = items.Rows();
  const uint16_t id = goods.ItemId;
  const uint8_t kind = items.KindOf(id);
  const uint8_t itemClass = rows.U8(row, Class);
  const uint8_t wear = goods.Wear;

  std::array<bool, 10> on{};
  on[1] = items.BottleKindOf(id) == 0;
  on[2] = on[3] = true;
  on[4] = items.HasDuration(id);
  on[5] = items.IsKindIn1To6(id) && !on[4];
  on[6] = items.IsKindIn1To6(id);
  on[7] = items.KindWordOf(id) != 0;
  on[8] = items.TypeOf(id) == 145;
  on[9] = items.Type138Code(id) != 0 || on[4] || on[7];
  std::array<std::string, 10> line{};

  const std::array<int32_t, 2> codes = {rows.U16(row, EffectKind1), rows.U16(row, EffectKind2)};
  const std::array<int32_t, 2> values = {rows.I32(row, EffectValue1), rows.I32(row, EffectValue2)};
  int q = 0;
  // q counts the effects that share a refine or enhancement bonus: bonus stats whose value is 101
  // or more.
  for (int k = 0; k < 2; ++k) q += gamedb::IsBonusStat(codes[k], true) && values[k] >= 101;

  StallGoodsTexts out;
  int32_t refineBonus = 0, enhanceBonus = 0, inlayBonus = 0;
  if (on[1] && kind >= 1 && kind <= 5 && goods.Refine != 0) {
    out.Suffix = "+" + std::to_string(goods.Refine);
    refineBonus = gamedb::SharedBonus(goods.Refine, q);
  }
  // From wear 250 on, the enhancement is missing from both the suffix and the effect line.
  if (kind >= 1 && kind <= 6 && goods.PlusLevel != 0 && wear < 250) {
    out.Suffix += "+" + base::Big5Text("強") + std::to_string(goods.PlusLevel);
    enhanceBonus = gamedb::SharedStrengthenBonus(gamedb::StrengthenBonus(goods.PlusLevel), q);
  }
  const bool inlaid = items.IsKindIn1To6(id) && goods.InlaidId != 0 && items.IsClass52Or54(goods.InlaidId);
  if (inlaid) {
    int q2 = 0;
    for (int k = 0; k < 2; ++k) q2 += codes[k] != 0 && codes[k] != kSkippedEffect && values[k] > 100;
    const int32_t level = rows.U8(items.IndexOf(goods.InlaidId), gamedb::ItemOffset::Level);
    inlayBonus = gamedb::SharedBonus(level, q2);
  }
  std::array<int32_t, 2> adjust{};
  if (goods.Adjust != 0) {
    adjust[0] = gamedb::SignedNibble(goods.Adjust);
    // The low half of the byte is moved up so that the second effect gets its own adjustment: 0x21
    // passes 0x21 for the first and 0x10 for the second.
    adjust[1] = gamedb::SignedNibble(static_cast<uint8_t>(goods.Adjust << 4));
  }

  for (int k = 0; k < 2; ++k) {
    if (codes[k] == kSkippedEffect) continue;
    const std::string name = gamedb::AttributeName(codes[k]);
    if (!name.empty()) line[1] = k == 1 && !line[1].empty() ? line[1] + ", " + name : name;
    const int32_t v = values[k];
    if (v == 0 || v == 100) continue;
    // Values are stored around 100: 105 with an adjustment of 2 shows as :+7, and 95 with none as
    // :-5.
    line[1] += Signed(base::CheckedSub(base::CheckedAdd(v, adjust[k]), 100));
    if (codes[k] == 100) line[1] += "%";
    // A value below 100 is a reduction and gets no bonuses behind it.
    if (v < 101) continue;
    for (int32_t bonus : {inlayBonus, refineBonus, enhanceBonus})
      if (bonus > 0) line[1] += "+" + std::to_string(bonus);
  }

  const uint8_t levelLimit = items.Byte113Of(id);
  if (levelLimit != 0) line[3] = base::Big5Text("限等") + std::to_string(levelLimit);

  const uint16_t uses = rows.U16(row, gamedb::ItemOffset::Duration);
  if (on[4] && uses != 0) {
    // Wear counts up to 250 as the uses are spent, and a part use is rounded up: with 10 uses one
    // is worth 25 wear, so wear 30 leaves ceil(220 / 25) = 9.
    const int64_t left = static_cast<int64_t>(std::ceil((250.0 - wear) / (250.0 / uses)));
    line[4] =
        base::Big5Text(itemClass == 11 ? "(彈數:" : "(次數: ") + std::to_string(left) + base::Big5Text("次") + ")";
  }
  if (on[5]) {
    line[5] = gamedb::ConditionText(wear);
    // Set together with the wear condition, so an item with a duration shows no inlay name
    // although its inlay bonus still counts.
    if (goods.InlaidId != 0 && items.IsClass52Or54(goods.InlaidId))
      line[6] = base::Big5Text("鑲入:") + items.NameOf(goods.InlaidId);
  }
  if (on[7]) line[7] = gamedb::TimeLimitText(items.KindWordOf(id), goods.ExpireTime, serverNow);
  if (on[8]) line[8] = base::Big5Text("(抗封印效果:") + std::to_string(values[0] - 100) + "%)";
  line[9] = base::CutForDisplay(rows.Text(row, gamedb::ItemOffset::Description), kStallCellBytes);

  std::string& text = out.Description;
  bool first = true;
  // Pieces 4 and 7 go in front of what is already joined, so pieces 1, 3, 4, 7 and 9 come out in
  // the order 7, 4, 1, 3, 9.
  for (int k = 1; k <= 9; ++k) {
    if (!on[k] || line[k].empty()) continue;
    if (first)
      text = line[k];
    else if (k == 4 || k == 7)
      text = line[k] + " " + text;
    else
      text += " " + line[k];
    first = false;
  }
  // These classes, and an item with no other text, show the table's description even when on[9] is
  // false.
  if (text.empty() || itemClass == 20 || itemClass == 21 || itemClass == 22 || itemClass == 37 || itemClass == 38)
    text = line[9];
  text = base::CutForDisplay(text, kStallCellBytes);
  return out;
}

}  // namespace trade
