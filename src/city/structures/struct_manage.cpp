/*
 * Keeps the loaded city's tables in step with the building grid. A building has a record number in
 * the grid and a slot in Buildings, both 1 to 100, and RecordSlots leads from record to slot, with
 * 0 meaning none. PlaceBuilding and RemoveBuilding change the grid first and then the slot, and
 * ReplaceBuilding is one after the other. The look-ups scan the grid's records or the job slots.
 * Wall pieces depend on neighbouring records, so they are chosen from the grid once it holds the
 * new layout.
 */
#include "city/structures/struct_manage.h"

#include "actors/sprite_world.h"
#include "city/residents/air_manage.h"
#include "city/residents/road_manage.h"
#include "city/town_record/town_record_form.h"
#include "city/windows/selected_struct_form.h"
#include "city/windows/struct_bottom_form.h"
#include "city/windows/struct_chg_form.h"
#include "city/windows/struct_produce_form.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/rule_predicates.h"
#include "items/item_state.h"
#include "items/slots/drag_item.h"
#include "media/pictures/database/picture_database.h"
#include "player/local_player_seam.h"
#include "widgets/input_device.h"
#include "widgets/widget_state.h"
#include "world/grid_geometry.h"
#include "world/swm_data.h"
#include "world/world_objects.h"

