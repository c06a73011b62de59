#pragma once
// The speed a ridden partner adds to its rider and the frame time of partner
// figures, both told by the partner's figure number and Npc.Dat class byte.
#include <cstdint>

namespace actors {

// THorse.SpeedBonus: pixels per millisecond added for a ridden partner of
// figure number figure and class byte classByte, whose Npc.Dat byte 37 is
// byte37 (read only for class 0, figure 1010).
double HorseSpeedBonus(int32_t figure, uint8_t classByte, uint8_t byte37);

// THuman.FollowerFrameTime (also known as FollowerFramePeriod): milliseconds
// per animation frame of a partner figure.
int32_t FollowerFrameTime(int32_t figure, uint8_t figureClass);

}  // namespace actors
