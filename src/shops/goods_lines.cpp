/*
 * Builds the one-line description of a shop item: its stat changes, then on request its level
 * limit, or the item's own description when neither gives any text. The item table supplies up to
 * two pairs of stat kind and value, and StatLabel decides which kinds are shown at all.
 */
#include "shops/goods_lines.h"

#include <array>
#include <utility>

#include "base/big5_text.h"
#include "gamedb/item_table.h"
#include "gamedb/table_format.h"

namespace shops {
namespace {

namespace ItemOff = gamedb::ItemOffset;

constexpr uint16_t kPercentKind = 100;
// Equal to kPercentKind by number only: that one is compared with a stat's kind, this one with its
// value.
constexpr int32_t kNoChange = 100;  // stat values are kept as 100 + change

void Join(std::string& line, const std::string& part) {
  if (!line.empty()) line += ", ";
  line += part;
}

}  // namespace

// An unknown kind gives an empty string, which GoodsStatLine takes as the sign to leave the stat
// out.
std::string StatLabel(uint16_t kind) {
  static const std::array<std::pair<uint16_t, const char*>, 11> kLabels = {{{25, "Hp"},
                                                                            {26, "Sp"},
                                                                            {100, "抗射擊力"},
                                                                            {207, "MaxHp"},
                                                                            {208, "MaxSp"},
                                                                            {210, "ATK"},
                                                                            {211, "DEF"},
                                                                            {214, "SPD"},
                                                                            {215, "MATK"},
                                                                            {216, "MDEF"},
                                                                            {217, "射擊力"}}};
  for (const auto& [k, label] : kLabels)
    if (k == kind) return base::Big5Text(label);
  return {};
}

std::string GoodsStatLine(const gamedb::TFItem& items, uint16_t itemId, bool levelLimit) {
  const uint16_t row = items.IndexOf(itemId);
  // Row 0 stands for an item the table does not have.
  if (row == 0) return {};
  std::string line;
  for (auto [kindAt, valueAt] :
       {std::pair{ItemOff::EffectKind1, ItemOff::EffectValue1}, {ItemOff::EffectKind2, ItemOff::EffectValue2}}) {
    const uint16_t kind = items.Rows().U16(row, kindAt);
    // Widened to 64 bits so that neither the subtraction nor the change of sign below can
    // overflow.
    const int64_t value = items.Rows().I32(row, valueAt);
    const std::string label = kind == 0 ? std::string() : StatLabel(kind);
    if (label.empty() || value == kNoChange) continue;
    const int64_t change = value - kNoChange;
    // The sign is written apart from the magnitude: kind 210 with value 115 gives "ATK: +15", with
    // 92 "ATK: -8". Kind 100 with 110 ends in "+10%".
    Join(line, label + ": " + (change > 0 ? "+" : "-") + std::to_string(change > 0 ? change : -change));
    if (kind == kPercentKind) line += "%";
  }
  // A level limit alone is enough to keep the description out of the result.
  if (levelLimit && items.IsKindIn1To6(itemId))
    Join(line, base::Big5Text("限制等級: ") + std::to_string(items.Byte113Of(itemId)));
  return line.empty() ? items.Rows().Text(row, ItemOff::Description) : line;
}

}  // namespace shops
