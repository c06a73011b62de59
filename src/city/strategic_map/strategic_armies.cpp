// The player's own armies on the strategic map: the three slots' marches,
// their routes between the two cells, one step a second, the arrival with
// its horn, and the countdown lines.
#include <cmath>

#include "base/big5_text.h"
#include "city/strategic_map/march_figure.h"
#include "city/strategic_map/strategic_map.h"
#include "gamedb/screen/draw_helpers.h"
#include "media/pictures/database/picture_database.h"
#include "media/sound/sound_system.h"
#include "media/text/text_writer.h"
#include "platform/system/clock.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "widgets/input_device.h"
#include "widgets/widget_state.h"

namespace city {

namespace {

// StepArmies adds 8 to the walking code while a fresh arrival is acted out and takes it off
// afterwards: 8 becomes 16 and then 8 again.
constexpr uint8_t kStrategicArmiesWalkAction = 8, kAttackAction = 12;
int32_t Sign(int32_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }
// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2, 3.5 gives 4.
int32_t RoundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }
// Slots count from 1; Slots[0] is not used for marches.
bool IsSlot(uint8_t slot) { return slot >= 1 && slot <= 3; }

}  // namespace

// Out-of-range numbers are dropped without a word, and whatever the slot held before is
// overwritten.
void TVillageStrategicMap::BeginCityMarch(uint16_t ownCity, uint16_t target, uint8_t troops, uint8_t kind,
                                          uint8_t slot) {
  if (ownCity == 0 || target == 0 || !IsSlot(slot) || ownCity > TWorldVillageManage::kMaxCity ||
      target > TWorldVillageManage::kMaxCity)
    return;
  // One value serves all three slots as the start of their routes. SetRoute reads it, so it has to
  // be set before StartMarch.
  OwnCity = ownCity;
  TArmySlot& s = Slots[slot];
  // InUse must be on before StartMarch, which returns at once for a free slot.
  s.Target = target, s.InUse = 1, s.Kind = kind, s.TargetIsBase = 0;
  // The player marching in person counts as one troop more.
  s.Troops = static_cast<uint8_t>(troops + (kind == 9 || kind == 26 ? 1 : 0));
  StartMarch(slot, false);
}

void TVillageStrategicMap::BeginBaseMarch(uint16_t ownCity, uint16_t target, uint8_t troops, uint8_t kind,
                                          uint8_t slot) {
  if (ownCity == 0 || target == 0 || !IsSlot(slot) || ownCity > TWorldVillageManage::kMaxCity ||
      target > TWorldVillageManage::kMaxBase)
    return;
  OwnCity = ownCity;
  TArmySlot& s = Slots[slot];
  s.Target = target, s.InUse = 1, s.Kind = kind, s.TargetIsBase = 1;
  s.Figure.Action = kAttackAction;
  // On a base march only kind 9 adds the player to the count; kind 26 adds nobody here.
  s.Troops = static_cast<uint8_t>(troops + (kind == 9 ? 1 : 0));
  StartMarch(slot, false);
}

// Takes up a march at a given point of its way. Note that y comes before x, and that the troops
// are taken as given, with nobody added for the player.
void TVillageStrategicMap::ResumeMarch(uint8_t slot, uint16_t ownCity, uint8_t troops, int32_t y, int32_t x,
                                       uint16_t target, bool toBase) {
  // The upper limit depends on the sort of target, since the number indexes either Bases or Cities
  // in SetRoute.
  if (!IsSlot(slot) || target == 0 || ownCity == 0 || ownCity > TWorldVillageManage::kMaxCity ||
      target > (toBase ? TWorldVillageManage::kMaxBase : TWorldVillageManage::kMaxCity))
    return;
  OwnCity = ownCity;
  TArmySlot& s = Slots[slot];
  s.Target = target, s.InUse = 1;
  // A city march resumed on a slot that last marched on a base would look
  // its city number up among the ten bases.
  s.TargetIsBase = toBase ? 1 : 0;
  // Written before StartMarch, which is told to keep the position and measures the rest of the way
  // from it.
  s.Figure.MapX = x, s.Figure.MapY = y;
  s.Troops = troops;
  StartMarch(slot, true);
}

void TVillageStrategicMap::ResumeCityMarch(uint8_t slot, uint16_t ownCity, uint8_t troops, int32_t y, int32_t x,
                                           uint16_t target) {
  ResumeMarch(slot, ownCity, troops, y, x, target, false);
}

void TVillageStrategicMap::ResumeBaseMarch(uint8_t slot, uint16_t ownCity, uint8_t troops, int32_t y, int32_t x,
                                           uint16_t target) {
  ResumeMarch(slot, ownCity, troops, y, x, target, true);
}

