#pragma once
// The rider offsets file of the mount table, written for tests and mkdata,
// and the sample the data set ships: the rows the riding art is known by,
// zeros in every other block.
#include <cstdint>
#include <vector>

#include "player/partners/rider_offsets.h"

namespace testkit {

std::vector<uint8_t> RiderOffsetsFile(const player::TRiderOffsets& offsets,
                                      uint16_t version = player::kRiderOffsetsVersion);
player::TRiderOffsets SampleRiderOffsets();

}  // namespace testkit
