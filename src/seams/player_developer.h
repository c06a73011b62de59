#pragma once
// The local player's developer values the main form's panel writes.
#include <cstdint>
#include <string_view>

#include "base/service.h"

namespace seams {

class PlayerDeveloper {
 public:
  static constexpr std::string_view kOwner = "player";
  virtual ~PlayerDeveloper() = default;
  // "身": the player's figure number.
  virtual void SetFigureNo(uint16_t /*figure*/) {}
  // The two developer test values (which 0 or 1), 0..10.
  virtual void SetTestValue(uint8_t /*which*/, uint8_t /*value*/) {}
  // "排課": the partner chooser (TQK_PetChoseForm) hides when shown, else shows.
  virtual void TogglePartnerChooser() {}
};

using PlayerDeveloperSeams = base::ServiceList<PlayerDeveloper>;

}  // namespace seams
