// The player city's own draw list and its draw, seen through a draw-call
// log: who is listed, how the flat ground pieces and raised air units sort,
// which road walkers are listed, and what reaches the screen.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/sprite_world.h"
#include "base/service.h"
#include "platform/devices/surface.h"
#include "seams/city_residents.h"
#include "seams/city_scene.h"
#include "seams/player_partners.h"
#include "seams/player_values.h"
#include "world/map_object.h"

namespace actors {
namespace {

using Strings = std::vector<std::string>;

// Plays both player seams at once. A row or slot missing from its map answers nullopt, so a test
// places a partner just by adding an entry. SceneNo starts as a city scene, and
// OnlyInTheCityScenes changes it to leave the cities.
struct SceneCityFakePlayer final : seams::PlayerValues, seams::PlayerPartners {
  uint16_t SceneNo = 61001;
  std::map<int, PartnerPlace> Partners, Shown;
  uint16_t Scene() override { return SceneNo; }
  std::optional<PartnerPlace> Partner(int row) override {
    // The count check comes first because operator[] on a std::map would insert a default partner
    // for the missing row, which later calls would then report as present.
    return Partners.count(row) ? std::optional(Partners[row]) : std::nullopt;
  }
  std::optional<PartnerPlace> ShownPartnerOf(int slot) override {
    return Shown.count(slot) ? std::optional(Shown[slot]) : std::nullopt;
  }
};

// Stands in for the buildings and the effects around them. Each drawing call becomes one line in
// the shared log, so its order relative to people and air units can be compared.
struct FakeCity final : seams::CityScene {
  explicit FakeCity(Strings& log) : log_(log) {}
  std::map<int32_t, Building> Buildings;
  std::optional<Building> BuildingRecord(int32_t r) override {
    return Buildings.count(r) ? std::optional(Buildings[r]) : std::nullopt;
  }
  void FrameSteps() override { log_.push_back("frame steps"); }
  void DrawBuildingSlice(int32_t r, uint8_t q, TPoint at) override {
    log_.push_back("building " + std::to_string(r) + "/" + std::to_string(q) + " at " + std::to_string(at.X) + "," +
                   std::to_string(at.Y));
  }
  void SeeThroughAround(TPoint p, int32_t radius) override {
    log_.push_back("see-through " + std::to_string(p.X) + "," + std::to_string(p.Y) + " r" + std::to_string(radius));
  }
  // Fixed answer: a test that wants a selected building has to store it under record 2.
  bool IsSelected(int32_t r) override { return r == 2; }
  // Writes just the X of each point and nothing for an absent one, so a frame without either point
  // logs the bare word "overlays".
  void DrawOverlays(std::optional<TPoint> selected, std::optional<TPoint> viewButton) override {
    log_.push_back(std::string("overlays") + (selected ? " selected " + std::to_string(selected->X) : "") +
                   (viewButton ? " button " + std::to_string(viewButton->X) : ""));
  }

 private:
  Strings& log_;
};

// Supplies the walkers, farmers and air units by their number k. A number without an entry answers
// nullopt and gets no line in the list.
struct FakeResidents final : seams::CityResidents {
  explicit FakeResidents(Strings& log) : log_(log) {}
  std::map<int32_t, AirUnit> AirUnits;
  std::map<int32_t, int32_t> Walkers, Farmers;
  // Set separately from the Walkers map, so a test can hold entries beyond the count and see which
  // of them are still listed.
  int32_t Walking = 0;  // WalkerCount
  // Stays 2 even when AirUnits is empty; the tests without air units rely on nullopt from
  // AirUnitAt to keep kind 28 out of the list.
  int32_t AirUnitCount() override { return 2; }
  std::optional<AirUnit> AirUnitAt(int32_t k) override {
    return AirUnits.count(k) ? std::optional(AirUnits[k]) : std::nullopt;
  }
  int32_t WalkerCount() override { return Walking; }
  std::optional<int32_t> WalkerY(int32_t k) override {
    return Walkers.count(k) ? std::optional(Walkers[k]) : std::nullopt;
  }
  std::optional<int32_t> FarmerY(int32_t k) override {
    return Farmers.count(k) ? std::optional(Farmers[k]) : std::nullopt;
  }
  void DrawWalker(int32_t k) override { log_.push_back("walker " + std::to_string(k)); }
  void DrawFarmer(int32_t k) override { log_.push_back("farmer " + std::to_string(k)); }
  void DrawAirUnit(int32_t k) override { log_.push_back("air " + std::to_string(k)); }

