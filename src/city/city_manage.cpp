#include "city/city_manage.h"

#include <memory>

#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "city/city_seams.h"
#include "city/residents/road_manage.h"
#include "city/strategic_map/strategic_map.h"
#include "city/structures/struct_manage.h"
#include "city/town_record/town_record.h"
#include "city/town_record/town_record_form.h"
#include "city/windows/city_windows.h"
#include "city/windows/selected_struct_form.h"
#include "city/windows/struct_bottom_form.h"
#include "city/windows/struct_produce_form.h"
#include "city/windows/town_tactic_form.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/skills/skill_checks.h"
#include "housing/housing_owner.h"
#include "net/message_groups.h"
#include "net/messages/city/city_messages.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/fight.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "world/scene_element.h"
#include "world/swm_data.h"
#include "world/world_objects.h"

namespace city {

namespace {

TStructManage* theManager = nullptr;
// The pointer's last map point, for the clicks that are not handed one.
TPoint lastMapPoint{};

using widgets::Notice;

// The grid cell under the pointer: the pointer moved by the view origin.
TPoint CellUnderCursor(int32_t x, int32_t y) {
  housing::THousing* house = housing::Housing();
  const housing::TArchitectureMng* grid = house ? house->Buildings() : nullptr;
  if (!grid) return {};
  const TPoint view = house->ViewOrigin();
  return grid->ScreenToCell({x + view.X, y + view.Y});
}

bool Busy() { return player::LocalPlayerFightState() != 0; }

}  // namespace

void SetStructManage(TStructManage* manager) { theManager = manager; }
TStructManage* StructManage() { return theManager; }

void PreviewBuildingAt(int32_t x, int32_t y) { lastMapPoint = {x, y}; }
uint8_t PlacingMode() { return theManager ? theManager->PlacingMode : 0; }
uint8_t SecondMode() { return theManager ? theManager->SelectionMode : 0; }

// A left press with no placing mode: a building under construction at the
// pointer's cell is picked up (the others take their presses themselves).
bool SelectClick(uint8_t shift, int32_t x, int32_t y) {
  TStructManage* m = theManager;
  if (!m || !m->IsOwnCity() || Busy()) return false;
  return m->GrabBuildingClick(shift, {x, y}, CellUnderCursor(x, y));
}

// A right press with no placing mode: the cancel question of a running job.
bool CancelWorkClick(int32_t x, int32_t y) {
  TStructManage* m = theManager;
  if (!m) return false;
  return m->AskCancelJob(CellUnderCursor(x, y));
}

void PlaceClick(uint8_t /*shift*/, int32_t x, int32_t y) {
  if (theManager) theManager->BuildClick(CellUnderCursor(x, y));
}
namespace {

TPoint CellAtLastPointer() {
  housing::THousing* house = housing::Housing();
  const housing::TArchitectureMng* grid = house ? house->Buildings() : nullptr;
  return grid ? grid->ScreenToCell(lastMapPoint) : TPoint{};
}

}  // namespace

void MoveClick3() {
  if (theManager) theManager->PlaceUnitClick(CellAtLastPointer());
}
void MoveClick5() {
  if (!theManager) return;
  if (theManager->PlacingMode == 6) return theManager->FinishNowClick(CellAtLastPointer());
  theManager->MoveBuildingClick(CellAtLastPointer());
}
void DeleteClick() {
  if (TRoadManage* roads = RoadManage()) roads->RequestDelete(CellAtLastPointer());
}
void DeleteClick4() {
  if (TRoadManage* roads = RoadManage()) roads->RequestRepair(CellAtLastPointer());
}
// A building chosen for finishing at once.
void UseOnBuildingClick() {
  if (theManager) theManager->FinishNowClick(CellAtLastPointer());
}
void CancelPlacing() {
  if (theManager) theManager->CancelPlacing();
}
void EnterRoadDeleteMode() {
  if (!theManager) return;
  theManager->CancelPlacing();
  theManager->PlacingMode = 2;
}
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
  // The element's check record holds the row count first (FootW) and the
  // column count after it (FootH).
  return housing::TArchitectureMng::Footprint{element->FootH, element->FootW};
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
void ResetSceneManagers() {
  if (!theManager) return;
  // Every scene starts on the city's first zone kind.
  theManager->ZoneKind = 1;
  theManager->ResetCity();
  if (TStructChg_HotKey* bar = HotKeyBar(); bar && bar->Visible) bar->Hide();
}

bool StrategicMapShown() {
  const TVillageStrategicMap* map = StrategicMap();
  return map && map->Visible;
}
void StrategicArrowKeyDown(uint16_t key) {
  if (TVillageStrategicMap* map = StrategicMap()) map->ArrowKeyDown(key);
}
void StrategicArrowKeyUp(uint16_t key) {
  if (TVillageStrategicMap* map = StrategicMap()) map->ArrowKeyUp(key);
}
void ResetStrategicMap() {
  TVillageStrategicMap* map = StrategicMap();
  if (!map) return;
  map->ClearAttackMarks();
  map->ReleaseHiddenParts();
}
void ResetSiege() {
  if (TVillageStrategicMap* map = StrategicMap()) map->ResetSiege();
}
bool CityModeOn() { return theManager && theManager->WarView != 0; }
void RetreatAllSoldiers() {
  if (TVillageStrategicMap* map = StrategicMap()) map->SendFightRetreat();
}

namespace {

// Entering moves the player to the city scene, so it is a teleport and
// every rule that bars one bars it, with its own notice. The actor manager's
// city-system switch is set when the manager is made and nothing clears it,
// so it is not kept.
bool MayEnterCity() {
  if (TStructManage::InCityScene()) {
    Notice("已進入城市中", 1500);
    return false;
  }
  const gamedb::TGameTables* tables = actors::Tables();
  return !(tables && gamedb::TeleportBlocked(tables->SceneData));
}

bool MayDefendCity() {
  const uint8_t fight = player::LocalPlayerFightState();
  if (fight == 0 || fight == 4) return true;
  Notice(base::Service<seams::Fight>().IsSiegeFight() ? "已進入城市中" : "戰鬥中,取消操作", 1500);
  return false;
}

void EnterCitySystem() {
  const player::TPlayer* me = player::LocalPlayer();
  if (!me || !theManager) return;
  if (gamedb::TotalLevel(me->Level, me->Rebirths) < 10) return Notice("等級未滿十級無法使用都市系統", 1500);
  if (MayEnterCity()) theManager->SendRequest(1, net::OwnerRef{player::LocalPlayerId()}.Payload());
}

void DefendCitySystem() {
  if (theManager && MayDefendCity()) theManager->SendRequest(31, {});
}

}  // namespace

void AskDefendOrEnterCity() {
  if (!MayDefendCity()) return;
  const char* question = TStructManage::InCityScene() ? "確定防衛都市系統?" : "確定進入都市系統?";
  // The talk box asks with the player beside the question.
  widgets::TalkBoxes().AskAs(widgets::TTalkBoxService::Dialogue::Talk, player::LocalPlayerSpeaker(),
                             base::Big5Text(question), DefendCitySystem, [] {});
}

void AskEnterCitySystem(bool ask) {
  if (!MayEnterCity()) return;
  if (!ask) return EnterCitySystem();
  widgets::TalkBoxes().AskAs(widgets::TTalkBoxService::Dialogue::Talk, player::LocalPlayerSpeaker(),
                             base::Big5Text("確定進入都市系統?"), EnterCitySystem, [] {});
}

void ShowTownTactic() {
  if (TTownTacticForm* form = TownTacticForm()) form->Show();
}
void HideTownTactic() {
  if (TTownTacticForm* form = TownTacticForm(); form && form->Visible) form->Hide();
}
void ResetTownTactic() {
  if (TTownTacticForm* form = TownTacticForm()) form->Reset();
}
void ResetTownRecord() {
  if (TTownRecord* town = TownRecord()) {
    town->ResetLog();
    town->LoadUnread();
  }
}
void EndCitySession() {
  if (TTownRecordForm* form = TownRecordForm(); form && form->Visible) form->Hide();
  if (TTownRecord* town = TownRecord()) town->EndSession();
  // The server's per-kind flags hold for one login.
  if (theManager) theManager->KindFlags.fill(0);
}
void OpenTownRecordFromMainBar() {
  if (TTownRecordForm* form = TownRecordForm()) form->OpenFromMainBar();
}
void DeleteTownRecordLogs(uint32_t roleId) {
  // The plain server number names the deleted role's folder.
  TTownRecord* town = TownRecord();
  if (!town || roleId == 0) return;
  const net::LoginGate gate = base::Service<seams::RoadShell>().KeptLoginGate();
  town->ClearLogFolder(TownLogFolder(gate.Value, false, roleId));
}

// The castle manager's siege test holds in no scene.
bool CastleSiegeRunning(uint16_t /*scene*/) { return false; }

// ---- the city windows as the info boxes and the map read them

void HideStructureHotKey() {
  if (TStructChg_HotKey* bar = HotKeyBar(); bar && bar->Visible) bar->Hide();
}

std::optional<BuildingInfoAt> BuildingUnderPointer(const widgets::TQo_GrBasic& cityWindow, TPoint mouse) {
  if (const auto* bottom = dynamic_cast<const TStructBottomForm*>(&cityWindow)) {
    if (!bottom->PictureHit(mouse.X, mouse.Y)) return BuildingInfoAt{};
    return BuildingInfoAt{bottom->HoveredKind(), bottom->GetScreenPos(), bottom->W};
  }
  if (const auto* selected = dynamic_cast<const TSelectedStructForm*>(&cityWindow)) {
    if (!selected->PictureHit(mouse.X, mouse.Y)) return BuildingInfoAt{};
    const TPoint at = selected->GetScreenPos();
    return BuildingInfoAt{selected->SelectedKind(), {at.X, at.Y + 40}, selected->W};
  }
  if (const auto* produce = dynamic_cast<const TStructProduceForm*>(&cityWindow))
    return BuildingInfoAt{produce->KindUnderMouse(), produce->GetScreenPos(), produce->W};
  return std::nullopt;
}

// ---- the game master's test panel

int32_t CityJobCount() {
  const TStructManage* manager = StructManage();
  return manager ? manager->JobCount() : 0;
}

bool FortressReadyForSiege() {
  const TStructManage* manager = StructManage();
  return manager && manager->IsOwnCity() && manager->FortressLevel() >= 2;
}

void RequestSiegeFight() {
  if (TVillageInfoForm* info = VillageInfoForm()) info->RequestSiegeFight();
}

void SendCityTest() {
  if (TVillageInfoForm* info = VillageInfoForm()) info->SendCityTest();
}

void AddTownRecordMessage(const std::string& big5, double time) {
  if (TTownRecord* town = TownRecord()) town->AddMessage(big5, time);
}

void StartTyphoon(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
  if (TStructManage* manager = StructManage()) manager->StartTyphoon(fromX, fromY, toX, toY);
}

}  // namespace city
