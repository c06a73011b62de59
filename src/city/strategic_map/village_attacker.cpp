/*
 * Walks attack waves over the map in steps of about a second and then plays their attack at the
 * target. Start sets the path and the clock. Tick is meant for each frame: it handles an arrived
 * wave first, then takes at most one step, and calls Reset when the display is over.
 * UpdateScreenPos turns the map point that Tick left in Figure into a screen point, so it belongs
 * after Tick. TCityWaves holds the waves by city and makes them on first use.
 */
#include "city/strategic_map/village_attacker.h"

#include <cmath>

#include "gamedb/screen/draw_helpers.h"

namespace city {

namespace {

int32_t VillageAttackerSign(int32_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }
int32_t VillageAttackerRoundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

}  // namespace

TMarchEnds MarchEnds(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
  // Cells at (80, 64) and (240, 64) give sx = -1 and sy = 0, so the march runs from (140, 96) to
  // (260, 96).
  const int32_t sx = VillageAttackerSign(fromX - toX), sy = VillageAttackerSign(fromY - toY);
  const int32_t halfX = TVillageAttacker::CentreX / 2, halfY = TVillageAttacker::CentreY / 2;
  return {fromX + TVillageAttacker::CentreX - halfX * sx, fromY + TVillageAttacker::CentreY - halfY * sy,
          toX + TVillageAttacker::CentreX + halfX * sx, toY + TVillageAttacker::CentreY + halfY * sy};
}

int32_t MarchSeconds(double dx, double dy) {
  // The 120 pixels between x 140 and x 260 take 120 / (5/6) = 144 seconds.
  return VillageAttackerRoundEven(std::sqrt(dx * dx + dy * dy) / kMarchSpeed);
}

bool IntervalPassed(uint32_t ms, uint32_t& stamp, uint32_t now) {
  // The unsigned difference stays right when the clock wraps round. Exactly ms is not enough: a
  // stamp of 0 with ms 1000 passes first at 1001.
  if (static_cast<uint32_t>(now - stamp) <= ms) return false;
  stamp = now;
  return true;
}

void TVillageAttacker::Start(int32_t startX, int32_t startY, int32_t endX, int32_t endY, uint32_t target,
                             int32_t travelTime, uint8_t announced, bool atPosition, uint32_t now) {
  const TMarchEnds ends = MarchEnds(startX, startY, endX, endY);
  const int32_t fromX = atPosition ? startX + CentreX : ends.StartX;
  const int32_t fromY = atPosition ? startY + CentreY : ends.StartY;
  CurX = fromX, CurY = fromY;
  EndX = ends.EndX, EndY = ends.EndY;
  // Nothing to walk, as when both cells are the same: the wave keeps its former state apart from
  // the current and end points.
  if (fromX == EndX && fromY == EndY) return;
  TargetNumber = target;
  TravelTime = travelTime;
  PosX = fromX, PosY = fromY;
  Speed = kMarchSpeed;
  TotalSeconds = MarchSeconds(EndX - PosX, EndY - PosY);
  ElapsedSeconds = 0;
  StepStamp = now;
  Figure.Action = kWalkAction;
  Figure.MapX = fromX, Figure.MapY = fromY;
  Figure.TargetX = EndX, Figure.TargetY = EndY;
  Figure.Arrived = 0;
  Idle = 0;
  Finished = 0;
  Announced = announced;
  ++startsSoFar_;
}

void TVillageAttacker::Tick(const TContext& context) {
  if (Idle == 0 && Figure.Arrived != 0) {
    const bool shown = context.TargetAttacked && context.TargetAttacked(TargetNumber, ToBase != 0);
    // Frames 0 to 400 are played; the call that finds the counter at 401 resets the wave.
    if (shown || ArrivedFrames > kArrivedFramesMax) {
      // The reset wave has nothing left to show: no horn on its frame 0.
      Idle = 1;
      Reset();
      return;
    }
    if (ArrivedFrames <= 27) {
      // The bounds at 16 let the raise happen once: 12 becomes 20 for frames 0 to 27 and returns
      // to 12 at frame 28.
      if (Figure.Action < 16) Figure.Action = static_cast<uint8_t>(Figure.Action + kAttackRaise);
      if (context.MapVisible && (ArrivedFrames == 0 || ArrivedFrames == 10) && context.Horn) context.Horn();
    } else if (Figure.Action > 15) {
      Figure.Action = static_cast<uint8_t>(Figure.Action - kAttackRaise);
    }
    ++ArrivedFrames;
  }
  if (Finished != 0 || !IntervalPassed(1000, StepStamp, context.Now)) return;
  ++ElapsedSeconds;
  const double dx = EndX - PosX, dy = EndY - PosY;
  if (std::fabs(dx) > Speed || std::fabs(dy) > Speed) {
    // The small addend avoids a division by zero on a straight vertical walk. For dx 3 and dy 4, k
    // is about 1.333, which gives a step of about 0.5 across and 0.667 down.
    const double k = std::fabs(dy / (dx + 0.001));
    double vx = Speed / std::sqrt(k * k + 1);
    if (dx < 0) vx = -vx;
    double vy = k * std::fabs(vx);
    if (dy < 0) vy = -vy;
    // The position is kept in fractions because a step is shorter than a pixel; adding to the
    // rounded point would lose or distort it.
    PosX += vx, PosY += vy;
    CurX = VillageAttackerRoundEven(PosX), CurY = VillageAttackerRoundEven(PosY);
    Figure.MapX = CurX, Figure.MapY = CurY;
    ++StepCount;
  } else {
    // Within one step on both axes the wave is set exactly on its end, so it cannot overshoot.
    CurX = EndX, CurY = EndY;
    Figure.MapX = CurX, Figure.MapY = CurY;
    if (Figure.Arrived == 0) Figure.Arrived = 1;
  }
}

void TVillageAttacker::UpdateScreenPos(int32_t viewScreenX, int32_t viewScreenY, int32_t originX, int32_t originY) {
  if (Finished == 1) {
    ScreenX = ScreenY = 0;
  } else {
    ScreenX = viewScreenX + Figure.MapX - originX;
    ScreenY = viewScreenY + Figure.MapY - originY;
  }
  Figure.ScreenX = ScreenX, Figure.ScreenY = ScreenY;
}

void TVillageAttacker::Reset() {
  CurX = CurY = EndX = EndY = 0;
  PosX = PosY = 0;
  TargetNumber = 0;
  TravelTime = 0;
  Speed = 0;
  TotalSeconds = ElapsedSeconds = ArrivedFrames = 0;
  Announced = 0;
  ToBase = 0;
  // Finished stops the steps and Idle the arrival display, which Arrived = 1 alone would start.
  // SourceNumber and Wave stay, so the wave can be started again.
  Finished = 1;
  Idle = 1;
  Figure.Arrived = 1;
  Figure.MapX = Figure.MapY = Figure.TargetX = Figure.TargetY = 0;
}

std::string TVillageAttacker::RemainingText() const {
  if (Announced == 0) return {};
  return gamedb::FormatSeconds(TotalSeconds - ElapsedSeconds);
}

TCityWaves::TWaves& TCityWaves::operator[](uint32_t city) {
  auto [at, made] = waves_.try_emplace(city);
  // Only a new entry is numbered; doing it again would wipe marches under way. Index 0 stays a
  // default wave.
  if (made)
    for (uint8_t w = 1; w <= 3; ++w) at->second[w] = TVillageAttacker(city, w);
  return at->second;
}

TCityWaves::TWaves* TCityWaves::Find(uint32_t city) {
  // Looks up without inserting, unlike operator[], so asking about a city does not create its
  // waves.
  const auto at = waves_.find(city);
  return at == waves_.end() ? nullptr : &at->second;
}

}  // namespace city
