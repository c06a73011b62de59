/*
 * Stands up a real city manager over a grid and tables built in memory and temp files, so tests
 * can place buildings, feed message bodies and inspect results without a server or a screen.
 * CityTables writes its rows as table files, loads them back through the game's own loader and
 * registers itself as the global sprite world. CityFixture then wires the manager to the grid and
 * gathers what it sends and what it shows. The sprite world and the clock are process-wide
 * pointers cleared on destruction, so only one fixture may live at a time.
 */
#pragma once
// A loaded city for the tests of the city manager: the building table of the
// test kit, a building grid of the program's size with footprints by kind,
// the local player in the city scene owning the city, recorded notices,
// questions and requests, and a stepped clock.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "city/strategic_map/strategic_map.h"
#include "city/structures/struct_manage.h"
#include "city/world_village/world_village_manage.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "housing/furniture/architecture_grid.h"
#include "net/field_codec.h"
#include "platform/system/clock.h"
#include "testkit/big5.h"
#include "testkit/city_records.h"
#include "testkit/local_player_maker.h"
#include "testkit/notice_boxes.h"
#include "testkit/test_roots.h"

namespace city {

using testkit::B5;

// Used both as the city's owner and as the local player's id; the two must match for the city to
// count as the player's own.
inline constexpr uint32_t kOwnId = 7000;
inline constexpr uint16_t kCityScene = 61001;
// Test kinds: a house (2 x 2), a post (1 x 1).
inline constexpr uint16_t kHouse = 10, kPost = 11;

class CityTables final : public actors::TSpriteWorld {
 public:
  // Rows go through a file on disk rather than straight into memory, so the loader and the record
  // layout are exercised too. The global pointer is set last, once both tables are filled.
  CityTables() {
    using testkit::BuildingSpec;
    std::vector<testkit::TableRow> rows;
    // Fields left out keep the defaults of BuildingSpec. Some rows refer to others: the repair
    // yard needs two houses and one barracks, and the soldier's FighterNpc 14100 must equal the id
    // of the NPC row written below.
    for (const BuildingSpec& spec : {
             BuildingSpec{.Id = kHouse,
            .NameUtf8 = "民房",
            .Limit = 3,
            .Gold = 100,
            .Ore = 50,
            .Food = 400,
            .Minutes = 10,
            .Population = 5,
            .Element = 1000},
             BuildingSpec{.Id = kPost, .NameUtf8 = "哨塔", .Limit = 100, .Minutes = 3, .Element = 1001},
             BuildingSpec{.Id = kHandcart, .NameUtf8 = "手推車", .Limit = 1, .Element = 1002},
             BuildingSpec{.Id = kFortress, .NameUtf8 = "要塞", .Limit = 1, .Gold = 10, .Element = 1003},
             BuildingSpec{.Id = kProducerGold, .NameUtf8 = "金礦場", .Limit = 5, .Gold = 50, .Element = 1004},
             BuildingSpec{.Id = kGate, .NameUtf8 = "城門", .Limit = 10, .Element = 1005},
             BuildingSpec{.Id = kWall, .NameUtf8 = "城牆", .Limit = 100, .Gold = 1, .Minutes = 2, .Element = 1006},
             BuildingSpec{.Id = kBarracks, .NameUtf8 = "兵營", .Limit = 1, .Element = 1007},
             BuildingSpec{
                 .Id = kFirstUnit, .NameUtf8 = "士兵", .Limit = 40, .Minutes = 4, .FighterNpc = 14100, .Element = 1008},
             BuildingSpec{.Id = kFireStation, .NameUtf8 = "消防局", .Limit = 1, .Element = 1009},
             BuildingSpec{.Id = kMarket, .NameUtf8 = "市集", .Limit = 1, .Hp = 300, .Element = 1011},
             BuildingSpec{.Id = kSchool, .NameUtf8 = "學校", .Limit = 4, .Element = 1012},
             BuildingSpec{.Id = kAirTower, .NameUtf8 = "機場", .Limit = 2, .Element = 1013},
             BuildingSpec{.Id = 98, .NameUtf8 = "公所", .Limit = 1, .Element = 1014},
             BuildingSpec{.Id = kFarm, .NameUtf8 = "農田", .Limit = 15, .Element = 1015},
             BuildingSpec{.Id = kRepairYard,
             .NameUtf8 = "修理廠",
             .Limit = 1,
             .Element = 1010,
             .Needs = {{kHouse, 2}, {kBarracks, 1}}},
         })
      rows.push_back(testkit::BuildingRow(spec));
    roots_.Write(gamedb::kBuildingFormat.Path, testkit::TableFile(gamedb::kBuildingFormat, rows));
    tables_.Building.LoadFromFile(roots_.Files());
    // The soldier's troop: level 3 (the byte at 41), strength 300.
    const testkit::TableRow npc(
        gamedb::kNpcFormat,
        {{gamedb::NpcOffset::Id, 14100}, {gamedb::NpcOffset::Int38, 3 << 24}, {gamedb::NpcOffset::Int42, 300}});
    // The level shares a 32-bit field starting at 38: 3 << 24 is 0x03000000, which in
    // little-endian order puts 3 in the fourth byte, 38 + 3 = 41, and zero in the other three.
    roots_.Write(gamedb::kNpcFormat.Path, testkit::TableFile(gamedb::kNpcFormat, {npc}));
    tables_.Npc.LoadFromFile(roots_.Files());
    actors::SetSpriteWorld(this);
  }
  // Resets to null, not to an earlier world, so nothing may look up tables through the global
  // pointer after this.
  ~CityTables() override { actors::SetSpriteWorld(nullptr); }
  const gamedb::TGameTables* Tables() override { return &tables_; }