 private:
  Strings& log_;
};

// Logs the calls for people, partners and labels. Emotions, stall signs and bubbles have empty
// bodies, so they never appear in an expected log.
struct DrawLog final : TSceneDrawer {
  explicit DrawLog(Strings& log) : log_(log) {}
  void DrawLocalPlayer(THuman&) override { log_.push_back("local"); }
  void DrawPlayer(int32_t slot, THuman&) override { log_.push_back("player " + std::to_string(slot)); }
  void DrawPartner(int32_t ref) override { log_.push_back("partner " + std::to_string(ref)); }
  void DrawEmotion(THuman&) override {}
  void DrawInfo(THuman& person) override { log_.push_back("info " + std::to_string(person.Id)); }
  void DrawPartnerInfo(int32_t row) override { log_.push_back("partner info " + std::to_string(row)); }
  void DrawStallSign(THuman&) override {}
  void DrawBubble(THuman&) override {}

 private:
  Strings& log_;
};

class City : public ::testing::Test {
 protected:
  City() {
    manager.MapSource = [this] { return &map; };
    manager.SetSceneDrawer(&drawer);
    // Buildings are drawn relative to this view corner: a base at (200, 900) reaches the log as
    // 190,880. The see-through points stay in map pixels.
    map.ViewX = 10, map.ViewY = 20;
    // Gives the local player depth 525, since a person's depth is MapY + 25; the expected lists
    // place other entries around that value.
    manager.LocalPlayer().MapY = 500;
  }
  // Adds another player with id 100 + slot, the number the label lines show. UpdateCount runs
  // after the id is set so that the manager's count takes in the new slot.
  THuman& AddPlayer(int32_t slot, int32_t mapY) {
    THuman& p = manager.EnsurePlayer(slot);
    manager.SetPlayerId(slot, 100 + slot);
    p.MapY = mapY;
    manager.UpdateCount();
    return p;
  }
  // Makes a building at X 200. Slices are numbered from 1 and entry 0 is not written. A slice's
  // list depth is baseY plus its value, and a value of 0 leaves that slice out without renumbering
  // the rest: {5, 0, 7} at 900 gives 1@905 and 3@907.
  static seams::CityScene::Building Building(uint16_t id, int32_t baseY, std::initializer_list<int32_t> slices,
                                             bool flat = false) {
    seams::CityScene::Building b{id, {200, baseY}, flat, {}};
    uint8_t q = 1;
    for (int32_t depth : slices) b.Slices[q++] = depth;
    return b;
  }
  // The list as "kind:ref/sub@depth".
  Strings Listed() {
    manager.BuildCityList();
    Strings out;
    // The list is 1-based: entries 1 to CityCount are valid, and CityItems[0] is not part of it.
    for (int32_t i = 1; i <= manager.City.CityCount; ++i) {
      const RecCityDrawItem& e = manager.City.CityItems[static_cast<size_t>(i)];
      out.push_back(std::to_string(e.Kind) + ":" + std::to_string(e.Ref) + "/" + std::to_string(e.Sub) + "@" +
                    std::to_string(e.Depth));
    }
    return out;
  }
  // Clears the log first, so the result holds one frame's calls. DrawScene builds the list itself;
  // Listed need not run before it.
  Strings Frame() {
    log.clear();
    manager.DrawScene();
    return log;
  }

