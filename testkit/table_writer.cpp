/*
 * Builds table files from rows that hold plain values and are scrambled only on the way out. A row
 * checks each value against its format's fields as it is set; StoredRow then transforms a copy,
 * and TableFile joins the stored rows behind a leading version record. PokeBelowConstant instead
 * edits a finished file, to plant bits that a row cannot yield under a non-zero subtrahend. The
 * formula, enter and chip writers at the end skip the scrambling.
 */
#include "testkit/table_writer.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "testkit/little_endian.h"

namespace testkit {
namespace {

using gamedb::TFieldRun;
using gamedb::TTableFormat;
using gamedb::TTextField;

// Writes the low bytes of value and drops the rest, so callers check the range first; the span
// must hold width bytes.
void PutLe(std::span<uint8_t> at, uint8_t width, uint32_t value) {
  for (uint8_t i = 0; i < width; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t GetLe(std::span<const uint8_t> at, uint8_t width) {
  uint32_t value = 0;
  for (uint8_t i = 0; i < width; ++i) value |= static_cast<uint32_t>(at[i]) << (8 * i);
  return value;
}

uint32_t KeyOf(const TTableFormat& format, uint8_t width) {
  return width == 1 ? format.Keys.Key8 : width == 2 ? format.Keys.Key16 : format.Keys.Key32;
}

// The width of the field that starts at offset, 0 when none does.
uint8_t WidthAt(const TTableFormat& format, uint16_t offset) {
  // A run at offset 10 with width 2 and count 3 has fields at 10, 12 and 14; offset 11 lies inside
  // one and gives 0.
  for (const TFieldRun& run : format.Fields) {
    const int relative = offset - run.Offset;
    if (relative >= 0 && relative < run.Width * run.Count && relative % run.Width == 0) return run.Width;
  }
  return 0;
}

const TTextField& TextAt(const TTableFormat& format, uint16_t offset) {
  for (const TTextField& text : format.Texts)
    if (text.Offset == offset) return text;
  throw std::invalid_argument("no text field at " + std::to_string(offset));
}

// The stored bits of a loaded value: (value + subtrahend) XOR key.
uint32_t Scramble(const TTableFormat& format, uint8_t width, uint32_t value) {
  const uint32_t c = format.Keys.Subtrahend;
  uint32_t sum;
  if (width == 4) {
    // The sum is taken in 64 bits so that a value near INT32_MAX is refused instead of wrapping;
    // negative values are allowed.
    const int64_t wide = static_cast<int64_t>(static_cast<int32_t>(value)) + c;
    if (wide > INT32_MAX) throw std::out_of_range("32-bit value above the format's limit");
    sum = static_cast<uint32_t>(wide);
  } else {
    sum = value + c;
    // Bits left above the field's width mean overflow: in one byte, 250 with a subtrahend of 9
    // makes 259, and 259 >> 8 is 1.
    if (sum >> (8 * width)) throw std::out_of_range(std::to_string(value) + " above the format's limit");
  }
  return sum ^ KeyOf(format, width);
}

}  // namespace

// The row keeps a pointer to the format, which must therefore outlive it.
TableRow::TableRow(const TTableFormat& Format) : format_(&Format), bytes_(Format.RecordSize, 0) {}

// Pairs go through Set in order, so a repeated offset keeps its last value.
TableRow::TableRow(const TTableFormat& Format, std::initializer_list<std::pair<uint16_t, int64_t>> Fields)
    : TableRow(Format) {
  for (const auto& [offset, value] : Fields) Set(offset, value);
}

// Checks only that the value fits the field's width. The subtrahend is added later, so a value
// accepted here can still make StoredRow throw.
TableRow& TableRow::Set(uint16_t Offset, int64_t Value) {
  const uint8_t width = WidthAt(*format_, Offset);
  if (width == 0) throw std::invalid_argument("no field at " + std::to_string(Offset));
  // Four-byte fields are signed and narrower ones unsigned: -1 fits only the former, and one byte
  // takes 0..255.
  const bool fits =
      width == 4 ? Value >= INT32_MIN && Value <= INT32_MAX : Value >= 0 && Value < (int64_t{1} << (8 * width));
  if (!fits) throw std::out_of_range(std::to_string(Value) + " does not fit the field at " + std::to_string(Offset));
  PutLe(std::span<uint8_t>(bytes_).subspan(Offset, width), width, static_cast<uint32_t>(Value));
  return *this;
}

TableRow& TableRow::Text(uint16_t Offset, std::string_view Big5) {
  const TTextField& text = TextAt(*format_, Offset);
  if (Big5.size() > text.Capacity) throw std::out_of_range("text above capacity " + std::to_string(text.Capacity));
  bytes_[Offset] = static_cast<uint8_t>(Big5.size());
  // Clears the full capacity, so that a shorter text leaves no tail of a longer one set before.
  std::fill_n(bytes_.begin() + Offset + 1, text.Capacity, 0);
  std::copy(Big5.begin(), Big5.end(), bytes_.begin() + Offset + 1);
  return *this;
}

// Copies past the field checks, but bytes placed on a numeric field or a text are still
// transformed by StoredRow.
TableRow& TableRow::Plain(uint16_t Offset, std::span<const uint8_t> Bytes) {
  if (Offset + Bytes.size() > bytes_.size()) throw std::out_of_range("plain bytes past the record");
  std::copy(Bytes.begin(), Bytes.end(), bytes_.begin() + Offset);
  return *this;
}

TableRow& TableRow::Double(uint16_t Offset, double Value) {
  uint8_t bytes[8];
  std::memcpy(bytes, &Value, sizeof bytes);  // the machine and the format are little-endian
  return Plain(Offset, bytes);
}

std::vector<uint8_t> StoredRow(const TableRow& Row) {
  const TTableFormat& format = Row.Format();
  std::vector<uint8_t> stored = Row.Bytes();
  if (!format.Scrambled) return stored;
  // The whole capacity is reversed, not just the used part, and the length byte stays put: "AB" in
  // a capacity of 5 is stored as three zeros, B, A.
  for (const TTextField& text : format.Texts)
    std::reverse(stored.begin() + text.Offset + 1, stored.begin() + text.Offset + 1 + text.Capacity);
  for (const TFieldRun& run : format.Fields) {
    for (uint16_t i = 0; i < run.Count; ++i) {
      const auto field = std::span<uint8_t>(stored).subspan(run.Offset + i * run.Width, run.Width);
      // Each element is read as a plain value and overwritten in place with its stored bits.
      PutLe(field, run.Width, Scramble(format, run.Width, GetLe(field, run.Width)));
    }
  }
  return stored;
}

std::vector<uint8_t> TableFile(const TTableFormat& Format, const std::vector<TableRow>& Rows) {
  return TableFile(Format, Rows, Format.Version);
}

std::vector<uint8_t> TableFile(const TTableFormat& Format, const std::vector<TableRow>& Rows, int32_t Version) {
  // The leading record is zero apart from the unscrambled version, and it has a row's full length,
  // so row n starts at (n + 1) * RecordSize.
  std::vector<uint8_t> file(Format.RecordSize, 0);
  PutLe(std::span<uint8_t>(file).subspan(Format.VersionOffset, Format.VersionWidth), Format.VersionWidth,
        static_cast<uint32_t>(Version));
  for (const TableRow& row : Rows) {
    // Formats are compared by address, so even an identical copy of the format is refused.
    if (&row.Format() != &Format) throw std::invalid_argument("row of another table");
    const auto stored = StoredRow(row);
    file.insert(file.end(), stored.begin(), stored.end());
  }
  return file;
}

// Record 0 is the version record, so the first row is Record 1. Both checks come before the write,
// and a throw leaves the file unchanged.
void PokeBelowConstant(std::vector<uint8_t>& File, const TTableFormat& Format, uint32_t Record, uint16_t Offset) {
  const uint8_t width = WidthAt(Format, Offset);
  if (width == 0) throw std::invalid_argument("no field at " + std::to_string(Offset));
  const std::size_t at = static_cast<std::size_t>(Record) * Format.RecordSize + Offset;
  if (at + width > File.size()) throw std::out_of_range("field past the file");
  // 0 XOR key unscrambles to 0, below a non-zero subtrahend; INT32_MIN cannot
  // lose the subtrahend without overflowing.
  const uint32_t loaded = width == 4 ? 0x80000000u : 0;
  // Keyed without adding the subtrahend, unlike Scramble, so undoing the key gives exactly the
  // value chosen above.
  PutLe(std::span<uint8_t>(File).subspan(at, width), width, loaded ^ KeyOf(Format, width));
}

std::vector<uint8_t> FormulaFile(const FormulaValues& Values) {
  TableRow record(gamedb::kFormulaFormat);
  for (const auto& [offset, value] : Values.Doubles) record.Double(offset, value);
  std::vector<uint8_t> file = record.Bytes();
  // The version and the three bases go in after the doubles and win where offsets overlap. The
  // bases fill bytes 393 to 400 without a gap, so the record must have at least 401 bytes.
  file[0] = Values.Version;
  PutLe(std::span<uint8_t>(file).subspan(393, 4), 4, static_cast<uint32_t>(Values.ExpBase));
  PutLe(std::span<uint8_t>(file).subspan(397, 2), 2, Values.HpBase);
  PutLe(std::span<uint8_t>(file).subspan(399, 2), 2, Values.SpBase);
  return file;
}

// Records follow one another with no total count or index, so each can be found only by walking
// those before it. Both lists carry a two-byte count in front; a record with two empty lists takes
// 15 bytes.
std::vector<uint8_t> EnterFile(const std::vector<EnterRecord>& Records) {
  std::vector<uint8_t> out;
  for (const EnterRecord& r : Records) {
    PutLe32(out, static_cast<uint32_t>(r.EntryId));
    PutLe16(out, r.Value4);
    out.push_back(r.Value6);
    PutLe16(out, r.SceneId);
    PutLe16(out, r.Value9);
    PutLe16(out, static_cast<uint16_t>(r.Cells.size()));
    for (const auto& cell : r.Cells) out.insert(out.end(), cell.begin(), cell.end());
    PutLe16(out, static_cast<uint16_t>(r.Members.size()));
    for (const auto& m : r.Members) {
      // A member takes 16 bytes: three four-byte values and two of two bytes.
      for (int32_t v : {m.V1, m.V2, m.V3}) PutLe32(out, static_cast<uint32_t>(v));
      PutLe16(out, m.V4);
      PutLe16(out, m.V5);
    }
  }
  return out;
}

// Works like EnterFile, but fixed values stand between the two counted lists, so the cell count is
// needed to reach them. A record with empty lists takes 21 bytes.
std::vector<uint8_t> ChipFile(const std::vector<ChipRecord>& Records) {
  std::vector<uint8_t> out;
  for (const ChipRecord& r : Records) {
    PutLe16(out, r.Value0);
    out.push_back(r.Value2);
    PutLe16(out, r.SceneId);
    PutLe16(out, r.Value5);
    PutLe16(out, static_cast<uint16_t>(r.Cells.size()));
    for (const auto& cell : r.Cells) {
      out.insert(out.end(), cell.Bytes.begin(), cell.Bytes.end());
      PutLe32(out, static_cast<uint32_t>(cell.Link1));
      PutLe32(out, static_cast<uint32_t>(cell.Link2));
      out.push_back(cell.Byte12);
    }
    PutLe16(out, r.ValueAfterCells);
    PutLe32(out, static_cast<uint32_t>(r.Int1));
    PutLe32(out, static_cast<uint32_t>(r.Int2));
    // The count is cut to 16 bits while every object is still written, so the two agree up to
    // 65535 objects.
    PutLe16(out, static_cast<uint16_t>(r.Objects.size()));
    for (const auto& o : r.Objects) {
      PutLe32(out, static_cast<uint32_t>(o.V1));
      PutLe16(out, o.V2);
      PutLe16(out, o.V3);
    }
  }
  return out;
}

}  // namespace testkit
