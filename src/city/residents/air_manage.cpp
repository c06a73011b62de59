/*
 * Runs two flying figures that circle the city's airports. TickAll first brings the airport list
 * in line with the building records, then hands out start times after a reset, then ticks each
 * plane. A plane picks its airport once, when its start time comes, and from then on each arrival
 * asks NextWaypoint for the next target. CheckAirport guards both the ticking and the drawing, so
 * a plane whose airport is gone stops and is not drawn. Slot 0 of the plane and airport arrays
 * stays unused, since 0 means no airport.
 */
#include "city/residents/air_manage.h"

#include "city/structures/struct_manage.h"
#include "housing/furniture/architecture_grid.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "world/grid_geometry.h"

namespace city {

namespace {

TAirManage* theAir = nullptr;

constexpr uint32_t kPlaneNpc = 13520;
// The row is the airport's orientation and the column the leg, 1 to 8; column 0 is filler. Each
// row uses all eight directions once, the two rows turning opposite ways round.
constexpr std::array<std::array<uint8_t, 9>, 2> kLegs{{{0, 8, 7, 6, 5, 4, 3, 2, 1}, {0, 2, 3, 4, 5, 6, 7, 8, 1}}};

}  // namespace

TAirHum::TAirHum() : actors::THuman(-1) {
  MapX = MapY = TargetX = TargetY = 300;
  SetSpeed(0.05);
}

void TAirHum::ClearFlight() {
  Started = Flying = false;
  Leg = Direction = StepsPerLeg = StepCount = 0;
  Cell = {};
}

TAirManage* AirManage() { return theAir; }
void SetAirManage(TAirManage* air) { theAir = air; }

TAirManage::TAirManage(TStructManage& city) : city_(city) {
  for (auto& p : Planes) p = std::make_unique<TAirHum>();
  for (int32_t i = 0; i <= kPlanes; ++i) Planes[static_cast<size_t>(i)]->Index = i;
}

double TAirManage::Now() const {
  return FrameClock ? FrameClock() : static_cast<double>(platform::GetClock().TickCount());
}

// A record already listed is not added twice, and once both slots are taken a further airport is
// ignored until one is freed.
void TAirManage::RegisterAirport(int32_t recordNo) {
  for (int32_t i = 1; i <= kPlanes; ++i)
    if (Airports[static_cast<size_t>(i)] == recordNo) return;
  for (int32_t i = 1; i <= kPlanes; ++i)
    if (Airports[static_cast<size_t>(i)] == 0) {
      Airports[static_cast<size_t>(i)] = recordNo;
      return;
    }
}

void TAirManage::UnregisterAirport(int32_t recordNo) {
  for (int32_t& a : Airports)
    if (a == recordNo) a = 0;
}

void TAirManage::Reset() {
  Airports.fill(0);
  Refresh = FullReset = true;
}

// Stale entries go first so that their slots are free for the airports found in the second pass.
void TAirManage::SyncAirports() {
  for (int32_t i = 1; i <= kPlanes; ++i) {
    const int32_t a = Airports[static_cast<size_t>(i)];
    const housing::RecBuilding* rec = a ? city_.Record(a) : nullptr;
    if (a && (!rec || rec->Kind() != kAirTower)) UnregisterAirport(a);
  }
  if (const housing::TArchitectureMng* grid = city_.Grid())
    for (int32_t r = 1; r <= kMaxSlots; ++r)
      if (grid->Records[static_cast<size_t>(r)].Kind() == kAirTower) RegisterAirport(r);
}

// Clears the plane's airport when its record is gone or has become another kind, so callers need
// only test the result.
bool TAirManage::CheckAirport(TAirHum& plane) const {
  const housing::RecBuilding* rec =
      plane.Airport >= 1 && plane.Airport <= kMaxSlots ? city_.Record(plane.Airport) : nullptr;
  if (!rec || rec->Kind() != kAirTower) plane.Airport = 0;
  return plane.Airport != 0;
}

int32_t TAirManage::RandomAirport() const {
  int32_t kept = 0;
  for (int32_t i = 1; i <= kPlanes; ++i) {
    const int32_t a = Airports[static_cast<size_t>(i)];
    if (a == 0) continue;
    // With two airports listed, the first is taken on a roll above 50; otherwise the second is
    // returned whether its own roll succeeds or not. A single airport is always returned, and 0
    // means none.
    if (platform::Random(100) + 1 > 50) return a;
    kept = a;
  }
  return kept;
}

std::optional<TPoint> TAirManage::AirportCell(int32_t airport) const {
  const housing::TArchitectureMng* grid = city_.Grid();
  const housing::RecBuilding* rec = airport ? city_.Record(airport) : nullptr;
  const world::TSetSceElement* e = rec ? const_cast<TStructManage&>(city_).ElementOfRecord(airport) : nullptr;
  if (!grid || !rec) return std::nullopt;
  const TPoint top = grid->CellToScreen(rec->X(), rec->Y());
  const TPoint first = e ? world::GridCellToScreen(e->Cells[1].Column, e->Cells[1].Row) : TPoint{};
  // The offset of the element's first cell is taken off the record's screen point before
  // converting back to a cell; without an element nothing is taken off.
  return world::GridScreenToCell(top.X - first.X, top.Y - first.Y);
}

TPoint TAirManage::WaypointPoint(int32_t airport, TPoint cell) const {
  const housing::RecBuilding* rec = airport ? city_.Record(airport) : nullptr;
  const TPoint p = world::GridCellToScreen(cell.X, cell.Y);
  const uint8_t o = rec ? rec->Orientation() : 2;
  return o == 0 ? TPoint{p.X + 158, p.Y + 275} : o == 1 ? TPoint{p.X + 143, p.Y + 275} : p;
}

void TAirManage::AssignAirport(TAirHum& plane, int32_t airport) {
  const std::optional<TPoint> cell = airport ? AirportCell(airport) : std::nullopt;
  // Without a cell the plane keeps airport 0 and stays idle, because Started is already set; it
  // tries again only after ClearFlight.
  if (!cell) return;
  const housing::RecBuilding* rec = city_.Record(airport);
  plane.ActionRow = rec->Orientation() == 0 ? 1 : 7;
  plane.Airport = airport;
  const TPoint at = WaypointPoint(airport, *cell);
  plane.TargetX = plane.MapX = at.X;
  plane.TargetY = plane.MapY = at.Y;
}

// Gives the plane its next target, one grid step per arrival. The first call aims at the home
// cell, the next 24 make eight legs of three steps, and the one after that clears Flying so that a
// new round can begin. Each round starts from the home cell again, so no drift builds up.
void TAirManage::NextWaypoint(TAirHum& plane) {
  const std::optional<TPoint> home = AirportCell(plane.Airport);
  if (!home) return;
  if (!plane.Flying) {
    plane.Flying = true;
    plane.Leg = 0;
    plane.StepsPerLeg = 3;
    plane.StepCount = 0;
    plane.Cell = *home;
    const TPoint at = WaypointPoint(plane.Airport, plane.Cell);
    plane.TargetX = at.X;
    plane.TargetY = at.Y;
    return;
  }
  if (plane.Leg > 7 && plane.StepCount >= plane.StepsPerLeg) {
    plane.Leg = 0;
    plane.Flying = false;
    return;
  }
  if (plane.Leg == 0 || plane.StepCount >= plane.StepsPerLeg) {
    ++plane.Leg;
    plane.StepCount = 0;
    const uint8_t o = city_.Record(plane.Airport)->Orientation();
    // Orientations above 1 get direction 0: the cell then never changes and the plane stays at its
    // airport.
    plane.Direction = o <= 1 && plane.Leg <= 8 ? kLegs[o][plane.Leg] : 0;
  }
  ++plane.StepCount;
  if (plane.Direction != 0) plane.Cell = world::GridStepDir(plane.Cell.X, plane.Cell.Y, 1, plane.Direction);
  const TPoint at = WaypointPoint(plane.Airport, plane.Cell);
  plane.TargetX = at.X;
  plane.TargetY = at.Y;
}

void TAirManage::Tick(TAirHum& plane) {
  if (Now() < plane.StartTime) return;
  if (!plane.Started) {
    plane.Started = true;
    plane.Airport = 0;
    AssignAirport(plane, RandomAirport());
  }
  if (!CheckAirport(plane)) return;
  plane.Tick();
  const bool arrived =
      (plane.TargetX == 0 && plane.TargetY == 0) || (plane.MapX == plane.TargetX && plane.MapY == plane.TargetY);
  if (!arrived) return plane.FaceTarget();
  plane.SetAction(8);
  NextWaypoint(plane);
}

void TAirManage::TickAll() {
  SyncAirports();
  if (!LooksGiven) {
    LooksGiven = true;
    for (int32_t i = 1; i <= kPlanes; ++i) {
      Planes[static_cast<size_t>(i)]->SetNpcData(kPlaneNpc);
      Planes[static_cast<size_t>(i)]->Id = static_cast<int32_t>(kPlaneNpc);
    }
  }
  const double now = Now();
  if (FullReset) {
    for (int32_t i = 1; i <= kPlanes; ++i) {
      TAirHum& p = *Planes[static_cast<size_t>(i)];
      p.ClearFlight();
      // The starts are staggered: plane 1 waits 3500 ticks of the clock and plane 2 waits 7000. A
      // full reset also covers a pending Refresh, which restarts only planes without a valid
      // airport.
      p.StartTime = now + 3500.0 * i;
    }
    FullReset = Refresh = false;
  } else if (Refresh) {
    for (int32_t i = 1; i <= kPlanes; ++i) {
      TAirHum& p = *Planes[static_cast<size_t>(i)];
      if (CheckAirport(p)) continue;
      p.ClearFlight();
      p.StartTime = now + 500.0 * i;
    }
    Refresh = false;
  }
  for (int32_t i = 1; i <= kPlanes; ++i) Tick(*Planes[static_cast<size_t>(i)]);
}

std::optional<std::pair<int32_t, bool>> TAirManage::Plane(int32_t k) {
  if (k < 1 || k > kPlanes) return std::nullopt;
  TAirHum& p = *Planes[static_cast<size_t>(k)];
  if (!p.Started || !CheckAirport(p)) return std::nullopt;
  return std::pair<int32_t, bool>{p.MapY, p.Flying};
}

void TAirManage::DrawPlane(int32_t k) {
  if (Plane(k)) Planes[static_cast<size_t>(k)]->Draw(1, 1, 0, 255);
}

}  // namespace city
