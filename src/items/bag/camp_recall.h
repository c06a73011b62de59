#pragma once
// The right click on a carried camp item, from the role window's bag and
// from the extra bags alike.
#include <cstdint>
#include <string>

namespace player {
class TPlayer;
}

namespace items {

// The pitched camp of the item comes back (slot: the bag slot it is
// recalled by): not in the own house, and a running making job asks first.
// False when the item has no pitched camp, and nothing happened.
bool RecallPitchedCamp(player::TPlayer& p, uint16_t id, uint8_t slot, const std::string& itemName);

}  // namespace items
