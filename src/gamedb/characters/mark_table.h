#pragma once
// The mark table, loaded from Data\Mark.Dat: the numbered progress flags the
// server sets on a character, with their names, second numbers and the
// photo-book slots. Other subsystems also read records directly (MarkOffset,
// table_format.h).
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "gamedb/table_files/table_file.h"

namespace platform {
class FileSystem;
}

namespace gamedb {

class TFMark {
 public:
  static constexpr uint16_t kPhotoSlots = 200;

  TFMark();

  // Every failure is shown through the message box; the table stays empty.
  void LoadFromFile(const platform::FileSystem& Files);

  uint16_t IndexOf(uint16_t Id) const { return index_.Find(Id); }
  uint16_t Count() const { return rows_.Count(); }
  const TTableFile& Rows() const { return rows_; }
  // The whole record; the header for an absent id.
  void GetRecord(uint16_t Id, std::span<uint8_t> Destination) const { rows_.CopyRecord(IndexOf(Id), Destination); }

  // The first record 0..Count whose second number equals Number; 0 when none
  // does (the header answers for 0).
  uint16_t IndexOfKey(uint16_t Number) const;
  // Empty for an absent id.
  std::string NameOf(uint16_t Id) const;

  // Slot 0..200 -> mark id, 0 = empty. A later mark with the same slot
  // replaces the earlier one, while PhotoMarkCount counts both.
  const std::array<uint16_t, kPhotoSlots + 1>& PhotoSlots() const { return photoSlots_; }
  uint16_t PhotoMarkCount() const { return photoMarkCount_; }

 private:
  void ClearPhotoBook();

  TTableFile rows_;
  TKeyMap index_;
  std::array<uint16_t, kPhotoSlots + 1> photoSlots_{};
  uint16_t photoMarkCount_ = 0;
};

}  // namespace gamedb
