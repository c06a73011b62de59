/*
 * Looks an item up by id and turns its stored stat values into signed changes joined by commas,
 * falling back to the description when nothing was collected.
 */
#include "shops/stores/goods_lines.h"

#include <utility>

#include "base/big5_text.h"
#include "gamedb/items/item_description.h"
#include "gamedb/items/item_table.h"
#include "gamedb/table_files/table_format.h"

namespace shops {
namespace {

namespace ItemOff = gamedb::ItemOffset;

constexpr uint16_t kPercentKind = 100;
constexpr int32_t kNoChange = 100;  // stat values are kept as 100 + change

void Join(std::string& line, const std::string& part) {
  if (!line.empty()) line += ", ";
  line += part;
}

}  // namespace

std::string GoodsStatLine(const gamedb::TFItem& items, uint16_t itemId, bool levelLimit) {
  const uint16_t row = items.IndexOf(itemId);
  // Row 0 means the id is not in the table, so the text is empty.
  if (row == 0) return {};
  std::string line;
  for (auto [kindAt, valueAt] :
       {std::pair{ItemOff::EffectKind1, ItemOff::EffectValue1}, {ItemOff::EffectKind2, ItemOff::EffectValue2}}) {
    const uint16_t kind = items.Rows().U16(row, kindAt);
    const int64_t value = items.Rows().I32(row, valueAt);
    const std::string label = gamedb::AttributeName(kind, gamedb::kGoodsLabelKinds);
    if (label.empty() || value == kNoChange) continue;
    // A stored 115 reads "+15" and 80 reads "-20"; exactly 100 was skipped above. The 64-bit value
    // keeps the subtraction and the sign flip from overflowing.
    const int64_t change = value - kNoChange;
    Join(line, label + ": " + (change > 0 ? "+" : "-") + std::to_string(change > 0 ? change : -change));
    if (kind == kPercentKind) line += "%";
  }
  // Tested after both stats, so the limit stands last in the line.
  if (levelLimit && items.IsKindIn1To6(itemId))
    Join(line, base::Big5Text("限制等級: ") + std::to_string(items.Byte113Of(itemId)));
  return line.empty() ? items.Rows().Text(row, ItemOff::Description) : line;
}

}  // namespace shops
