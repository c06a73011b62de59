#pragma once
// The vehicle manager's bodies that the partner group's shared shapes do not
// cover: the scene's placed vehicles (23/102), its riders (23/115) and a
// broken-down vehicle (15/15).
#include <cstdint>
#include <string>
#include <vector>

#include "net/field_codec.h"

namespace net {

// 23/102: 16-byte records from offset 2, as many as the body holds whole
// (the count comes from the length after the sub-code byte); a cut record is
// not read.
struct PlacedVehicleList {
  static constexpr std::size_t kRecordBytes = 16;
  struct Record {
    uint8_t Slot = 0;
    uint32_t OwnerId = 0;
    uint16_t ItemId = 0;
    int32_t X = 0, Y = 0;
    uint8_t BagSlot = 0;
    bool operator==(const Record&) const = default;
  };
  std::vector<Record> Records;
  bool operator==(const PlacedVehicleList&) const = default;
  static PlacedVehicleList Decode(const BodyReader& body);
  std::string Encode() const;
};

// 23/115: 6-byte records from offset 2 (player id, the item ridden), whole
// records only.
struct RiderList {
  static constexpr std::size_t kRecordBytes = 6;
  struct Record {
    uint32_t PlayerId = 0;
    uint16_t ItemId = 0;
    bool operator==(const Record&) const = default;
  };
  std::vector<Record> Records;
  bool operator==(const RiderList&) const = default;
  static RiderList Decode(const BodyReader& body);
  std::string Encode() const;
};

// 15/15: the owner of a broken-down vehicle and its item (also known as
// RevVehicleList's body).
struct VehicleBroken {
  uint32_t OwnerId = 0;
  uint16_t ItemId = 0;
  bool operator==(const VehicleBroken&) const = default;
  static VehicleBroken Decode(const BodyReader& body);
  std::string Encode() const;
};

}  // namespace net
