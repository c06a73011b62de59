// The fight field's share of a scene element: its footprint on the fight
// grid, the hit sequence, the two-number damage popup and the floating
// numbers. The field decides when an obstacle is hit and calls these each
// frame.
#include <algorithm>
#include <cmath>
#include <limits>

#include "base/fault.h"
#include "base/semantics.h"
#include "base/service.h"
#include "media/effects/effect_objects.h"
#include "media/effects/frame_clock.h"
#include "media/effects/number_sprites.h"
#include "media/sound/sound_system.h"
#include "platform/system/log.h"
#include "seams/fight.h"
#include "world/grid_geometry.h"
#include "world/set_scene_element.h"

namespace world {

namespace {

constexpr const char* kHitSound = "sound\\SEB0036.wav";
constexpr const char* kFirstDigits = "Num_YellowRed10_2";
constexpr const char* kSecondDigits = "Num_Blue10_1";
constexpr int32_t kLastSlot = 100;
// Added to the previous number's pause when two in a row share a key.
constexpr uint16_t kSameKeyPause = 200;

// Footprint cells are stored in 16 bits, so a value must pass here before ComputeGridCells narrows
// it.
bool Fits16(int32_t v) { return v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max(); }

// One number of the popup: the scaled drawer for the arc, the plain one for the
// straight rise.
void DrawPopupNumber(uint8_t style, int32_t x, int32_t y, uint16_t value, const char* digits, int32_t scale) {
  media::TDrawNumber* numbers = media::EffectObjects().Numbers;
  if (!numbers) return;
  if (style == 0)
    numbers->DrawNumberByName2(x, y, value, digits, static_cast<uint16_t>(scale), true, true);
  else
    numbers->DrawNumberByName(x, y, value, digits, 11, true, true);
}

}  // namespace

// Places the element's footprint on the fight grid around CellCol, CellRow. The sum is made in
// screen pixels because a column shift depends on whether the row is odd. Slots count from 1.
bool TSetSceElement::ComputeGridCells() {
  const TPoint anchor = GridCellToScreen(CellCol, CellRow);
  // Worked on as a copy, so a cell out of range leaves the stored GridCells as they were.
  std::array<TElementCell, kMaxElementCells + 1> cells = GridCells;
  const int32_t count = std::min<int32_t>(CellCount, kMaxElementCells);
  for (int32_t i = 1; i <= count; ++i) {
    const TElementCell& c = Cells[static_cast<size_t>(i)];
    // A cell's screen point, read back through GridScreenToCell, names its upper-left neighbour;
    // the step right-down cancels that. Footprint cell (1, 1) thus steps to (2, 2), adds 50, 25
    // pixels and comes out as the element's own cell.
    const TPoint stepped = GridStepRB({c.Column, c.Row}, 1);
    const TPoint p = GridCellToScreen(stepped.X, stepped.Y);
    const TPoint cell = GridScreenToCell(anchor.X + p.X, anchor.Y + p.Y);
    if (!Fits16(cell.X) || !Fits16(cell.Y)) {
      platform::LogWarning("scene element " + FileName + ": footprint cell " + std::to_string(i) +
                           " lies outside the fight grid's range");
      return false;
    }
    cells[static_cast<size_t>(i)] = {static_cast<int16_t>(cell.X), static_cast<int16_t>(cell.Y)};
  }
  GridCells = cells;
  return true;
}

void TSetSceElement::StartHit(int32_t slot) {
  if (slot < 0 || slot > kLastSlot) return;
  const int32_t t = base::Service<seams::Fight>().MotionHitTime(slot);
  if (t < 0) {
    platform::LogWarning("scene element " + FileName + ": negative hit time " + std::to_string(t) + ", no hit");
    return;
  }
  // A hit time of 300 gives a delay of 150. A bad slot or a negative time returns before this,
  // leaving any earlier hit state untouched.
  HitDelay = t - static_cast<int32_t>(base::Round(t / 2.0));
  HitPending = 1;
  HitSoundPlayed = 0;
  HitStartTick = static_cast<int32_t>(media::FrameClock());
  Engaged = 1;
}

void TSetSceElement::PlayHitSound() {
  // One sound per hit: StartHit clears the flag again.
  if (HitSoundPlayed) return;
  media::PlaySoundEffect(kHitSound);
  HitSoundPlayed = 1;
}

// Screen height of an arcing number by age; smaller values are higher. It starts at base + 35,
// climbs 83 pixels to base - 48 at age 50 and is back at base + 35 at age 100.
int32_t TSetSceElement::PopupArc(int32_t age, int32_t base) {
  const double e = std::abs(100 - age);
  const auto u = static_cast<double>(base::Round((0.5 - std::abs(e / 100.001 - 0.5)) * 360));
  const auto h = static_cast<int32_t>(base::Round(u - u * u * 0.003));
  return base - h + 35;
}

// Advances one number by a call. An arc ages 0, 4 and so on to 100, and the call that finds 104
// ends the popup; a rise moves 3 pixels a call until it is past 300. The end is written to
// PopupStateA whichever number got there.
void TSetSceElement::StepPopupNumber(uint8_t style, TPopupAge& age, int32_t& arc, TPoint& offset) {
  // Either number finishing ends the popup.
  if (style == 0) {
    if (age.Age > 100)
      PopupStateA[1] = 2;
    else {
      arc = PopupArc(age.Age, offset.Y - age.Rise);
      age.Age += 4;
    }
  } else {
    if (age.Rise > 300)
      PopupStateA[1] = 2;
    else {
      age.Rise += 3;
      offset.Y -= 3;
    }
  }
}

void TSetSceElement::ClearPopup() {
  PopupValueA[1] = PopupValueB[1] = 0;
  PopupOffsetA[1] = PopupOffsetB[1] = {};
  PopupAgeA[1] = PopupAgeB[1] = {};
  PopupArcA[1] = PopupArcB[1] = 0;
  PopupStateA[1] = PopupStateB[1] = 0;
}

// State 1 is running. Both numbers are stepped before anything is drawn, even one whose value is
// 0. A popup that ends in this call goes to state 2, is drawn once more and only then cleared.
void TSetSceElement::DrawPopup() {
  if (PopupStateA[1] != 1) return;
  StepPopupNumber(PopupStyleA[1], PopupAgeA[1], PopupArcA[1], PopupOffsetA[1]);
  StepPopupNumber(PopupStyleB[1], PopupAgeB[1], PopupArcB[1], PopupOffsetB[1]);

  // The scale follows an arcing first number; a rising one leaves it whole.
  int32_t scale = 100;
  if (PopupStyleA[1] == 0) {
    const int32_t age = PopupAgeA[1].Age;
    // Holds back both numbers while the first is young: from age 0 that is four calls, at ages 4
    // to 16.
    if (age < 20) return;
    // Shrinks from age 50: 60 gives 92, and from 88 on the floor of 70 holds.
    if (age >= 50) scale = std::max(100 - (age - 50) * 80 / 100, 70);
  }

  seams::Fight& fight = base::Service<seams::Fight>();
  const TPoint camera = fight.FieldCamera();
  const int32_t ox = -camera.X;
  const int32_t oy = fight.CellHeightOffset(CellCol, CellRow) - camera.Y;
  const int32_t gx = fight.BattleGroundOriginX();

  // Any other side draws neither number, yet the popup still ages and clears.
  const bool sideKnown = PopupSide == 0 || PopupSide == 1 || PopupSide == 2 || PopupSide == 4;
  const bool firstRight = PopupSide != 2;
  if (sideKnown && PopupValueA[1] != 0) {
    const int32_t base = ox + (PopupBaseXA[1] - gx) + PopupOffsetA[1].X;
    if (PopupStyleA[1] == 0) {
      const int32_t age = PopupAgeA[1].Age;
      DrawPopupNumber(0, base + (firstRight ? age : -age), oy + PopupArcA[1], PopupValueA[1], kFirstDigits, scale);
    } else {
      DrawPopupNumber(1, base + (firstRight ? -30 : 30), oy + PopupOffsetA[1].Y, PopupValueA[1], kFirstDigits, scale);
    }
  }
  if (sideKnown && PopupValueB[1] != 0) {
    const bool right = !firstRight;
    const int32_t base = ox + (PopupBaseXB[1] - gx) + PopupOffsetB[1].X;
    if (PopupStyleB[1] == 0) {
      const int32_t age = PopupAgeB[1].Age;
      DrawPopupNumber(0, base + (right ? age : -age), oy + PopupArcB[1], PopupValueB[1], kSecondDigits, scale);
    } else {
      DrawPopupNumber(1, base + (right ? 30 : -30), oy + PopupOffsetB[1].Y, PopupValueB[1], kSecondDigits, scale);
    }
  }
  if (PopupStateA[1] == 2) ClearPopup();
}

void TSetSceElement::AddNumber(const std::string& text, int32_t style, int32_t a, int32_t b, int32_t c, int32_t d,
                               int32_t e, int32_t f, int32_t g) {
  // Only the newest entry is compared: three new numbers in a row with the same b wait 0, 200 and
  // 400.
  uint16_t pause = 0;
  if (!FloatNumbers.empty() && FloatNumbers.back().Key == b)
    pause = static_cast<uint16_t>(FloatNumbers.back().Pause + kSameKeyPause);
  seams::Fight& fight = base::Service<seams::Fight>();
  std::unique_ptr<seams::FloatingNumber> number = fight.NewFloatingNumber();
  if (!number) return;
  number->Start(text, style, {a, b}, {c, d}, fight.FieldCamera(), e, f, g);
  number->SetPause(pause);
  FloatNumbers.push_back({b, pause, std::move(number)});
}

void TSetSceElement::UpdateNumbers() {
  const TPoint camera = base::Service<seams::Fight>().FieldCamera();
  // Backwards, so an erase moves only entries already handled.
  for (size_t i = FloatNumbers.size(); i-- > 0;) {
    auto& entry = FloatNumbers[i];
    bool drop = !entry.Number;
    if (!drop) {
      try {
        entry.Number->Update(camera);
        drop = entry.Number->Finished();
      } catch (const RangeFault& fault) {
        // A fault costs just this number; the rest still update.
        platform::LogWarning(std::string("floating number dropped: ") + fault.what());
        drop = true;
      }
    }
    if (drop) FloatNumbers.erase(FloatNumbers.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void TSetSceElement::DrawNumbers() {
  for (auto& entry : FloatNumbers)
    if (entry.Number) entry.Number->Draw();
}

}  // namespace world
