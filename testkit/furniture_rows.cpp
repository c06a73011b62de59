/*
 * Builds furniture item rows, a table file holding them, and message bodies about placed furniture
 * and storage. A body starts with a group and a sub byte, followed by fields in a fixed order. The
 * older-style bodies are collected in a byte vector, the others chained through net::BodyWriter,
 * and both end as a std::string that may hold zero bytes. RecFurnitureBody supplies the record
 * shared by the single-piece and whole-house messages, so a change to its layout reaches both.
 */
#include "testkit/furniture_rows.h"

#include "gamedb/table_files/table_format.h"
#include "net/field_codec.h"
#include "testkit/little_endian.h"

namespace testkit {

TableRow FurnitureRow(const FurnitureSpec& s) {
  namespace ItemOff = gamedb::ItemOffset;
  ItemSpec item;
  item.Id = s.Id;
  item.NameUtf8 = s.NameUtf8;
  item.Picture = s.Picture;
  item.Type = s.Type;
  item.Level = s.Level;
  // The general item columns are filled first, and the furniture columns are then set on the same
  // row, so a value set below wins over one ItemRow put in that column.
  TableRow row = ItemRow(item);
  // The picture is stored a second time in MakingWord1. MakingWord2 holds the next picture number
  // for a turnable piece, so picture 300 gives 301, and 0 otherwise.
  row.Set(ItemOff::MakingByte1, s.Rows)
      .Set(ItemOff::MakingByte2, s.Columns)
      .Set(ItemOff::MakingByte3, s.Layers)
      .Set(ItemOff::MakingWord1, s.Picture)
      .Set(ItemOff::MakingWord2, s.Turnable ? s.Picture + 1 : 0)
      .Set(ItemOff::GradeMode, s.PlaceFlags)
      .Set(ItemOff::KindWord, s.KindWord)
      .Set(ItemOff::Word429, s.Word429)
      .Set(ItemOff::Byte417, s.WorkAnimation);
  return row;
}

std::vector<uint8_t> FurnitureTableFile(const std::vector<FurnitureSpec>& specs, const std::vector<ItemSpec>& others) {
  std::vector<TableRow> rows;
  // Other items come before the furniture whatever their ids; within each group the caller's order
  // is kept, and nothing here sorts or removes duplicate ids.
  for (const ItemSpec& o : others) rows.push_back(ItemRow(o));
  for (const FurnitureSpec& s : specs) rows.push_back(FurnitureRow(s));
  return TableFile(gamedb::kItemFormat, rows);
}

std::string RecFurnitureBody(const FurnitureBytes& s) {
  // The record has a fixed size of 57 bytes however many children are given, which lets House put
  // records back to back.
  std::vector<uint8_t> b;
  PutLe16(b, s.ItemId);
  PutLe32(b, static_cast<uint32_t>(s.X));
  PutLe32(b, static_cast<uint32_t>(s.Y));
  PutLe32(b, static_cast<uint32_t>(s.Z));
  b.push_back(s.Turned);
  PutLe16(b, s.AttachedTo);
  // Repeats the filler in both bytes, so 0xAB becomes 0xABAB; the runs of 8 and 7 bytes further
  // down carry the same filler.
  PutLe16(b, static_cast<uint16_t>(s.Opaque | (s.Opaque << 8)));
  // Ten child words are written in any case: missing ones become 0 and those past the tenth are
  // dropped, so the fields behind them keep their offsets.
  for (size_t i = 0; i < 10; ++i) PutLe16(b, i < s.Children.size() ? s.Children[i] : 0);
  b.insert(b.end(), 8, s.Opaque);
  b.push_back(s.Zone);
  b.push_back(s.Stored);
  b.push_back(s.UseCount);
  b.insert(b.end(), 7, s.Opaque);
  return std::string(b.begin(), b.end());
}

}  // namespace testkit