// Sets the two ends of the way. A march from the own city to itself gets no route.
void TVillageStrategicMap::SetRoute(uint8_t slot, bool keepPosition) {
  TArmySlot& s = Slots[slot];
  if (!s.InUse || (!s.TargetIsBase && s.Target == OwnCity)) return;
  const TMapVillage& own = *Cities[OwnCity];
  const TMapVillage& to = s.TargetIsBase ? static_cast<const TMapVillage&>(*Bases[s.Target]) : *Cities[s.Target];
  // The markers give a cell's corner, and 40, 32 is its middle. The signs move both ends towards
  // each other: own (160, 64) and target (0, 64) give sx 1, so the way runs from (180, 96) to (60,
  // 96).
  const int32_t sx = Sign(own.MapX - to.MapX), sy = Sign(own.MapY - to.MapY);
  TPoint from{own.MapX + 40 - 20 * sx, own.MapY + 32 - 16 * sy}, end{to.MapX + 40 + 20 * sx, to.MapY + 32 + 16 * sy};
  // Both markers on one cell leave no direction, so the figure gets a short way down inside the
  // cell, from y + 16 to y + 48.
  if (sx == 0 && sy == 0) from = {own.MapX + 40, own.MapY + 16}, end = {to.MapX + 40, to.MapY + 48};
  if (!keepPosition) s.Figure.MapX = from.X, s.Figure.MapY = from.Y;
  s.Figure.TargetX = end.X, s.Figure.TargetY = end.Y;
}

// The route comes first, because the position copy and the step count below are taken from the
// figure's two points.
void TVillageStrategicMap::StartMarch(uint8_t slot, bool keepPosition) {
  if (!IsSlot(slot) || !Slots[slot].InUse) return;
  TArmySlot& s = Slots[slot];
  SetRoute(slot, keepPosition);
  // The walk adds up in these unrounded values; the figure's own point is the rounded copy.
  s.PosX = s.Figure.MapX, s.PosY = s.Figure.MapY;
  s.Figure.Arrived = 0;
  s.Step = kMarchSpeed;
  // The straight distance divided by the step length. One step is made each second, so this is
  // also the travel time in seconds that ArmyCountdown starts from.
  s.TotalSteps = RoundEven(
      std::sqrt(std::pow(s.Figure.TargetX - s.Figure.MapX, 2.0) + std::pow(s.Figure.TargetY - s.Figure.MapY, 2.0)) /
      s.Step);
  s.StepsDone = 0;
  s.ArrivedTicks = 0;
  // Shared by the three slots: a new march restarts the running second for the others too.
  LastStepTime = platform::GetClock().TickCount();
  s.Figure.Action = kStrategicArmiesWalkAction;
}

// Empties the map's slot alone. The reservation in Village.SiegeSlots stays, which EndWave relies
// on; ClearAttackSlot drops both.
void TVillageStrategicMap::FreeSlot(uint8_t slot) {
  if (!IsSlot(slot)) return;
  Slots[slot] = TArmySlot{};
}

void TVillageStrategicMap::ClearAttackSlot(uint8_t slot) {
  if (!IsSlot(slot)) return;
  FreeSlot(slot);
  Village.SiegeSlots[slot].Reserved = false;
}

// Works at two paces: the arrived armies are handled at each call, the walking ones once a second.
void TVillageStrategicMap::StepArmies() {
  for (uint8_t slot = 1; slot <= 3; ++slot) {
    TArmySlot& s = Slots[slot];
    if (!s.InUse || !s.Figure.Arrived) continue;
    const bool shown = s.TargetIsBase ? s.Target <= TWorldVillageManage::kMaxBase && Bases[s.Target]->Attacked == 1
                                      : s.Target <= TWorldVillageManage::kMaxCity && Cities[s.Target]->Attacked == 1;
    // An arrived army leaves after 400 calls, or sooner once its target carries the battle mark,
    // but never while the slot is still reserved.
    if ((s.ArrivedTicks > 400 || shown) && !Village.SiegeSlots[slot].Reserved) {
      ClearAttackSlot(slot);
      continue;
    }
    // For the first 28 calls the figure uses the raised action code, and the horn sounds at counts
    // 0 and 10 if the map is open. Testing for less than 16 keeps the 8 from being added twice.
    if (s.ArrivedTicks < 28) {
      if (s.Figure.Action < 16) s.Figure.Action = static_cast<uint8_t>(s.Figure.Action + 8);
      if (Visible && (s.ArrivedTicks == 0 || s.ArrivedTicks == 10)) media::PlaySoundEffect(kHornSound);
    } else if (s.Figure.Action > 15) {
      s.Figure.Action = static_cast<uint8_t>(s.Figure.Action - 8);
    }
    ++s.ArrivedTicks;
  }
  if (!IntervalPassed(1000, LastStepTime, platform::GetClock().TickCount())) return;
  for (uint8_t slot = 1; slot <= 3; ++slot) {
    TArmySlot& s = Slots[slot];
    if (!s.InUse) continue;
    ++s.StepsDone;
    const double dx = s.Figure.TargetX - s.PosX, dy = s.Figure.TargetY - s.PosY;
    // Within one step on both axes the figure is put right on the target, so it cannot overshoot
    // and swing back.
    if (std::fabs(dx) <= s.Step && std::fabs(dy) <= s.Step) {
      s.Figure.MapX = s.Figure.TargetX, s.Figure.MapY = s.Figure.TargetY;
      // Done once only; otherwise this would reset the action code that the loop above has raised.
      if (!s.Figure.Arrived) s.Figure.Arrived = 1, s.Figure.Action = kStrategicArmiesWalkAction;
      continue;
    }
    // The 0.001 keeps a straight vertical way from dividing by zero: dx 0 and dy 30 give a slope
    // of 30000, so almost the whole step goes into y.
    const double r = std::fabs(dy / (dx + 0.001));
    // Splits the step so that its length stays the same in any direction: a step of 5 with dx 30
    // and dy 40 gives a slope of about 1.33, vx 3 and vy 4.
    double vx = s.Step / std::sqrt(r * r + 1);
    if (dx < 0) vx = -vx;
    // Taken from the size of vx, which already has its sign; the sign of vy comes from dy alone.
    double vy = r * std::fabs(vx);
    if (dy < 0) vy = -vy;
    s.PosX += vx, s.PosY += vy;
    s.Figure.MapX = RoundEven(s.PosX), s.Figure.MapY = RoundEven(s.PosY);
  }
}

