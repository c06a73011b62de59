#pragma once
// The house and city grids as the scene entry sets them up, over a small
// item table of pieces with the footprints and flags the tests need.
#include <array>
#include <memory>
#include <vector>

#include "gamedb/items/item_table.h"
#include "housing/furniture/architecture_grid.h"
#include "housing/furniture/furniture_grid.h"
#include "housing/utensils/utensil_manage.h"
#include "testkit/furniture_rows.h"
#include "testkit/test_roots.h"

namespace housing::testing {

inline constexpr uint16_t kTable = 39100;       // 2 columns x 1 row, fixed
inline constexpr uint16_t kBed = 39101;         // 2 x 1, turns
inline constexpr uint16_t kCart = 38049;        // 1 x 2 carrier, turns
inline constexpr uint16_t kShelf = 39102;       // 1 x 1 carrier
inline constexpr uint16_t kVase = 39103;        // 1 x 1, needs a carrier
inline constexpr uint16_t kPicture = 39104;     // 1 x 1 wall piece
inline constexpr uint16_t kGate = 39052;        // grid-free
inline constexpr uint16_t kWardrobe = 39105;    // 1 x 1, three layers
inline constexpr uint16_t kFixture = 39031;     // a wall fixture: used by a click
inline constexpr uint16_t kCarCase = 39069;     // used where it was dropped
inline constexpr uint16_t kRecycler = 38055;    // takes pieces dropped on it
inline constexpr uint16_t kVending = 39106;     // a vending machine
inline constexpr uint16_t kRoomOpener = 39218;  // opens a cabin room
inline constexpr uint16_t kPiggy = 39121;       // the piggy bank
inline constexpr uint16_t kWarehouse = 39030, kFishTank = 39099, kBath = 39177, kTelevision = 39051;
inline constexpr uint16_t kGlobe = 39092, kRanking = 39113, kPlatform = 39001, kCash = 39114;
inline constexpr uint16_t kConsole = 39071, kCapsule = 39057, kSkyViewer = 39072;
inline constexpr uint16_t kPiano = 39110, kGameMachine = 39094;
inline constexpr uint16_t kTiledFloor = 39068;        // a floor tile 3 columns by 5 rows
inline constexpr uint16_t kLinenCupboard = 39146;     // type 109, ten places
inline constexpr uint16_t kMakingBonusPiece = 39053;  // lends the making its first bonus
inline constexpr uint16_t kFloorCover = 39062, kWallCover = 39064, kWallEdge = 39065, kPlainWall = 39066;

class GridFixture {
 public:
  GridFixture() {
    roots_.Write(gamedb::kItemFormat.Path, testkit::FurnitureTableFile(Specs()));
    items.LoadFromFile(roots_.Files());
    Kinds = {3, 1, 0, 0, 0, 6, 7};
    House = std::make_unique<TWY_FurnitureMng>(TWY_FurnitureMng::Neighbours{
        [this](int32_t zone) { return zone >= 0 && zone < 7 ? Kinds[static_cast<size_t>(zone)] : uint8_t{0}; },
        [this] { return PlayerZone; }, [this] { return PlayerPoint; }});
    House->InitGrid(60, 30, 1472, 960);
    const std::array<std::pair<int32_t, int32_t>, 4> zones{{{0, 3}, {1, 1}, {5, 6}, {6, 7}}};
    for (auto [zone, kind] : zones) House->SetZoneRect(FurnitureZoneRect(kind), zone);
    House->SetOrigin(House->Geometry.Origin.X + 67, House->Geometry.Origin.Y - 183);
    House->SetMode(1);
    House->SetItemTable(&items);
  }

  static std::vector<testkit::FurnitureSpec> Specs() {
    return {{kTable, "桌", 1, 2, 1, 1},
            {kBed, "床", 2, 2, 1, 1, true},
            {kCart, "車", 3, 1, 2, 1, true, 1},
            {kShelf, "架", 4, 1, 1, 1, false, 1},
            {kVase, "瓶", 5, 1, 1, 1, false, 2},
            {kPicture, "畫", 6, 1, 1, 1, true, 4},
            {kGate, "門", 7, 1, 1, 1},
            {kWardrobe, "櫃", 8, 1, 1, 3},
            {kFloorCover, "地板", 9},
            {kWallCover, "牆", 10, 1, 1, 1, true, 0, 0, 0, kWallEdge},
            {kWallEdge, "柱", 12},
            {kPlainWall, "白牆", 13},
            {kPillarItem, "柱子", 14, 1, 1, 5},
            {kFixture, "壁燈", 15},
            {kCarCase, "車箱", 16},
            {kRecycler, "回收機", 17},
            {kVending, "販賣機", 18, 1, 1, 1, false, 0, 111},
            {kPiggy, "撲滿", 19},
            {kRoomOpener, "門扉", 20},
            {kWarehouse, "倉庫", 21},
            {kFishTank, "魚缸", 22},
            {.Id = kBath, .NameUtf8 = "浴缸", .Picture = 23, .Type = 112},
            {kTelevision, "電視", 24},
            {kGlobe, "地球儀", 25},
            {kRanking, "排行電視", 26},
            {kPlatform, "展示平台", 27},
            {kCash, "提款機", 28},
            {kConsole, "遊戲機", 30},
            {kCapsule, "轉蛋機", 31},
            {kSkyViewer, "觀星儀", 32},
            {kPiano, "鋼琴", 33},
            {kGameMachine, "小遊戲機", 34},
            {kTiledFloor, "花磚", 35, 3, 5},
            {kMakingBonusPiece, "工具架", 36},
            {.Id = kLinenCupboard, .NameUtf8 = "櫥櫃", .Picture = 29, .Type = 109, .Level = 10}};
  }

  static RecFurniture Piece(uint16_t id, int32_t x, int32_t y, int32_t z = 1, uint8_t zone = 0, uint8_t turned = 0) {
    RecFurniture r;
    r.SetItemId(id);
    r.SetCell({x, y, z});
    r.SetZone(zone);
    r.SetTurned(turned);
    return r;
  }

  gamedb::TFItem items;
  std::array<uint8_t, 7> Kinds{};
  int32_t PlayerZone = 0;
  TPoint PlayerPoint;
  std::unique_ptr<TWY_FurnitureMng> House;

 private:
  testkit::TempRoots roots_;
};

}  // namespace housing::testing
