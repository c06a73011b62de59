/*
 * Fills a vehicle from its item record, seats and unseats its riders, and draws it either with its
 * owner or parked on the map. SetVehicle has to run first, because boarding and seating pass on
 * the class, seats and figure it stores. BoardRider seats the rider, SeatRiders hands each party
 * member who fits a vehicle object of his own, and GetOff puts them back on foot. People are
 * looked up by id through the actor manager, so anyone out of view is skipped. The ridden draws
 * copy place and row from the owner each time; the parked draw works from PlacedX, PlacedY and the
 * view origin.
 */
#include "player/traffic/traffic_tool.h"

#include <algorithm>
#include <array>
#include <span>

#include "actors/hum_manage.h"
#include "actors/sprite_world.h"
#include "base/semantics.h"
#include "base/vehicles.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/rule_predicates.h"
#include "media/effects/light.h"
#include "world/map_object.h"

namespace player {
namespace {

constexpr uint8_t kTrafficToolStandAction = 8, kWalkAction = 0, kRideAction = 18;
constexpr uint8_t kTrafficToolLeader = 1;
constexpr uint8_t kOnFoot = 0, kTrafficToolRiding = 2;
constexpr std::size_t kFigureWord = 22;  // Item.Dat: the vehicle's figure
constexpr uint8_t kFrameRuns = 255;
// Replaces the item's own figure for the body only, and only while the scene's type byte is 14.
constexpr uint32_t kWaterFigure16 = 6027;  // kind 16 on a scene of type 14
constexpr uint8_t kWaterSceneType = 14;
constexpr uint8_t kParkedRow = 11, kParkedRow17 = 3;
// The tilted view's rows: a vehicle is drawn from 299 px above the view's
// origin to 999 below, on the screen from y 100 down; the view height is
// the scene draw's.
constexpr int32_t kTiltedTop = -300, kTiltedBottom = 1000, kTiltedScreenTop = 100, kViewHeight = 300;

// Capacity, speed bonus, front layer and shadow of kinds 0..18.
constexpr std::array<TVehicleKindInfo, 19> kKinds{{
    {0, 0, false, true},     {2, 0.03, true, true},   {1, 0.02, false, true},  {2, 0.04, true, true},
    {2, 0.03, false, false}, {1, 0.02, false, false}, {1, 0.02, true, true},   {2, 0.03, true, false},
    {2, 0.03, true, true},   {2, 0.04, true, true},   {4, 0.04, false, false}, {4, 0.04, true, true},
    {4, 0.04, false, false}, {1, 0.06, true, true},   {1, 0.03, true, true},   {1, 0, true, false},
    {4, 0.02, false, false}, {4, 0.04, false, true},  {2, 0.03, true, true},
}};

// Reads a little-endian word, so bytes 34 12 (hex) give 0x1234. A record too short to hold both
// bytes gives 0 instead of a read past its end.
uint16_t RecordWord(std::span<const uint8_t> record, std::size_t at) {
  return at + 2 <= record.size() ? static_cast<uint16_t>(record[at] | record[at + 1] << 8) : 0;
}

// A member who leaves his seat, or a rider who gets off.
void StepDown(actors::THuman& h) {
  // Only the human's own fields are reset here. His vehicle object is left alone, so callers that
  // want it gone call FreeVehicle afterwards.
  h.VehicleState = kOnFoot;
  h.Seat = 0;
  h.ShadowOn = 1;
  h.SetAction(kTrafficToolStandAction);
  h.VehicleItemId = 0;
  h.VehicleTravel = 0;
}

// Without an actor manager or a map the origin is 0, 0, and map coordinates then pass through
// unchanged.
TPoint TrafficToolViewOrigin() {
  const actors::THumManage* m = actors::HumManage();
  const world::TMap* map = m ? m->Map() : nullptr;
  return map ? TPoint{map->ViewX, map->ViewY} : TPoint{};
}

}  // namespace

const TVehicleKindInfo& VehicleKindInfo(uint8_t kind) { return kKinds[kind < kKinds.size() ? kind : 0]; }

KP_TTrafficTool::KP_TTrafficTool(int32_t pickKey, media::TQo_CachePicDB* pictures) : TBasePlayer(pickKey, pictures) {
  Kind = kVehicleObjectKind;
  if (pictures) PlacingLight = std::make_unique<media::TLight>(*pictures);
}

KP_TTrafficTool::~KP_TTrafficTool() = default;

bool KP_TTrafficTool::SetVehicle(int32_t ownerId, int32_t itemId) {
  // The upper bound lets SeatRiders narrow Id to the 16-bit VehicleItemId without loss. Both
  // refusals come before the first write, which is what leaves the vehicle unchanged on false.
  if (itemId <= 0 || itemId > 65535) return false;
  const std::span<const uint8_t> record = actors::SpriteWorld().ItemRecord(itemId);
  if (record.empty()) return false;
  Id = itemId;
  VehicleOwnerId = ownerId;
  VehicleKind = RideKind = base::ItemToVehicleKind(itemId);
  const TVehicleKindInfo& kind = VehicleKindInfo(VehicleKind);
  // An item of kind 0 leaves the front layer flag as it was; the other fields are still taken from
  // row 0.
  if (VehicleKind != 0) DrawsFrontLayer = kind.FrontLayer;
  Kind = kVehicleObjectKind;
  VehicleFigure = RecordWord(record, kFigureWord);
  RiderCapacity = kind.Capacity;
  SpeedBonus = kind.SpeedBonus;
  MoveClass = base::VehicleKindClass(VehicleKind);
  return true;
}

void KP_TTrafficTool::BoardRider(actors::THuman& rider) {
  rider.SetRidePose();
  rider.VehicleState = kTrafficToolRiding;
  // A seat already given is kept, so a passenger in seat 3 does not move to the leader's seat 1.
  if (rider.Seat == 0) rider.Seat = 1;
  // The walk rules read the vehicle's class off its rider.
  rider.VehicleTravel = MoveClass;
  if (rider.TeamState != kTrafficToolLeader) return;
  if (const auto* leader = AsBasePlayer(&rider)) SeatRiders(*leader);
}

void KP_TTrafficTool::SeatRiders(const TBasePlayer& leader) {
  // Entry 0 of TeamMembers is not used, so the last valid index is size - 1. The count is cut to
  // that to keep the loop inside the array.
  const int32_t count = std::min<int32_t>(leader.TeamMemberCount, static_cast<int32_t>(leader.TeamMembers.size()) - 1);
  for (int32_t n = 1; n <= count; ++n) {
    actors::THuman* member = PlayerInView(static_cast<int32_t>(leader.TeamMembers[n].Id));
    if (member == nullptr) continue;
    // The leader takes one of the seats, so member n needs a capacity of at least n + 1. With
    // capacity 2, member 1 gets seat 2 and member 2 is put on foot; with capacity 1 every member
    // found is.
    if (n >= RiderCapacity) {
      StepDown(*member);
      PassengerId = 0;
      FreeVehicle(*member);
      continue;
    }
    member->Seat = static_cast<uint8_t>(n == 1 ? 2 : n == 2 ? 3 : 4);
    member->VehicleState = kTrafficToolRiding;
    member->VehicleItemId = static_cast<uint16_t>(Id);
    PassengerId = static_cast<uint32_t>(member->Id);
    // The member gets an object of his own instead of a pointer to this one, so either can be
    // freed without leaving the other dangling. VehicleOwnerId stays the leader's, so the copy's
    // Owner() also finds the leader.
    KP_TTrafficTool& own = GiveVehicle(*member);
    own.Id = Id;
    own.VehicleOwnerId = VehicleOwnerId;
    own.PassengerId = PassengerId;
    own.VehicleFigure = VehicleFigure;
    own.VehicleKind = VehicleKind;
    own.SpeedBonus = SpeedBonus;
    own.RiderCapacity = RiderCapacity;
    own.DrawsFrontLayer = DrawsFrontLayer;
  }
}

void KP_TTrafficTool::UnseatPassengers(const TBasePlayer& leader) {
  const int32_t count = std::min<int32_t>(leader.TeamMemberCount, static_cast<int32_t>(leader.TeamMembers.size()) - 1);
  for (int32_t n = 1; n <= count; ++n) {
    actors::THuman* member = PlayerInView(static_cast<int32_t>(leader.TeamMembers[n].Id));
    if (member == nullptr) continue;
    StepDown(*member);
    PassengerId = 0;
    FreeVehicle(*member);
  }
}

void KP_TTrafficTool::GetOff(actors::THuman& human) {
  StepDown(human);
  // Making the present place the walking target leaves no older target for him to head for after
  // getting off.
  human.TargetX = human.MapX;
  human.TargetY = human.MapY;
  if (human.TeamState != kTrafficToolLeader) return;
  if (const auto* leader = AsBasePlayer(&human)) UnseatPassengers(*leader);
}

actors::THuman* KP_TTrafficTool::Owner() const { return PlayerInView(VehicleOwnerId); }

uint8_t KP_TTrafficTool::BodyRow() const {
  const actors::THuman* owner = Owner();
  if (owner == nullptr) return 0;
  return FacedAction(owner->Standing ? kTrafficToolStandAction : kWalkAction);
}

bool KP_TTrafficTool::HasFrontLayer() {
  const actors::THuman* owner = Owner();
  if (!DrawsFrontLayer || owner == nullptr) return false;
  const uint8_t row = owner->ActionRow;
  // In these four rows kinds 1 and 18 are drawn by their body alone.
  const bool turnedAway = row == 19 || row == 20 || row == 24 || row == 25;
  return !((VehicleKind == 1 || VehicleKind == 18) && turnedAway);
}

void KP_TTrafficTool::DrawFigureRow(uint32_t figure, uint8_t row, uint8_t frame, const actors::TDrawArgs& args) {
  // The caller's arguments are constant and may serve other draws, so the frame is set in a copy.
  actors::TDrawArgs a = args;
  a.FrameOverride = frame;
  const int32_t shape = static_cast<int32_t>(figure);
  DrawSprite(actors::SpriteWorld().SelectRoleShowOf(shape, "006"), shape, row, a);
}

void KP_TTrafficTool::DrawVehicleBody(const actors::TDrawArgs& args) {
  const actors::THuman* owner = Owner();
  if (owner == nullptr) return;
  // The vehicle has no movement of its own while ridden. Place, row, action and frame time are
  // taken from the owner on every draw, which keeps the two in step.
  ScreenX = owner->ScreenX;
  ScreenY = owner->ScreenY;
  ActionRow = owner->ActionRow;
  Action = owner->Action;
  FrameTime = owner->FrameTime;
  uint8_t row = BodyRow();
  ShadowOn = VehicleKindInfo(VehicleKind).Shadow ? 1 : 0;
  uint8_t frame = kFrameRuns;
  uint32_t figure = VehicleFigure;
  if (VehicleKind == 3 && owner->Standing) frame = 0;
  if (VehicleKind == 17 && owner->Standing) {
    // Kind 17 has its standing picture 8 rows lower, the same distance as between the parked rows
    // 11 and 3. Frame 0 holds it still.
    row = static_cast<uint8_t>(row - kTrafficToolStandAction);
    frame = 0;
  }
  if (VehicleKind == 16) {
    actors::TSpriteWorld& w = actors::SpriteWorld();
    const gamedb::TGameTables* tables = w.Tables();
    const int32_t scene = w.LocalScene();
    // The scene number is checked against 1..65535 before the cast, since a larger one would wrap
    // to another scene's record.
    if (tables && scene > 0 && scene <= 65535 &&
        tables->SceneData.FlagByte23Of(static_cast<uint16_t>(scene)) == kWaterSceneType) {
      figure = kWaterFigure16;
    }
  }
  DrawFigureRow(figure, row, frame, args);
}

void KP_TTrafficTool::DrawVehicleFront(const actors::TDrawArgs& args) {
  const actors::THuman* owner = Owner();
  if (owner == nullptr) return;
  ScreenX = owner->ScreenX;
  ScreenY = owner->ScreenY;
  ActionRow = owner->ActionRow;
  Action = owner->Action;
  // The body has already set the shadow for this vehicle; a second one from the front layer would
  // fall over the rider. DrawVehicleBody sets the flag again on its next draw.
  ShadowOn = 0;
  // The front layer's figure is the number right after the body's: body figure 500 would have its
  // front at 501.
  DrawFigureRow(VehicleFigure + 1, FrontRow(), kFrameRuns, args);
}

void KP_TTrafficTool::DrawParked() {
  if (VehicleState == kTrafficToolRiding) return;  // a rider's own vehicle
  actors::TSpriteWorld& w = actors::SpriteWorld();
  const TPoint view = TrafficToolViewOrigin();
  const int32_t dx = PlacedX - view.X, dy = PlacedY - view.Y;
  if (w.ListedScene(true, false)) {
    // This test keeps dy in -299..999, so the row count below runs from 0 to 1298 and the scale
    // cannot turn negative.
    if (dy <= kTiltedTop || dy >= kTiltedBottom) return;
    const TPoint at = gamedb::PerspectivePoint({dx, dy});
    ScreenX = at.X;
    ScreenY = at.Y;
    const double rows = static_cast<double>(base::Round(static_cast<double>(dy) / kViewHeight * 300 + 299));
    // The scale grows down the view. At dy 0 there are 299 rows, 299 / 29 * 100 / 29 is 35.55,
    // rounded to 36 and halved to 18; at dy 300, 599 rows give 71 and integer halving gives 35.
    DrawScale = static_cast<int32_t>(base::Round(rows / 29 * 100 / 29)) / 2;
    if (ScreenY < kTiltedScreenTop || !w.ListedScene(false, false)) return;
  } else {
    ScreenX = dx;
    ScreenY = dy;
  }
  const actors::TSpritePerson* local = w.LocalPlayer();
  if (local && local->FightState != 0) return;
  ShadowOn = 1;
  actors::TDrawArgs a;
  a.SceneFlag = 1;
  a.Mode = 1;
  a.Alpha = 255;
  DrawFigureRow(VehicleFigure, VehicleKind == 17 ? kParkedRow17 : kParkedRow, kFrameRuns, a);
}

// The local player is compared first, as he is held apart from the numbered slots. Slot 0 means
// not found.
actors::THuman* PlayerInView(int32_t id) {
  actors::THumManage* m = actors::HumManage();
  if (m == nullptr || id == 0) return nullptr;
  actors::THuman& local = m->LocalPlayer();
  if (local.Id == id) return &local;
  const int32_t slot = m->FindPlayerSlot(id);
  return slot != 0 ? m->Player(slot) : nullptr;
}

KP_TTrafficTool& GiveVehicle(actors::THuman& human, media::TQo_CachePicDB* pictures) {
  // The cast also fails for an object of another type, which is then replaced like a missing one.
  // An existing vehicle is returned with its old fields, so the caller has to fill in what it
  // needs.
  auto* own = dynamic_cast<KP_TTrafficTool*>(human.OwnVehicle.get());
  if (own == nullptr) {
    const actors::THumManage* m = actors::HumManage();
    if (pictures == nullptr && m != nullptr) pictures = m->Pictures();
    auto made = std::make_unique<KP_TTrafficTool>(human.SlotCode, pictures);
    own = made.get();
    human.OwnVehicle = std::move(made);
  }
  human.Vehicle = own;
  return *own;
}

void FreeVehicle(actors::THuman& human) {
  // The pointer is compared before the reset, or Vehicle would be left pointing at a destroyed
  // object. A Vehicle that points elsewhere, such as at a placed one, is kept.
  if (human.Vehicle == human.OwnVehicle.get()) human.Vehicle = nullptr;
  human.OwnVehicle.reset();
}

void CopyRidePose(const actors::THuman& human, actors::THuman& figure) {
  // The address is compared, not just the id, so a separate figure carrying the same id does not
  // pass as the leader.
  if (human.VehicleState != kTrafficToolRiding || human.TeamState != kTrafficToolLeader ||
      PlayerInView(human.Id) != &human)
    return;
  figure.SetAction(kRideAction);
  // Row and action are copied after SetAction, so the leader's values are the ones that remain.
  figure.ActionRow = human.ActionRow;
  figure.Action = human.Action;
  figure.ScreenX = human.ScreenX;
  figure.ScreenY = human.ScreenY;
  figure.MapX = human.MapX;
  figure.MapY = human.MapY;
}

}  // namespace player