namespace city {

namespace {

const gamedb::TFBuilding* BuildingTable() {
  const gamedb::TGameTables* tables = actors::Tables();
  return tables ? &tables->Building : nullptr;
}

}  // namespace

std::string KindName(uint16_t kind) {
  const gamedb::TFBuilding* table = BuildingTable();
  return table ? table->NameOf(kind) : std::string();
}

// Index 0 is the list's answer for a number it does not hold, so valid indexes start at 1 and run
// up to kSlots. The pointer still belongs to the world's list, which is why callers copy the
// element with Assign instead of keeping it.
const world::TSceElement* SceneElement(int32_t number) {
  world::TWorld* w = world::CurrentWorld();
  const world::TSwmData* elements = w ? w->Elements() : nullptr;
  const int32_t index = elements && number > 0 ? elements->IndexOfNumber(number) : 0;
  if (index <= 0 || index > world::TSwmData::kSlots) return nullptr;
  return elements->Elements[static_cast<size_t>(index)].get();
}

// Gives 0 for kind 0 or without tables, which SceneElement in turn answers with null, so the two
// can be chained unchecked.
int32_t TStructManage::ElementNumber(uint16_t kind, uint8_t level, uint8_t orientation) {
  const gamedb::TFBuilding* table = BuildingTable();
  return table && kind != 0 ? gamedb::BuildingFieldX10(*table, kind, level, orientation) : 0;
}

TGdStruct::TGdStruct() {
  Name = "TGdStruct";
  PixelHitTest = 1;
}

// The objects live as long as the manager, which the program keeps to its end.
TGdStruct::~TGdStruct() = default;

// Kind 0 is what marks the object free for FreeSlot. Slot and Manager stay, since they belong to
// the place in the array, and Element and the fire lights stay allocated for the next building put
// here.
void TGdStruct::Clear() {
  Kind = 0;
  DrawX = DrawY = CellX = CellY = 0;
  RecordNo = 0;
  GrabX = GrabY = 0;
  Press = {};
  FootRows = FootCols = 0;
  FireTick = 0;
  for (auto& light : FireLights)
    if (light) light->Reset();
  StrengthHP = StrengthLevel = -1;
  CurrentStrength = FullStrength = 0;
  Hover = false;
  MouseOver = 0;
  Shown = 1;
  Visible = 1;
  PicIndex = -1;
}

TStructManage::TStructManage() {
  for (int32_t s = 0; s <= kMaxSlots; ++s) {
    TGdStruct& b = Buildings[static_cast<size_t>(s)];
    // Object 0 gets -1 so that it cannot pass for a real slot; the others carry their own index.
    b.Slot = s == 0 ? -1 : s;
    b.Manager = this;
  }
}

// The drag item may still point at one of these objects as its source, and they die with the
// manager, so the pointers are dropped first.
TStructManage::~TStructManage() {
  if (items::TQo_DragItem* drag = items::DragItem())
    for (TGdStruct& b : Buildings) drag->ForgetSource(&b);
}

// Empties the manager's side only: the grid's records are not touched. With CityOwnerId at 0,
// IsOwnCity answers false until an owner is set again.
void TStructManage::ClearBuildings() {
  BuildingCount = 0;
  CityOwnerId = 0;
  PlacingMode = 0;
  for (TGdStruct& b : Buildings) b.Clear();
  RecordSlots.fill(0);
  SelectedSlot = 0;
}

// Goes further than ClearBuildings: jobs, stocks, ruins, training and the war and bonus flags go
// too. ZoneKind and KindFlags are not reset here.
void TStructManage::ResetCity() {
  ClearBuildings();
  JobSlots.fill({});
  JobTimes.fill({});
  Gold = Ore = Food = Population = 0;
  RuinMarks.fill({});
  for (auto& light : RuinLights)
    if (light) light->Reset();
  WorkSoundOn = WorkSoundPlayed = false;
  Training.fill(0);
  TrainingTime = {};
  ReserveSoldiers = 0;
  CityByte = 0;
  CityFigures.fill(0);
  WarView = 0;
  TaxBonus = 0;
  HasFortress = 0;
  PublicShown = false;
  ModeRecord = 0;
  HoveredSlot = 0;
  // Comes last, so a window that reads the manager while it is cleared finds the city already
  // empty.
  ForgetCityInWindows();
}

// The roads, the flying residents and the windows that showed the old city's
// buildings go with it.
void TStructManage::ForgetCityInWindows() {
  if (TRoadManage* roads = RoadManage()) roads->Clear();
  if (TAirManage* air = AirManage()) air->Reset();
  if (TSelectedStructForm* selected = SelectedStructForm()) selected->Clear();
  if (TStructProduceForm* produce = StructProduceForm()) produce->Clear();
  if (TStructBottomForm* bottom = StructBottomForm()) bottom->Clear();
  if (TStructChgForm* change = StructChgForm(); change && change->Visible) change->Hide();
  if (TStructChgInfo* info = StructChgInfo(); info && info->Visible) info->Hide();
  if (TTownRecordForm* town = TownRecordForm()) town->SetEnterButton(false);
}

const housing::RecBuilding* TStructManage::Record(int32_t recordNo) const {
  const housing::TArchitectureMng* grid = Grid();
  return grid ? grid->Record(recordNo) : nullptr;
}

// Out-of-range numbers give 0, the same answer as a record without an object, so callers need to
// test for 0 only.
uint16_t TStructManage::SlotOfRecord(int32_t recordNo) const {
  return recordNo >= 1 && recordNo <= kMaxSlots ? RecordSlots[static_cast<size_t>(recordNo)] : 0;
}

uint16_t TStructManage::FreeSlot() const {
  for (uint16_t s = 1; s <= kMaxSlots; ++s)
    if (Buildings[s].Kind == 0) return s;
  return 0;
}

// Returns the slot used, or 0 when nothing was placed. Slot 0 asks for the first free one; a given
// slot is overwritten without a test that it is free, so ReplaceBuilding empties it beforehand.
// Every check, the grid's own included, comes before the slot is touched, so a refusal leaves the
// tables as they were.
uint16_t TStructManage::PlaceBuilding(const housing::RecBuilding& record, int32_t recordNo, int32_t slot) {
  housing::TArchitectureMng* grid = Grid();
  const gamedb::TFBuilding* table = BuildingTable();
  if (!grid || !table || recordNo < 1 || recordNo > kMaxSlots) return 0;
  if (slot == 0) slot = FreeSlot();
  if (slot < 1 || slot > kMaxSlots || table->IndexOf(record.Kind()) == 0) return 0;
  const world::TSceElement* element = SceneElement(ElementNumber(record.Kind(), record.Level(), record.Orientation()));
  // The grid refuses a kind whose scene element or footprint is missing.
  if (grid->AddBuilding(recordNo, record, ZoneKind) != 0) return 0;
  TGdStruct& b = Buildings[static_cast<size_t>(slot)];
  b.Clear();
  b.Kind = record.Kind();
  b.RecordNo = static_cast<uint16_t>(recordNo);
  const TPoint at = grid->CellToScreen(record.X(), record.Y());
  b.CellX = at.X;
  b.CellY = at.Y;
  if (element) {
    // Made once per slot and then reused, because Clear keeps it.
    if (!b.Element) b.Element = std::make_unique<world::TSetSceElement>(widgets::PictureDatabase());
    b.Element->Assign(*element);
    // Rows first in the element's check record, then columns.
    b.FootCols = element->FootH;
    b.FootRows = element->FootW;
    b.PicIndex = b.Element->PicIndex;
    b.SetSize(b.Element->Width, b.Element->Height);
  }
  RecordSlots[static_cast<size_t>(recordNo)] = static_cast<uint8_t>(slot);
  ++BuildingCount;
  // A building under construction brings no bonus yet. When its finished record arrives through
  // ReplaceBuilding, the removal sets the flags to 0 and this placing sets them to 1.
  if (record.State() != kStateBuilding) {
    if (record.Kind() == kTaxHall) TaxBonus = 1;
    if (record.Kind() == kFortress) HasFortress = 1, PublicShown = true;
  }
  // Only the value 1 lights the building here; the engine values 98 and 99 do not, although
  // AnyFire counts them as fire.
  if (record.Bytes[kFireByte] == 1) PlaceFireLights(b);
  return static_cast<uint16_t>(slot);
}

// The grid record goes even when the record has no slot; false then only tells that no object was
// freed.
bool TStructManage::RemoveBuilding(int32_t recordNo, bool withRuin) {
  housing::TArchitectureMng* grid = Grid();
  if (!grid || recordNo < 1 || recordNo > kMaxSlots) return false;
  // A copy, not a reference, taken before the grid drops the record, because the ruin mark needs
  // its kind, level, orientation and cell.
  const housing::RecBuilding record = *grid->Record(recordNo);
  if (withRuin) AddRuinMark(record);
  grid->RemoveBuilding(recordNo);
  const uint16_t slot = SlotOfRecord(recordNo);
  if (slot == 0) return false;
  RecordSlots[static_cast<size_t>(recordNo)] = 0;
  if (TStructChgInfo* info = StructChgInfo(); info && info->Visible && info->Slot == slot) info->Hide();
  TGdStruct& b = Buildings[slot];
  // Clear sets Kind to 0, so it is kept for the flag tests below.
  const int32_t kind = b.Kind;
  // The slot can be given to another building at once, so a drag that began on this one must not
  // go on pointing at it.
  if (items::TQo_DragItem* drag = items::DragItem()) drag->ForgetSource(&b);
  b.Clear();
  if (SelectedSlot == slot) SelectedSlot = 0;
  if (kind == kTaxHall) TaxBonus = 0;
  if (kind == kFortress) HasFortress = 0, PublicShown = false;
  if (BuildingCount > 0) --BuildingCount;
  return true;
}

bool TStructManage::ReplaceBuilding(int32_t recordNo, const housing::RecBuilding& record) {
  const uint16_t slot = SlotOfRecord(recordNo);
  if (slot == 0) return false;
  // The record keeps its slot, so a selection of it stays.
  const uint16_t selected = SelectedSlot;
  RemoveBuilding(recordNo, false);
  const bool placed = PlaceBuilding(record, recordNo, slot) != 0;
  if (placed && selected == slot) SelectedSlot = slot;
  return placed;
}

// Takes the first unused mark from 1 to 50; when all are in use the building vanishes without a
// ruin.
void TStructManage::AddRuinMark(const housing::RecBuilding& record) {
  if (!LeavesRuin(record.Kind()) || record.Kind() == 0) return;
  const housing::TArchitectureMng* grid = Grid();
  const world::TSceElement* element =
      SceneElement(record.Kind() == kWall ? 20201 : ElementNumber(record.Kind(), record.Level(), record.Orientation()));
  for (int32_t m = 1; m <= kMaxRuins; ++m) {
    TRuinMark& mark = RuinMarks[static_cast<size_t>(m)];
    if (mark.InUse) continue;
    mark = {};
    mark.InUse = true;
    mark.X = static_cast<uint8_t>(record.X());
    mark.Y = static_cast<uint8_t>(record.Y());
    mark.Kind = record.Kind();
    mark.Level = record.Level();
    mark.Orientation = record.Orientation();
    if (RuinLights[static_cast<size_t>(m)]) RuinLights[static_cast<size_t>(m)]->Restart();
    // The mark stays in use here, but with Picture still at -1.
    if (!grid || !element) return;
    if (!RuinEl) RuinEl = std::make_unique<world::TSetSceElement>(widgets::PictureDatabase());
    RuinEl->Assign(*element);
    mark.Width = RuinEl->FootW;
    mark.Height = RuinEl->FootH;
    mark.Picture = RuinEl->PicIndex;
    mark.ElementWidth = RuinEl->Width;
    mark.ElementHeight = RuinEl->Height;
    const TPoint top = grid->CellToScreen(record.X(), record.Y());
    // The record's cell is where the element's first footprint cell stands, so taking that cell's
    // projection away gives the element's origin. The trip to a cell and back then puts the origin
    // exactly on a grid cell.
    const TPoint first = world::GridCellToScreen(RuinEl->Cells[1].Column, RuinEl->Cells[1].Row);
    const TPoint scene = world::GridScreenToCell(top.X - first.X, top.Y - first.Y);
    mark.Screen = world::GridCellToScreen(scene.X, scene.Y);
    const media::TQo_CachePicDB* db = widgets::PictureDatabase();
    const int32_t pictureHeight = db ? db->GetPicHeight(mark.Picture) : RuinEl->Height;
    // Moves a picture shorter than its element down by the difference, so that the lower edges
    // meet: an element 200 high with a picture 150 high adds 50 to Y.
    mark.Screen.Y += RuinEl->Height - pictureHeight;
    if (record.Kind() == kRaisedUnit) record.Orientation() == 1 ? mark.Screen.Y -= 25 : mark.Screen.X += 50;
    return;
  }
}

// Has to run after the grid has changed, since one added or removed wall or gate can change the
// piece of the walls around it. A wall without an object passes slot 0, which SetSlotElement
// ignores.
void TStructManage::RefreshWallPieces() {
  const housing::TArchitectureMng* grid = Grid();
  if (!grid) return;
  for (int32_t r = 1; r <= kMaxSlots; ++r)
    if (grid->Records[static_cast<size_t>(r)].Kind() == kWall) SetSlotElement(SlotOfRecord(r), ChooseWallPiece(r));
}

void TStructManage::SetSlotElement(uint16_t slot, int32_t number) {
  const world::TSceElement* element = SceneElement(number);
  if (slot < 1 || slot > kMaxSlots || !element) return;
  TGdStruct& b = Buildings[slot];
  if (!b.Element) b.Element = std::make_unique<world::TSetSceElement>(widgets::PictureDatabase());
  // These three belong to the building and not to its look, so they are carried over Assign; a
  // wall that changes its piece keeps its damage.
  const uint16_t damage = b.Element->Damage, shown = b.Element->ShownDamage, maximum = b.Element->MaxValue;
  b.Element->Assign(*element);
  b.Element->Damage = damage, b.Element->ShownDamage = shown, b.Element->MaxValue = maximum;
  b.PicIndex = b.Element->PicIndex;
  b.SetSize(b.Element->Width, b.Element->Height);
}

// Buildings under construction count as well, unlike in RecordOfKind.
int32_t TStructManage::CountOfKind(uint16_t kind) const {
  const housing::TArchitectureMng* grid = Grid();
  if (!grid) return 0;
  int32_t n = 0;
  for (int32_t r = 1; r <= kMaxSlots; ++r)
    if (grid->Records[static_cast<size_t>(r)].Kind() == kind) ++n;
  return n;
}

// The lowest record number of the kind that is past construction, 0 when there is none; the range
// of 1 to 100 fits the byte.
uint8_t TStructManage::RecordOfKind(uint16_t kind) const {
  const housing::TArchitectureMng* grid = Grid();
  if (!grid) return 0;
  for (int32_t r = 1; r <= kMaxSlots; ++r) {
    const housing::RecBuilding& rec = grid->Records[static_cast<size_t>(r)];
    if (rec.Kind() == kind && rec.State() != kStateBuilding) return static_cast<uint8_t>(r);
  }
  return 0;
}

uint8_t TStructManage::FortressLevel() const {
  const housing::TArchitectureMng* grid = Grid();
  uint8_t level = 0;
  if (grid)
    for (const housing::RecBuilding& rec : grid->Records)
      if (rec.Kind() == kFortress && rec.Level() > level) level = rec.Level();
  return level;
}

// Any value but 0 counts, so a fire that waits for the engine or has been reached by it is still a
// fire.
bool TStructManage::AnyFire() const {
  const housing::TArchitectureMng* grid = Grid();
  if (grid)
    for (const housing::RecBuilding& rec : grid->Records)
      if (rec.Kind() != 0 && rec.Bytes[kFireByte] != 0) return true;
  return false;
}

// Both the table's flag and a Word73 other than 0 are needed. Index 0 means the table has no such
// kind, so its row is not read.
bool TStructManage::IsSoldierKind(uint16_t kind) {
  const gamedb::TFBuilding* table = BuildingTable();
  if (!table) return false;
  const uint16_t i = table->IndexOf(kind);
  return i != 0 && table->HasFlag333(kind) && table->Rows().U16(i, gamedb::BuildingOffset::Word73) != 0;
}

// Kind 0 counts the ready units of all soldier kinds. Ready means the normal state, so units being
// built, repaired or upgraded or out on a sortie are left out; CountSoldierUnits includes them.
int32_t TStructManage::CountReadyUnits(uint16_t kind) const {
  const housing::TArchitectureMng* grid = Grid();
  int32_t n = 0;
  if (grid)
    for (const housing::RecBuilding& rec : grid->Records)
      if (rec.Kind() != 0 && IsSoldierKind(rec.Kind()) && rec.State() == kStateNormal &&
          (kind == 0 || rec.Kind() == kind))
        ++n;
  return n;
}

int32_t TStructManage::CountSoldierUnits() const {
  const housing::TArchitectureMng* grid = Grid();
  int32_t n = 0;
  if (grid)
    for (const housing::RecBuilding& rec : grid->Records)
      if (rec.Kind() != 0 && IsSoldierKind(rec.Kind())) ++n;
  return n;
}

// Both values must match, and 0 means that no such job runs.
uint16_t TStructManage::JobSlotOf(uint16_t kind, int32_t recordNo) const {
  for (uint16_t s = 1; s <= kMaxJobs; ++s)
    if (JobSlots[s].Kind() == kind && JobSlots[s].Record() == recordNo) return s;
  return 0;
}

uint16_t TStructManage::FreeJobSlot() const {
  for (uint16_t s = 1; s <= kMaxJobs; ++s)
    if (JobSlots[s].Kind() == 0) return s;
  return 0;
}

int32_t TStructManage::JobCount() const {
  int32_t n = 0;
  for (uint16_t s = 1; s <= kMaxJobs; ++s)
    if (JobSlots[s].Kind() != 0) ++n;
  return n;
}

bool TStructManage::WallJobPending() const {
  for (uint16_t s = 1; s <= kMaxJobs; ++s)
    if (JobSlots[s].Kind() == kWall) return true;
  return false;
}

// The test for 0 keeps an unloaded city from passing as the player's own while the local id is 0
// too.
bool TStructManage::IsOwnCity() const { return CityOwnerId != 0 && CityOwnerId == player::LocalPlayerId(); }

bool TStructManage::InCityScene() { return gamedb::IsScene61001Group(player::LocalPlayerScene()); }

uint8_t TStructManage::BuildingAt(TPoint cell) const {
  const housing::TArchitectureMng* grid = Grid();
  if (!grid) return 0;
  const uint8_t r = grid->BuildingAtPoint(cell, false);
  return r >= 1 && r <= kMaxSlots ? r : 0;
}

// A breadth-first search that starts from all cells of building a at once and takes steps to the
// four sides, not diagonally. It gives false when a has no cell on the map, and also when both
// numbers are the same, as a's cells are marked seen from the start.
bool TStructManage::BuildingsConnected(int32_t recordA, int32_t recordB) const {
  const housing::TArchitectureMng* grid = Grid();
  if (!grid || recordA < 1 || recordA > kMaxSlots || recordB < 1 || recordB > kMaxSlots) return false;
  using housing::kCityMapColumns, housing::kCityMapRows;
  // Cells count from 1, and the two extra places leave a border on both sides.
  std::array<std::array<bool, kCityMapRows + 2>, kCityMapColumns + 2> seen{};
  std::vector<TPoint> ring, next;
  for (int32_t c = 1; c <= kCityMapColumns; ++c)
    for (int32_t r = 1; r <= kCityMapRows; ++r)
      if (grid->Occupancy[static_cast<size_t>(c)][static_cast<size_t>(r)] == recordA) {
        seen[static_cast<size_t>(c)][static_cast<size_t>(r)] = true;
        ring.push_back({c, r});
      }
  constexpr std::array<TPoint, 4> kNeighbours{{{-1, 0}, {0, 1}, {0, -1}, {1, 0}}};
  for (int32_t rings = 0; rings < 250 && !ring.empty(); ++rings) {
    next.clear();
    for (const TPoint p : ring)
      for (const TPoint d : kNeighbours) {
        const TPoint q{p.X + d.X, p.Y + d.Y};
        if (q.X < 1 || q.X > kCityMapColumns || q.Y < 1 || q.Y > kCityMapRows) continue;
        if (seen[static_cast<size_t>(q.X)][static_cast<size_t>(q.Y)]) continue;
        // Marked before the cell is judged, so a cell reached from two sides enters the next ring
        // only once.
        seen[static_cast<size_t>(q.X)][static_cast<size_t>(q.Y)] = true;
        // Must come before the open-ground test: b's own cells are occupied and would otherwise
        // end the wave just short of the goal. Buildings that touch are thus connected in the
        // first ring.
        if (grid->Occupancy[static_cast<size_t>(q.X)][static_cast<size_t>(q.Y)] == recordB) return true;
        if (grid->GetCellOccupant(q, true) == 0) next.push_back(q);
      }
    ring.swap(next);
  }
  return false;
}

// ---- walls

namespace {

// There is no piece of its own for a wall that runs up and down: kWallAlone serves for that as
// well as for a single wall.
constexpr int32_t kWallGateUp = 20191, kWallGateDown = 20180, kWallGateRight = 20181, kWallGateLeft = 20190,
                  kWallAlone = 20201, kWallAcross = 20200, kWallCorner = 20210;

// Left, down, up, right, as the pieces are chosen.
constexpr std::array<TPoint, 4> kDirections{{{-1, 0}, {0, 1}, {0, -1}, {1, 0}}};

}  // namespace

// Gates outrank walls: the neighbouring walls decide only when no side has a gate. The result is 0
// without a grid or record.
int32_t TStructManage::ChooseWallPiece(int32_t recordNo) const {
  const housing::RecBuilding* rec = Record(recordNo);
  const housing::TArchitectureMng* grid = Grid();
  if (!rec || !grid) return 0;
  const auto kindAt = [&](int32_t x, int32_t y) -> uint16_t {
    const uint8_t r = BuildingAt({x, y});
    return r == 0 ? 0 : grid->Records[r].Kind();
  };
  std::array<bool, 4> gate{}, wall{};
  for (size_t d = 0; d < kDirections.size(); ++d) {
    // A side counts as a gate only if the three cells next to the wall in that direction all hold
    // one; a gate that covers just one or two of them does not count.
    gate[d] = true;
    for (int32_t i = 1; i <= 3; ++i)
      if (kindAt(rec->X() + kDirections[d].X * i, rec->Y() + kDirections[d].Y * i) != kGate) gate[d] = false;
    wall[d] = kindAt(rec->X() + kDirections[d].X, rec->Y() + kDirections[d].Y) == kWall;
  }
  const bool left = wall[0], down = wall[1], up = wall[2], right = wall[3];
  // With gates on several sides the first test wins, in the order up, down, right, left, which
  // differs from the order of kDirections.
  if (gate[2]) return kWallGateUp;
  if (gate[1]) return kWallGateDown;
  if (gate[3]) return kWallGateRight;
  if (gate[0]) return kWallGateLeft;
  // For example, walls to the left and right give n = 2 and 20200, above and below give 20201,
  // left and above give the corner 20210. Three or four neighbours also take the corner.
  const int32_t n = left + down + up + right;
  if (n == 0) return kWallAlone;
  if (n == 1) return left || right ? kWallAcross : kWallAlone;
  if (n == 2) {
    if (left && right) return kWallAcross;
    if (down && up) return kWallAlone;
    return kWallCorner;
  }
  return kWallCorner;
}

// A wall's level and orientation play no part in its look, so walls skip the table; a free record
// gives 0.
int32_t TStructManage::ElementOf(int32_t recordNo) const {
  const housing::RecBuilding* rec = Record(recordNo);
  const gamedb::TFBuilding* table = BuildingTable();
  if (!rec || rec->Kind() == 0 || !table) return 0;
  if (rec->Kind() == kWall) return ChooseWallPiece(recordNo);
  return ElementNumber(rec->Kind(), rec->Level(), rec->Orientation());
}

}  // namespace city
