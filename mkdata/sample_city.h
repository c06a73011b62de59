#pragma once
// The own city of the sample data: the city scenes' template row 10500 and
// their map 10500, the
// three zone grounds "59250".."59252" (pic\map_02.Jmg), the building rows of
// Building.Dat with their scene elements (members of Data\Swm.dat) and
// pictures (pic\images2_2.Bmg), the troop NPC, the city's sounds and the
// city windows' pictures in both skins.
#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

#include "sample_canvas.h"
#include "testkit/map_writer.h"
#include "testkit/pack_writer.h"
#include "testkit/table_writer.h"

namespace mkdata {

inline constexpr uint16_t kCitySceneId = 61001, kCityMap = 10500;
inline constexpr uint16_t kCityHandcart = 99, kCityFortress = 100, kCityHouse = 101, kCityMarket = 108, kCityGate = 117,
                          kCityWall = 120, kCitySchool = 124, kCityRepairYard = 130, kCityRadar = 132,
                          kCityBarracks = 133, kCityFireStation = 136, kCitySoldier = 137, kCityAirport = 138,
                          kCityFarm = 140;
// The public structure the client places itself, never built by the player.
inline constexpr uint16_t kCityPublic = 98;
// The troop of the soldier units and the barracks.
inline constexpr uint16_t kCitySoldierNpc = 14100;

std::vector<testkit::TableRow> CityBuildingRows();
testkit::TableRow CitySoldierNpcRow();
testkit::TableRow CitySceneRow();
testkit::PackMember CityMap();
// The buildings' elements and the wall pieces, which are also structures of
// the fight grid.
std::vector<testkit::PackMember> CityElements();
bool IsCityWallPiece(int32_t element);
// A wall piece as the city stands it on its cell.
testkit::SwmDescription CityWallElement(int32_t element);
// The road, whose pieces are the structure elements 20240..20300 the fight
// fields share, and the walkers of the roads, the students and the flyers.
inline constexpr uint16_t kCityRoad = 122;
// A kind's hit points when whole, the same at every level; 0 for a kind the
// sample does not build.
inline constexpr uint16_t CityKindFullHp(uint16_t kind) {
  constexpr std::pair<uint16_t, uint16_t> kFull[] = {
      {kCityHandcart, 100}, {kCityFortress, 1000},  {kCityHouse, 200},  {kCityMarket, 300},   {kCityGate, 300},
      {kCityWall, 150},     {kCityRepairYard, 300}, {kCityRadar, 200},  {kCityBarracks, 400}, {kCityFireStation, 300},
      {kCitySoldier, 80},   {kCityFarm, 50},        {kCityPublic, 500}, {kCitySchool, 250},   {kCityAirport, 300}};
  for (const auto& [k, hp] : kFull)
    if (k == kind) return hp;
  return 0;
}
std::vector<testkit::TableRow> CityWalkerNpcRows();
Canvas CityWallPicture(int32_t element);
int WriteSampleCity(const std::filesystem::path& dataDir);

}  // namespace mkdata
