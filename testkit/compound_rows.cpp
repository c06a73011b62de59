/*
 * Turns a CompoundSpec into one formula row, setting the fixed columns first and then an item and
 * count pair for each material.
 */
#include "testkit/compound_rows.h"

#include <stdexcept>

#include "gamedb/table_files/table_format.h"

namespace testkit {

TableRow Compound2Row(const CompoundSpec& spec) {
  namespace CompoundOff = gamedb::CompoundOffset;
  // Checked before the row is built, so a spec with too many materials never reaches the slot
  // offsets.
  if (spec.Materials.size() > 5) throw std::out_of_range("a formula row holds five materials");
  TableRow row(gamedb::kCompound2Format, {{CompoundOff::Product, spec.Product},
                                          {CompoundOff::Tool, spec.Tool},
                                          {CompoundOff::Utensil, spec.Utensil},
                                          {CompoundOff::PerMaking, spec.PerMaking},
                                          {CompoundOff::MaterialsUsed, static_cast<int64_t>(spec.Materials.size())},
                                          {CompoundOff::MakingMinutes, spec.Minutes},
                                          {CompoundOff::UpgradeSource, spec.UpgradeSource}});
  // Slots are numbered from 1 and the vector from 0. With two materials, slots 1 and 2 are set,
  // MaterialsUsed is 2, and slots 3 to 5 are left as the row was created.
  for (size_t k = 1; k <= spec.Materials.size(); ++k)
    row.Set(CompoundOff::MaterialItem(static_cast<int>(k)), spec.Materials[k - 1].first)
        .Set(CompoundOff::MaterialCount(static_cast<int>(k)), spec.Materials[k - 1].second);
  return row;
}

}  // namespace testkit
