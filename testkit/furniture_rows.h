#pragma once
// House furniture for tests and the sample data: Item.Dat rows of pieces
// with a footprint, turning and placement flags, and the 57-byte placed
// record as the utensil messages carry it.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "net/messages/items/bag_messages.h"
#include "testkit/item_rows.h"

namespace testkit {

struct FurnitureSpec {
  uint16_t Id = 0;
  std::string NameUtf8;
  uint16_t Picture = 0;
  uint8_t Columns = 1, Rows = 1, Layers = 1;
  bool Turnable = false;
  uint8_t PlaceFlags = 0;  // 1 carries, 2 needs a carrier, 4 hangs on a wall
  uint8_t Type = 0;
  uint16_t KindWord = 0;      // word 421
  uint16_t Word429 = 0;       // a covering's edge item
  uint8_t WorkAnimation = 0;  // byte 417: 1 short, 2 long, 3 both
  uint8_t Level = 0;          // a bed's places, a cupboard's size
};

TableRow FurnitureRow(const FurnitureSpec& spec);
std::vector<uint8_t> FurnitureTableFile(const std::vector<FurnitureSpec>& specs,
                                        const std::vector<ItemSpec>& others = {});

// A placed piece's 57 bytes; the bytes no field names are filled with
// `opaque` so a test sees them carried unchanged.
struct FurnitureBytes {
  uint16_t ItemId = 0;
  int32_t X = 0, Y = 0, Z = 1;
  uint8_t Turned = 0;
  uint16_t AttachedTo = 0;
  std::vector<uint16_t> Children;
  uint8_t Zone = 0;
  uint8_t Stored = 0;
  uint8_t UseCount = 0;
  uint8_t Opaque = 0;
};
std::string RecFurnitureBody(const FurnitureBytes& spec);

}  // namespace testkit

namespace testkit {

// Bodies of the house's utensil messages, as the server sends them.
struct UtensilBodies {
  static std::string Added(uint16_t id, const FurnitureBytes& record);  // 62/1
  static std::string Removed(uint16_t id);                              // 62/2
  // 62/3, and 62/17 with the zone.
  static std::string Moved(uint16_t id, int32_t x, int32_t y, int32_t z, uint8_t turned);
  static std::string MovedWithContents(uint16_t id, int32_t x, int32_t y, int32_t z, uint8_t turned, uint8_t zone);
  static std::string House(uint32_t owner, const std::vector<std::pair<uint16_t, FurnitureBytes>>& records);  // 62/4
  static std::string Attached(uint16_t id, uint16_t item, uint16_t carrier);                                  // 62/5
  static std::string Covering(uint8_t sub, uint16_t item, uint8_t room);  // 62/14 floor, 62/15 wall
  static std::string Stored(uint16_t id, uint8_t flag);                   // 62/16
  static std::string Notice(uint8_t code);                                // 62/25
  static std::string HourglassUses(uint8_t id, uint8_t count);            // 62/53 kind 1
  // The warehouse: its contents (cell, item, count, attributes of each
  // entry, then the warehouse utensil), an entry into the first free cell
  // (62/10) or a given one (62/11), a count taken from a slot (62/12) or a
  // cell (62/13).
  struct WarehouseEntry {
    uint8_t Cell = 0;
    uint16_t ItemId = 0;
    uint8_t Count = 0;
    net::ItemAttributes Attributes;
  };
  static std::string Warehouse(const std::vector<WarehouseEntry>& entries, uint16_t utensilId);  // 62/7
  static std::string WarehouseAdded(const WarehouseEntry& entry, uint8_t notify);  // 62/10, or 62/11 with a cell
  static std::string WarehouseTaken(uint8_t sub, uint16_t place, uint8_t count);
  // 62/52: furniture sent to the tent's pick-up area.
  static std::string SentToTent(uint16_t id, uint8_t stored, uint16_t item, uint8_t newEntry);
  // 62/55: the item on the display platform.
  static std::string PlatformItem(uint32_t placer, uint32_t shownSlot, uint16_t utensilId, uint16_t item);
  // 62/57: an ice-box slot filled (kind 1) or emptied (kind 2).
  static std::string IceBoxSlot(uint8_t slot, uint16_t item, uint8_t count);
  static std::string IceBoxEmptied(uint8_t slot);
  // 62/58: a stall-case record set (kind 1, its 9 bytes) or goods sold from
  // it (kind 2).
  struct StallCaseGoods {
    uint8_t UtensilId = 0, Cell = 0;
    uint16_t ItemId = 0;
    uint8_t Count = 0;
    uint32_t Price = 0;
  };
  static std::string StallCaseSet(uint32_t owner, uint8_t record, const StallCaseGoods& goods);
  static std::string StallCaseSold(uint32_t owner, uint16_t record, uint8_t sold, uint16_t utensilId);
  // 62/59: the track the house plays (kind 1, its name to the end), the
  // question for the stored track (kind 2).
  static std::string MusicTrack(uint32_t track, const std::string& name);
  static std::string TrackQuestion();
  static std::string OpenState(uint8_t state, uint8_t notify);  // 65/7
  static std::string ZoneKind(uint8_t kind, uint8_t zone);      // 65/12
};

}  // namespace testkit
