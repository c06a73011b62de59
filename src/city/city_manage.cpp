#include "city/city_manage.h"

#include <memory>

#include "actors/sprite_world.h"
#include "gamedb/game_tables.h"
#include "gamedb/rule_predicates.h"
#include "housing/housing_owner.h"
#include "world/scene_element.h"
#include "world/swm_data.h"
#include "world/world_objects.h"

// Empty until the city manager and its windows are built; they fill these.
namespace city {

void PreviewBuildingAt(int32_t /*x*/, int32_t /*y*/) {}
uint8_t PlacingMode() { return 0; }
uint8_t SecondMode() { return 0; }
bool SelectClick(uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) { return false; }
bool CancelWorkClick(int32_t /*x*/, int32_t /*y*/) { return false; }
void PlaceClick(uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) {}
void DeleteClick() {}
void DeleteClick4() {}
void MoveClick3() {}
void MoveClick5() {}
void UseOnBuildingClick() {}
void CancelPlacing() {}
namespace {

// A building's footprint: its element number from the building table, that
// element's check record from the scene elements.
std::optional<housing::TArchitectureMng::Footprint> BuildingFootprint(uint16_t kind, uint8_t level,
                                                                      uint8_t orientation) {
  const gamedb::TGameTables* tables = actors::Tables();
  world::TWorld* w = world::CurrentWorld();
  world::TSwmData* elements = w ? w->Elements() : nullptr;
  if (!tables || !elements || kind == 0) return std::nullopt;
  const int32_t number = gamedb::BuildingFieldX10(tables->Building, kind, level, orientation);
  const int32_t index = number > 0 ? elements->IndexOfNumber(number) : 0;
  if (index <= 0 || index > world::TSwmData::kSlots) return std::nullopt;
  const world::TSceElement* element = elements->Elements[static_cast<size_t>(index)].get();
  if (!element) return std::nullopt;
  return housing::TArchitectureMng::Footprint{element->FootW, element->FootH};
}

}  // namespace

void RenewBuildingGrid(const seams::TFurnitureGridPlan& plan) {
  housing::THousing* house = housing::Housing();
  if (!house) return;
  auto grid = std::make_unique<housing::TArchitectureMng>();
  grid->ClearGrid();
  grid->InitGrid(plan.CellWidth, plan.CellHeight, plan.AreaWidth, plan.AreaHeight);
  for (const auto& [zone, kind] : plan.Zones) grid->SetZoneRect(housing::BuildingZoneRect(kind), zone);
  const TPoint corner = grid->Geometry.Origin;
  grid->SetOrigin(corner.X + plan.Origin.X, corner.Y + plan.Origin.Y);
  grid->SetMode(plan.Mode);
  grid->SetFootprintSource(BuildingFootprint);
  house->SetBuildings(std::move(grid));
}
void ResetSceneManagers() {}

bool StrategicMapShown() { return false; }
void StrategicArrowKeyDown(uint16_t /*key*/) {}
void StrategicArrowKeyUp(uint16_t /*key*/) {}
void ResetStrategicMap() {}
bool CityModeOn() { return false; }
void RetreatAllSoldiers() {}
void AskDefendOrEnterCity() {}
void AskEnterCitySystem(bool /*fromButton*/) {}

void ShowTownTactic() {}
void HideTownTactic() {}
void ResetTownTactic() {}
void ResetTownRecord() {}
void DeleteTownRecordLogs(uint8_t /*slot*/) {}

bool CastleSiegeRunning(uint16_t /*scene*/) { return false; }

}  // namespace city
