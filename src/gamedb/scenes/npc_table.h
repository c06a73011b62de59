#pragma once
// The NPC table: every non-player character, loaded from Data\Npc.Dat, with
// the id index, the collection Key map and the GrowKey map. Records are
// readable directly (NpcOffset, table_format.h).
#include <cstdint>
#include <span>
#include <string>

#include "gamedb/table_files/table_file.h"

namespace platform {
class FileSystem;
}

namespace gamedb {

class TFNpc {
 public:
  TFNpc();

  // Loads the rows and builds the three maps. A Key above 3500 or a GrowKey
  // above 50 raises RangeFault out of the load (start-up reports it), the
  // maps left empty; every other failure is shown through the message box.
  void LoadFromFile(const platform::FileSystem& Files);

  // RangeFault for a negative id; 0 above 65535 or without a row.
  uint16_t IndexOf(int32_t Id) const;
  // RangeFault above 3500.
  uint16_t IndexOfKey(uint16_t Key) const { return keyMap_.Get(Key); }
  // The NPC id (not an index) of GrowKey 1..50; 0 otherwise.
  uint16_t IdOfGrowKey(uint8_t GrowKey) const { return growKeyMap_.Find(GrowKey); }
  // The header for an id without a row.
  void GetRecord(int32_t Id, std::span<uint8_t> Destination) const;
  // The record read in place (row 0, the header, for an id without a row); valid
  // until the table is loaded again.
  std::span<const uint8_t> RecordOf(int32_t Id) const { return rows_.Record(RowOf(Id)); }
  uint16_t Count() const { return rows_.Count(); }
  const TTableFile& Rows() const { return rows_; }
  std::string NameOf(int32_t Id) const;

  uint8_t KindOf(int32_t Id) const;
  uint8_t Byte35Of(int32_t Id) const;
  uint8_t Byte37Of(int32_t Id) const;
  uint8_t Byte56Of(int32_t Id) const;
  // The element.
  uint8_t Byte57Of(int32_t Id) const;
  uint8_t Byte80Of(int32_t Id) const;
  // 1 without a row.
  uint16_t Byte109Of(int32_t Id) const;
  uint16_t Word116Of(int32_t Id) const;
  // RangeFault when the value is outside 0..255.
  uint8_t Int132Of(int32_t Id) const;
  // 0 when the value is outside 0..255.
  uint8_t Int136Of(int32_t Id) const;
  // 1..6, the first of the six skills equal to SkillId; 0 for SkillId 10000
  // or less.
  uint8_t SkillSlotOf(int32_t Id, uint16_t SkillId) const;

  bool IsKind2(int32_t Id) const;
  bool IsKind6Or9Or10(int32_t Id) const;
  bool IsKind9(int32_t Id) const;
  bool IsKind11(int32_t Id) const;
  bool IsKind23(int32_t Id) const;
  // Also known as IsKind11Or2000Shape.
  bool IsKind11OrFigure2000To2999(int32_t Id) const;
  // Also known as IsBody9500To9999.
  bool IsFigure9500To9999(int32_t Id) const;
  bool IsCapturable(int32_t Id) const;
  bool Byte89NotZeroOr8(int32_t Id) const;

 private:
  void BuildMaps();
  // The row of an id, 0 for any id without one (never raises).
  uint16_t RowOf(int32_t Id) const { return Id < 0 ? 0 : index_.Find(static_cast<uint32_t>(Id)); }
  uint8_t ByteOf(int32_t Id, uint16_t Offset) const;

  TTableFile rows_;
  TKeyMap index_;
  TKeyMap keyMap_;
  TKeyMap growKeyMap_;
};

}  // namespace gamedb
