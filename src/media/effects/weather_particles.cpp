/*
 * Gives each weather particle its start values, flight, animation and sway. A constant
 * TParticleKind holds what a class has in common; Start picks the random values, looks up the
 * pictures and ends in BeginFlight, which has to happen before a particle is moved or placed. From
 * then on Move brings it to its target and sets Landed, while Place advances the sway and works
 * out the screen position. Positions are map coordinates, and the view is subtracted only in
 * Place. Stamp is shared by movement, frame steps, sway and the owner's removal delay, so a change
 * to when it restarts affects them all.
 */
#include "media/effects/weather_particles.h"

#include <algorithm>
#include <cstdlib>

#include "base/semantics.h"
#include "base/service.h"
#include "base/time_utils.h"
#include "media/pictures/database/picture_database.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "seams/events.h"
#include "seams/shell.h"
#include "seams/world.h"

namespace media {

namespace {

using Step = TParticleKind::Step;

// Speeds are pixels per tick of the clock: at 0.02 a particle covers 2 pixels in 100 ticks.
const TParticleKind kLeaf{{"icon_leaves"}, 5, {0.01, 0.015, 0.02}, true, 50, 200, Step::AfterFlight, false, 0, false};
const TParticleKind kLeaf2{
    {"icon_leaves_2"}, 5, {0.01, 0.015, 0.02}, true, 50, 200, Step::AfterFlight, false, 0, false};
const TParticleKind kSnow{
    {"icon_Snow1", "icon_Snow2", "icon_Snow3"}, 4, {0.01, 0.015, 0.02}, true, 0, 0, Step::AfterFlight, false, 0, false};
const TParticleKind kRain{{"icon_Rains"}, 4, {0.3, 0.4, 0.5}, false, 0, 0, Step::Rain, false, 0, false};
const TParticleKind kStar{{"icon_Star1"}, 11, {0.1, 0.15, 0.2}, false, 0, 0, Step::Star, true, 200, false};
const TParticleKind kSteam{{"icon_steam_1", "icon_steam_2", "icon_steam_3", "icon_steam_4"},
                           10,
                           {0.005, 0.007, 0.009},
                           true,
                           0,
                           0,
                           Step::AfterFlight,
                           true,
                           10,
                           false};
// The bubble picks its speed by picture and has two pictures, so the third speed is never used.
const TParticleKind kBubble{
    {"Icon_Bubble_1", "Icon_Bubble_2"}, 4, {0.02, 0.015, 0}, false, 0, 0, Step::AfterFlight, false, 0, false};
const TParticleKind kCandy{{"Icon_Candy_1"}, 5, {0.01, 0.015, 0.02}, true, 50, 200, Step::AfterFlight, false, 0, true};
const TParticleKind kPouch{{"Icon_Pouch_1"}, 4, {0.01, 0.015, 0.02}, true, 50, 200, Step::AfterFlight, false, 0, true};

constexpr uint32_t kRainFrameMs = 150;
constexpr uint32_t kStarFrameMs = 50;

uint32_t WeatherParticlesNow() { return platform::GetClock().TickCount(); }

TPoint MapView() { return base::Service<seams::World>().ViewOrigin(); }

// During a cut-scene the weather follows the cut-scene's view.
TPoint WeatherView() {
  const uint8_t state = base::Service<seams::MainForm>().ControlState();
  if (state == 1 || state == 3 || state == 4) return base::Service<seams::Events>().CutSceneViewOrigin();
  return MapView();
}

// This does not stop at the target by itself. Move calls it only with steps no longer than the
// distance left.
int32_t Toward(int32_t from, int32_t to, int32_t by) { return from < to ? from + by : from > to ? from - by : from; }

// x +/- 50 x Random(5).
int32_t DriftTarget(int32_t x) {
  const bool right = platform::Random(2) == 0;
  // Random(5) gives 0 to 4, so the target lies 0, 50, 100, 150 or 200 pixels to one side.
  const int32_t by = 50 * platform::Random(5);
  return right ? x + by : x - by;
}

int32_t LeafPeriod() { return 200 + 100 * platform::Random(3); }
// The result is 1 to 3, and the callers subtract 1 to index the three speeds.
uint8_t SpeedKind() { return static_cast<uint8_t>(1 + platform::Random(3)); }

}  // namespace

void TParticle::FindPictures(TQo_CachePicDB& db, bool perPicture) {
  for (size_t i = 0; i < Pictures.size(); ++i) {
    const char* name = kind_.Pictures[i];
    // A kind with fewer pictures than the array has null names at the end, which become -1.
    Pictures[i] = name ? db.GetPicIndex(name) : -1;
    // With perPicture false, every entry takes the first picture's cell size, so the strips of
    // such a kind need to share one size.
    const size_t from = perPicture ? i : 0;
    FrameWidth[i] = db.GetPicWidth(Pictures[from]);
    // FrameCount has to be set before this call. A strip 200 high with 5 frames gives cells of 40;
    // a count of 0 gives height 0 instead of a division by zero.
    FrameHeight[i] = FrameCount ? db.GetPicHeight(Pictures[from]) / FrameCount : 0;
  }
}

// Particles are reused, so everything left from the last flight is reset here; a Landed still set
// would get the new one removed early. Speed, FramePeriod and SwayAmplitude are not touched and
// are up to Start.
void TParticle::BeginFlight(uint8_t choice, int32_t x, int32_t y, int32_t tx, int32_t ty) {
  Choice = choice;
  Frame = 0;
  X = x;
  Y = y;
  TargetX = tx;
  TargetY = ty;
  Stamp = WeatherParticlesNow();
  Landed = 0;
  SwayDirection = 1;
  SwayPhase = 0;
  SwayOffset = 0;
}

void TParticle::Move() { Move(WeatherParticlesNow()); }

// Stamps are tick counts, so the frame gates compare them modularly as they
// are, with no date-time reduction.
void TParticle::Move(uint32_t now) {
  const uint32_t elapsed = now - Stamp;  // modular: right across the wrap
  // The step grows with the time since Stamp, which restarts on a frame step and not on each move.
  // It is rounded, so at speed 0.01 a particle 20 ticks after its stamp (0.2 pixels) does not
  // move.
  const int64_t step = base::Round(elapsed * Speed);
  if (kind_.FrameStep == Step::Rain && base::TickCountElapsed(kRainFrameMs, Stamp, now)) {
    // A falling drop keeps frame 0. Once landed, it leaves Stamp alone so that the owner's removal
    // delay can run out, and it cycles frames 1 to 3 during the first half of each 150-tick
    // window.
    if (!Landed) {
      Frame = 0;
      Stamp = now;
    } else if (now % kRainFrameMs < kRainFrameMs / 2) {
      Frame = Frame >= 3 ? 1 : static_cast<uint8_t>(Frame + 1);
    }
  } else if (kind_.FrameStep == Step::Star && base::TickCountElapsed(kStarFrameMs, Stamp, now)) {
    // The eleven frames run 0 to 10 and start again. Restarting Stamp here does not shorten this
    // move, because the step was computed before.
    Frame = Frame >= 10 ? 0 : static_cast<uint8_t>(Frame + 1);
    Stamp = now;
  }
  const int32_t dx = std::abs(TargetX - X), dy = std::abs(TargetY - Y);
  // The particle lands when the step exceeds both distances, and snapping to the target prevents
  // overshoot. A step equal to the longer distance takes the normal path below, and a later call
  // sets Landed.
  if (step > dx && step > dy) {
    X = TargetX;
    Y = TargetY;
    Landed = 1;
    return;
  }
  // The longer way goes the whole step: its share s / (0 + 0.001) is never
  // below a step that is never negative. The shorter goes min(s, s / (r +
  // 0.001)), r the longer over the shorter.
  const double s = static_cast<double>(step);
  // The shorter way is scaled so that both ways finish together: with 600 and 300 to go and a step
  // of 10, r is about 2 and the share 5. The added 0.001 keeps a distance of 0 from dividing by
  // zero and gives a share of 0.
  const auto share = [s](int32_t longer, int32_t shorter) {
    const double r = longer / (shorter + 0.001);
    return static_cast<int32_t>(base::Round(std::min(s, s / (r + 0.001))));
  };
  const auto whole = static_cast<int32_t>(step);
  if (dy > dx) {
    X = Toward(X, TargetX, share(dy, dx));
    Y = Toward(Y, TargetY, whole);
  } else {
    X = Toward(X, TargetX, whole);
    Y = Toward(Y, TargetY, share(dx, dy));
  }
  // The call that lands has returned above, so Stamp keeps the time of the last frame step and the
  // removal delay counts from there.
  if (kind_.FrameStep == Step::AfterFlight) FrameStepAfterFlight(now);
}

void TParticle::FrameStepAfterFlight(uint32_t now) {
  if (!base::TickCountElapsed(static_cast<uint32_t>(FramePeriod), Stamp, now)) return;
  ++Frame;
  if (Frame >= FrameCount) Frame = 0;
  Stamp = now;
}

void TParticle::Sway() { Sway(WeatherParticlesNow()); }

// The sway runs in phases: 0 moves out, 1 holds, 2 comes back, after which the direction flips
// between right (1) and left (2). Each call past the gate makes one step of a quarter of the
// amplitude. With 20 the offsets are 5, 10, 15, 20, and the next step is capped at 20 and starts
// the hold. An amplitude below 4 gives a step of 0, so the particle does not sway.
void TParticle::Sway(uint32_t now) {
  if (!base::TickCountElapsed(kind_.SwayGate, Stamp, now)) return;
  const int32_t step = SwayAmplitude / 4;
  if (SwayPhase == 1) {
    // The hold is measured from Stamp as well, not from the moment the phase began.
    if (base::TickCountElapsed(kind_.SwayHold, Stamp, now)) SwayPhase = 2;
    return;
  }
  const bool out = SwayPhase == 0;
  if (SwayDirection == 1) {
    if (out) {
      SwayOffset += step;
      if (SwayOffset > SwayAmplitude) {
        SwayOffset = SwayAmplitude;
        SwayPhase = 1;
      }
    } else {
      SwayOffset -= step;
      if (SwayOffset < 0) {
        SwayOffset = 0;
        SwayDirection = 2;
        SwayPhase = 0;
      }
    }
  } else {
    if (out) {
      SwayOffset -= step;
      if (SwayOffset < -SwayAmplitude) {
        SwayOffset = -SwayAmplitude;
        SwayPhase = 1;
      }
    } else {
      SwayOffset += step;
      if (SwayOffset >= 0) {
        SwayOffset = 0;
        SwayDirection = 1;
        SwayPhase = 0;
      }
    }
  }
}

// Kinds with MapView set keep to the map's view even while a cut-scene has its own.
TPoint TParticle::DrawView() const { return kind_.MapView ? MapView() : WeatherView(); }

void TParticle::Draw(TQo_CachePicDB& db) { Draw(db, DrawView(), kind_.Sways ? WeatherParticlesNow() : 0); }

TParticle::TPlace TParticle::Place(TPoint view, uint32_t now) {
  // Placing a swaying particle changes its state, so this should be called once per drawn frame; a
  // second call could sway it another step.
  if (kind_.Sways) Sway(now);
  const int32_t w = FrameWidth[Choice], h = FrameHeight[Choice];
  // A landed particle ignores its sway offset and rests exactly on its target. Frame 2 of a strip
  // with cells 40 high is rows 80 to 120.
  return {Pictures[Choice], (Landed ? X : X + SwayOffset) - view.X, Y - view.Y, {0, Frame * h, w, Frame * h + h}};
}

void TParticle::Draw(TQo_CachePicDB& db, TPoint view, uint32_t now) {
  const TPlace p = Place(view, now);
  if (kind_.Additive)
    db.DrawRectAdditive2(p.Picture, p.X, p.Y, p.Source, kind_.Level);
  else
    db.DrawRectTo(p.Picture, p.X, p.Y, p.Source, nullptr);
}

// ---- the classes

TLeaf::TLeaf() : TParticle(kLeaf) {}
// Only the kind differs; the start is the one TLeaf uses.
TLeaf2::TLeaf2() : TLeaf(kLeaf2) {}

void TLeaf::Start(TQo_CachePicDB& db) {
  FramePeriod = LeafPeriod();
  // The member SpeedKind hides the function of the same name, hence the full qualification.
  SpeedKind = ::media::SpeedKind();
  Speed = kind_.Speeds[SpeedKind - 1];
  FrameCount = kind_.Frames;
  FindPictures(db, false);
  const TPoint v = WeatherView();
  const int32_t x = v.X + platform::Random(800);
  const int32_t tx = DriftTarget(x);
  // The leaf enters at the top edge of the view and aims 600 pixels lower, shifted sideways by the
  // drift.
  BeginFlight(0, x, v.Y, tx, v.Y + 600);
  SwayAmplitude = platform::Random(30);
}

TSnow::TSnow() : TParticle(kSnow) {}

void TSnow::Start(TQo_CachePicDB& db) {
  FramePeriod = LeafPeriod();
  SpeedKind = ::media::SpeedKind();
  Speed = kind_.Speeds[SpeedKind - 1];
  const int32_t r = platform::Random(100);
  // The pictures are weighted 60, 30 and 10 in a hundred: 59 gives the first, 89 the second, 95
  // the third.
  const uint8_t choice = r < 60 ? 0 : r < 90 ? 1 : 2;
  FrameCount = kind_.Frames;
  FindPictures(db, false);
  const TPoint v = WeatherView();
  const int32_t x = v.X + platform::Random(800);
  const int32_t tx = DriftTarget(x);
  BeginFlight(choice, x, v.Y, tx, v.Y + 600);
  SwayAmplitude = platform::Random(20);
}

TRain::TRain() : TParticle(kRain) {}

void TRain::Start(TQo_CachePicDB& db) {
  FramePeriod = static_cast<int32_t>(kRainFrameMs);
  SpeedKind = ::media::SpeedKind();
  Speed = kind_.Speeds[SpeedKind - 1];
  FrameCount = kind_.Frames;
  FindPictures(db, false);
  const TPoint v = WeatherView();
  // The drops slant 300 pixels to the left, so they start over a span of 1200, wider than the 800
  // used for leaves and snow.
  const int32_t x = v.X + platform::Random(1200);
  // Landing heights vary from 150 to 599 below the view's top, which spreads the splashes over the
  // ground.
  const int32_t ty = v.Y + 150 + platform::Random(450);
  BeginFlight(0, x, v.Y, x - 300, ty);
  SwayAmplitude = 0;
}

TStar::TStar() : TParticle(kStar) {}

void TStar::Start(TQo_CachePicDB& db) {
  FramePeriod = static_cast<int32_t>(kStarFrameMs);
  SpeedKind = ::media::SpeedKind();
  Speed = kind_.Speeds[SpeedKind - 1];
  FrameCount = kind_.Frames;
  FindPictures(db, false);
  const TPoint v = WeatherView();
  const int32_t x = v.X + platform::Random(1200);
  BeginFlight(0, x, v.Y, x - 300, v.Y + 600);
  SwayAmplitude = 0;
}

TSteam::TSteam() : TParticle(kSteam) {}

void TSteam::Start(TQo_CachePicDB& db) {
  FramePeriod = LeafPeriod();
  SpeedKind = ::media::SpeedKind();
  Speed = kind_.Speeds[SpeedKind - 1];
  const uint8_t choice = static_cast<uint8_t>(platform::Random(4));
  FrameCount = kind_.Frames;
  // Here each picture's own size is read, so the four strips may differ.
  FindPictures(db, true);
  const TPoint v = WeatherView();
  const int32_t x = v.X + platform::Random(800);
  const int32_t y = v.Y + 500 + platform::Random(100);
  const int32_t tx = DriftTarget(x);
  // Steam rises: it starts 500 to 599 below the view's top and aims at the top edge.
  BeginFlight(choice, x, y, tx, v.Y);
  SwayAmplitude = platform::Random(10);
}

TBubble::TBubble() : TParticle(kBubble) {}

void TBubble::Start(TQo_CachePicDB& db) {
  FramePeriod = 200 + 10 * platform::Random(3);
  SpeedKind = ::media::SpeedKind();
  const uint8_t choice = platform::Random(100) < 60 ? 0 : 1;
  Speed = kind_.Speeds[choice];  // by picture, not by speed kind
  FrameCount = kind_.Frames;
  FindPictures(db, true);
  const TPoint v = WeatherView();
  const int32_t x = v.X + platform::Random(1000);
  const int32_t y = v.Y + 800 + platform::Random(100);
  // A bubble goes straight up, as its target has the same x, and ends up to 299 pixels above the
  // view's top.
  BeginFlight(choice, x, y, x, v.Y - platform::Random(300));
  SwayAmplitude = 0;
}

// Any Kind other than 2 is treated as 1 and shows the candy.
TBribe::TBribe(int32_t Kind, int32_t Item)
    : TParticle(Kind == 2 ? kPouch : kCandy), DropKind(Kind == 2 ? 2 : 1), GroundItem(Item) {}

void TBribe::Start(TQo_CachePicDB& db, int32_t tx, int32_t ty) {
  FramePeriod = 300;
  SpeedKind = 2;
  Speed = kind_.Speeds[1];
  FrameCount = kind_.Frames;
  // Amplitude 35 gives sway steps of 8 (35 / 4 in whole numbers), so the way out is 8, 16, 24, 32,
  // then 35.
  SwayAmplitude = DropKind == 2 ? 10 : 35;
  FindPictures(db, false);
  // The fall is 1200 or 600 pixels where the map has that much room above the target, otherwise it
  // starts at the map's top: ty 1500 starts at 300, ty 900 at 300, ty 400 at 0.
  const int32_t y = ty > 1200 ? ty - 1200 : ty > 600 ? ty - 600 : 0;
  BeginFlight(0, MapView().X + 400, y, tx, ty);
}

}  // namespace media
