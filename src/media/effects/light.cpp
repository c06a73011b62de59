/*
 * Drives one animated light cut from a picture of stacked frames. The start methods find or load
 * the picture and pass through StartWith, which copies the settings, measures a frame and, for
 * mode 4, the arc. Tick moves modes 3 and 4 towards the target; Draw paints the current frame and
 * then steps it when its interval is over. An Id of 0 means the light is idle or has ended.
 */
#include "media/effects/light.h"

#include <cmath>
#include <cstdlib>

#include "base/semantics.h"
#include "base/service.h"
#include "media/effects/effect_names.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "platform/system/clock.h"
#include "seams/fight.h"

namespace media {

namespace {

constexpr double kMsPerDay = 86400000.0;
constexpr uint8_t kKeyedLevel = 255;
constexpr TRect kShadowRect{0, 0, 23, 11};

// Clock stamps count in days: a difference of 0.00001 is 864 ms.
int32_t MsSince(double stamp) {
  return static_cast<int32_t>(base::Round((platform::GetClock().Now() - stamp) * kMsPerDay));
}

int32_t Nearest(double v) { return static_cast<int32_t>(base::Round(v)); }

}  // namespace

TLight::TLight(TQo_CachePicDB& Pictures) : LastFrameTime(platform::GetClock().Now()), pictures_(Pictures) {}

void TLight::Start(const std::string& Name, const TLightSettings& Settings) {
  int32_t index = pictures_.GetPicIndex(Name);
  if (index < 0) {
    LoadPicture(pictures_, Name, 0, 0, 1);
    index = pictures_.GetPicIndex(Name);
  }
  StartWith(Name, Settings, index);
}

void TLight::StartByNumber(int32_t Number, const TLightSettings& Settings) {
  Id = Number;
  std::string name("L");
  name += std::to_string(Number);
  Start(name, Settings);
}

void TLight::StartByIndex(int32_t Index, const TLightSettings& Settings) {
  if (Index == -1) return;
  std::string name;
  if (pictures_.ValidIndex(Index)) name = pictures_.Pics[static_cast<size_t>(Index)].Name;
  StartWith(name, Settings, pictures_.GetPicIndex(name));
}

void TLight::StartFromFile(const std::string& Name, const TLightSettings& Settings) {
  int32_t index = pictures_.GetPicIndex(Name);
  if (index < 0 && IsPlainFileName(Name)) {
    LoadPictureFile(pictures_, "SkillLight\\", Name, 0, 1);
    index = pictures_.GetPicIndex(Name);
  }
  StartWith(Name, Settings, index);
}

void TLight::StartWith(const std::string& Name, const TLightSettings& s, int32_t Index) {
  // Draw ignores a light whose Id is 0, so one without a number gets 1.
  if (Id == 0) Id = 1;
  PicName = Name;
  Interval = s.Interval;
  Level = s.Level;
  Loop = s.Loop;
  YOffset = static_cast<uint16_t>(s.YOffset);
  FirstFrame = s.FirstFrame;
  LastFrame = s.LastFrame;
  FrameRows = s.FrameRows;
  Speed = s.Speed;
  PicIndex = Index;
  // FrameRows is a divisor and must not be 0; 570 pixels in 19 rows give frames 30 high.
  if (Index >= 0 && FrameRows > 0) {
    FrameWidth = static_cast<uint16_t>(pictures_.GetPicWidth(Index));
    FrameHeight = static_cast<uint16_t>(pictures_.GetPicHeight(Index) / FrameRows);
  } else {
    FrameWidth = FrameHeight = 0;
  }
  X = s.X;
  Y = s.Y;
  const bool placed = !(s.X == 0 && s.Y == 0);
  if (s.Mode == 3 && placed) {
    TargetX = s.TargetX;
    TargetY = s.TargetY;
  } else if (s.Mode == 4 && placed) {
    TargetX = s.TargetX;
    TargetY = s.TargetY;
    // ArcSetup measures from X and Y to the target, so both ends must be set first.
    ArcSetup();
  }
  Mode = s.Mode;
  GroundX = X;
  GroundY = Y;
  LastMoveTime = platform::GetClock().Now();
  LastFrameTime = LastMoveTime;
  FrameOffset = 0;
}

void TLight::ArcSetup() {
  const double dx = double(TargetX) - X, dy = double(TargetY) - Y;
  ArcLength = static_cast<uint16_t>(Nearest(std::sqrt(dx * dx + dy * dy)));
  ShadowIndex = pictures_.GetPicIndex("Shadow");
}

void TLight::Tick() {
  if (Mode == 3 || Mode == 4) MoveStep();
}

bool TLight::TickAndDraw(bool ToBackBuffer) {
  Tick();
  return Draw(ToBackBuffer);
}

bool TLight::FrameDue() {
  if (MsSince(LastFrameTime) <= Interval) return false;
  // Answering true restarts the interval, so this may be asked only once per draw.
  LastFrameTime = platform::GetClock().Now();
  return true;
}

bool TLight::Draw(bool ToBackBuffer) {
  if ((X <= 0 && Y <= 0) || Id == 0) return true;
  seams::Fight& field = base::Service<seams::Fight>();
  if (field.FightFieldExists()) {
    const TPoint shake = field.ShakeOffset();
    DrawOffsetX = shake.X;
    DrawOffsetY = shake.Y;
  }
  // Raises Y for painting only; it is put back before returning, or the flight would go on from
  // the raised point.
  if (Mode == 4) ArcStep();
  const bool forward = FirstFrame <= LastFrame;
  const int32_t low = forward ? FirstFrame : LastFrame, high = forward ? LastFrame : FirstFrame;
  // With FirstFrame 12 and LastFrame 8 the frames run from 12 down to 8. Frames count from 1:
  // number 3 at height 30 spans 60 to 90 in the picture.
  const int32_t frame = forward ? FirstFrame + FrameOffset : FirstFrame - FrameOffset;
  FrameRect = {0, (frame - 1) * FrameHeight, FrameWidth, frame * FrameHeight};
  const int32_t left = X - FrameWidth / 2 + DrawOffsetX;
  const int32_t top = Y - FrameHeight + YOffset + DrawOffsetY;
  if (Level == kKeyedLevel) {
    if (ToBackBuffer)
      pictures_.DrawRectTo(PicIndex, left, top, FrameRect, nullptr);
    else
      pictures_.DrawClipped(PicIndex, left, top, FrameRect, 1, 0);
  } else {
    pictures_.DrawRectAdditive2(PicIndex, left, top, FrameRect, Level);
  }
  bool result = true;
  if (FrameDue()) {
    FrameOffset = static_cast<uint8_t>(FrameOffset + 1);
    if (low + FrameOffset > high) {
      // Mode 2 ends by clearing Id, which TZK_EffectManage::Update looks for. Other lights start
      // over or hold their last frame, and only holding sets Finished and returns false.
      if (Mode == 2) {
        Id = 0;
        Mode = 0;
      } else if (Loop) {
        FrameOffset = 0;
      } else {
        FrameOffset = static_cast<uint8_t>(high - low);
        Finished = 1;
        result = false;
      }
    }
  }
  if (Mode == 4) Y = SavedY;
  return result;
}

void TLight::MoveStep() {
  // Tested before moving, so a light that reaches its target can still be drawn there and ends on
  // the next call.
  const bool arrived = X == TargetX && Y == TargetY;
  const int32_t elapsed = MsSince(LastMoveTime);
  LastMoveTime = platform::GetClock().Now();
  const int32_t step = Nearest(elapsed * Speed);
  const int32_t dx = std::abs(TargetX - X), dy = std::abs(TargetY - Y);
  if (arrived) {
    Id = 0;
    Mode = 0;
  }
  if (step > dx && step > dy) {
    X = TargetX;
    Y = TargetY;
    return;
  }
  // The longer axis takes the full step and the shorter its share: with 30 by 40 to go, a step of
  // 10 moves 7 and 10. The 0.001 avoids dividing by zero when a distance is 0.
  double rx = 0, ry = 0;
  if (dy > dx)
    rx = dy / (dx + 0.001);
  else
    ry = dx / (dy + 0.001);
  const double mx = std::min<double>(step, step / (rx + 0.001));
  const double my = std::min<double>(step, step / (ry + 0.001));
  if (X != TargetX) X += (TargetX > X ? 1 : -1) * Nearest(mx);
  if (Y != TargetY) Y += (TargetY > Y ? 1 : -1) * Nearest(my);
  GroundX = X;
  GroundY = Y;
}

void TLight::ArcStep() {
  // The shadow is painted at ground level, before Y is raised.
  pictures_.DrawRectTo(ShadowIndex, X, Y, kShadowRect, nullptr);
  SavedY = Y;
  // Taken from the ground point, since X and Y may be shifted to the view while drawing.
  const double gx = double(TargetX) - GroundX, gy = double(TargetY) - GroundY;
  const int32_t remaining = Nearest(std::sqrt(gx * gx + gy * gy));
  // h is 0 at both ends and 180 halfway; there the raise is 180 - 97.2, rounded to 83, and a
  // quarter of the way along it is 66.
  const int32_t h = Nearest((0.5 - std::fabs(remaining / (ArcLength + 0.001) - 0.5)) * 360);
  const int32_t raise = Nearest(h - 0.003 * h * h);
  Y -= raise;
}

}  // namespace media
