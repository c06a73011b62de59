/*
 * Loads the crafting formulas and answers row searches over them. LoadFromFile builds the index
 * from formula id to first row, where FindRow starts its scan; the two item searches walk the rows
 * without the index.
 */
#include "gamedb/items/compound_table.h"

#include <algorithm>

#include "gamedb/table_files/table_format.h"

namespace gamedb {

TFCompound2::TFCompound2() : rows_(kCompound2Format), index_(kIdIndexSize) {}

void TFCompound2::LoadFromFile(const platform::FileSystem& Files) {
  // Cleared before the load, so that after a failure no id still points at a row of an earlier
  // load.
  index_.Clear();
  if (rows_.Load(Files) != TTableFile::TLoadResult::Loaded) return;
  // Repeated ids are the normal case: the first row of each id is kept.
  for (uint32_t i = 1; i <= rows_.Count(); ++i) {
    const uint16_t id = rows_.U16(i, CompoundOffset::FormulaId);
    if (id != 0 && index_.Get(id) == 0) index_.Set(id, static_cast<uint16_t>(i));
  }
}

uint16_t TFCompound2::FindRow(uint16_t FormulaId, uint16_t Variant) const {
  const uint16_t first = IndexOf(FormulaId);
  if (Variant == 0) return first;
  for (uint32_t i = first; i <= kRows; ++i) {
    if (rows_.U16(i, CompoundOffset::VariantItem) == Variant && rows_.U16(i, CompoundOffset::FormulaId) == FormulaId)
      return static_cast<uint16_t>(i);
  }
  return 0;
}

uint16_t TFCompound2::FormulaOfKeyItem(uint16_t ItemId) const {
  uint16_t formula = 0;
  // There is no early exit: if rows 3 and 8 both match, the formula of row 8 overwrites that of
  // row 3.
  for (uint32_t i = 1; i <= kRows; ++i)
    if (rows_.U16(i, CompoundOffset::KeyItem) == ItemId) formula = rows_.U16(i, CompoundOffset::FormulaId);
  return formula;
}

uint16_t TFCompound2::NextRowOfVariant(uint16_t ItemId, uint16_t StartRow) const {
  for (uint32_t i = std::max<uint16_t>(StartRow, 1); i <= rows_.Count(); ++i)
    if (rows_.U16(i, CompoundOffset::VariantItem) == ItemId) return static_cast<uint16_t>(i);
  return 0;
}

}  // namespace gamedb
