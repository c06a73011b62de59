#pragma once
// The loading screen that the window set-up, the start-up sprite sets and the
// frame (while the client moves between servers) draw: a backdrop, a
// four-phase animation strip and a progress bar of 30 steps.
#include <cstdint>
#include <functional>
#include <optional>

#include "base/types.h"

namespace media {
class TQo_CachePicDB;
}

namespace shell {

inline constexpr int32_t kLoadingBarSteps = 30;
// The animation turns to its next phase when a drawing comes later than this.
inline constexpr uint32_t kLoadingPhaseMs = 250;

// The main form's loading-screen fields; -1 is an absent picture.
struct TLoadingScreen {
  int32_t LoadingSteps = 0;  // 0..30
  int32_t LoadingPhase = 0;  // 0..3, the quarter of "LoadingPic" shown
  uint32_t LoadingPhaseTick = 0;
  int32_t LoadAnimPic = -1;  // "Anim_load0", the backdrop
  int32_t LoadAnimWidth = 0, LoadAnimHeight = 0;
  int32_t LoadingPicIndex = -1;  // four frames stacked top to bottom
  int32_t LoadingPicWidth = 0, LoadingPicHeight = 0;
  int32_t BarBackPic = -1;   // "LoadingBarB", the empty bar
  int32_t BarFrontPic = -1;  // "LoadingBarF", the full bar
  // The steps and phase the screen last presented; -1 once anything else has
  // been presented, so the next drawing shows again.
  int32_t ShownSteps = -1, ShownPhase = -1;
  // Whether the backdrop's pixels hold no key colour, so that it is copied
  // instead of keyed; found once for each state of its pixels and key.
  const uint16_t* CheckedBackdrop = nullptr;
  uint32_t CheckedChanges = 0;
  uint16_t CheckedKey = 0;
  bool BackdropOpaque = false;
  // Set by an owner whose presentation leaves the frame buffer as drawn and
  // who lets nothing else draw into it between two drawings.
  bool PresentKeepsFrame = false;
  // The buffer that still holds the drawing last presented, and the backdrop
  // state it was drawn with; a drawing into it repaints only the strip and the
  // bar, since every other pixel would come out as it is.
  const uint16_t* HeldFrame = nullptr;
  const uint16_t* HeldBackdrop = nullptr;
  uint32_t HeldChanges = 0;
  uint16_t HeldKey = 0;
  // While Present runs: the part of the screen where this drawing may differ
  // from the one presented before it; unset when it was drawn whole.
  std::optional<TRect> Changed;
};

// What the main form's creation does before the set-up: looks the pictures up,
// no step drawn, phase 0 stamped now.
void PrepareLoadingScreen(TLoadingScreen& Screen, media::TQo_CachePicDB& Pictures);

// One loading frame, keyed into FrameBuffer (a buffer of the database's main
// target size): a step more (at most 30), the phase turned when due, the
// backdrop at (0, 0), the phase's quarter of the strip at (499, 550), the empty
// bar at (500, 580) and (bar width div 30) x steps columns of the full bar over
// it. Then Present shows the buffer on the main surface and clears it, unless
// Screen.PresentKeepsFrame is set: then the buffer keeps the drawing.
// While Present runs, Screen.Changed says where the drawing may differ from
// the one presented before it.
// A drawing that would show the same steps and phase as the one last presented
// draws and presents nothing: the screen already shows it.
void DrawLoadingProgress(TLoadingScreen& Screen, media::TQo_CachePicDB& Pictures, uint16_t* FrameBuffer,
                         const std::function<void()>& Present);
// Something else was presented: the next loading drawing shows again, whole.
inline void ForgetShownLoading(TLoadingScreen& Screen) {
  Screen.ShownSteps = Screen.ShownPhase = -1;
  Screen.HeldFrame = nullptr;
}

}  // namespace shell
