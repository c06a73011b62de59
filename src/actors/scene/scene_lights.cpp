// THumManage's lights of the scene: the effect at NPC 38010, the camp light
// over the camping player, the guest-war icon and the fireworks of 23/54.
#include <string>

#include "actors/hum_manage.h"
#include "base/service.h"
#include "media/effects/light.h"
#include "media/pictures/database/picture_database.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "platform/system/random.h"
#include "seams/player_values.h"
#include "world/map_object.h"

namespace actors {
namespace {

// Plays short picture-strip lights over the scene. The Start methods prepare a light from the
// picture database and do nothing without one; the Draw methods advance what is running and are
// meant to be called each frame. The NPC effect and the fireworks keep map coordinates and take
// the view offset off at each draw, so they scroll with the ground, while the partner-join light
// keeps the screen position it was given. A finished light is known by its cleared id, on which
// DrawNpcEffect and DrawFireworks release theirs.
constexpr int32_t kNpcEffect = 10016, kRocket = 10248, kFlash = 10001;
// A rocket that ends with its counter above 76 is restarted and the counter drops by one: the ends
// at 80, 79, 78 and 77 restart it, the end at 76 removes it. One firework so plays its rocket five
// times.
constexpr uint8_t kRocketCounter = 80, kLastBurst = 76;
constexpr int32_t kRocketShift = 6, kFlashDrop = 87, kBurstSpread = 50;
// Two lights a point: a long 23/54 is cut here rather than grown without end.
constexpr std::size_t kMaxFireworks = 200;
constexpr TPoint kGuestWarIconAt{376, 277};

// Frame strips of the numbered effects: frames one below the other, played once.
media::TLightSettings Once(int32_t interval, uint8_t frames, int32_t x, int32_t y) {
  media::TLightSettings s;
  s.Interval = interval;
  s.FirstFrame = 1;
  s.LastFrame = frames;
  s.FrameRows = frames;
  s.Mode = 2;
  s.X = x;
  s.Y = y;
  return s;
}
media::TLightSettings RocketAt(int32_t x, int32_t y) { return Once(60, 10, x, y); }
media::TLightSettings FlashAt(int32_t x, int32_t y) { return Once(60, 8, x, y); }

// A light of mode 2 has ended once its id is cleared.
bool Ended(const media::TLight& light) { return light.Id == 0; }

}  // namespace

void THumManage::StartNpcEffect(int32_t mapX, int32_t mapY) {
  media::TQo_CachePicDB* pictures = Pictures();
  if (!pictures) return;
  const world::TMap* map = Map();
  const TPoint view = map ? TPoint{map->ViewX, map->ViewY} : TPoint{};
  NpcEffectOn = true;
  NpcEffectTick = platform::GetClock().TickCount();
  NpcEffectX = mapX, NpcEffectY = mapY;
  // An effect still running is restarted in the same light object, so there is one NPC effect at a
  // time and the newest place wins.
  if (!NpcEffectLight) NpcEffectLight = std::make_unique<media::TLight>(*pictures);
  NpcEffectLight->StartByNumber(kNpcEffect, Once(100, 12, mapX - view.X, mapY - view.Y));
}

void THumManage::DrawNpcEffect() {
  if (!NpcEffectOn || !NpcEffectLight) return;
  const world::TMap* map = Map();
  const TPoint view = map ? TPoint{map->ViewX, map->ViewY} : TPoint{};
  NpcEffectLight->X = NpcEffectX - view.X;
  NpcEffectLight->Y = NpcEffectY - view.Y;
  NpcEffectLight->Draw(false);
  // Tested after Draw, so an effect whose id is cleared by this draw is released in the same frame
  // and the next call returns at once.
  if (!Ended(*NpcEffectLight)) return;
  NpcEffectOn = false;
  NpcEffectLight.reset();
}

void THumManage::StartPartnerJoinLight(int32_t screenX, int32_t screenY) {
  media::TQo_CachePicDB* pictures = Pictures();
  if (!pictures) return;
  media::TLightSettings s = Once(40, 15, screenX, screenY);
  s.Level = 40;
  s.YOffset = 50;
  s.Speed = 0.36;
  if (!PartnerJoinLight) PartnerJoinLight = std::make_unique<media::TLight>(*pictures);
  PartnerJoinLight->StartByNumber(kFlash, s);
}

void THumManage::DrawPartnerJoinLight() {
  // The light object is kept after its end for the next join, so the cleared id, not a null
  // pointer, is what stops the drawing.
  if (!PartnerJoinLight || Ended(*PartnerJoinLight)) return;
  PartnerJoinLight->Draw(false);
}

void THumManage::DrawCampLight() {
  media::TQo_CachePicDB* pictures = Pictures();
  if (!pictures || !base::Service<seams::PlayerValues>().Camping()) return;
  // Created and started on the first camping frame, then kept: when camping stops it is merely not
  // drawn, and a later camp goes on with the same light.
  if (!CampLight) {
    CampLight = std::make_unique<media::TLight>(*pictures);
    media::TLightSettings s;
    s.Interval = 100;
    s.FirstFrame = s.LastFrame = s.FrameRows = 1;
    s.Loop = 1;
    CampLight->Start("Camp", s);
  }
  const THuman& local = LocalPlayer();
  CampLight->X = local.ScreenX;
  CampLight->Y = local.ScreenY;
  CampLight->Draw(false);
}

void THumManage::DrawGuestWarIcon() {
  media::TQo_CachePicDB* pictures = Pictures();
  seams::PlayerValues& values = base::Service<seams::PlayerValues>();
  if (!pictures || values.GuestWar() == 0 || values.PlayerInFight()) return;
  const int32_t icon = pictures->GetPicIndex("icon_GuestWar");
  // A negative index means the picture was not found, and the icon is left out.
  if (icon >= 0) pictures->Draw(icon, kGuestWarIconAt.X, kGuestWarIconAt.Y, 1, 0);
}

void THumManage::StartFirework(int32_t x, int32_t y) {
  media::TQo_CachePicDB* pictures = Pictures();
  if (!pictures) return;
  // Rocket and flash are added together or not at all: with 198 entries the pair still fits, with
  // 199 it is dropped.
  if (Fireworks.size() + 2 > kMaxFireworks) {
    platform::LogWarning("23/54: firework at " + std::to_string(x) + "," + std::to_string(y) + " dropped, list full");
    return;
  }
  TFirework rocket{std::make_unique<media::TLight>(*pictures), true, kRocketCounter, x + kRocketShift, y};
  // The light starts with map coordinates here; DrawFireworks puts in the screen position before
  // the first Draw.
  rocket.Light->StartByNumber(kRocket, RocketAt(rocket.MapX, rocket.MapY));
  TFirework flash{std::make_unique<media::TLight>(*pictures), false, 0, x, y + kFlashDrop};
  flash.Light->StartByNumber(kFlash, FlashAt(flash.MapX, flash.MapY));
  Fireworks.push_back(std::move(rocket));
  Fireworks.push_back(std::move(flash));
}

void THumManage::DrawFireworks() {
  media::TQo_CachePicDB* pictures = Pictures();
  const world::TMap* map = Map();
  const TPoint view = map ? TPoint{map->ViewX, map->ViewY} : TPoint{};
  // Walking from the end keeps the index valid: an erase moves only entries already handled, and a
  // flash appended below is first drawn in the next frame.
  for (std::size_t i = Fireworks.size(); i-- > 0;) {
    TFirework& f = Fireworks[i];
    f.Light->X = f.MapX - view.X;
    f.Light->Y = f.MapY - view.Y;
    f.Light->Draw(false);
    if (!Ended(*f.Light)) continue;
    // Flashes play once. Without a picture database a rocket cannot burst again either, so it goes
    // as well.
    if (!f.Rocket || f.Counter <= kLastBurst || !pictures) {
      Fireworks.erase(Fireworks.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // The rocket bursts again nearby, with a flash under it.
    const int32_t r1 = platform::Random(kBurstSpread), r2 = platform::Random(kBurstSpread);
    const int32_t r3 = platform::Random(kBurstSpread), r4 = platform::Random(kBurstSpread);
    --f.Counter;
    // The difference of two draws lets the burst move either way. The shift adds to the last
    // place, so the rocket wanders from burst to burst.
    f.MapX += r1 - r2;
    f.MapY += r3 - r4;
    f.Light->StartByNumber(kRocket, RocketAt(f.MapX - view.X, f.MapY - view.Y));
    // With the list full the rocket still bursts, but without a new flash.
    if (Fireworks.size() >= kMaxFireworks) continue;
    // Taking the rocket shift off again keeps the flash placed as in StartFirework: 6 left of the
    // rocket and 87 below it. The push_back that follows may move the entries, so f must not be
    // used after it.
    TFirework flash{std::make_unique<media::TLight>(*pictures), false, 0, f.MapX - kRocketShift, f.MapY + kFlashDrop};
    flash.Light->StartByNumber(kFlash, FlashAt(flash.MapX - view.X, flash.MapY - view.Y));
    Fireworks.push_back(std::move(flash));
  }
}

}  // namespace actors
