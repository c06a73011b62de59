/*
 * Keeps the item table in memory and answers questions about an item by its id. Loading passes the
 * fixed corrections to the row loader, then one walk over the rows builds the id index, the skill
 * pairs and the link map, so the maps reflect corrected data. The by-id accessors turn the id into
 * a row index first, and index 0 stands for no row because row 0 is the header. Each load clears
 * all maps before reading, so lookups only make sense after LoadFromFile.
 */
#include "gamedb/items/item_table.h"

#include <algorithm>
#include <string_view>

#include "base/big5_text.h"
#include "base/semantics.h"
#include "gamedb/screen/draw_helpers.h"
#include "media/pictures/database/picture_database.h"
#include "platform/files/files.h"
#include "seams/shell.h"

namespace gamedb {
namespace {

namespace ItemOff = ItemOffset;

// Stores the low byte first, whatever the byte order of the machine: 9710 (0x25EE) becomes EE 25.
void PutU16(std::span<uint8_t> record, uint16_t offset, uint16_t value) {
  record[offset] = static_cast<uint8_t>(value);
  record[offset + 1u] = static_cast<uint8_t>(value >> 8);
}

// Also low byte first. The value is made unsigned before the shift so that a negative number is
// stored by its bit pattern: -2 becomes FE FF FF FF.
void PutI32(std::span<uint8_t> record, uint16_t offset, int32_t value) {
  for (int i = 0; i < 4; ++i)
    record[offset + static_cast<std::size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

uint16_t GetU16(std::span<const uint8_t> record, uint16_t offset) {
  return static_cast<uint16_t>(record[offset] | record[offset + 1u] << 8);
}

// The first place Word starts at a character start of the Big5 text, or npos.
std::size_t FindAtCharacter(std::string_view text, std::string_view word) {
  // A byte above 0x80 leads a two-byte character, so the walk skips its second byte. Testing every
  // byte instead could match the tail of one character joined to the head of the next.
  for (std::size_t at = 0; at<text.size(); at += static_cast<uint8_t>(text[at])> 0x80 ? 2 : 1)
    if (text.substr(at, word.size()) == word) return at;
  return std::string_view::npos;
}

// Replaces the first From of the text field at Offset by To, cut to Capacity.
void ReplaceInText(std::span<uint8_t> record, uint16_t offset, uint16_t capacity, std::string_view from,
                   std::string_view to) {
  // The field is a length byte followed by the text. Limiting the stored length to the capacity
  // keeps the read inside the field.
  const std::size_t length = std::min<std::size_t>(record[offset], capacity);
  std::string text(reinterpret_cast<const char*>(record.data() + offset + 1), length);
  const std::size_t at = FindAtCharacter(text, from);
  if (at == std::string_view::npos) return;
  text = text.substr(0, at) + std::string(to) + text.substr(at + from.size());
  text.resize(std::min<std::size_t>(text.size(), capacity));
  // The new length is what ends the text; bytes of a longer old text stay behind it unchanged.
  record[offset] = static_cast<uint8_t>(text.size());
  std::copy(text.begin(), text.end(), record.begin() + offset + 1);
}

// Unlike ReplaceInText this cuts nothing, so the text must fit the field, and its length must fit
// one byte.
void SetText(std::span<uint8_t> record, uint16_t offset, std::string_view text) {
  record[offset] = static_cast<uint8_t>(text.size());
  std::copy(text.begin(), text.end(), record.begin() + offset + 1);
}

}  // namespace

TFItem::TFItem() : rows_(kItemFormat), index_(kIdIndexSize), linkMap_(kIdIndexSize) {}

// Patches the record in memory, never the file. The tests are separate, not a chain, so one record
// can take several corrections and a later one overrides an earlier one.
void TFItem::ApplyFixedCorrections(uint16_t, std::span<uint8_t> Record) {
  const uint16_t id = GetU16(Record, ItemOff::Id);
  if (id == 34132) PutU16(Record, ItemOff::KindWord, 0);
  if (id == 61039) Record[ItemOff::Class] = 52;
  if (id == 60009) {
    // Both words take four bytes in Big5, so the replacement keeps the text length and the
    // capacity cut changes nothing here.
    const std::string from = base::Big5Text("飲用"), to = base::Big5Text("煮沸");
    ReplaceInText(Record, ItemOff::Name, 14, from, to);
    ReplaceInText(Record, ItemOff::Description, 254, from, to);
  }
  if (id == 47009) PutU16(Record, ItemOff::Flags, 28);
  // This rule goes by material, not id, and so can hit many rows.
  if (GetU16(Record, ItemOff::MainMaterial) == 62) {
    Record[ItemOff::Level] = 2;
    PutI32(Record, ItemOff::Int118, 2);
  }
  // Must follow the material rule: if this item has material 62, its Int118 is set to 2 above and
  // has to end as 0.
  if (id == 37247) PutI32(Record, ItemOff::Int118, 0);
  if (id == 42074) PutU16(Record, ItemOff::Flags, 8);
  if (id == 39019) SetText(Record, ItemOff::Name, base::Big5Text("大櫥櫃"));
  if (id == 39300) PutU16(Record, ItemOff::MakingWord2, 9710);
  if (id == 21135 || (id >= 21203 && id <= 21206)) PutU16(Record, ItemOff::Flags, 0);
  if (id >= 30064 && id <= 30067) Record[ItemOff::Kind] = 8;
  if (id == 19009 || id == 19043) Record[ItemOff::Byte112] = 1;
}

void TFItem::LoadFromFile(const platform::FileSystem& Files) {
  // Counted before the outcome is known, so a failed load also tells callers that what they
  // derived is out of date.
  ++loads_;
  index_.Clear();
  linkMap_.Clear();
  pairs_.fill({});
  pairCount_ = 0;
  const std::string_view path = rows_.Format().Path;
  fileSize_.reset();
  // A size too large for 32 bits is held at UINT32_MAX instead of wrapping to a small number.
  if (Files.Exists(path))
    fileSize_ = static_cast<uint32_t>(std::min<uint64_t>(Files.Size(path).value_or(0), UINT32_MAX));
  // After any other result the maps stay empty as cleared above.
  if (rows_.Load(Files, &TFItem::ApplyFixedCorrections) == TTableFile::TLoadResult::Loaded) BuildMaps();
}

// One walk over the rows: id index, item-to-skill pairs, link map. A duplicate
// id or a pair past the limit ends the walk with its message.
void TFItem::BuildMaps() {
  for (uint16_t i = 1; i <= rows_.Count(); ++i) {
    const uint16_t id = rows_.IdOf(i);
    if (id != 0) {
      // The first row keeps the id. Entries made so far remain, while later rows get no entry in
      // any map.
      if (index_.Get(id) != 0) {
        base::Service<seams::MessageBox>().ShowMessage(DuplicateMessage(kItemFormat, "Id", i));
        return;
      }
      index_.Set(id, i);
    }
    const uint16_t skill = Word(i, ItemOff::Skill);
    if (skill != 0) {
      // Counting first puts the first pair at entry 1. The array has kMaxSkillPairs + 1 entries,
      // so entry 100 is the last that fits.
      if (++pairCount_ > kMaxSkillPairs) {
        base::Service<seams::MessageBox>().ShowMessage(base::Big5Text("Item.Dat超過最大Item_To_Skill陣列大小: ") +
                                                       std::to_string(kMaxSkillPairs));
        return;
      }
      pairs_[pairCount_] = {skill, id};
    }
    // The first row with a link wins, so FirstItemOfLink follows the row order of the file.
    const uint16_t link = Word(i, ItemOff::Link);
    if (id != 0 && linkMap_.Get(link) == 0) linkMap_.Set(link, id);
  }
}

void TFItem::GetRecord(uint16_t Id, std::span<uint8_t> Destination) const {
  rows_.CopyRecord(IndexOf(Id), Destination);
}

std::string TFItem::NameOf(uint16_t Id) const {
  const uint16_t i = IndexOf(Id);
  // Index 0 must be caught here and in the accessors below, or the header's bytes would be read as
  // item fields.
  return i == 0 ? std::string() : rows_.Text(i, ItemOff::Name);
}

int32_t TFItem::IconOf(uint16_t Id, media::TQo_CachePicDB& Pictures) const {
  if (const uint16_t i = IndexOf(Id)) {
    // Pictures are looked up by name, so the number is turned into decimal text. An answer of -1
    // falls through to the default picture.
    const int32_t icon = Pictures.GetPicIndex(std::to_string(ItemPicNo(*this, i, 0)));
    if (icon != -1) return icon;
  }
  return Pictures.GetPicIndex("1000");
}

uint8_t TFItem::ClassOf(uint16_t Id) const {
  const uint16_t i = IndexOf(Id);
  return i == 0 ? 0 : Byte(i, ItemOff::Class);
}

uint8_t TFItem::KindOf(uint16_t Id) const {
  const uint16_t i = IndexOf(Id);
  return i == 0 ? 0 : Byte(i, ItemOff::Kind);
}

uint8_t TFItem::TypeOf(uint16_t Id) const {
  const uint16_t i = IndexOf(Id);
  return i == 0 ? 0 : Byte(i, ItemOff::Type);
}

uint16_t TFItem::FlagsOf(uint16_t Id) const {
  const uint16_t i = IndexOf(Id);
  return i == 0 ? 0 : Word(i, ItemOff::Flags);
}

uint16_t TFItem::SkillOf(uint16_t Id) const {
  const uint16_t i = IndexOf(Id);
  return i == 0 ? 0 : Word(i, ItemOff::Skill);
}

uint8_t TFItem::Byte113Of(uint16_t Id) const {
  const uint16_t i = IndexOf(Id);
  return i == 0 ? 0 : Byte(i, ItemOff::Byte113);
}

void TFItem::EffectOf(uint16_t RecordIndex, uint8_t Slot, TItemEffect& Result) const {
  if ((Slot != 1 && Slot != 2) || RecordIndex > kItemFormat.HighestIndex) return;
  const bool first = Slot == 1;
  Result.Kind = Word(RecordIndex, first ? ItemOff::EffectKind1 : ItemOff::EffectKind2);
  Result.Byte = Byte(RecordIndex, first ? ItemOff::EffectByte1 : ItemOff::EffectByte2);
  // The stored value is shifted by 100 so that it can express negative effects: 85 gives -15, 100
  // gives 0.
  Result.Value = base::CheckedSub(rows_.I32(RecordIndex, first ? ItemOff::EffectValue1 : ItemOff::EffectValue2), 100);
}

uint16_t TFItem::ItemOfSkill(uint16_t SkillId) const {
  for (uint16_t entry = 1; entry <= kMaxSkillPairs; ++entry) {
    // Pairs are packed from entry 1, so the first zero skill marks the end. As this test comes
    // first, asking for skill 0 gives 0.
    if (pairs_[entry].SkillId == 0) break;
    if (pairs_[entry].SkillId == SkillId) return pairs_[entry].ItemId;
  }
  return 0;
}

// Value 6 gives "01100000" with LowBitFirst and "00000110" without.
std::string TFItem::ByteToBits(uint8_t Value, bool LowBitFirst) {
  std::string bits(8, '0');
  for (int bit = 0; bit < 8; ++bit)
    if (Value >> bit & 1) bits[static_cast<std::size_t>(LowBitFirst ? bit : 7 - bit)] = '1';
  return bits;
}

}  // namespace gamedb
