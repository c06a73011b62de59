/*
 * Loads the marks, filing each one's id under its photo-book slot during the load; the id index
 * that lookups rest on is built only after the load succeeds.
 */
#include "gamedb/characters/mark_table.h"

#include "base/semantics.h"
#include "gamedb/table_files/table_format.h"

namespace gamedb {

TFMark::TFMark() : rows_(kMarkFormat), index_(kIdIndexSize) {}

void TFMark::ClearPhotoBook() {
  photoSlots_.fill(0);
  photoMarkCount_ = 0;
}

void TFMark::LoadFromFile(const platform::FileSystem& Files) {
  index_.Clear();
  ClearPhotoBook();
  const auto addToPhotoBook = [this](uint16_t Index, std::span<uint8_t>) {
    const uint16_t slot = rows_.U16(Index, MarkOffset::PhotoSlot);
    if (slot == 0) return;
    base::CheckedAt(photoSlots_, slot) = rows_.U16(Index, MarkOffset::Id);
    ++photoMarkCount_;
  };
  if (rows_.Load(Files, kMarkFormat.Path, addToPhotoBook) != TTableFile::TLoadResult::Loaded) {
    // The callback may have filled slots before the load failed, so the book is emptied again.
    ClearPhotoBook();
    return;
  }
  BuildIdIndex(rows_, index_);
}

uint16_t TFMark::IndexOfKey(uint16_t Number) const {
  // The 32-bit counter lets the loop end even at a Count of 65535, where a 16-bit one would wrap.
  for (uint32_t i = 0; i <= rows_.Count(); ++i)
    if (rows_.U16(i, MarkOffset::Key) == Number) return static_cast<uint16_t>(i);
  return 0;
}

std::string TFMark::NameOf(uint16_t Id) const {
  const uint16_t i = IndexOf(Id);
  return i == 0 ? std::string() : rows_.Text(i, MarkOffset::Name);
}

}  // namespace gamedb
