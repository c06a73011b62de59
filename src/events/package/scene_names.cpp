#include "events/package/scene_names.h"

#include <algorithm>

namespace events {

TSceneNameTable::TSceneNameTable() : rows_(1), index_(65536, 0) {}

void TSceneNameTable::Clear() {
  rows_.assign(1, {});
  std::fill(index_.begin(), index_.end(), 0);
}

bool TSceneNameTable::ReadSceneNameTable(std::span<const uint8_t> bytes) {
  Clear();
  if (bytes.size() < 2) return false;
  const size_t count = size_t{bytes[0]} | size_t{bytes[1]} << 8;
  if (bytes.size() - 2 < count * kSceneNameRowBytes) return false;
  rows_.resize(count + 1);
  const uint8_t* p = bytes.data() + 2;
  for (size_t r = 1; r <= count; ++r, p += kSceneNameRowBytes) {
    TSceneNameRow& row = rows_[r];
    row.SceneId = static_cast<uint16_t>(p[0] | p[1] << 8);
    row.Kind = p[2];
    const size_t length = std::min<size_t>(p[3], kSceneNameBytes);
    row.Name.assign(reinterpret_cast<const char*>(p + 4), length);
  }
  // Each run of equal ids is indexed at its first row; a later run of the
  // same id replaces an earlier one, and id 0 is never indexed.
  uint16_t last = 0;
  for (size_t r = 1; r <= count; ++r) {
    const uint16_t id = rows_[r].SceneId;
    if (id == last) continue;
    last = id;
    if (id != 0) index_[id] = static_cast<uint16_t>(r);
  }
  return true;
}

TSceneNameRow TSceneNameTable::LookupSceneName(uint16_t id, uint8_t kind) const {
  if (id == 0) return {};
  for (size_t r = index_[id]; r != 0 && r < rows_.size() && rows_[r].SceneId == id; ++r) {
    if (rows_[r].Kind == kind) return rows_[r];
  }
  return {};
}

}  // namespace events
