/*
 * Holds one shared set of switches, made at the first call; the setter bounds-checks its index.
 */
#include "hud/system/option_switches.h"

#include <cstddef>

namespace hud {

void TOptionSwitches::SetChannelOn(int32_t Index) {
  if (Index >= 0 && Index < static_cast<int32_t>(Channels.size())) Channels[static_cast<std::size_t>(Index)] = 1;
}

TOptionSwitches& OptionSwitches() {
  static TOptionSwitches switches;
  return switches;
}

}  // namespace hud
