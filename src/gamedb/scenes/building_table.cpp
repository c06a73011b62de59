/*
 * Loads the building records and answers questions about them by building id. LoadFromFile fills
 * the rows and the id index; the id look-ups then go through IndexOf, where row 0 means not found
 * and each method picks its own fallback. ValueOfKind routes to the five ValueKind methods, which
 * differ only in the base field they read. The kind flags are separate state that loading does not
 * touch.
 */
#include "gamedb/scenes/building_table.h"

#include <algorithm>

#include "base/fault.h"
#include "base/semantics.h"
#include "gamedb/characters/formula_table.h"
#include "platform/files/files.h"

namespace gamedb {

namespace BuildingOff = BuildingOffset;

TFBuilding::TFBuilding() : rows_(kBuildingFormat), index_(kIdIndexSize) {}

void TFBuilding::LoadFromFile(const platform::FileSystem& Files) {
  // Cleared before loading, so after a failed load no id from an earlier one can still be found.
  index_.Clear();
  if (rows_.Load(Files) == TTableFile::TLoadResult::Loaded) BuildIdIndex(rows_, index_);
}

// A negative id is turned away before the cast, which would make it a large unsigned key.
uint16_t TFBuilding::IndexOf(int32_t Id) const { return Id < 0 ? 0 : index_.Find(static_cast<uint32_t>(Id)); }

void TFBuilding::GetRecord(int32_t Id, std::span<uint8_t> Destination) const {
  // Record 0 is copied first as the fallback, so an unknown id leaves the destination with that
  // record instead of its old contents.
  rows_.CopyRecord(0, Destination);
  if (const uint16_t i = IndexOf(Id)) rows_.CopyRecord(i, Destination);
}

std::string TFBuilding::NameOf(int32_t Id) const {
  const uint16_t i = IndexOf(Id);
  return i == 0 ? std::string() : rows_.Text(i, BuildingOff::Name);
}

int32_t TFBuilding::ValueAtLevel(int32_t Id, int32_t Level) const {
  const uint16_t i = IndexOf(Id);
  if (i == 0) return 1;
  const int64_t base = rows_.U16(i, BuildingOff::BaseValue);
  // Only the growth part is truncated, then the base is added: base 5, factor 0.25 and level 3
  // give 3.75, so 3, and the value is 8. The clamp caps at 65535 but lets negative results
  // through.
  const int64_t value = base + base::Trunc(static_cast<double>(base) * rows_.F64(i, BuildingOff::GrowthFactor) * Level);
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, 65535));
}

int32_t TFBuilding::ValueKind(int32_t Id, int32_t Level, uint16_t BaseOffset) const {
  const uint16_t i = IndexOf(Id);
  if (i == 0) return 0;
  // The multiplier and exponent are shared by all five kinds, so editing them in a record moves
  // every kind at once.
  return TCalculator::ScaledPower(rows_.U16(i, BaseOffset), Level, rows_.F64(i, BuildingOff::ValueMultiplier),
                                  rows_.F64(i, BuildingOff::ValueExponent));
}

int32_t TFBuilding::ValueKind1(int32_t Id, int32_t Level) const { return ValueKind(Id, Level, BuildingOff::BaseKind1); }
int32_t TFBuilding::ValueKind2(int32_t Id, int32_t Level) const { return ValueKind(Id, Level, BuildingOff::BaseKind2); }
int32_t TFBuilding::ValueKind3(int32_t Id, int32_t Level) const { return ValueKind(Id, Level, BuildingOff::BaseKind3); }
int32_t TFBuilding::ValueKind4(int32_t Id, int32_t Level) const { return ValueKind(Id, Level, BuildingOff::BaseKind4); }
int32_t TFBuilding::ValueKind5(int32_t Id, int32_t Level) const { return ValueKind(Id, Level, BuildingOff::BaseKind5); }

int32_t TFBuilding::ValueOfKind(int32_t Kind, int32_t Id, int32_t Level, int32_t Mode) const {
  int32_t value = 0;
  switch (Kind) {
    case 1:
      value = ValueKind1(Id, Level);
      break;
    case 2:
      value = ValueKind2(Id, Level);
      break;
    case 3:
      value = ValueKind3(Id, Level);
      break;
    case 4:
      value = ValueKind4(Id, Level);
      break;
    case 5:
      value = ValueKind5(Id, Level);
      break;
  }
  // These fixed answers replace the computed value and do not ask whether the table holds the id.
  // Building 120 is overridden only up to level 1; from level 2 on its computed value stands.
  if (Mode == 2 && Kind == 4) {
    if (Id == 100) return 2;
    if (Id == 101 || Id == 102 || Id == 103 || Id == 105 || Id == 106) return 1;
    if (Id == 120 && Level <= 1) return 0;
  }
  return value;
}

float TFBuilding::RateOf(int32_t Id) const {
  // A listed id still answers 0 when the loaded table has no such building.
  if (IndexOf(Id) == 0) return 0.0f;
  switch (Id) {
    case 104:
    case 146:
      return 0.01f;
    case 110:
      return 0.05f;
    case 111:
      return 0.1f;
    case 125:
      return 0.5f;
  }
  return 0.0f;
}

int32_t TFBuilding::AddWeighted(int32_t A, int32_t B, int32_t C) {
  // With A at 0 the bonuses from B and C do not count at all.
  if (A == 0) return 0;
  // The weighted parts are added before the single rounding: A 10, B 20 and C 50 give 10 + 7 = 17.
  const int64_t sum = A + base::Round(0.3 * B + 0.02 * C);
  if (sum < INT32_MIN || sum > INT32_MAX) base::RaiseOverflow();
  return static_cast<int32_t>(sum);
}

uint8_t TFBuilding::Byte334Of(int32_t Id) const {
  const uint16_t i = IndexOf(Id);
  return i == 0 ? 0 : rows_.U8(i, BuildingOff::Byte334);
}

bool TFBuilding::HasFlag333(int32_t Id) const {
  const uint16_t i = IndexOf(Id);
  return i != 0 && rows_.U8(i, BuildingOff::FlagByte) != 0;
}

bool TFBuilding::Byte331Is3(int32_t Id) const {
  const uint16_t i = IndexOf(Id);
  return i != 0 && rows_.U8(i, BuildingOff::GroupByte) == 3;
}

uint16_t TFBuilding::FindRowByWord35(uint16_t Value, uint16_t StartRow) const {
  // StartRow itself is examined, so a caller looking for the next match passes the last found row
  // plus 1. The 32-bit counter can pass 65535 without wrapping.
  for (uint32_t r = StartRow == 0 ? 1 : StartRow; r <= rows_.Count(); ++r)
    if (rows_.U16(r, BuildingOff::SearchKey) == Value) return static_cast<uint16_t>(r);
  return 0;
}

uint8_t TFBuilding::KindFlag(uint32_t Index) const { return base::CheckedAt(kindFlags_, Index); }

void TFBuilding::SetKindFlag(uint32_t Index, uint8_t Value) { base::CheckedAt(kindFlags_, Index) = Value; }

}  // namespace gamedb
