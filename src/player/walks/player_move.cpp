// The per-frame movement of player-like persons: the trail their followers
// walk, the party walking behind its leader, the main partner, the far jump
// of another player and the server's stop order. The actor manager's tick
// takes the next waypoint (THuman.FollowPath) just before this step.
#include <cstdlib>

#include "actors/hum_manage.h"
#include "gamedb/rules/rule_predicates.h"
#include "net/message_groups.h"
#include "net/messages/scene/move_messages.h"
#include "net/protocol.h"
#include "platform/system/random.h"
#include "player/partners/horse.h"
#include "player/partners/ride_pet.h"
#include "player/player.h"
#include "player/players.h"
#include "world/map_object.h"

namespace player {
namespace {

constexpr int32_t kTrailStep = 20;
constexpr int32_t kJumpBoxX = 800, kJumpBoxY = 600;  // around the view centre
constexpr int32_t kViewCentreX = 400, kViewCentreY = 300;
constexpr int32_t kScatter = 30;
constexpr uint8_t kPlacedAction = 8;
constexpr uint8_t kRidingVehicle = 2;
constexpr uint8_t kPlayerMoveWaterGround = 2;
constexpr uint8_t kPlayerMoveLeader = 1, kPlayerMoveMember = 2;
constexpr uint8_t kWalkSub = 1, kStoppedSub = 2;

actors::THumManage* Manager() { return actors::HumManage(); }

world::TMap* Map() {
  actors::THumManage* m = Manager();
  return m ? m->Map() : nullptr;
}

TPoint PlayerMoveViewOrigin() {
  const world::TMap* map = Map();
  return map ? TPoint{map->ViewX, map->ViewY} : TPoint{};
}

// A one-step path whose step is the point.
void WalkToPoint(actors::THuman& person, TPoint to) {
  person.PathLen = 2;
  person.PathPos = 0;
  person.Path[2] = to;
}

// The person a party record names: the local player by its id, another
// player by an occupied table slot; none otherwise.
actors::THuman* MemberOf(actors::THumManage& m, const TTeamMember& member) {
  actors::THuman& local = m.LocalPlayer();
  if (member.Id != 0 && member.Id == static_cast<uint32_t>(local.Id)) return &local;
  if (member.Slot < 1 || member.Slot > static_cast<uint32_t>(actors::kPlayerSlots)) return nullptr;
  return m.Player(static_cast<int32_t>(member.Slot));
}

}  // namespace

void TBasePlayer::UpdateMove() {
  TrailStep();
  MoveFollowers();
  actors::THuman::UpdateMove();
  // The person's move sets the plain riding row; a tall mount takes the second set.
  if (Riding && Horse && (FightState == 0 || FightState == 4)) KP_TRidePet::SetRidePose(*this, Horse->Shape);
}

void TBasePlayer::TrailStep() {
  if (std::abs(MapX - Trail[0].X) < kTrailStep && std::abs(MapY - Trail[0].Y) < kTrailStep) return;
  for (std::size_t i = Trail.size() - 1; i > 0; --i) Trail[i] = Trail[i - 1];
  Trail[0] = {MapX, MapY};
}

void TBasePlayer::MoveFollowers() {
  if (TeamState == 0) return FollowMainPartner();
  if (TeamState != kPlayerMoveLeader || Standing) return;
  actors::THumManage* m = Manager();
  if (!m) return;
  for (uint8_t k = 1; k <= TeamMemberCount && k < TeamMembers.size(); ++k) {
    actors::THuman* who = MemberOf(*m, TeamMembers[k]);
    if (who) WalkToPoint(*who, VehicleState == kRidingVehicle ? TPoint{MapX, MapY} : Trail[k]);
  }
}

void TBasePlayer::FollowMainPartner() {
  actors::TFollowNpc* partner = ActivePartner();
  if (!partner || partner->Id == 0) return;
  if ((Terrain == kPlayerMoveWaterGround || RidePartner != 0 || partner->Mounted) && !IsSwimming()) {
    partner->MapX = MapX;
    partner->MapY = MapY;
    return;
  }
  WalkToPoint(*partner, Trail[2]);
}

void TBasePlayer::PlaceWithPartners(int32_t x, int32_t y) {
  SetAction(kPlacedAction);
  if (const world::TMap* map = Map()) Terrain = map->GridAt(x, y);
  for (TPoint& point : Trail) {
    const int32_t dx = platform::Random(kScatter);
    point = {x + dx, y + platform::Random(kScatter)};
  }
  placed_ = TFollowerPlacement{Trail, WalkFacing, Action, ActionRow};
  for (std::size_t row = 0; row < Followers.size(); ++row) {
    actors::TFollowNpc* f = Followers[row].get();
    if (f && !IsWorkingPartner(static_cast<int32_t>(row))) PlaceFollower(*f, row);
  }
}

void PlaceInTableWithPartners(actors::THuman& person, int32_t x, int32_t y) {
  person.SetPosition(x, y);
  if (auto* walker = AsBasePlayer(&person)) walker->PlaceWithPartners(x, y);
}

// A row made later takes only the last placement: the earlier ones leave
// nothing the last one does not set again.
void TBasePlayer::PlaceFollower(actors::TFollowNpc& f, std::size_t row) const {
  const TPoint at = placed_->At[row];
  f.MapX = f.TargetX = at.X;
  f.MapY = f.TargetY = at.Y;
  f.Path[2] = at;
  f.WalkFacing = placed_->WalkFacing;
  f.SetAction(placed_->Action);
  f.ActionRow = placed_->ActionRow;
  f.PathPos = 0;
}

void TPlayers::UpdateMove() {
  // The stand action is a row; the facing stays the person's. A pose the
  // server started (32/2) is kept until it ends.
  if (PathLen == PathPos && Standing && TeamState == 0 && PoseOn == 0) SetAction(ActionBase(StandAction));
  const TPoint view = PlayerMoveViewOrigin();
  if (std::abs(TargetX - (view.X + kViewCentreX)) < kJumpBoxX &&
      std::abs(TargetY - (view.Y + kViewCentreY)) < kJumpBoxY) {
    farJumpTarget_.reset();
    return TBasePlayer::UpdateMove();
  }
  // Landed already: placed again where it stands, its screen point kept with
  // the view, but its trail and followers are not scattered anew.
  if (LandedFromFarJump()) {
    SetPosition(TargetX, TargetY);  // stands with the placed action (8): setting it again leaves it as it is
    StepX = StepY = 0;
    return;
  }
  const int32_t x = TargetX, y = TargetY;
  farJumpTarget_ = TPoint{x, y};
  SetPosition(x, y);
  PlaceWithPartners(x, y);
  StepX = StepY = 0;
  actors::THumManage* m = Manager();
  if (!m) return;
  actors::THuman& local = m->LocalPlayer();
  if (local.TeamState != kPlayerMoveMember || local.LeaderId != Id) return;
  local.PathLen = local.PathPos = 2;
  local.MapX = local.TargetX = MapX;
  local.MapY = local.TargetY = MapY;
  if (world::TMap* map = Map()) map->CenterView(MapX, MapY);
  const TPoint origin = PlayerMoveViewOrigin();
  local.ScreenX = local.MapX - origin.X;
  local.ScreenY = local.MapY - origin.Y;
}

bool TPlayers::LandedFromFarJump() const {
  return farJumpTarget_ && farJumpTarget_->X == TargetX && farJumpTarget_->Y == TargetY && MapX == TargetX &&
         MapY == TargetY;
}

void TPlayer::UpdateMove() {
  EndWalkReportOutsideCity();
  TBasePlayer::UpdateMove();
}

void TPlayer::EndWalkReportOutsideCity() {
  if (WalkReport && !gamedb::IsScene61001Group(SceneNo)) WalkReport = false;
}

// Each waypoint taken is reported while a walk-to order or the reports run.
void TPlayer::PathAdvanced() {
  EndWalkReportOutsideCity();
  if (AutoWalk || WalkReport) ReportWalk(kWalkSub);
}

void TPlayer::ReportWalk(uint8_t sub) const {
  net::SendWalkReport(sub, WalkFacing, {TargetX, TargetY}, static_cast<uint32_t>(Id));
}

bool TPlayer::IsWorkingPartner(int32_t row) const { return row >= 1 && WorkingPartnerRow == row; }

void TPlayer::HaltWalk(uint8_t lock) {
  WalkLocked = lock;
  if (Standing) return;
  PathLen = PathPos = 0;
  TargetX = MapX;
  TargetY = MapY;
  StandAction = ActionRow;
  // Stopped where it is: a second order before the next step answers nothing.
  Standing = 1;
  StepX = StepY = 0;
  ReportWalk(kStoppedSub);
}

}  // namespace player
