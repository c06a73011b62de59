// The split effect: the fighter's two images part towards the cell the field
// names, so it needs the field's cell points.
#include <cmath>

#include "fight/field/fight_field.h"
#include "fight/fighters/fight_hum.h"

namespace fight {

namespace {

constexpr uint32_t kSplitMs = 40;
constexpr uint8_t kSplitSteps = 3;

int32_t SplitRounded(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

}  // namespace

void TFightHum::StepSplit(const TFightField* field) {
  if (!Due(kSplitMs)) return;
  Restamp();
  TPoint target{ScreenX, ScreenY};
  if (field) target = field->CellScreenPoint(SplitCell.X, SplitCell.Y);
  const double halfX = (target.X - ScreenX) / 2.0, halfY = (target.Y - ScreenY) / 2.0;
  const TPoint mid{ScreenX + SplitRounded(halfX), ScreenY + SplitRounded(halfY)};
  ++EffectPhase;
  const int32_t dx = SplitRounded(halfX / kSplitSteps * EffectPhase),
                dy = SplitRounded(halfY / kSplitSteps * EffectPhase);
  DrawPoint = {mid.X + dx, mid.Y + dy};
  DrawPoint2 = {mid.X - dx, mid.Y - dy};
  if (EffectPhase >= kSplitSteps) EffectMode = 0;
}

}  // namespace fight
