// A person's movement towards its target, its facing, the animation clock and
// the hop height.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "actors/hum_manage.h"
#include "actors/persons/follow_npc.h"
#include "actors/persons/human.h"
#include "actors/persons/mount_speed.h"
#include "actors/persons/pass_clock.h"
#include "actors/sprite_world.h"
#include "actors/sprites/figure_cache.h"
#include "actors/sprites/sprite_set.h"
#include "base/semantics.h"
#include "base/service.h"
#include "gamedb/rules/staff_rights.h"
#include "platform/system/clock.h"
#include "seams/shell.h"
#include "world/map_object.h"

namespace actors {
namespace {

// Slopes strictly between these two bounds count as diagonal in FacingTo.
constexpr double kDiagonalLow = 0.25, kDiagonalHigh = 2;
constexpr double kStaffSpeedBonus = 0.08;
constexpr int32_t kScreenMargin = 10;
constexpr int32_t kCellPixels = 20;
constexpr double kMsPerDay = 86400000.0;
constexpr uint8_t kHumanMoveRideAction = 18, kStandAction = 8;
constexpr uint8_t kTeamMember = 2, kOnVehicle = 2;

// Null while there is no manager, so each caller tests the result.
const THuman* HumanMoveLocalPerson() {
  const THumManage* m = HumManage();
  return m ? &const_cast<THumManage*>(m)->LocalPlayer() : nullptr;
}

// Outside a fight, or only watching one.
bool HumanMoveLocalAtPeace() {
  // With no local person the state counts as 0, which is peace.
  const THuman* local = HumanMoveLocalPerson();
  const uint8_t state = local ? local->FightState : 0;
  return state == 0 || state == 4;
}

world::TMap* HumanMoveMap() {
  THumManage* m = HumManage();
  return m ? m->Map() : nullptr;
}

// Without a map the origin is (0, 0), and screen and map coordinates coincide.
TPoint ViewOrigin() {
  const world::TMap* map = HumanMoveMap();
  return map ? TPoint{map->ViewX, map->ViewY} : TPoint{};
}

TPoint CentringOffset() {
  const world::TMap* map = HumanMoveMap();
  return map ? TPoint{map->OffsetX, map->OffsetY} : TPoint{};
}

int32_t Nearest(double x) { return static_cast<int32_t>(base::Round(x)); }

bool IsStaffPlayer(const THuman& h) {
  if (h.Kind != 1 && h.Kind != 2) return false;
  const uint8_t kind = gamedb::StaffKindOf(h.Id);
  return kind >= gamedb::kStaffGmFirst && kind <= gamedb::kStaffGmLast;
}

// The shape whose row decides the period of action 34.
int32_t RowFrameCountOf(const THuman& h) {
  // Body kind 0 derives the shape from its look: LookNo 12 gives 1012 in set "001". Kinds 3 and 4
  // have one fixed shape each. Other kinds return 0, which keeps FramePeriod from choosing the 110
  // ms period for action 34.
  const char* set = nullptr;
  int32_t shape = 0;
  switch (h.BodyKind) {
    case 0:
      set = "001", shape = h.LookNo + 1000;
      break;
    case 3:
      set = "004", shape = 4000;
      break;
    case 4:
      set = "005", shape = 5000;
      break;
    default:
      return 0;
  }
  Trole_show* roles = SpriteWorld().SetNamed(set);
  return roles ? roles->RowFrameCount(shape, h.ActionRow, 1, 0) : 0;
}

}  // namespace

// Both tests are needed: the id must match the local person's and the slot code must be 0.
bool THuman::IsOwnRecord() const {
  const THuman* local = HumanMoveLocalPerson();
  return SlotCode == 0 && local && Id == local->Id;
}

// Directions count from 0 for up through 2 left, 4 down and 6 right, with the diagonals between. A
// target 100 right and 50 down has slope 0.5 and gives 5; 100 right and 20 down gives 6; 100 right
// and 300 down gives 4. A target on the same spot keeps ActionRow.
uint8_t THuman::FacingTo(int32_t x, int32_t y, int32_t tx, int32_t ty) const {
  const double adx = std::abs(double(tx) - x), ady = std::abs(double(ty) - y);
  // The 0.001 keeps a purely vertical line from dividing by zero; the slope just becomes very
  // large.
  const double r = ady / (adx + 0.001);
  const bool diagonal = r > kDiagonalLow && r < kDiagonalHigh;
  if (tx < x && ty > y && diagonal) return 3;
  if (tx < x && ty < y && diagonal) return 1;
  if (tx > x && ty > y && diagonal) return 5;
  if (tx > x && ty < y && diagonal) return 7;
  if (tx > x && r <= kDiagonalLow) return 6;
  if (tx < x && r <= kDiagonalLow) return 2;
  if (ty > y) return 4;
  if (ty < y) return 0;
  return ActionRow;
}

void THuman::FaceTarget() { ActionRow = FacingTo(MapX, MapY, TargetX, TargetY); }

// Unlike FacingTo this ignores the slope: 1 right and 100 down is already 5.
uint8_t THuman::DiagonalFacing(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
  if (x2 > x1 && y2 > y1) return 5;
  if (x2 > x1 && y2 < y1) return 7;
  if (x2 < x1 && y2 > y1) return 3;
  if (x2 < x1 && y2 < y1) return 1;
  return ActionDirection(ActionRow);  // on one row or column: keep facing
}

bool THuman::InitSpeed() {
  MoveOn = 1;
  Speed = kDefaultSpeed;
  return true;
}

// Works out StepX and StepY for this pass but does not add them; ApplyStep does. Only on arrival
// is the position set here.
void THuman::UpdateMove() {
  const bool peace = HumanMoveLocalAtPeace();
  // Peace is the local person's state, not this one's: a local fight keeps every rider from being
  // put back into the riding action here.
  if (peace && Riding) SetAction(kHumanMoveRideAction);
  if (VehicleState == 2) SetRidePose();
  if (RidePartner == 1 && Swimming == 0 && !(IsOnWater() && SpriteWorld().ListedScene(true, true)) && peace)
    SetAction(kHumanMoveRideAction);

  // The staff bonus replaces the mount and vehicle speeds; it is not added to them.
  const double bonus = IsStaffPlayer(*this) ? kStaffSpeedBonus : MountSpeedBonus() + VehicleSpeed();
  // Were this count behind LastMoveTick, the unsigned difference would come out near 4294967295
  // and the person would reach the target in one jump. The signed test catches that even across
  // the wrap.
  uint32_t now = PassTickCount();
  // Stamped by the clock itself since the pass read it: the clock's own count, as ever.
  if (static_cast<int32_t>(now - LastMoveTick) < 0) now = platform::GetClock().TickCount();
  const uint32_t elapsed = now - LastMoveTick;  // modular: right across the wrap
  LastMoveTick = now;
  // Speed is in pixels per millisecond: 0.2 over 50 ms gives a distance of 10.
  const int32_t d = Nearest((Speed + bonus) * elapsed);

  const TPoint view = ViewOrigin();
  const TPoint offset = Kind == 3 ? CentringOffset() : TPoint{};
  // For the local record the screen position leads and the map position is derived from it; for
  // everyone else it is the other way round.
  const bool own = IsOwnRecord();
  if (own) {
    MapX = view.X + ScreenX;
    MapY = view.Y + ScreenY;
  } else {
    ScreenX = MapX - view.X + offset.X;
    ScreenY = MapY - view.Y + offset.Y;
  }
  const int32_t dx = TargetX - MapX, dy = TargetY - MapY;
  // Arrival needs both axes within reach: with d at 10, a rest of 6 and -4 snaps to the target
  // instead of overshooting. Zero steps then leave ApplyStep nothing to add.
  if (d >= std::abs(dx) && d >= std::abs(dy)) {
    StepX = StepY = 0;
    MapX = TargetX;
    MapY = TargetY;
    ScreenX = TargetX - view.X + offset.X;
    ScreenY = TargetY - view.Y + offset.Y;
    if (Standing == 0) {
      // Reads the terrain from the screen position, so it must follow the snap above. Odd answers
      // are not stored, and Terrain keeps its last even value.
      const uint8_t t = UpdateTerrain();
      if (t % 2 == 0) Terrain = t;
      if (Riding)
        SetAction(kHumanMoveRideAction);
      else if (VehicleState == 2)
        SetRidePose();
      else if (RidePartner != 1)
        SetAction(kStandAction);
    }
    // Only the local player keeps walking while the button is held.
    if (!(own && base::Service<seams::MainForm>().HoldWalk())) Standing = 1;
    Hopping = 0;
    return;
  }
  // Splits d along the line to the target. With dx 30, dy -40 and d 10 the slope is about 1.333, s
  // is 6, and the steps are 6 and -8. With dx 0 the slope is huge, s rounds to 0 and the whole
  // distance goes to StepY.
  const double r = std::abs(dy / (dx + 0.001));
  const double s = d / std::sqrt(r * r + 1);
  StepX = Nearest(s) * (dx >= 0 ? 1 : -1);
  StepY = Nearest(r * s) * (dy >= 0 ? 1 : -1);
  if (StepX != 0 || StepY != 0) {
    const uint8_t t = UpdateTerrain();
    if (t % 2 == 0) Terrain = t;
  }
}

void THuman::ApplyStep() {
  if (Kind == 1) {
    world::TMap* map = HumanMoveMap();
    // Bit 1 means the view took the horizontal step, bit 2 the vertical one. An axis the view
    // carried must not move on the screen as well, or the step would count twice.
    const int32_t mask = map ? map->FollowPlayer() : 0;
    if (mask == 3) return;  // the view carried the whole move
    const int32_t width = map ? map->ScreenWidth() : 800, height = map ? map->ScreenHeight() : 600;
    // Keeps the player 10 pixels from the edge it walks towards: on a width of 800, at 790 a step
    // right is held back while a step left still goes through.
    const auto inside = [](int32_t step, int32_t at, int32_t size) {
      return (step > 0 && at < size - kScreenMargin) || (step < 0 && at > kScreenMargin);
    };
    if ((mask & 1) == 0 && inside(StepX, ScreenX, width)) ScreenX += StepX;
    if ((mask & 2) == 0 && inside(StepY, ScreenY, height)) ScreenY += StepY;
  } else {
    ScreenX += StepX;
    ScreenY += StepY;
  }
  MapX += StepX;
  MapY += StepY;
}

void THuman::Tick() {
  // The order matters: ApplyStep adds the steps that UpdateMove has just computed.
  UpdateMove();
  ApplyStep();
}

// Besides answering the terrain it refreshes CellX and CellY. With x 130 and OffsetX 10 the cell
// is 120 / 20 = 6. No map or a cell outside it answers 0, which is even, so callers store it.
uint8_t THuman::UpdateTerrain() {
  const world::TMap* map = HumanMoveMap();
  if (!map) return 0;
  const int32_t x = map->ViewX + ScreenX, y = map->ViewY + ScreenY;
  CellX = (x - map->OffsetX) / kCellPixels;
  CellY = (y - map->OffsetY) / kCellPixels;
  if (CellX < 0 || CellY < 0 || CellX > map->Columns || CellY > map->CellsPerColumn) return 0;
  return map->GridAt(x, y);
}

// A rider on terrain 2 does not get the riding action and falls through to standing or walking.
uint8_t THuman::IdleAction() const {
  if (Riding && Terrain != 2) return kHumanMoveRideAction;
  return Standing ? kStandAction : 0;
}

namespace {

// The pass's date-time, or the clock's own where the frame was stamped after it.
double FrameNowAfter(double stamp) {
  const double now = PassNow();
  return now < stamp ? platform::GetClock().Now() : now;
}

}  // namespace

bool THuman::FrameDue(int32_t period) {
  const double now = FrameNowAfter(FrameTime);
  // The test is strict: with a period of 100, an age of 100 ms is not yet due and 101 ms is.
  const bool due = period < base::Round((now - FrameTime) * kMsPerDay);
  // A figure's walk that asks it is replayed only where its frame comes out alike.
  if (TFigureDraw* figure = ActiveFigureDraw()) figure->FrameAsked(this, period, due);
  if (!due) return false;
  // Stamped with the present time, not the old stamp plus the period, so a late call gives one
  // frame and does not catch up on missed ones.
  FrameTime = now;
  return true;
}

// Takes a frame number already settled by the caller and moves the clock and TickCount along
// without asking FrameDue.
void THuman::StepFrameAsWalked(uint8_t frameNo) {
  FrameTime = FrameNowAfter(FrameTime);
  FrameNo = frameNo;
  TickCount = SteppedTickCount(TickCount);
}

namespace {

// A ridden follower steps at its own pace while its rider walks.
bool RiderWalking(const THuman& person) {
  const auto* follower = AsFollower(&person);
  if (person.Kind != kFollowerKind || !follower || !follower->Mounted) return false;
  THumManage* manager = HumManage();
  if (!manager) return false;
  // Owner slot 0 is the local player; other slots are looked up and may come back null, which
  // counts as not walking.
  const THuman* rider = follower->OwnerSlot == 0 ? &manager->LocalPlayer() : manager->Player(follower->OwnerSlot);
  return rider && !rider->Standing;
}

}  // namespace

// Later lines override earlier ones: digging beats the 110 ms actions, and a follower whose rider
// walks takes its own pace over everything else.
int32_t THuman::FramePeriod() {
  int32_t period = Standing ? 230 : 100;
  if (Action == 38 || (Action == 34 && RowFrameCountOf(*this) > 2)) period = 110;
  if (Digging) period = SpriteWorld().ListedScene(true, true) ? 150 : 500;
  if (RiderWalking(*this)) period = FollowerFrameTime(LookNo, NpcKind);
  return period;
}

int64_t THuman::FrameAge() const { return base::Round((FrameNowAfter(FrameTime) - FrameTime) * kMsPerDay); }

// The counter advances only when a frame is due, but the limits below apply on each call, since
// the action or range may have changed meanwhile.
uint8_t THuman::NextFrame(uint8_t& counter, uint8_t forced, int32_t shape) {
  if (FrameDue(FramePeriod())) {
    ++counter;
    ++TickCount;
    if (Digging) ++DigFrame;
  }
  const uint8_t base = ActionBase(ActionRow);
  if (IsReducedShape(shape) && FrameRange != 0) {
    // With h 8 and l 5, a counter of 8 goes back to 4, and a counter of 2, left of the range, goes
    // to 5.
    const uint8_t h = RangeFrameCount(ActionRow, FrameRange);
    const uint8_t l = RangeFirstFrame(ActionRow, FrameCount, FrameRange);
    if (h > 0 && counter > h - 1) counter = static_cast<uint8_t>(l - 1);
    if (counter < l - 1) counter = l;
  } else if (base == 26 || base == 27) {
    // These two bases do not cycle: in a fight they hold frame 0, otherwise they stop at frame 1
    // and set PosePhase.
    if (FightState != 0 && FightState != 4) {
      counter = 0;
    } else if (counter >= 1) {
      PosePhase = 1;
      counter = 1;
    }
  } else if (counter >= FrameCount) {
    counter = 0;
  }
  const THuman* local = HumanMoveLocalPerson();
  // Here any nonzero state of the local person counts, 4 included, unlike in
  // HumanMoveLocalAtPeace.
  if (Kind != 1 && Kind != 2 && local && local->FightState != 0 && NpcKind == 9) counter = 0;
  // Placed after the limits so that a forced frame wins over them; 255 means none is forced.
  if (forced != 255) counter = forced;
  if (Digging && DigFrame > 3) DigFrame = 0;
  if (TickCount > 3) TickCount = 0;
  return counter;
}

void THuman::HopStep() {
  if (HopSkip || Hopping == 0) return;
  if (StillMode != 2) {
    HopBaseY = ScreenY;
    const double dxx = double(TargetX) - MapX, dyy = double(TargetY) - MapY;
    const int32_t dist = Nearest(std::sqrt(dxx * dxx + dyy * dyy));
    // A tent over the remaining distance: 0 at both ends of the hop and 180 halfway. The next line
    // flattens the peak: 180 - 180 * 180 * 0.003 = 82.8, so 83 pixels; a quarter of the way gives
    // 90 and then 66.
    const int32_t h = Nearest((0.5 - std::abs(dist / (HopLength + 0.001) - 0.5)) * 360);
    HopHeight = Nearest(h - double(h) * h * 0.003);
    ScreenY -= HopHeight;
    HopY = ScreenY;
  }
  if (AfterImageMode == 3) AfterImagePos[0].Y = ScreenY;
}

void THuman::SetPosition(int32_t x, int32_t y) {
  const TPoint view = ViewOrigin();
  // Target and position are set alike, so the next UpdateMove finds no distance to walk.
  MapX = TargetX = x;
  MapY = TargetY = y;
  ScreenX = x - view.X;
  ScreenY = y - view.Y;
  SetAction(kStandAction);
  Standing = 1;
  PathPos = PathLen;  // placed: no old waypoint is walked
}

// Waypoints are numbered from 1, so Path[PathLen] is the last. Walking starts at the second, or at
// the only one of a one-point path. Later calls wait until the position equals the target, which
// the snap in UpdateMove brings about.
void THuman::FollowPath() {
  if (PathPos >= PathLen) return;
  if (PathPos == 0) {
    PathPos = std::min(PathLen, 2);
  } else if (MapX == TargetX && MapY == TargetY) {
    ++PathPos;
  } else {
    return;
  }
  const TPoint next = Path[static_cast<size_t>(PathPos)];
  TargetX = next.X;
  TargetY = next.Y;
  Standing = 0;
  // Needs the new target, so it stays below the two assignments.
  FaceTarget();
  SetAction(0);
  PathAdvanced();
}

namespace {

// Gives 0 for a null person, for no vehicle and for a vehicle that is not a THuman.
double RideSpeedOf(const THuman* person) {
  const auto* vehicle = person ? AsHuman(person->Vehicle) : nullptr;
  return vehicle ? vehicle->RideSpeed() : 0;
}

}  // namespace

double THuman::VehicleSpeed() const {
  THumManage* m = HumManage();
  if (m == nullptr) return 0;
  const THuman& local = m->LocalPlayer();
  const auto inView = [m](int32_t id) -> const THuman* {
    // Slot 0 from the search means not found here, so it must not be passed on to Player.
    const int32_t slot = m->FindPlayerSlot(id);
    return slot != 0 ? m->Player(slot) : nullptr;
  };
  // A local team member travels at the speed of the leader's vehicle, or at 0 if the leader is not
  // in view; otherwise its own vehicle counts.
  if (this == &local) return RideSpeedOf(TeamState == kTeamMember ? inView(LeaderId) : this);
  const THuman* other = inView(Id);
  if (other == nullptr) return 0;
  if (other->TeamState != kTeamMember) return RideSpeedOf(other);
  // A member of another leader's team gets no vehicle speed; from here on the leader is the local
  // player.
  if (other->LeaderId != local.Id) return 0;
  if (local.Vehicle != nullptr) return RideSpeedOf(&local);
  const THuman* leader = inView(other->LeaderId);
  return leader && leader->VehicleState == kOnVehicle ? RideSpeedOf(leader) : 0;
}

void THuman::SetRidePose() {
  if (Vehicle == nullptr) return;
  const uint8_t kind = Vehicle->VehicleKind;
  if (kind == 0 || kind > 18) return;
  // Kinds 2 to 12 and 15 to 17 use action 18 + 28 = 46; kinds 1, 13, 14 and 18 use 18. With no
  // vehicle or a kind outside 1 to 18 the action stays as it was.
  const bool turned = (kind >= 2 && kind <= 12) || (kind >= 15 && kind <= 17);
  SetAction(static_cast<uint8_t>(kHumanMoveRideAction + (turned ? 28 : 0)));
}

}  // namespace actors
