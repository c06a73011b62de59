#pragma once
// What the item managers read of the item table and the picture database.
// Either may be missing (before loading, in small tests): every answer is
// then "none" (no name, no picture, a 1 x 1 item that does not stack).
#include <cstdint>
#include <string>
#include <string_view>

namespace gamedb {
class TFItem;
}
namespace media {
class TQo_CachePicDB;
}

namespace items {

struct TCellSize {
  int32_t W = 1, H = 1;
};

class TItemCatalog {
 public:
  TItemCatalog() = default;
  TItemCatalog(const gamedb::TFItem* items, media::TQo_CachePicDB* pictures) : items_(items), pictures_(pictures) {}

  const gamedb::TFItem* Items() const { return items_; }
  media::TQo_CachePicDB* Pictures() const { return pictures_; }

  bool Known(uint16_t id) const;
  std::string Name(uint16_t id) const;  // empty for an unknown id
  bool Stackable(uint16_t id) const;    // TFItem.CanBePlaced
  uint8_t Kind(uint16_t id) const;
  uint8_t Type(uint16_t id) const;
  uint8_t Class(uint16_t id) const;
  uint16_t Flags(uint16_t id) const;
  uint16_t TimeLimitHours(uint16_t id) const;  // the duration word of kinds 1..7
  uint8_t Level(uint16_t id) const;
  // TFItem.MakeCode: 0 house furniture, 1 ordinary, 2 work platform, 3 small
  // parts, 255 others (also for an unknown id).
  uint8_t MakeCode(uint16_t id) const;
  // The recycle product word (record offset 136); 0 none.
  uint16_t RecycleWord(uint16_t id) const;
  // The NPC id of the partner the item is made for (the exclusive-owner
  // word); 0 none.
  uint16_t OwnerPartner(uint16_t id) const;
  // The unidentified word (record word 429) is set: the icon shows a
  // question mark and a gain names no item.
  bool Unidentified(uint16_t id) const;
  // Cells covered in a bag or bank grid: 1 x 1 for 0 or an unknown id.
  TCellSize CellSize(uint16_t id) const;
  // The picture named by the item's picture number; with the fallback, the
  // picture "1000" when the database lacks it.
  int32_t Icon(uint16_t id, bool fallback) const;
  // A picture by name, -1 when the database lacks it (or there is none).
  int32_t Picture(std::string_view name) const;
  int32_t PictureWidth(int32_t index) const;
  int32_t PictureHeight(int32_t index) const;

 private:
  const gamedb::TFItem* items_ = nullptr;
  media::TQo_CachePicDB* pictures_ = nullptr;
};

}  // namespace items
