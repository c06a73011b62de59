// The rocket firework of 23/148 over any player-like person, drawn with the
// person every frame: the rocket rises from above the person's head, then
// bursts; the local player's firework items are refused while its own runs.
#include <memory>
#include <string>

#include "actors/hum_manage.h"
#include "base/service.h"
#include "media/sound/sound_system.h"
#include "platform/system/clock.h"
#include "player/player.h"
#include "player/scene/effect_sprites.h"
#include "world/world_objects.h"

namespace player {
namespace {

constexpr int32_t kRocketLift = 5;        // the sprites start 5 px above the person
constexpr int32_t kRocketAboveHead = 50;  // map pixels
constexpr int32_t kRiseStep = 3;
constexpr int32_t kTrailDrop = 2;
constexpr int32_t kLowBurstDrop = 100;
constexpr uint32_t kRiseGiveUpMs = 2800;
constexpr uint32_t kLaunchStepMs = 200;
constexpr uint32_t kLateLaunchSteps = 7;  // first drawn 1400 ms or more after the start: no rise
constexpr const char* kLaunchSound = "Sound\\SEB0077.wav";
constexpr const char* kBurstSound = "Sound\\SEB0051.wav";

// The burst picture of a kind and burst byte; empty: no burst.
std::string BurstPicture(uint8_t kind, uint8_t burst) {
  if (kind != 1) return "S40001";
  switch (burst) {
    case 1:
    case 4:
      return "S40004";
    case 2:
      return "S40002";
    case 3:
      return "S40003";
    default:
      return {};
  }
}

void Make(std::unique_ptr<media::TLight>& light, media::TQo_CachePicDB& pictures) {
  if (!light) light = std::make_unique<media::TLight>(pictures);
}

void PlaySound(const char* path) { media::PlaySoundEffect(path); }

// Any firework's end frees the local player's firework items, whoever's it was.
void FreeFireworkItems(TBasePlayer& person) {
  person.FireworkInUse = false;
  actors::THumManage* people = actors::HumManage();
  if (auto* local = people ? AsPlayer(&people->LocalPlayer()) : nullptr) local->FireworkInUse = false;
}

}  // namespace

void TBasePlayer::StartRocketFirework(uint8_t kind, uint8_t burst) {
  RocketOn = true;
  const std::string picture = BurstPicture(kind, burst);
  RocketBurstOffset = kind == 1 ? 0 : kLowBurstDrop;
  if (media::TQo_CachePicDB* pictures = Pictures()) {
    Make(RocketLight, *pictures);
    Make(RocketTrailLight, *pictures);
    Make(RocketBurstLight, *pictures);
    StartSprite(*RocketLight, kRocketSprite, ScreenX, ScreenY - kRocketLift);
    StartSprite(*RocketTrailLight, kRocketTrailSprite, ScreenX, ScreenY - kRocketLift);
    if (!picture.empty()) StartSprite(*RocketBurstLight, kBurstSprite, ScreenX, ScreenY - kRocketLift, picture);
  }
  RocketX = MapX;
  RocketY = MapY - kRocketAboveHead;
}

void TBasePlayer::DrawRocketFirework() {
  if (!RocketOn) return;
  const uint32_t elapsed = platform::GetClock().TickCount() - static_cast<uint32_t>(RocketStartTime);
  if (Runs(RocketLight) && elapsed > kRiseGiveUpMs) {
    // The sprites stay for the next start.
    RocketOn = false;
    RocketBurstShown = false;
    FreeFireworkItems(*this);
    return;
  }
  if (RocketLight && RocketLight->FrameOffset == 0 && !RocketBurstShown) {
    const uint32_t steps = elapsed > kLaunchStepMs ? elapsed / kLaunchStepMs : 0;
    if (steps < kLateLaunchSteps) {
      PlaySound(kLaunchSound);
    } else {
      RocketLight->Id = 0;  // seen too late to rise: straight to the burst
      RocketLight->Mode = 0;
    }
    RocketBurstShown = true;
  }
  const TPoint view = world::CurrentViewOrigin();
  if (Runs(RocketLight)) {
    RocketY -= kRiseStep;
    DrawSpriteAt(*RocketLight, RocketX - view.X, RocketY - view.Y);
    if (RocketTrailLight) DrawSpriteAt(*RocketTrailLight, RocketX - view.X, RocketY - view.Y + kTrailDrop);
  }
  if (!Runs(RocketLight) && RocketBurstLight) {
    if (RocketBurstLight->FrameOffset == 1) PlaySound(kBurstSound);
    DrawSpriteAt(*RocketBurstLight, RocketX - view.X, RocketY + RocketBurstOffset - view.Y);
  }
  if (!Runs(RocketBurstLight)) {
    RocketLight.reset();
    RocketTrailLight.reset();
    RocketBurstLight.reset();
    RocketOn = false;
    RocketBurstShown = false;
    FreeFireworkItems(*this);
  }
}

void TPlayer::RevRocketFirework(actors::THumManage* others, uint32_t id, uint8_t kind, uint8_t burst) {
  const uint32_t now = platform::GetClock().TickCount();
  if (id == static_cast<uint32_t>(Id)) {
    StartRocketFirework(kind, burst);
    FireworkInUse = true;
    RocketStartTime = now;
    return;
  }
  if (!others) return;
  if (auto* other = AsBasePlayer(others->Player(others->FindPlayerSlot(static_cast<int32_t>(id))))) {
    other->StartRocketFirework(kind, burst);
    other->RocketStartTime = now;
  }
}

}  // namespace player
