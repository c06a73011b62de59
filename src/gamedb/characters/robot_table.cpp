/*
 * Loads the robot records and answers lookups by id through an index, or by figure number through
 * a linear search; the index is cleared before a load and rebuilt only when it succeeds.
 */
#include "gamedb/characters/robot_table.h"

#include "gamedb/table_files/table_format.h"

namespace gamedb {

TFRobot::TFRobot() : rows_(kRobotFormat), index_(kIdIndexSize) {}

void TFRobot::LoadFromFile(const platform::FileSystem& Files) {
  index_.Clear();
  if (rows_.Load(Files) == TTableFile::TLoadResult::Loaded) BuildIdIndex(rows_, index_);
}

int32_t TFRobot::IndexOfFigure(int32_t Figure) const {
  if (Figure == 0) return 0;
  // The 16-bit field is compared as a 32-bit number, so a negative Figure or one above 65535
  // matches nothing.
  for (uint32_t i = 1; i <= rows_.Count(); ++i)
    if (rows_.U16(i, RobotOffset::Figure) == Figure) return static_cast<int32_t>(i);
  return 0;
}

void TFRobot::GetRecord(uint16_t Id, std::span<uint8_t> Destination) const {
  rows_.CopyRecord(IndexOf(Id), Destination);
}

uint16_t TFRobot::Word37Of(uint16_t Id) const {
  const uint16_t i = IndexOf(Id);
  return i == 0 ? 0 : rows_.U16(i, RobotOffset::Word37);
}

uint8_t TFRobot::Byte43Of(uint16_t Id) const {
  const uint16_t i = IndexOf(Id);
  return i == 0 ? 1 : rows_.U8(i, RobotOffset::Byte43);
}

bool TFRobot::HasWord48Or50(uint16_t Id) const {
  const uint16_t i = IndexOf(Id);
  return rows_.U16(i, RobotOffset::Word48) != 0 || rows_.U16(i, RobotOffset::Word50) != 0;
}

}  // namespace gamedb
