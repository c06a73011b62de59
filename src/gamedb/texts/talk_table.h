#pragma once
// The talk-text table, loaded from Data\Talk.Dat: fixed texts that scripts,
// server messages and windows name by number. Callers read the text and
// values of a record directly (TalkOffset, table_format.h).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "gamedb/table_files/table_file.h"

namespace platform {
class FileSystem;
}

namespace gamedb {

class TFTalk {
 public:
  TFTalk();

  // Every failure is shown through the message box; the table stays empty.
  void LoadFromFile(const platform::FileSystem& Files);

  uint16_t IndexOf(uint16_t Id) const { return index_.Find(Id); }
  uint16_t Count() const { return rows_.Count(); }
  const TTableFile& Rows() const { return rows_; }
  // The whole record; the header for an absent id.
  void GetRecord(uint16_t Id, std::span<uint8_t> Destination) const { rows_.CopyRecord(IndexOf(Id), Destination); }

 private:
  TTableFile rows_;
  TKeyMap index_;
};

// The load-time clean-up of a text's first number tag pair: "AB#P 12 /#PCD"
// becomes "AB12CD", an inner part that is not an integer becomes "0", an
// empty one just drops the tags. The result is cut to 254 bytes.
std::string CleanNumberTag(std::string_view Text);

}  // namespace gamedb
