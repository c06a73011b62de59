#pragma once
// The city owner's answers to the rest of the program: the loaded city, its
// roads, residents and public building, the world village, the resource
// trade and the town log. The castle holder, the partner-stand flag and the
// world-village window's attack value keep the seam's empty answer.
#include <memory>

#include "base/service.h"
#include "city/residents/air_manage.h"
#include "city/residents/farmer_manage.h"
#include "city/residents/road_manage.h"
#include "city/residents/student_manage.h"
#include "city/structures/pub_struct.h"
#include "city/structures/resource_exchange.h"
#include "city/structures/struct_manage.h"
#include "city/town_record/town_record.h"
#include "city/world_village/world_village_manage.h"
#include "seams/city.h"
#include "seams/city_residents.h"
#include "seams/city_scene.h"

namespace net {
class TFConnect;
}

namespace city {

class TCityServices : public seams::City, public seams::CityScene, public seams::CityResidents {
 public:
  // The globals that reach these managers go with them.
  ~TCityServices() override;
  void ShowTownTactic() override;
  void StartPendingBuild(uint8_t kind, uint8_t bagSlot) override;
  // ---- the city walk
  bool IsOffScreen(int32_t x, int32_t y) override;
  void RecentreOnPlayer() override;
  bool IsFarFromPlayer(int32_t x, int32_t y) override;
  bool JumpToClickedCell(int32_t pointerX, int32_t pointerY, int32_t targetX, int32_t targetY) override;
  // The player (and his partners) standing at a map point, his walk emptied,
  // the view centred on him: after a city jump and for the war view.
  void PlacePlayerAt(TPoint mapPoint);
  // ---- the city scene's draw list
  std::optional<std::pair<int32_t, int32_t>> BuildingDurability(int32_t record) override;
  std::optional<Building> BuildingRecord(int32_t record) override;
  std::optional<Placed> PlacingPreview() override;
  void FrameSteps() override;
  void SeeThroughAround(TPoint mapPoint, int32_t radius) override;
  void DrawBuildingSlice(int32_t record, uint8_t slice, TPoint screen) override;
  void DrawPreviewSlice(uint8_t slice, TPoint screen) override;
  bool IsSelected(int32_t record) override;
  void DrawOverlays(std::optional<TPoint> selected, std::optional<TPoint> viewButton) override;
  // ---- the residents
  void PlaceRoadPieces() override { Roads.DrawRoads(); }
  std::optional<Placed> PublicBuilding() override;
  void DrawPublicSlice(uint8_t slice, TPoint screen) override { Public.DrawLayer(slice, screen); }
  void StepRoads() override;
  int32_t WalkerCount() override { return Roads.WalkerCount(); }
  std::optional<int32_t> WalkerY(int32_t k) override;
  void DrawWalker(int32_t k) override { Roads.DrawWalker(k); }
  void StepAirUnits() override { Air.TickAll(); }
  int32_t AirUnitCount() override { return Air.PlaneCount(); }
  std::optional<AirUnit> AirUnitAt(int32_t k) override;
  void DrawAirUnit(int32_t k) override { Air.DrawPlane(k); }
  void StepFarmers() override;
  std::optional<int32_t> FarmerY(int32_t k) override { return Farmers.FarmerY(k); }
  void DrawFarmer(int32_t k) override { Farmers.Draw(k); }
  TWorldVillageManage Village;
  TStructManage Struct;
  TRoadManage Roads{Struct};
  TStudentManage Students{Struct};
  TAirManage Air{Struct};
  TFarmerManage Farmers{Struct};
  TPubStruct Public{Struct};
  TResourceExchange Exchange{Struct};
  // Made once the program's files exist.
  std::unique_ptr<TTownRecord> Town;
};

// The town log of the logged-in role, its folder named afresh; none without files.
TTownRecord* TownRecord();

// The services installed as the city seam, with the world village's and the
// city's handlers registered.
TCityServices& InstallCitySeams(base::ServiceSet& seams, net::TFConnect& connect);

}  // namespace city
