#pragma once
// What every static table shares: its records read whole from the data
// directory, the header's version check, the unscramble pass, the key maps
// (id index, second keys) and the failure messages, each naming the file and
// the fault and shown through the message-box service.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gamedb/table_files/table_format.h"
#include "platform/system/zeroed_pages.h"

namespace platform {
class FileSystem;
}

namespace gamedb {

// The failure texts, in Big5.
std::string MissingFileMessage(const TTableFormat& Format);  // "Item.Dat檔不存在"
std::string VersionMessage(const TTableFormat& Format);      // "Item.dat 版本不符, 請立刻更新"
// The fault's text followed by " <讀Item.Dat檔錯誤>", or the format's fixed text.
std::string LoadFaultMessage(const TTableFormat& Format, std::string_view FaultText);
// What is "Id", "Key" or "GrowKey"; Row in decimal.
std::string DuplicateMessage(const TTableFormat& Format, std::string_view What, uint32_t Row);

// A map from the keys 0..Size-1 to 16-bit values, 0 meaning none.
class TKeyMap {
 public:
  explicit TKeyMap(std::size_t Size);

  std::size_t Size() const { return size_; }
  // RangeFault for a key outside the map.
  uint16_t Get(uint32_t Key) const;
  void Set(uint32_t Key, uint16_t Value);
  // 0 for a key outside the map.
  uint16_t Find(uint32_t Key) const { return Key < size_ ? Entries()[Key] : 0; }
  void Clear();

 private:
  uint16_t* Entries() const { return reinterpret_cast<uint16_t*>(memory_.Data()); }

  // Keys are few and low in most tables: only the pages holding a set key
  // are ever touched, and a clear zeroes only below the highest one set.
  std::size_t size_;
  platform::ZeroedPages memory_;
  std::size_t setBelow_ = 0;
};

// The id index every table keeps: one entry per possible 16-bit id.
inline constexpr std::size_t kIdIndexSize = 65536;

class TTableFile {
 public:
  enum class TLoadResult { Loaded, Missing, Failed };
  // Runs on each row after it is unscrambled (the tables' fixed corrections).
  using RowHook = std::function<void(uint16_t Index, std::span<uint8_t> Record)>;

  // Dense for a table the program fills itself whatever the file holds.
  explicit TTableFile(const TTableFormat& Format,
                      platform::ZeroedPages::TUse Use = platform::ZeroedPages::TUse::Sparse);

  const TTableFormat& Format() const { return format_; }
  uint16_t Count() const { return count_; }

  // Records 0..HighestIndex (0 is the header); RangeFault beyond.
  std::span<const uint8_t> Record(uint32_t Index) const;
  std::span<uint8_t> MutableRecord(uint32_t Index);
  // Records up to Last are about to be written: their pages are made at
  // once rather than faulted in one by one.
  void PrepareRecords(uint32_t Last) { records_.Prefault((std::size_t{Last} + 1) * format_.RecordSize); }
  // Field reads of one record; RangeFault when the index or the field lies
  // outside the records.
  uint8_t U8(uint32_t Index, uint16_t Offset) const;
  uint16_t U16(uint32_t Index, uint16_t Offset) const;
  int32_t I32(uint32_t Index, uint16_t Offset) const;
  double F64(uint32_t Index, uint16_t Offset) const;
  // The text field at Offset (one of the format's texts): its length byte,
  // capped at the capacity, of characters.
  std::string Text(uint32_t Index, uint16_t Offset) const;
  uint16_t IdOf(uint32_t Index) const { return U16(Index, format_.IdOffset); }
  // The whole record into Destination (at least RecordSize bytes).
  void CopyRecord(uint32_t Index, std::span<uint8_t> Destination) const;

  // Reads the file at the format's path (or Path): checks the version,
  // unscrambles rows 1..n running AfterUnscramble on each, then sets the
  // header's version to 0 (scrambled tables only). Trailing bytes that do not
  // fill a record are ignored. A missing file shows the missing-file message;
  // an empty file, a read error, a wrong version, a value out of range or more
  // rows than the table holds show the fault message. After either the table
  // is empty (count 0, records zero). Raises nothing.
  TLoadResult Load(const platform::FileSystem& Files, const RowHook& AfterUnscramble = {});
  TLoadResult Load(const platform::FileSystem& Files, std::string_view Path, const RowHook& AfterUnscramble);
  // Back to the state after creation.
  void Clear();

 private:
  void ReadRecords(std::span<const uint8_t> Bytes);
  [[noreturn]] void RaiseTooManyRows() const;
  void CheckVersion() const;
  void Unscramble(const RowHook& AfterUnscramble);

  std::span<uint8_t> Bytes() const { return {records_.Data(), records_.Size()}; }
  // Bytes [0, n) may hold data from now on.
  void Touch(std::size_t n) { written_ = n > written_ ? n : written_; }

  const TTableFormat& format_;
  // Room for every row, but the rows a table never fills cost neither a
  // clearing pass nor memory; only the bytes up to written_ have ever been
  // written, and a clear zeroes just those.
  platform::ZeroedPages records_;
  std::size_t written_ = 0;
  uint16_t count_ = 0;
};

// Clears Index and fills it with id -> row for rows 1..Count in order, rows
// with id 0 skipped. A duplicate id shows its message and stops: that row and
// the later ones stay out. Answers false after a duplicate.
bool BuildIdIndex(const TTableFile& Table, TKeyMap& Index);

}  // namespace gamedb
