#pragma once
// Writes the static table files from a few field values per row, in the
// stored form the loaders read (keys and layouts from gamedb/table_format.h):
// the header plain with its version, each row's fields as (value + subtrahend)
// XOR key, each text padded with zeros to its capacity and its characters
// reversed over the whole capacity.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "gamedb/table_files/table_format.h"

namespace testkit {

// One row in its loaded form; every byte not set is 0.
class TableRow {
 public:
  explicit TableRow(const gamedb::TTableFormat& Format);
  // Field values by offset, widths from the format.
  TableRow(const gamedb::TTableFormat& Format, std::initializer_list<std::pair<uint16_t, int64_t>> Fields);

  // A field of the format's runs; std::invalid_argument when none starts at
  // Offset, std::out_of_range when the value does not fit its width.
  TableRow& Set(uint16_t Offset, int64_t Value);
  // A text field of the format (Big5 bytes); std::out_of_range above capacity.
  TableRow& Text(uint16_t Offset, std::string_view Big5);
  // Bytes stored as they are (the plain parts of a record).
  TableRow& Plain(uint16_t Offset, std::span<const uint8_t> Bytes);
  TableRow& Double(uint16_t Offset, double Value);

  const gamedb::TTableFormat& Format() const { return *format_; }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  const gamedb::TTableFormat* format_;
  std::vector<uint8_t> bytes_;
};

// The stored form of a row. std::out_of_range when a field's value plus the
// subtrahend does not fit the field (the format cannot hold it).
std::vector<uint8_t> StoredRow(const TableRow& Row);

// A whole file: the header (zeros but its version field) and the rows.
std::vector<uint8_t> TableFile(const gamedb::TTableFormat& Format, const std::vector<TableRow>& Rows);
std::vector<uint8_t> TableFile(const gamedb::TTableFormat& Format, const std::vector<TableRow>& Rows, int32_t Version);

// Overwrites the stored field at Offset of record Record in a file's bytes so
// that it unscrambles to a value below the table's subtrahend (8- and 16-bit
// fields) or overflows its subtraction (32-bit fields).
void PokeBelowConstant(std::vector<uint8_t>& File, const gamedb::TTableFormat& Format, uint32_t Record,
                       uint16_t Offset);

// ---- Formula.Dat: one plain 439-byte record ----------------------------------
struct FormulaValues {
  std::vector<std::pair<uint16_t, double>> Doubles;  // by record offset
  int32_t ExpBase = 0;                               // E0 at 393
  uint16_t HpBase = 0, SpBase = 0;                   // H0 at 397, S0 at 399
  uint8_t Version = 3;
};
std::vector<uint8_t> FormulaFile(const FormulaValues& Values);

// ---- Enter.dat and Chip.dat: plain runs of variable-length records ---------
struct EnterRecord {
  int32_t EntryId = 0;
  uint16_t Value4 = 0;
  uint8_t Value6 = 0;
  uint16_t SceneId = 0;
  uint16_t Value9 = 0;
  std::vector<std::array<uint8_t, 3>> Cells;  // column, row, kind
  struct Member {
    int32_t V1 = 0, V2 = 0, V3 = 0;
    uint16_t V4 = 0, V5 = 0;
  };
  std::vector<Member> Members;
};
std::vector<uint8_t> EnterFile(const std::vector<EnterRecord>& Records);

struct ChipRecord {
  uint16_t Value0 = 0;
  uint8_t Value2 = 0;
  uint16_t SceneId = 0;
  uint16_t Value5 = 0;
  struct Cell {
    std::array<uint8_t, 4> Bytes{};
    int32_t Link1 = 0, Link2 = 0;
    uint8_t Byte12 = 0;
  };
  std::vector<Cell> Cells;
  uint16_t ValueAfterCells = 0;
  int32_t Int1 = 0, Int2 = 0;
  struct Object {
    int32_t V1 = 0;
    uint16_t V2 = 0, V3 = 0;
  };
  std::vector<Object> Objects;
};
std::vector<uint8_t> ChipFile(const std::vector<ChipRecord>& Records);

}  // namespace testkit
