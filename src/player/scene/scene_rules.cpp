/*
 * Plain arithmetic behind the player's scene step: the bobbing keeps its state in the person
 * passed in, while the shade and the seat test depend on their arguments alone.
 */
#include "player/scene/scene_rules.h"

#include <cmath>

namespace player {
namespace {

constexpr uint32_t kFloatStepMs = 50;
constexpr int32_t kFloatStep = 3;
constexpr int32_t kFloatTurn = 15;
constexpr int32_t kSeatAreaDrop = 15;

}  // namespace

void StepFloatOffset(actors::THuman& person, uint32_t now) {
  // The step time is a tick count; the counter may have wrapped since.
  if (now - static_cast<uint32_t>(person.FloatTick) <= kFloatStepMs) return;
  person.FloatTick = now;
  person.FloatOffset += person.FloatUp ? -kFloatStep : kFloatStep;
  if (person.FloatOffset > kFloatTurn) person.FloatUp = 1;
  if (person.FloatOffset < -kFloatTurn) person.FloatUp = 0;
}

int32_t DepthShade(int32_t screenY, int32_t screenHeight) {
  // At y 300 of 600 the ratio gives 150, and 150 / 5 + 40 is a scale of 70.
  return static_cast<int32_t>(std::nearbyint(double(screenY) / screenHeight * 300)) / 5 + 40;
}

bool InSeatArea(TPoint utensil, int32_t width, int32_t height, TPoint at) {
  // With the utensil at y 100 and a height of 40, the area covers y 95 to 134.
  const int32_t left = utensil.X - width / 2, top = utensil.Y - height / 2 + kSeatAreaDrop;
  return left <= at.X && at.X < left + width && top <= at.Y && at.Y < top + height;
}

}  // namespace player
