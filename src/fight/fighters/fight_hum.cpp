/*
 * Holds the fighter's construction, its facing and the small motions drawn on top of its normal
 * pose. SetEffectMode starts a motion by resetting the shared phase, stamp, trail and draw point,
 * and StepEffectMode then advances it by one frame per call until a step or another SetEffectMode
 * ends it. The facing calls write ActionRow, and FacingClass reads that row back to decide to
 * which side the shake and the lunge go. Presentation sets are made when first asked for, and
 * PlayDueSounds visits just those that exist.
 */
#include "fight/fighters/fight_hum.h"

#include <cmath>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "base/fault.h"
#include "base/service.h"
#include "base/time_utils.h"
#include "fight/presentation/presentation_set.h"
#include "media/pictures/database/picture_database.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "seams/hud_settings.h"

namespace fight {

namespace {

constexpr double kMsPerDay = 86400000.0;
constexpr uint32_t kTurnMs = 80, kShakeMs = 80, kTrailMs = 40, kPushMs = 20;
constexpr int32_t kShakeDistance = 12;
constexpr int32_t kTrailGap = 30;
constexpr uint8_t kPushSteps = 21;
constexpr int32_t kLungeReach = 50;
constexpr int32_t kLungeTrailGap = 20;
constexpr double kLungeSpeed = 0.24;  // pixels per millisecond
constexpr uint8_t kFightHumHpAttr = 25;
constexpr uint8_t kWideFigureKind = 16;
constexpr int32_t kIdleDelayMs = 6000, kIdleDelaySpreadMs = 2000;
constexpr uint32_t kSpareNpc = 17064;
constexpr size_t kQueuedRecords = 16;

// Direction 1..8 to its pose.
constexpr uint8_t kDirectionPose[9] = {0, 8, 15, 14, 13, 12, 11, 10, 9};

// These bases start groups of eight rows, one per direction; under any other base the code tells
// just two directions apart, offset 0 and the rest.
bool EightWayBase(uint8_t base) { return base == 0 || base == 8 || base == 18; }

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int32_t Rounded(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

}  // namespace

TFighterBlock TFighterBlock::FromBytes(const std::array<uint8_t, 23>& b) {
  // Low byte first: the bytes 44 and 1 read as 44 + 256 = 300.
  auto u16 = [&b](size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); };
  TFighterBlock block;
  block.MaxHp = u16(0), block.MaxSp = u16(2), block.Hp = u16(4), block.Sp = u16(6);
  block.Level = b[8], block.State = b[9], block.LevelClass = b[10], block.State2 = b[11];
  block.Side = b[12], block.MountKind = b[13];
  block.Value1 = u16(14), block.Value2 = u16(16), block.LookOverride = u16(18);
  // Energy is the one signed word of the block, so 0xFFFF reads as -1.
  block.Energy = static_cast<int16_t>(u16(20));
  block.OtherForm = b[22];
  return block;
}

int32_t MountRaise(uint8_t mountKind) {
  static constexpr int32_t kRaise[5] = {0, 80, 48, 8, 48};
  return mountKind < 5 ? kRaise[mountKind] : 0;
}

TFightHum::TFightHum(uint8_t slot, media::TQo_CachePicDB* pictures) : actors::THuman(-1), Slot(slot) {
  MarkFighter();
  FightSlot = slot;
  FrameNo = static_cast<uint8_t>(platform::Random(3));
  ActionRow = 8;
  Action = 8;
  Speed = 0.36;
  // The presentation sets wait for their first use: the field holds 101
  // fighters, most of them empty slots, and six sets are 90 KB a fighter.
  Effects.reserve(kQueuedRecords);
  ItemLightQueue.reserve(kQueuedRecords);
  MountDyes.fill(4);
  // The base is made without the database (its scene lights are not a
  // fighter's), so the bar pictures are looked up here.
  LookUpBarPictures(pictures);
  // Without a picture database these lights stay null, so code that uses them has to allow for
  // that.
  if (pictures) {
    SpecEffectBgPic = pictures->GetPicIndex("SpecEffectBg");
    for (auto* light : {&EntryLight, &KillLight, &KillMarkLight, &RobotLight, &LeaveLight, &StatusLight, &SpareLight})
      *light = std::make_unique<media::TMLight>(*pictures);
  }
  IdleDelayMs = kIdleDelayMs + platform::Random(kIdleDelaySpreadMs);
  IdleStamp = platform::GetClock().Now();
  FigureHuman = std::make_unique<actors::THuman>(-1, pictures);
  SpareHuman = std::make_unique<actors::THuman>(-1, pictures);
  SpareHuman->SetNpcData(kSpareNpc);
}

TFightHum::~TFightHum() = default;

TPresentationSet& TFightHum::Presentation(int32_t set) {
  if (set < 1 || set > kPresentationSets) throw RangeFault("presentation set " + std::to_string(set));
  auto& made = presentation_[static_cast<size_t>(set)];
  // The set is made by asking for it, so code that merely wants to know whether one exists must
  // look at presentation_ itself, as PlayDueSounds does.
  if (!made) made = std::make_unique<TPresentationSet>(set, Slot);
  return *made;
}

void TFightHum::PlayDueSounds() {
  // The reaction set's sounds wait for the field's reaction pass, which
  // plays them only while sound effects are on; the motion sounds of the
  // fighter's own action only while the system window's battle switch is on.
  const bool motionSounds = base::Service<seams::HudSettings>().BattleSwitch() == 0;
  for (size_t set = 0; set < presentation_.size(); ++set) {
    // Entry 0 is null at all times, because Presentation refuses set 0; the null test covers it
    // along with the sets not yet made.
    if (!presentation_[set] || set == static_cast<size_t>(kReactionSet)) continue;
    if (set == static_cast<size_t>(kActionSet) && !motionSounds) continue;
    presentation_[set]->Sound.PlayDue();
  }
}

// Testing does not move the stamp; the caller does that with Restamp. As Restamp takes the present
// time, a late frame is not made up for: 200 ms after the last 80 ms turn there is one turn, not
// two.
bool TFightHum::Due(uint32_t ms) const { return base::MsElapsedSince(ms, EffectStamp); }

void TFightHum::Restamp() { EffectStamp = platform::GetClock().Now(); }

void TFightHum::ShiftTrail(TPoint head) {
  // Runs from the end so that each point is copied before it is overwritten; the oldest one drops
  // out.
  for (size_t i = Trail.size() - 1; i > 0; --i) Trail[i] = Trail[i - 1];
  Trail[0] = head;
}

void TFightHum::SetEffectMode(uint8_t mode) {
  // This also stops a second request for 7 from beginning the rise again.
  if (EffectMode == 7) return;
  // The test is on HP, not on the mode alone: a knocked-down fighter that has 1 HP or more may
  // take any mode.
  if (EffectMode == 9 && GetAttr(kFightHumHpAttr) < 1 && mode != 7) return;
  // Has to come before the switch, since restarting mode 3 fills the trail again there.
  if (EffectMode == 3) Trail.fill({});
  EffectMode = mode;
  EffectPhase = 0;
  EffectPhase2 = 0;
  Restamp();
  const TPoint here{ScreenX, ScreenY};
  switch (mode) {
    case 2:
      DrawPoint = here;
      break;
    case 3:
      Trail.fill(here);
      break;
    case 6:
      Trail.fill(here);
      DrawPoint = here;
      break;
    case 7:
      SlideToCell(true);
      break;
    default:
      break;
  }
}

void TFightHum::StepEffectMode(const TFightField* field) {
  try {
    switch (EffectMode) {
      case 1:
        StepTurning();
        break;
      case 2:
        StepShaking();
        break;
      case 3:
        StepTrail();
        break;
      case 4:
        StepPushBack();
        break;
      case 5:
        StepSplit(field);
        break;
      case 6:
        StepLunge();
        break;
      // May leave the field: nothing of the fighter is touched after it.
      case 7:
        SlideToCell(false);
        break;
      default:
        break;  // 8 moves with the fighter's own knock-down step
    }
  } catch (const std::exception&) {
    // A broken step only loses this frame of the effect.
  }
}

uint8_t TFightHum::FacingClass() const {
  if (BodyKind == kWideFigureKind) return 2;
  const uint8_t base = ActionBase(ActionRow);
  const uint8_t dir = static_cast<uint8_t>(ActionRow - base);
  // With base 8, row 11 has offset 3 and is class 1, while row 12 has offset 4 and is class 2.
  if (EightWayBase(base)) return dir > 3 ? 2 : 1;
  return dir == 0 ? 1 : 2;
}

TPoint TFightHum::OffsetPoint(uint8_t kind, int32_t d) const {
  const int32_t sign = FacingClass() == 1 ? 1 : -1;
  // Splits the distance along a slope of two across to one up, the slope of a walk between cells.
  // For d = 12 this gives 11 across and 5 up.
  const int32_t across = Rounded(d * 2 / std::sqrt(5.0)), up = Rounded(d / std::sqrt(5.0));
  switch (kind) {
    case 1:
      return {ScreenX - sign * d, ScreenY};
    case 2:
      return {ScreenX + sign * d, ScreenY};
    case 3:
      return {ScreenX - sign * across, ScreenY + sign * up};
    case 4:
      return {ScreenX + sign * across, ScreenY - sign * up};
    default:
      return {ScreenX, ScreenY};
  }
}

void TFightHum::StepTurning() {
  if (!Due(kTurnMs)) return;
  Restamp();
  const uint8_t base = ActionBase(ActionRow);
  // Direction keeps its own count, so the first turn goes on from its last value and not from the
  // row on show. Eight-way rows run 0 to 7 and wrap to 0; the others swap 0 and 1.
  Direction = EightWayBase(base) ? static_cast<uint8_t>((Direction + 1) % 8) : static_cast<uint8_t>(Direction ^ 1);
  ActionRow = static_cast<uint8_t>(base + Direction);
}

void TFightHum::StepShaking() {
  if (!Due(kShakeMs)) return;
  Restamp();
  EffectPhase ^= 1;
  // Alternates every 80 ms between the fighter's own point and one 12 pixels aside, to the right
  // for class 1 and to the left for class 2.
  DrawPoint = EffectPhase == 0 ? TPoint{ScreenX, ScreenY} : OffsetPoint(2, kShakeDistance);
}

void TFightHum::StepTrail() {
  const TPoint here{ScreenX, ScreenY};
  // With Standing 0 the trail shifts by time, so while the screen point stays put six shifts,
  // about 240 ms, gather all points on it. Otherwise it shifts by distance, once the fighter is 30
  // pixels from the newest point on either axis.
  if (Standing == 0) {
    if (!Due(kTrailMs)) return;
    Restamp();
    ShiftTrail(here);
    return;
  }
  const TPoint head = Trail[0];
  if (std::abs(here.X - head.X) >= kTrailGap || std::abs(here.Y - head.Y) >= kTrailGap) ShiftTrail(here);
}

void TFightHum::StepPushBack() {
  if (Due(kPushMs)) {
    Restamp();
    if (EffectPhase < kPushSteps) ++EffectPhase;
  }
  // Here a wide figure does not force the second class.
  const uint8_t base = ActionBase(ActionRow);
  const uint8_t dir = static_cast<uint8_t>(ActionRow - base);
  const bool right = EightWayBase(base) ? dir > 3 : dir != 0;
  // Grows from 15 pixels at phase 0 to 15 + 2 * 21 = 57 at phase 21, reached after at least 420
  // ms, and then holds there; this step does not end the mode itself.
  const int32_t shift = 15 + 2 * EffectPhase;
  DrawPoint = {ScreenX + (right ? shift : -shift), ScreenY};
}

void TFightHum::StepLunge() {
  const double now = platform::GetClock().Now();
  // The clock counts in days, hence the factor. The stamp moves on every frame, so elapsed is the
  // time of one frame: 16 ms gives a step of 3.84 pixels.
  const double elapsed = (now - EffectStamp) * kMsPerDay;
  EffectStamp = now;
  const int32_t reach = FacingClass() == 1 ? kLungeReach : -kLungeReach;
  // Trail[0] is the home point set when the mode began. Phase 0 runs 50 pixels out from it, phase
  // 1 runs back, and phase 2 puts the fighter on it and ends the mode.
  const TPoint aim = EffectPhase == 0 ? TPoint{Trail[0].X + reach, Trail[0].Y} : Trail[0];
  if (EffectPhase >= 2) {
    DrawPoint = Trail[0];
    EffectMode = 0;
    return;
  }
  const double step = kLungeSpeed * elapsed;
  const double dx = aim.X - DrawPoint.X, dy = aim.Y - DrawPoint.Y;
  const double length = std::sqrt(dx * dx + dy * dy);
  // Landing exactly on the aim prevents overshoot, keeps the division below from a zero length,
  // and lets the equality test at the end move the phase on.
  if (length <= step) {
    DrawPoint = aim;
  } else {
    DrawPoint = {DrawPoint.X + Rounded(dx / length * step), DrawPoint.Y + Rounded(dy / length * step)};
  }
  // Measured to the aim, not to the last trail point: on a 50 pixel leg new points are added over
  // roughly the first 30 pixels.
  if (std::abs(aim.X - DrawPoint.X) >= kLungeTrailGap || std::abs(aim.Y - DrawPoint.Y) >= kLungeTrailGap) {
    // Stops at index 2, because Trail[0] must stay the home point for both legs.
    for (size_t i = Trail.size() - 1; i > 1; --i) Trail[i] = Trail[i - 1];
    Trail[1] = DrawPoint;
  }
  if (DrawPoint == aim) ++EffectPhase;
}

void TFightHum::FaceByDirection(uint8_t direction) {
  if (direction < 1 || direction > 8) return;
  ActionRow = kDirectionPose[direction];
  FightSavedRow = ActionRow;
}

uint8_t SideDirection(uint8_t side, uint8_t sideFacing) {
  // Any side other than 1 counts as the second, and the two sides get opposite directions, four
  // apart. Side 2 with sideFacing 2 gets direction 2, which FaceByDirection turns into pose 15.
  const bool first = side == 1;
  switch (sideFacing) {
    case 2:
      return first ? 6 : 2;
    case 6:
      return first ? 2 : 6;
    case 8:
      return first ? 4 : 8;
    default:
      return first ? 8 : 4;  // 4 and any other value keep the plain choice
  }
}

void TFightHum::FaceBySide(uint8_t side, uint8_t sideFacing) { FaceByDirection(SideDirection(side, sideFacing)); }

void TFightHum::FaceBySideSiege(uint8_t side) {
  if (DrawsOwnFigure(1)) {
    ActionRow = side == 1 ? 16 : 17;
    FightSavedRow = 0;
  } else {
    ActionRow = side == 1 ? 9 : 13;
    // Here the saved row is the pose less 8, unlike in FaceByDirection, which saves the pose
    // itself.
    FightSavedRow = side == 1 ? 1 : 5;
  }
}

bool TFightHum::HoldAction(uint8_t action, uint8_t direction, uint32_t ms, uint32_t now) {
  // Unsigned subtraction stays right when the tick counter wraps: a start of 4294967290 and a now
  // of 10 give 16 ms.
  if (now - StepStart >= ms) return true;
  SetAction(action);
  Direction = direction;
  return false;
}

}  // namespace fight
