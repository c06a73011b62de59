#include "trade/stall_goods_text.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "base/big5_text.h"
#include "base/semantics.h"
#include "base/text_cut.h"
#include "gamedb/draw_helpers.h"
#include "gamedb/item_table.h"
#include "gamedb/table_format.h"

namespace trade {
namespace {

using gamedb::ItemOffset::Class;
using gamedb::ItemOffset::EffectKind1;
using gamedb::ItemOffset::EffectKind2;
using gamedb::ItemOffset::EffectValue1;
using gamedb::ItemOffset::EffectValue2;

constexpr std::array<int32_t, 11> kEnhanceBonusTable = {0, 2, 4, 6, 8, 10, 12, 14, 18, 24, 32};
constexpr uint16_t kSkippedEffect = 250;
constexpr double kFarHours = 1e12;

bool IsStatEffect(int32_t code) {
  switch (code) {
    case 25:
    case 26:
    case 207:
    case 208:
    case 210:
    case 211:
    case 214:
    case 215:
    case 216:
    case 217:
      return true;
    default:
      return false;
  }
}

std::string Signed(int32_t n) {
  return n < 0 ? ":-" + std::to_string(-static_cast<int64_t>(n)) : ":+" + std::to_string(n);
}

std::string Condition(uint8_t wear) {
  if (wear < 150) return base::Big5Text("狀況:完好");
  if (wear < 200) return base::Big5Text("狀況:堪用");
  if (wear < 250) return base::Big5Text("狀況:耗損");
  return base::Big5Text("狀況:毀壞");
}

std::string TimeLeft(uint16_t durationHours, double stamp, double now) {
  const double h = (stamp - now) * 24;
  double left = durationHours + h;
  // A stamp no clock can hold (NaN, far away) stays within what counts.
  if (!(std::fabs(left) < kFarHours)) left = left > 0 ? kFarHours : 0;
  const int64_t hoursLeft = static_cast<int64_t>(std::floor(left));
  int64_t days = hoursLeft / 24, hours = hoursLeft % 24;
  if (days > 0 && h > 0) {
    days = durationHours / 24;
    hours = durationHours % 24;
  }
  std::string text;
  if (days > 0) text += std::to_string(days) + base::Big5Text("天");
  if (hours > 0) text += std::to_string(hours) + base::Big5Text("小時");
  if (days < 1 && hours < 1) text = base::Big5Text(left > 0 ? "1小時內" : "已損壞");
  return base::Big5Text("(時效:") + text + ")";
}

}  // namespace

std::optional<StallGoodsTexts> StallGoodsText(const gamedb::TFItem& items, const net::StallGoods::Goods& goods,
                                              double serverNow) {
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
  for (int k = 0; k < 2; ++k) q += IsStatEffect(codes[k]) && values[k] >= 101;

  StallGoodsTexts out;
  int32_t refineBonus = 0, enhanceBonus = 0, inlayBonus = 0;
  if (on[1] && kind >= 1 && kind <= 5 && goods.Refine != 0) {
    out.Suffix = "+" + std::to_string(goods.Refine);
    refineBonus = q == 1 ? 2 * goods.Refine : q == 2 ? goods.Refine : 0;
  }
  if (kind >= 1 && kind <= 6 && goods.PlusLevel != 0 && wear < 250) {
    out.Suffix += "+" + base::Big5Text("強") + std::to_string(goods.PlusLevel);
    const int32_t bonus = base::CheckedAt(kEnhanceBonusTable, goods.PlusLevel);
    enhanceBonus = q == 1 ? bonus : q == 2 ? bonus / 2 : 0;
  }
  const bool inlaid = items.IsKindIn1To6(id) && goods.InlaidId != 0 && items.IsClass52Or54(goods.InlaidId);
  if (inlaid) {
    int q2 = 0;
    for (int k = 0; k < 2; ++k) q2 += codes[k] != 0 && codes[k] != kSkippedEffect && values[k] > 100;
    const int32_t level = rows.U8(items.IndexOf(goods.InlaidId), gamedb::ItemOffset::Level);
    inlayBonus = q2 == 1 ? 2 * level : q2 == 2 ? level : 0;
  }
  std::array<int32_t, 2> adjust{};
  if (goods.Adjust != 0) {
    adjust[0] = gamedb::SignedNibble(goods.Adjust);
    adjust[1] = gamedb::SignedNibble(static_cast<uint8_t>(goods.Adjust << 4));
  }

  for (int k = 0; k < 2; ++k) {
    if (codes[k] == kSkippedEffect) continue;
    const std::string name = gamedb::AttributeName(codes[k]);
    if (!name.empty()) line[1] = k == 1 && !line[1].empty() ? line[1] + ", " + name : name;
    const int32_t v = values[k];
    if (v == 0 || v == 100) continue;
    line[1] += Signed(base::CheckedSub(base::CheckedAdd(v, adjust[k]), 100));
    if (codes[k] == 100) line[1] += "%";
    if (v < 101) continue;
    for (int32_t bonus : {inlayBonus, refineBonus, enhanceBonus})
      if (bonus > 0) line[1] += "+" + std::to_string(bonus);
  }

  const uint8_t levelLimit = items.Byte113Of(id);
  if (levelLimit != 0) line[3] = base::Big5Text("限等") + std::to_string(levelLimit);

  const uint16_t uses = rows.U16(row, gamedb::ItemOffset::Duration);
  if (on[4] && uses != 0) {
    const int64_t left = static_cast<int64_t>(std::ceil((250.0 - wear) / (250.0 / uses)));
    line[4] =
        base::Big5Text(itemClass == 11 ? "(彈數:" : "(次數: ") + std::to_string(left) + base::Big5Text("次") + ")";
  }
  if (on[5]) {
    line[5] = Condition(wear);
    if (goods.InlaidId != 0 && items.IsClass52Or54(goods.InlaidId))
      line[6] = base::Big5Text("鑲入:") + items.NameOf(goods.InlaidId);
  }
  if (on[7]) line[7] = TimeLeft(items.KindWordOf(id), goods.ExpireTime, serverNow);
  if (on[8]) line[8] = base::Big5Text("(抗封印效果:") + std::to_string(values[0] - 100) + "%)";
  line[9] = base::CutForDisplay(rows.Text(row, gamedb::ItemOffset::Description), kStallCellBytes);

  std::string& text = out.Description;
  bool first = true;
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
  if (text.empty() || itemClass == 20 || itemClass == 21 || itemClass == 22 || itemClass == 37 || itemClass == 38)
    text = line[9];
  text = base::CutForDisplay(text, kStallCellBytes);
  return out;
}

}  // namespace trade
