/*
 * Plays effects whose frames are separate pictures, and fades a single picture in and out. Start
 * or Preset puts a TMLight at its starting frame; a draw steps at most one frame, then finds or
 * loads that frame's picture and places it by the reference size. Reaching FrameCount ends the
 * run, except for the typhoon, which starts over until Move clears Active. TEffectLight works
 * apart from these, with its own level and timing.
 */
#include "media/effects/frame_lights.h"

#include <cstdio>
#include <cstdlib>

#include "base/service.h"
#include "base/time_utils.h"
#include "media/effects/effect_names.h"
#include "media/effects/frame_clock.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "media/sound/sound_system.h"
#include "platform/system/clock.h"
#include "seams/fight.h"
#include "seams/housing.h"
#include "seams/shell.h"
#include "seams/world.h"

namespace media {

namespace {

constexpr uint8_t kAdditiveLevel = 25;
constexpr uint8_t kFieldLevel = 30;
constexpr uint16_t kMapScale = 70;
constexpr uint32_t kFieldExplosionWait = 600;
constexpr int32_t kTyphoonSteps = 150;
constexpr uint32_t kHoldMs = 500;

// A picture that fails to load leaves the index negative, and the load is tried again at the next
// call.
int32_t FindOrLoad(TQo_CachePicDB& pictures, const std::string& name) {
  int32_t index = pictures.GetPicIndex(name);
  if (index < 0) {
    LoadPicture(pictures, name, 0, 0, 1);
    index = pictures.GetPicIndex(name);
  }
  return index;
}

// Frame 3 of "S10136" is "S1013603"; from 100 on the number takes three digits.
std::string FrameName(const std::string& prefix, uint8_t frame) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%.2d", frame);
  return prefix + digits;
}

}  // namespace

// ---- TMLight

TMLight::TMLight(TQo_CachePicDB& Pictures) : pictures_(Pictures) { Reset(); }

void TMLight::Reset() {
  Prefix.clear();
  SoundName.clear();
  FrameCount = 0;
  PicIndex = -1;
  CurrentFrame = 0;
  SoundFrame = 0;
  LastAdvance = FrameClock();
  Interval = 200;
  RefWidth = RefHeight = 0;
  Additive = 1;
  Scale = 100;
}

void TMLight::Start(const std::string& NewPrefix, uint8_t NewFrameCount, uint8_t StartFrame, uint16_t NewInterval) {
  // Reset drops the sound and the reference size, so SetSound has to come after Start.
  Reset();
  Prefix = NewPrefix;
  FrameCount = NewFrameCount;
  CurrentFrame = StartFrame;
  LastAdvance = FrameClock();
  Interval = NewInterval;
  Additive = (Prefix == "S10130" || Prefix == "S10540" || Prefix == "S10541") ? 0 : 1;
}

void TMLight::SetSound(uint8_t Frame, const std::string& FileName) {
  if (!IsPlainFileName(FileName)) return;
  SoundFrame = Frame;
  SoundName = FileName;
}

bool TMLight::IsFinished() const { return FrameCount == 0 || CurrentFrame >= FrameCount; }

// Unlike Start, this keeps the sound, the scale and the reference size of an earlier run.
void TMLight::Preset(const char* NewPrefix, uint8_t NewFrameCount) {
  Prefix = NewPrefix;
  FrameCount = NewFrameCount;
  Interval = 100;
  CurrentFrame = 1;
  PicIndex = -1;
  LastAdvance = FrameClock();
  Additive = 1;
}

bool TMLight::AdvanceDue() const { return SinceLastAdvance() > Interval; }

// The frame clock is a tick count: the time since is its modular difference,
// or a light stepped just before the wrap would stand still for 49.7 days.
int64_t TMLight::SinceLastAdvance() const { return FrameClock() - static_cast<uint32_t>(LastAdvance); }

void TMLight::AdvanceFrame(const char* SoundFromFrame2) {
  if (SoundFromFrame2 && CurrentFrame == 2) PlaySoundEffect(SoundFromFrame2);
  // Adding 1 to 255 would wrap the byte to 0; this makes 1 follow instead.
  if (CurrentFrame == 255) CurrentFrame = 0;
  ++CurrentFrame;
  // Time beyond the interval is dropped, so late draws slow the effect but skip no frames.
  LastAdvance = FrameClock();
  if (CurrentFrame > FrameCount) CurrentFrame = FrameCount;
}

