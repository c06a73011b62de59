#include "testkit/furniture_rows.h"

#include "gamedb/table_format.h"
#include "testkit/little_endian.h"

namespace testkit {

TableRow FurnitureRow(const FurnitureSpec& s) {
  namespace Off = gamedb::ItemOffset;
  ItemSpec item;
  item.Id = s.Id;
  item.NameUtf8 = s.NameUtf8;
  item.Picture = s.Picture;
  item.Type = s.Type;
  TableRow row = ItemRow(item);
  row.Set(Off::MakingByte1, s.Rows)
      .Set(Off::MakingByte2, s.Columns)
      .Set(Off::MakingByte3, s.Layers)
      .Set(Off::MakingWord1, s.Picture)
      .Set(Off::MakingWord2, s.Turnable ? s.Picture + 1 : 0)
      .Set(Off::GradeMode, s.PlaceFlags)
      .Set(Off::KindWord, s.KindWord)
      .Set(Off::Word429, s.Word429);
  return row;
}

std::vector<uint8_t> FurnitureTableFile(const std::vector<FurnitureSpec>& specs, const std::vector<ItemSpec>& others) {
  std::vector<TableRow> rows;
  for (const ItemSpec& o : others) rows.push_back(ItemRow(o));
  for (const FurnitureSpec& s : specs) rows.push_back(FurnitureRow(s));
  return TableFile(gamedb::kItemFormat, rows);
}

std::string RecFurnitureBody(const FurnitureBytes& s) {
  std::vector<uint8_t> b;
  PutLe16(b, s.ItemId);
  PutLe32(b, static_cast<uint32_t>(s.X));
  PutLe32(b, static_cast<uint32_t>(s.Y));
  PutLe32(b, static_cast<uint32_t>(s.Z));
  b.push_back(s.Turned);
  PutLe16(b, s.AttachedTo);
  PutLe16(b, static_cast<uint16_t>(s.Opaque | (s.Opaque << 8)));
  for (size_t i = 0; i < 10; ++i) PutLe16(b, i < s.Children.size() ? s.Children[i] : 0);
  b.insert(b.end(), 8, s.Opaque);
  b.push_back(s.Zone);
  b.push_back(s.Stored);
  b.push_back(s.UseCount);
  b.insert(b.end(), 7, s.Opaque);
  return std::string(b.begin(), b.end());
}

}  // namespace testkit
