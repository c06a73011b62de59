// The rider offsets file from untrusted bytes: the parse, and every look-up
// of the mount table over what it accepted.
#include <cstdint>
#include <span>
#include <string>

#include "player/partners/ride_pet.h"
#include "player/partners/rider_offsets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  std::optional<player::TRiderOffsets> parsed = player::ParseRiderOffsets(std::span<const uint8_t>(data, size), error);
  if (!parsed) return 0;
  static player::KP_TRidePet table;
  table.SetOffsets(std::move(*parsed));
  for (const auto& [figure, block] : table.Offsets().Figures)
    for (uint8_t body = 0; body <= 5; ++body)
      for (uint8_t row = 15; row <= 56; ++row) {
        table.RiderOffset(body, row, figure);
        table.MoveOffset(body, row, figure);
      }
  return 0;
}
