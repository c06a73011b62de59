#pragma once
// Item use and crafting.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/service.h"

namespace seams {

class Crafting {
 public:
  static constexpr std::string_view kOwner = "crafting";
  virtual ~Crafting() = default;
  virtual void RefreshCompoundWindow() {}
  // The compound window's whole request body; its sub-code byte is 14, 87 or
  // 101 by the window's level. Empty when nothing is prepared.
  virtual std::string PreparedCompoundRequest() { return {}; }
  virtual void ResetForage() {}
  virtual void ResetTrafficRepair() {}
  virtual void ClearSewingKit() {}
  // The making window's request: the head and start of its 64/1 body (the
  // bytes 64 and 1, the work table, the recipe, the materials) and its two
  // choices.
  struct MakingRequest {
    std::string MakeText;
    uint8_t OptionA = 0;
    uint8_t OptionB = 0;
  };
  virtual MakingRequest PendingMaking() { return {}; }
  // The item pack window's pack slot 1..25 and the two bytes of a move (68/1..4).
  struct PackMove {
    uint8_t Slot = 0;
    uint8_t CellA = 0;
    uint8_t CellB = 0;
  };
  virtual PackMove PendingPackMove() { return {}; }
};

}  // namespace seams
