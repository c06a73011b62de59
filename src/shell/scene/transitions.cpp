/*
 * Advances a full-screen effect by one step per call and draws it straight into the 16-bit back
 * buffer. StartTransition sets the kind and its first step, Transition hands over to the matching
 * step method, and the last step resets the kind before it runs the completion handler. Fades
 * darken the frame as it stands; squeezes and tile effects first copy it to the still buffer or
 * the tiles and then redraw it from there. The magnifier and the presenting methods work on the
 * same buffers, and the zoom-out borrows the magnifier's rectangle and level.
 */
#include "shell/scene/transitions.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <optional>
#include <string>

#include "media/raster/blits.h"
#include "media/raster/display_convert.h"
#include "media/raster/fills.h"
#include "media/raster/still_blit.h"
#include "media/raster/stretch_blits.h"
#include "platform/devices/display.h"
#include "platform/system/log.h"
#include "platform/system/random.h"

namespace shell {

namespace {

constexpr uint8_t kFadeSteps = 15;
constexpr uint8_t kFrozenSteps = 20;
constexpr int32_t kEdge = 10;  // pointer distance and pan of the edge scroll

bool IsFrozenKind(uint8_t kind) { return kind >= 3 && kind <= 14; }
bool IsGridKind(uint8_t kind) { return kind >= 7 && kind <= 14; }
// Odd kinds take the picture away and count up; even kinds bring it back and count down.
uint8_t FirstFrozenStep(uint8_t kind) { return (kind & 1) ? 1 : kFrozenSteps; }
// Kind 3 thus runs from step 1 to 20, and kind 4 from 20 down to 1 through the same pictures.
uint8_t LastFrozenStep(uint8_t kind) { return (kind & 1) ? kFrozenSteps : 1; }

int32_t Trunc(double v) { return static_cast<int32_t>(v); }

TRect Intersect(const TRect& r, int32_t width, int32_t height) {
  // A rectangle beyond the screen comes out inverted, not as zero: a Left of 900 on a width of 800
  // gives Right 800. IsEmpty recognises that case.
  return {std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, width), std::min(r.Bottom, height)};
}

bool IsEmpty(const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

void Shift(TRect& r, int32_t dx, int32_t dy) {
  r.Left += dx;
  r.Right += dx;
  r.Top += dy;
  r.Bottom += dy;
}

// The centre stays in place and negative amounts shrink: -20 and -15 turn 800 x 600 into 760 x
// 570, which keeps the 4:3 shape.
void Inflate(TRect& r, int32_t dx, int32_t dy) {
  r.Left -= dx;
  r.Right += dx;
  r.Top -= dy;
  r.Bottom += dy;
}

// Converts Width x Height pixels (Pitch bytes a row) into the display's frame.
// False when the frame cannot be locked.
bool ConvertInto(platform::Display& display, const uint16_t* pixels, int32_t width, int32_t height, int32_t pitch) {
  std::optional<platform::FrameLock> frame = display.Lock();
  if (!frame) return false;
  if (frame->Width == width && frame->Height == height) {
    media::ConvertPixels16(width, height, frame->Pixels, pixels, frame->Bits, frame->Pitch, pitch);
  } else {
    media::ConvertFrame16(frame->Width, frame->Height, frame->Pixels, pixels, frame->Bits, frame->Pitch, pitch, 0, 0,
                          width, height);
  }
  display.UnlockAndPresent();
  return true;
}

}  // namespace

double TransitionSine(int32_t step) {
  static const std::array<double, 256> table = [] {
    std::array<double, 256> t{};
    for (size_t i = 0; i < t.size(); ++i) t[i] = std::sin(2 * std::numbers::pi * i / 256.0);
    return t;
  }();
  // Whole-number division: step 1 reads entry 3, step 10 entry 32 (about 0.707) and step 20 entry
  // 64 (1.0). The clamp keeps steps below 0 or above 79 inside the table.
  const int32_t index = std::clamp(step * 64 / 20, 0, 255);
  return table[static_cast<size_t>(index)];
}

// The back buffer and the services are held by reference, so both must outlive this object.
TScreenTransitions::TScreenTransitions(platform::Surface& frameBuffer, TTransitionServices& services)
    : FrameBuffer(frameBuffer),
      StillBuffer(frameBuffer.Width(), frameBuffer.Height()),
      EffectRect{0, 0, frameBuffer.Width(), frameBuffer.Height()},
      services_(services) {}

TScreenTransitions::~TScreenTransitions() = default;

void TScreenTransitions::RunTransitionDone() {
  // Taken out first, so a handler that starts the next transition cannot run twice.
  std::function<void()> done = std::move(TransitionDone);
  TransitionDone = nullptr;
  if (!done) return;
  // A handler that throws is logged and dropped, so the step or StartTransition that called it
  // still finishes its own work.
  try {
    done();
  } catch (const std::exception& e) {
    platform::LogWarning(std::string("transition completion: ") + e.what());
  } catch (...) {
    platform::LogWarning("transition completion failed");
  }
}

void TScreenTransitions::StartTransition(uint8_t kind) {
  // The old handler runs while the old kind is still set. If it starts a transition itself, the
  // kind set below replaces that one.
  RunTransitionDone();
  // The tiles of a grid transition cut short are not needed any more.
  freeGridBuf();
  TransitionKind = kind;
  StillShown = false;
  // Kinds 1 and 17 count up from here; the branches below set other first steps for the kinds that
  // count down.
  TransitionStep = 1;
  if (IsFrozenKind(kind)) {
    TransitionStep = FirstFrozenStep(kind);
  } else if (kind == 2) {
    TransitionStep = kFadeSteps;
  } else if (kind == 16) {
    TransitionStep = kFadeSteps;
    StillShown = true;
  }
}

void TScreenTransitions::Transition() {
  switch (TransitionKind) {
    case 0:
      return;
    case 1:
      StepFadeOut();
      return;
    case 2:
      StepFadeIn();
      return;
    case 16:
      StepRemainField();
      return;
    case 17:
      StepZoomOut();
      return;
    default:
      if (IsFrozenKind(TransitionKind)) {
        StepFrozen();
      } else {
        // A kind without steps (the server picks the fight-end kind) would
        // otherwise stay set, and every world click with it.
        EndKind();
      }
  }
}

// Takes the still picture down and frees the tiles, unlike StepFadeOut, which leaves its dark
// picture standing.
void TScreenTransitions::EndKind() {
  TransitionKind = 0;
  TransitionStep = 0;
  StillShown = false;
  freeGridBuf();
  RunTransitionDone();
}

void TScreenTransitions::StepFadeOut() {
  if (TransitionStep > kFadeSteps) return;
  // Alpha goes from 12 at step 1 to 180 of 255 at step 15, so the last frame is dark but not fully
  // black.
  if (services_.InWorld()) Darken(12u * TransitionStep);
  if (TransitionStep < kFadeSteps) {
    ++TransitionStep;
    return;
  }
  // The darkened frame is kept as the still picture, and StillShown holds it after the kind is
  // back to 0, until the next StartTransition clears the flag.
  CopyBufToStillBuf();
  StillShown = true;
  TransitionKind = 0;
  TransitionStep = 0;
  // Last, so a handler may start the next transition.
  RunTransitionDone();
}

void TScreenTransitions::StepFadeIn() {
  if (TransitionStep > kFadeSteps) return;
  // The same scale backwards, from 180 to 12. Outside the world nothing is drawn but the steps
  // still count, so the handler runs all the same.
  if (services_.InWorld() && TransitionStep != 0) Darken(12u * TransitionStep);
  if (TransitionStep > 1) {
    --TransitionStep;
    return;
  }
  StillShown = false;
  TransitionKind = 0;
  TransitionStep = 0;
  RunTransitionDone();
}

void TScreenTransitions::StepFrozen() {
  const uint8_t kind = TransitionKind, step = TransitionStep;
  // TransitionStep is public, so a value from outside the range is possible; it ends the
  // transition instead of drawing with it.
  if (step < 1 || step > kFrozenSteps) {
    EndKind();
    return;
  }
  // Must come before DrawFrozen, which reads the copy taken here. Tile kinds fill the tiles, kinds
  // 3 to 6 the still buffer.
  if (step == FirstFrozenStep(kind)) IsGridKind(kind) ? GridFreeze() : Freeze();
  if (services_.InWorld()) DrawFrozen(kind, step);
  if (step == LastFrozenStep(kind)) {
    EndKind();
    return;
  }
  TransitionStep = (kind & 1) ? step + 1 : step - 1;
}

void TScreenTransitions::StepRemainField() {
  if (TransitionStep > kFadeSteps) return;
  if (TransitionStep == kFadeSteps) CopyBufToStillBuf();
  StillShown = true;
  if (services_.InWorld()) {
    // The still picture is laid down afresh at each step, so the darkening does not add up over
    // the steps.
    RestoreStillBuffer();
    // The count falls while the darkness grows: step 15 gives alpha 0 and step 1 gives 70.
    Darken(75u - 5u * TransitionStep);
  }
  if (TransitionStep > 1) {
    --TransitionStep;
    return;
  }
  ClearRemainFieldTrans();
}

void TScreenTransitions::StepZoomOut() {
  if (TransitionStep > kFadeSteps) return;
  services_.ShowMainHud(2);
  // The limit here is 99, not the magnifier's 9. From level 0 on an 800 x 600 screen, the 15 steps
  // shrink the rectangle to 200 x 150.
  if (GrowSteps < 99) {
    ++GrowSteps;
    Inflate(EffectRect, -20, -15);
  }
  if (TransitionStep < kFadeSteps) {
    ++TransitionStep;
    return;
  }
  if (services_.InWorld()) {
    ClearFrame();
    // The still picture shown from now on is this black one.
    CopyBufToStillBuf();
  }
  // Level and rectangle are reset together: level 0 has to mean a rectangle over the whole screen,
  // or the magnifier would start off centre.
  GrowSteps = 0;
  EffectRect = {0, 0, ScreenWidth(), ScreenHeight()};
  StillShown = true;
  TransitionKind = 0;
  TransitionStep = 0;
  RunTransitionDone();
  const uint16_t scene = services_.PlayerScene();
  // Read after the handler has run, so a scene or hold it changed counts here. A hold of exactly 1
  // is released and followed by a fade-in; other values stay as they are.
  if ((services_.IsListedSceneUsable(scene) || scene == kZoomReleaseScene) && services_.RecvHold() == 1) {
    services_.SetRecvHold(0);
    StartTransition(2);
  }
  services_.ShowMainHud(1);
}

void TScreenTransitions::ClearRemainFieldTrans() {
  // Leaves other kinds alone, so a caller need not know what is running.
  if (TransitionKind != 16) return;
  StillShown = false;
  TransitionKind = 0;
  TransitionStep = 0;
  RunTransitionDone();
}

void TScreenTransitions::Darken(uint32_t alpha) {
  // Alpha is cut to eight bits. The largest value passed in is 180, and one above 255 would wrap
  // round to a lighter shade.
  media::FillRectAlpha16(ScreenWidth(), ScreenHeight(), FrameBuffer.Pixels(), FrameBuffer.Pitch(), 0, 0, ScreenWidth(),
                         ScreenHeight(), media::MakeARGB(static_cast<uint8_t>(alpha), 0, 0, 0), false);
}

void TScreenTransitions::ClearFrame() { FrameBuffer.Clear(); }

void TScreenTransitions::Freeze() {
  // The copy has to precede the clearing, or the still picture would be black.
  CopyBufToStillBuf();
  ClearFrame();
  StillShown = true;
}

void TScreenTransitions::GridFreeze() {
  CopyBufToGridBuf();
  ClearFrame();
  StillShown = true;
  const uint8_t kind = TransitionKind;
  if (kind != 13 && kind != 14) return;
  for (int32_t r = 0; r < kTileRows; ++r) {
    for (int32_t c = 0; c < kTileColumns; ++c) {
      const int32_t base = kind == 13 ? 30 - 2 * r : 2 * r;
      // For kind 13 the base falls from 30 in row 0 to 2 in row 14; for kind 14 it climbs from 0
      // to 28. Drawn once per transition, so each tile keeps its speed through all steps.
      tileSpeed_[static_cast<size_t>(r * kTileColumns + c)] = platform::Random(4) * 10 + base;
    }
  }
}

void TScreenTransitions::DrawFrozen(uint8_t kind, int32_t step) {
  const double s = TransitionSine(step);
  const int32_t w = ScreenWidth(), h = ScreenHeight();
  if (kind == 3 || kind == 4) {
    // At step 20 this is 300, so on a height of 600 the band runs from 300 to 301 and one line of
    // the picture is left.
    const int32_t v = Trunc(s * step * 15);
    DrawSqueeze({0, v, w, h - v + 1});
  } else if (kind == 5 || kind == 6) {
    // At step 20 the left edge is 400 and, on a width of 800, the right edge 399: the band is
    // empty and nothing is drawn.
    const int32_t left = Trunc(s * step * 20);
    DrawSqueeze({left, 0, w - Trunc(s * step * 20 + 1), h});
  } else {
    DrawTiles(kind, step);
  }
}

void TScreenTransitions::DrawSqueeze(const TRect& band) {
  const TRect target = Intersect(band, ScreenWidth(), ScreenHeight());
  if (IsEmpty(target)) return;
  media::StretchBlit16(FrameBuffer.Pixels(), StillBuffer.Pixels(), FrameBuffer.Pitch(), StillBuffer.Pitch(), target,
                       {0, 0, StillBuffer.Width(), StillBuffer.Height()});
}

void TScreenTransitions::DrawTile(int32_t index, int32_t x, int32_t y, const TRect& part) {
  media::BlitCopy16(ScreenWidth(), ScreenHeight(), FrameBuffer.Pixels(), tiles_[static_cast<size_t>(index)].data(),
                    FrameBuffer.Pitch(), kTilePitch, x, y, part);
}

void TScreenTransitions::DrawTiles(uint8_t kind, int32_t step) {
  if (!tiles_) return;
  const double s = TransitionSine(step);
  // Reaches 800 at step 20, the width of all 20 columns, so the rows slide fully out of the grid's
  // area.
  const int32_t slide = Trunc(s * step * 40);
  // Uses step - 1, so step 1 leaves the tiles in place; step 20 gives 570.
  const int32_t lift = Trunc(s * (step - 1) * 30);
  for (int32_t r = 0; r < kTileRows; ++r) {
    for (int32_t c = 0; c < kTileColumns; ++c) {
      const int32_t i = r * kTileColumns + c;
      const int32_t speed = tileSpeed_[static_cast<size_t>(i)];
      int32_t x = c * kTileSize, y = r * kTileSize;
      TRect part{0, 0, kTileSize, kTileSize};
      const bool oddRow = r & 1, oddColumn = c & 1;
      switch (kind) {
        case 7:
        case 8:
          // Each tile is cut from all sides towards its middle: 39 pixels wide at step 1, a single
          // pixel at step 20. The position moves by the same amount, so the middle stays put.
          part = {step, step, kTileSize + 1 - step, kTileSize + 1 - step};
          x += step;
          y += step;
          break;
        case 9:
          x += oddRow ? -slide : slide;
          break;
        case 10:
          x += oddRow ? slide : -slide;
          break;
        case 11:
          y += oddColumn ? -lift : lift;
          break;
        case 12:
          y += oddColumn ? lift : -lift;
          break;
        case 13:
          // Each tile moves by its own speed from GridFreeze, downwards here and upwards for kind
          // 14, which breaks the picture up.
          y += speed * (step - 1);
          break;
        default:
          y -= speed * step;
          break;  // 14
      }
      DrawTile(i, x, y, part);
    }
  }
}

void TScreenTransitions::MatchStillSize() {
  if (StillBuffer.Width() != ScreenWidth() || StillBuffer.Height() != ScreenHeight()) {
    StillBuffer.Resize(ScreenWidth(), ScreenHeight());
  }
}

void TScreenTransitions::CopyBufToStillBuf(uint8_t /*Unused*/) {
  // The copy below writes the whole back buffer, so the still buffer must have its size first or
  // the copy would run past its end.
  MatchStillSize();
  std::copy(FrameBuffer.Span().begin(), FrameBuffer.Span().end(), StillBuffer.Span().begin());
}

void TScreenTransitions::RestoreStillBuffer() {
  media::BlitCopy16(ScreenWidth(), ScreenHeight(), FrameBuffer.Pixels(), StillBuffer.Pixels(), FrameBuffer.Pitch(),
                    StillBuffer.Pitch(), 0, 0, {0, 0, StillBuffer.Width(), StillBuffer.Height()});
}

void TScreenTransitions::CopyBufToGridBuf() {
  if (!tiles_) tiles_ = std::make_unique<Tile[]>(kTileCount);
  for (int32_t r = 0; r < kTileRows; ++r) {
    for (int32_t c = 0; c < kTileColumns; ++c) {
      Tile& tile = tiles_[static_cast<size_t>(r * kTileColumns + c)];
      // Cleared because a block cut by the screen edge fills part of the tile: on a width of 790
      // the last column gets 30 columns of pixels and 10 stay black.
      tile.fill(0);
      // A screen smaller than the grid leaves the tiles beyond it black.
      const TRect block = Intersect({c * kTileSize, r * kTileSize, (c + 1) * kTileSize, (r + 1) * kTileSize},
                                    ScreenWidth(), ScreenHeight());
      if (IsEmpty(block)) continue;
      media::BlitCopy16(kTileSize, kTileSize, tile.data(), FrameBuffer.Pixels(), kTilePitch, FrameBuffer.Pitch(),
                        block.Left - c * kTileSize, block.Top - r * kTileSize, block);
    }
  }
}

void TScreenTransitions::freeGridBuf() { tiles_.reset(); }

void TScreenTransitions::ZoomStill(const TRect& source) {
  // The stretch writes over the whole back buffer, so it needs a separate copy to read from.
  CopyBufToStillBuf();
  const TRect from = Intersect(source, StillBuffer.Width(), StillBuffer.Height());
  if (IsEmpty(from)) return;
  media::StretchBlit16(FrameBuffer.Pixels(), StillBuffer.Pixels(), FrameBuffer.Pitch(), StillBuffer.Pitch(),
                       {0, 0, ScreenWidth(), ScreenHeight()}, from);
}

void TScreenTransitions::ShrinkEffectRect() {
  // The rectangle shrinks as the level rises, since a smaller source fills the same screen. Level
  // 9 on 800 x 600 leaves 440 x 330.
  if (GrowSteps >= kMaxMagnifierLevel) return;
  ++GrowSteps;
  Inflate(EffectRect, -20, -15);
}

void TScreenTransitions::GrowEffectRect() {
  if (GrowSteps == 0) return;
  --GrowSteps;
  Inflate(EffectRect, 20, 15);
  // After a pan the rectangle can cross an edge as it grows. With Left at 0 and Right at 760 it
  // becomes -20 to 780, and this shift makes it 0 to 800.
  if (EffectRect.Left < 0) Shift(EffectRect, -EffectRect.Left, 0);
  if (EffectRect.Right > ScreenWidth()) Shift(EffectRect, ScreenWidth() - EffectRect.Right, 0);
  if (EffectRect.Top < 0) Shift(EffectRect, 0, -EffectRect.Top);
  if (EffectRect.Bottom > ScreenHeight()) Shift(EffectRect, 0, ScreenHeight() - EffectRect.Bottom);
}

void TScreenTransitions::EdgeScroll(int32_t x, int32_t y) {
  // At level 0 the rectangle covers the screen and has no room to move.
  if (GrowSteps == 0) return;
  const int32_t w = ScreenWidth(), h = ScreenHeight();
  // A pan happens when the full 10 pixels fit, so the rectangle never leaves the screen. The axes
  // are tested apart, and a pointer in a corner pans both.
  if (x >= 0 && x <= kEdge && EffectRect.Left - kEdge >= 0) Shift(EffectRect, -kEdge, 0);
  if (x >= w - kEdge && x <= w && EffectRect.Right + kEdge <= w) Shift(EffectRect, kEdge, 0);
  if (y >= 0 && y <= kEdge && EffectRect.Top - kEdge >= 0) Shift(EffectRect, 0, -kEdge);
  if (y >= h - kEdge && y <= h && EffectRect.Bottom + kEdge <= h) Shift(EffectRect, 0, kEdge);
}

TRect TScreenTransitions::ClampedEffectRect() const { return Intersect(EffectRect, ScreenWidth(), ScreenHeight()); }

void TScreenTransitions::PresentFrame(platform::Display& display, bool clear) {
  if (!ConvertInto(display, FrameBuffer.Pixels(), ScreenWidth(), ScreenHeight(), FrameBuffer.Pitch())) {
    return;
  }
  if (clear) ClearFrame();
}

void TScreenTransitions::PresentSideWindow(platform::Display& display, int32_t width, int32_t height) {
  if (!platform::Surface::IsValidSize(width, height)) return;
  // The rows are packed, so the pitch is two bytes per pixel of the given width and not the back
  // buffer's own. The result is ignored because the clearing below does not depend on it.
  ConvertInto(display, FrameBuffer.Pixels(), width, height, width * 2);
  std::fill_n(FrameBuffer.Pixels(), static_cast<size_t>(width) * height, uint16_t{0});
}

void TScreenTransitions::BlitToFrameBuf(const uint16_t* picture, int32_t picturePitch, int32_t pictureWidth,
                                        int32_t pictureHeight, int32_t x, int32_t y, const TRect& source) {
  media::BlitToStillBuf(ScreenWidth(), ScreenHeight(), FrameBuffer.Pixels(), FrameBuffer.Pitch(), picture, picturePitch,
                        pictureWidth, pictureHeight, x, y, source);
}

}  // namespace shell
