/*
 * Runs the scene's weather in two passes around the actors, plus the falling item drops.
 * RunEffects draws what has landed and the rain's darkening, DrawEffects what is still in flight
 * and the full-screen tints; each pool is started and moved in one of these passes, the stars in
 * both. Kind 0 lets the player's scene decide, any other kind asks for one effect by number.
 * UpdatePool reuses idle particles, paced by a clock per effect. Drops follow a path of their own:
 * AddDrop fills a slot, and RunDrops releases, moves, draws and removes.
 */
#include "media/effects/weather.h"

#include <algorithm>

#include "base/service.h"
#include "base/time_utils.h"
#include "media/frame/drawing_part.h"
#include "media/pictures/database/picture_database.h"
#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "seams/events.h"
#include "seams/gamedb_tables.h"
#include "seams/items.h"
#include "seams/player_values.h"

namespace media {

namespace {

constexpr uint16_t kStarScene = 10993;
constexpr uint16_t kHomeLeavesScene = 10081;
constexpr uint8_t kHomeVisitMode = 2;
constexpr uint32_t kDropRemoveDelay = 10;
// The rain's darkening of the ground: alpha, red, green, blue.
constexpr uint8_t kRainTint[4] = {200, 40, 40, 40};

uint32_t Now() { return platform::GetClock().TickCount(); }
uint16_t PlayerScene() { return base::Service<seams::PlayerValues>().Scene(); }

}  // namespace

// LeafClock is declared first and so is initialised first, which lets the other clocks copy it.
// BubbleClock is not in this list and starts at 0.
TWV_EffectManage::TWV_EffectManage(TQo_CachePicDB& Pictures)
    : LeafClock(Now()),
      SnowClock(LeafClock),
      RainClock(LeafClock),
      StarClock(LeafClock),
      SteamClock(LeafClock),
      pictures_(Pictures) {}

bool TWV_EffectManage::SceneHasEffect(uint8_t Kind, uint16_t Scene) const {
  seams::TableLookups& scenes = base::Service<seams::TableLookups>();
  // Effect kinds and the table's weather numbers are different scales: kind 3 is weather 4, while
  // weather 3 is kind 10.
  const uint8_t weather = scenes.SceneWeather(Scene);
  switch (Kind) {
    case 1: {
      if (weather == 1) return true;
      seams::PlayerValues& values = base::Service<seams::PlayerValues>();
      // A home scene in house mode 2 also gets leaves, provided the scene kHomeLeavesScene has
      // weather 1 itself.
      return scenes.IsHomeScene(values.Scene()) && values.HouseMode() == kHomeVisitMode &&
             scenes.SceneWeather(kHomeLeavesScene) == 1;
    }
    case 2:
      return weather == 2;
    case 3:
      return weather == 4;
    case 4:
    case 5:
      return Scene == kStarScene;
    case 10:
      return weather == 3;
    case 11:
      return weather == 5;
    case 12:
      return weather == 6;
    // The tint kinds 7, 8 and 9 end up here, so a scene cannot bring them on; they have to be
    // asked for by number.
    default:
      return false;
  }
}

bool TWV_EffectManage::Runs(uint8_t Asked, uint8_t Kind) const {
  // An effect asked for by its number runs whatever the scene's weather is.
  return Asked == Kind || (Asked == 0 && SceneHasEffect(Kind, PlayerScene()));
}

// Fills the whole buffer drawn into, whatever its size and pitch.
void TWV_EffectManage::Tint(uint8_t A, uint8_t R, uint8_t G, uint8_t B) {
  const TDrawingPart drawing;
  const TDrawTarget& t = pictures_.DXDraw;
  if (!t.Usable()) return;
  FillRectAlpha16(t.Width, t.Height, t.Pixels, t.Pitch, 0, 0, t.Width, t.Height, MakeARGB(A, R, G, B), false);
}

template <class Pool>
void TWV_EffectManage::UpdatePool(Pool& pool, uint32_t& clock, uint32_t interval, int32_t perSpawn, uint32_t delay) {
  // At most perSpawn particles start per interval. The clock restarts only when one does, so with
  // a full pool it stays expired and the next slot to come free is filled on the following call.
  if (base::TickElapsedSince(interval, clock)) {
    int32_t spawned = 0;
    for (auto& p : pool) {
      if (p.Active) continue;
      p.Start(pictures_);
      p.Active = 1;
      clock = Now();
      if (++spawned >= perSpawn) break;
    }
  }
  // One tick count for the pool, read after the starts stamped theirs.
  const uint32_t now = Now();
  // Elapsed times are unsigned differences, so a tick count read before the starts could lie
  // behind a Stamp and wrap to a huge value, throwing the particle straight to its target.
  for (auto& p : pool) {
    if (!p.Active) continue;
    p.Update(now);
    // The delay counts from the particle's Stamp. For rain it is 450, which leaves time for the
    // frames shown after landing.
    if (p.Landed && base::TickCountElapsed(delay, p.Stamp, now)) p.Active = 0;
  }
}

namespace {

// The keyed particles of a pool as DrawRectTo draws each, with the pixels of
// their picture made ready once for a run of particles that share it: making
// them ready again in the same pass changes nothing.
class TKeyedRun {
 public:
  explicit TKeyedRun(TQo_CachePicDB& db) : db_(db) {}
  void Draw(const TParticle::TPlace& at) {
    // ready_ is needed besides picture_, because -1 is also the index a particle carries when it
    // has no picture. A failed load is remembered too, so it is not tried again for the next
    // particle with the same picture.
    if (!ready_ || at.Picture != picture_) {
      picture_ = at.Picture;
      ready_ = true;
      pixels_ = nullptr;
      if (db_.EnsurePixels(picture_)) pixels_ = &db_.Pics[static_cast<size_t>(picture_)];
      if (pixels_ && !pixels_->Pixels) pixels_ = nullptr;
    }
    const TDrawTarget& t = db_.DXDraw;
    if (!pixels_ || !t.Usable()) return;
    const Tqo_BmpMem& p = *pixels_;
    const TRect& src = at.Source;
    // The source is cut to the picture's real size, so a cell reaching past the strip reads no
    // pixels outside it.
    const TRect r{std::max(src.Left, 0), std::max(src.Top, 0), std::min(src.Right, p.Width),
                  std::min(src.Bottom, p.Height)};
    if (r.Left >= r.Right || r.Top >= r.Bottom) return;
    // The source pitch is Width * 2 because the pixels are 16 bits wide.
    BlitKeyed16(t.Width, t.Height, t.Pixels, p.Pixels.get(), t.Pitch, p.Width * 2, at.X, at.Y, r);
  }

