#pragma once
// The crafting-formula table, loaded from Data\Compound2.Dat. Several rows
// share one formula id, told apart by their variant item; the index keeps
// the first row of each id. Callers read materials and values of a row
// directly (CompoundOffset, table_format.h).
#include <cstdint>
#include <span>

#include "gamedb/table_files/table_file.h"

namespace platform {
class FileSystem;
}

namespace gamedb {

class TFCompound2 {
 public:
  static constexpr uint16_t kRows = 1000;

  TFCompound2();

  // Every failure is shown through the message box; the table stays empty.
  void LoadFromFile(const platform::FileSystem& Files);

  // The first row of the formula, 0 when absent.
  uint16_t IndexOf(uint16_t FormulaId) const { return index_.Find(FormulaId); }
  uint16_t Count() const { return rows_.Count(); }
  const TTableFile& Rows() const { return rows_; }
  // The whole record; the header for an absent id.
  void GetRecord(uint16_t Id, std::span<uint8_t> Destination) const { rows_.CopyRecord(IndexOf(Id), Destination); }

  // Variant 0: the formula's first row. Otherwise the first row from there up
  // to row 1000 (past other formulas and past the count) with both the
  // formula id and the variant item; 0 when none.
  uint16_t FindRow(uint16_t FormulaId, uint16_t Variant) const;
  // The formula of the last row 1..1000 whose key item is ItemId; 0 when
  // none. Also known as FindProductByTool.
  uint16_t FormulaOfKeyItem(uint16_t ItemId) const;
  // The first row from StartRow (0 counts as 1) up to the count whose variant
  // item is ItemId; 0 when none. Also known as FindUtensilRow.
  uint16_t NextRowOfVariant(uint16_t ItemId, uint16_t StartRow) const;

 private:
  TTableFile rows_;
  TKeyMap index_;
};

}  // namespace gamedb
