// After-images of fights (trail, blink, ghost, dash, twin copies), the hop
// holds around a fighter's frame and the fighter's HP bar.
#include <cmath>

#include "actors/hum_manage.h"
#include "actors/persons/human.h"
#include "actors/sprite_world.h"
#include "actors/sprites/steady_world.h"
#include "media/pictures/database/picture_database.h"

namespace actors {
namespace {

constexpr uint8_t kNormal = 1, kFading = 2, kTranslucent = 3;
constexpr int32_t kBarWidth = 40, kBarHeight = 4, kRailLeft = 18;

bool SamePoint(const TPoint& a, const TPoint& b) { return a.X == b.X && a.Y == b.Y; }
// Gives 240, 192, 144, 96, 48 and 0 for n = 0..5.
int32_t FadeAlpha(int32_t n) { return 240 - 48 * n; }

// Puts the screen place back on every way out.
class TKeepPlace {
 public:
  explicit TKeepPlace(THuman& p) : p_(p), x_(p.ScreenX), y_(p.ScreenY) {}
  ~TKeepPlace() { p_.ScreenX = x_, p_.ScreenY = y_; }
  TKeepPlace(const TKeepPlace&) = delete;
  TKeepPlace& operator=(const TKeepPlace&) = delete;

 private:
  THuman& p_;
  int32_t x_, y_;
};

}  // namespace

// Called in a pair around the person's own frame: the first half paints copies and may move the
// screen place, the second half puts y back.
void THuman::DrawAfterImages(bool before) {
  // DrawCopy sets this flag while it runs Draw, so a copy produces no after-images of its own.
  if (AfterImagePass) return;
  if (before) {
    HopStep();
    DrawTrailImages();
    DrawBlinkImages(true);
    DrawGhostImage();
    DrawDashImages();
    // KeepHopY must come before LiftHopY: both save ScreenY in HopBaseY, and after the lift the
    // saved value would be HopY.
    KeepHopY(true);
    LiftHopY(true);
    DrawTwinImages();
    return;
  }
  DrawBlinkImages(false);
  KeepHopY(false);
  LiftHopY(false);
  if (Hopping) ScreenY = HopBaseY;
}

// Leaves ScreenX and ScreenY at the copy's place, so callers hold a TKeepPlace or set the place
// afterwards. The guard clears the flag even if Draw throws.
void THuman::DrawCopy(TPoint at, uint8_t mode, int32_t alpha) {
  struct TPass {
    explicit TPass(uint8_t& flag) : f(flag) { f = 1; }
    ~TPass() { f = 0; }
    uint8_t& f;
  } pass(AfterImagePass);
  ScreenX = at.X;
  ScreenY = at.Y;
  Draw(1, mode, 0, alpha);
}

void THuman::DrawTrailImages() {
  if (AfterImageMode != 3) return;
  TKeepPlace keep(*this);
  // Chooses the end to start from so that copies higher on the screen are painted first and lower
  // ones overlap them.
  const bool fromBottom = ScreenY > AfterImagePos[5].Y;
  for (int32_t i = 0; i <= 5; ++i) {
    const int32_t n = fromBottom ? 5 - i : i;
    const TPoint at = AfterImagePos[static_cast<std::size_t>(n)];
    if (n >= 1 && SamePoint(at, AfterImagePos[0])) continue;
    // A position with either coordinate 0 is not drawn.
    if (at.X != 0 && at.Y != 0) DrawCopy(at, kFading, FadeAlpha(n));
  }
}

void THuman::DrawBlinkImages(bool before) {
  if (AfterImageMode != 4) return;
  if (!before) {
    ScreenX = AfterImagePos[0].X, ScreenY = AfterImagePos[0].Y;
    return;
  }
  if (AfterImageStep < 20) {
    DrawCopy(AfterImagePos[1], kTranslucent, 128);
    DrawCopy(AfterImagePos[0], kTranslucent, 128);
  } else {
    DrawCopy(AfterImagePos[1], kNormal, 255);
  }
  // The person's own frame that follows is to appear at position 0, not where the last copy left
  // it.
  ScreenX = AfterImagePos[0].X, ScreenY = AfterImagePos[0].Y;
}

void THuman::DrawGhostImage() {
  if (AfterImageMode != 5) return;
  TKeepPlace keep(*this);
  DrawCopy(AfterImagePos[(AfterImageParity & 1) ? 2 : 1], kTranslucent, 128);
}

void THuman::DrawDashImages() {
  if (AfterImageMode != 6) return;
  {
    // The inner block ends the keeper's life before the place is set to position 0; in a shared
    // scope its destructor would undo that.
    TKeepPlace keep(*this);
    const bool fromBottom = AfterImagePos[1].Y > AfterImagePos[5].Y;
    for (int32_t i = 2; i <= 5; ++i) {
      const int32_t n = fromBottom ? 5 - i : i;
      const TPoint at = AfterImagePos[static_cast<std::size_t>(n)];
      if (SamePoint(at, AfterImagePos[0])) continue;
      if (at.X != 0 && at.Y != 0) DrawCopy(at, kFading, FadeAlpha(n));
    }
    // Painted after the fading copies so that the opaque one covers them.
    DrawCopy(AfterImagePos[1], kNormal, 255);
  }
  ScreenX = AfterImagePos[0].X, ScreenY = AfterImagePos[0].Y;
}

void THuman::DrawTwinImages() {
  if (AfterImageMode != 7 || !steady::LocalFights()) return;
  TKeepPlace keep(*this);
  const int32_t alpha = BodyKind != 0 ? 35 : 128;
  DrawCopy(AfterImagePos[0], kTranslucent, alpha);
  DrawCopy(AfterImagePos[1], kTranslucent, alpha);
}

void THuman::KeepHopY(bool before) {
  if (!HopHold || !steady::LocalFights()) return;
  if (before) {
    HopBaseY = ScreenY;
  } else {
    ScreenY = HopBaseY;
  }
}

void THuman::LiftHopY(bool before) {
  if (!HopSkip || !steady::LocalFights()) return;
  if (before) {
    HopBaseY = ScreenY;
    ScreenY = HopY;
  } else {
    ScreenY = HopBaseY;
  }
}

int32_t THuman::HpBarWidth() const {
  const double shown = std::min<double>(Hp, MaxHp);
  // The 0.01 prevents a division by zero when MaxHp is 0 and is lost in rounding: 50 of 100 gives
  // 19.998, so 20 pixels. 1 of 100 rounds to 0.
  return static_cast<int32_t>(std::nearbyint(shown * kBarWidth / (MaxHp + 0.01)));
}

void THuman::DrawFightHpBar(int32_t dx, int32_t dy) {
  if (AfterImageMode == 9) return;
  int32_t x = ScreenX;
  int32_t y = ScreenY - PlateLift;
  // The fight plate takes precedence over a hop; while hopping, the bar follows HopY instead of
  // ScreenY.
  if (FightPlateOn) {
    y = ScreenY - FightPlate - PlateLift;
  } else if (Hopping) {
    y = HopY - PlateLift;
  }
  int32_t top = y - PlateOffset;
  // The caller's dx and dy count only while a fight field exists.
  if (SpriteWorld().FightFieldExists()) {
    x += dx;
    top += dy + (DrawMode == 2 ? 40 : 0);
  }
  THumManage* manager = HumManage();
  media::TQo_CachePicDB* pictures = manager ? manager->Pictures() : nullptr;
  if (pictures == nullptr) return;
  pictures->DrawTo(HpRailPic, x - kRailLeft, top, nullptr);
  const int32_t width = HpBarWidth();
  // The rail above is drawn even at zero HP; the bar is cut from the picture's left side and
  // omitted when its width is 0 or less.
  if (width > 0) pictures->DrawRectTo(HpBarPic, x - kRailLeft, top, TRect{0, 0, width, kBarHeight}, nullptr);
}

}  // namespace actors
