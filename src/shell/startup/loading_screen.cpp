/*
 * Draws the loading screen into a 16-bit frame buffer and skips work whose result is already
 * there. PrepareLoadingScreen must run first, as it looks up the pictures and resets the state;
 * each DrawLoadingProgress then advances step and phase, draws backdrop, strip and bar in that
 * order, and presents. TLoadingScreen carries what was last shown and which buffer still holds it,
 * which decides between a whole repaint and a partial one.
 */
#include "shell/startup/loading_screen.h"

#include <algorithm>

#include "base/types.h"
#include "media/pictures/database/picture_database.h"
#include "media/raster/blits.h"
#include "platform/system/clock.h"

namespace shell {

namespace {

constexpr int32_t kStripX = 499, kStripY = 550;
constexpr int32_t kBarX = 500, kBarY = 580;

// Turns at most one phase per drawing, however late it comes: 250 ms keeps the phase, 251 turns
// it. The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x100 is
// 272 ms.
void TurnPhase(TLoadingScreen& s) {
  const uint32_t now = platform::GetClock().TickCount();
  if (now - s.LoadingPhaseTick > kLoadingPhaseMs) {
    ++s.LoadingPhase;
    s.LoadingPhaseTick = now;
  }
  if (s.LoadingPhase > 3) s.LoadingPhase = 0;
}

// Row of the strip where a phase begins; the product comes before the division.
int32_t StripRow(int32_t phase, int32_t height) { return static_cast<int32_t>(int64_t{phase} * height / 4); }

// A backdrop without key-coloured pixels covers what lies under it, and its
// copy is the same picture as its keyed drawing at a fraction of the work.
bool BackdropOpaque(TLoadingScreen& s, const media::TQo_CachePicDB& db) {
  if (!db.ValidIndex(s.LoadAnimPic)) return false;
  const media::Tqo_BmpMem& p = db.Pics[static_cast<size_t>(s.LoadAnimPic)];
  const uint16_t* pixels = p.Pixels.get();
  if (!pixels) return false;
  // The scan reads every pixel, so its answer is kept until the pixel buffer, its change count or
  // the key colour differs.
  if (pixels != s.CheckedBackdrop || p.PixelChanges != s.CheckedChanges || media::ColorKey != s.CheckedKey) {
    const size_t n = static_cast<size_t>(p.Width) * static_cast<size_t>(p.Height);
    const uint16_t key = media::ColorKey;
    // Without an early exit the loop runs in vector steps.
    uint16_t keyed = 0;
    for (size_t i = 0; i < n; ++i) keyed |= static_cast<uint16_t>(pixels[i] == key);
    s.BackdropOpaque = keyed == 0;
    s.CheckedBackdrop = pixels;
    s.CheckedChanges = p.PixelChanges;
    s.CheckedKey = media::ColorKey;
  }
  return s.BackdropOpaque;
}

// What a drawing after the held one can change: the strip in any phase and
// the bar, together.
TRect ChangingRect(const TLoadingScreen& s, const media::TQo_CachePicDB& db) {
  // Quarters can differ by a row: height 10 begins them at rows 0, 2, 5 and 7, so the tallest has
  // 3 rows. The tallest is used because the phase may have changed since the held drawing.
  int32_t stripRows = 0;
  for (int32_t phase = 0; phase < 4; ++phase)
    stripRows = std::max(stripRows, StripRow(phase + 1, s.LoadingPicHeight) - StripRow(phase, s.LoadingPicHeight));
  const int32_t barW = std::max(db.GetPicWidth(s.BarBackPic), db.GetPicWidth(s.BarFrontPic));
  const int32_t barH = std::max(db.GetPicHeight(s.BarBackPic), db.GetPicHeight(s.BarFrontPic));
  return TRect{std::min(kStripX, kBarX), std::min(kStripY, kBarY),
               std::max(kStripX + std::max(s.LoadingPicWidth, 0), kBarX + std::max(barW, 0)),
               std::max(kStripY + stripRows, kBarY + std::max(barH, 0))};
}

bool HoldsLastDrawing(const TLoadingScreen& s, const media::TQo_CachePicDB& db, const uint16_t* frame) {
  if (s.HeldFrame != frame || s.ShownSteps == -1 || !db.ValidIndex(s.LoadAnimPic)) return false;
  const media::Tqo_BmpMem& p = db.Pics[static_cast<size_t>(s.LoadAnimPic)];
  return p.Pixels.get() == s.HeldBackdrop && p.PixelChanges == s.HeldChanges && media::ColorKey == s.HeldKey;
}

}  // namespace

void PrepareLoadingScreen(TLoadingScreen& s, media::TQo_CachePicDB& db) {
  // This also clears PresentKeepsFrame, so an owner that wants it must set it after this call.
  s = TLoadingScreen{};
  s.LoadingPhaseTick = platform::GetClock().TickCount();
  s.LoadAnimPic = db.GetPicIndex("Anim_load0");
  s.LoadAnimWidth = db.GetPicWidth(s.LoadAnimPic);
  s.LoadAnimHeight = db.GetPicHeight(s.LoadAnimPic);
  s.LoadingPicIndex = db.GetPicIndex("LoadingPic");
  s.LoadingPicWidth = db.GetPicWidth(s.LoadingPicIndex);
  s.LoadingPicHeight = db.GetPicHeight(s.LoadingPicIndex);
  s.BarBackPic = db.GetPicIndex("LoadingBarB");
  s.BarFrontPic = db.GetPicIndex("LoadingBarF");
}

void DrawLoadingProgress(TLoadingScreen& s, media::TQo_CachePicDB& db, uint16_t* frame,
                         const std::function<void()>& Present) {
  s.LoadingSteps = std::min(s.LoadingSteps + 1, kLoadingBarSteps);
  TurnPhase(s);
  // Below 30 steps each call adds one, so this return is taken only once the bar is full and the
  // phase has not turned. After ForgetShownLoading it cannot match, since LoadingSteps is at least
  // 1 here.
  if (s.LoadingSteps == s.ShownSteps && s.LoadingPhase == s.ShownPhase) return;
  s.Changed.reset();
  if (s.LoadAnimPic != -1) {
    // Drawing the backdrop again over itself changes nothing, keyed or not.
    TRect part{0, 0, s.LoadAnimWidth, s.LoadAnimHeight};
    if (HoldsLastDrawing(s, db, frame)) {
      const TRect changing = ChangingRect(s, db);
      part = TRect{std::max(part.Left, changing.Left), std::max(part.Top, changing.Top),
                   std::min(part.Right, changing.Right), std::min(part.Bottom, changing.Bottom)};
      // The unclipped rectangle is reported, because strip and bar may reach past the edge of the
      // backdrop.
      s.Changed = changing;
    }
    if (part.Left < part.Right && part.Top < part.Bottom) {
      if (BackdropOpaque(s, db)) {
        db.CopyRectTo(s.LoadAnimPic, part.Left, part.Top, part, frame);
      } else {
        db.DrawRectTo(s.LoadAnimPic, part.Left, part.Top, part, frame);
      }
    }
  }
  if (s.LoadingPicIndex != -1) {
    const TRect quarter{0, StripRow(s.LoadingPhase, s.LoadingPicHeight), s.LoadingPicWidth,
                        StripRow(s.LoadingPhase + 1, s.LoadingPicHeight)};
    db.DrawRectTo(s.LoadingPicIndex, kStripX, kStripY, quarter, frame);
  }
  if (s.BarBackPic != -1) db.DrawTo(s.BarBackPic, kBarX, kBarY, frame);
  if (s.BarFrontPic != -1) {
    // Dividing first gives each step the same whole number of columns: width 305 gives 10 a step
    // and 300 at step 30.
    const int32_t shown = db.GetPicWidth(s.BarFrontPic) / kLoadingBarSteps * s.LoadingSteps;
    db.DrawRectTo(s.BarFrontPic, kBarX, kBarY, TRect{0, 0, shown, db.GetPicHeight(s.BarFrontPic)}, frame);
  }
  if (Present) Present();
  s.Changed.reset();
  s.ShownSteps = s.LoadingSteps;
  s.ShownPhase = s.LoadingPhase;
  // Unless the buffer is known to keep its drawing, the next one must repaint it whole.
  s.HeldFrame = nullptr;
  if (s.PresentKeepsFrame && db.ValidIndex(s.LoadAnimPic)) {
    const media::Tqo_BmpMem& p = db.Pics[static_cast<size_t>(s.LoadAnimPic)];
    s.HeldFrame = frame;
    s.HeldBackdrop = p.Pixels.get();
    s.HeldChanges = p.PixelChanges;
    s.HeldKey = media::ColorKey;
  }
}

}  // namespace shell
