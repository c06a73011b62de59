#pragma once
// The building table of the city simulation: one row per kind of city
// building, loaded from Data\Building.Dat, with the per-kind flags the city
// simulation sets from the server. Records are readable directly
// (BuildingOffset, table_format.h).
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "gamedb/table_files/table_file.h"

namespace platform {
class FileSystem;
}

namespace gamedb {

class TFBuilding {
 public:
  TFBuilding();

  void LoadFromFile(const platform::FileSystem& Files);

  // 0 for ids outside 0..65535 and ids without a row.
  uint16_t IndexOf(int32_t Id) const;
  // The header, then the id's row over it when it has one.
  void GetRecord(int32_t Id, std::span<uint8_t> Destination) const;
  uint16_t Count() const { return rows_.Count(); }
  const TTableFile& Rows() const { return rows_; }
  std::string NameOf(int32_t Id) const;

  // base + trunc(base x growth factor x level), at most 65535; 1 without a row.
  int32_t ValueAtLevel(int32_t Id, int32_t Level) const;
  // TCalculator::ScaledPower of the kind's base; 0 without a row.
  int32_t ValueKind1(int32_t Id, int32_t Level) const;
  int32_t ValueKind2(int32_t Id, int32_t Level) const;
  int32_t ValueKind3(int32_t Id, int32_t Level) const;
  int32_t ValueKind4(int32_t Id, int32_t Level) const;
  int32_t ValueKind5(int32_t Id, int32_t Level) const;
  // Also known as PriceAtLevel (and CostAt, without the mode).
  int32_t ValueOfKind(int32_t Kind, int32_t Id, int32_t Level, int32_t Mode) const;
  // Also known as GrowthBonus.
  float RateOf(int32_t Id) const;
  static int32_t AddWeighted(int32_t A, int32_t B, int32_t C);
  // Also known as OrderOf.
  uint8_t Byte334Of(int32_t Id) const;
  bool HasFlag333(int32_t Id) const;
  // Also known as IsMilitary.
  bool Byte331Is3(int32_t Id) const;
  // A record index, not an id. Also known as NextMadeIn.
  uint16_t FindRowByWord35(uint16_t Value, uint16_t StartRow) const;

  bool IsBuilding100(int32_t Id) const { return IsBuilding(Id, 100); }
  bool IsBuilding101(int32_t Id) const { return IsBuilding(Id, 101); }
  bool IsBuilding102(int32_t Id) const { return IsBuilding(Id, 102); }
  bool IsBuilding109(int32_t Id) const { return IsBuilding(Id, 109); }
  bool IsBuilding117(int32_t Id) const { return IsBuilding(Id, 117); }
  bool IsBuilding118(int32_t Id) const { return IsBuilding(Id, 118); }
  bool IsBuilding120(int32_t Id) const { return IsBuilding(Id, 120); }
  bool IsBuilding122(int32_t Id) const { return IsBuilding(Id, 122); }
  bool IsBuilding132(int32_t Id) const { return IsBuilding(Id, 132); }
  bool IsBuilding133(int32_t Id) const { return IsBuilding(Id, 133); }
  bool IsBuilding138(int32_t Id) const { return IsBuilding(Id, 138); }
  bool IsBuilding140(int32_t Id) const { return IsBuilding(Id, 140); }

  // One flag per record index 0..100, set by the city simulation; RangeFault
  // outside. Also known as KindFlags.
  uint8_t KindFlag(uint32_t Index) const;
  void SetKindFlag(uint32_t Index, uint8_t Value);

 private:
  bool IsBuilding(int32_t Id, int32_t Number) const { return IndexOf(Id) != 0 && Id == Number; }
  int32_t ValueKind(int32_t Id, int32_t Level, uint16_t BaseOffset) const;

  TTableFile rows_;
  TKeyMap index_;
  std::array<uint8_t, 101> kindFlags_{};
};

}  // namespace gamedb
