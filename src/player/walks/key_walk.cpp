// The local player's arrow-key walk, the reach test the party code asks and
// the turn of a posing player.
#include <algorithm>
#include <span>

#include "actors/sprite_world.h"
#include "actors/walks/path_search.h"
#include "actors/walks/walk_command.h"
#include "actors/walks/walk_grid.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/rule_predicates.h"
#include "net/message_groups.h"
#include "net/messages/housing/furniture_messages.h"
#include "net/messages/scene/move_messages.h"
#include "net/protocol.h"
#include "player/player.h"
#include "seams/events.h"
#include "seams/housing.h"
#include "seams/housing_leisure.h"
#include "seams/housing_utensils.h"
#include "widgets/boxes/notice_box.h"

namespace player {
namespace {

// Prepares the player for walking, searches a path and then either starts the walk or only answers
// whether the goal can be reached. Both uses run the same sequence: end what holds the player,
// test for a stuck position, clear Standing, then search into Path. The key walk takes its goal
// from TargetX and TargetY as they stand on entry and reports the last waypoint found. The reach
// test sets them itself and discards the path afterwards.
constexpr int32_t kStallNoticeMs = 1500;
constexpr uint8_t kSeatLeaveSub = 56, kWalkSub = 1;
constexpr uint8_t kBoatSceneClass = 8, kWaterSceneClass = 14;
constexpr uint8_t kRidingVehicle = 2;
constexpr uint16_t kTurningUtensil = 39116;  // an item id
constexpr uint8_t kFreePose = 46;
constexpr int32_t kMaxWaypoints = 70;
constexpr int32_t kCellPixels = 20;

uint8_t SceneClass(uint16_t scene) {
  const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
  return tables ? tables->SceneData.FlagByte23Of(scene) : 0;
}

// Entry 0 is left out, so a path of 3 points lies in Path[1] to Path[3] and Path[PathLen] is its
// end.
std::span<TPoint> Waypoints(actors::THuman& p) { return std::span<TPoint>(p.Path).subspan(1, kMaxWaypoints); }

}  // namespace

void TPlayer::StandUp() {
  Seated = 0;
  net::FConnect().SendMsg(net::MsgItem, kSeatLeaveSub, 0);
  SeatUtensil = 0;
  PlayerUtensilInUse = 0;
  LeaveBath();
}

// The reach test passes true so that asking does not stop the piano; a seat and the walk
// activities end in both cases.
void TPlayer::EndWhatHoldsThePlayer(bool keepPiano) {
  if (SeatUtensil != 0 && Seated) StandUp();
  actors::EndWalkActivities(*this);
  if (!keepPiano && PlayingPiano) {
    PlayingPiano = false;
    base::Service<seams::HousingLeisure>().StopPiano();
  }
  if (WorkUtensilNo != 0) LeaveFurniture();
}

// TargetX and TargetY must be set before the call, because the goal cell stored here is taken from
// them.
bool TPlayer::StuckWhereItStands() {
  const actors::TWalkGrid grid = actors::TWalkGrid::Current();
  const TPoint cell = grid.PathCell(MapX, MapY);
  CellX = cell.X, CellY = cell.Y;
  const TPoint goal = grid.PathCell(TargetX, TargetY);
  GoalCellX = goal.X, GoalCellY = goal.Y;
  return actors::KeepLegWhenStuck(*this, grid.At(cell.X + 1, cell.Y + 1), false);
}

void TPlayer::SearchKeyWalk() {
  seams::Housing& housing = base::Service<seams::Housing>();
  const bool home = gamedb::IsHomeScene(SceneNo) && gamedb::IsPlayerModeFree(RoomByte);
  if (home || gamedb::IsScene61001Group(SceneNo)) {
    PathLen = PathPos = 0;
    PathLen = housing.GridPath(!home, {MapX, MapY}, {TargetX, TargetY}, Waypoints(*this));
    // The target falls back to where the player stands, so an empty result leaves no distant goal;
    // WalkByKeys sets it again from the last waypoint.
    TargetX = MapX, TargetY = MapY;
    return;
  }
  actors::FindWalkPath(*this);
}

void TPlayer::WalkByKeys() {
  AutoWalk = false;
  EndWhatHoldsThePlayer(false);
  if (ItemStallOpen || PartnerStallOpen || UtensilStallOpen) {
    widgets::NoticeBoxes().ShowText(base::Big5Text("擺攤中不可以移動"), kStallNoticeMs);
    return;
  }
  if (FeatureLock != 0) return;
  const uint8_t sceneClass = SceneClass(SceneNo);
  if ((sceneClass == kBoatSceneClass || sceneClass == kWaterSceneClass) && VehicleState != kRidingVehicle) return;
  if (StuckWhereItStands()) return;
  if (base::Service<seams::Events>().StarDisplayActive()) return;
  Standing = 0;
  SearchKeyWalk();
  SetAction(0);
  // Without a path nothing is reported to the server.
  if (PathLen < 1) return;
  const TPoint end = Path[static_cast<size_t>(PathLen)];
  TargetX = end.X, TargetY = end.Y;
  actors::FaceLastLeg(*this);
  ReportWalk(kWalkSub);
  FaceTarget();
}

bool TPlayer::CanWalkTo(int32_t x, int32_t y) {
  EndWhatHoldsThePlayer(true);
  TargetX = x, TargetY = y;
  if (StuckWhereItStands()) return false;
  if (base::Service<seams::Events>().StarDisplayActive()) return false;
  Standing = 0;
  actors::FindWalkPath(*this);
  bool reached = false;
  if (PathLen > 0) {
    const TPoint end = Path[static_cast<size_t>(PathLen)];
    // Ending in the goal's 20 pixel cell is enough: for x 115 an end at 100 counts (both cell 5),
    // one at 99 does not.
    reached = end.X / kCellPixels == x / kCellPixels && end.Y / kCellPixels == y / kCellPixels;
  }
  PathLen = 0;
  Path.fill({});
  TargetX = MapX, TargetY = MapY;
  return reached;
}

void TPlayer::TurnPoseTo(int32_t x, int32_t y) {
  // The furniture in use (a bed, the piano), not a seat.
  if (WorkUtensilNo != 0 &&
      base::Service<seams::HousingUtensils>().UtensilAreaOf(WorkUtensilNo).ItemId != kTurningUtensil)
    return;
  uint8_t f = FacingTo(ScreenX, ScreenY, x, y);
  const uint8_t pose = Action;
  // These poses have just two directions, so facings 0 to 3 give row offset 0 and higher ones give
  // 1.
  if (pose != kFreePose && !ActionGroup(pose)) f = f > 3 ? 1 : 0;
  ActionRow = static_cast<uint8_t>(ActionBase(ActionRow) + f);
  StartPose(pose, 255);
}

}  // namespace player
