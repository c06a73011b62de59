/*
 * Holds one table file as equal-sized records in zeroed memory, with record 0 as the header, and
 * serves bounds-checked reads from it. Load clears the table, copies the whole records in, checks
 * the header's version and only then unscrambles the rows; an exception in any of these steps
 * empties the table again and becomes a message. Field reads pass through Record, which checks the
 * index, and FieldOf, which checks the field. Tables and key maps both remember how far they have
 * been written, so that clearing touches no more than that.
 */
#include "gamedb/table_files/table_file.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "base/big5_text.h"
#include "base/fault.h"
#include "gamedb/table_files/text_scrambler.h"
#include "platform/files/files.h"
#include "seams/shell.h"

namespace gamedb {

std::string MissingFileMessage(const TTableFormat& Format) {
  return std::string(Format.FileName) + base::Big5Text("檔不存在");
}

std::string VersionMessage(const TTableFormat& Format) {
  return std::string(Format.VersionFileName) + base::Big5Text(" 版本不符, 請立刻更新");
}

// A format with a fixed text shows that alone, and the fault's own wording is dropped.
std::string LoadFaultMessage(const TTableFormat& Format, std::string_view FaultText) {
  if (!Format.FixedFaultText.empty()) return base::Big5Text(Format.FixedFaultText);
  return std::string(FaultText) + base::Big5Text(" <讀") + std::string(Format.FileName) + base::Big5Text("檔錯誤>");
}

std::string DuplicateMessage(const TTableFormat& Format, std::string_view What, uint32_t Row) {
  return base::Big5Text("讀") + std::string(Format.FileName) + base::Big5Text("檔失敗，發現有重複的") +
         std::string(What) + base::Big5Text("，於") + std::to_string(Row) + base::Big5Text("行，請立刻修正!!!");
}

TKeyMap::TKeyMap(std::size_t Size) : size_(Size), memory_(Size * sizeof(uint16_t)) {}

uint16_t TKeyMap::Get(uint32_t Key) const {
  if (Key >= size_) throw RangeFault("key " + std::to_string(Key) + " outside 0.." + std::to_string(size_ - 1));
  return Entries()[Key];
}

void TKeyMap::Set(uint32_t Key, uint16_t Value) {
  if (Key >= size_) throw RangeFault("key " + std::to_string(Key) + " outside 0.." + std::to_string(size_ - 1));
  Entries()[Key] = Value;
  // The mark is one past the highest key set: after keys 500 and 20 it is 501, so Clear zeroes
  // 1002 bytes.
  setBelow_ = std::max<std::size_t>(setBelow_, Key + std::size_t{1});
}

void TKeyMap::Clear() {
  memory_.Zero(setBelow_ * sizeof(uint16_t));
  setBelow_ = 0;
}

// Keeps a reference to the format, which must outlive the table. The extra record is the header,
// and the size is computed in size_t so that the product is not cut to a narrower type.
TTableFile::TTableFile(const TTableFormat& Format, platform::ZeroedPages::TUse Use)
    : format_(Format), records_((static_cast<std::size_t>(Format.HighestIndex) + 1) * Format.RecordSize, Use) {}

std::span<const uint8_t> TTableFile::Record(uint32_t Index) const {
  if (Index > format_.HighestIndex)
    throw RangeFault(std::string(format_.FileName) + ": record " + std::to_string(Index) + " outside 0.." +
                     std::to_string(format_.HighestIndex));
  return std::span<const uint8_t>(Bytes()).subspan(static_cast<std::size_t>(Index) * format_.RecordSize,
                                                   format_.RecordSize);
}

std::span<uint8_t> TTableFile::MutableRecord(uint32_t Index) {
  const auto record = Record(Index);
  const std::size_t at = static_cast<std::size_t>(record.data() - records_.Data());
  // The mark is raised before the span is handed out, since writes through it cannot be seen here.
  // With 100-byte records, asking for record 3 moves it to at least 400; without this, Clear could
  // leave old bytes behind.
  Touch(at + record.size());
  return Bytes().subspan(at, record.size());
}

namespace {

std::span<const uint8_t> FieldOf(std::span<const uint8_t> record, uint16_t offset, std::size_t width) {
  // The sum is taken in size_t so it cannot wrap, and a field ending exactly at the record's end
  // is accepted.
  if (static_cast<std::size_t>(offset) + width > record.size())
    throw RangeFault("field at " + std::to_string(offset) + " outside the record");
  return record.subspan(offset, width);
}

// Puts the value together low byte first whatever the host's byte order; it has room for at most
// four bytes, so F64 does its own assembly.
uint32_t Le(std::span<const uint8_t> field) {
  uint32_t value = 0;
  for (std::size_t i = 0; i < field.size(); ++i) value |= static_cast<uint32_t>(field[i]) << (8 * i);
  return value;
}

}  // namespace

uint8_t TTableFile::U8(uint32_t Index, uint16_t Offset) const { return FieldOf(Record(Index), Offset, 1)[0]; }

uint16_t TTableFile::U16(uint32_t Index, uint16_t Offset) const {
  return static_cast<uint16_t>(Le(FieldOf(Record(Index), Offset, 2)));
}

int32_t TTableFile::I32(uint32_t Index, uint16_t Offset) const {
  return static_cast<int32_t>(Le(FieldOf(Record(Index), Offset, 4)));
}

double TTableFile::F64(uint32_t Index, uint16_t Offset) const {
  const auto field = FieldOf(Record(Index), Offset, 8);
  uint64_t bits = 0;
  for (std::size_t i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(field[i]) << (8 * i);
  double value;
  // Copying the bits gives the double without an aligned or type-punned read of the record.
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Offset must match the start of a listed text field exactly, as the capacity comes from that
// entry. A length byte of 40 in a field of capacity 20 yields 20 characters, so a bad length
// cannot reach into the next field.
std::string TTableFile::Text(uint32_t Index, uint16_t Offset) const {
  const auto text =
      std::find_if(format_.Texts.begin(), format_.Texts.end(), [&](const TTextField& t) { return t.Offset == Offset; });
  if (text == format_.Texts.end()) throw RangeFault("no text field at " + std::to_string(Offset));
  const auto field = FieldOf(Record(Index), Offset, text->Capacity + 1u);
  const std::size_t length = std::min<std::size_t>(field[0], text->Capacity);
  return std::string(reinterpret_cast<const char*>(field.data() + 1), length);
}

void TTableFile::CopyRecord(uint32_t Index, std::span<uint8_t> Destination) const {
  const auto record = Record(Index);
  if (Destination.size() < record.size()) throw RangeFault("destination shorter than the record");
  std::copy(record.begin(), record.end(), Destination.begin());
}

void TTableFile::Clear() {
  // Zeroing has to come before the mark is reset, because the mark is the only record of how much
  // was written.
  records_.Zero(written_);
  written_ = 0;
  count_ = 0;
}

void TTableFile::ReadRecords(std::span<const uint8_t> Bytes) {
  // Division drops an incomplete last record: 1050 bytes at 100 each make 10 records, hence a
  // count of 9 rows after the header. A file holding just the header is accepted with count 0.
  const std::size_t whole = Bytes.size() / format_.RecordSize;
  if (whole == 0) throw RangeFault(std::string(format_.FileName) + ": no whole record");
  if (whole - 1 > format_.HighestIndex) RaiseTooManyRows();
  Touch(whole * format_.RecordSize);
  records_.Prefault(whole * format_.RecordSize);
  std::copy_n(Bytes.begin(), whole * format_.RecordSize, records_.Data());
  count_ = static_cast<uint16_t>(whole - 1);
}

void TTableFile::RaiseTooManyRows() const {
  throw RangeFault(std::string(format_.FileName) + ": more than " + std::to_string(format_.HighestIndex) + " rows");
}

// The header is never scrambled, so its version can be read straight after the copy, and a
// mismatch stops the load before any row is changed.
void TTableFile::CheckVersion() const {
  const auto field = FieldOf(Record(0), format_.VersionOffset, format_.VersionWidth);
  int32_t version = static_cast<int32_t>(Le(field));
  if (format_.VersionWidth == 2) version = static_cast<uint16_t>(version);
  if (version != format_.Version) throw RangeFault(VersionMessage(format_));
}

void TTableFile::Unscramble(const RowHook& AfterUnscramble) {
  for (uint32_t i = 1; i <= count_; ++i) {
    if (format_.Scrambled) UnscrambleRecord(format_, MutableRecord(i));
    // The hook also runs for tables that are not scrambled, and it may change the row in place.
    if (AfterUnscramble) AfterUnscramble(static_cast<uint16_t>(i), MutableRecord(i));
  }
  if (format_.Scrambled) {
    const auto header = MutableRecord(0);
    // This wipes the field CheckVersion reads, so the check has to come earlier in the load.
    std::fill_n(header.begin() + format_.VersionOffset, format_.VersionWidth, 0);
  }
}

TTableFile::TLoadResult TTableFile::Load(const platform::FileSystem& Files, const RowHook& AfterUnscramble) {
  return Load(Files, format_.Path, AfterUnscramble);
}

TTableFile::TLoadResult TTableFile::Load(const platform::FileSystem& Files, std::string_view Path,
                                         const RowHook& AfterUnscramble) {
  Clear();
  if (!Files.Exists(Path)) {
    base::Service<seams::MessageBox>().ShowMessage(MissingFileMessage(format_));
    return TLoadResult::Missing;
  }
  try {
    // A file too long for the table is refused before it is read.
    const uint64_t limit = (uint64_t{format_.HighestIndex} + 2) * format_.RecordSize;
    // The limit leaves room for trailing bytes: with a highest index of 100 and 10-byte records,
    // 1019 bytes pass and 1020, a full record too many, do not. An unknown size counts as 0 and is
    // left to the read to settle.
    if (Files.Size(Path).value_or(0) >= limit) RaiseTooManyRows();
    const auto bytes = Files.ReadAll(Path);
    if (!bytes) throw RangeFault(std::string(format_.FileName) + ": read error");
    ReadRecords(*bytes);
    CheckVersion();
    Unscramble(AfterUnscramble);
    // Reached only when every step succeeded; a fault raised by the hook also lands in the handler
    // below.
    return TLoadResult::Loaded;
  } catch (const std::exception& fault) {
    // A failed table is left empty: rows that were never unscrambled must not
    // reach a map or a caller walking the rows.
    Clear();
    base::Service<seams::MessageBox>().ShowMessage(LoadFaultMessage(format_, fault.what()));
    return TLoadResult::Failed;
  }
}

bool BuildIdIndex(const TTableFile& Table, TKeyMap& Index) {
  Index.Clear();
  for (uint32_t i = 1; i <= Table.Count(); ++i) {
    const uint16_t id = Table.IdOf(i);
    if (id == 0) continue;
    // Rows start at 1, so a non-zero entry proves the id was seen before. If rows 2 and 5 both
    // hold id 300, it stays with row 2 and the message names row 5.
    if (Index.Get(id) != 0) {
      base::Service<seams::MessageBox>().ShowMessage(DuplicateMessage(Table.Format(), "Id", i));
      return false;
    }
    Index.Set(id, static_cast<uint16_t>(i));
  }
  return true;
}

}  // namespace gamedb
