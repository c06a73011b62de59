/*
 * Builds the lines of the recipe tree and works out the making time each one shows.
 * BuildRecipeTree walks the utensils in order, follows each one's chain of recipe rows, drops
 * products that Hidden rejects and asks ShownMakingMinutes for the time. The text of a line is put
 * together in full before it is cut to its byte limit.
 */
#include "crafting/making/recipe_tree.h"

#include <algorithm>

#include "base/big5_text.h"
#include "base/text_cut.h"
#include "gamedb/items/compound_table.h"
#include "gamedb/items/item_table.h"
#include "gamedb/table_files/table_format.h"

namespace crafting {
namespace {

namespace CompoundOff = gamedb::CompoundOffset;

// The product is formed in 64 bits so that it cannot overflow, and adding 99 rounds up: 7 minutes
// at 10 percent give 169 / 100 = 1, not 0.
int32_t CeilPercent(int32_t minutes, int32_t percent) {
  const int64_t product = int64_t{minutes} * percent;
  return static_cast<int32_t>((product + 99) / 100);
}

bool Hidden(const gamedb::TFItem& items, uint16_t id) {
  const uint16_t i = items.IndexOf(id);
  return i == 0 || items.Rows().U8(i, gamedb::ItemOffset::Byte112) != 0;
}

}  // namespace

int32_t ShownMakingMinutes(int32_t minutes, uint16_t product, const TMakingTimeState& state) {
  bool timed = state.Hourglass;
  for (size_t i = 1; i <= 5 && !timed; ++i) timed = state.EffectOn[i] && state.JobProduct[i] == product;
  // The cut to a tenth replaces the furniture's savings; the two do not add up.
  if (timed) return CeilPercent(minutes, 10);
  if (state.FurnitureBits == 0) return minutes;
  // The savings are subtracted from one percentage: all four bits give 85 - 2 - 3 - 3 = 77, so 60
  // minutes show as 47.
  int32_t percent = (state.FurnitureBits & 1) ? 85 : 100;
  if (state.FurnitureBits & 2) percent -= 2;
  if (state.FurnitureBits & 8) percent -= 3;
  if (state.FurnitureBits & 4) percent -= 3;
  return CeilPercent(minutes, percent);
}

TRecipeTree BuildRecipeTree(const gamedb::TFItem& items, const gamedb::TFCompound2& recipes,
                            std::span<const uint16_t> ids, const TMakingTimeState& time,
                            const std::function<int32_t(uint16_t utensil)>& extraProducts) {
  TRecipeTree tree;
  const gamedb::TTableFile& rows = recipes.Rows();
  for (size_t i = 1; i < ids.size() && !tree.AnyRows; ++i) tree.AnyRows = recipes.NextRowOfVariant(ids[i], 0) != 0;
  if (!tree.AnyRows) return tree;
  int32_t counted = 0;
  for (size_t i = 1; i < ids.size(); ++i) {
    const uint16_t utensil = ids[i];
    // A hit before position i means the id already has its node. For i = 1 the searched range is
    // empty.
    if (std::find(ids.begin() + 1, ids.begin() + static_cast<std::ptrdiff_t>(i), utensil) !=
        ids.begin() + static_cast<std::ptrdiff_t>(i))
      continue;
    if (items.IndexOf(utensil) == 0) break;
    const std::string utensilName = items.NameOf(utensil);
    // The reference holds for this round only, since the next emplace_back may move the nodes.
    TRecipeNode& node = tree.Nodes.emplace_back();
    node.Utensil = utensil;
    node.Name = base::CutForDisplay(utensilName, kRecipeNameBytes);
    const int32_t bonus = extraProducts ? extraProducts(utensil) : 0;
    // The test for 0xFFFF keeps row + 1 from wrapping to 0, which would start the chain again and
    // never end.
    for (uint16_t row = recipes.NextRowOfVariant(utensil, 0); row != 0;
         row = row < 0xFFFF ? recipes.NextRowOfVariant(utensil, static_cast<uint16_t>(row + 1)) : 0) {
      const uint16_t product = rows.U16(row, CompoundOff::Product);
      if (Hidden(items, product)) continue;
      // The count runs on across utensils, so once it is used up later ones still get a node, but
      // no lines.
      if (++counted >= kMostRecipeLines) break;
      const std::string productName = items.NameOf(product);
      std::string name = productName;
      if (productName == utensilName)
        name += base::Big5Text("升級");
      else if (rows.U16(row, CompoundOff::UpgradeSource) == utensil)
        name = base::Big5Text("升級為") + productName;
      // One per making with a bonus of 2 shows as "x3"; a single product gets no count.
      if (const int32_t many = rows.U8(row, CompoundOff::PerMaking) + bonus; many > 1)
        name += "x" + std::to_string(many);
      node.Lines.push_back({row, product, base::CutForDisplay(name, kRecipeNameBytes),
                            ShownMakingMinutes(rows.U16(row, CompoundOff::MakingMinutes), product, time)});
    }
  }
  return tree;
}

}  // namespace crafting
