/*
 * Draws animated picture strips and steps them by counting draw calls, with no clock. SetPicture
 * finds the picture and SetStrip fixes its geometry; after that an animated draw clamps Frame,
 * cuts its rectangle into SourceRect, blits it and only then moves Tick or Frame. Because the step
 * follows the blit, Frame may stand one outside the strip between calls.
 */
#include "minigames/framework/pic_strip.h"

#include "media/pictures/database/picture_database.h"
#include "minigames/framework/game_drawing.h"
#include "widgets/widget_state.h"

namespace minigames {

namespace {

constexpr int32_t kClawWidth = 154;

// A fixed strip: picture, geometry and its starting delay.
void SetUpClaw(TPic& pic, const char* name, int32_t height, int32_t lastFrame, int32_t delay) {
  // The height goes in twice, as source and as frame height: frame 2 of the 242 high catching
  // strip runs from y 484 to y 726.
  pic.SetPicture(name);
  pic.SetStrip(kClawWidth, height, height, lastFrame);
  pic.Delay = delay;
}

}  // namespace

void TPic::SetPicture(const std::string& AName) {
  Name = AName;
  LoadFromPicFolder(AName);
  if (PicIndex < 0) PicIndex = GamePicture(AName);
}

void TPic::LoadFromPicFolder(const std::string& AName) { PicIndex = GamePictureFromFolder(AName); }

void TPic::Draw(int32_t X, int32_t Y) {
  if (PicIndex >= 0) DrawPictureRect(PicIndex, X, Y, SourceRect);
}

// With Delay 4 the first four calls only raise Tick, and the fifth steps the frame. Frame has no
// limit here; the draw methods clamp it.
bool TPic::StepForward() {
  if (Tick < Delay) {
    ++Tick;
    return false;
  }
  Tick = 0;
  ++Frame;
  return true;
}

// Both draw paths end in the same keyed blit here; Direct only chose the
// original's surface path.
void TPic::DrawAndAdvance(int32_t X, int32_t Y, bool /*Direct*/) {
  if (PicIndex < 0) return;
  if (Frame > LastFrame) Frame = LastFrame;
  SourceRect = FrameRect(Frame, FrameWidth);
  DrawPictureRect(PicIndex, X, Y, SourceRect);
  StepForward();
}

void TPic::DrawAndAdvanceClaw(int32_t X, int32_t Y) {
  if (PicIndex < 0) return;
  if (Frame > LastFrame) Frame = LastFrame;
  SourceRect = FrameRect(Frame, kClawWidth);
  DrawPictureRect(PicIndex, X, Y, SourceRect);
  // Delay changes only on a step, for the frame about to be shown: entering frame 2 of the
  // catching strip sets 18, entering frame 3 sets 4 again.
  if (StepForward()) Delay = DelayAfterStep(Frame);
}

void TPic::DrawAndRewind(int32_t X, int32_t Y) {
  if (PicIndex < 0) return;
  if (Frame < 0) Frame = 0;
  SourceRect = FrameRect(Frame, FrameWidth);
  DrawPictureRect(PicIndex, X, Y, SourceRect);
  // Tick is shared with the forward stepping, so turning round in mid-frame keeps the calls
  // already counted.
  if (Tick < Delay) {
    ++Tick;
  } else {
    Tick = 0;
    --Frame;
  }
}

void TPic::DrawFrame(int32_t X, int32_t Y, int32_t N) {
  SourceRect = FrameRect(N, FrameWidth);
  DrawPictureRect(PicIndex, X, Y, SourceRect);
}

void TPic::DrawFrameAdditive(int32_t X, int32_t Y, uint8_t Level, int32_t N) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (db && db->ValidIndex(PicIndex)) db->DrawRectAdditive(PicIndex, X, Y, Level, FrameRect(N, FrameWidth));
}

void TPic::SetStrip(int32_t Width, int32_t Height, int32_t AFrameHeight, int32_t ALastFrame) {
  SourceRect = {0, 0, Width, Height};
  FrameWidth = Width;
  FrameHeight = AFrameHeight;
  LastFrame = ALastFrame;
}

TPicNormal::TPicNormal() { SetUpClaw(*this, "CatcherBasic", 126, 0, 4); }
TPicMoving::TPicMoving() { SetUpClaw(*this, "CatcherMoving", 235, 4, 1); }
TPicCatching::TPicCatching() { SetUpClaw(*this, "Catching", 242, 5, 4); }
TPicDroping::TPicDroping() { SetUpClaw(*this, "CatcherDroping", 128, 4, 10); }

}  // namespace minigames