void TMLight::FindFrame(int32_t& Dx, int32_t& Dy) {
  PicIndex = FindOrLoad(pictures_, FrameName(Prefix, CurrentFrame));
  const int32_t w = pictures_.GetPicWidth(PicIndex), h = pictures_.GetPicHeight(PicIndex);
  // The first frame looked up after Reset sets the size that later ones are centred on: 100 wide
  // against 60 gives Dx 20.
  if (RefWidth == 0 && RefHeight == 0) {
    RefWidth = w;
    RefHeight = h;
  }
  Dx = Dy = 0;
  if (PicIndex >= 0) {
    Dx = (RefWidth - w) / 2;
    Dy = (RefHeight - h) / 2;
  }
}

void TMLight::Draw(int32_t X, int32_t Y) {
  // The last frame is painted once, in the call that steps onto it, and from then on nothing is
  // drawn.
  if (FrameCount == 0 || CurrentFrame == FrameCount) return;
  // Tested before the step below, so the sound is not missed when that step leaves the frame at
  // once. Clearing the name keeps it from playing again.
  if (!SoundName.empty() && CurrentFrame == SoundFrame) {
    PlaySoundEffect("sound\\" + SoundName);
    SoundName.clear();
    SoundFrame = 0;
  }
  if (AdvanceDue()) AdvanceFrame(nullptr);
  int32_t dx, dy;
  FindFrame(dx, dy);
  const TRect gate{0, 0, RefWidth, RefHeight};
  // With X 400, a reference width of 100 and a frame 60 wide, 400 + 20 - 50 puts the left edge at
  // 370 and the right at 430, centred on X.
  const int32_t left = X + dx - RefWidth / 2, top = Y + dy - RefHeight;
  const uint16_t scale = Scale == 0 ? 100 : static_cast<uint16_t>(Scale);
  if (Additive)
    pictures_.DrawScaledAdditive(PicIndex, left, top, gate, kAdditiveLevel, scale);
  else
    pictures_.DrawScaled(PicIndex, left, top, gate, scale);
}

// ---- TExplodeLight

TExplodeLight::TExplodeLight(TQo_CachePicDB& Pictures) : TMLight(Pictures) {
  // Draw reads a scale of 0 as 100.
  Scale = 0;
  Preset("S10136", 13);
}

void TExplodeLight::Restart() {
  Preset("S10136", 13);
  SetSound(2, "SEB0015.wav");
}

void TExplodeLight::Rewind() { Preset("S10136", 13); }

void TExplodeLight::DrawOnFightField(int32_t X, int32_t Y, int32_t Element) {
  seams::Fight& field = base::Service<seams::Fight>();
  if (!field.FightFieldExists() || Element < 1 || Element > 200) return;
  if (CurrentFrame == FrameCount) return;
  // A destroyed element shows nothing until more than 600 ms have passed since LastAdvance; one
  // already marked as started goes straight on.
  if (field.ElementDestroyed(Element) && !field.ElementExplosionStarted(Element)) {
    if (SinceLastAdvance() > kFieldExplosionWait) {
      field.SetElementExplosionStarted(Element);
      // Without a fresh time the 600 ms already waited would exceed the interval of 100, and frame
      // 1 would be skipped.
      LastAdvance = FrameClock();
    }
    if (!field.ElementExplosionStarted(Element)) return;
  }
  if (AdvanceDue()) AdvanceFrame("sound\\SEB0015.wav");
  int32_t dx, dy;
  FindFrame(dx, dy);
  Pictures().DrawAdditive(PicIndex, X + dx - RefWidth / 2, Y + dy - RefHeight, kFieldLevel);
}

// ---- TcalamityLight

TcalamityLight::TcalamityLight(TQo_CachePicDB& Pictures) : TMLight(Pictures) {
  Scale = 0;
  Preset("S10624", 7);
}

void TcalamityLight::Restart() {
  Preset("S10624", 7);
  SetSound(2, "Wav0203.wav");
}

void TcalamityLight::DrawOnMap() {
  if (CurrentFrame == FrameCount) return;
  if (AdvanceDue()) AdvanceFrame("sound\\Wav0203.wav");
  int32_t dx, dy;
  FindFrame(dx, dy);
  const TPoint view = base::Service<seams::World>().ViewOrigin();
  Pictures().DrawScaled(PicIndex, MapX - view.X + dx - RefWidth / 2, MapY - view.Y - RefHeight * kMapScale / 100,
                        TRect{0, 0, RefWidth, RefHeight}, kMapScale);
}