// DrawArmies reads these screen points, so they need refreshing after the view has moved and
// before the armies are drawn.
void TVillageStrategicMap::UpdateArmyScreenPos() {
  const TPoint v = ViewScreen(), o = ViewOrigin();
  for (uint8_t slot = 1; slot <= 3; ++slot) {
    TArmySlot& s = Slots[slot];
    if (!s.InUse) continue;
    s.ScreenX = s.Figure.ScreenX = v.X + s.Figure.MapX - o.X;
    s.ScreenY = s.Figure.ScreenY = v.Y + s.Figure.MapY - o.Y;
  }
}

std::string TVillageStrategicMap::ArmyCountdown(uint8_t slot) const {
  const TArmySlot& s = Slots[slot];
  const std::string left = gamedb::FormatSeconds(s.TotalSteps - s.StepsDone);
  if (s.TargetIsBase && s.Target == 0) return base::Big5Text("距離抵達目標：黑帝斯基地 剩餘：") + left;
  if (s.TargetIsBase)
    return base::Big5Text("距離抵達目標：") + Village.ArmyName(static_cast<uint8_t>(s.Target)) +
           base::Big5Text("軍基地") + left;
  // A number that is no city gives an empty name instead of reading past the records.
  const std::string name = TWorldVillageManage::IsCityIndex(s.Target) ? Village.Cities[s.Target].Name : std::string();
  return base::Big5Text("距離抵達目標：") + name + base::Big5Text(" 的城市  剩餘：") + left;
}

void TVillageStrategicMap::DrawArmies() {
  const TPoint at = GetScreenPos();
  const TPoint pointer = PassDevice ? PassDevice->GetMousePos() : LastPointer;
  for (uint8_t slot = 1; slot <= 3; ++slot) {
    TArmySlot& s = Slots[slot];
    if (!s.InUse) continue;
    // A figure outside the view is neither drawn nor hovered. Click reads Hovered to offer the
    // cancel, so it has to be written for each army in use.
    s.Figure.Hovered =
        FigureInView(s.Figure) && DrawMarchFigure(s.Figure, kCityWaveItem, {s.ScreenX, s.ScreenY}, pointer) ? 1 : 0;
    if (s.Figure.Hovered) {
      const std::string target =
          s.TargetIsBase
              ? base::Big5Text("目標:黑帝斯軍") + Village.ArmyName(static_cast<uint8_t>(s.Target))
              : base::Big5Text("目標:") +
                    (TWorldVillageManage::IsCityIndex(s.Target) ? Village.Cities[s.Target].Name : std::string());
      // The attacker is the player himself; the target line black on its white shadow.
      const player::TPlayer* me = player::LocalPlayer();
      media::TextWriter.TextOutSmall(pointer.X - 40, pointer.Y - 25, 1, 0xFF0000, 0xFFFFFF, 200, 0,
                                     base::Big5Text("攻擊者:") + (me ? me->Name : std::string()), nullptr, 0);
      media::TextWriter.TextOutSmall(pointer.X - 40, pointer.Y - 13, 1, 0, 0xFFFFFF, 200, 0, target, nullptr, 0);
    }
    const std::string line = ArmyCountdown(slot);
    // Ends the line at x 475 by allowing 6 pixels a byte: 40 bytes start at 235. The slots stack
    // upwards, at 503, 491 and 479.
    media::TextWriter.TextOutSmall(at.X + 475 - 6 * static_cast<int32_t>(line.size()), at.Y + 503 - 12 * (slot - 1), 0,
                                   0x0000FF, 0, 320, 0, line, nullptr, 0);
  }
}

}  // namespace city