  // Declared ahead of the fakes because they keep references to it. The scoped services likewise
  // follow the fakes they register, so they are destroyed before them.
  Strings log;
  SceneCityFakePlayer player;
  FakeCity city{log};
  FakeResidents residents{log};
  base::ScopedService<seams::PlayerValues> playerSeamValues{player};
  base::ScopedService<seams::PlayerPartners> playerSeamPartners{player};
  base::ScopedService<seams::CityScene> citySeam{city};
  base::ScopedService<seams::CityResidents> residentSeam{residents};
  platform::Surface surface{800, 600};
  world::TMap map{surface, "", world::TMapResources{}};
  THumManage manager;
  DrawLog drawer{log};
};

// 1 + 10 + 3 + 3 people entries with three other players, placeholders
// included; the show-people switch leaves them all out, buildings stay.
TEST_F(City, PeopleEntriesAndTheShowPeopleSwitch) {
  for (int32_t s = 1; s <= 3; ++s) AddPlayer(s, 600 + s);
  player.Partners[2] = {0, 12001, true, 0, false, {0, 550}};
  // Another player's shown partner is listed under 10 + slot, so slot 3 becomes ref 13, while the
  // local player's own partner keeps its row, 2.
  player.Shown[3] = {0, 12002, true, 0, false, {0, 700}};
  city.Buildings[1] = Building(10, 900, {5, 0, 7});
  // Six of the 17 people entries are real: the local player, two partners and three players. The
  // other 11 are kind 0 placeholders at depth 0, which sort to the front and draw nothing.
  EXPECT_EQ(Listed(), (Strings{"0:0/0@0", "0:0/0@0", "0:0/0@0", "0:0/0@0", "0:0/0@0", "0:0/0@0", "0:0/0@0", "0:0/0@0",
                               "0:0/0@0", "0:0/0@0", "0:0/0@0", "1:1/0@525", "4:2/0@575", "2:1/0@626", "2:2/0@627",
                               "2:3/0@628", "4:13/0@725", "29:1/1@905", "29:1/3@907"}));
  // Only the local player and his own partner are followed by a see-through call; the other
  // players and partner 13 are not.
  EXPECT_EQ(Frame(), (Strings{"frame steps", "local", "see-through 0,500 r10", "partner 2", "see-through 0,550 r10",
                              "player 1", "player 2", "player 3", "partner 13", "building 1/1 at 190,880",
                              "building 1/3 at 190,880", "overlays"}));
  manager.City.ShowPeople = 0;
  EXPECT_EQ(Listed(), (Strings{"29:1/1@905", "29:1/3@907"}));
  EXPECT_EQ(Frame(), (Strings{"frame steps", "building 1/1 at 190,880", "building 1/3 at 190,880", "overlays"}));
}

// A road piece sorts under every person however low it lies; a raised air
// unit after everything; equal depths keep their order.
TEST_F(City, RoadPiecesSortFirstAndRaisedAirUnitsLast) {
  // The flat flag subtracts 99999 from the depth: 5000 + 10 - 99999 = -94989, below even the
  // placeholders at 0.
  city.Buildings[1] = Building(122, 5000, {10}, true);
  city.Buildings[2] = Building(30, 400, {100});
  // A raised unit gets 300 + 99999 = 100299, while the unraised one at the same Y gets 300 - 25 =
  // 275.
  residents.AirUnits[1] = {300, true};
  residents.AirUnits[2] = {300, false};
  // 475 + 25 = 500 ties with building 2 at 400 + 100; the building stays ahead of the farmer.
  residents.Farmers[4] = 475;
  const Strings listed = Listed();
  ASSERT_EQ(listed.size(), 16u);
  EXPECT_EQ(listed.front(), "29:1/1@-94989");
  EXPECT_EQ(Strings(listed.end() - 5, listed.end()),
            (Strings{"28:2/0@275", "29:2/1@500", "27:4/0@500", "1:1/0@525", "28:1/0@100299"}));
}

// The labels follow the city list; another player's active partner is
// labelled while its owner's slot is held.
TEST_F(City, LabelsFollowTheListWithEveryPartner) {
  AddPlayer(1, 600);
  player.Partners[2] = {0, 12001, true, 0, false, {0, 550}};
  player.Shown[1] = {0, 12002, true, 0, false, {0, 700}};
  // Fills the city list that DrawOverheadInfo walks; the result itself is not needed.
  Listed();
  log.clear();
  manager.DrawOverheadInfo();
  EXPECT_EQ(log, (Strings{"info 0", "partner info 2", "info 101", "partner info 11"}));
}

// Walkers 1..WalkerCount, then the ones from 20 on: a listed walker 20 comes twice.
TEST_F(City, RoadWalkersSecondSweepStartsAtTwenty) {
  // Walkers are listed even with people switched off, which leaves them alone in the list.
  manager.City.ShowPeople = 0;
  residents.Walking = 20;
  for (int32_t k = 1; k <= 25; ++k) residents.Walkers[k] = 100;
  Strings expected;
  for (int32_t k = 1; k <= 20; ++k) expected.push_back("26:" + std::to_string(k) + "/0@125");
  for (int32_t k = 20; k <= 25; ++k) expected.push_back("26:" + std::to_string(k) + "/0@125");
  EXPECT_EQ(Listed(), expected);
  // With fewer listed walkers, walker 20 comes once, in the second sweep.
  residents.Walking = 3;
  EXPECT_EQ(Listed(), (Strings{"26:1/0@125", "26:2/0@125", "26:3/0@125", "26:20/0@125", "26:21/0@125", "26:22/0@125",
                               "26:23/0@125", "26:24/0@125", "26:25/0@125"}));
}

// The building 99 gives the view button its point, the selected building its bar's.
TEST_F(City, OverlaysTakeTheSelectedAndViewButtonPoints) {
  manager.City.ShowPeople = 0;
  city.Buildings[2] = Building(30, 100, {1});
  city.Buildings[3] = Building(99, 100, {2});
  // Moves building 3 away from the shared X of 200, so the two overlay points differ: 200 - 10 =
  // 190 and 400 - 10 = 390.
  city.Buildings[3].Base.X = 400;
  EXPECT_EQ(Frame().back(), "overlays selected 190 button 390");
}

// Outside the cities the list is emptied and nothing is drawn.
TEST_F(City, OnlyInTheCityScenes) {
  // Fills the list while still in a city, so the empty result below shows that the old entries
  // were removed.
  Listed();
  player.SceneNo = 10101;
  EXPECT_EQ(Listed(), Strings{});
  // The log is not cleared anywhere in this test, so the check also covers both list builds:
  // neither may draw or run the frame steps.
  manager.DrawCityScene();
  EXPECT_EQ(log, Strings{});
}

}  // namespace
}  // namespace actors