 private:
  TQo_CachePicDB& db_;
  bool ready_ = false;
  int32_t picture_ = -1;
  const Tqo_BmpMem* pixels_ = nullptr;
};

}  // namespace

// A pool is of one kind, so one view and one tick count serve it all.
template <class Pool>
void TWV_EffectManage::DrawPool(Pool& pool, bool landed) {
  const TDrawingPart drawing;
  bool first = true;
  TPoint view;
  uint32_t now = 0;
  TKeyedRun keyed(pictures_);
  for (auto& p : pool) {
    if (!p.Active || (p.Landed != 0) != landed) continue;
    // The view and time are fetched at the first particle that qualifies, so a pool with nothing
    // to draw makes no such calls.
    if (first) {
      view = p.DrawView();
      if (p.Sways()) now = Now();
      first = false;
    }
    if (p.Keyed())
      keyed.Draw(p.Place(view, now));
    else
      p.Draw(pictures_, view, now);
  }
}

uint32_t TWV_EffectManage::BackdropTint(uint8_t Kind) const {
  // The tint can go under everything only if RunEffects draws nothing before it. Landed leaves of
  // kinds 1 and 11 come earlier and are darkened with the ground, so with them the answer is 0.
  if (!Runs(Kind, 3) || Runs(Kind, 1) || Runs(Kind, 11)) return 0;
  return MakeARGB(kRainTint[0], kRainTint[1], kRainTint[2], kRainTint[3]);
}

void TWV_EffectManage::RunEffects(uint8_t Kind) { RunEffects(Kind, false); }

void TWV_EffectManage::RunEffects(uint8_t Kind, bool BackdropTinted) {
  // Bubbles are only moved here; DrawEffects draws them above the actors.
  if (Runs(Kind, 12)) UpdatePool(Bubbles, BubbleClock, 200, 1, 50);
  if (Runs(Kind, 1)) {
    UpdatePool(Leaves, LeafClock, 900, 1, 0);
    DrawPool(Leaves, true);
  }
  if (Runs(Kind, 11)) {
    // Both leaf pools use LeafClock, so a start in one also restarts the 900 wait of the other.
    UpdatePool(Leaves2, LeafClock, 900, 1, 0);
    DrawPool(Leaves2, true);
  }
  if (Runs(Kind, 3)) {
    // Without this test a backdrop already drawn with the tint would be darkened twice.
    if (!BackdropTinted) Tint(kRainTint[0], kRainTint[1], kRainTint[2], kRainTint[3]);
    UpdatePool(Rain, RainClock, 30, 10, 450);
    DrawPool(Rain, true);
  }
  if (Runs(Kind, 5)) {
    UpdatePool(Stars, StarClock, 2000, 1, 0);
    DrawPool(Stars, true);
  }
}

void TWV_EffectManage::DrawEffects(uint8_t Kind) {
  if (Runs(Kind, 1)) DrawPool(Leaves, false);
  if (Runs(Kind, 11)) DrawPool(Leaves2, false);
  if (Runs(Kind, 12)) DrawPool(Bubbles, false);
  if (Kind == 8) Tint(175, 125, 125, 125);
  if (Kind == 7) Tint(125, 250, 125, 125);
  if (Kind == 9) {
    seams::Events& cut = base::Service<seams::Events>();
    if (cut.CutSceneStepInRange()) {
      const auto c = cut.CutSceneStepColour();
      Tint(c[0], c[1], c[2], c[3]);
    }
  }
  if (Runs(Kind, 3)) {
    DrawPool(Rain, false);
    // A flash covers the screen on about one call in forty (10 of 400) while it rains.
    if (platform::Random(400) < 10) Tint(200, 200, 200, 200);
  }
  seams::PlayerValues& values = base::Service<seams::PlayerValues>();
  // The winter event brings snow in music scenes whatever Kind was asked for.
  const bool winter = values.WinterEvent() && values.IsMusicScene(values.Scene());
  if (Kind == 2 || (Kind == 0 && SceneHasEffect(2, PlayerScene())) || winter) {
    UpdatePool(Snow, SnowClock, 500, 1, 0);
    DrawPool(Snow, false);
  }
  if (Runs(Kind, 10)) {
    UpdatePool(Steam, SteamClock, 200, 1, 50);
    DrawPool(Steam, false);
  }
  if (Runs(Kind, 5)) {
    // The stars use the same StarClock as in RunEffects, so both passes together still start one
    // per interval.
    UpdatePool(Stars, StarClock, 2000, 1, 0);
    DrawPool(Stars, false);
  }
}

void TWV_EffectManage::AddDrop(int32_t GroundItem, int32_t X, int32_t Y) {
  // The first free slot up to DropLimit is taken. When none is free, or the limit is still 0, the
  // request is dropped without notice.
  for (int32_t slot = 1; slot <= DropLimit; ++slot) {
    std::unique_ptr<TBribe>& drop = Drops[static_cast<size_t>(slot - 1)];
    if (drop) continue;
    drop = std::make_unique<TBribe>(DropKind, GroundItem);
    drop->Start(pictures_, X, Y);
    ++DropCount;
    return;
  }
}

void TWV_EffectManage::RunDrops() {
  if (DropCount <= 0) return;
  // Only one waiting drop is released per call, so drops added together set off one after another.
  for (int32_t slot = 1; slot <= DropLimit; ++slot) {
    TBribe* drop = Drops[static_cast<size_t>(slot - 1)].get();
    if (drop && !drop->Active) {
      drop->Active = 1;
      break;
    }
  }
  for (int32_t slot = 1; slot <= DropLimit; ++slot) {
    TBribe* drop = Drops[static_cast<size_t>(slot - 1)].get();
    if (!drop || !drop->Active) continue;
    drop->Update();
    if (!drop->Landed) continue;
    // This is repeated on each call from landing until removal. The landed drop is no longer
    // drawn, as the ground item takes its place.
    base::Service<seams::Items>().ShowGroundItem(drop->GroundItem);
    // RemoveDrop deletes the object that drop points to, so it has to stay the last use in this
    // pass.
    if (base::TickElapsedSince(kDropRemoveDelay, drop->Stamp)) RemoveDrop(slot);
  }
  for (auto& drop : Drops)
    if (drop && drop->Active && !drop->Landed) drop->Draw(pictures_);
}

void TWV_EffectManage::RemoveDrop(int32_t Slot) {
  if (Slot < 1 || Slot > kDropSlots) return;
  std::unique_ptr<TBribe>& drop = Drops[static_cast<size_t>(Slot - 1)];
  // DropCount goes down only for a filled slot, so it stays equal to the number of drops held and
  // RunDrops can rely on it to return early.
  if (!drop) return;
  drop.reset();
  --DropCount;
}

void TWV_EffectManage::ClearDrops() {
  // This covers the full array and not just DropLimit, so drops above a limit lowered later are
  // cleared as well.
  for (int32_t slot = 1; slot <= kDropSlots; ++slot) RemoveDrop(slot);
}

}  // namespace media
