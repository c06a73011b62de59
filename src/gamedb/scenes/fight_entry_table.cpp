/*
 * Reads two files of variable-length records into 1-based row vectors and answers look-ups by
 * entry id or by fight scene. Both loaders go through ReadRecords, which calls ReadEntry or
 * ReadChip once per record until the bytes run out, so the field order in those two functions is
 * the file format itself. Nothing marks where a record begins: one field read at the wrong width
 * shifts everything after it. Element 0 of the rows, and of each list inside them, is a blank that
 * lets 0 mean "none". FindByScene also depends on the count set by the load.
 */
#include "gamedb/scenes/fight_entry_table.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/big5_text.h"
#include "base/byte_reader.h"
#include "base/fault.h"
#include "base/semantics.h"
#include "platform/files/files.h"
#include "seams/shell.h"

namespace gamedb {
namespace {

void ReadEntry(base::ByteReader& r, rFightEnterInfo& row) {
  row.EntryId = r.ReadI32();
  row.Value4 = r.ReadU16();
  row.Value6 = r.ReadU8();
  row.SceneId = r.ReadU16();
  row.Value9 = r.ReadU16();
  const uint16_t cells = r.ReadU16();
  // Only 200 cells are kept, but the loop below still reads them all, because the member count
  // follows the last one. With 250 cells in the file, 750 bytes are consumed and CellCount is 200.
  row.CellCount = static_cast<uint8_t>(std::min<uint16_t>(cells, rFightEnterInfo::kMaxCells));
  row.Cells.assign(row.CellCount + 1u, TFightCell{});
  for (uint32_t c = 1; c <= cells; ++c) {
    TFightCell cell;
    cell.Column = r.ReadU8();
    cell.Row = r.ReadU8();
    cell.Kind = r.ReadU8();
    if (c <= rFightEnterInfo::kMaxCells) row.Cells[c] = cell;
  }
  row.MemberCount = r.ReadU16();
  row.Members.assign(row.MemberCount + 1u, TFightMember{});
  for (uint32_t m = 1; m <= row.MemberCount; ++m) {
    TFightMember& member = row.Members[m];
    member.Value1 = r.ReadI32();
    member.Value2 = r.ReadI32();
    member.Value3 = r.ReadI32();
    member.Value4 = r.ReadU16();
    member.Value5 = r.ReadU16();
  }
}

void ReadChip(base::ByteReader& r, rFightSceInfo& row) {
  row.Value0 = r.ReadU16();
  row.Value2 = r.ReadU8();
  row.SceneId = r.ReadU16();
  row.Value5 = r.ReadU16();
  row.CellCount = r.ReadU16();
  row.Cells.assign(row.CellCount + 1u, TChipCell{});
  for (uint32_t j = 1; j <= row.CellCount; ++j) {
    TChipCell& cell = row.Cells[j];
    for (uint8_t& b : cell.Bytes) b = r.ReadU8();
    cell.Link1 = r.ReadI32();
    cell.Link2 = r.ReadI32();
    cell.Byte12 = r.ReadU8();
    row.MaxFirstByte = std::max(row.MaxFirstByte, cell.Bytes[0]);
    row.MaxSecondByte = std::max(row.MaxSecondByte, cell.Bytes[1]);
  }
  row.ValueAfterCells = r.ReadU16();
  row.IntAfterCells1 = r.ReadI32();
  row.IntAfterCells2 = r.ReadI32();
  row.ObjectCount = r.ReadU16();
  row.Objects.assign(row.ObjectCount + 1u, TChipObject{});
  for (uint32_t k = 1; k <= row.ObjectCount; ++k) {
    TChipObject& object = row.Objects[k];
    object.Value1 = r.ReadI32();
    object.Value2 = r.ReadU16();
    object.Value3 = r.ReadU16();
  }
}

// Reads records into rows 1.. until the end of the file and answers the count.
// A record cut off by the end of the file is dropped; a record with no row
// left shows FaultText and answers nothing, the rows read staying filled.
// Rows past the end of the vector read as empty: it grows to the rows read.
template <class Row, class ReadOne>
std::optional<uint16_t> ReadRecords(const platform::FileSystem& files, std::string_view path, std::vector<Row>& rows,
                                    std::size_t lastRow, std::string_view faultText, ReadOne readOne) {
  // A file that cannot be read throws before any row is touched.
  const auto bytes = files.ReadAll(path);
  if (!bytes) throw std::runtime_error("cannot open " + std::string(path));
  base::ByteReader reader(*bytes);
  std::size_t i = 0;
  while (reader.Remaining() > 0) {
    if (i >= lastRow) {
      base::Service<seams::MessageBox>().ShowMessage(base::Big5Text(faultText));
      return std::nullopt;
    }
    ++i;
    if (rows.size() <= i) rows.resize(i + 1);
    try {
      readOne(reader, rows[i]);
    } catch (const RangeFault&) {
      // The record was only partly read, so its row is blanked and the count goes back by one: a
      // break inside record 8 answers 7.
      rows[i] = Row{};
      return static_cast<uint16_t>(i - 1);
    }
  }
  return static_cast<uint16_t>(i);
}

}  // namespace

// Each row holds its 200 cells: only the rows a file filled are held.
TFightEnterInfo::TFightEnterInfo() : rows_(1) {}

void TFightEnterInfo::LoadFromFile(const platform::FileSystem& Files) {
  // When ReadRecords answers nothing, the count keeps its earlier value, although rows may have
  // been filled.
  count_ = ReadRecords(Files, "Data\\Enter.dat", rows_, kRows, "Enter.dat讀檔失敗", ReadEntry).value_or(count_);
}

const rFightEnterInfo& TFightEnterInfo::Row(uint32_t Index) const {
  static const rFightEnterInfo kEmpty{};
  // The vector ends at the last row read, so valid indexes beyond it share one blank row. An index
  // above 1000 is left to CheckedAt.
  if (Index >= rows_.size() && Index <= kRows) return kEmpty;
  return base::CheckedAt(rows_, Index);
}

int32_t TFightEnterInfo::IndexOf(int32_t EntryId) const {
  for (uint32_t i = 1; i < rows_.size(); ++i)
    if (rows_[i].EntryId == EntryId) return static_cast<int32_t>(i);
  // The first row no file reached is empty.
  if (EntryId == 0 && rows_.size() <= kRows) return static_cast<int32_t>(rows_.size());
  return 0;
}

TFightSceInfo::TFightSceInfo() : rows_(kRows + 1) {}

void TFightSceInfo::LoadFromFile(const platform::FileSystem& Files) {
  count_ = ReadRecords(Files, "Data\\Chip.dat", rows_, kRows, "Chip.dat讀檔失敗", ReadChip).value_or(count_);
}

const rFightSceInfo& TFightSceInfo::Row(uint32_t Index) const { return base::CheckedAt(rows_, Index); }

int32_t TFightSceInfo::FindByScene(int32_t SceneId) const {
  constexpr int kMaxHalvings = 501;
  constexpr int32_t kScanSize = 13;
  // The gap between the bounds shrinks until the scan can finish. Looking for the last of 500
  // rows, low moves through 251, 376, 439, 470, 486 and 494, then rows 494..500 are scanned.
  int32_t low = 0, high = count_;
  for (int step = 0; step < kMaxHalvings && high - low > kScanSize; ++step) {
    const int32_t middle = low + (high - low) / 2;
    const int32_t id = rows_[middle].SceneId;
    if (id < SceneId)
      low = middle + 1;
    else if (id > SceneId)
      high = middle - 1;
    else
      return middle;
  }
  // Both ends are included, so up to 14 rows are compared here.
  for (int32_t i = low; i <= high; ++i)
    if (rows_[i].SceneId == SceneId) return i;
  return 0;
}

}  // namespace gamedb
