#include "city/city_manage.h"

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
void RenewBuildingGrid(const seams::TFurnitureGridPlan& /*plan*/) {}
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
