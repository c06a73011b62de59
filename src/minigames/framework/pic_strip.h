#pragma once
// An animated picture strip (TPic): one picture whose frames are stacked
// vertically, stepped by calls rather than by time, so each frame shows
// Delay + 1 calls. The four claw strips are fixed subclasses.
#include <cstdint>
#include <string>

#include "base/types.h"

namespace minigames {

class TPic {
 public:
  TPic() = default;
  virtual ~TPic() = default;

  // ---- virtual operations, in slot order
  // SourceRect, colour-keyed, into the back buffer.
  virtual void Draw(int32_t X, int32_t Y);
  // The current frame (clamped to LastFrame), then one tick; stops on the last frame.
  virtual void DrawAndAdvance(int32_t X, int32_t Y, bool Direct);

  // Resolves PicIndex: the "pic\" folder, then the database, then the archives.
  void SetPicture(const std::string& AName);
  void LoadFromPicFolder(const std::string& AName);
  void Reset() { Tick = Frame = 0; }
  // The same stepping backwards; a step below frame 0 leaves -1 until the
  // next call clamps it.
  void DrawAndRewind(int32_t X, int32_t Y);
  // Frame N only; the counters stay.
  void DrawFrame(int32_t X, int32_t Y, int32_t N);
  void DrawFrameAdditive(int32_t X, int32_t Y, uint8_t Level, int32_t N);
  bool IsLastFrame() const { return Frame >= LastFrame; }
  bool IsFirstFrame() const { return Frame == 0; }
  void SetDelay(int32_t N) { Delay = N; }
  void SetTick(int32_t N) { Tick = N; }
  void SetStrip(int32_t Width, int32_t Height, int32_t AFrameHeight, int32_t ALastFrame);
  void SetSourceSize(int32_t Width, int32_t Height) { SourceRect = {0, 0, Width, Height}; }

  // ---- fields, in declaration order
  std::string Name;
  int32_t PicIndex = -1;
  int32_t Frame = 0;
  int32_t LastFrame = 0;
  int32_t Tick = 0;
  int32_t Delay = 4;
  int32_t FrameHeight = 0;
  int32_t FrameWidth = 0;
  TRect SourceRect;

 protected:
  TRect FrameRect(int32_t N, int32_t Width) const { return {0, N * FrameHeight, Width, (N + 1) * FrameHeight}; }
  // One tick forwards; true when the frame stepped.
  bool StepForward();
  // The claw strips: always 154 wide, straight into the buffer, and the new
  // frame's delay from DelayAfterStep.
  void DrawAndAdvanceClaw(int32_t X, int32_t Y);
  virtual int32_t DelayAfterStep(int32_t /*NewFrame*/) const { return Delay; }
};

class TPicNormal : public TPic {
 public:
  TPicNormal();
};

class TPicMoving : public TPic {
 public:
  TPicMoving();
  void Draw(int32_t X, int32_t Y) override { DrawAndAdvance(X, Y, true); }
};

class TPicCatching : public TPic {
 public:
  TPicCatching();
  void Draw(int32_t X, int32_t Y) override { DrawAndAdvance(X, Y, true); }
  void DrawAndAdvance(int32_t X, int32_t Y, bool) override { DrawAndAdvanceClaw(X, Y); }

 protected:
  // The closed claw (frame 2) is held 19 calls.
  int32_t DelayAfterStep(int32_t NewFrame) const override { return NewFrame == 2 ? 18 : 4; }
};

class TPicDroping : public TPic {
 public:
  TPicDroping();
  void DrawAndAdvance(int32_t X, int32_t Y, bool) override { DrawAndAdvanceClaw(X, Y); }

 protected:
  int32_t DelayAfterStep(int32_t NewFrame) const override { return NewFrame == 1 ? 15 : 4; }
};

}  // namespace minigames