// ---- TtyphoonLight

TtyphoonLight::TtyphoonLight(TQo_CachePicDB& Pictures) : TMLight(Pictures) {
  Scale = 0;
  Preset("S10184", 8);
}

void TtyphoonLight::SetPath(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  Active = 1;
  seams::Housing& grid = base::Service<seams::Housing>();
  const TPoint from = grid.CityCellToMap(X1, Y1), to = grid.CityCellToMap(X2, Y2);
  X = from.X;
  Y = from.Y;
  EndX = to.X;
  EndY = to.Y;
  Direction = X1 > X2 ? 1 : 2;
  // Whole pixels per move: 900 across gives 6 and takes 150 moves, while 400 gives 2 and takes
  // 200. The sizes carry no sign; Move takes it from Direction.
  StepX = std::abs(X - EndX) / kTyphoonSteps;
  StepY = std::abs(Y - EndY) / kTyphoonSteps;
  Moves = 0;
}

void TtyphoonLight::Move() {
  // Direction 1 runs left and down, 2 right and up; x alone is compared with the end.
  if (Direction == 1) {
    X -= StepX;
    Y += StepY;
  } else {
    X += StepX;
    Y -= StepY;
  }
  ++Moves;
  const bool reached = Direction == 2 ? X >= EndX : X <= EndX;
  // A crossing shorter than 150 pixels has no x step and would never reach its
  // end: it ends after the 150 steps a crossing takes.
  if (reached || (StepX == 0 && Moves >= kTyphoonSteps)) Active = 0;
}

void TtyphoonLight::DrawOnMap() {
  // Back to frame 1, so that the animation repeats for the whole crossing.
  if (CurrentFrame == FrameCount) CurrentFrame = 1;
  if (AdvanceDue()) AdvanceFrame("sound\\SEB0001.wav");
  int32_t dx, dy;
  FindFrame(dx, dy);
  const TPoint view = base::Service<seams::World>().ViewOrigin();
  Pictures().DrawScaledAdditive(PicIndex, X - view.X + dx - RefWidth / 2, Y - view.Y - RefHeight * kMapScale / 100,
                                TRect{0, 0, RefWidth, RefHeight}, kFieldLevel, kMapScale);
}

// ---- TEffectLight

TEffectLight::TEffectLight(TQo_CachePicDB& Pictures) : pictures_(Pictures) { Reset(); }

void TEffectLight::Reset() {
  PicName.clear();
  Level = 0;
  PicIndex = -1;
  LastStepTime = platform::GetClock().TickCount();
  X = Y = Width = Height = 0;
  Holding = FadingOut = 0;
  PulsesLeft = 0;
}

void TEffectLight::Show(const std::string& Name, int32_t NewX, int32_t NewY) {
  Reset();
  PicName = Name;
  X = NewX;
  Y = NewY;
  PicIndex = FindOrLoad(pictures_, Name);
  if (PicIndex >= 0) {
    Width = pictures_.GetPicWidth(PicIndex);
    Height = pictures_.GetPicHeight(PicIndex);
  }
  PulsesLeft = 1;
}

// Runs once per draw. From 0 the level climbs by 10 to 250, holds for 500 ms, then falls by 10;
// once it is back at 0 the pulse is counted off.
void TEffectLight::PulseStep() {
  if (Holding) {
    // LastStepTime is left alone during the hold, so the wait runs from the moment the hold began.
    if (!base::TickElapsedSince(kHoldMs, LastStepTime)) return;
    Holding = 0;
  }
  if (FadingOut) {
    if (Level < 10) {
      FadingOut = 0;
      --PulsesLeft;
    } else {
      Level = static_cast<uint8_t>(Level - 10);
    }
  } else if (Level > 245) {
    // Above 245 another 10 would overflow the byte.
    Holding = 1;
    FadingOut = 1;
  } else {
    Level = static_cast<uint8_t>(Level + 10);
  }
  LastStepTime = platform::GetClock().TickCount();
}

void TEffectLight::Draw() {
  if (base::Service<seams::MainForm>().ReceiveHeld() || PulsesLeft <= 0) return;
  PulseStep();
  pictures_.DrawAlpha(PicIndex, X - Width / 2, Y - Height / 2, Level);
}

}  // namespace media
