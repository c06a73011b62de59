#pragma once
// The rules of the local player's scene step: the bobbing of a swimmer, the
// depth shade in the swimming scenes and the seat area a seated player keeps.
#include <cstdint>

#include "actors/persons/human.h"
#include "base/types.h"

namespace player {

// Every 50 ms or more the float offset moves 3 pixels and turns once it has
// passed 15, so from 0 it runs 3, 6, ..., 18, 15, ..., -18, -15, ...
void StepFloatOffset(actors::THuman& person, uint32_t now);
// The figure's scale in hundredths by its screen y: 40 at the top of the
// screen, 100 at its bottom (halves to even).
int32_t DepthShade(int32_t screenY, int32_t screenHeight);
// The area around a placed utensil at which its seat is kept: the left and
// top edges belong to it, the right and bottom ones do not.
bool InSeatArea(TPoint utensil, int32_t width, int32_t height, TPoint at);

}  // namespace player
