// The local player's walk command: refusals, the target under the pointer,
// the search on the walk grid (or the home's and the building scenes' grids),
// boarding and leaving a water vehicle at the shore, and the walk report.
#include "actors/walks/walk_command.h"

#include <span>

#include "actors/hum_manage.h"
#include "actors/persons/human.h"
#include "actors/sprite_world.h"
#include "actors/walks/long_walk.h"
#include "actors/walks/path_search.h"
#include "actors/walks/walk_grid.h"
#include "base/big5_text.h"
#include "base/semantics.h"
#include "base/service.h"
#include "base/vehicles.h"
#include "gamedb/rules/rule_predicates.h"
#include "net/message_groups.h"
#include "net/messages/housing/furniture_messages.h"
#include "net/messages/partners/partner_messages.h"
#include "net/messages/scene/move_messages.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "seams/city.h"
#include "seams/events.h"
#include "seams/housing.h"
#include "seams/housing_leisure.h"
#include "seams/housing_utensils.h"
#include "seams/minigames.h"
#include "seams/player_scene.h"
#include "seams/player_values.h"
#include "seams/player_vehicles.h"
#include "seams/shell.h"
#include "seams/widgets.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/pointer/pointer.h"
#include "world/map_object.h"

namespace actors {
namespace {

constexpr int32_t kNoticeMs = 1500;
constexpr int32_t kRepeatMs = 400;
constexpr int64_t kHoldCursorMs = 1000;
constexpr int32_t kMaxWaypoints = 70;
constexpr uint8_t kVehicleOnlyScene = 14;
constexpr uint8_t kBoatClass = 2;
constexpr uint8_t kFishStopSub = 54;
constexpr uint8_t kVehicleRequestSub = 14;

using widgets::Notice;

void Stand(THuman& p) {
  p.TargetX = p.MapX;
  p.TargetY = p.MapY;
}

bool IsWater(uint8_t g) { return g == world::kWater || g == world::kDeepWater; }

// In a swimming scene the screen rows are bands of growing height, 75 map
// pixels each.
int32_t SwimTargetY(int32_t viewY, int32_t y) {
  int32_t y0 = y - 80;
  for (int32_t i = 1; i <= 10; ++i) {
    const int32_t h = 10 * i + 20;
    if (y0 - h > 0) {
      y0 -= h;
      continue;
    }
    return viewY + static_cast<int32_t>(base::Round(double(y0) * 75 / h + (i - 1) * 75)) - 80;
  }
  return viewY + y;
}

// The first walk-grid index over the 6 x 6 indexes from (c - 2, c - 2) with
// the wanted byte.
bool FindNear(const TWalkGrid& grid, TPoint c, uint8_t wanted, TPoint& found) {
  for (int32_t i = c.X - 2; i <= c.X + 3; ++i) {
    for (int32_t j = c.Y - 2; j <= c.Y + 3; ++j) {
      if (grid.At(i, j) != wanted) continue;
      found = {i, j};
      return true;
    }
  }
  return false;
}

bool SentLast(int32_t x, int32_t y) {
  const net::WalkMemory* memory = net::FConnect().LastWalk.get();
  return memory && memory->SameAsLast({x, y});
}

// The walk ends where the last report already went: a second click on the
// same spot, where a shore walk may board or land.
bool SecondClick(const THuman& p) {
  return !base::Service<seams::PlayerVehicles>().VehicleRequestPending() && SentLast(p.TargetX, p.TargetY);
}

bool Boarding(const THuman& p) { return p.VehicleState != 2 && !SwimsHere(p); }

// A second click on the same water (or land) beside the shore boards a
// vehicle from the bag (or leaves the one ridden). The long walk tells a
// boat by its travel kind, the walk command by its item's class.
void BoardOrLand(THuman& p, const TWalkGrid& grid, TPoint click, TPoint start, bool longWalk) {
  seams::PlayerVehicles& vehicles = base::Service<seams::PlayerVehicles>();
  if (!SecondClick(p)) return;
  TPoint found;
  if (Boarding(p)) {
    if (!IsWater(grid.At(click.X + 1, click.Y + 1)) || grid.At(start.X + 1, start.Y + 1) != world::kOpenGround) return;
    if (!FindNear(grid, start, world::kWater, found)) return;
    vehicles.SetLanding(found.X, found.Y);
    if (const int slot = vehicles.BoardingItemSlot()) {
      vehicles.RequestVehicle(slot);
      const seams::PlayerVehicles::VehicleItem held = vehicles.HeldVehicleItem();
      net::SendVehicleItem(kVehicleRequestSub, held.BagSlot, held.ItemId);
    }
    return;
  }
  const bool boat = longWalk ? p.VehicleTravel == kBoatClass
                             : base::VehicleKindClass(base::ItemToVehicleKind(p.VehicleItemId)) == kBoatClass;
  if (!boat) return;
  if (grid.At(click.X, click.Y) != world::kOpenGround || !IsWater(grid.At(start.X + 1, start.Y + 1))) return;
  if (!FindNear(grid, start, world::kOpenGround, found)) return;
  vehicles.SetLanding(found.X, found.Y);
  if (const int slot = vehicles.RiddenVehicleSlot()) {
    p.SetPosition(found.X * kPathCellPixels, found.Y * kPathCellPixels);
    vehicles.UseVehicleItem(slot);
  }
}

std::span<TPoint> Waypoints(THuman& p) { return std::span<TPoint>(p.Path).subspan(1, kMaxWaypoints); }

void HomeWalk(THuman& p) {
  seams::PlayerScene& playerScene = base::Service<seams::PlayerScene>();
  p.PathLen = p.PathPos = 0;
  p.PathLen = base::Service<seams::Housing>().GridPath(false, {p.MapX, p.MapY}, {p.TargetX, p.TargetY}, Waypoints(p));
  if (p.PathLen > 0) p.EndPose();
  playerScene.CancelOrgSelections();
  if (p.PathLen <= 0) return Stand(p);
  // The player's seat is his own state: the scene gets him up when he sits.
  playerScene.ReleaseUtensil();
  // The flag goes with the window, so the furniture's end below does not stop it again.
  if (playerScene.PianoPlaying()) {
    playerScene.ClearPianoFlag();
    base::Service<seams::HousingLeisure>().StopPiano();
  }
  if (p.WorkUtensilNo != 0) playerScene.LeaveFurniture();
}

// The long walk runs no city-manager operation: without a path the player stands.
void BuildingWalk(THuman& p, TPoint pointer, bool longWalk) {
  seams::City& city = base::Service<seams::City>();
  p.PathLen = p.PathPos = 0;
  p.PathLen = base::Service<seams::Housing>().GridPath(true, {p.MapX, p.MapY}, {p.TargetX, p.TargetY}, Waypoints(p));
  if (longWalk) {
    if (p.PathLen <= 0) Stand(p);
    return;
  }
  if (p.PathLen > 0) {
    if (city.IsOffScreen(p.MapX, p.MapY)) city.RecentreOnPlayer();
    const TPoint last = p.Path[static_cast<size_t>(p.PathLen)];
    base::Service<seams::PlayerScene>().SetWalkReport(city.IsFarFromPlayer(last.X, last.Y));
    return;
  }
  if (!city.JumpToClickedCell(pointer.X, pointer.Y, p.TargetX, p.TargetY)) Stand(p);
}

// The refusals before the target is read; the two with a notice show it
// (the long walk shows only the stall's).
bool WalkRefused(const THuman& p, const TWalkGrid& grid, bool longWalk) {
  seams::PlayerScene& playerScene = base::Service<seams::PlayerScene>();
  seams::PlayerValues& values = base::Service<seams::PlayerValues>();
  seams::Events& events = base::Service<seams::Events>();
  if (events.ScriptRunning() || events.PictureStoryOpen() || playerScene.WalkLocked() != 0) return true;
  if (values.StallOpen()) {
    Notice("擺攤中不可以移動", kNoticeMs);
    return true;
  }
  const THumManage* manager = HumManage();
  if (!longWalk && gamedb::IsScene61001Group(values.Scene()) && manager && !manager->ShowActors) return true;
  if (grid.Map() && grid.Map()->SceneKind() == kVehicleOnlyScene && !WalksAsStaff(p) && p.VehicleState != 2) {
    if (!longWalk) Notice("請使用交通工具", kNoticeMs);
    return true;
  }
  return events.StarDisplayActive();
}

}  // namespace

bool KeepLegWhenStuck(THuman& p, uint8_t g, bool staffExempt) {
  if (p.Standing != 0 || !StuckOnCell(p, g, staffExempt)) return false;
  // Before the first leg there is no waypoint to keep (index 0 is never
  // written): the target stays.
  if (p.PathPos >= 1 && p.PathPos <= p.PathLen) {
    const TPoint leg = p.Path[static_cast<size_t>(p.PathPos)];
    p.TargetX = leg.X, p.TargetY = leg.Y;
  }
  return true;
}

void FaceLastLeg(THuman& p) {
  // One waypoint has no leg before it: the last leg starts at the position.
  const TPoint from = p.PathLen >= 2 ? p.Path[static_cast<size_t>(p.PathLen - 1)] : TPoint{p.MapX, p.MapY};
  p.WalkFacing = p.FacingTo(from.X, from.Y, p.TargetX, p.TargetY);
}

void EndWalkActivities(THuman& p) {
  seams::PlayerScene& playerScene = base::Service<seams::PlayerScene>();
  if (p.Fishing) {
    p.Fishing = 0;
    playerScene.StopFishing();  // the rod's busy mark
    p.FishSpot = p.FishState = 0;
    net::FConnect().SendMsg(net::MsgItem, kFishStopSub, 0);
  }
  if (p.AutoGathering) {
    p.AutoGathering = 0;
    p.GatherTarget = 0;
    net::SendGatherSpot(playerScene.GatherSpot());
  }
  // The player's rest by an NPC is its gathering: a walk ends it.
  playerScene.EndNpcRest();
  p.Digging = 0;
}

void WalkCommand(THuman& p) {
  seams::PlayerScene& playerScene = base::Service<seams::PlayerScene>();
  seams::PlayerValues& values = base::Service<seams::PlayerValues>();
  base::Service<seams::MainForm>().MarkActivity();
  const TWalkGrid grid = TWalkGrid::Current();
  playerScene.SetAutoWalk(false);
  EndWalkActivities(p);
  if (WalkRefused(p, grid, false)) return;
  const TPoint pointer = SpriteWorld().MainPointer();
  seams::MainForm& form = base::Service<seams::MainForm>();
  if (pointer.X < 0 || pointer.X >= form.ScreenWidth() || pointer.Y < 0 || pointer.Y >= form.ScreenHeight()) return;
  const uint16_t scene = values.Scene();
  const TPoint view = grid.View();
  p.TargetX = view.X + pointer.X;
  p.TargetY = view.Y + pointer.Y;
  if (gamedb::IsListedSceneUsable(scene, false, false) && p.IsSwimming()) p.TargetY = SwimTargetY(view.Y, pointer.Y);
  const TPoint start = grid.PathCell(p.MapX, p.MapY);
  p.CellX = start.X, p.CellY = start.Y;
  const TPoint click = grid.PathCell(p.TargetX, p.TargetY);
  if (playerScene.TargetOnlyMode()) return;

  const bool building = gamedb::IsScene61001Group(scene);
  if (gamedb::IsHomeScene(scene) && gamedb::IsPlayerModeFree(values.HouseMode())) {
    HomeWalk(p);
  } else if (building) {
    BuildingWalk(p, pointer, false);
  } else {
    p.GoalCellX = click.X, p.GoalCellY = click.Y;
    if (KeepLegWhenStuck(p, grid.At(p.CellX + 1, p.CellY + 1), true)) return;
    p.Standing = 0;
    FindWalkPath(p);
  }
  if (p.PathLen <= 0) return;
  p.SetAction(0);
  const TPoint end = p.Path[static_cast<size_t>(p.PathLen)];
  p.TargetX = end.X, p.TargetY = end.Y;
  BoardOrLand(p, grid, click, {p.CellX, p.CellY}, false);
  FaceLastLeg(p);
  if (!(building && playerScene.WalkReport()))
    net::SendWalkReport(1, p.WalkFacing, {p.TargetX, p.TargetY}, static_cast<uint32_t>(p.Id));
  p.FaceTarget();
}

void WalkTo(THuman& p, TLongWalk& walk, int32_t x, int32_t y) {
  seams::PlayerScene& playerScene = base::Service<seams::PlayerScene>();
  seams::PlayerValues& values = base::Service<seams::PlayerValues>();
  if (!playerScene.AutoWalk()) return;
  const TWalkGrid grid = TWalkGrid::Current();
  EndWalkActivities(p);
  if (WalkRefused(p, grid, true)) return;
  const TPoint view = grid.View();
  p.TargetX = view.X + x;
  p.TargetY = view.Y + y;
  const TPoint start = walk.CoarseCell(p.MapX, p.MapY);
  p.CellX = start.X, p.CellY = start.Y;
  const TPoint click = walk.CoarseCell(p.TargetX, p.TargetY);
  if (playerScene.TargetOnlyMode()) return;
  const uint16_t scene = values.Scene();
  const TPoint s20 = grid.PathCell(p.MapX, p.MapY);
  if (gamedb::IsHomeScene(scene) && gamedb::IsPlayerModeFree(values.HouseMode())) {
    HomeWalk(p);
  } else if (gamedb::IsScene61001Group(scene)) {
    BuildingWalk(p, {x, y}, true);
  } else {
    p.GoalCellX = click.X, p.GoalCellY = click.Y;
    if (KeepLegWhenStuck(p, grid.At(s20.X + 1, s20.Y + 1), true)) return;
    p.Standing = 0;
    walk.FindLongPath(p);
  }
  if (p.PathLen <= 0) return;
  p.SetAction(0);
  const TPoint end = p.Path[static_cast<size_t>(p.PathLen)];
  p.TargetX = end.X, p.TargetY = end.Y;
  if (SecondClick(p) && Boarding(p) && (click.X < 0 || click.Y < 0)) {
    playerScene.SetAutoWalk(false);
    return;
  }
  BoardOrLand(p, grid, grid.PathCell(p.TargetX, p.TargetY), s20, true);
  FaceLastLeg(p);
  p.FaceTarget();
}

void HoldToWalk(THuman& p) {
  widgets::TMouseInfo* mouse = widgets::MouseInfo();
  if (!mouse || !mouse->Walk.RepeatDue(kRepeatMs)) return;
  // The hover is cleared before this step and found again by the drawing, so
  // the widget under the pointer is the one the last drawing found: its kind
  // is the pointer's then.
  if (mouse->UseAlt) return;
  // The player's holds on walking: the busy flag and the walk lock.
  seams::PlayerValues& values = base::Service<seams::PlayerValues>();
  if (values.Busy() || base::Service<seams::PlayerScene>().WalkLocked() != 0) return;
  if (base::Service<seams::MiniGames>().MiniGameRunning()) return;
  if (gamedb::IsHomeScene(values.Scene()) && base::Service<seams::HousingUtensils>().PlayerJobRunning()) return;
  seams::MainForm& form = base::Service<seams::MainForm>();
  form.RestartClickArrow();
  WalkCommand(p);
  if (form.HoldCursorShown()) return;
  const int64_t held = base::Round((platform::GetClock().Now() - form.WalkPressTime()) * 86400000.0);
  if (held < kHoldCursorMs) return;
  form.SetHoldCursorShown();
  if (widgets::Txw_Cursor* cursor = widgets::AnimatedCursor()) cursor->SetKind(0);
}

}  // namespace actors
