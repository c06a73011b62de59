#pragma once
// The walking figure of what marches on the strategic map: an own army and
// the attack waves of other cities and of the NPC bases.
#include <cstdint>

#include "base/types.h"
#include "city/strategic_map/village_attacker.h"

namespace city {

// Draws the march's figure at the screen point, which it takes, dressed with the march's
// item (19043 for the cities' armies, 19009 for the NPC bases'). It walks
// towards its target in the walking rows; once it stands there, the action
// code its march keeps (12 standing, 20 attacking) picks the row, turned the
// way it walked. Answers whether the pointer rests on the figure.
bool DrawMarchFigure(TWaveFigure& figure, uint16_t dressItem, TPoint at, TPoint pointer);

}  // namespace city