namespace testkit {
namespace {

// Copies by range, so zero bytes inside the body do not end the string.
std::string Text(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }
std::vector<uint8_t> Head(uint8_t group, uint8_t sub) { return {group, sub}; }

}  // namespace

std::string UtensilBodies::Added(uint16_t id, const FurnitureBytes& record) {
  std::vector<uint8_t> b = Head(62, 1);
  PutLe16(b, id);
  const std::string r = RecFurnitureBody(record);
  b.insert(b.end(), r.begin(), r.end());
  return Text(b);
}

std::string UtensilBodies::Removed(uint16_t id) {
  std::vector<uint8_t> b = Head(62, 2);
  PutLe16(b, id);
  return Text(b);
}

std::string UtensilBodies::Moved(uint16_t id, int32_t x, int32_t y, int32_t z, uint8_t turned) {
  std::vector<uint8_t> b = Head(62, 3);
  PutLe16(b, id);
  PutLe32(b, static_cast<uint32_t>(x));
  PutLe32(b, static_cast<uint32_t>(y));
  PutLe32(b, static_cast<uint32_t>(z));
  b.push_back(turned);
  return Text(b);
}

std::string UtensilBodies::MovedWithContents(uint16_t id, int32_t x, int32_t y, int32_t z, uint8_t turned,
                                             uint8_t zone) {
  std::string b = Moved(id, x, y, z, turned);
  // Byte 1 is the sub number that Moved wrote as 3. The rest of that body is reused as it is and
  // the zone goes at the end, so a field added to Moved shows up here too.
  b[1] = 17;
  b.push_back(static_cast<char>(zone));
  return b;
}

std::string UtensilBodies::House(uint32_t owner, const std::vector<std::pair<uint16_t, FurnitureBytes>>& records) {
  std::vector<uint8_t> b = Head(62, 4);
  PutLe32(b, owner);
  // No record count is written: each entry adds an id and a record, 59 bytes, after the six bytes
  // of head and owner. An empty list leaves just those six.
  for (const auto& [id, record] : records) {
    PutLe16(b, id);
    const std::string r = RecFurnitureBody(record);
    b.insert(b.end(), r.begin(), r.end());
  }
  return Text(b);
}

std::string UtensilBodies::Attached(uint16_t id, uint16_t item, uint16_t carrier) {
  std::vector<uint8_t> b = Head(62, 5);
  PutLe16(b, id);
  PutLe16(b, item);
  PutLe16(b, carrier);
  return Text(b);
}

std::string UtensilBodies::Covering(uint8_t sub, uint16_t item, uint8_t room) {
  std::vector<uint8_t> b = Head(62, sub);
  PutLe16(b, item);
  b.push_back(room);
  return Text(b);
}

std::string UtensilBodies::Stored(uint16_t id, uint8_t flag) {
  std::vector<uint8_t> b = Head(62, 16);
  PutLe16(b, id);
  b.push_back(flag);
  return Text(b);
}

std::string UtensilBodies::Notice(uint8_t code) { return Text({62, 25, code}); }
std::string UtensilBodies::HourglassUses(uint8_t id, uint8_t count) { return Text({62, 53, 1, id, count}); }
std::string UtensilBodies::Warehouse(const std::vector<WarehouseEntry>& entries, uint16_t utensilId) {
  // The entries follow the head without a count, and the utensil id is the last word, behind them.
  net::BodyWriter w(62, 7);
  for (const WarehouseEntry& e : entries) {
    w.U8(e.Cell).U16(e.ItemId).U8(e.Count);
    e.Attributes.Encode(w);
  }
  return w.U16(utensilId).Take();
}

std::string UtensilBodies::WarehouseAdded(const WarehouseEntry& e, uint8_t notify) {
  const net::ItemAttributes& a = e.Attributes;
  // Cell 0 selects the form that carries no cell at all, with the attributes encoded as one block.
  // Any other cell selects sub 11.
  if (e.Cell == 0) {
    net::BodyWriter w(62, 10);
    w.U16(e.ItemId).U8(e.Count);
    a.Encode(w);
    return w.U8(notify).Take();
  }
  // The attributes are written one by one because the cell sits among them, between ExtWordA and
  // ExtWordB; a single Encode call could not place it there.
  return net::BodyWriter(62, 11)
      .U16(e.ItemId)
      .U8(e.Count)
      .U8(a.Wear)
      .U8(a.ExtByteA)
      .U8(a.ExtByteB)
      .I32(a.ExtInt)
      .U16(a.ExtWordA)
      .U8(e.Cell)
      .U16(a.ExtWordB)
      .Double(a.ExpireTime)
      .U8(a.PlusLevel)
      .U8(a.ExtByteC)
      .U16(a.ExtWordC)
      .U8(notify)
      .Take();
}

std::string UtensilBodies::WarehouseTaken(uint8_t sub, uint16_t place, uint8_t count) {
  net::BodyWriter w(62, sub);
  // Only sub 12 carries the place as a word. For other subs it is cut to its low byte, so 300
  // would be written as 44.
  if (sub == 12)
    w.U16(place);
  else
    w.U8(static_cast<uint8_t>(place));
  return w.U8(count).Take();
}

std::string UtensilBodies::SentToTent(uint16_t id, uint8_t stored, uint16_t item, uint8_t newEntry) {
  return net::BodyWriter(62, 52).U16(id).U8(stored).U16(item).U8(newEntry).Take();
}

std::string UtensilBodies::PlatformItem(uint32_t placer, uint32_t shownSlot, uint16_t utensilId, uint16_t item) {
  return net::BodyWriter(62, 55).U32(placer).U32(shownSlot).U16(utensilId).U16(item).Take();
}

std::string UtensilBodies::IceBoxSlot(uint8_t slot, uint16_t item, uint8_t count) {
  // The byte after the head tells the forms of sub 57 apart: 1 is followed by slot, item and
  // count, while IceBoxEmptied sends 2 and the slot alone.
  return net::BodyWriter(62, 57).U8(1).U8(slot).U16(item).U8(count).Take();
}

std::string UtensilBodies::IceBoxEmptied(uint8_t slot) { return Text({62, 57, 2, slot}); }

std::string UtensilBodies::MusicTrack(uint32_t track, const std::string& name) {
  return net::BodyWriter(62, 59).U8(1).U32(track).Bytes(name).Take();
}

std::string UtensilBodies::TrackQuestion() { return Text({62, 59, 2}); }

std::string UtensilBodies::StallCaseSet(uint32_t owner, uint8_t record, const StallCaseGoods& g) {
  // Record and utensil id are single bytes in this form, but words in StallCaseSold, so the two
  // bodies cannot share a field layout although both are sub 58.
  return net::BodyWriter(62, 58)
      .U8(1)
      .U32(owner)
      .U8(record)
      .U8(g.UtensilId)
      .U8(g.Cell)
      .U16(g.ItemId)
      .U8(g.Count)
      .U32(g.Price)
      .Take();
}

std::string UtensilBodies::StallCaseSold(uint32_t owner, uint16_t record, uint8_t sold, uint16_t utensilId) {
  return net::BodyWriter(62, 58).U8(2).U32(owner).U16(record).U8(sold).U16(utensilId).Take();
}

// This body and ZoneKind belong to group 65, not to the 62 used by the other bodies here.
std::string UtensilBodies::OpenState(uint8_t state, uint8_t notify) { return Text({65, 7, state, notify}); }
std::string UtensilBodies::ZoneKind(uint8_t kind, uint8_t zone) { return Text({65, 12, kind, zone}); }

}  // namespace testkit
