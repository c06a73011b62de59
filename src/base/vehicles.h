#pragma once
// Vehicle kinds of the vehicle items, their classes, and where a rider is drawn
// on a vehicle for each ride mode, body kind and facing.
#include <cstdint>

#include "base/types.h"

namespace base {

// 1 .. 18 for the nineteen vehicle items, 0 for every other id.
uint8_t ItemToVehicleKind(int32_t itemId);
// 1: kinds 1, 2, 3, 11, 14, 18; 2: kinds 4, 5, 7, 10, 12, 15, 16 (boarded from
// the bag by the walk command); 3: kinds 6, 8, 9, 13, 17 (the rider is on
// water); 0 for no vehicle and kinds above 18.
uint8_t VehicleKindClass(uint8_t vehicleKind);
// The riders a vehicle of the kind carries, its owner included; 0 for no
// vehicle and kinds above 18.
uint8_t VehicleKindCapacity(uint8_t vehicleKind);

// Table look-ups behind GetRideOffset. column is the facing plus 1 (0 for a
// pose that is not a riding pose). Body kinds above 4, columns outside 0 .. 8
// and kinds or modes without a table answer (0, 0).
TPoint RideOffsetMode1(uint8_t vehicleKind, uint8_t bodyKind, int32_t column);
// Ride modes 2 (driver), 3 (first passenger) and 4 (further seats).
TPoint RideOffsetSeated(uint8_t vehicleKind, uint8_t rideMode, uint8_t bodyKind, int32_t column);

// The rider offset for the pose (riding action 18 + facing; the actor adds 28
// on kinds 2 .. 12 and 15 .. 17) plus the base point. A sum beyond int32
// raises RangeFault.
TPoint GetRideOffset(uint8_t bodyKind, uint8_t pose, uint8_t rideMode, uint8_t vehicleKind, int32_t baseX,
                     int32_t baseY);

}  // namespace base
