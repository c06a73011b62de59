#pragma once
// City building and siege war.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/service.h"
#include "seams/housing.h"

namespace seams {

class City {
 public:
  static constexpr std::string_view kOwner = "city";
  virtual ~City() = default;
  // The city manager's pending build: kind 5 or 6 with the bag slot of its item.
  virtual void StartPendingBuild(uint8_t /*kind*/, uint8_t /*bagSlot*/) {}
  // The organisation holding the city (Big5); "" when none holds it.
  virtual std::string CastleHolder() { return ""; }
  // ---- TStructManage as the walk command uses it in the building scenes
  // The map point lies off the screen.
  virtual bool IsOffScreen(int32_t /*x*/, int32_t /*y*/) { return false; }
  virtual void RecentreOnPlayer() {}
  // TStructManage's flag: in the building scenes a main partner named then
  // stands on the local player's point.
  virtual bool StructFlag() { return false; }
  // More than 700 pixels across or 600 down from the local player.
  virtual bool IsFarFromPlayer(int32_t /*x*/, int32_t /*y*/) { return false; }
  // Places the local player on a usable clicked building cell; false when it did not.
  virtual bool JumpToClickedCell(int32_t /*pointerX*/, int32_t /*pointerY*/, int32_t /*targetX*/, int32_t /*targetY*/) {
    return false;
  }
  virtual void ResetStrategicMap() {}
  // Frees the player's building manager and makes a new one from the plan.
  virtual void RenewBuildingGrid(const TFurnitureGridPlan& /*plan*/) {}
  // World village, structures, roads and air routes.
  virtual void ResetSceneManagers() {}
  virtual void ResetTownRecord() {}
  virtual void ResetTownTactic() {}

  // ---- what the city requests carry, prepared by the city code and windows
  // before they send: the bytes after the sub-code.
  virtual std::string StructRequest() { return {}; }      // TStructManage.ReqText
  virtual std::string VillageRequest() { return {}; }     // TWorldVillageManage.ReqText
  virtual std::string TacticText() { return {}; }         // TTownTacticForm.TacticText
  virtual std::string ChangeText() { return {}; }         // TStructChgInfo.ChangeText
  virtual std::string ShopBuyText() { return {}; }        // TShopInfoForm.BuyText
  virtual std::string ShopSaleText() { return {}; }       // TShopSaleForm.SaleText
  virtual std::string StructInfoRequest() { return {}; }  // TStructChgInfo.StructRequest (23/147)
  virtual std::string StructChgRequest() { return {}; }   // TStructChgForm.StructChgRequest (23/151)
  // The army retreat buttons' orders: the strategic map's retreat of all
  // soldiers (TVillageStrategicMap), and the town tactic window shown.
  virtual void RetreatAllSoldiers() {}
  virtual void ShowTownTactic() {}
  // The town tactic window hidden when shown.
  virtual void HideTownTactic() {}
  // The town record window's saved logs for a deleted role.
  virtual void DeleteTownRecordLogs(uint8_t /*slot*/) {}

  // ---- what the main form's input routing asks and hands on (TStructManage)
  virtual void PreviewBuildingAt(int32_t /*x*/, int32_t /*y*/) {}  // TArchitectureMng.PreviewAt
  virtual uint8_t PlacingMode() { return 0; }
  virtual uint8_t SecondMode() { return 0; }
  virtual bool SelectClick(uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) { return false; }
  virtual bool CancelWorkClick(int32_t /*x*/, int32_t /*y*/) { return false; }
  virtual void PlaceClick(uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) {}
  virtual void DeleteClick() {}   // TRoadManage.DeleteClick (13)
  virtual void DeleteClick4() {}  // TRoadManage.DeleteClick4 (15)
  virtual void MoveClick3() {}
  virtual void MoveClick5() {}
  virtual void UseOnBuildingClick() {}
  virtual void CancelPlacing() {}
  // The strategic map (TVillageStrategicMap): visible, its arrow scrolling.
  virtual bool StrategicMapShown() { return false; }
  virtual void StrategicArrowKeyDown(uint16_t /*key*/) {}
  virtual void StrategicArrowKeyUp(uint16_t /*key*/) {}
  // The city-under-attack notice sets one 32-bit value of the world-village
  // window to 0.
  virtual void ClearVillageAttackValue() {}
  // A castle siege event runs in the scene: the castle manager's state is 1
  // and the scene is one of its siege scenes (TCastleManage.IsSiegeScene).
  virtual bool CastleSiegeRunning(uint16_t /*scene*/) { return false; }
};

using CitySeams = base::ServiceList<City>;

}  // namespace seams
