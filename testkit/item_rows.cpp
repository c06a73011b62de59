#include "testkit/item_rows.h"

#include "base/big5_text.h"
#include "gamedb/table_format.h"

namespace testkit {

namespace Off = gamedb::ItemOffset;

TableRow ItemRow(const ItemSpec& s) {
  TableRow row(gamedb::kItemFormat);
  row.Set(Off::Id, s.Id)
      .Set(Off::Picture, s.Picture)
      .Set(Off::Kind, s.Kind)
      .Set(Off::Type, s.Type)
      .Set(Off::Class, s.Class)
      .Set(Off::Width, s.Width)
      .Set(Off::Height, s.Height)
      .Set(Off::Flags, s.Flags)
      .Set(Off::KindWord, s.DurationHours)
      .Set(Off::EffectKind1, s.Effect1)
      .Set(Off::EffectKind2, s.Effect2)
      .Set(Off::Byte44, s.UseTarget)
      .Set(Off::Level, s.Level)
      .Set(Off::Word425, s.Word425)
      .Set(Off::Word429, s.Word429)
      .Set(Off::MainMaterial, s.RecycleWord)
      .Set(Off::Word413, s.OwnerPartner)
      .Set(Off::MakingByte1, s.Making)
      .Set(Off::MakingByte2, s.Making)
      .Set(Off::MakingByte3, s.Making)
      .Set(Off::Byte113, s.LevelLimit)
      .Set(Off::Byte122, s.Restriction)
      .Set(Off::Byte129, s.SetNumber)
      .Set(Off::Duration, s.Uses)
      .Set(Off::Version, s.BuyPrice)
      .Set(Off::Int118, s.SellPrice);
  if (s.Effect1 != 0) row.Set(Off::EffectValue1, int64_t{s.EffectValue1} + 100);  // the table keeps it plus 100
  if (s.Effect2 != 0) row.Set(Off::EffectValue2, int64_t{s.EffectValue2} + 100);
  if (!s.NameUtf8.empty()) row.Text(Off::Name, base::Big5Text(s.NameUtf8));
  if (!s.DescriptionUtf8.empty()) row.Text(Off::Description, base::Big5Text(s.DescriptionUtf8));
  return row;
}

std::vector<uint8_t> ItemTableFile(const std::vector<ItemSpec>& specs) {
  std::vector<TableRow> rows;
  for (const ItemSpec& s : specs) rows.push_back(ItemRow(s));
  return TableFile(gamedb::kItemFormat, rows);
}

std::string CutBody(const std::string& body, size_t bytes) { return body.substr(0, bytes); }
std::string OversizeBody(const std::string& body, size_t extra) { return body + std::string(extra, '\xEE'); }

}  // namespace testkit
