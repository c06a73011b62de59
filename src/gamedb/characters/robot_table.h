#pragma once
// The robot (mecha) table, loaded from Data\Robot.Dat: each robot's figure
// number and values. Other subsystems also read records directly
// (RobotOffset, table_format.h).
#include <cstdint>
#include <span>

#include "gamedb/table_files/table_file.h"

namespace platform {
class FileSystem;
}

namespace gamedb {

class TFRobot {
 public:
  TFRobot();

  // Every failure is shown through the message box; the table stays empty.
  void LoadFromFile(const platform::FileSystem& Files);

  uint16_t IndexOf(uint16_t Id) const { return index_.Find(Id); }
  uint16_t Count() const { return rows_.Count(); }
  const TTableFile& Rows() const { return rows_; }

  // The first record 1..Count with that figure number; 0 for 0 and when none
  // matches. Also known as IndexOfShape.
  int32_t IndexOfFigure(int32_t Figure) const;
  // The whole record; the header for an absent id. Also known as Get.
  void GetRecord(uint16_t Id, std::span<uint8_t> Destination) const;
  // 0 for an absent id.
  uint16_t Word37Of(uint16_t Id) const;
  // 1 for an absent id.
  uint8_t Byte43Of(uint16_t Id) const;
  // Answered from the header for an absent id. Also known as HasParts.
  bool HasWord48Or50(uint16_t Id) const;

 private:
  TTableFile rows_;
  TKeyMap index_;
};

}  // namespace gamedb
