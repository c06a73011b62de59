#pragma once
// The fight set-up tables: fight entries (Data\Enter.dat: the fight scene, the
// battle-grid cells and the members of each entry) and the chip descriptions
// of the fight scenes (Data\Chip.dat). Both files are plain runs of
// variable-length records. The fight control reads the rows directly.
#include <array>
#include <cstdint>
#include <vector>

namespace platform {
class FileSystem;
}

namespace gamedb {

struct TFightCell {
  uint8_t Column = 0, Row = 0;
  uint8_t Kind = 0;  // the fight control looks for 2 and 3
};

struct TFightMember {
  int32_t Value1 = 0, Value2 = 0, Value3 = 0;
  uint16_t Value4 = 0, Value5 = 0;
};

struct rFightEnterInfo {
  static constexpr uint8_t kMaxCells = 200;

  int32_t EntryId = 0;
  uint16_t Value4 = 0;
  uint8_t Value6 = 0;
  uint16_t SceneId = 0;  // the fight scene: a scene of the scene table, the chip key
  uint16_t Value9 = 0;
  uint8_t CellCount = 0;          // at most 200
  std::vector<TFightCell> Cells;  // CellCount + 1 elements; 0 stays empty
  uint16_t MemberCount = 0;
  std::vector<TFightMember> Members;  // MemberCount + 1 elements; 0 stays empty
};

struct TChipCell {
  uint8_t Bytes[4] = {};  // the first two are the largest-byte candidates
  // The 8-byte value, as two little-endian signed 32-bit halves.
  int32_t Link1 = 0, Link2 = 0;
  uint8_t Byte12 = 0;
};

struct TChipObject {
  int32_t Value1 = 0;
  uint16_t Value2 = 0, Value3 = 0;
};

struct rFightSceInfo {
  uint16_t Value0 = 0;
  uint8_t Value2 = 0;
  uint16_t SceneId = 0;  // the look-up key; the file is in ascending order of it
  uint16_t Value5 = 0;
  uint16_t ValueAfterCells = 0;  // the 16-bit value that follows the first list
  uint16_t CellCount = 0;
  uint8_t MaxFirstByte = 0, MaxSecondByte = 0;
  int32_t IntAfterCells1 = 0, IntAfterCells2 = 0;
  std::vector<TChipCell> Cells;  // CellCount + 1 elements; 0 stays empty
  uint16_t ObjectCount = 0;
  std::vector<TChipObject> Objects;  // ObjectCount + 1 elements; 0 stays empty
};

// A missing file raises std::runtime_error out of LoadFromFile, which stops
// start-up; a fault while reading (a record beyond the last row) shows the
// table's message and leaves the count 0 with the rows read so far filled.
// A file that ends inside a record drops that record.
class TFightEnterInfo {
 public:
  static constexpr uint16_t kRows = 1000;

  TFightEnterInfo();
  void LoadFromFile(const platform::FileSystem& Files);

  uint16_t Count() const { return count_; }
  // Rows 0..1000; row 0 stays empty.
  const rFightEnterInfo& Row(uint32_t Index) const;

  // The first row 1..1000, past the count too, with that entry id; 0 when none.
  int32_t IndexOf(int32_t EntryId) const;

 private:
  std::vector<rFightEnterInfo> rows_;
  uint16_t count_ = 0;
};

class TFightSceInfo {
 public:
  static constexpr uint16_t kRows = 500;

  TFightSceInfo();
  void LoadFromFile(const platform::FileSystem& Files);

  uint16_t Count() const { return count_; }
  // Rows 0..500; row 0 stays empty.
  const rFightSceInfo& Row(uint32_t Index) const;

  // The row 0..Count of that fight scene: halving while more than 13 rows
  // remain, then scanning; 0 when none (or when the file was not in order).
  int32_t FindByScene(int32_t SceneId) const;

 private:
  std::vector<rFightSceInfo> rows_;
  uint16_t count_ = 0;
};

}  // namespace gamedb
