#pragma once
// The scene-name table that follows the last member of the event package:
// rows of (scene id, exit number, name) and an index by id that points at the
// first row of each id's run of consecutive rows.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace events {

inline constexpr int kSceneNameRowBytes = 24, kSceneNameBytes = 20;

struct TSceneNameRow {
  uint16_t SceneId = 0;
  uint8_t Kind = 0;  // the number of the exit the row belongs to
  std::string Name;  // Big5, at most 20 bytes
};

class TSceneNameTable {
 public:
  TSceneNameTable();

  // Reads the table at the start of the bytes (u16 row count, then the rows)
  // and builds the id index. A table cut short keeps no rows and answers false.
  bool ReadSceneNameTable(std::span<const uint8_t> bytes);
  void Clear();

  // The row whose id and kind both match; id 0, kind 0 and "" when none does.
  TSceneNameRow LookupSceneName(uint16_t id, uint8_t kind) const;

  // Rows 1..RowCount(); row 0 stays empty.
  const std::vector<TSceneNameRow>& Rows() const { return rows_; }
  int RowCount() const { return static_cast<int>(rows_.size()) - 1; }
  // The row a lookup of the id starts at; 0 none.
  uint16_t IndexOf(uint16_t id) const { return index_[id]; }

 private:
  std::vector<TSceneNameRow> rows_;
  std::vector<uint16_t> index_;  // 65536 entries
};

}  // namespace events
