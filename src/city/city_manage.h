#pragma once
// The city manager (TStructManage, the strategic map, the town tactic and
// town record windows, the castle manager) as the folders above the city call
// it. Each entry acts on the object while it exists and does nothing without
// it.
#include <cstdint>
#include <optional>
#include <string>

#include "base/types.h"
#include "seams/housing.h"

namespace widgets {
class TQo_GrBasic;
}

namespace city {

class TStructManage;
// The loaded city, installed with the city's seams; none before.
void SetStructManage(TStructManage* manager);
TStructManage* StructManage();

// ---- TStructManage, as the main form's input routing hands on to it
void PreviewBuildingAt(int32_t x, int32_t y);  // TArchitectureMng.PreviewAt
uint8_t PlacingMode();
uint8_t SecondMode();
bool SelectClick(uint8_t shift, int32_t x, int32_t y);
bool CancelWorkClick(int32_t x, int32_t y);
void PlaceClick(uint8_t shift, int32_t x, int32_t y);
void DeleteClick();   // TRoadManage.DeleteClick (13)
void DeleteClick4();  // TRoadManage.DeleteClick4 (15)
void MoveClick3();
void MoveClick5();
void UseOnBuildingClick();
void CancelPlacing();
// The placing modes left, then the road-delete mode (placing mode 2) entered.
void EnterRoadDeleteMode();
// Frees the player's building manager and makes a new one from the plan.
void RenewBuildingGrid(const seams::TFurnitureGridPlan& plan);
// World village, structures, roads and air routes, at scene entry.
void ResetSceneManagers();

// ---- The strategic map (TVillageStrategicMap)
bool StrategicMapShown();
void StrategicArrowKeyDown(uint16_t key);
void StrategicArrowKeyUp(uint16_t key);
// The scene entry: every city and base marker loses its under-attack mark,
// and a hidden map lets go of what only its drawing uses.
void ResetStrategicMap();
// The logout: the popup closes and every city's waves end.
void ResetSiege();
// The city-mode flag, the war view of a watched city (92/35 to 92/36): the
// city system is left with 92/36 while it is set, else 92/2.
bool CityModeOn();
// The army retreat button: every soldier retreats (90/14).
void RetreatAllSoldiers();
// The main bar's city button (TStructManage): while the own city is under
// attack, defend it or enter; otherwise the question to enter the city system.
void AskDefendOrEnterCity();
void AskEnterCitySystem(bool fromButton);

// ---- The town tactic and town record windows
void ShowTownTactic();
void HideTownTactic();  // when shown
void ResetTownTactic();
void ResetTownRecord();
// The logout: unread town messages filed for the next login, the server's
// per-kind flags forgotten.
void EndCitySession();
void OpenTownRecordFromMainBar();
// The town record window's saved logs of a deleted role, by its id (the
// role of the slot the server names, not the local player's last role).
void DeleteTownRecordLogs(uint32_t roleId);

// A castle siege event runs in the scene: the castle manager's state is 1 and
// the scene is one of its siege scenes (TCastleManage.IsSiegeScene).
bool CastleSiegeRunning(uint16_t scene);
// The name of the village the player of that id owns; empty when he owns none.
std::string VillageNameOfOwner(uint32_t owner);

// ---- the city windows as the info boxes and the map read them
// Each free-scroll step of the map hides the building hot-key bar.
void HideStructureHotKey();
// The building a city window shows under the pointer, for the info box: the
// placement panel and the selected building only over their pictures (kind 0
// with no anchor off them), the production list by the entry under the
// pointer; none for any other window.
struct BuildingInfoAt {
  uint16_t Kind = 0;
  TPoint Anchor;
  int32_t AnchorW = 0;
};
std::optional<BuildingInfoAt> BuildingUnderPointer(const widgets::TQo_GrBasic& cityWindow, TPoint mouse);

// ---- the game master's test panel
int32_t CityJobCount();  // 0 without the manager
// The own city with a fortress of level 2 or more.
bool FortressReadyForSiege();
void RequestSiegeFight();
void SendCityTest();
void AddTownRecordMessage(const std::string& big5, double time);
void StartTyphoon(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);

}  // namespace city
