// Placing, moving, finishing, deleting and cancelling under the client's
// checks, the costs the windows ask, and the job timing. A refused request
// shows its notice and sends nothing.
#include <algorithm>
#include <cmath>
#include <string>

#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/semantics.h"
#include "city/residents/road_manage.h"
#include "city/structures/struct_manage.h"
#include "city/windows/selected_struct_form.h"
#include "city/windows/struct_chg_form.h"
#include "gamedb/game_tables.h"
#include "media/sound/sound_system.h"
#include "net/messages/city/city_messages.h"
#include "platform/system/clock.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "widgets/boxes/notice_box.h"

namespace city {

namespace {

constexpr const char* kRefusedSound = "sound\\wav0154.wav";
constexpr const char* kPlacedSound = "sound\\wav0200.wav";
constexpr const char* kBuildingRulesWarText = "交戰狀態中,無法進行其他工作";
constexpr int32_t kPathSteps = 250;
// Walk-map cells: the grid cell less (20, 24).
constexpr TPoint kEntrance{21 - housing::kCityOffsetX, 46 - housing::kCityOffsetY};
constexpr uint8_t kBlocked = 255;
constexpr int32_t kPriceGold = 1, kPriceOre = 2, kPriceFood = 3, kPriceMinutes = 4, kPricePopulation = 5;

using widgets::Notice;

const gamedb::TFBuilding* Table() {
  const gamedb::TGameTables* tables = actors::Tables();
  return tables ? &tables->Building : nullptr;
}

bool HasJob(uint8_t state) {
  return state == kStateBuilding || state == kStateUpgrading || state == kStateRepairing || state == kStateSearching;
}

// For zones 1 to 3 this gives walk cells (20, 14), (26, 14) and (34, 14). Another zone gets X -20,
// which the flood cannot reach, so PathStaysOpen answers false for it.
TPoint ZoneExit(uint8_t zone) {
  const int32_t x = zone == 1 ? 40 : zone == 2 ? 46 : zone == 3 ? 54 : 0;
  return {x - housing::kCityOffsetX, 38 - housing::kCityOffsetY};
}

// Record number and u16 kind, as the delete and cancel requests carry them.
std::string RecordAndKind(uint8_t recordNo, uint16_t kind) { return net::BuildingRef{recordNo, kind}.Payload(); }

// A request the client sends on a building closes the change window.
void HideChangeWindowForRequest() {
  if (TStructChgForm* change = StructChgForm(); change && change->Visible) change->Hide();
}

}  // namespace

bool TStructManage::UnderAttack() const {
  const player::TPlayer* me = player::LocalPlayer();
  return me && me->CityUnderAttack;
}

bool TStructManage::RefuseAtWar() const {
  if (Defending == 0) return false;
  Notice(kBuildingRulesWarText, 2000);
  return true;
}

housing::RecBuilding TStructManage::WorkRecord(TPoint cell) const {
  housing::RecBuilding rec;
  rec.SetKind(PlaceRecord.Kind());
  rec.SetCell(static_cast<uint8_t>(cell.X), static_cast<uint8_t>(cell.Y));
  rec.SetOrientation(PlaceRecord.Orientation());
  rec.SetLevel(PlaceRecord.Level() == 0 ? 1 : PlaceRecord.Level());
  return rec;
}

// ---- placing

void TStructManage::BuildClick(TPoint cell) {
  housing::TArchitectureMng* grid = Grid();
  const gamedb::TFBuilding* table = Table();
  if (!grid || !table) return;
  // The checks run from general to particular: attack, war, wall upgrades, price, then place and
  // route. The first refusal ends the click and leaves PlacingMode as it was, so the player can
  // try another cell.
  housing::RecBuilding work = WorkRecord(cell);
  const uint16_t kind = work.Kind();
  if (UnderAttack()) return Notice("城正遭受攻擊無法建設", 1000);
  if (RefuseAtWar()) return;
  uint8_t level = 1;
  // A new wall takes the shared WallLevel instead of level 1, so none may be built while an
  // upgrade of walls is in a job slot.
  if (kind == kWall) {
    for (uint16_t s = 1; s <= kMaxJobs; ++s) {
      const housing::RecBuilding* rec = JobSlots[s].Kind() == kWall ? Record(JobSlots[s].Record()) : nullptr;
      if (rec && rec->State() == kStateUpgrading) return Notice("此建築物升級中，無法建築", 1000);
    }
    level = WallLevel;
  }
  work.SetLevel(level);
  const int32_t count = kind == kRoad ? 0 : CountOfKind(kind);
  // The first gold and the first ore producer skip the price check, so an empty treasury does not
  // stop them.
  const bool freeProducer = (kind == kProducerGold || kind == kProducerOre) && count == 0;
  if (!freeProducer && !CanAfford(kind, level, false, 1, true, false)) return;
  // Shared end of the accepted placements. The payload goes into OutText, which SendOutText then
  // sends under the request number. PlacingMode survives for the kinds KeepsPlacing names, so
  // several can be laid click after click.
  const auto sendPlacement = [&](uint8_t sub, const std::string& payload) {
    media::PlaySoundEffect(kPlacedSound);
    OutText = payload;
    HideChangeWindowForRequest();
    SendOutText(sub);
    if (!KeepsPlacing(kind)) PlacingMode = 0;
  };
  if (kind == kRoad) {
    TRoadManage* roads = RoadManage();
    if (roads && roads->FirstFreeSlot() == 0) return Notice("馬路數已達上限", 1000);
    const std::string request = net::CellRef{static_cast<uint8_t>(work.X()), static_cast<uint8_t>(work.Y())}.Payload();
    if (grid->CheckPlacementAt(work, ZoneKind) == 0) return sendPlacement(12, request);
    // A worn road piece at the cell is repaired, then laid again.
    const int32_t piece = roads ? roads->PieceAt(work.X(), work.Y()) : 0;
    if (piece >= 1 && piece <= TRoadManage::kPieces &&
        roads->Pieces[static_cast<size_t>(piece)].Durability != table->ValueAtLevel(kRoad, 1)) {
      OutText = std::string(1, static_cast<char>(piece));
      SendOutText(15);
      return sendPlacement(12, request);
    }
    Notice("此處無法建設", 1000);
    return media::PlaySoundEffect(kRefusedSound);
  }
  if (IsSoldierKind(kind)) {
    // A unit set down on the barracks goes back into it. That needs soldier room but no job slot,
    // free cell or open route, so this branch leaves before those checks.
    const uint8_t there = BuildingAt(cell);
    if (there != 0 && grid->Records[there].Kind() == kBarracks) {
      if (!CheckSoldierRoom(true)) return media::PlaySoundEffect(kRefusedSound);
      sendPlacement(14, std::string(1, '\x01'));
      // The barracks the unit went back into is the one shown.
      if (const uint16_t slot = SlotOfRecord(there); slot != 0) ShowStructWindows(*this, slot);
      return;
    }
    if (CountSoldierUnits() >= kMaxSoldierUnits) return Notice("達到士兵數最大上限，無法建設", 1000);
  }
  if (FreeJobSlot() == 0) return Notice("工作排程已滿，請稍候建築", 1000);
  if (!BelowKindLimit(kind, count)) return Notice(KindName(kind) + base::Big5Text("建築數已達上限"), 1000);
  if (grid->FindFreeSlot() == 0) return Notice("建築物已達上限", 1000);
  if (grid->CheckPlacement(work, 0, ZoneKind) != 0) {
    Notice("此處無法建設", 1000);
    return media::PlaySoundEffect(kRefusedSound);
  }
  if (!CheckGatesAndPath(work)) return;
  sendPlacement(
      3, net::BuildingPlace{kind, static_cast<uint8_t>(work.X()), static_cast<uint8_t>(work.Y()), work.Orientation()}
             .Payload());
}

bool TStructManage::RefuseMoveByState(uint8_t state, bool unit) const {
  const char* text = state == kStateRepairing         ? "修復中無法移動"
                     : state == kStateUpgrading       ? "升級中無法移動"
                     : state == kStateSortied && unit ? "出擊中無法移動"
                     : state == kStateSearching       ? "升級中無法移動"
                                                      : "忙碌中無法移動";
  Notice(text, 1500);
  return true;
}

// Moves the unit in ModeRecord to the clicked cell with request 37. A refused cell leaves
// PlacingMode and ModeRecord in place, so the next click can try again; both are cleared after
// sending.
void TStructManage::PlaceUnitClick(TPoint cell) {
  housing::TArchitectureMng* grid = Grid();
  if (!grid || RefuseAtWar() || ModeRecord == 0) return;
  const housing::RecBuilding work = WorkRecord(cell);
  if (UnderAttack()) return Notice("城正遭受攻擊無法移動", 1000);
  const housing::RecBuilding* rec = Record(ModeRecord);
  if (!rec || !IsSoldierKind(rec->Kind())) return;
  if (rec->State() != kStateNormal) {
    RefuseMoveByState(rec->State(), true);
    return;
  }
  if (!IsSoldierKind(work.Kind())) return;
  if (grid->CheckPlacementAt(work, ZoneKind) != 0) {
    Notice("無法移動到此處", 1000);
    return media::PlaySoundEffect(kRefusedSound);
  }
  if (!CheckGatesAndPath(work)) return;
  media::PlaySoundEffect(kPlacedSound);
  OutText = net::UnitMove{ModeRecord, static_cast<uint8_t>(work.X()), static_cast<uint8_t>(work.Y())}.Payload();
  HideChangeWindowForRequest();
  SendOutText(37);
  PlacingMode = 0;
  ModeRecord = 0;
}

void TStructManage::MoveBuildingClick(TPoint cell) {
  housing::TArchitectureMng* grid = Grid();
  if (!grid || RefuseAtWar() || ModeRecord == 0) return;
  // The request carries ModeItem, so without one the whole mode is dropped instead of waiting for
  // another click.
  if (ModeItem == 0) {
    PlacingMode = ModeItem = ModeRecord = 0;
    return;
  }
  if (UnderAttack()) return Notice("城正遭受攻擊無法移動", 1000);
  const housing::RecBuilding* rec = Record(ModeRecord);
  if (!rec) return;
  if (rec->State() != kStateNormal) {
    RefuseMoveByState(rec->State(), false);
    return;
  }
  if (IsSoldierKind(rec->Kind())) return;
  housing::RecBuilding work = WorkRecord(cell);
  work.SetLevel(rec->Level());
  if (grid->CheckPlacementAt(work, ZoneKind) != 0) {
    Notice("無法移動到此處", 1000);
    return media::PlaySoundEffect(kRefusedSound);
  }
  if (!CheckGatesAndPath(work)) return;
  OutText = net::BuildingItemUse{ModeItem, ModeRecord, static_cast<uint8_t>(work.X()), static_cast<uint8_t>(work.Y())}
                .Payload();
  SendOutText(40);
  PlacingMode = ModeItem = ModeRecord = 0;
}

// Sends request 41 for the building in ModeRecord if it is being built, upgraded or repaired.
// PickForMode passes the building's own cell, so the route is checked with the building where it
// already stands. A refusal by state or route leaves the mode set, and PickForMode then ends it
// with CancelPlacing.
void TStructManage::FinishNowClick(TPoint cell) {
  if (RefuseAtWar() || ModeRecord == 0) return;
  if (ModeItem == 0) {
    PlacingMode = ModeItem = ModeRecord = 0;
    return;
  }
  if (UnderAttack()) return Notice("城正遭受攻擊無法移動", 1000);
  const housing::RecBuilding* rec = Record(ModeRecord);
  if (!rec) return;
  const uint8_t state = rec->State();
  if (state != kStateUpgrading && state != kStateBuilding && state != kStateRepairing)
    return Notice("此建築物無建設中，無法使用", 1500);
  if (IsSoldierKind(rec->Kind()) || !CheckGatesAndPath(WorkRecord(cell))) return;
  media::PlaySoundEffect(kPlacedSound);
  OutText =
      net::BuildingItemUse{ModeItem, ModeRecord, static_cast<uint8_t>(cell.X), static_cast<uint8_t>(cell.Y)}.Payload();
  HideChangeWindowForRequest();
  SendOutText(41);
  PlacingMode = ModeItem = ModeRecord = 0;
}

void TStructManage::CancelPlacing() {
  if (PlacingMode == 0 && SelectionMode == 0) return;
  PlacingMode = SelectionMode = 0;
  media::PlaySoundEffect(kRefusedSound);
}

// ---- gates and the free route

bool TStructManage::CheckGatesAndPath(const housing::RecBuilding& record) {
  const bool open = PathStaysOpen(record);
  if (record.Kind() == kGate && record.Orientation() == 0) {
    const auto support = [&](int32_t x) {
      const uint8_t r = BuildingAt({x, record.Y()});
      const housing::RecBuilding* rec = r ? Record(r) : nullptr;
      return rec && rec->Kind() != kRoad && rec->Kind() != kFarm && IsSoldierKind(rec->Kind());
    };
    if (!support(record.X() - 1) || !support(record.X() + 3)) {
      Notice("直行門的兩邊必需要有依靠性建築", 1000);
      return false;
    }
  }
  if (!open) {
    Notice("請保留可行走的通道", 1000);
    return false;
  }
  return true;
}

bool TStructManage::WalkCellInZone(int32_t x, int32_t y) const {
  const housing::TArchitectureMng* grid = Grid();
  return grid && x >= 1 && x <= housing::kCityMapColumns && y >= 1 && y <= housing::kCityMapRows &&
         grid->CellInZone({x + housing::kCityOffsetX, y + housing::kCityOffsetY}, ZoneKind);
}

// Rebuilds the map from scratch: what is not cleared stays blocked, so row 0, column 0 and the
// cells beyond the zone act as a wall. The zone's edge cells still belong to it.
void TStructManage::WalkMapWithGates() {
  WalkMap.fill(kBlocked);
  const housing::TArchitectureMng* grid = Grid();
  if (!grid) return;
  const TRect zone = grid->ZoneRect(ZoneKind);
  for (int32_t x = 1; x < kWalkColumns; ++x)
    for (int32_t y = 1; y < kWalkRows; ++y) {
      const int32_t gx = x + housing::kCityOffsetX, gy = y + housing::kCityOffsetY;
      if (gx < zone.Left || gx > zone.Right || gy < zone.Top || gy > zone.Bottom) continue;
      const uint8_t occupant = grid->Occupancy[static_cast<size_t>(x)][static_cast<size_t>(y)];
      const bool gate = occupant >= 1 && occupant <= kMaxSlots && grid->Records[occupant].Kind() == kGate;
      const bool mark = occupant >= 101 && occupant <= 200;
      // Zero means both walkable and not yet visited. Gates let walkers through, and occupancy
      // values 101 to 200 count like empty ground.
      Walk(x, y) = occupant == 0 || gate || mark ? 0 : kBlocked;
    }
}

// Covers the cells to the right of and upward from the record's own cell. With 3 columns and 2
// rows at grid (30, 40) that is X 30 to 32 and Y 39 to 40, or walk cells 10 to 12 and 15 to 16.
// Cells outside the zone are skipped.
void TStructManage::MarkWalkFootprint(const housing::RecBuilding& record, uint8_t value) {
  const housing::TArchitectureMng* grid = Grid();
  const auto f = grid ? grid->FootprintOf(record) : std::nullopt;
  if (!f) return;
  for (int32_t j = 0; j < f->Rows; ++j)
    for (int32_t k = 0; k < f->Columns; ++k) {
      const int32_t x = record.X() + k - housing::kCityOffsetX, y = record.Y() - j - housing::kCityOffsetY;
      if (WalkCellInZone(x, y)) Walk(x, y) = value;
    }
}

// The flood from the entrance, one step further each round, over the square
// that grows from the entrance: a cell reached in round i holds i + 1. Every
// cell i steps away lies inside that round's square, so the rounds are the
// layers of a breadth-first walk, which is how they are taken here.
bool TStructManage::PathStaysOpen(const housing::RecBuilding& record) {
  if (!Grid()) return false;
  WalkMapWithGates();
  // Gates can be walked through, so the footprint of a new gate is not blocked.
  if (record.Kind() != kGate) MarkWalkFootprint(record, kBlocked);
  const TPoint exit = ZoneExit(ZoneKind);
  // A cell gets a nonzero value before it is queued, and nonzero cells are passed over, so it
  // enters once and one place per cell is enough.
  std::array<TPoint, kWalkColumns * kWalkRows> queue;
  size_t head = 0, tail = 0;
  Walk(kEntrance.X, kEntrance.Y) = 1;
  queue[tail++] = kEntrance;
  while (head < tail) {
    const TPoint p = queue[head++];
    const int32_t v = Walk(p.X, p.Y) + 1;
    // Cells leave the queue in order of distance, so the first one past the limit proves that the
    // exit lies too far. The entrance holds 1, so a cell after 249 steps holds 250 and may still
    // reach the exit on step 250; one after 250 steps holds 251 and ends the search.
    if (v - 1 > kPathSteps) return false;
    for (const TPoint d : {TPoint{0, -1}, TPoint{1, 0}, TPoint{-1, 0}, TPoint{0, 1}}) {
      const int32_t nx = p.X + d.X, ny = p.Y + d.Y;
      // Cells outside the zone were left blocked.
      if (nx < 1 || nx >= kWalkColumns || ny < 1 || ny >= kWalkRows) continue;
      uint8_t& n = Walk(nx, ny);
      if (n != 0) continue;
      n = static_cast<uint8_t>(std::min(v, 254));
      if (nx == exit.X && ny == exit.Y) return v - 1 <= kPathSteps;
      queue[tail++] = {nx, ny};
    }
  }
  return false;
}

// ---- costs

bool TStructManage::CanAfford(uint16_t kind, uint8_t level, bool fortressText, int32_t count, bool show,
                              bool upgrade) const {
  // Compares rounded prices with the city's stock in the order ore, gold, food, population, so the
  // first shortage is the one named. Having exactly the price is enough. An upgrade reads the row
  // of the level it leads to and asks for no population.
  const gamedb::TFBuilding* table = Table();
  if (!table || table->IndexOf(kind) == 0) return false;
  const int32_t at = upgrade ? level + 1 : level;
  const bool cheaper = RecordOfKind(upgrade ? kCheapUpgrades : kCheapBuilding) != 0;
  const double factor = cheaper ? 0.7 : 1.0;
  // Count and discount apply before rounding: a table price of 50 for 3 pieces comes to 150, and
  // to 105 when the city holds the building that lowers it.
  const auto price = [&](int32_t type) { return base::Round(count * table->ValueOfKind(type, kind, at, 1) * factor); };
  const std::string prefix = fortressText ? base::Big5Text("要塞升級") : std::string();
  const auto refuse = [&](const char* text) {
    if (show) Notice(prefix + base::Big5Text(text), 1000);
    return false;
  };
  if (price(kPriceOre) > Ore) return refuse("礦量不足");
  if (price(kPriceGold) > Gold) return refuse("黃金不足");
  if (price(kPriceFood) > AvailableFood()) return refuse("穀量不足");
  if (!upgrade && price(kPricePopulation) > Population) return refuse("人口不足");
  return true;
}

bool TStructManage::CanAffordRepair(uint16_t kind, uint8_t level, bool show, uint16_t hp) const {
  const gamedb::TFBuilding* table = Table();
  if (!table || level == 0 || table->IndexOf(kind) == 0) return false;
  const int32_t maximum = table->ValueAtLevel(kind, level);
  if (maximum == 0) return false;
  // A repair costs up to 30 percent of the level's price, by the share of hit points lost: 250 of
  // 1000 points left gives 0.75 * 0.3 = 0.225, so a price of 400 becomes 90. A zero maximum was
  // turned away above, before it could divide.
  const double share = (1.0 - static_cast<double>(hp) / maximum) * 0.3;
  const auto price = [&](int32_t type) { return base::Round(table->ValueOfKind(type, kind, level, 1) * share); };
  const auto refuse = [&](const char* text) {
    if (show) Notice(text, 1000);
    return false;
  };
  if (price(kPriceOre) > Ore) return refuse("礦量不足");
  if (price(kPriceGold) > Gold) return refuse("黃金不足");
  if (price(kPriceFood) > Food) return refuse("穀量不足");
  return true;
}

bool TStructManage::HasGoldReserve(uint16_t kind, uint8_t level, bool show) const {
  const gamedb::TFBuilding* table = Table();
  if (table && table->IndexOf(kind) != 0 && table->ValueAtLevel(kind, level) != 0 && Gold >= 20) return true;
  if (show) Notice("黃金不足", 1000);
  return false;
}

bool TStructManage::BelowKindLimit(uint16_t kind, int32_t count) const {
  const gamedb::TFBuilding* table = Table();
  const uint16_t i = table ? table->IndexOf(kind) : 0;
  // The count is that of the buildings already there, so under a limit of 3 a third one passes at
  // count 2 and a fourth is refused at 3. An unknown kind has row 0 and is refused.
  return i != 0 && count < table->Rows().U8(i, gamedb::BuildingOffset::Byte330);
}

bool TStructManage::CheckPrerequisites(uint16_t kind, bool show, int32_t recordNo) const {
  const gamedb::TFBuilding* table = Table();
  const housing::TArchitectureMng* grid = Grid();
  const uint16_t row = table ? table->IndexOf(kind) : 0;
  if (row == 0 || !grid) return false;
  namespace BuildingOff = gamedb::BuildingOffset;
  struct Need {
    uint16_t Kind;
    uint8_t Level;
    bool Present = false, Met = false;
  };
  std::array<Need, 3> needs{
      {{table->Rows().U16(row, BuildingOff::SearchKey), table->Rows().U8(row, BuildingOff::Byte37)},
       {table->Rows().U16(row, BuildingOff::Word41), table->Rows().U8(row, BuildingOff::Byte43)},
       {table->Rows().U16(row, BuildingOff::Word44), table->Rows().U8(row, BuildingOff::Byte46)}}};
  for (Need& n : needs)
    if (n.Kind == 0) n.Present = n.Met = true;
  for (int32_t r = 1; r <= kMaxSlots; ++r) {
    const housing::RecBuilding& rec = grid->Records[static_cast<size_t>(r)];
    // A building under construction does not fulfil a need yet; one being upgraded or repaired
    // counts with its present level.
    if (rec.Kind() == 0 || rec.State() == kStateBuilding) continue;
    for (Need& n : needs)
      if (n.Kind != 0 && rec.Kind() == n.Kind) {
        n.Present = true;
        if (rec.Level() >= n.Level) n.Met = true;
      }
  }
  // When the question concerns a standing building of a needed kind, that one must reach the level
  // by itself. With a need of level 3 and records of level 1 and 4, the loop above is content, but
  // asking for the level 1 record turns the need down again.
  if (const housing::RecBuilding* self = recordNo ? grid->Record(recordNo) : nullptr)
    for (Need& n : needs)
      if (n.Kind != 0 && self->Kind() == n.Kind && self->Level() < n.Level) n.Met = false;
  if (std::all_of(needs.begin(), needs.end(), [](const Need& n) { return n.Present && n.Met; })) return true;
  if (show) {
    std::string text;
    const auto line = [&](const std::string& part) { text += (text.empty() ? "" : "\r") + part; };
    for (const Need& n : needs)
      if (!n.Present) line(base::Big5Text("請先建設 ") + KindName(n.Kind));
    for (const Need& n : needs)
      if (n.Present && !n.Met) line(base::Big5Text("請將") + KindName(n.Kind) + base::Big5Text("的等級提昇"));
    Notice(text, 1000);
  }
  return false;
}

bool TStructManage::CheckLevelTwo(bool show) const {
  if (!IsOwnCity()) return false;
  if (LevelTwo != 0 && (ZoneKind == 2 || ZoneKind == 3)) return true;
  if (show) Notice("你的要塞等級尚未到二級", 1500);
  return false;
}

// ---- deleting and cancelling

uint8_t TStructManage::GateSupportedBy(int32_t recordNo) const {
  const housing::TArchitectureMng* grid = Grid();
  if (!grid) return 0;
  for (int32_t r = 1; r <= kMaxSlots; ++r) {
    const housing::RecBuilding& gate = grid->Records[static_cast<size_t>(r)];
    // Just gates of orientation 0 lean on neighbours. Their supports lie on the gate's own row at
    // X - 1 and X + 3: for a gate at X 30 these are cells 29 and 33.
    if (gate.Kind() != kGate || gate.Orientation() != 0) continue;
    if (BuildingAt({gate.X() - 1, gate.Y()}) == recordNo || BuildingAt({gate.X() + 3, gate.Y()}) == recordNo)
      return static_cast<uint8_t>(r);
  }
  return 0;
}

void TStructManage::DeleteRecord(uint8_t recordNo, uint16_t kind) {
  OutText = RecordAndKind(recordNo, kind);
  SendOutText(4);
}

// Follows a chain of gates that lean on one another. Side 1 looks for gates with the record on
// their left, side 2 for those with it on their right, 0 for both. If gate B has A on its left and
// C has B on its left, the call for A with side 0 deletes B, and the nested call with side 1
// deletes C.
void TStructManage::RemoveDependentGates(int32_t recordNo, int32_t side) {
  const housing::TArchitectureMng* grid = Grid();
  if (!grid) return;
  for (int32_t r = 1; r <= kMaxSlots; ++r) {
    const housing::RecBuilding& gate = grid->Records[static_cast<size_t>(r)];
    if (gate.Kind() != kGate || gate.Orientation() != 0 || r == recordNo) continue;
    const bool left = (side == 0 || side == 1) && BuildingAt({gate.X() - 1, gate.Y()}) == recordNo;
    const bool right = (side == 0 || side == 2) && BuildingAt({gate.X() + 3, gate.Y()}) == recordNo;
    if (!left && !right) continue;
    DeleteRecord(static_cast<uint8_t>(r), kGate);
    // The direction is kept because nothing here takes the deleted gate off the grid: a search to
    // both sides would find the previous gate again and recurse without end.
    RemoveDependentGates(r, left ? 1 : 2);
    if (side != 0) return;
  }
}

namespace {

// Both delete paths run these checks when the question is confirmed, as the city may have come
// under attack or into war since it was asked. Outside the city scene the refusal is silent.
bool CommonDeleteChecks(const TStructManage& m) {
  if (!TStructManage::InCityScene()) return false;
  if (!m.IsOwnCity()) {
    Notice("不在自己城，不能執行此功能", 2000);
    return false;
  }
  const player::TPlayer* me = player::LocalPlayer();
  if (me && me->CityUnderAttack) {
    Notice("城正遭受攻擊無法刪除", 1000);
    return false;
  }
  return !m.RefuseAtWar();
}

}  // namespace

void TStructManage::DeleteBuilding() {
  if (!CommonDeleteChecks(*this) || ClickedSlot < 1 || ClickedSlot > kMaxSlots) return;
  const uint16_t recordNo = Buildings[ClickedSlot].RecordNo;
  const housing::RecBuilding* rec = Record(recordNo);
  if (!rec || rec->Kind() == 0) return;
  // For the handcart the confirmed question was the reset of the city, so request 42 goes out
  // instead of a delete. It has no payload, and OutText is cleared because an earlier request may
  // have left its own there.
  if (rec->Kind() == kHandcart) {
    if (player::LocalPlayerFightState() != 0) return Notice("戰鬥中無法使用", 1000);
    OutText.clear();
    return SendOutText(42);
  }
  DeleteRecord(static_cast<uint8_t>(recordNo), rec->Kind());
}

// Sends the deletes for the gates that lean on the clicked building, then for the gates leaning on
// those, and for the building itself last, so its gates are named before their support.
void TStructManage::DeleteWithGates() {
  if (!CommonDeleteChecks(*this) || ClickedSlot < 1 || ClickedSlot > kMaxSlots) return;
  const housing::TArchitectureMng* grid = Grid();
  const uint16_t recordNo = Buildings[ClickedSlot].RecordNo;
  const housing::RecBuilding* building = Record(recordNo);
  if (!grid || !building || building->Kind() == 0) return;
  for (int32_t r = 1; r <= kMaxSlots; ++r) {
    const housing::RecBuilding& gate = grid->Records[static_cast<size_t>(r)];
    if (gate.Kind() != kGate || gate.Orientation() != 0) continue;
    if (BuildingAt({gate.X() - 1, gate.Y()}) != recordNo && BuildingAt({gate.X() + 3, gate.Y()}) != recordNo) continue;
    // A gate with a running job has it cancelled before its delete request goes out.
    if (HasJob(gate.State())) SendRequest(7, RecordAndKind(static_cast<uint8_t>(r), kGate));
    DeleteRecord(static_cast<uint8_t>(r), kGate);
    if (GateSupportedBy(r) != 0) RemoveDependentGates(r, 0);
  }
  DeleteRecord(static_cast<uint8_t>(recordNo), building->Kind());
}

// Checks the state again at the confirm, since the job may have ended while the question was open.
void TStructManage::CancelJob() {
  const housing::RecBuilding* rec = Record(CancelRecord);
  if (!rec || !HasJob(rec->State())) return;
  SendRequest(7, RecordAndKind(CancelRecord, rec->Kind()));
  if (rec->State() == kStateBuilding && GateSupportedBy(CancelRecord) != 0) {
    // DeleteWithGates finds its building through ClickedSlot, which may still belong to another
    // click, so it is pointed at the cancelled building first.
    ClickedSlot = SlotOfRecord(CancelRecord);
    DeleteWithGates();
  }
}

// ---- job timing

int64_t TStructManage::JobTiming(int32_t slot, int32_t answer) const {
  const gamedb::TFBuilding* table = Table();
  // Works in seconds: answer 1 gives the time run, 2 the whole time, and other values the progress
  // on a scale of 0 to 47. A slot out of range, an unknown kind or a missing record gives 0.
  if (slot < 1 || slot > kMaxJobs || !table) return 0;
  const RecJobSlot& job = JobSlots[static_cast<size_t>(slot)];
  const uint16_t kind = job.Kind();
  const housing::RecBuilding* rec = Record(job.Record());
  if (table->IndexOf(kind) == 0 || !rec) return 0;
  int64_t minutes = 0;
  switch (rec->State()) {
    case kStateRepairing: {
      const int32_t maximum = std::max(1, table->ValueAtLevel(kind, rec->Level()));
      // A repair takes up to half the table's minutes, by the share of hit points lost: 60 minutes
      // at 500 of 1000 points makes 60 * 0.5 * 0.5 = 15.
      minutes = base::Round(table->ValueOfKind(kPriceMinutes, kind, rec->Level(), 1) *
                            (1.0 - static_cast<double>(rec->HitPoints()) / maximum) * 0.5);
      break;
    }
    case kStateUpgrading: {
      // The next level's minutes count once for each wall in the city: 4 walls at 10 minutes take
      // 40.
      const int64_t walls = kind == kWall ? std::max(1, CountOfKind(kWall)) : 1;
      minutes = table->ValueOfKind(kPriceMinutes, kind, rec->Level() + 1, 1) * walls;
      break;
    }
    case kStateSearching:
      minutes = 5;
      break;
    default:
      minutes = table->ValueOfKind(kPriceMinutes, kind, rec->Level(), 2);
      break;
  }
  // At least one second, so the division at the end cannot meet zero.
  const int64_t total = std::max<int64_t>(1, minutes * 60);
  const TJobTime& time = JobTimes[static_cast<size_t>(slot)];
  // Clock values are in days, hence the 86400; a start later than the present clock counts as 0
  // seconds.
  const double since = std::max(0.0, (platform::GetClock().Now() - time.At) * 86400.0);
  // A hair of floating-point noise must not round a whole second up.
  const int64_t elapsed = int64_t{time.Minutes} * 60 + static_cast<int64_t>(std::ceil(since - 1e-6));
  if (answer == 1) return elapsed;
  if (answer == 2) return total;
  // With Minutes at 2, 30 seconds since At and a total of 300, elapsed is 150 and the result 150 *
  // 47 / 300 = 23, rounded down. An overdue job stays at 47.
  return elapsed > total ? 47 : elapsed * 47 / total;
}

int32_t TStructManage::BuildingJobProgress(uint16_t kind, int32_t recordNo) const {
  const uint16_t slot = JobSlotOf(kind, recordNo);
  return slot == 0 ? 0 : JobProgressPercent(slot);
}

}  // namespace city
