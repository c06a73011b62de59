#pragma once
// The game-master and developer tools.
#include <cstdint>
#include <string_view>

#include "base/service.h"

namespace seams {

class Tools {
 public:
  static constexpr std::string_view kOwner = "tools";
  virtual ~Tools() = default;
  // A click on another player while a game-master pick (cursor modes 6, 7,
  // 8) waits: the cursor back, the id stored, 16/2, 16/3 or 16/4 sent.
  virtual void OfferGmPick(uint32_t /*playerId*/) {}
  // Whether an all-area chat line (2/1) is shown: a game master (kinds
  // 105..107) hears it only while the console's "戴耳機" is ticked.
  virtual bool AllAreaLineShown() { return true; }
};

using ToolsSeams = base::ServiceList<Tools>;

}  // namespace seams
