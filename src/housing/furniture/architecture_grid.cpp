/*
 * Places buildings on the city grid and keeps the record table and the occupancy map in step: the
 * map holds, in each cell a building covers, the number of its record. A placement is tested
 * against the zone's margins and the taken cells, then marked on the map, then stored; removal
 * unmarks with the stored record before wiping it. Zone rectangles and a footprint source have to
 * be set beforehand, and without the source placements are refused. GetCellOccupant takes 1-based
 * map coordinates, which are city cells less kCityOffsetX and kCityOffsetY.
 */
#include "housing/furniture/architecture_grid.h"

#include <cstdlib>

namespace housing {
namespace {

bool InRect(const TRect& r, int32_t x, int32_t y) { return x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom; }

}  // namespace

TRect BuildingZoneRect(int32_t kind) {
  switch (kind) {
    case 1:
      return {21, 32, 40, 53};
    case 2:
      return {21, 32, 46, 46};
    case 3:
      return {21, 32, 54, 46};
    default:
      return {};
  }
}

void TArchitectureMng::SetZoneRect(TRect rect, int32_t zone) {
  if (zone < 0 || zone > 3) return;
  // The grid has to be set up first: while Columns and Rows are still 0, a rectangle with positive
  // edges is dropped without a report and the zone keeps its old one.
  if (rect.Top < 1 || rect.Left < 1 || rect.Bottom > Geometry.Columns || rect.Right > Geometry.Rows) return;
  ZoneRects[static_cast<size_t>(zone)] = rect;
}

TRect TArchitectureMng::ZoneRect(int32_t zone) const {
  return zone >= 0 && zone <= 3 ? ZoneRects[static_cast<size_t>(zone)] : TRect{};
}

bool TArchitectureMng::CellInZone(TPoint cell, int32_t zone) const { return InRect(ZoneRect(zone), cell.X, cell.Y); }

bool TArchitectureMng::CellInZoneMargin(uint16_t kind, int32_t x, int32_t zone, int32_t y) const {
  const TRect r = ZoneRect(zone);
  // The margin narrows x alone. For a zone of x 21..40 a building's cells must lie in 24..37,
  // while the handcart kind may start at 21 but still ends at 37.
  const int32_t leftMargin = kind == kHandcartKind ? 0 : 3;
  return y >= r.Top && y <= r.Bottom && x >= r.Left + leftMargin && x <= r.Right - 3;
}

bool TArchitectureMng::CellsFarApart(TPoint a, TPoint b) const {
  const TPoint pa = CellToScreen(a.X, a.Y), pb = CellToScreen(b.X, b.Y);
  return std::abs(pa.X - pb.X) > 700 || std::abs(pa.Y - pb.Y) > 600;
}

uint8_t TArchitectureMng::GetCellOccupant(TPoint mapCell, bool walking) const {
  // 255 stands for a cell off the map. It is not 0, so CellBlocked treats such a cell as taken
  // even where the zone rectangle reaches past the map.
  if (mapCell.X < 1 || mapCell.X > kCityMapColumns || mapCell.Y < 1 || mapCell.Y > kCityMapRows) return 255;
  const uint8_t occupant = Occupancy[static_cast<size_t>(mapCell.X)][static_cast<size_t>(mapCell.Y)];
  if (!walking) return occupant;
  // For a walker, values 101..200 count as free, and so do gates and roads, whose kind is looked
  // up through the building number in the cell.
  if (occupant >= 101 && occupant <= 200) return 0;
  if (occupant >= 1 && occupant <= kMaxBuildings) {
    const uint16_t kind = Records[occupant].Kind();
    if (kind == kGateKind || kind == kRoadKind) return 0;
  }
  return occupant;
}

bool TArchitectureMng::SetOccupantAtCell(TPoint cell, uint8_t value) {
  // City cell (21, 25) is map cell (1, 1) and (54, 46) is (34, 22), the last one. Index 0 of both
  // dimensions stays unused.
  const int32_t x = cell.X - kCityOffsetX, y = cell.Y - kCityOffsetY;
  if (x < 1 || x > kCityMapColumns || y < 1 || y > kCityMapRows) return false;
  Occupancy[static_cast<size_t>(x)][static_cast<size_t>(y)] = value;
  return true;
}

std::optional<TArchitectureMng::Footprint> TArchitectureMng::FootprintOf(const RecBuilding& record) const {
  if (!footprints_) return std::nullopt;
  return footprints_(record.Kind(), record.Level(), record.Orientation());
}

uint8_t TArchitectureMng::MarkFootprint(const RecBuilding& record, uint8_t value) {
  const std::optional<Footprint> f = FootprintOf(record);
  if (!f) return 0;
  // The record's cell is the left end of the footprint's highest row number: columns grow to the
  // right, rows count down in y. A 3 by 2 footprint at (30, 40) covers x 30..32 on y 40 and 39.
  for (int32_t j = 0; j < f->Rows; ++j)
    for (int32_t k = 0; k < f->Columns; ++k)
      if (!SetOccupantAtCell({record.X() + k, record.Y() - j}, value)) return 0;
  return 1;
}

bool TArchitectureMng::CellBlocked(TPoint cell, int32_t self, int32_t zone) const {
  if (!CellInZone(cell, zone)) return true;
  const uint8_t occupant = BuildingAtPoint(cell, false);
  // With self set to a building's own number its present cells do not block it; with 0 every
  // occupied cell does.
  return occupant != 0 && occupant != self;
}

bool TArchitectureMng::FootprintBlocked(const RecBuilding& record, int32_t self, int32_t zone) const {
  const std::optional<Footprint> f = FootprintOf(record);
  if (!f) return true;
  for (int32_t j = 0; j < f->Rows; ++j)
    for (int32_t k = 0; k < f->Columns; ++k)
      if (CellBlocked({record.X() + k, record.Y() - j}, self, zone)) return true;
  return false;
}

int32_t TArchitectureMng::FindFreeSlot() const {
  // Numbers start at 1 because 0 means an empty cell on the map and "no free slot" here. A slot is
  // free when its kind is 0.
  for (int32_t n = 1; n <= kMaxBuildings; ++n)
    if (Records[static_cast<size_t>(n)].Kind() == 0) return n;
  return 0;
}

const RecBuilding* TArchitectureMng::Record(int32_t number) const {
  return number >= 1 && number <= kMaxBuildings ? &Records[static_cast<size_t>(number)] : nullptr;
}

// Returns 1 when a cell breaks the zone margin, 2 when one is taken or off the map, and 0 when the
// footprint fits. The margin is tested first, so it wins when both apply.
uint8_t TArchitectureMng::CheckFrom(const RecBuilding& record, const Footprint& f, int32_t zone) const {
  auto marginOk = [&](int32_t x, int32_t y) {
    return (x == 0 && y == 0) || CellInZoneMargin(record.Kind(), x, zone, y);
  };
  if (!marginOk(record.X(), record.Y())) return 1;
  for (int32_t k = 1; k < f.Columns; ++k)
    if (!marginOk(record.X() + k, record.Y())) return 1;
  for (int32_t j = 1; j < f.Rows; ++j)
    for (int32_t k = 0; k < f.Columns; ++k)
      if (!marginOk(record.X() + k, record.Y() - j)) return 1;
  if (FootprintBlocked(record, 0, zone)) return 2;
  return 0;
}

uint8_t TArchitectureMng::CheckPlacement(const RecBuilding& record, int32_t number, int32_t zone) const {
  const std::optional<Footprint> f = FootprintOf(record);
  if (!f) return 255;
  // Number 0 asks for any free slot; a given number must name an empty one.
  if (number == 0) number = FindFreeSlot();
  if (number <= 0 || number > kMaxBuildings || Records[static_cast<size_t>(number)].Kind() != 0) return 255;
  return CheckFrom(record, *f, zone);
}

uint8_t TArchitectureMng::CheckPlacementAt(const RecBuilding& record, int32_t zone) const {
  const std::optional<Footprint> f = FootprintOf(record);
  return f ? CheckFrom(record, *f, zone) : 255;
}

uint8_t TArchitectureMng::AddBuilding(int32_t number, const RecBuilding& record, int32_t zone) {
  if (!footprints_) return 255;
  if (number == 0) number = FindFreeSlot();
  if (number == 0) return 255;
  if (CheckPlacement(record, number, zone) != 0) return 255;
  // The check above has already refused off-map cells, so marking does not stop half way. Count
  // and the record change only after it succeeds.
  if (MarkFootprint(record, static_cast<uint8_t>(number)) == 0) return 255;
  ++Count;
  Records[static_cast<size_t>(number)] = record;
  return 0;
}

bool TArchitectureMng::RemoveBuilding(int32_t number) {
  const RecBuilding* record = Record(number);
  if (!footprints_ || !record || record->Kind() == 0) return false;
  // Unmarking needs the kind, cell, level and orientation still in the record, so it has to come
  // before the record is emptied.
  if (MarkFootprint(*record, 0) == 0) return false;
  Records[static_cast<size_t>(number)] = RecBuilding{};
  if (Count > 0) --Count;
  return true;
}

void TArchitectureMng::SetBuildingState(uint16_t kind, int32_t number, uint8_t state, uint16_t hitPoints,
                                        uint8_t level) {
  if (number < 1 || number > kMaxBuildings) return;
  RecBuilding& record = Records[static_cast<size_t>(number)];
  // The kind must match the stored one, so a report for another building that held this number
  // changes nothing. Level 0 keeps the current level.
  if (record.Kind() != kind) return;
  record.SetState(state);
  record.SetHitPoints(hitPoints);
  if (level != 0) record.SetLevel(level);
}

void TArchitectureMng::ClearGrid() {
  // Geometry, zone rectangles, mode and the footprint source survive, so buildings can be added
  // again at once.
  Count = 0;
  Records.fill(RecBuilding{});
  for (auto& column : Occupancy) column.fill(0);
}

}  // namespace housing
