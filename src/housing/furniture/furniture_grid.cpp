/*
 * Keeps the house's pieces in two forms that must agree: Records by slot, and Occupancy, where a
 * cell holds the slot of the piece in it, 0 when free, or a code above the slots such as the
 * pillar's. AddFurniture checks, marks the cells and then stores the record; RemoveFurniture
 * checks, frees the cells and then clears it. CheckMove only answers, while StoreRecord and
 * MarkFootprint each change one form, so their callers keep the two in step. Piece sizes come from
 * the item table, which must be set first, and room limits from the ZoneKind callback.
 */
#include "housing/furniture/furniture_grid.h"

#include <cstdlib>
#include <utility>

#include "gamedb/items/item_table.h"
#include "gamedb/table_files/table_format.h"

namespace housing {
namespace {

constexpr uint16_t kCarrierCart = 38049;
constexpr int32_t kFarCoordinate = 1000;

// Both ends, 0 and 1000, still pass; this only keeps wild coordinates out of the footprint sums,
// and the room limits are tested separately.
bool OutOfReach(int32_t v) { return v < 0 || v > kFarCoordinate; }
bool FurnitureGridInRect(const TRect& r, int32_t x, int32_t y) {
  return x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom;
}
// Adding or removing one of these ids calls OnHomeEffectPiece.
bool IsHomeEffectPiece(uint16_t id) { return id == 39053 || id == 39007 || id == 39045 || id == 37202; }

struct Footprint {
  int32_t Width = 0, Depth = 0, Height = 0;
};

// Columns run along X and Rows along Y, and turning swaps them: 3 columns by 1 row becomes 1 wide
// and 3 deep, with the height unchanged. An unknown item gives a footprint of no cells, which
// would pass any loop over it, so callers test Known first.
Footprint FootprintOf(const TFurnitureItem& item, bool turned) {
  Footprint f{item.Columns, item.Rows, item.Layers};
  if (turned) std::swap(f.Width, f.Depth);
  return f;
}

}  // namespace

// Kinds 1 to 3 share three edges and differ only in Top, as do kinds 4 to 6. All seven lie within
// columns 27..44 and rows 15..50, which the house offsets turn into map indexes 1..18 and 1..36; a
// larger rectangle would need a larger map.
TRect FurnitureZoneRect(int32_t kind) {
  switch (kind) {
    case 1:
      return {29, 38, 44, 50};
    case 2:
      return {29, 32, 44, 50};
    case 3:
      return {29, 27, 44, 50};
    case 4:
      return {31, 39, 42, 50};
    case 5:
      return {31, 27, 42, 50};
    case 6:
      return {31, 15, 42, 50};
    case 7:
      return {27, 23, 38, 34};
    default:
      return {};
  }
}

// Gives the smallest kind whose rectangle holds the cell, so the rows are tested from the nearest
// Top upward. In zone 5, row 45 needs kind 4, row 30 kind 5 and row 20 kind 6. The limits repeat
// those of FurnitureZoneRect and must change with them.
int32_t ZoneKindOfCell(int32_t x, int32_t y, int32_t zone) {
  switch (zone) {
    case 1:
      return x >= 29 && x <= 44 && y >= 38 && y <= 50 ? 1 : 0;
    case 0:
      if (x < 29 || x > 44 || y > 50) return 0;
      return y >= 32 ? 2 : y >= 27 ? 3 : 0;
    case 5:
      if (x < 31 || x > 42 || y > 50) return 0;
      return y >= 39 ? 4 : y >= 27 ? 5 : y >= 15 ? 6 : 0;
    case 6:
      return x >= 27 && x <= 38 && y >= 23 && y <= 34 ? 7 : 0;
    default:
      return 0;
  }
}

// Only these four zones own an occupancy map. For any other zone the -1 makes reads give the
// outside code and writes fail.
int32_t HouseZoneMap(int32_t zone) {
  switch (zone) {
    case 0:
      return 0;
    case 1:
      return 1;
    case 5:
      return 2;
    case 6:
      return 3;
    default:
      return -1;
  }
}

TWY_FurnitureMng::TWY_FurnitureMng() = default;
TWY_FurnitureMng::TWY_FurnitureMng(Neighbours neighbours) : neighbours_(std::move(neighbours)) {}

bool TWY_FurnitureMng::InitGrid(int32_t cellWidth, int32_t cellHeight, int32_t areaWidth, int32_t areaHeight) {
  Geometry.InitGrid(cellWidth, cellHeight, areaWidth, areaHeight);
  Layers = 5;
  return true;
}

void TWY_FurnitureMng::SetGridSize(int32_t columns, int32_t rows, int32_t layers) {
  Geometry.SetGridSize(columns, rows);
  Layers = layers;
}

void TWY_FurnitureMng::SetZoneRect(TRect rect, int32_t zone) {
  // A refused zone or rectangle leaves the former one in place. These rectangles serve ZoneRect
  // and CellInZone; the placing and moving checks use the fixed ones of FurnitureZoneRect instead.
  if (zone < 0 || zone > 6) return;
  // The grid is square, so the right edge is checked against the rows.
  if (rect.Top < 1 || rect.Left < 1 || rect.Bottom > Geometry.Columns || rect.Right > Geometry.Rows) return;
  ZoneRects[static_cast<size_t>(zone)] = rect;
}

// Takes a map point and removes the origin itself, while PointToCell expects a point already
// relative to the origin.
RecFurnitureCell TWY_FurnitureMng::ScreenToCell(TPoint mapPoint) const {
  return PointToCell({mapPoint.X - Geometry.Origin.X, mapPoint.Y - Geometry.Origin.Y});
}

RecFurnitureCell TWY_FurnitureMng::PointToCell(TPoint point, int32_t layer) const {
  const TPoint c = Geometry.PointToCell(point.X, point.Y);
  return {c.X, c.Y, layer};
}

bool TWY_FurnitureMng::CellInZone(RecFurnitureCell cell, int32_t zone) const {
  return zone >= 0 && zone <= 6 && FurnitureGridInRect(ZoneRects[static_cast<size_t>(zone)], cell.X, cell.Y);
}

TRect TWY_FurnitureMng::ZoneRect(int32_t zone) const {
  return zone >= 0 && zone <= 6 ? ZoneRects[static_cast<size_t>(zone)] : TRect{};
}

uint8_t TWY_FurnitureMng::ZoneKind(int32_t zone) const { return neighbours_.ZoneKind ? neighbours_.ZoneKind(zone) : 0; }

// With no table, id 0 or an id the table lacks, the result keeps Known false and all sizes 0.
TFurnitureItem TWY_FurnitureMng::ItemOf(uint16_t itemId) const {
  TFurnitureItem item;
  if (!items_ || itemId == 0) return item;
  const uint16_t row = items_->IndexOf(itemId);
  if (row == 0) return item;
  namespace ItemOff = gamedb::ItemOffset;
  const gamedb::TTableFile& rows = items_->Rows();
  item.Known = true;
  // The table holds the row count before the column count, so the first byte is the depth along Y.
  item.Rows = rows.U8(row, ItemOff::MakingByte1);
  item.Columns = rows.U8(row, ItemOff::MakingByte2);
  item.Layers = rows.U8(row, ItemOff::MakingByte3);
  item.Turnable = rows.U16(row, ItemOff::MakingWord2) != 0;
  item.PlaceFlags = rows.U8(row, ItemOff::GradeMode);
  item.WallLayer = items_->ReverseGradeOf(itemId);
  item.GridFree = items_->IsId39052Or39083(itemId);
  return item;
}

// Expects map indexes, with the house offsets already taken off by FurnitureAtPoint: zone cell
// (29, 38) is read at x 3, y 24.
uint8_t TWY_FurnitureMng::OccupantAtMapCell(int32_t x, int32_t y, int32_t z, int32_t zone) const {
  const int32_t map = HouseZoneMap(zone);
  // Index 0 of each axis is unused and reads as outside, like any cell
  // beyond the map: neither free nor a pillar.
  if (map < 0 || x < 1 || x > kHouseMapColumns || y < 1 || y > kHouseMapRows || z < 1 || z > kHouseLayers)
    return kOutsideCode;
  return Occupancy[static_cast<size_t>(map)][static_cast<size_t>(x)][static_cast<size_t>(y)][static_cast<size_t>(z)];
}

// Unlike OccupantAtMapCell, this takes a zone cell and removes the offsets itself.
bool TWY_FurnitureMng::SetOccupantAtCell(RecFurnitureCell cell, uint8_t value, int32_t zone) {
  const int32_t map = HouseZoneMap(zone);
  const int32_t x = cell.X - kHouseOffsetX, y = cell.Y - kHouseOffsetY;
  if (map < 0 || x < 1 || x > kHouseMapColumns || y < 1 || y > kHouseMapRows || cell.Z < 1 || cell.Z > kHouseLayers)
    return false;
  Occupancy[static_cast<size_t>(map)][static_cast<size_t>(x)][static_cast<size_t>(y)][static_cast<size_t>(cell.Z)] =
      value;
  return true;
}

// Writes the slot number when a piece is added and 0 when it is removed. Size, turn and place are
// read from the record, so it must still be filled in when its cells are freed.
bool TWY_FurnitureMng::MarkFootprint(const RecFurniture& record, uint8_t value, int32_t zone) {
  if (OutOfReach(record.X()) || OutOfReach(record.Y()) || OutOfReach(record.Z())) return false;
  const TFurnitureItem item = ItemOf(record.ItemId());
  if (!item.Known) return false;
  const Footprint f = FootprintOf(item, record.Turned() != 0);
  for (int32_t i = 0; i < f.Width; ++i)
    for (int32_t j = 0; j < f.Depth; ++j)
      for (int32_t k = 0; k < f.Height; ++k)
        if (!SetOccupantAtCell({record.X() + i, record.Y() + j, record.Z() + k}, value, zone)) return false;
  return true;
}

// The slot given as self does not block, which lets a piece move onto cells it partly covers
// already; a new piece passes 0. Pillar and outside codes lie above the highest slot, so they
// block every piece.
bool TWY_FurnitureMng::CellBlocked(RecFurnitureCell cell, int32_t self, int32_t zone) const {
  // The room can be smaller than its map: zone 5 with kind 4 begins at row 39, although the map
  // reaches up to row 15.
  if (!FurnitureGridInRect(FurnitureZoneRect(ZoneKind(zone)), cell.X, cell.Y)) return true;
  if (cell.Z < 1 || cell.Z > kHouseLayers) return true;
  const uint8_t occupant = FurnitureAtPoint(cell, zone);
  return occupant != 0 && occupant != self;
}

// Tests the footprint at the given cell; the record supplies only the item, turn and zone. An
// unknown item counts as blocked.
bool TWY_FurnitureMng::FootprintBlocked(RecFurnitureCell cell, const RecFurniture& record, int32_t self) const {
  const TFurnitureItem item = ItemOf(record.ItemId());
  if (!item.Known) return true;
  const Footprint f = FootprintOf(item, record.Turned() != 0);
  for (int32_t i = 0; i < f.Width; ++i)
    for (int32_t j = 0; j < f.Depth; ++j)
      for (int32_t k = 0; k < f.Height; ++k)
        if (CellBlocked({cell.X + i, cell.Y + j, cell.Z + k}, self, record.Zone())) return true;
  return false;
}

// Slot 0 is never handed out, because 0 means a free cell in the map and no slot in the answers
// here.
int32_t TWY_FurnitureMng::FindFreeSlot() const {
  for (int32_t slot = 1; slot <= kMaxFurniture; ++slot)
    if (Records[static_cast<size_t>(slot)].ItemId() == 0) return slot;
  return 0;
}

const RecFurniture* TWY_FurnitureMng::Record(int32_t slot) const {
  return slot >= 1 && slot <= kMaxFurniture ? &Records[static_cast<size_t>(slot)] : nullptr;
}

bool TWY_FurnitureMng::StoreRecord(int32_t slot, const RecFurniture& record) {
  if (slot < 1 || slot > kMaxFurniture) return false;
  RecFurniture& kept = Records[static_cast<size_t>(slot)];
  // Count changes only when the slot goes from empty to filled or back; replacing one piece by
  // another leaves it alone.
  if (kept.ItemId() == 0 && record.ItemId() != 0) ++Count;
  if (kept.ItemId() != 0 && record.ItemId() == 0 && Count > 0) --Count;
  kept = record;
  return true;
}

TRect TWY_FurnitureMng::WallReferenceRect(int32_t zone) const {
  // A player of zone 5 standing in none of its three depths: the record's
  // zone decides, as elsewhere.
  if (neighbours_.PlayerZone && neighbours_.PlayerZone() == 5 && neighbours_.PlayerMapPoint) {
    const RecFurnitureCell at = ScreenToCell(neighbours_.PlayerMapPoint());
    // The three rectangles are nested, so the smallest must be tried first: a player at row 30
    // gets kind 5 with Top 27, where starting from kind 6 would always answer Top 15.
    for (int32_t kind : {4, 5, 6}) {
      const TRect r = FurnitureZoneRect(kind);
      if (FurnitureGridInRect(r, at.X, at.Y)) return r;
    }
  }
  return FurnitureZoneRect(ZoneKind(zone));
}

// A hanging piece needs pillar cells behind it: one row up when not turned, one column left when
// turned. At the edge of the room no pillar is asked for, apart from the rows singled out for
// moves.
bool TWY_FurnitureMng::WallRuleHolds(const RecFurniture& record, const TFurnitureItem& item, bool onMove) const {
  const TRect reference = WallReferenceRect(record.Zone());
  const Footprint f = FootprintOf(item, record.Turned() != 0);
  auto pillarsAt = [&](int32_t dx, int32_t dy) {
    for (int32_t i = 0; i < f.Width; ++i)
      for (int32_t j = 0; j < f.Depth; ++j)
        for (int32_t k = 0; k < f.Height; ++k)
          if (FurnitureAtPoint({record.X() + i + dx, record.Y() + j + dy, record.Z() + k}, record.Zone()) !=
              kPillarCode)
            return false;
    return true;
  };
  if (record.Turned() == 0) {
    // On a move, rows 27 and 39 need pillars even when they are the room's own Top. With Top 39, a
    // piece at row 39 passes when placed, but when moved there it needs pillars at row 38.
    const bool needed = record.Y() > reference.Top || (onMove && (record.Y() == 27 || record.Y() == 39));
    return !needed || pillarsAt(0, -1);
  }
  if (record.Turned() == 1) {
    const int32_t left = onMove ? reference.Left : FurnitureZoneRect(ZoneKind(record.Zone())).Left;
    return record.X() <= left || pillarsAt(-1, 0);
  }
  return true;
}

// Answers 0 when the piece fits, 1 outside the room, 2 on a blocked cell, 3 when it cannot turn,
// and 255 for the rest. The first failing test decides the code, so the order of the tests is part
// of the answer.
uint8_t TWY_FurnitureMng::CheckPlacement(const RecFurniture& record, int32_t slot, bool wallCheck) const {
  if (OutOfReach(record.X()) || OutOfReach(record.Y()) || OutOfReach(record.Z())) return 255;
  const TFurnitureItem item = ItemOf(record.ItemId());
  if (!item.Known) return 255;
  if (slot == 0) slot = FindFreeSlot();
  // The slot must be empty; a piece already in the table goes through CheckMove.
  if (slot <= 0 || slot > kMaxFurniture || Records[static_cast<size_t>(slot)].ItemId() != 0) return 255;
  // A position of all zeros means the piece has not been put anywhere, so the room limits are
  // skipped. Unless it is stored or free of the grid, the footprint test still refuses it, since
  // layer 0 is blocked.
  const bool placed = record.X() != 0 || record.Y() != 0 || record.Z() != 0;
  const TRect zone = FurnitureZoneRect(ZoneKind(record.Zone()));
  if (placed && !FurnitureGridInRect(zone, record.X(), record.Y())) return 1;
  if (record.Turned() != 0 && !item.Turnable) return 3;
  const Footprint f = FootprintOf(item, record.Turned() != 0);
  // The edges belong to the room, hence the minus 1: with Right 44, a piece 3 wide fits at column
  // 42, where it ends on 44, but not at 43.
  if (placed && !FurnitureGridInRect(zone, record.X() + f.Width - 1, record.Y() + f.Depth - 1)) return 1;
  if (!item.GridFree && record.Stored() == 0 && FootprintBlocked(record.Cell(), record, 0)) return 2;
  if (wallCheck && (item.PlaceFlags & 4) && !WallRuleHolds(record, item, false)) return 255;
  return 0;
}

// Every refusal becomes 255 here; a caller that needs the reason asks CheckPlacement.
uint8_t TWY_FurnitureMng::AddFurniture(int32_t slot, const RecFurniture& record, bool wallCheck) {
  if (!items_) return 255;
  if (slot == 0) slot = FindFreeSlot();
  if (slot == 0) return 255;
  if (CheckPlacement(record, slot, wallCheck) != 0) return 255;
  const TFurnitureItem item = ItemOf(record.ItemId());
  if (!item.GridFree && record.Stored() == 0 && !MarkFootprint(record, static_cast<uint8_t>(slot), record.Zone()))
    return 255;
  // Counting up without looking at the old record is right only because CheckPlacement refused a
  // filled slot.
  ++Count;
  Records[static_cast<size_t>(slot)] = record;
  // Called after the record is stored, so a handler that reads the table finds the new piece.
  if (IsHomeEffectPiece(record.ItemId()) && OnHomeEffectPiece) OnHomeEffectPiece();
  return 0;
}

bool TWY_FurnitureMng::RemoveFurniture(int32_t slot) {
  if (!items_ || CanRemove(slot) != 0) return false;
  RecFurniture& record = Records[static_cast<size_t>(slot)];
  // The id is copied because the record is cleared before the home-effect test needs it.
  const uint16_t id = record.ItemId();
  const TFurnitureItem item = ItemOf(id);
  // Stored and grid-free pieces never marked any cells when added, so there are none to free.
  if (!item.GridFree && record.Stored() == 0 && !MarkFootprint(record, 0, record.Zone())) return false;
  record = RecFurniture{};
  if (Count > 0) --Count;
  if (IsHomeEffectPiece(id) && OnHomeEffectPiece) OnHomeEffectPiece();
  return true;
}

// An empty slot or unknown item also answers 1, so callers that refuse on nonzero refuse these
// too.
uint8_t TWY_FurnitureMng::HasItemOnTop(int32_t slot) const {
  const RecFurniture* record = Record(slot);
  if (!record || record->ItemId() == 0) return 1;
  const TFurnitureItem item = ItemOf(record->ItemId());
  if (!item.Known) return 1;
  if (record->AttachedTo() != 0 || record->Stored() != 0 || item.GridFree) return 0;
  const Footprint f = FootprintOf(item, record->Turned() != 0);
  // The first layer over the piece: one standing on layer 1 and 2 high is checked at layer 3. A
  // piece that reaches layer 5 has no layer above it to ask about.
  const int32_t above = record->Z() + f.Height;
  if (above > kHouseLayers) return 0;
  for (int32_t i = 0; i < f.Width; ++i)
    for (int32_t j = 0; j < f.Depth; ++j) {
      const uint8_t occupant = FurnitureAtPoint({record->X() + i, record->Y() + j, above}, record->Zone());
      // Free cells, pillars and the piece itself are not things on top.
      if (occupant < 1 || occupant > kMaxFurniture || occupant == slot) continue;
      // A piece that hangs on a wall does not rest on what is below, so it does not hold that
      // piece down.
      if (!(ItemOf(Records[occupant].ItemId()).PlaceFlags & 4)) return 1;
    }
  return 0;
}

uint8_t TWY_FurnitureMng::CanRemove(int32_t slot) const {
  const RecFurniture* record = Record(slot);
  if (!items_ || !record || record->ItemId() == 0 || !ItemOf(record->ItemId()).Known) return 255;
  return HasItemOnTop(slot) ? 255 : 0;
}

// The slot names the piece where it stands now, and the record is the place and turn wanted.
// Nothing is changed, and every refusal is 255.
uint8_t TWY_FurnitureMng::CheckMove(int32_t slot, const RecFurniture& record) const {
  const RecFurniture* current = Record(slot);
  // Things on top forbid any change, even a turn on the spot, because they would lose what carries
  // them.
  if (!current || current->ItemId() == 0 || HasItemOnTop(slot) != 0) return 255;
  if (record.Z() < 0 || record.Z() > kHouseLayers) return 255;
  const TRect zone = FurnitureZoneRect(ZoneKind(record.Zone()));
  if (!FurnitureGridInRect(zone, record.X(), record.Y())) return 255;
  const TFurnitureItem item = ItemOf(record.ItemId());
  if (!item.Known) return 255;
  if (record.Turned() != 0 && !item.Turnable) return 255;
  const Footprint f = FootprintOf(item, record.Turned() != 0);
  if (!FurnitureGridInRect(zone, record.X() + f.Width - 1, record.Y() + f.Depth - 1)) return 255;
  if (!item.GridFree && FootprintBlocked(record.Cell(), record, slot)) return 255;
  // The carrier rule replaces the wall rule only where it ran (above the
  // floor); a piece with both flags on the floor still keeps to its wall.
  if ((item.PlaceFlags & 2) && record.Z() > 1) {
    for (int32_t i = 0; i < f.Width; ++i)
      for (int32_t j = 0; j < f.Depth; ++j) {
        const int32_t col = record.X() + i, row = record.Y() + j;
        // Every cell under the piece needs a carrying piece: a piece going to layer 3 looks at
        // layer 2, and one free, pillar or outside cell there refuses the move. The cells may rest
        // on different carriers.
        const uint8_t below = FurnitureAtPoint({col, row, record.Z() - 1}, record.Zone());
        if (below < 1 || below > kMaxFurniture) return 255;
        const RecFurniture& carrier = Records[below];
        if (!(ItemOf(carrier.ItemId()).PlaceFlags & 1)) return 255;
        // Only the cart's first column (turned) or row carries.
        if (carrier.ItemId() == kCarrierCart && (carrier.Turned() ? carrier.X() != col : carrier.Y() != row))
          return 255;
      }
    return 0;
  }
  if (item.PlaceFlags & 4) {
    // A wall piece keeps to the one layer its item names; CheckPlacement does not test this.
    if (record.Z() != item.WallLayer) return 255;
    if (!WallRuleHolds(record, item, true)) return 255;
  }
  return 0;
}

// Links both ways, the parent's first free child entry and the child's AttachedTo, and returns
// that entry. 0 means an empty slot, a full parent or a parent that is itself attached.
int32_t TWY_FurnitureMng::AttachChild(int32_t child, int32_t parent) {
  const RecFurniture* c = Record(child);
  const RecFurniture* p = Record(parent);
  if (!c || !p || c->ItemId() == 0 || p->ItemId() == 0 || p->AttachedTo() != 0) return 0;
  RecFurniture& owner = Records[static_cast<size_t>(parent)];
  for (size_t entry = 1; entry <= RecFurniture::kChildren; ++entry)
    if (owner.Child(entry) == 0) {
      owner.SetChild(entry, static_cast<uint16_t>(child));
      Records[static_cast<size_t>(child)].SetAttachedTo(static_cast<uint16_t>(parent));
      return static_cast<int32_t>(entry);
    }
  return 0;
}

int32_t TWY_FurnitureMng::FindFurniture(uint16_t itemId, int32_t zone, bool skipStored) const {
  if (itemId == 0) return 0;
  for (int32_t slot = 1; slot <= kMaxFurniture; ++slot) {
    const RecFurniture& r = Records[static_cast<size_t>(slot)];
    if (r.ItemId() != itemId) continue;
    // Zone 255 stands for any zone.
    if (zone != 255 && r.Zone() != zone) continue;
    if (skipStored && r.Stored() != 0) continue;
    return slot;
  }
  return 0;
}

int32_t TWY_FurnitureMng::FindFurnitureNear(int32_t slot, uint16_t itemId, int32_t distance) const {
  const RecFurniture* from = Record(slot);
  if (!from) return 0;
  for (int32_t s = 1; s <= kMaxFurniture; ++s) {
    const RecFurniture& r = Records[static_cast<size_t>(s)];
    if (r.ItemId() != itemId || itemId == 0 || r.Zone() != from->Zone()) continue;
    // Distance is columns plus rows between the two records' own cells, whatever their size or
    // layer: (30, 40) to (32, 41) is 3. The starting piece is not left out, so it can find itself
    // when the ids match.
    if (std::abs(r.X() - from->X()) + std::abs(r.Y() - from->Y()) <= distance) return s;
  }
  return 0;
}

// Pillar codes are wiped along with the pieces, so they must be written again before the wall rule
// can find them. The home-effect callback is not called.
void TWY_FurnitureMng::ClearAll() {
  Count = 0;
  Records.fill(RecFurniture{});
  for (auto& map : Occupancy)
    for (auto& column : map)
      for (auto& row : column) row.fill(0);
}

}  // namespace housing
