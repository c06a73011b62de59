#pragma once
// A vehicle (KP_TTrafficTool): a vehicle item standing on the map (the
// vehicle manager's slots) or the vehicle a rider owns while he rides. The
// item gives it its kind, the kind its seats, speed and layers. It seats its
// leader's party, and draws its body under its riders and, for some kinds, a
// front layer over them.
#include <cstdint>
#include <memory>

#include "player/base_player.h"

namespace media {
class TLight;
class TQo_CachePicDB;
}  // namespace media

namespace player {

inline constexpr uint8_t kVehicleObjectKind = 19;

// What a vehicle kind gives its vehicle.
struct TVehicleKindInfo {
  uint8_t Capacity = 0;     // riders, the owner included
  double SpeedBonus = 0;    // pixels per millisecond
  bool FrontLayer = false;  // a front layer is drawn over the rider
  bool Shadow = true;       // the body's FigureExtraShown
};
// Kinds 1..18; every other kind answers kind 0's row.
const TVehicleKindInfo& VehicleKindInfo(uint8_t kind);

class KP_TTrafficTool : public TBasePlayer {
 public:
  // Not placed; without a picture database no placing light is made.
  explicit KP_TTrafficTool(int32_t pickKey, media::TQo_CachePicDB* pictures = nullptr);
  ~KP_TTrafficTool() override;

  // Fills the vehicle from its item (kind, figure, seats, speed, layers).
  // An id outside 1..65535 or one the item table does not hold cannot become
  // a vehicle: false, and nothing changes.
  bool SetVehicle(int32_t ownerId, int32_t itemId);
  // The rider takes the riding pose of his Vehicle and rides, in seat 1
  // unless he has one; a team leader seats his party.
  void BoardRider(actors::THuman& rider);
  // Members 1..TeamMemberCount found in view: the first RiderCapacity - 1
  // take seats 2, 3, 4 with a copy of this vehicle, the others get off.
  void SeatRiders(const TBasePlayer& leader);
  // Every member found in view gets off (also known as UnseatTeam).
  void UnseatPassengers(const TBasePlayer& leader);
  // The human gets off where he stands; a team leader's passengers too. His
  // Vehicle stays (the vehicle messages free it).
  void GetOff(actors::THuman& human);

  // The standing or moving row in the vehicle's facing; 0 without an owner
  // in view.
  uint8_t BodyRow() const;
  uint8_t FrontRow() const { return BodyRow(); }
  // Kinds 1 and 18 show no front layer in the owner's rows 19, 20, 24, 25.
  bool HasFrontLayer() override;
  double RideSpeed() const override { return SpeedBonus; }
  // Also known as KP_TTrafficTool.DrawBody and KP_TTrafficTool.DrawFront:
  // at the owner's place, in his row; nothing without an owner in view.
  void DrawVehicleBody(const actors::TDrawArgs& args) override;
  void DrawVehicleFront(const actors::TDrawArgs& args) override;
  // A vehicle parked on the map at PlacedX, PlacedY (also known as
  // KP_TTrafficTool.Draw); never one a rider owns, nor during the local
  // player's fights.
  void DrawParked();

  // ---- fields, in declaration order. VehicleOwnerId and VehicleKind (also
  // known as ToolKind) are the person's.
  uint8_t ManagerSlot = 0;  // 1..50 while placed
  bool Placed = false;
  uint32_t PassengerId = 0;    // the last passenger seated
  uint32_t VehicleFigure = 0;  // also known as ToolShape: Item.Dat word 22
  double SpeedBonus = 0;       // also known as RideSpeed
  uint8_t RiderCapacity = 0;
  bool DrawsFrontLayer = false;
  std::unique_ptr<media::TLight> PlacingLight;
  int32_t PlacedX = 0, PlacedY = 0;  // also known as PlaceX, PlaceY
  uint8_t BagSlot = 0;               // the owner's bag slot 1..50 of the item
  uint8_t MoveClass = 0;             // VehicleKindClass: 2 water vehicles; also known as TravelKind
  uint8_t RideKind = 0;              // a copy of VehicleKind

 private:
  // The owner in view: the local player or another player.
  actors::THuman* Owner() const;
  void DrawFigureRow(uint32_t figure, uint8_t row, uint8_t frame, const actors::TDrawArgs& args);
};

// The local player or the other player in view with that id; none for id 0.
actors::THuman* PlayerInView(int32_t id);
// The human's own vehicle object, made when he has none with his pick key
// (and the pictures given, else the actor manager's); his Vehicle points at it.
KP_TTrafficTool& GiveVehicle(actors::THuman& human, media::TQo_CachePicDB* pictures = nullptr);
void FreeVehicle(actors::THuman& human);
// Also known as THuman.CopyRidePose: a seat figure takes the pose and place
// of a riding team leader in view.
void CopyRidePose(const actors::THuman& human, actors::THuman& figure);

}  // namespace player
