#pragma once
// The city's wire records and bodies, written field by field: the 41-byte
// building record, the 11-byte job record, and group-92 bodies built from them.
#include <cstdint>
#include <string>
#include <vector>

#include "testkit/table_writer.h"

namespace testkit {

struct CityBuilding {
  uint16_t Kind = 0;
  uint8_t X = 0, Y = 0;
  uint8_t Level = 1;
  uint8_t Orientation = 0;
  uint8_t State = 1;
  uint16_t Hp = 100;
  uint8_t Fire = 0;
};

// The 41 bytes of a building record.
std::string BuildingRecordBytes(const CityBuilding& b);
// The 11 bytes of a job record: kind and record number, the rest zero.
std::string JobRecordBytes(uint16_t kind, uint8_t record);

// 92/1: the owner and (record number, building) entries.
std::string CityLoadBody(uint32_t owner, const std::vector<std::pair<uint8_t, CityBuilding>>& entries);
// 92/3: (slot, kind, record) entries.
struct CityJob {
  uint8_t Slot = 0;
  uint16_t Kind = 0;
  uint8_t Record = 0;
};
std::string JobListBody(const std::vector<CityJob>& jobs);
// 92/10: the four stocks as floats.
std::string ResourcesBody(float gold, float ore, float food, float population);

// A row of the building table: name, limit, prices (gold, ore, food, build
// minutes, population) that stay the same at every level, hit points, the
// soldier flag with its fighter NPC, the element numbers of its three levels
// and up to three prerequisites, and its description.
struct BuildingSpec {
  uint16_t Id = 0;
  std::string NameUtf8;
  std::string DescriptionUtf8;
  uint8_t Limit = 10;
  uint16_t Gold = 0, Ore = 0, Food = 0, Minutes = 0, Population = 0;
  uint16_t Hp = 100;
  uint16_t FighterNpc = 0;  // a soldier unit when not 0
  uint16_t Element = 0;     // the scene-element number at every level
  uint8_t MaxLevel = 3;
  // The production list's order, never listed when hidden, 3 for military.
  uint8_t Order = 0, Hidden = 0, Category = 0;
  struct Need {
    uint16_t Kind = 0;
    uint8_t Level = 0;
  };
  Need Needs[3] = {};
};
TableRow BuildingRow(const BuildingSpec& spec);

}  // namespace testkit
