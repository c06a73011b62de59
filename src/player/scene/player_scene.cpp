// TPlayer.DrawInScene: the local player's step of the scene draw. It leaves
// a seat the player has walked out of, bobs and shades the player in the
// water scenes, draws the figure and then the timed effects over it.
#include "actors/dress/equip_layers.h"
#include "base/service.h"
#include "base/vehicles.h"
#include "gamedb/rules/rule_predicates.h"
#include "net/control_fields.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "player/player.h"
#include "player/scene/scene_rules.h"
#include "seams/housing_utensils.h"
#include "seams/shell.h"

namespace player {
namespace {

constexpr uint16_t kPlayerSceneBathScene = 11099;  // bobs without the listed scenes' shade
constexpr uint8_t kLeaveSeat = 56;                 // 23/56
constexpr int32_t kPlayerScenePlainShade = 100;
constexpr int32_t kShadedFrom = 0, kPlayerSceneShadedTo = 1000;  // screen y
constexpr int32_t kPlayerSceneDrawnBelow = 100;                  // screen y the figure is drawn under
constexpr uint8_t kPlayerSceneHoverClass = 3;                    // vehicles that float above the water
constexpr std::size_t kHandSlot = 12;

// The figure holding the item of extra slot 12.
void DrawHandFigure(actors::THuman& p) { p.DrawHandItem(); }

bool PlayerSceneRidesHoverVehicle(const actors::THuman& p) {
  return base::VehicleKindClass(base::ItemToVehicleKind(p.VehicleItemId)) == kPlayerSceneHoverClass;
}

}  // namespace

void TPlayer::DrawInScene() {
  if (Shown == 0) return;
  LeaveSeatOutsideArea();
  DrawInWater();
  TickNpcRest();
  TickCountdown();
  WanderStep();
  TickTimedEffects();
  TickCityMapHold();
  DrawOwnFigure();
  DrawWarpEffect();
  DrawTeleportEffect();
  DrawTimedAura();
  TickLeavingFigure();
  TickArrivingFigure();
  DrawFightLight();
  DrawCountdown();
}

void TPlayer::LeaveSeatOutsideArea() {
  if (PlayerUtensilInUse == 0) return;
  const seams::HousingUtensils::UtensilArea seat =
      base::Service<seams::HousingUtensils>().UtensilAreaOf(PlayerUtensilInUse);
  if (InSeatArea({seat.X, seat.Y}, seat.Width, seat.Height, {MapX, MapY})) return;
  Seated = 0;
  LeaveBath();
  // The stand-up body names the seat, so it is sent before the ids go.
  net::FConnect().SendMsg(net::MsgItem, kLeaveSeat, 0);
  PlayerUtensilInUse = 0;
  WorkUtensilNo = 0;  // UtensilInUse
}

void TPlayer::DrawInWater() {
  const bool listed = gamedb::IsListedSceneUsable(SceneNo, false, false);
  if (!listed && SceneNo != kPlayerSceneBathScene) return;
  seams::MainForm& form = base::Service<seams::MainForm>();
  if (const net::ControlFields* control = form.Control(); control && control->RecvHold == 1) {
    DrawScale = kPlayerScenePlainShade;
    return;
  }
  const bool hovers = PlayerSceneRidesHoverVehicle(*this);
  if (!hovers) StepFloatOffset(*this, platform::GetClock().TickCount());
  const int32_t y = ScreenY;
  if (!listed) {
    ScreenY += FloatOffset;
    DrawHandFigure(*this);
    ScreenY = y;
    return;
  }
  if (y >= kShadedFrom && y <= kPlayerSceneShadedTo) DrawScale = DepthShade(y, form.ScreenHeight());
  if (hovers) {
    if (y > kPlayerSceneDrawnBelow) UpdateOverlay();
    return;
  }
  ScreenY += FloatOffset;
  if (ScreenY > kPlayerSceneDrawnBelow && !WarpHidden) DrawHandFigure(*this);
  ScreenY = y;
}

void TPlayer::DrawOwnFigure() {
  if (SceneNo == kPlayerSceneBathScene || WarpHidden || gamedb::IsListedSceneUsable(SceneNo, true, false)) return;
  if (Swimming != 0 && ExtraEquip[kHandSlot].ItemId != 0) {
    // Swimming with a hand item: the plain figure in the held-item action,
    // without its signs.
    const uint8_t kept = ActionRow;
    gamedb::SubstituteAction(ActionRow, FrameNo);
    actors::TDrawArgs args;
    args.SceneFlag = 1;
    args.Mode = 1;
    args.Alpha = 255;
    args.FrameOverride = 255;
    DrawFigure(args);
    ActionRow = kept;
    return;
  }
  UpdateOverlay();
}

}  // namespace player
