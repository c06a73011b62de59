// The house room's and the city's share of the 30 ms frame: a house-room
// frame of two passes over 130 utensils with 20 people within 0.05 of the
// frame, and the city list of 4020 entries built and stably sorted within
// 0.03. The managers' own drawing (furniture parts, walls, building slices)
// answers at once and the persons are counted, not drawn: what is timed is
// the walk, the collection and the order. Each budget is a peer that spins
// for exactly that long, so the ratio is the share of it used.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <random>

#include "actors/hum_manage.h"
#include "actors/sprite_world.h"
#include "base/service.h"
#include "platform/devices/surface.h"
#include "ratio_report.h"
#include "seams/city_residents.h"
#include "seams/city_scene.h"
#include "seams/housing_room.h"
#include "seams/housing_utensils.h"
#include "seams/player_values.h"
#include "world/map_object.h"

namespace {

// The budgets are shares of this: 0.05 gives 1.5 ms for the house room and 0.03 gives 0.9 ms for
// the city list.
constexpr double kFrameMs = 30;
// The standard fixes the output of mt19937 for a given seed, and the values are reduced with %
// alone, so every run gets the same layout.
constexpr uint32_t kSeed = 27;
constexpr int32_t kUtensils = 130, kPeople = 20, kCityPlayers = 600, kBuildings = 100, kSlices = 30;

// Item 39001: 1 x 1; 39002: 2 x 2; 39025: the 3 x 2 bed.
class Items final : public actors::TSpriteWorld {
 public:
  Items() {
    // Grid reads byte 402 as the extent along x and byte 401 as the extent along y, so the bed
    // covers 3 cells by 2.
    small[402] = small[401] = 1;
    wide[402] = wide[401] = 2;
    bed[402] = 3, bed[401] = 2;
  }
  // The spans point into this object's arrays, so they are valid only while it lives. Ids other
  // than 39002 and 39025 get the 1 x 1 record.
  std::span<const uint8_t> ItemRecord(int32_t id) override {
    if (id == 39025) return bed;
    return id == 39002 ? std::span<const uint8_t>(wide) : std::span<const uint8_t>(small);
  }

 private:
  std::array<uint8_t, 451> small{}, wide{}, bed{};
};

// 130 pieces scattered over the grid of room 6 and 5 by the fixed seed,
// stacked up to three layers, walls along row 15; cells are map pixels div 20.
class Grid final : public seams::HouseRoom {
 public:
  explicit Grid(actors::TSpriteWorld& items) {
    std::mt19937 random(kSeed);
    for (int32_t u = 1; u <= kUtensils; ++u) {
      // The test for 10 comes first, so piece 30 is a bed and not a 2 x 2. Beds have even numbers
      // and therefore all stand in room 6.
      const uint16_t item = u % 10 == 0 ? 39025 : u % 3 == 0 ? 39002 : 39001;
      const int32_t x = 27 + static_cast<int32_t>(random() % 15), y = 16 + static_cast<int32_t>(random() % 33);
      const uint8_t room = u % 2 == 0 ? 6 : 5;
      const std::span<const uint8_t> r = items.ItemRecord(item);
      // Layers count from 1. The search looks at the anchor cell alone and ends at layer 5, the
      // last index of the array.
      uint8_t layer = 1;
      while (layer < 5 && occupied_[room][x][y][layer]) ++layer;
      pieces_[u] = {item, x, y, layer, false, room};
      for (int32_t i = 0; i < r[402]; ++i)
        for (int32_t j = 0; j < r[401]; ++j)
          if (x + i <= 44 && y + j <= 50) occupied_[room][x + i][y + j][layer] = static_cast<int16_t>(u);
    }
    // 201 lies above kUtensils, so FurnitureRecord gives no record for a wall cell. Pieces start
    // at y 16, which leaves row 15 to the walls.
    for (int32_t x = 27; x <= 44; ++x) occupied_[5][x][15][1] = occupied_[6][x][15][1] = 201;
  }
  std::optional<Furniture> FurnitureRecord(int32_t index) override {
    if (index < 1 || index > kUtensils) return std::nullopt;
    return pieces_[index];
  }
  // The limits are the dimensions of occupied_, with z 0 refused as well. 0 means an empty cell,
  // which is why pieces are numbered from 1.
  int32_t FurnitureAt(int32_t x, int32_t y, int32_t z, uint8_t room) override {
    if (room > 6 || x < 0 || x > 45 || y < 0 || y > 51 || z < 1 || z > 5) return 0;
    return occupied_[room][x][y][z];
  }
  TPoint ScreenToCell(int32_t x, int32_t y, int32_t) override { return {x / 20, y / 20}; }
  TRect RoomRect(uint8_t) override { return {27, 15, 44, 50}; }
  TRect ZoneRect(int32_t) override { return {27, 15, 44, 50}; }
  // A slot counts as drawn when its stamp equals the current frame number, so NextFrame clears all
  // marks by one increment. frame_ starts at 1 and the stamps at 0, so nothing is marked at first.
  // The slot indexes the array directly and must be within 0 to kUtensils.
  bool UtensilDrawn(int32_t slot) override { return drawn_[slot] == frame_; }
  void MarkUtensilDrawn(int32_t slot) override { drawn_[slot] = frame_; }
  std::optional<uint8_t> UtensilRoom(int32_t slot) override { return pieces_[slot].Room; }
  void NextFrame() { ++frame_; }

