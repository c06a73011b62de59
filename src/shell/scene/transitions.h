#pragma once
// Full-screen transitions and the buffers they work on: the still buffer (a
// frozen copy of the whole screen), the 20 x 15 tile grid of 40 x 40 tiles,
// the completion handler a transition runs when it ends, the magnifier
// rectangle, and presenting the back buffer on a display.
//
// The frame calls, in this order: draws the scene unless StillShown
// (RestoreStillBuffer in its place when StillShown and no transition runs,
// outside fights); Transition() while TransitionKind is not 0, after the scene
// and before the windows; then PresentFrame(display, true).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "base/types.h"
#include "platform/devices/surface.h"

namespace platform {
class Display;
}

namespace shell {

// What a transition needs of the game. The shell installs the real services;
// the defaults answer "not in the world" and do nothing.
class TTransitionServices {
 public:
  virtual ~TTransitionServices() = default;
  virtual bool InWorld() { return false; }  // the control block's InWorld
  // Mode 1 shows the main-screen windows, mode 2 hides every window, other
  // modes do nothing (hud::ShowMainHud).
  virtual void ShowMainHud(uint8_t /*Mode*/) {}
  virtual uint16_t PlayerScene() { return 0; }
  // IsListedSceneUsable(scene, false, false) for the local player.
  virtual bool IsListedSceneUsable(uint16_t /*Scene*/) { return false; }
  virtual uint8_t RecvHold() { return 0; }
  virtual void SetRecvHold(uint8_t /*Value*/) {}
};

inline constexpr int32_t kTileSize = 40;
inline constexpr int32_t kTileColumns = 20;
inline constexpr int32_t kTileRows = 15;
inline constexpr int32_t kTileCount = kTileColumns * kTileRows;
inline constexpr int32_t kTilePitch = kTileSize * 2;  // bytes
// Kind 17 returns the receive hold and fades in again in this scene too.
inline constexpr uint16_t kZoomReleaseScene = 11099;
inline constexpr uint8_t kMaxMagnifierLevel = 9;

// s(step) of the squeezes and slides: a 256-entry sine table read at
// step x 64 div 20, so steps 1..20 cover a quarter turn.
double TransitionSine(int32_t step);

class TScreenTransitions {
 public:
  // FrameBuffer is the back buffer the frame draws into; its size is the
  // screen size (ScreenWidth x ScreenHeight).
  TScreenTransitions(platform::Surface& FrameBuffer, TTransitionServices& Services);
  ~TScreenTransitions();
  TScreenTransitions(const TScreenTransitions&) = delete;
  TScreenTransitions& operator=(const TScreenTransitions&) = delete;

  // Runs (and clears) a pending completion handler first, which cuts a
  // running transition short, then starts kind (1..14, 16, 17). Any other
  // non-zero kind ends at its first step.
  void StartTransition(uint8_t Kind);
  // One step of the running transition; once per frame while TransitionKind != 0.
  void Transition();
  // Ends a running kind 16.
  void ClearRemainFieldTrans();

  void CopyBufToStillBuf(uint8_t Unused = 0);
  void RestoreStillBuffer();
  void CopyBufToGridBuf();
  void freeGridBuf();
  bool HasGridBuf() const { return tiles_ != nullptr; }
  // Copies the back buffer into the still buffer, then stretches Source (cut
  // to the screen) of the still buffer over the whole back buffer.
  void ZoomStill(const TRect& Source);

  // The magnifier: one level in (at most 9) or out.
  void ShrinkEffectRect();
  void GrowEffectRect();
  // Pans the magnifier 10 pixels when the pointer is within 10 pixels of an edge.
  void EdgeScroll(int32_t PointerX, int32_t PointerY);
  // EffectRect kept inside the screen, as the frame does before ZoomStill.
  TRect ClampedEffectRect() const;

  // Converts the back buffer into the display's frame (scaled when the sizes
  // differ) and shows it; with Clear the back buffer is then black. Nothing
  // when the display cannot be locked.
  void PresentFrame(platform::Display& Display, bool Clear);
  // The side window's drawing: Width x Height pixels packed at the start of
  // the back buffer's memory; the back buffer is cleared afterwards in any case.
  void PresentSideWindow(platform::Display& Display, int32_t Width, int32_t Height);
  // Draws Source of a Width x Height picture at (X, Y) of the back buffer,
  // colour key transparent (media::BlitToStillBuf on the back buffer).
  void BlitToFrameBuf(const uint16_t* Picture, int32_t PicturePitch, int32_t PictureWidth, int32_t PictureHeight,
                      int32_t X, int32_t Y, const TRect& Source);

  platform::Surface& FrameBuffer;
  platform::Surface StillBuffer;
  uint8_t TransitionKind = 0;
  uint8_t TransitionStep = 0;
  bool StillShown = false;
  // Set by whoever starts a transition, right after StartTransition.
  std::function<void()> TransitionDone;
  uint8_t GrowSteps = 0;  // magnifier level, 0 off
  TRect EffectRect;

  int32_t ScreenWidth() const { return FrameBuffer.Width(); }
  int32_t ScreenHeight() const { return FrameBuffer.Height(); }

 private:
  using Tile = std::array<uint16_t, kTileSize * kTileSize>;

  void RunTransitionDone();
  void EndKind();
  void Darken(uint32_t alpha);
  void ClearFrame();
  void Freeze();
  void GridFreeze();
  void StepFadeOut();
  void StepFadeIn();
  void StepFrozen();
  void StepRemainField();
  void StepZoomOut();
  void DrawFrozen(uint8_t kind, int32_t step);
  void DrawSqueeze(const TRect& band);
  void DrawTile(int32_t index, int32_t x, int32_t y, const TRect& part);
  void DrawTiles(uint8_t kind, int32_t step);
  void MatchStillSize();

  TTransitionServices& services_;
  std::unique_ptr<Tile[]> tiles_;
  std::array<int32_t, kTileCount> tileSpeed_{};
};

}  // namespace shell
