#pragma once
// The two flying residents over the own city (TAirManage): each belongs to
// an airport, starts beside it and flies a loop of eight legs of three grid
// steps, again and again.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "actors/persons/human.h"
#include "base/types.h"

namespace city {

class TStructManage;

// A flying resident: a figure outside the actor table.
class TAirHum : public actors::THuman {
 public:
  TAirHum();
  void ClearFlight();
  int32_t Index = 0;
  bool Started = false;
  int32_t Airport = 0;
  double StartTime = 0;
  bool Flying = false;
  uint8_t Direction = 0, Leg = 0, StepsPerLeg = 0, StepCount = 0;
  TPoint Cell{};
};

class TAirManage {
 public:
  static constexpr int32_t kPlanes = 2;
  explicit TAirManage(TStructManage& city);
  void RegisterAirport(int32_t recordNo);
  void UnregisterAirport(int32_t recordNo);
  void Reset();
  // The airports as the records have them: kind 138 kept, others forgotten.
  void SyncAirports();
  void TickAll();
  int32_t PlaneCount() const { return kPlanes; }
  // A started resident with an airport: its map y and whether it flies.
  std::optional<std::pair<int32_t, bool>> Plane(int32_t k);
  void DrawPlane(int32_t k);
  int32_t RandomAirport() const;
  void AssignAirport(TAirHum& plane, int32_t airport);
  // The grid cell of an airport and a cell's point by the airport's side.
  std::optional<TPoint> AirportCell(int32_t airport) const;
  TPoint WaypointPoint(int32_t airport, TPoint cell) const;
  void NextWaypoint(TAirHum& plane);
  bool CheckAirport(TAirHum& plane) const;
  std::array<std::unique_ptr<TAirHum>, kPlanes + 1> Planes{};
  std::array<int32_t, kPlanes + 1> Airports{};
  bool Refresh = true, FullReset = true, LooksGiven = false;
  std::function<double()> FrameClock;

 private:
  void Tick(TAirHum& plane);
  double Now() const;
  TStructManage& city_;
};

// The city's flying residents, which the city reset starts again.
TAirManage* AirManage();
void SetAirManage(TAirManage* air);

}  // namespace city