 private:
  std::array<Furniture, kUtensils + 1> pieces_{};
  int16_t occupied_[7][46][52][6] = {};
  std::array<int32_t, kUtensils + 1> drawn_{};
  int32_t frame_ = 1;
};

class HouseOwner final : public seams::HousingUtensils {
 public:
  uint32_t HouseOwnerId() override { return 1; }
  // Index and slot are the same number here, so one number finds a piece in both pieces_ and
  // drawn_.
  int32_t UtensilSlotOf(int32_t index) override { return index; }
};

struct Player final : seams::PlayerValues {
  uint16_t SceneNo = 0;
  uint8_t Room = 6;
  uint16_t Scene() override { return SceneNo; }
  uint8_t HouseMode() override { return Room; }
};

// Persons counted; the background switch always finds its picture.
class Counter final : public actors::TSceneDrawer {
 public:
  // Must be set before SwitchBackground is called, which writes through it; Rooms does so in its
  // constructor.
  world::TMap* Map = nullptr;
  int64_t Drawn = 0;
  void DrawLocalPlayer(actors::THuman&) override { ++Drawn; }
  void DrawPlayer(int32_t, actors::THuman&) override { ++Drawn; }
  void DrawPartner(int32_t) override { ++Drawn; }
  void DrawEmotion(actors::THuman&) override {}
  void DrawMakingPanel() override {}
  bool SwitchBackground(int32_t picture) override {
    Map->Backgrounds[1].Picture = picture;
    return true;
  }
};

// 100 buildings of 30 slices, the public building, two air units, 25 road
// walkers and 15 farmers: with 600 players the list fills to its cap.
class Town final : public seams::CityScene {
 public:
  Town() {
    std::mt19937 random(kSeed);
    for (int32_t r = 1; r <= kBuildings; ++r) {
      Building& b = buildings_[r];
      b.BuildingId = static_cast<uint16_t>(r % 7 == 0 ? 122 : 10 + r % 20);
      b.Flat = b.BuildingId == 122;
      // A braced list is evaluated left to right, so x always takes the earlier random number and
      // the layout stays repeatable.
      b.Base = {static_cast<int32_t>(random() % 4000), static_cast<int32_t>(random() % 3000)};
      for (int32_t q = 1; q <= kSlices; ++q) b.Slices[q] = static_cast<int32_t>(random() % 200) + 1;
    }
  }
  // Returns the whole record by value, slices included, so that copy is part of the time measured
  // for the city list.
  std::optional<Building> BuildingRecord(int32_t r) override { return buildings_[r]; }

 private:
  std::array<Building, kBuildings + 1> buildings_{};
};

class Residents final : public seams::CityResidents {
 public:
  Residents() {
    for (int32_t q = 1; q <= kSlices; ++q) public_.Slices[q] = q;
  }
  std::optional<seams::CityScene::Placed> PublicBuilding() override { return public_; }
  int32_t AirUnitCount() override { return 2; }
  // Answers for any k, as do the walkers and farmers below; the caller has to bound its own loop.
  std::optional<AirUnit> AirUnitAt(int32_t k) override { return AirUnit{100 * k, k == 1}; }
  int32_t WalkerCount() override { return 20; }
  std::optional<int32_t> WalkerY(int32_t k) override { return 50 * k; }
  std::optional<int32_t> FarmerY(int32_t k) override { return 70 * k; }

