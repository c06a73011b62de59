/*
 * Builds binary test data for the city: message bodies made of fixed-size records, and rows of the
 * building table. CityLoadBody and JobListBody write a one-byte count and then, for each entry,
 * its record number or slot followed by the bytes from BuildingRecordBytes or JobRecordBytes.
 * Those records are filled by byte position in a zeroed string, while BodyWriter appends, so there
 * the order of the calls is the layout. BuildingRow stands apart and fills a TableRow by named
 * offsets.
 */
#include "testkit/city_records.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/big5_text.h"
#include "gamedb/table_files/table_format.h"
#include "net/field_codec.h"
#include "net/message_groups.h"

namespace testkit {

std::string BuildingRecordBytes(const CityBuilding& b) {
  // Bytes 9 to 19 and 21 to 40 are not set below and stay zero. The size must remain 41, or the
  // entries after this one in a body would no longer line up.
  std::string bytes(41, '\0');
  bytes[0] = static_cast<char>(b.Kind & 0xFF);
  bytes[1] = static_cast<char>(b.Kind >> 8);
  bytes[2] = static_cast<char>(b.X);
  bytes[3] = static_cast<char>(b.Y);
  bytes[4] = static_cast<char>(b.Level);
  bytes[5] = static_cast<char>(b.Orientation);
  bytes[6] = static_cast<char>(b.State);
  bytes[7] = static_cast<char>(b.Hp & 0xFF);
  // Words are split low byte first: Hp 300 (0x012C) is stored as 0x2C, 0x01.
  bytes[8] = static_cast<char>(b.Hp >> 8);
  bytes[20] = static_cast<char>(b.Fire);
  return bytes;
}

std::string JobRecordBytes(uint16_t kind, uint8_t record) {
  std::string bytes(11, '\0');
  bytes[0] = static_cast<char>(kind & 0xFF);
  bytes[1] = static_cast<char>(kind >> 8);
  bytes[2] = static_cast<char>(record);
  return bytes;
}

std::string CityLoadBody(uint32_t owner, const std::vector<std::pair<uint8_t, CityBuilding>>& entries) {
  net::BodyWriter w(net::MsgCity, 1);
  // The count has one byte, so a list should hold at most 255 entries. Each entry takes 42 bytes:
  // the record number, then the record.
  w.U32(owner).U8(static_cast<uint32_t>(entries.size()));
  for (const auto& [record, b] : entries) w.U8(record).Bytes(BuildingRecordBytes(b));
  return w.Take();
}

std::string JobListBody(const std::vector<CityJob>& jobs) {
  net::BodyWriter w(net::MsgCity, 3);
  w.U8(static_cast<uint32_t>(jobs.size()));
  for (const CityJob& j : jobs) w.U8(j.Slot).Bytes(JobRecordBytes(j.Kind, j.Record));
  return w.Take();
}

std::string ResourcesBody(float gold, float ore, float food, float population) {
  net::BodyWriter w(net::MsgCity, 10);
  for (const float f : {gold, ore, food, population}) {
    uint32_t bits = 0;
    // Copies the float's bit pattern instead of converting its value, so fractions survive: 1.0
    // goes out as 0x3F800000, not as 1.
    std::memcpy(&bits, &f, sizeof bits);
    w.U32(bits);
  }
  return w.Take();
}

// Some spec fields fill several columns: FighterNpc gives both the NPC number and a 0 or 1 flag,
// and Element is repeated in three words. Needs that the caller leaves alone are written as kind
// 0, level 0.
TableRow BuildingRow(const BuildingSpec& spec) {
  namespace BuildingOff = gamedb::BuildingOffset;
  TableRow row(gamedb::kBuildingFormat, {{BuildingOff::Id, spec.Id},
                                         {BuildingOff::Byte330, spec.Limit},
                                         {BuildingOff::Byte23, spec.MaxLevel},
                                         {BuildingOff::BaseKind1, spec.Gold},
                                         {BuildingOff::BaseKind2, spec.Ore},
                                         {BuildingOff::BaseKind3, spec.Food},
                                         {BuildingOff::BaseKind4, spec.Minutes},
                                         {BuildingOff::BaseKind5, spec.Population},
                                         {BuildingOff::BaseValue, spec.Hp},
                                         {BuildingOff::Word73, spec.FighterNpc},
                                         {BuildingOff::FlagByte, spec.FighterNpc != 0 ? 1 : 0},
                                         {BuildingOff::Word17, spec.Element},
                                         {BuildingOff::Word19, spec.Element},
                                         {BuildingOff::Word21, spec.Element},
                                         {BuildingOff::SearchKey, spec.Needs[0].Kind},
                                         {BuildingOff::Byte37, spec.Needs[0].Level},
                                         {BuildingOff::Word41, spec.Needs[1].Kind},
                                         {BuildingOff::Byte43, spec.Needs[1].Level},
                                         {BuildingOff::Word44, spec.Needs[2].Kind},
                                         {BuildingOff::Byte46, spec.Needs[2].Level},
                                         {BuildingOff::Byte334, spec.Order},
                                         {BuildingOff::Byte332, spec.Hidden},
                                         {BuildingOff::GroupByte, spec.Category}});
  // Prices the same at every level: a factor of 1 and no growth.
  row.Double(BuildingOff::ValueMultiplier, 1.0)
      .Double(BuildingOff::ValueExponent, 0.0)
      .Double(BuildingOff::GrowthFactor, 0.0);
  // An empty name leaves the column as the row was created, while the description below is written
  // even when empty, as a single zero length byte.
  if (!spec.NameUtf8.empty()) row.Text(BuildingOff::Name, base::Big5Text(spec.NameUtf8));
  // The description: a length byte and its characters.
  const std::string description = base::Big5Text(spec.DescriptionUtf8);
  // The limit counts bytes after the Big5 conversion, not characters: 200 two-byte characters make
  // 400 bytes, of which 254 are kept, or 127 characters. The copy below uses this capped length,
  // so it stays inside the description.
  std::vector<uint8_t> text{static_cast<uint8_t>(std::min<size_t>(description.size(), 254))};
  text.insert(text.end(), description.begin(), description.begin() + text[0]);
  row.Plain(BuildingOff::PlainBytes75, text);
  return row;
}

}  // namespace testkit
