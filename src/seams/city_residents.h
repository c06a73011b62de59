#pragma once
// What the city scene's own draw list reads and calls of the city's
// residents: the public building, the road pieces and their walkers, the
// farmers and the air units.
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/service.h"
#include "base/types.h"
#include "seams/city_scene.h"

namespace seams {

class CityResidents {
 public:
  static constexpr std::string_view kOwner = "city";
  virtual ~CityResidents() = default;
  // TRoadManage.PlaceRoadPieces, after the city's own frame steps.
  virtual void PlaceRoadPieces() {}
  // The public building's map point and slices.
  virtual std::optional<CityScene::Placed> PublicBuilding() { return std::nullopt; }
  virtual void DrawPublicSlice(uint8_t /*slice*/, TPoint /*screen*/) {}
  // Air units 1..Count (TAirManage.Step first): map y and the raised flag.
  struct AirUnit {
    int32_t MapY = 0;
    bool Raised = false;
  };
  virtual void StepAirUnits() {}
  virtual int32_t AirUnitCount() { return 0; }
  virtual std::optional<AirUnit> AirUnitAt(int32_t /*k*/) { return std::nullopt; }
  virtual void DrawAirUnit(int32_t /*k*/) {}
  // Road walkers 1..25 (TimedRefresh, then StepWalkers): the map y of a
  // walker whose id is not 0; WalkerCount at most 20.
  virtual void StepRoads() {}
  virtual int32_t WalkerCount() { return 0; }
  virtual std::optional<int32_t> WalkerY(int32_t /*k*/) { return std::nullopt; }
  virtual void DrawWalker(int32_t /*k*/) {}
  // Farmers 1..15 (TFarmerManage.Step): the map y of a present one.
  virtual void StepFarmers() {}
  virtual std::optional<int32_t> FarmerY(int32_t /*k*/) { return std::nullopt; }
  virtual void DrawFarmer(int32_t /*k*/) {}
};

using CityResidentSeams = base::ServiceList<CityResidents>;

}  // namespace seams
