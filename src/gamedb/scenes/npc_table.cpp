/*
 * Loads the NPC rows and answers questions about one NPC by id. LoadFromFile fills the row table,
 * then BuildMaps derives three maps from it: id to row, Key to row, and GrowKey to id. The getters
 * turn the id into a row through RowOf and read a field at a fixed offset. Row 0 stands for "no
 * such NPC", and each getter picks its own answer for that case. The maps hold row numbers, so
 * they must be rebuilt whenever the rows are loaded.
 */
#include "gamedb/scenes/npc_table.h"

#include "base/fault.h"
#include "platform/files/files.h"
#include "seams/shell.h"

namespace gamedb {

namespace NpcOff = NpcOffset;

// The two key maps have one slot more than their limit because the key itself is the slot number:
// 0..3500 and 0..50.
TFNpc::TFNpc()
    : rows_(kNpcFormat), index_(kIdIndexSize), keyMap_(kNpcKeyLimit + 1u), growKeyMap_(kNpcGrowKeyLimit + 1u) {}

void TFNpc::LoadFromFile(const platform::FileSystem& Files) {
  // The maps are emptied before the rows are loaded, so a failed load leaves no entry pointing at
  // rows from an earlier one.
  index_.Clear();
  keyMap_.Clear();
  growKeyMap_.Clear();
  if (rows_.Load(Files) != TTableFile::TLoadResult::Loaded) return;
  try {
    BuildMaps();
  } catch (const RangeFault&) {
    // The fault can come halfway through the rows, so the partly built maps are dropped before it
    // is passed on.
    index_.Clear();
    keyMap_.Clear();
    growKeyMap_.Clear();
    throw;
  }
}

// A duplicate Id, Key or GrowKey shows its message and stops: the maps keep
// what the rows before it put there.
void TFNpc::BuildMaps() {
  for (uint16_t i = 1; i <= rows_.Count(); ++i) {
    const uint16_t id = rows_.IdOf(i);
    // A row with id 0 is skipped whole: its Key and GrowKey are not entered either.
    if (id == 0) continue;
    if (index_.Get(id) != 0) {
      base::Service<seams::MessageBox>().ShowMessage(DuplicateMessage(kNpcFormat, "Id", i));
      return;
    }
    // The id is entered before the keys are checked, so a row with a duplicate Key can still be
    // found by id, while its GrowKey is not entered.
    index_.Set(id, i);
    if (const uint16_t key = rows_.U16(i, NpcOff::Key)) {
      if (keyMap_.Get(key) != 0) {
        base::Service<seams::MessageBox>().ShowMessage(DuplicateMessage(kNpcFormat, "Key", i));
        return;
      }
      keyMap_.Set(key, i);
    }
    if (const uint8_t growKey = rows_.U8(i, NpcOff::GrowKey)) {
      if (growKeyMap_.Get(growKey) != 0) {
        base::Service<seams::MessageBox>().ShowMessage(DuplicateMessage(kNpcFormat, "GrowKey", i));
        return;
      }
      // Stores the id, where the other two maps store the row. The id is not 0 here, so a stored
      // value also marks the GrowKey as taken.
      growKeyMap_.Set(growKey, id);
    }
  }
}

uint16_t TFNpc::IndexOf(int32_t Id) const {
  // Negative ids raise only here; the getters below use RowOf, which treats them as having no row.
  if (Id < 0) throw RangeFault("NPC id " + std::to_string(Id) + " is negative");
  return RowOf(Id);
}

void TFNpc::GetRecord(int32_t Id, std::span<uint8_t> Destination) const { rows_.CopyRecord(RowOf(Id), Destination); }

std::string TFNpc::NameOf(int32_t Id) const {
  const uint16_t i = RowOf(Id);
  return i == 0 ? std::string() : rows_.Text(i, NpcOff::Name);
}

// An answer of 0 may mean a stored 0 or no row; callers that must tell them apart need IndexOf.
uint8_t TFNpc::ByteOf(int32_t Id, uint16_t Offset) const {
  const uint16_t i = RowOf(Id);
  return i == 0 ? 0 : rows_.U8(i, Offset);
}

uint8_t TFNpc::KindOf(int32_t Id) const { return ByteOf(Id, NpcOff::Kind); }
uint8_t TFNpc::Byte35Of(int32_t Id) const { return ByteOf(Id, NpcOff::Byte35); }
uint8_t TFNpc::Byte37Of(int32_t Id) const { return ByteOf(Id, NpcOff::Byte37); }
uint8_t TFNpc::Byte56Of(int32_t Id) const { return ByteOf(Id, NpcOff::Byte56); }
uint8_t TFNpc::Byte57Of(int32_t Id) const { return ByteOf(Id, NpcOff::Element); }
uint8_t TFNpc::Byte80Of(int32_t Id) const { return ByteOf(Id, NpcOff::Byte80); }

uint16_t TFNpc::Byte109Of(int32_t Id) const {
  const uint16_t i = RowOf(Id);
  return i == 0 ? 1 : rows_.U8(i, NpcOff::Byte109);
}

uint16_t TFNpc::Word116Of(int32_t Id) const {
  const uint16_t i = RowOf(Id);
  return i == 0 ? 0 : rows_.U16(i, NpcOff::Word116);
}

uint8_t TFNpc::Int132Of(int32_t Id) const {
  const uint16_t i = RowOf(Id);
  if (i == 0) return 0;
  const int32_t value = rows_.I32(i, NpcOff::Int132);
  // A value that does not fit the byte raises here, while Int136Of turns it into 0.
  if (value < 0 || value > 255) throw RangeFault("NPC value " + std::to_string(value) + " outside 0..255");
  return static_cast<uint8_t>(value);
}

uint8_t TFNpc::Int136Of(int32_t Id) const {
  const uint16_t i = RowOf(Id);
  if (i == 0) return 0;
  const int32_t value = rows_.I32(i, NpcOff::Int136);
  return value >= 0 && value <= 255 ? static_cast<uint8_t>(value) : 0;
}

uint8_t TFNpc::SkillSlotOf(int32_t Id, uint16_t SkillId) const {
  const uint16_t i = RowOf(Id);
  // Ids up to 10000 are refused before the search, so asking for skill 0 cannot match a slot that
  // holds 0.
  if (i == 0 || SkillId <= 10000) return 0;
  for (uint8_t slot = 1; slot <= 6; ++slot)
    if (rows_.U16(i, static_cast<uint16_t>(NpcOff::Skills + 2 * (slot - 1))) == SkillId) return slot;
  return 0;
}

bool TFNpc::IsKind2(int32_t Id) const { return RowOf(Id) != 0 && KindOf(Id) == 2; }

bool TFNpc::IsKind6Or9Or10(int32_t Id) const {
  const uint8_t kind = KindOf(Id);
  return RowOf(Id) != 0 && (kind == 6 || kind == 9 || kind == 10);
}

bool TFNpc::IsKind9(int32_t Id) const { return RowOf(Id) != 0 && KindOf(Id) == 9; }
bool TFNpc::IsKind11(int32_t Id) const { return RowOf(Id) != 0 && KindOf(Id) == 11; }
bool TFNpc::IsKind23(int32_t Id) const { return RowOf(Id) != 0 && KindOf(Id) == 23; }

bool TFNpc::IsKind11OrFigure2000To2999(int32_t Id) const {
  const uint16_t i = RowOf(Id);
  if (i == 0) return false;
  const uint16_t figure = rows_.U16(i, NpcOff::Figure);
  return rows_.U8(i, NpcOff::Kind) == 11 || (figure >= 2000 && figure <= 2999);
}

bool TFNpc::IsFigure9500To9999(int32_t Id) const {
  const uint16_t i = RowOf(Id);
  if (i == 0) return false;
  const uint16_t figure = rows_.U16(i, NpcOff::Figure);
  return figure >= 9500 && figure <= 9999;
}

bool TFNpc::IsCapturable(int32_t Id) const {
  const uint16_t i = RowOf(Id);
  // The stored flag works in reverse: 0 means capturable. An id without a row is not capturable.
  return i != 0 && rows_.U8(i, NpcOff::CaptureFlag) == 0;
}

bool TFNpc::Byte89NotZeroOr8(int32_t Id) const {
  const uint16_t i = RowOf(Id);
  if (i == 0) return false;
  const uint8_t value = rows_.U8(i, NpcOff::Byte89);
  return value != 0 && value != 8;
}

}  // namespace gamedb