 private:
  testkit::TempRoots roots_;
  gamedb::TGameTables tables_;
};

// The footprint of a test kind: gates three cells wide (turned: tall), single-cell posts,
// walls and units, every other kind 2 x 2.
inline std::optional<housing::TArchitectureMng::Footprint> TestFootprint(uint16_t kind, uint8_t, uint8_t orientation) {
  // Kind 0 is no building and has no size.
  if (kind == 0) return std::nullopt;
  if (kind == kGate)
    return orientation == 0 ? housing::TArchitectureMng::Footprint{3, 1} : housing::TArchitectureMng::Footprint{1, 3};
  if (kind == kPost || kind == kWall || kind == kFirstUnit || kind == kFarm)
    return housing::TArchitectureMng::Footprint{1, 1};
  // Also the answer for kinds without a table row; a new test kind of another size needs its own
  // case above.
  return housing::TArchitectureMng::Footprint{2, 2};
}

class CityFixture {
 public:
  // Runs after every member is built, so member constructors do not see the test clock. The
  // callbacks capture this, so the fixture must stay where it was constructed.
  CityFixture() : noticeScope_(notices_) {
    platform::SetClock(&clock_);
    grid.InitGrid(100, 50, 2950, 1800);
    for (int32_t k = 1; k <= 3; ++k) grid.SetZoneRect(housing::BuildingZoneRect(k), k);
    grid.SetFootprintSource(TestFootprint);
    m.GridSource = [this] { return &grid; };
    m.Send = [this](const std::string& body) { sent.push_back(body); };
    m.ZoneKind = 2;
    m.CityOwnerId = kOwnId;
    player_.Player().Id = static_cast<int32_t>(kOwnId);
    player_.Player().SceneNo = kCityScene;
    player_.Player().Level = 10;
    // More than any single row asks for; the dearest is the house with 400 food.
    m.Gold = m.Ore = m.Food = 1000;
    m.Population = 100;
  }
  // The body runs before the members are destroyed, so the global pointer is gone before clock_
  // is.
  ~CityFixture() { platform::SetClock(nullptr); }

  // A building placed as 92/2 places it; its record number.
  uint8_t Place(uint16_t kind, uint8_t x, uint8_t y, uint8_t state = kStateNormal, uint8_t orientation = 0) {
    housing::RecBuilding rec;
    rec.SetKind(kind);
    rec.SetCell(x, y);
    rec.SetLevel(1);
    rec.SetOrientation(orientation);
    rec.SetState(state);
    // The same 100 for every kind, even the market, whose row gives 300.
    rec.SetHitPoints(100);
    const int32_t number = grid.FindFreeSlot();
    // A refused placement fails the test but does not stop it, and the number is still returned.
    // The coordinates are cast to int because a uint8_t would print as a character.
    EXPECT_NE(m.PlaceBuilding(rec, number, 0), 0) << "kind " << kind << " at " << int(x) << "," << int(y);
    return static_cast<uint8_t>(number);
  }
  // Hands the body straight to the manager; anything it sends in reply is appended to sent.
  void Receive(const std::string& body) { m.RevCityMessage(net::BodyReader(body)); }
  // The notices shown, as UTF-8-free Big5 texts.
  std::vector<std::string> Notices() const {
    std::vector<std::string> texts;
    for (const auto& [text, ms] : notices_.Shown) texts.push_back(text);
    return texts;
  }
  // Empties the record while returning it with the display times, so a later check sees only newer
  // notices; Notices() leaves it untouched.
  std::vector<std::pair<std::string, int32_t>> TakeNotices() { return std::exchange(notices_.Shown, {}); }
  // The strategic map, made at the first call: its marches hold food back.
  TVillageStrategicMap& Marches() {
    if (!marches_) marches_ = std::make_unique<TVillageStrategicMap>(villages_, nullptr);
    return *marches_;
  }

  // Both kinds of notice go into one list in the order shown, so a test cannot tell from it which
  // call was used.
  struct Recorder {
    std::vector<std::pair<std::string, int32_t>> Shown;
    void ShowText(const std::string& big5, int32_t ms) { Shown.emplace_back(big5, ms); }
    void ShowSecondText(const std::string& big5, int32_t ms) { Shown.emplace_back(big5, ms); }
  };

  platform::TestClock clock_{1000, 46000.0};
  // Declared before grid and m, so the tables are registered while those two are built and until
  // they are destroyed.
  CityTables tables;
  housing::TArchitectureMng grid;
  TStructManage m;
  std::vector<std::string> sent;
  testkit::LocalPlayerMaker player_;
  Recorder notices_;

 private:
  // Declared after notices_, which it is constructed with, so it is destroyed first.
  testkit::NoticeBoxes noticeScope_;
  TWorldVillageManage villages_;
  std::unique_ptr<TVillageStrategicMap> marches_;
};

// A whole body: head bytes and fields.
class Body {
 public:
  explicit Body(uint8_t sub) : w_(92, sub) {}
  Body& U8(uint32_t v) { return w_.U8(v), *this; }
  Body& U16(uint32_t v) { return w_.U16(v), *this; }
  Body& U32(uint32_t v) { return w_.U32(v), *this; }
  Body& Bytes(const std::string& b) { return w_.Bytes(b), *this; }
  std::string Take() { return w_.Take(); }

 private:
  net::BodyWriter w_;
};

}  // namespace city
