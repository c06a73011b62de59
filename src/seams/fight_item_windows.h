#pragma once
// Fight windows: the automatic-battle and automatic-play keys taking a
// dropped bag item.
#include <cstdint>
#include <string_view>

#include "base/service.h"

namespace seams {

class FightItemWindows {
 public:
  static constexpr std::string_view kOwner = "fight";
  virtual ~FightItemWindows() = default;
  // A key of the automatic-battle settings (its owner byte picks the window,
  // its row group and Tag the slot) or an item key of the automatic-play
  // window.
  virtual void MethodKeyTakeItem(uint8_t /*ownerWindow*/, uint8_t /*slotGroup*/, int32_t /*keyTag*/,
                                 uint16_t /*itemId*/) {}
  virtual void AutoPlayKeyTakeItem(int32_t /*slot*/, uint16_t /*itemId*/) {}
};

using FightItemWindowSeams = base::ServiceList<FightItemWindows>;

}  // namespace seams
