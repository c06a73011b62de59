// The timed effects drawn over the local player: the aura of 23/38, the
// teleport of the GPS window and the warp of the transmission window (each
// sends its request at the end of its first phase), the fight light and the
// two countdown numbers.
#include <memory>

#include "actors/sprite_world.h"
#include "base/service.h"
#include "base/time_utils.h"
#include "gamedb/game_tables.h"
#include "media/effects/effect_objects.h"
#include "media/effects/frame_lights.h"
#include "media/effects/number_sprites.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "player/player.h"
#include "player/scene/effect_sprites.h"
#include "seams/minigames.h"
#include "seams/navigation.h"

namespace player {
namespace {

constexpr uint32_t kAuraMs = 60000;
constexpr uint32_t kFirstPhaseMs = 1500;  // until the request is sent
constexpr uint32_t kWholeEffectMs = 6000;
constexpr uint32_t kHiddenFromMs = 900, kHiddenUntilMs = 4800;
constexpr int32_t kSpriteLift = 5, kTeleportLift = 15, kWarpDrop = 50;
constexpr uint8_t kGpsArrive = 2;  // 74/2
constexpr TPoint kCastleCountAt{400, 50}, kNewYearCountAt{400, 250};
constexpr int32_t kCastleCountLayout = 3, kNewYearCountLayout = 6;

uint32_t Now() { return platform::GetClock().TickCount(); }
bool Elapsed(uint32_t ms, uint32_t since) { return base::TickCountElapsed(ms, since, Now()); }

// The sprite, made on its first start; none without pictures.
media::TLight* Made(std::unique_ptr<media::TLight>& light, media::TQo_CachePicDB* pictures) {
  if (!light && pictures) light = std::make_unique<media::TLight>(*pictures);
  return light.get();
}

void DrawNumber(TPoint at, int32_t value, const char* style, int32_t layout) {
  if (media::TDrawNumber* numbers = media::EffectObjects().Numbers)
    numbers->DrawNumberByName(at.X, at.Y, value, style, layout, true, true);
}

}  // namespace

void TPlayer::StartAura() {
  if (!AuraActive) {
    AuraActive = true;
    AuraStartTick = Now();
    AuraDuration = kAuraMs;
  } else {
    AuraDuration += kAuraMs;
  }
  if (media::TLight* light = Made(AuraLight, Pictures()))
    StartSprite(*light, kAuraSprite, ScreenX, ScreenY - kSpriteLift);
}

void TPlayer::DrawTimedAura() {
  if (!AuraActive) return;
  if (AuraLight) {
    DrawSpriteAt(*AuraLight, ScreenX, ScreenY - kSpriteLift);
    // The 16 frames repeat for as long as the aura lasts.
    if (!Runs(AuraLight)) StartSprite(*AuraLight, kAuraSprite, ScreenX, ScreenY - kSpriteLift);
  }
  if (Elapsed(AuraDuration, AuraStartTick)) {
    AuraActive = false;
    AuraLight.reset();
  }
}

void TPlayer::BeginTeleportEffect(bool arrival) {
  TeleportPending = true;
  if (!TeleportEffectOn) {
    TeleportEffectOn = true;
    TeleportStartTick = Now();
    TeleportDuration = kFirstPhaseMs;
  }
  TeleportArrival = arrival;
  if (media::TLight* light = Made(TeleportLight, Pictures())) StartSprite(*light, kTeleportSprite, ScreenX, ScreenY);
}

void TPlayer::DrawTeleportEffect() {
  if (!TeleportEffectOn) return;
  if (TeleportLight) DrawSpriteAt(*TeleportLight, ScreenX, ScreenY - kTeleportLift);
  if (TeleportArrival) {
    TeleportDuration = kWholeEffectMs;
    TeleportPending = !Elapsed(kHiddenUntilMs, TeleportStartTick);
  } else {
    TeleportPending = Elapsed(kHiddenFromMs, TeleportStartTick);
  }
  if (!Elapsed(TeleportDuration, TeleportStartTick)) return;
  if (TeleportPending) {
    net::FConnect().SendMsg(net::MsgGps, kGpsArrive, 0);
    BeginTeleportEffect(true);
  } else {
    TeleportArrival = false;
    TeleportEffectOn = false;
    TeleportLight.reset();
  }
}

void TPlayer::BeginWarpEffect() {
  WarpHidden = true;
  if (!WarpEffectOn) {
    WarpEffectOn = true;
    WarpStartTick = Now();
    WarpDuration = kFirstPhaseMs;
  }
  const bool sent = base::Service<seams::Navigation>().TeleporterUsed();
  if (media::TLight* light = Made(WarpLight, Pictures()))
    StartSprite(*light, sent ? kWarpInSprite : kWarpOutSprite, ScreenX, ScreenY - kSpriteLift);
}

void TPlayer::DrawWarpEffect() {
  if (!WarpEffectOn) return;
  if (WarpLight) DrawSpriteAt(*WarpLight, ScreenX, ScreenY + kWarpDrop);
  seams::Navigation& transmission = base::Service<seams::Navigation>();
  if (transmission.TeleporterUsed()) {
    WarpDuration = kWholeEffectMs;
    WarpHidden = !Elapsed(kHiddenUntilMs, WarpStartTick);
  } else {
    WarpHidden = Elapsed(kHiddenFromMs, WarpStartTick);
  }
  if (!Elapsed(WarpDuration, WarpStartTick)) return;
  if (WarpHidden) {
    // The destination goes out only while the ridden vehicle is still of the
    // kind the window was opened for; the effect plays on either way.
    const gamedb::TGameTables* tables = actors::Tables();
    const int32_t fuel = tables ? tables->Item.FuelIndexOf(VehicleItemId) : 0;
    if (fuel == transmission.TeleporterFuelKind())
      net::FConnect().SendMsg(net::MsgContest, transmission.TransmissionDestination(), 0);
    transmission.SetTeleporterUsed();
    BeginWarpEffect();
  } else {
    transmission.ClearTeleporterUsed();
    WarpEffectOn = false;
    WarpLight.reset();
  }
}

void TPlayer::DrawFightLight() {
  if (FightLight) FightLight->Draw(ScreenX, ScreenY);
}

// The castle countdown; its flag and count are the person's castle fields.
void TPlayer::DrawCountdown() {
  if (!CastleFlag) return;
  if (CastleValue <= 0) {
    CastleFlag = 0;
    CastleValue = 0;
    return;
  }
  DrawNumber(kCastleCountAt, CastleValue, "Num_White5_1", kCastleCountLayout);
}

// The New-Year countdown; its flag and count are the person's countdown fields.
void TPlayer::DrawNewYearCountdown() {
  if (!CountdownOn || FightState != 0 || base::Service<seams::MiniGames>().MiniGameRunning()) return;
  if (CountdownValue < 1 || CountdownValue > 9) return;
  DrawNumber(kNewYearCountAt, static_cast<int32_t>(CountdownValue), "Num_YellowRed10_3", kNewYearCountLayout);
}

}  // namespace player
