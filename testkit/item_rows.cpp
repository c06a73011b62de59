/*
 * Turns item descriptions into table rows and whole table files, and spoils message bodies by
 * cutting or lengthening them. ItemTableFile builds each row with ItemRow and passes them on in
 * the order given, without sorting them or dropping repeated ids.
 */
#include "testkit/item_rows.h"

#include "base/big5_text.h"
#include "gamedb/table_files/table_format.h"

namespace testkit {

namespace ItemOff = gamedb::ItemOffset;

TableRow ItemRow(const ItemSpec& s) {
  TableRow row(gamedb::kItemFormat);
  // Several columns go by other names than the fields that fill them: DurationHours goes to
  // KindWord, Uses to Duration, RecycleWord to MainMaterial and BuyPrice to Version. Making fills
  // all three making bytes.
  row.Set(ItemOff::Id, s.Id)
      .Set(ItemOff::Picture, s.Picture)
      .Set(ItemOff::Kind, s.Kind)
      .Set(ItemOff::Type, s.Type)
      .Set(ItemOff::Class, s.Class)
      .Set(ItemOff::Width, s.Width)
      .Set(ItemOff::Height, s.Height)
      .Set(ItemOff::Flags, s.Flags)
      .Set(ItemOff::KindWord, s.DurationHours)
      .Set(ItemOff::EffectKind1, s.Effect1)
      .Set(ItemOff::EffectKind2, s.Effect2)
      .Set(ItemOff::Byte44, s.UseTarget)
      .Set(ItemOff::Level, s.Level)
      .Set(ItemOff::Word425, s.Word425)
      .Set(ItemOff::Word429, s.Word429)
      .Set(ItemOff::MainMaterial, s.RecycleWord)
      .Set(ItemOff::Word413, s.OwnerPartner)
      .Set(ItemOff::MakingByte1, s.Making)
      .Set(ItemOff::MakingByte2, s.Making)
      .Set(ItemOff::MakingByte3, s.Making)
      .Set(ItemOff::Byte113, s.LevelLimit)
      .Set(ItemOff::Byte122, s.Restriction)
      .Set(ItemOff::Byte129, s.SetNumber)
      .Set(ItemOff::Duration, s.Uses)
      .Set(ItemOff::Version, s.BuyPrice)
      .Set(ItemOff::Int118, s.SellPrice);
  // A value of -20 is stored as 80. The sum is made in 64 bits so that it cannot overflow, and a
  // value without an effect kind is not written.
  if (s.Effect1 != 0) row.Set(ItemOff::EffectValue1, int64_t{s.EffectValue1} + 100);  // the table keeps it plus 100
  if (s.Effect2 != 0) row.Set(ItemOff::EffectValue2, int64_t{s.EffectValue2} + 100);
  if (!s.NameUtf8.empty()) row.Text(ItemOff::Name, base::Big5Text(s.NameUtf8));
  if (!s.DescriptionUtf8.empty()) row.Text(ItemOff::Description, base::Big5Text(s.DescriptionUtf8));
  return row;
}

std::vector<uint8_t> ItemTableFile(const std::vector<ItemSpec>& specs) {
  std::vector<TableRow> rows;
  for (const ItemSpec& s : specs) rows.push_back(ItemRow(s));
  return TableFile(gamedb::kItemFormat, rows);
}

// A length beyond the end returns the body whole.
std::string CutBody(const std::string& body, size_t bytes) { return body.substr(0, bytes); }
std::string OversizeBody(const std::string& body, size_t extra) { return body + std::string(extra, '\xEE'); }

}  // namespace testkit