 private:
  seams::CityScene::Placed public_{{2000, 1500}, {}};
};

// Member order matters: grid reads items while it is built, and each ScopedService comes after the
// object it refers to, so it is destroyed before that object.
struct Rooms {
  Items items;
  Grid grid{items};
  HouseOwner owner;
  Player player;
  Town town;
  Residents residents;
  base::ScopedService<seams::HouseRoom> gridSeam{grid};
  base::ScopedService<seams::HousingUtensils> ownerSeam{owner};
  base::ScopedService<seams::PlayerValues> playerSeamValues{player};
  base::ScopedService<seams::CityScene> townSeam{town};
  base::ScopedService<seams::CityResidents> residentSeam{residents};
  platform::Surface surface{800, 600};
  world::TMap map{surface, "", world::TMapResources{}};
  actors::THumManage manager;
  Counter counter;

  explicit Rooms(int32_t players) {
    actors::SetSpriteWorld(&items);
    // The lambda holds this, so a Rooms object must stay where it was built.
    manager.MapSource = [this] { return &map; };
    counter.Map = &map;
    manager.SetSceneDrawer(&counter);
    // The same id as HouseOwnerId, which makes the local player the owner of the house. The others
    // get 1001 and up, so no id is used twice.
    manager.LocalPlayer().Id = 1;
    manager.LocalPlayer().MapX = 600, manager.LocalPlayer().MapY = 600;
    std::mt19937 random(kSeed);
    for (int32_t slot = 1; slot <= players; ++slot) {
      actors::THuman& p = manager.EnsurePlayer(slot);
      manager.SetPlayerId(slot, 1000 + slot);
      // Divided by 20 these give cells 27 to 43 across and 16 to 48 down, all inside RoomRect.
      p.MapX = 540 + static_cast<int32_t>(random() % 340), p.MapY = 320 + static_cast<int32_t>(random() % 660);
      p.RoomByte = slot % 2 == 0 ? 6 : 5;
      // Slots 5, 10 and 15 get pieces 10, 20 and 30, which are beds because Grid makes every tenth
      // piece one.
      if (slot % 5 == 0) p.UtensilNo = static_cast<uint16_t>(10 * (slot / 5));  // in the beds
    }
    manager.UpdateCount();
  }
  ~Rooms() { actors::SetSpriteWorld(nullptr); }
};

// Waits by spinning because the ratio is judged on CPU time. A sleeping thread would use almost
// none, and the budget would come out near zero.
void Spin(double ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(ms);
  while (std::chrono::steady_clock::now() < until) {
  }
}

void HouseRoomFrame(benchmark::State& state) {
  // The local player is the twentieth person.
  Rooms rooms(kPeople - 1);
  rooms.player.SceneNo = 64000;
  for (auto _ : state) {
    // Without a new frame number, the pieces marked in one iteration would still count as drawn in
    // the next. The picture is reset for the same reason, since SwitchBackground leaves its number
    // there.
    rooms.grid.NextFrame();
    rooms.map.Backgrounds[1].Picture = 0;
    rooms.manager.DrawScene();
  }
  // Drawn adds up over all iterations, so this is the average per frame.
  state.counters["people_drawn"] = static_cast<double>(rooms.counter.Drawn) / static_cast<double>(state.iterations());
}

void HouseBudget(benchmark::State& state) {
  for (auto _ : state) Spin(0.05 * kFrameMs);
}

void CityList(benchmark::State& state) {
  Rooms rooms(kCityPlayers);
  rooms.player.SceneNo = 61001;
  for (auto _ : state) {
    rooms.manager.BuildCityList();
    // Reading an entry of the finished list keeps the compiler from treating the result as unused.
    benchmark::DoNotOptimize(rooms.manager.City.CityItems[1].Depth);
  }
  state.counters["entries"] = rooms.manager.City.CityCount;
}

void CityBudget(benchmark::State& state) {
  for (auto _ : state) Spin(0.03 * kFrameMs);
}

// These names are the keys of the reporter's times. The pairs in main must repeat them exactly, or
// PrintRatios leaves the row out.
BENCHMARK(HouseRoomFrame)->Name("rooms/house-room frame");
BENCHMARK(HouseBudget)->Name("rooms/0.05 of the frame");
BENCHMARK(CityList)->Name("rooms/city list with its sort");
BENCHMARK(CityBudget)->Name("rooms/0.03 of the frame");

}  // namespace

int main(int argc, char** argv) {
  // The peers last exactly as long as the budgets, so a target of 1.0 means within budget: 1.2 ms
  // of CPU time against 1.5 ms prints 0.800 and is met.
  return bench::RunWithRatios(
      argc, argv,
      {{"rooms/house-room frame", "rooms/0.05 of the frame", "house room vs budget", 1.0},
       {"rooms/city list with its sort", "rooms/0.03 of the frame", "city list vs budget", 1.0}});
}
