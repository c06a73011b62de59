/*
 * Draws what lies behind a fight and moves the fight's view over it. LoadScene picks a mode and
 * fills either the picture layers or the ground map; DrawFrame then draws from that state on every
 * frame. ScrollX, ScrollY and Parallax2X are the shared view state: FollowCameraPath changes them
 * through SetMove and StepCamera, the CameraStep functions change the parallax alone, and the
 * drawing code only reads them. ResetForFight belongs before LoadScene, since it puts the mode and
 * scene offsets back. A still ground is kept and copied, which depends on NoteGroundInputs listing
 * what the drawing reads.
 */
#include "fight/presentation/battle_ground.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>

#include "base/semantics.h"
#include "base/service.h"
#include "events/event_entry.h"
#include "gamedb/scenes/fight_entry_table.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "media/raster/blits.h"
#include "media/sound/music.h"
#include "platform/devices/surface.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "seams/hud_settings.h"
#include "world/world_objects.h"

namespace fight {
namespace {

constexpr uint16_t kWideLayerScene = 60016;  // leaves out layer 3 in a wide-field fight
constexpr int32_t kOverlayRows = 27, kOverlaysPerRow = 10;

uint32_t Now() { return platform::GetClock().TickCount(); }
int32_t Nearest(double v) { return static_cast<int32_t>(base::Round(v)); }
int32_t Sign(int32_t v) { return (v > 0) - (v < 0); }

// One step from current towards target by step; a step that would pass the
// target (or reaches it, when stopAtReach) ends on it. True when it did.
bool StepTowards(int32_t& current, int32_t target, int32_t direction, int32_t step, bool stopAtReach) {
  // From 100 towards 130, a step of 20 gives 120 and false, while a step of 40 would give 140, so
  // it ends on 130 and answers true.
  const int32_t next = current + direction * step;
  const bool passed = direction > 0 ? next > target : next < target;
  const bool reached = next == target;
  if (passed || (stopAtReach && reached)) {
    current = target;
    return true;
  }
  current = next;
  return false;
}

}  // namespace

KP_TBattleGround::KP_TBattleGround(const platform::Surface& surface, std::string basePath,
                                   const world::TMapResources& resources, int32_t keyColour)
    : ScreenWidth(surface.Width()),
      ScreenHeight(surface.Height()),
      HalfWidth(surface.Width() / 2),
      HalfHeight(surface.Height() / 2),
      GroundMap(std::make_unique<world::TFightGround>(surface, std::move(basePath), resources)),
      resources_(resources),
      keyColour_(keyColour) {
  // The path starts at entry 1; entry 0 of the camera arrays is unused by it. The timers start at
  // the present tick so that the first step does not count the time since tick 0.
  CameraIndex = 1;
  CameraMoving = 1;
  ArrivedAt = LastStepX = LastStepY = Now();
}

KP_TBattleGround::~KP_TBattleGround() = default;

// The layer pictures and their On flags stay as they are; LoadLayer replaces them. The camera path
// is likewise untouched and has its own ResetCamera.
void KP_TBattleGround::ResetForFight() {
  SceneOffsetX = SceneOffsetY = 0;
  DrawMode = kGroundLayers;
  ResetView();
  SetHome(kGroundOriginX, kGroundOriginY);
}

// With the scroll on the origin, kGroundOriginX - ScrollX is 0, so without offsets a scrolled
// layer starts at the screen's corner. For an 800x600 screen ViewRect becomes 1664..2464 by
// 832..1432. The layer rectangles use the sizes of the last load.
void KP_TBattleGround::ResetView() {
  Layer1Rect = {0, 0, Layer1Width, Layer1Height};
  Layer2Rect = {0, 0, Layer2Width, Layer2Height};
  ViewRect = {kGroundOriginX, kGroundOriginY, kGroundOriginX + ScreenWidth, kGroundOriginY + ScreenHeight};
  ScrollX = kGroundOriginX;
  ScrollY = kGroundOriginY;
  Parallax2X = kGroundOriginX;
}

// Looks the name up in the picture cache first and loads it only when it is absent, so a picture
// already there is shared. Layer 3 uses the cache's separate JPEG grid index, which is why its
// number must not be used as a picture number.
void KP_TBattleGround::LoadLayer(const std::string& name, int32_t layer) {
  int32_t pic = -1, width = 0, height = 0;
  media::TQo_CachePicDB* pictures = Pictures();
  try {
    if (pictures && layer == 3) {
      if (pictures->IndexOfJpg(name) < 0) media::LoadPicture(*pictures, name, media::PictureKindJpg, keyColour_, 1);
      pic = pictures->IndexOfJpg(name);
      width = media::GetJpgGridWidth(*pictures, pic);
      height = media::GetJpgGridHeight(*pictures, pic);
    } else if (pictures && (layer == 1 || layer == 2)) {
      if (pictures->GetPicIndex(name) < 0) media::LoadPicture(*pictures, name, media::PictureKindBmp, keyColour_, 1);
      pic = pictures->GetPicIndex(name);
      if (pic >= 0) {
        width = pictures->GetPicWidth(pic);
        height = pictures->GetPicHeight(pic);
      }
    }
  } catch (const std::exception& e) {
    platform::LogWarning("battle ground layer " + name + ": " + e.what());
    pic = -1;
  }
  // An exception can come after the width was read, so the size is cleared together with the
  // picture number. A layer that failed is thus off and 0 by 0, and the fight goes on without it.
  if (pic < 0) width = height = 0;
  const uint8_t on = pic >= 0 ? 1 : 0;
  switch (layer) {
    case 1:
      Layer1Pic = pic, Layer1Width = width, Layer1Height = height, Layer1On = on;
      Layer1Rect = {0, 0, width, height};
      break;
    case 2:
      Layer2Pic = pic, Layer2Width = width, Layer2Height = height, Layer2On = on;
      Layer2Rect = {0, 0, width, height};
      break;
    case 3:
      Layer3Pic = pic, Layer3Width = width, Layer3Height = height, Layer3On = on;
      break;
    default:
      break;
  }
  // Set even when the picture failed: it tells that loading was done, not that a layer can be
  // drawn.
  Loaded = 1;
}

void KP_TBattleGround::LoadScene(const gamedb::rFightSceInfo& scene, TGroundNames& names) {
  // The record's byte at 2 is the layout, the words at 0 and 5 the ground
  // and third-layer numbers, the two values after the cells the offsets.
  const std::string ground = std::to_string(scene.Value0);
  const std::string third = std::to_string(scene.Value5);
  DrawMode = scene.Value2;
  // Taken before the first load, so that a grid this scene adds gets an index at or above GridBase
  // and the release can tell it from grids that were there before.
  if (Pictures()) names.GridBase = Pictures()->JpgGridStore.Count();
  auto load = [&](const std::string& name, int32_t layer) {
    LoadLayer(name, layer);
    names.Names.push_back(name);
  };
  // Both picture modes push exactly three names in layer order, with "0" for an absent layer,
  // because ReleaseGroundPictures takes entry 2 for the grid. This needs a list that comes in
  // empty. With Value0 12 and Value5 7, two layers give "12", "0", "7" and one layer gives "0",
  // "0", "12".
  switch (scene.Value2) {
    case kGroundMap:
      GroundMap->LoadMap("Data\\" + ground + ".Map", true);
      names.MapGrids = GroundMap->BackgroundNames;
      GroundMap->SetViewOrigin(0, 0);
      Loaded = 1;  // the field draws on a ground that is ready
      break;
    case kGroundTwoLayers:
      load(ground, 1);
      load("0", 2);
      load(third, 3);
      break;
    case kGroundOneLayer:
      load("0", 1);
      load("0", 2);
      load(ground, 3);
      break;
    default:
      break;
  }
  SceneOffsetX = scene.IntAfterCells1;
  SceneOffsetY = scene.IntAfterCells2;
}

// Rewinds the path without clearing its waypoints, speeds, triggers or CameraLast; those are the
// caller's to fill. With CameraLast at 0 the path is empty and FollowCameraPath does nothing.
void KP_TBattleGround::ResetCamera() {
  CameraIndex = 1;
  Arrived = 0;
  CameraMoving = 1;
  ArrivedAt = LastStepX = LastStepY = Now();
  TargetSet = 0;
  ReturnHome = 0;
  CameraFlag = 0;
  CameraReady = 1;
}

// The previous scroll is that of the last call, not of the last change: a call with unchanged
// values makes both pairs equal.
void KP_TBattleGround::SetScroll(int32_t x, int32_t y) {
  PrevScrollX = ScrollX;
  PrevScrollY = ScrollY;
  ScrollX = x;
  ScrollY = y;
}

void KP_TBattleGround::SetHome(int32_t x, int32_t y) {
  HomeX = x;
  HomeY = y;
}

void KP_TBattleGround::SetMove(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
  // FollowCameraPath calls this on every moving frame with the present scroll. Only the first call
  // counts until TargetSet is cleared, so the deltas stay those of the whole leg and the slope
  // does not change on the way.
  if (TargetSet == 1) return;
  MoveFromX = fromX, MoveFromY = fromY, MoveToX = toX, MoveToY = toY;
  MoveDX = std::abs(fromX - toX);
  MoveDY = std::abs(fromY - toY);
  // The factors are doubles so that long moves cannot overflow the 32-bit product. Deltas of 300
  // and 400 give 500.
  MoveLength = Nearest(std::sqrt(double(MoveDX) * MoveDX + double(MoveDY) * MoveDY));
  TargetSet = 1;
}

// Only the axis with the longer way decides, X on a tie. The other axis moves by rounded fractions
// and may be slightly off at that moment; the next leg starts from the actual scroll, so the
// difference does not add up.
bool KP_TBattleGround::AtTarget() const {
  if (MoveDX < MoveDY) return std::abs(ScrollY - MoveToY) < 1;
  return std::abs(ScrollX - MoveToX) < 1;
}

// Speed is in pixels per millisecond. Zero means the speed of the current waypoint, and only then
// is a pending ReturnHome honoured, once. Both axes measure their time from their own timer, so
// the step length follows real time and not the frame rate.
void KP_TBattleGround::StepCamera(double speed) {
  const uint32_t now = Now();
  const double dtX = static_cast<uint32_t>(now - LastStepX);
  LastStepX = now;
  if (speed == 0) {
    if (ReturnHome) {
      MoveToX = HomeX;
      MoveToY = HomeY;
      ReturnHome = 0;
    }
    speed = CameraSpeeds[std::min<uint8_t>(CameraIndex, kCameraPoints)];
  }
  // At speed 0.6 and 50 ms the step is 30 and the parallax 20. For a move of 100 by 200, X is the
  // shorter axis and both are halved to 15 and 10, so that X and Y finish about together.
  int32_t stepX = Nearest(speed * dtX);
  int32_t parallax = Nearest(dtX * speed / 1.5);
  if (MoveDX < MoveDY) {
    const double ratio = MoveDX / (MoveDY + 0.0001);
    stepX = Nearest(stepX * ratio);
    parallax = Nearest(parallax * ratio);
  }
  int32_t x = ScrollX;
  if (MoveFromX != MoveToX) {
    const int32_t direction = Sign(MoveToX - MoveFromX);
    const int32_t parallaxBefore = Parallax2X;
    Parallax2X += direction * parallax;
    // The parallax of the arriving step is taken back, as the view moved less than a full step. It
    // also keeps layer 2 still when X already stands on its goal while Y is still travelling.
    if (StepTowards(x, MoveToX, direction, stepX, true)) Parallax2X = parallaxBefore;
  }

  const double dtY = static_cast<uint32_t>(now - LastStepY);
  LastStepY = now;
  int32_t stepY = Nearest(speed * dtY);
  // The small addend matters when both deltas are 0, where the division would otherwise be by
  // zero.
  if (MoveDX >= MoveDY) stepY = Nearest(stepY * (MoveDY / (MoveDX + 0.0001)));
  int32_t y = ScrollY;
  if (y != MoveToY) StepTowards(y, MoveToY, Sign(MoveToY - y), stepY, true);
  SetScroll(x, y);
}

// A trigger of 1..100 is a step number of the skill, other values are milliseconds since arrival:
// 30 waits for step 30, 500 waits half a second. The comparison is done in 64 bits so that a zero
// or negative trigger is met at once instead of turning into a huge unsigned number.
bool KP_TBattleGround::TriggerReached(int32_t step) const {
  const int32_t trigger = CameraTriggers[std::min<uint8_t>(CameraIndex, kCameraPoints)];
  if (trigger >= 1 && trigger <= 100) return step >= trigger;
  return static_cast<int64_t>(static_cast<uint32_t>(Now() - ArrivedAt)) >= trigger;
}

void KP_TBattleGround::FollowCameraPath(int32_t step) {
  // Waypoints end at 20 whatever the path's last index says.
  if (CameraIndex > CameraLast || CameraIndex > kCameraPoints) return;
  // A leg has two phases: travel until AtTarget, then wait for the trigger. Clearing TargetSet on
  // arrival is what lets SetMove accept the next waypoint.
  if (CameraMoving) {
    const TPoint to = CameraPoints[CameraIndex];
    SetMove(ScrollX, ScrollY, to.X, to.Y);
    StepCamera(0);
    if (AtTarget()) {
      Arrived = 1;
      CameraMoving = 0;
      TargetSet = 0;
      ArrivedAt = Now();
    }
  }
  // Arrival and trigger can fall in the same call. The timers restart here because the wait would
  // otherwise count as travelling time and the next leg would begin with a jump. After the last
  // waypoint the index passes CameraLast, which ends the path.
  if (Arrived && TriggerReached(step)) {
    ++CameraIndex;
    Arrived = 0;
    CameraMoving = 1;
    RestartStepTimers();
  }
}

void KP_TBattleGround::RestartStepTimers() { LastStepX = LastStepY = Now(); }

KP_TBattleGround::TViewLimits KP_TBattleGround::ViewLimits(bool fixedLayout) const {
  constexpr int32_t kMargin = 200;
  TViewLimits limits;
  // A 1600x1200 layer 1 in two-layer mode gives -200..1800 by -200..1400, or 0..1600 by 0..1200 in
  // the fixed layout. Plain kGroundLayers has no extent of its own and leaves just the offsets.
  switch (DrawMode) {
    case kGroundMap:
      limits = {GroundMap->Width, GroundMap->Height, 0, 0};
      break;
    case kGroundTwoLayers:
      limits = fixedLayout ? TViewLimits{Layer1Width, Layer1Height, 0, 0}
                           : TViewLimits{Layer1Width + kMargin, Layer1Height + kMargin, -kMargin, -kMargin};
      break;
    case kGroundOneLayer:
      limits = {Layer3Width, Layer3Height, 0, 0};
      break;
    default:
      break;
  }
  limits.MaxX += SceneOffsetX;
  limits.MaxY += SceneOffsetY;
  return limits;
}

void KP_TBattleGround::ScaledScroll(int32_t divisor, TPoint& point) const {
  if (divisor == 0) return;
  const TPoint shake = field_ ? field_->Shake() : TPoint{};
  // Integer division drops the fraction towards zero, so a shake of 5 or -5 halves to 2 or -2.
  point = {shake.X / divisor, shake.Y / divisor};
}

bool KP_TBattleGround::FollowTestX(int32_t x, int32_t targetX, int32_t screenX, uint8_t& mode) const {
  const bool fixed = field_ && field_->FixedLayoutOn();
  auto succeed = [&mode](uint8_t m) {
    mode = m;
    return true;
  };
  // Modes 1 and 2 are the left and right halves of the view; mode is written only on success. Here
  // the view stands at its left end, or counts as such in the fixed layout, so the object may
  // cross the left half by itself.
  if ((fixed && ScrollX < Layer1Width) || ScrollX <= 0) {
    if (screenX < HalfWidth || targetX < x) return succeed(1);
    return false;
  }
  // At the right end the object must be past the middle, or on it and heading right. With a layer
  // of 1600, a screen of 800 and a scroll of 800 the middle is 1200, so an object at 1250 gives
  // mode 2.
  if (ScrollX + ScreenWidth >= Layer1Width) {
    if (x > ScrollX + HalfWidth || (x == ScrollX + HalfWidth && targetX > x)) return succeed(2);
    return false;
  }
  // Between the ends the view holds only while an off-centre object does not move further from the
  // middle. On the exact middle the answer is false and the view has to follow.
  if (x - ScrollX - HalfWidth > 0) return targetX > x ? false : succeed(2);
  if (x >= Layer1Width / 2 || x - ScrollX >= HalfWidth || targetX < x) return false;
  return succeed(1);
}

// The vertical twin with modes 3 for the upper and 4 for the lower half. It ignores the fixed
// layout, and between the ends the object must really head back to the middle; one with targetY
// equal to y answers false.
bool KP_TBattleGround::FollowTestY(int32_t y, int32_t targetY, int32_t screenY, uint8_t& mode) const {
  auto succeed = [&mode](uint8_t m) {
    mode = m;
    return true;
  };
  if (ScrollY <= 0) {
    if (screenY < HalfHeight || (screenY == HalfHeight && targetY < y)) return succeed(3);
    return false;
  }
  if (ScrollY + ScreenHeight >= Layer1Height) {
    if (y > ScrollY + HalfHeight || (y == ScrollY + HalfHeight && targetY > y)) return succeed(4);
    return false;
  }
  if (y - ScrollY - HalfHeight > 0) return targetY < y ? succeed(4) : false;
  if (y - ScrollY >= HalfHeight) return false;
  return targetY > y ? succeed(3) : false;
}

int32_t KP_TBattleGround::FollowStep(int32_t current, int32_t target, int32_t s, int32_t p, bool major, double ratio,
                                     bool parallax) {
  if (current == target) return current;
  const int32_t direction = Sign(target - current);
  // The shorter axis takes a fraction of the step so that the path keeps its slope. Only the
  // longer axis is held to the target below.
  if (!major) {
    if (parallax) Parallax2X += direction * Nearest(p * ratio);
    return current + direction * Nearest(s * ratio);
  }
  const int32_t parallaxBefore = Parallax2X;
  if (parallax) Parallax2X += direction * p;
  const int32_t next = current + direction * s;
  // A step past the target ends on it and drops the parallax advance; one that lands exactly on it
  // keeps the advance.
  if (direction > 0 ? next > target : next < target) {
    Parallax2X = parallaxBefore;
    return target;
  }
  return next;
}

namespace {

// Step and parallax lengths of a follow step after t milliseconds.
void FollowLengths(uint8_t mode, uint8_t style, double t, double speed, int32_t& s, int32_t& p) {
  // Mode 1 runs at the given speed, modes 0 and 2 at the style's fixed one, and the parallax is
  // half the step. Style 0 after 50 ms gives 30 and 15. Other modes or styles leave both at 0, so
  // the object stays where it is.
  s = p = 0;
  if (mode == 1) {
    s = Nearest(t * speed);
    p = Nearest(t * speed / 2);
  } else if (mode == 0 || mode == 2) {
    if (style == 0) s = Nearest(0.6 * t), p = Nearest(0.3 * t);
    if (style == 1) s = Nearest(0.8 * t), p = Nearest(0.4 * t);
  }
}

double Elapsed(uint32_t lastStep, uint8_t mode, int32_t carried) {
  // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
  // Carried time was already spent, so 50 ms with 10 carried counts as 40, except in mode 2.
  double t = static_cast<uint32_t>(Now() - lastStep);
  if (carried > 0 && mode != 2) t -= carried;
  return t;
}

}  // namespace

// Returns the new coordinate and leaves the scroll and lastStep to the caller; Parallax2X is the
// only member it changes. The slope comes from MoveDX and MoveDY, which must describe the current
// move.
int32_t KP_TBattleGround::CameraStepX(int32_t current, int32_t target, uint8_t style, uint8_t mode, int32_t carried,
                                      uint32_t lastStep) {
  int32_t s = 0, p = 0;
  FollowLengths(mode, style, Elapsed(lastStep, mode, carried), FollowSpeed, s, p);
  return FollowStep(current, target, s, p, MoveDX >= MoveDY, MoveDX / (MoveDY + 0.0001), true);
}

// Passes false for the parallax, since layer 2 has its own position on X only. With equal deltas
// both axes count as the longer one and take full steps.
int32_t KP_TBattleGround::CameraStepY(int32_t current, int32_t target, uint8_t style, uint8_t mode, int32_t carried,
                                      uint32_t lastStep) {
  int32_t s = 0, p = 0;
  FollowLengths(mode, style, Elapsed(lastStep, mode, carried), FollowSpeed, s, p);
  return FollowStep(current, target, s, p, MoveDY >= MoveDX, MoveDY / (MoveDX + 0.0001), false);
}

TPoint KP_TBattleGround::Shift() const { return field_ ? field_->Camera() : TPoint{}; }

void KP_TBattleGround::DrawFrame() {
  // A picture story whose finish was asked for closes once a fight shows.
  events::CloseStoryScene(1);
  // The mark is set before the sound setting is read, so the music gets one chance per battle
  // ground; switching the sound on later does not start it from here.
  if (!MusicStarted) {
    MusicStarted = 1;
    if (field_ && base::Service<seams::HudSettings>().SoundOn()) media::PlayMusic(field_->Music(), false);
  }
  // Comes before the drawing so that a scroll made by the keys already shows in this frame.
  if (player::LocalPlayerFightState() != 0 && field_ && field_->IsActive()) field_->KeyScroll();
  if (DrawMode == kGroundMap) {
    const TPoint shift = Shift();
    // The map wants the view's position on the ground, the negative of where a layer would be
    // placed on the screen: with a scroll of 1700 and no offsets or shift the origin is 36.
    GroundMap->SetViewOrigin(-(kGroundOriginX - ScrollX + SceneOffsetX - shift.X),
                             -(kGroundOriginY - ScrollY + SceneOffsetY - shift.Y));
    GroundMap->DrawBattleBackground();
    DrawCellOverlays();
  } else {
    DrawGroundPicture();
  }
}

// Whatever DrawLayers or DrawCellOverlays reads must be listed here, or a change of it would leave
// an outdated copy on the screen. The shake offset is left out because a shaking ground is not
// kept. The cache must exist, which DrawGroundPicture checks first. The -2 tells a missing field
// from a field without a chip picture, which is -1.
void KP_TBattleGround::NoteGroundInputs(std::vector<int64_t>& into) const {
  const media::TQo_CachePicDB& pictures = *Pictures();
  const media::TDrawTarget& t = pictures.DXDraw;
  const TPoint shift = Shift();
  into.clear();
  into.insert(into.end(), {static_cast<int64_t>(reinterpret_cast<uintptr_t>(t.Pixels)),
                           t.Width,
                           t.Height,
                           t.Pitch,
                           static_cast<int64_t>(pictures.Generation()),
                           static_cast<int64_t>(pictures.PixelSerial()),
                           pictures.ChkUseSoft ? 1 : 0,
                           media::ColorKey,
                           media::Use565 ? 1 : 0,
                           DrawMode,
                           keyColour_,
                           Layer1On,
                           Layer2On,
                           Layer3On,
                           Layer1Pic,
                           Layer2Pic,
                           Layer3Pic,
                           ScrollX,
                           ScrollY,
                           Parallax2X,
                           SceneOffsetX,
                           SceneOffsetY,
                           shift.X,
                           shift.Y,
                           LayerThreeHidden() ? 1 : 0,
                           field_ && field_->FixedLayoutOn() ? 1 : 0,
                           field_ ? field_->NoneChipPicture() : -2});
}

// The ground stands still for most of a fight's frames: once it came out the
// same twice running it is kept, and copied while nothing it was drawn from
// changes. Only a ground whose grid covers the screen is kept, so that the
// copy owes nothing to what the buffer held before.
void KP_TBattleGround::DrawGroundPicture() {
  media::TQo_CachePicDB* pictures = Pictures();
  // A pitch of twice the width means 16-bit rows without gaps between them. Shaking moves the
  // layers from frame to frame, so keeping would gain nothing then.
  const bool keepable = KeepsGround && pictures && pictures->DXDraw.Usable() &&
                        pictures->DXDraw.Pitch == pictures->DXDraw.Width * 2 && pictures->DXDraw.Width <= ScreenWidth &&
                        pictures->DXDraw.Height <= ScreenHeight && !(field_ && field_->Shaking()) && CoversScreen();
  const auto draw = [this] {
    DrawLayers();
    DrawCellOverlays();
  };
  if (!keepable) {
    // Drops the kept picture so that a later still ground cannot be matched against one from
    // before this frame.
    keptGround_.Forget();
    draw();
    return;
  }
  keptGround_.DrawOrCopy(
      *pictures, [this](std::vector<int64_t>& into) { NoteGroundInputs(into); }, draw);
}

// One-layer mode is exempt because layer 3 is its whole ground there.
bool KP_TBattleGround::LayerThreeHidden() const {
  return player::LocalPlayerScene() == kWideLayerScene && field_ && field_->WideFieldOn() &&
         DrawMode != kGroundOneLayer;
}

bool KP_TBattleGround::CoversScreen() const {
  const media::TQo_CachePicDB* pictures = Pictures();
  if (!pictures || DrawMode == kGroundMap || DrawMode == kGroundOneLayer || !Layer3On) return false;
  // The hiding counts only while nothing shakes, as the shaking branch of DrawLayers draws layer 3
  // regardless. Both conditions have to change together.
  if (!(field_ && field_->Shaking()) && LayerThreeHidden()) return false;
  return media::GetJpgGridWidth(*pictures, Layer3Pic) >= ScreenWidth &&
         media::GetJpgGridHeight(*pictures, Layer3Pic) >= ScreenHeight;
}

// A failure is logged and swallowed here so that layers 2 and 1 are still drawn. The cache is not
// tested; DrawLayers has returned already when there is none.
void KP_TBattleGround::DrawLayerThree(int32_t x, int32_t y) {
  try {
    Pictures()->DrawJpgGrid(Layer3Pic, x, y, keyColour_);
  } catch (const std::exception& e) {
    platform::LogWarning(std::string("battle ground layer 3: ") + e.what());
  }
}

void KP_TBattleGround::DrawLayers() {
  media::TQo_CachePicDB* pictures = Pictures();
  if (!pictures) return;
  const TPoint shift = Shift();
  // Layers are drawn from back to front, 3, 2, 1. A scroll of 1700 without offsets or shift places
  // a scrolled layer at -36.
  const int32_t placedX = kGroundOriginX - ScrollX + SceneOffsetX - shift.X;
  const int32_t placedY = kGroundOriginY - ScrollY + SceneOffsetY - shift.Y;
  if (field_ && field_->Shaking()) {
    // Nearer layers shake more: a shake of 8 by 4 moves layer 1 by 8 and 4, and layer 2 by 4 and
    // 2.
    TPoint whole, half;
    ScaledScroll(1, whole);
    ScaledScroll(2, half);
    if (Layer3On)
      DrawLayerThree(DrawMode == kGroundOneLayer ? whole.X + placedX : 0, DrawMode == kGroundOneLayer ? placedY : 0);
    if (Layer2On) pictures->DrawTo(Layer2Pic, half.X - Parallax2X, half.Y - ScrollY, nullptr);
    if (Layer1On) {
      if (DrawMode == kGroundTwoLayers)
        pictures->DrawTo(Layer1Pic, whole.X + placedX, whole.Y + placedY, nullptr);
      else
        pictures->DrawTo(Layer1Pic, whole.X, whole.Y, nullptr);
    }
    return;
  }
  if (Layer3On && !LayerThreeHidden())
    DrawLayerThree(DrawMode == kGroundOneLayer ? placedX : 0, DrawMode == kGroundOneLayer ? placedY : 0);
  if (Layer2On) pictures->DrawTo(Layer2Pic, -Parallax2X, -ScrollY, nullptr);
  if (Layer1On) {
    TPoint at = DrawMode == kGroundTwoLayers ? TPoint{placedX, placedY} : TPoint{};
    // Keeps the left edge of layer 1 from moving into the screen in the fixed layout.
    if (field_ && field_->FixedLayoutOn() && at.X > 0) at.X = 0;
    pictures->DrawTo(Layer1Pic, at.X, at.Y, nullptr);
  }
}

// Odd rows are shifted by half a cell, which gives the staggered pattern: row 3, cell 2 lies at
// 250, 75. The positions are screen pixels and do not follow the scroll.
void KP_TBattleGround::DrawCellOverlays() {
  if (!field_) return;
  for (int32_t row = 0; row < kOverlayRows; ++row)
    for (int32_t i = 0; i < kOverlaysPerRow; ++i) field_->DrawNoneChip(100 * i + (row % 2 ? 50 : 0), 25 * row);
}

void ReleaseGroundPictures(media::TQo_CachePicDB& pictures, TGroundNames& list) {
  constexpr std::size_t kGridEntry = 2;
  for (std::size_t i = list.Names.size(); i-- > 0;) {
    const std::string& name = list.Names[i];
    if (name == "0") continue;
    if (i == kGridEntry) {
      // Indexes are looked up by name at the moment of freeing, so none is stored that another
      // release could make stale. With GridBase 4 a grid at 4 is freed and one at 2 stays; a name
      // not found gives a negative index and is passed over.
      const int32_t grid = pictures.IndexOfJpg(name);
      if (grid >= list.GridBase) pictures.FreeJpgGrid(grid);
    } else {
      media::ReleasePicture(pictures, pictures.FindPicName(name));
    }
  }
  // Emptying both lists makes a second call harmless and readies the list for the next LoadScene.
  list.Names.clear();
  for (std::size_t i = list.MapGrids.size(); i-- > 0;) {
    const int32_t grid = pictures.IndexOfJpg(list.MapGrids[i]);
    if (grid >= list.GridBase) pictures.FreeJpgGrid(grid);
  }
  list.MapGrids.clear();
}

// Without a world map the ground still gets built, with an empty path, default resources and key
// colour 0, so the caller always receives an object. The key colour is copied now; a later map's
// colour does not reach this ground.
std::unique_ptr<KP_TBattleGround> MakeBattleGround(const platform::Surface& surface, world::TWorld& world) {
  const world::TMap* map = world.Map();
  if (!map) return std::make_unique<KP_TBattleGround>(surface, "", world::TMapResources{});
  return std::make_unique<KP_TBattleGround>(surface, map->BasePath(), map->Resources(), map->TintColour());
}

}  // namespace fight
