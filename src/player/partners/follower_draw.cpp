/*
 * Puts a follower on its owner's trail and draws it in the scene. DrawFollowNpc collects the
 * owner's and the local player's state once through ViewOf, and the hiding rules read that view to
 * decide first on the word and then on the figure. In the water scenes FloatInWater runs before
 * the figure and may tilt the follower's screen point and change its scale. The figure follows in
 * its robot, mounted or plain form, and the saved screen point is put back at the end, so changes
 * to it last for one draw only.
 */
#include "player/partners/follower_draw.h"

#include <algorithm>

#include "actors/dress/robot_form.h"
#include "actors/hum_manage.h"
#include "actors/persons/follower_rules.h"
#include "actors/sprite_world.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/rule_predicates.h"
#include "net/control_fields.h"
#include "platform/system/clock.h"
#include "player/partners/horse.h"
#include "player/player.h"
#include "player/scene/scene_rules.h"
#include "seams/housing_utensils.h"
#include "seams/hud_settings.h"
#include "seams/shell.h"

namespace player {
namespace {

constexpr uint16_t kBathScene = 11099;
constexpr uint16_t kWorkItem = 39105;  // a work utensil besides the type-108 items
constexpr uint8_t kShoreGround = 2;
constexpr uint8_t kStoppedState = 1;  // the control block's state byte that stills the bobbing
constexpr int32_t kPlainShade = 100;
constexpr int32_t kShadedTo = 1000;
constexpr int32_t kDrawnBelow = 100;
constexpr std::size_t kHandSlot = 12;

// The work item is tested before the tables are asked, so it counts even when no tables are
// loaded; any other item without tables gives false.
bool UtensilHoldsWork(uint16_t utensilId) {
  if (utensilId == 0) return false;
  const uint16_t item = base::Service<seams::HousingUtensils>().UtensilAreaOf(utensilId).ItemId;
  if (item == kWorkItem) return true;
  const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
  return item != 0 && tables && tables->Item.LevelIfType108(item) != 0;
}

// The follower's own flag or a match with the owner's ride figure is enough. The test for Id 0
// keeps an empty follower from matching a ride figure whose Id is also 0.
bool RidesThis(const TBasePlayer& owner, const actors::TFollowNpc& f) {
  return f.Mounted != 0 || (owner.RideFigure && f.Id != 0 && owner.RideFigure->Id == f.Id);
}

// What the hiding rules read. SiegeScene stays false: the castle's siege-scene
// test holds for no scene, so its clauses never hide a follower or its name.
actors::TFollowerView ViewOf(const TPlayer& local, TBasePlayer& owner, const actors::TFollowNpc& f, bool others,
                             bool working) {
  actors::TFollowerView v;
  v.OthersFollower = others;
  v.WorkingPartner = working;
  v.Terrain = owner.Terrain;
  v.VehicleState = owner.VehicleState;
  v.FightState = owner.FightState;
  v.Swimming = owner.IsSwimming();
  v.UsingUtensil = owner.UsingUtensil != 0;
  v.UtensilHoldsWork = UtensilHoldsWork(owner.WorkUtensilNo);
  v.Busy = owner.ItemStallOpen || owner.PartnerStallOpen || owner.UtensilStallOpen;
  v.SpecialFigure1 = owner.SpecialFigure1;
  v.SpecialFigure2 = owner.SpecialFigure2;
  v.RidesThis = RidesThis(owner, f);
  // The scene is the local player's, since he is the one looking on, while the terrain and the
  // vehicle and fight states above come from the owner.
  v.Scene = local.SceneNo;
  v.ShowOthersPartners = base::Service<seams::HudSettings>().HumInfo3() != 0;
  v.ShortMemory = actors::SpriteWorld().MemoryMode() == 2;
  v.ShowOwnPartners = base::Service<seams::HudSettings>().HumInfo1() != 0;
  v.ShowOthersNames = base::Service<seams::HudSettings>().HumInfo2() != 0;
  v.Windowed = base::Service<seams::MainForm>().DisplayMode() == 2;
  return v;
}

// The bobbing and the depth shade of the water scenes, and the hand item
// drawn raised by the float offset.
void FloatInWater(const TPlayer& local, bool ownerSwims, bool others, actors::TFollowNpc& f) {
  const net::ControlFields* control = base::Service<seams::MainForm>().Control();
  // Bobbing needs the local player and the owner to agree on swimming, both in or both out.
  // Otherwise the scale goes back to 100, because a shade set by an earlier draw would stay on the
  // follower.
  if (local.IsSwimming() != ownerSwims || (control && control->SceneState == kStoppedState)) {
    f.DrawScale = kPlainShade;
    return;
  }
  StepFloatOffset(f, platform::GetClock().TickCount());
  const bool bath = local.SceneNo == kBathScene;
  if (others) {
    const TPoint tilted = gamedb::PerspectivePoint({f.ScreenX, f.ScreenY});
    f.ScreenX = tilted.X;
    f.ScreenY = tilted.Y;
  }
  // The scale grows with the height on screen: ScreenY 0 gives 35, 325 gives 100 and 1000 gives
  // 235. It is taken before the float offset is added, so the bobbing does not make it flicker;
  // outside 0..1000 the last scale stays.
  if (!bath && f.ScreenY >= 0 && f.ScreenY <= kShadedTo) f.DrawScale = f.ScreenY / 5 + 35;
  f.ScreenY += f.FloatOffset;
  // The bath asks only for Shown. Elsewhere the raised point must lie below 100, so 100 itself
  // fails, and a swimming follower counts even when Shown is 0.
  const bool drawn = bath ? f.Shown != 0 : f.ScreenY > kDrawnBelow && (f.Shown != 0 || f.IsSwimming());
  if (drawn) f.DrawHandItem();
  // Only the hand item is drawn raised; the offset comes off again before the figure is drawn.
  f.ScreenY -= f.FloatOffset;
}

// The figure, or the mount under its rider. The plain draw passes extra 0 and
// alpha 255, as every caller of the person draw does.
void DrawPlainFigure(TBasePlayer& owner, actors::TFollowNpc& f) {
  // The mount is drawn only for the very follower in the ridden row, compared by address; another
  // follower with Mounted set gets the plain draw.
  if (f.Mounted && owner.Horse && owner.PartnerFollower(owner.Horse->Row) == &f) {
    owner.Horse->Draw(owner, f);
    return;
  }
  f.Draw(1, 1, 0, 255);
}

// Rows count from 1, so 0 can stand for a follower that is in none of the owner's rows.
int32_t RowOf(TBasePlayer& owner, const actors::TFollowNpc& f) {
  for (int32_t row = 1; row < kFollowerRows; ++row)
    if (owner.PartnerFollower(row) == &f) return row;
  return 0;
}

}  // namespace

void PlaceFollowerAtOwner(TBasePlayer& owner, actors::TFollowNpc& f) {
  // A PartnerNo past the end takes the last trail point: with four points, number 9 reads index 3.
  // The trail must hold at least one point.
  const TPoint p = owner.Trail[std::min<std::size_t>(f.PartnerNo, owner.Trail.size() - 1)];
  // Position, target and route get the same point, so no older walk goes on from the new place.
  f.MapX = f.TargetX = f.RouteX = p.X;
  f.MapY = f.TargetY = f.RouteY = p.Y;
  f.SetSpeed(owner.Speed);
  f.LastMoveTick = platform::GetClock().TickCount();
  f.ActionRow = f.FacingTo(p.X, p.Y, owner.MapX, owner.MapY);
  // Shown is only ever cleared here; a follower of an owner without a party keeps the value it
  // had.
  if (owner.TeamState != 0) f.Shown = 0;
}

void PlaceFollowerAtOwner(actors::TFollowNpc& f) {
  actors::THumManage* m = actors::HumManage();
  if (!m) return;
  actors::THuman* owner = f.OwnerSlot == 0 ? &m->LocalPlayer() : m->Player(f.OwnerSlot);
  if (auto* player = AsBasePlayer(owner)) PlaceFollowerAtOwner(*player, f);
}

// The working flag is passed as false, so the information is judged without regard to the
// partner's work.
bool FollowerInfoShown(const TPlayer& local, TBasePlayer& owner, const actors::TFollowNpc& f) {
  return !actors::FollowerInfoHidden(ViewOf(local, owner, f, &owner != &local, false));
}

void DrawFollowNpc(TPlayer& local, TBasePlayer& owner, actors::TFollowNpc& f) {
  const bool others = &owner != &local;
  // WorkingPartnerId 0 means nobody works, and the owner test keeps a follower of the same Id that
  // belongs to another player from matching.
  const bool working = !others && local.WorkingPartnerId != 0 && f.OwnerId == static_cast<uint32_t>(local.Id) &&
                       static_cast<uint32_t>(f.Id) == local.WorkingPartnerId;
  const actors::TFollowerView v = ViewOf(local, owner, f, others, working);
  // The order matters: a hidden word ends the whole draw, while a hidden figure still leaves the
  // word on screen. Either return also skips the working partner's panel.
  if (actors::FloatWordHidden(v)) return;
  f.DrawFloatWord();
  if (actors::FollowerHidden(v)) return;

  const bool ownerSwims = owner.IsSwimming(), ownerInWater = owner.Swimming != 0;
  const uint16_t scene = local.SceneNo;
  // The tilted point is drawn at, never kept: a frame without a tick would
  // tilt it again.
  const TPoint screen{f.ScreenX, f.ScreenY};
  if (gamedb::IsListedSceneUsable(scene, false, false) || scene == kBathScene)
    FloatInWater(local, ownerSwims, others, f);

  if (f.Terrain != kShoreGround && f.Shown && scene != kBathScene) {
    if (!gamedb::IsListedSceneUsable(scene, true, true)) {
      if (ownerInWater && f.ExtraEquip[kHandSlot].ItemId != 0 && !working) {
        // FightRow serves as the scratch place for ActionRow while the substituted action is
        // drawn, so its earlier value is lost.
        f.FightRow = f.ActionRow;
        gamedb::SubstituteAction(f.ActionRow, f.FrameNo);
        actors::DrawRobotForm(f, f.LayerLook(), actors::TDrawArgs{1, 1, 255, 255, 0});
        f.ActionRow = f.FightRow;
      } else {
        DrawPlainFigure(owner, f);
      }
    } else if (!ownerSwims && !local.IsSwimming()) {
      DrawPlainFigure(owner, f);
    }
  }
  f.ScreenX = screen.X;
  f.ScreenY = screen.Y;
  if (!others) local.DrawWorkingPartnerPanel(RowOf(local, f));
}

}  // namespace player
