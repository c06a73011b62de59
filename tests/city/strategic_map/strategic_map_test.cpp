// The strategic map's own rules, on a map without pictures: where it opens,
// the arrow keys and the overview as one scroll table, the popup layouts by
// the city's, base's and colony's states, the attack travel time, and the
// world-village calls that place markers and start waves.
#include "city/strategic_map/strategic_map.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "base/big5_text.h"
#include "city_fixture.h"
#include "community/letters/mail_forms.h"
#include "gamedb/screen/draw_helpers.h"
#include "media/text/text_writer.h"
#include "platform/system/clock.h"
#include "seams/chat.h"
#include "seams/guild.h"
#include "seams/shell.h"
#include "testkit/city_records.h"
#include "testkit/local_player_maker.h"
#include "testkit/named_tables.h"
#include "testkit/notice_boxes.h"
#include "testkit/widget_harness.h"

namespace city {
namespace {

constexpr uint32_t kMe = 7000, kOther = 7100;

class StrategicMapTest : public ::testing::Test {
 protected:
  StrategicMapTest() {
    player_.Player().Id = static_cast<int32_t>(kMe);
    map_ = std::make_unique<TVillageStrategicMap>(village_, nullptr);
  }
  void City(uint16_t number, uint32_t owner, uint16_t x, uint16_t y, uint8_t fortified = 1) {
    TWorldVillageManage::City& c = village_.Cities[number];
    c.Owner = owner, c.X = x, c.Y = y, c.Fortified = fortified;
    c.Name = "c" + std::to_string(number);
    if (owner != 0) ++village_.OwnedCityCount;
    village_.CityCells[x][y] = 1;
    map_->PlaceCity(number);
  }
  // The visible popup buttons, each with its y offset from the pointer.
  std::vector<std::pair<std::string, int32_t>> Shown(int32_t pointerY) {
    std::vector<std::pair<std::string, int32_t>> out;
    const std::vector<std::pair<const char*, widgets::TQo_FixedButton*>> all{
        {"seize", map_->BtnSeize},          {"attack", map_->BtnAttack},
        {"defend", map_->BtnDefend},        {"visit", map_->BtnVisit},
        {"watch", map_->BtnWatch},          {"mail", map_->BtnMail},
        {"cancel", map_->BtnCancel},        {"base attack", map_->BtnBaseAttack},
        {"base visit", map_->BtnBaseVisit}, {"base cancel", map_->BtnBaseCancel}};
    for (const auto& [name, b] : all)
      if (b->Visible) out.emplace_back(name, b->GetScreenPos().Y - pointerY);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return out;
  }

  testkit::LocalPlayerMaker player_;
  TWorldVillageManage village_;
  std::unique_ptr<TVillageStrategicMap> map_;
};

TEST_F(StrategicMapTest, ItOpensOnTheOwnCityOrTheWorldsMiddle) {
  map_->CenterOnOwnCity();
  EXPECT_EQ(std::pair(map_->ViewCenterX, map_->ViewCenterY), std::pair(106, 57));
  // A city in the far corner: its centre clamps to 236 (one short) and 185.
  City(9, kMe, 50, 50);
  map_->CenterOnOwnCity();
  EXPECT_EQ(std::pair(map_->ViewCenterX, map_->ViewCenterY), std::pair(236, 185));
  City(3, kMe, 1, 1);
  map_->CenterOnOwnCity();
  EXPECT_EQ(std::pair(map_->ViewCenterX, map_->ViewCenterY), std::pair(14, 14)) << "the lowest own number counts";
  // Cell (1, 1) stands at map (0, 0), overview (4, 0).
  EXPECT_EQ(map_->Cities[3]->MapX, 0);
  EXPECT_EQ(map_->Cities[3]->MiniX, 4);
  EXPECT_EQ(map_->Cities[3]->MiniY, 0);
}

TEST_F(StrategicMapTest, ArrowKeysAndTheOverviewScrollAsOneTable) {
  struct Step {
    const char* What;
    std::function<void()> Do;
    int32_t X, Y;
    uint8_t Direction;
  };
  TVillageStrategicMap& m = *map_;
  const TPoint o = m.OverviewScreen();
  const auto steps = [&](int n) {
    for (int i = 0; i < n; ++i) m.ScrollStep();
  };
  const std::vector<Step> table{
      {"press at the right edge", [&] { m.MouseDown(0, o.X + 251, o.Y + 100); }, 230, 100, 0},
      {"drag to the same point", [&] { m.MouseMove(0, o.X + 251, o.Y + 100); }, 237, 100, 0},
      {"release there", [&] { m.MouseUp(0, o.X + 251, o.Y + 199); }, 230, 180, 0},
      {"right from 230", [&] { m.ArrowKeyDown(39), steps(4); }, 236, 180, 2},
      {"up while right", [&] { m.ArrowKeyDown(38), steps(1); }, 236, 178, 5},
      {"release right", [&] { m.ArrowKeyUp(39), steps(10); }, 236, 158, 1},
      {"right again, release up", [&] { m.ArrowKeyDown(39), m.ArrowKeyUp(38), steps(0); }, 236, 158, 2},
      {"release right", [&] { m.ArrowKeyUp(39); }, 236, 158, 0},
      {"down to the bottom", [&] { m.ArrowKeyDown(40), steps(20), m.ArrowKeyUp(40); }, 236, 185, 0},
      {"from 235 right", [&] { m.ViewCenterX = 235, m.ArrowKeyDown(39), steps(1), m.ArrowKeyUp(39); }, 237, 185, 0},
      {"from 237 right", [&] { m.ArrowKeyDown(39), steps(1), m.ArrowKeyUp(39); }, 236, 185, 0},
      {"a key that is no arrow", [&] { m.ArrowKeyDown(65); }, 236, 185, 0},
  };
  for (const Step& s : table) {
    s.Do();
    EXPECT_EQ(std::tuple(m.ViewCenterX, m.ViewCenterY, int(m.ScrollDirection)), std::tuple(s.X, s.Y, int(s.Direction)))
        << s.What;
  }
  // Holding right then up and releasing up leaves right.
  m.ScrollDirection = 0;
  m.ArrowKeyDown(39), m.ArrowKeyDown(38);
  EXPECT_EQ(m.ScrollDirection, 5);
  m.ArrowKeyUp(38);
  EXPECT_EQ(m.ScrollDirection, 2);
}

TEST_F(StrategicMapTest, PopupLayoutsFollowTheStates) {
  City(1, kMe, 10, 10);
  City(2, kOther, 12, 10);
  village_.BaseCount = 1;
  map_->LastPointer = {300, 200};
  using Layout = std::vector<std::pair<std::string, int32_t>>;
  struct Case {
    const char* What;
    std::function<void()> Set;
    int32_t Kind, Index;
    Layout Buttons;
  };
  const std::vector<Case> cases{
      {"another's city", [] {}, 1, 2, {{"attack", 0}, {"watch", 25}, {"mail", 50}, {"cancel", 75}}},
      {"another's city under attack",
       [&] { map_->SetCityAttacked(2, 1); },
       1,
       2,
       {{"attack", 0}, {"defend", 25}, {"visit", 50}, {"watch", 75}, {"mail", 100}, {"cancel", 125}}},
      {"the own city", [] {}, 1, 1, {}},
      {"the own city under attack", [&] { map_->SetCityAttacked(1, 1); }, 1, 1, {{"visit", 0}}},
      // Every number taken and no city of the player's: the seize button
      // and the rest 25 lower.
      {"a city that may be seized",
       [&] {
         map_->SetCityAttacked(2, 0);
         village_.Cities[1].Owner = 5;
         village_.OwnedCityCount = 2000;
       },
       1,
       2,
       {{"seize", 0}, {"attack", 25}, {"watch", 50}, {"mail", 75}, {"cancel", 100}}},
      {"a base", [] {}, 2, 1, {{"base attack", 0}, {"base cancel", 25}}},
      {"a base under attack",
       [&] { map_->SetBaseAttacked(1, 1); },
       2,
       1,
       {{"base attack", 0}, {"base visit", 25}, {"base cancel", 50}}},
      {"closing", [] {}, 0, 0, {}},
  };
  for (const Case& c : cases) {
    c.Set();
    map_->ShowPopup(c.Kind, c.Index);
    EXPECT_EQ(Shown(200), c.Buttons) << c.What;
  }
  EXPECT_EQ(map_->BtnSeize->Hint, base::Big5Text("搶城"));
}

TEST_F(StrategicMapTest, TravelTimeCountsFromTheOwnCity) {
  City(1, kMe, 3, 5);
  City(2, kOther, 1, 5);
  EXPECT_EQ(map_->Cities[2]->TravelTime(false), 144);
  EXPECT_EQ(gamedb::FormatSeconds(144), base::Big5Text("2分24秒"));
  EXPECT_EQ(map_->Cities[1]->TravelTime(false), 0) << "the own city";
  map_->PlaceNpcBase(1, TWorldVillageManage::kBaseIcon, 3, 7);
  EXPECT_EQ(map_->Bases[1]->TravelTime(true), 115);  // 96 pixels down
}

TEST_F(StrategicMapTest, WavesStartFromTheWorldVillageCalls) {
  City(1, kMe, 3, 5);
  City(2, kOther, 1, 5);
  TVillageMapView& view = *map_;
  view.StartCityWave(2, 1, false, 9, 1);
  TVillageAttacker& onMe = map_->CityWave(2, 1);
  ASSERT_TRUE(onMe.Running());
  EXPECT_EQ(onMe.Announced, 1);
  EXPECT_EQ(onMe.TotalSeconds, 144);
  // Announced already: a second start of the same wave does nothing.
  onMe.ElapsedSeconds = 30;
  view.StartCityWave(2, 1, false, 9, 1);
  EXPECT_EQ(onMe.ElapsedSeconds, 30);
  EXPECT_EQ(onMe.RemainingText(), base::Big5Text("1分54秒"));
  // A reinforcement restarts it without announcing.
  view.StartCityWave(2, 1, false, 26, 1);
  EXPECT_EQ(onMe.ElapsedSeconds, 0);
  EXPECT_EQ(onMe.Announced, 0);
  // A wave on another city is never announced; numbers out of range start nothing.
  view.StartCityWave(1, 2, false, 9, 2);
  EXPECT_EQ(map_->CityWave(1, 2).Announced, 0);
  view.StartCityWave(1, 2001, false, 9, 3);
  view.StartCityWave(1, 2, false, 9, 4);
  EXPECT_FALSE(map_->CityWave(1, 3).Running());
  // A cleared record stops the city's waves.
  view.StopCityWaves(2);
  EXPECT_FALSE(onMe.Running());
  // The logout ends every city wave.
  view.StartCityWave(2, 1, false, 9, 1);
  map_->ResetSiege();
  EXPECT_FALSE(onMe.Running());
}

// A city holds waves from its first wave on: stopping or ending a wave no
// city sent makes none, and a city's waves made late start as those made
// with the map did (source and number in place).
TEST_F(StrategicMapTest, OnlyTheCitiesThatSendWavesHoldThem) {
  City(1, kMe, 3, 5);
  City(2, kOther, 1, 5);
  TVillageMapView& view = *map_;
  EXPECT_EQ(map_->CityAttackers.Made(), 0u);
  view.StopCityWaves(7);
  view.EndWave(7, 1);
  map_->ResetSiege();
  EXPECT_EQ(map_->CityAttackers.Made(), 0u);
  view.StartCityWave(2, 1, false, 9, 3);
  ASSERT_EQ(map_->CityAttackers.Made(), 1u);
  for (uint8_t wave = 1; wave <= 3; ++wave) {
    const TVillageAttacker& w = map_->CityWave(2, wave);
    EXPECT_EQ(w.SourceNumber, 2u);
    EXPECT_EQ(w.Wave, wave);
    EXPECT_EQ(w.Running(), wave == 3);
  }
  EXPECT_EQ(map_->CityWave(2, 3).TotalSeconds, 144);
}

// A city's marker is made at its first use, as the map made every marker:
// clearing the marks makes none, and a late marker holds its number and the
// map's pictures, its place and its mark.
TEST_F(StrategicMapTest, OnlyTheCitiesNamedHoldMarkers) {
  EXPECT_EQ(map_->Cities.Made(), 0u);
  map_->ClearAttackMarks();
  map_->ResetSiege();
  EXPECT_EQ(map_->Cities.Made(), 0u);
  City(2, kOther, 3, 5);
  TVillageMapView& view = *map_;
  view.SetCityAttacked(9, 1);
  ASSERT_EQ(map_->Cities.Made(), 2u);
  const TMapVillage& placed = *map_->Cities[2];
  EXPECT_EQ(placed.Number, 2u);
  EXPECT_EQ(placed.PicIndex, map_->MarkerPictures.Village);
  EXPECT_EQ(placed.ConstructionPic, map_->MarkerPictures.Construction);
  EXPECT_EQ(placed.OwnCityPic, map_->MarkerPictures.OwnCity);
  EXPECT_EQ(placed.MapX, 160);
  EXPECT_EQ(placed.MapY, 256);
  EXPECT_EQ(map_->Cities[9]->Attacked, 1);
  map_->ClearAttackMarks();
  EXPECT_EQ(map_->Cities[9]->Attacked, 0);
  EXPECT_EQ(map_->Cities.Made(), 2u);
}

// An ended wave: the player's own army of that slot leaves the map, another
// city's wave figure stops; the other waves go on.
TEST_F(StrategicMapTest, AnEndedWaveStopsItsFigureOrFreesTheOwnArmy) {
  City(1, kMe, 1, 1);
  City(2, kOther, 8, 1);
  TVillageMapView& view = *map_;
  view.BeginCityMarch(1, 2, 4, 9, 1);
  view.BeginCityMarch(1, 2, 4, 9, 2);
  view.StartCityWave(2, 1, false, 9, 1);
  view.StartCityWave(2, 1, false, 9, 3);
  ASSERT_EQ(map_->Slots[1].InUse, 1);
  map_->Village.SiegeSlots[1].Reserved = true;
  const uint8_t troops = map_->Slots[1].Troops;
  view.EndWave(1, 1);
  EXPECT_EQ(map_->Slots[1].InUse, 0);
  EXPECT_EQ(map_->Slots[1].Target, 0);
  EXPECT_TRUE(map_->Village.SiegeSlots[1].Reserved) << "the slot stays reserved for the next entry";
  EXPECT_EQ(map_->Slots[1].Troops, troops);
  EXPECT_EQ(map_->Slots[2].InUse, 1);
  view.EndWave(2, 3);
  EXPECT_FALSE(map_->CityWave(2, 3).Running());
  EXPECT_TRUE(map_->CityWave(2, 1).Running());
  view.EndWave(2, 4);
  view.EndWave(2001, 1);
  EXPECT_TRUE(map_->CityWave(2, 1).Running()) << "numbers out of range end nothing";
}

TEST_F(StrategicMapTest, FoundingChecksTheCellInTheirOrder) {
  map_->Terrain->Obstacles[4][4] = 1;
  City(1, kOther, 6, 6);
  EXPECT_FALSE(map_->CanFoundCityAt(4, 4));
  EXPECT_FALSE(map_->CanFoundCityAt(0, 5));
  EXPECT_FALSE(map_->CanFoundCityAt(6, 6));
  EXPECT_TRUE(map_->CanFoundCityAt(7, 7));
  village_.ReservedSite = true, village_.ReservedX = 8, village_.ReservedY = 8;
  EXPECT_FALSE(map_->CanFoundCityAt(7, 7));
  EXPECT_TRUE(map_->CanFoundCityAt(8, 8));
  // The manager's own founding check asks the map's grid.
  ASSERT_TRUE(village_.IsObstacle);
  EXPECT_TRUE(village_.IsObstacle(4, 4));
  // A founding request sent ends the wait for a site; a refused one keeps it.
  village_.FortressLevel = [] { return uint8_t{1}; };
  for (const auto& [at, sent] : {std::pair{uint8_t{4}, false}, std::pair{uint8_t{8}, true}}) {
    map_->FoundingCity = 1;
    village_.FoundCity(at, at, 100, 3);
    EXPECT_EQ(map_->FoundingCity, sent ? 0 : 1) << int(at);
  }
  map_.reset();
  EXPECT_EQ(village_.Map, nullptr);
  EXPECT_FALSE(village_.IsObstacle);
}

// An own army on a stepped clock: a route of 500 pixels takes 600 steps and
// counts down from 10分0秒 one second a second; at the target it is freed on
// the 402nd frame unless it is reserved.
TEST_F(StrategicMapTest, AnOwnArmyMarchesCountsDownAndIsFreedAfterItsAttack) {
  platform::TestClock clock{10000};
  platform::ScopedClock scope{clock};
  City(1, kMe, 1, 1);
  City(2, kOther, 8, 1);  // 560 pixels right: the route is 560 - 40 = 520 long
  TVillageMapView& view = *map_;
  view.BeginCityMarch(1, 2, 4, 9, 1);
  TVillageStrategicMap::TArmySlot& s = map_->Slots[1];
  ASSERT_EQ(s.InUse, 1);
  EXPECT_EQ(s.Troops, 5) << "the player marches with them";
  EXPECT_EQ(std::pair(s.Figure.MapX, s.Figure.MapY), std::pair(60, 32));
  EXPECT_EQ(std::pair(s.Figure.TargetX, s.Figure.TargetY), std::pair(580, 32));
  EXPECT_EQ(s.TotalSteps, 624);
  // Resumed 500 pixels before its end: 600 steps, 10 minutes.
  s.Figure.MapX = 80;
  map_->StartMarch(1, true);
  EXPECT_EQ(s.TotalSteps, 600);
  EXPECT_EQ(map_->ArmyCountdown(1), base::Big5Text("距離抵達目標：c2 的城市  剩餘：10分0秒"));
  const auto second = [&] {
    clock.Advance(1001);
    map_->StepArmies();
  };
  second();
  EXPECT_EQ(map_->ArmyCountdown(1), base::Big5Text("距離抵達目標：c2 的城市  剩餘：9分59秒"));
  for (int i = 1; i < 601 && !s.Figure.Arrived; ++i) second();
  ASSERT_EQ(s.Figure.Arrived, 1);
  EXPECT_EQ(s.Figure.MapX, 580);
  // Arrived: 401 frames of attack, freed on the next.
  for (int frame = 0; frame <= 400; ++frame) map_->StepArmies();
  EXPECT_EQ(s.InUse, 1);
  map_->StepArmies();
  EXPECT_EQ(s.InUse, 0);
  // A reserved army stays at its target.
  village_.SiegeSlots[2].Reserved = true;
  view.BeginCityMarch(1, 2, 1, 28, 2);
  EXPECT_EQ(map_->Slots[2].Troops, 1);
  for (int i = 0; i < 700 && !map_->Slots[2].Figure.Arrived; ++i) second();
  map_->SetCityAttacked(2, 1);
  for (int frame = 0; frame < 500; ++frame) map_->StepArmies();
  EXPECT_EQ(map_->Slots[2].InUse, 1);
  // The own city is never a route's end; slot 4 and target 0 start nothing.
  view.BeginCityMarch(1, 1, 1, 9, 3);
  EXPECT_EQ(map_->Slots[3].TotalSteps, 0);
  view.BeginCityMarch(1, 0, 1, 9, 3);
  view.BeginCityMarch(1, 2, 1, 9, 4);
  // The logout's reset frees the slot and its reservation: the next march
  // on it is freed when it has arrived.
  map_->ResetSiege();
  EXPECT_EQ(map_->Slots[2].InUse, 0);
  EXPECT_FALSE(village_.SiegeSlots[2].Reserved);
}

// The hover labels of what marches: the own army names the player and its
// target, a city's wave its source city, an NPC base's wave its army; each
// first line in its colour and the second black, both on a white shadow.
// The pointer rests on a figure standing on its point (300, 200).
TEST_F(StrategicMapTest, AMarchersHoverLabelNamesItsAttackerAndTarget) {
  City(1, kMe, 3, 3);
  City(2, kOther, 5, 3);
  map_->CenterOnOwnCity();
  player_.Player().Name = "hero";
  TVillageMapView& view = *map_;
  std::vector<media::TTextOutCall> texts;
  media::SetTextOutHook([&](const media::TTextOutCall& call) {
    if (call.Effect == 1) texts.push_back(call);
  });
  struct Line {
    std::string text;
    TColor colour, shadow;
    bool operator==(const Line&) const = default;
  };
  const auto hoverLines = [&](int32_t x, int32_t y) {
    texts.clear();
    map_->LastPointer = {x, y};
    map_->DrawArmies();
    map_->DrawWaves();
    std::vector<Line> out;
    for (const media::TTextOutCall& c : texts) out.push_back({c.Text, c.TextColor, c.EffectColor});
    return out;
  };
  view.BeginCityMarch(1, 2, 4, 9, 1);
  TVillageStrategicMap::TArmySlot& s = map_->Slots[1];
  s.ScreenX = 300, s.ScreenY = 200;
  EXPECT_EQ(hoverLines(310, 150), (std::vector<Line>{{base::Big5Text("攻擊者:") + "hero", 0xFF0000, 0xFFFFFF},
                                                     {base::Big5Text("目標:") + "c2", 0, 0xFFFFFF}}));
  map_->ResetSiege();
  view.StartCityWave(2, 1, false, 9, 1);
  map_->CityWave(2, 1).ScreenX = 300, map_->CityWave(2, 1).ScreenY = 200;
  EXPECT_EQ(hoverLines(310, 150), (std::vector<Line>{{base::Big5Text("攻擊者:") + "c2", 0, 0xFFFFFF},
                                                     {base::Big5Text("目標:") + "c1", 0, 0xFFFFFF}}));
  map_->ResetSiege();
  view.ResumeBaseWave(1, 2, 1, 200, 200);
  map_->BaseAttackers[1][1].ScreenX = 300, map_->BaseAttackers[1][1].ScreenY = 200;
  EXPECT_EQ(hoverLines(310, 150), (std::vector<Line>{{base::Big5Text("黑帝斯軍:") + village_.ArmyName(1), 0, 0xFFFFFF},
                                                     {base::Big5Text("目標:") + "c2", 0, 0xFFFFFF}}));
  EXPECT_TRUE(hoverLines(100, 100).empty()) << "nothing hovered";
  EXPECT_TRUE(hoverLines(300, 205).empty()) << "below its feet";
  media::SetTextOutHook({});
}

// A marching figure is drawn while its map point lies inside the view's map
// rectangle moved by the window's screen position and the view's place in
// the window, less 60 on the right and 65 at the bottom.
TEST_F(StrategicMapTest, AMarchingFigureShowsInsideTheViewMovedByTheWindowPlace) {
  City(1, kMe, 3, 3);
  City(2, kOther, 5, 3);
  map_->CenterOnOwnCity();
  TVillageMapView& view = *map_;
  view.BeginCityMarch(1, 2, 4, 9, 1);
  TVillageStrategicMap::TArmySlot& s = map_->Slots[1];
  s.ScreenX = 300, s.ScreenY = 200;
  map_->LastPointer = {310, 150};
  const TPoint at = map_->GetScreenPos();
  const int32_t left = at.X + TVillageStrategicMap::ViewPos.X + map_->ViewFrame.Left * 16,
                top = at.Y + TVillageStrategicMap::ViewPos.Y + map_->ViewFrame.Top * 16;
  const int32_t right = left + TVillageStrategicMap::ViewWidth - 60,
                bottom = top + TVillageStrategicMap::ViewHeight - 65;
  const struct {
    int32_t x, y;
    bool shown;
  } points[] = {
      {left + 1, top + 1, true},          {left, top + 1, false},      {left + 1, top, false},
      {right - 1, bottom - 1, true},      {right, bottom - 1, false},  {right - 1, bottom, false},
      {left - at.X - 1, top + 10, false}, {right - 1, top + 10, true},
  };
  for (const auto& p : points) {
    s.Figure.MapX = p.x, s.Figure.MapY = p.y;
    map_->DrawArmies();
    EXPECT_EQ(s.Figure.Hovered != 0, p.shown) << p.x << "," << p.y;
  }
}

// A hovered city's panel lines in plain black, its marker lines in the small
// outlined font with the attack's travel time; a click on any city marker
// addresses the mail writer to its owner.
TEST_F(StrategicMapTest, AHoveredCityShowsItsInfoAndAClickAddressesItsOwner) {
  City(1, kMe, 3, 3);
  City(2, kOther, 5, 3);
  TWorldVillageManage::City& c = village_.Cities[2];
  c.OrgName = "org", c.Value = 7, c.Prosperity = 40, c.Military = 9;
  TMapVillage& marker = *map_->Cities[2];
  marker.SetPos(100, 200);
  struct Line {
    int32_t Size, X, Y;
    std::string Text;
    TColor Colour, EffectColour;
    int32_t Effect;
    bool operator==(const Line&) const = default;
  };
  std::vector<Line> lines;
  media::SetTextOutHook([&](const media::TTextOutCall& call) {
    lines.push_back({call.Size, call.X, call.Y, call.Text, call.TextColor, call.EffectColor, call.Effect});
  });
  marker.DrawInfo();
  media::SetTextOutHook({});
  const TPoint w = map_->GetScreenPos();
  const auto panel = [&](int32_t x, int32_t y, std::string text) {
    return Line{16, w.X + x, w.Y + y, text, 0, 0xFFFFFF, 0};
  };
  const auto small = [](int32_t x, int32_t y, std::string text) {
    return Line{12, 100 + x, 200 + y, text, 0x0000FF, 0xFFFFFF, 2};
  };
  EXPECT_EQ(lines, (std::vector<Line>{
                       panel(517, 303, "c2"),
                       panel(642, 303, "org"),
                       panel(517, 354, "7"),
                       panel(600, 386, "5"),
                       panel(667, 386, "3"),
                       small(1, 1, "c2"),
                       small(1, 27, base::Big5Text("繁榮度:40 軍事力:9")),
                       small(1, 40, base::Big5Text("欲進攻消耗時間:") + gamedb::FormatSeconds(144)),
                   }));

  community::TQo_SendMailForm writer;
  marker.Hovered = 1;
  marker.Click();
  EXPECT_EQ(writer.AddresseeId, kOther);
  EXPECT_EQ(map_->SelectedCity, 2);
  map_->Cities[1]->Hovered = 0;
  map_->Cities[1]->Click();
  EXPECT_EQ(writer.AddresseeId, kMe) << "unhovered, it still addresses";
  EXPECT_EQ(map_->SelectedCity, 2);
}

// The mode label of the developer's building test: white 24-pixel text,
// naming the found-a-city mode while it runs.
TEST_F(StrategicMapTest, TheManagerModeLabelNamesTheFoundingMode) {
  std::vector<media::TTextOutCall> texts;
  media::SetTextOutHook([&](const media::TTextOutCall& call) {
    if (call.Size == 24) texts.push_back(call);
  });
  map_->Paint();
  EXPECT_TRUE(texts.empty()) << "no label outside the mode";
  map_->ToggleManagerMode();
  for (const auto& [founding, label] : {std::pair(0, "管理模式"), std::pair(1, "新增村莊模式")}) {
    texts.clear();
    map_->FoundingCity = static_cast<uint8_t>(founding);
    map_->Paint();
    ASSERT_EQ(texts.size(), 1u) << label;
    const media::TTextOutCall& c = texts[0];
    const TPoint at = map_->GetScreenPos();
    EXPECT_EQ(c.Text, base::Big5Text(label));
    EXPECT_EQ(std::tuple(c.X - at.X, c.Y - at.Y, c.WrapWidth, c.LineHeight), std::tuple(541, 247, 200, 20));
    EXPECT_EQ(std::tuple(c.TextColor, c.EffectColor, c.Effect), std::tuple(TColor{0xFFFFFF}, TColor{0x0000FF}, 0));
  }
  media::SetTextOutHook({});
}

// The chat window's system lines.
struct ChatLines : seams::Chat {
  std::vector<std::string> Lines;
  void AddTalkLine(int32_t speaker, const std::string& big5, int channel, int colour) override {
    if (speaker == 0 && channel == 0 && colour == 255) Lines.push_back(big5);
  }
};
struct Notices {
  std::vector<std::string> Shown;
  void ShowText(const std::string& big5, int32_t) { Shown.push_back(big5); }
};

// A wave already on its way starts at the reported point: on the own city
// with the warning and its countdown, on another city silently; the player's
// own march resumes its slot instead of a wave. A base's new army leaves its
// cell; a resumed base wave announces the base's first wave. Once the own
// radar is loaded, the announced waves are written into the chat.
TEST_F(StrategicMapTest, ResumedWavesMarchesAndBaseWavesAndTheirChatWarnings) {
  testkit::NamedTables npcs{{}, {{14048, "黑熊"}, {14050, "山貓"}}};
  Notices notices;
  testkit::NoticeBoxes noticeScope{notices};
  ChatLines chat;
  base::ScopedService<seams::Chat> chatScope{chat};
  City(1, kMe, 3, 5);
  City(2, kOther, 1, 5);
  City(3, kOther + 1, 6, 5);
  village_.Bases[1][TWorldVillageManage::kBaseArmyKind] = 1;
  village_.Bases[1][TWorldVillageManage::kBaseX] = 3, village_.Bases[1][TWorldVillageManage::kBaseY] = 8;
  village_.Bases[2][TWorldVillageManage::kBaseArmyKind] = 3;
  map_->PlaceNpcBase(1, TWorldVillageManage::kBaseIcon, 3, 8);
  TVillageMapView& view = *map_;

  // On the own city: y comes before x.
  view.ResumeCityWave(2, 1, false, 6, 1, 288, 100);
  const TVillageAttacker& onMe = map_->CityWave(2, 1);
  ASSERT_TRUE(onMe.Running());
  EXPECT_EQ(std::pair(onMe.CurX, onMe.CurY), std::pair(100, 288));
  EXPECT_EQ(onMe.Announced, 1);
  EXPECT_EQ(onMe.TotalSeconds, 96) << "80 pixels to the cell's right edge";
  EXPECT_EQ(notices.Shown, std::vector<std::string>{base::Big5Text("城市將會遭受攻擊")});
  // On another city, and on a base: silent, not announced.
  view.ResumeCityWave(3, 2, false, 6, 2, 300, 400);
  view.ResumeCityWave(3, 1, true, 6, 3, 500, 200);
  EXPECT_TRUE(map_->CityWave(3, 2).Running());
  EXPECT_EQ(map_->CityWave(3, 2).Announced, 0);
  EXPECT_EQ(map_->CityWave(3, 3).ToBase, 1);
  EXPECT_EQ(std::pair(map_->CityWave(3, 3).EndX, map_->CityWave(3, 3).EndY), std::pair(200, 448 + 32 + 16));
  EXPECT_EQ(notices.Shown.size(), 1u);
  // The player's own: the slot of the wave number marches from the point.
  view.ResumeCityWave(1, 3, false, 4, 2, 290, 250);
  EXPECT_FALSE(map_->CityWave(1, 2).Running());
  const TVillageStrategicMap::TArmySlot& two = map_->Slots[2];
  ASSERT_EQ(two.InUse, 1);
  EXPECT_EQ(std::pair(two.Figure.MapX, two.Figure.MapY), std::pair(250, 290));
  EXPECT_EQ(std::pair(two.Figure.TargetX, two.Figure.TargetY), std::pair(400 + 40 - 20, 256 + 32));
  EXPECT_EQ(two.Troops, 4) << "a resumed march counts no extra troop";
  EXPECT_EQ(two.TotalSteps, MarchSeconds(420 - 250, 288 - 290));
  view.ResumeCityWave(1, 1, true, 2, 3, 300, 200);
  EXPECT_EQ(map_->Slots[3].TargetIsBase, 1);
  // A city march resumed on that slot marches on the city, not a base.
  map_->ResumeCityMarch(3, 1, 2, 300, 200, 2);
  EXPECT_EQ(map_->Slots[3].TargetIsBase, 0);
  EXPECT_EQ(map_->Slots[3].Figure.TargetX, 0 + 40 + 20);
  // Slot 0, wave 4 and the own city 0 start nothing.
  map_->ResumeCityMarch(0, 1, 2, 300, 200, 2);
  map_->ResumeBaseMarch(1, 0, 2, 300, 200, 1);
  view.ResumeCityWave(2, 3, false, 1, 4, 10, 10);
  EXPECT_EQ(map_->Slots[1].InUse, 0);

  // A base's new army leaves the base's cell for the city, announced.
  view.StartBaseWave(1, 1);
  const TVillageAttacker& army = map_->BaseAttackers[1][1];
  ASSERT_TRUE(army.Running());
  const TMarchEnds ends = MarchEnds(160, 448, 160, 256);
  EXPECT_EQ(std::pair(army.CurX, army.CurY), std::pair(ends.StartX, ends.StartY));
  EXPECT_EQ(army.Announced, 1);
  EXPECT_EQ(army.ToBase, 0);
  // A resumed base wave walks unannounced; the base's first wave is marked.
  view.ResumeBaseWave(2, 3, 2, 400, 500);
  EXPECT_TRUE(map_->BaseAttackers[2][2].Running());
  EXPECT_EQ(map_->BaseAttackers[2][2].Announced, 0);
  EXPECT_EQ(map_->BaseAttackers[2][1].Announced, 1);
  view.StartBaseWave(11, 1);
  view.StartBaseWave(2, 0);
  view.ResumeBaseWave(2, 3, 0, 400, 500);

  map_->ReportCityWaves();
  map_->ReportBaseWaves();
  EXPECT_EQ(chat.Lines, (std::vector<std::string>{
                            base::Big5Text("將會受到攻擊 來自:c2 的城市  剩餘：") + onMe.RemainingText(),
                            base::Big5Text("將會受到攻擊 來自:黑熊 的基地  剩餘：") + army.RemainingText(),
                        }));
  EXPECT_FALSE(onMe.RemainingText().empty());
}

// The first radar of the player's own city, as a load places it, writes the
// warnings once; another's city or a city without radar writes none.
TEST(StrategicMapRadar, TheOwnRadarWritesTheWarningsOnceALoad) {
  CityFixture f;
  TWorldVillageManage village;
  TVillageStrategicMap map(village, nullptr);
  ChatLines chat;
  base::ScopedService<seams::Chat> chatScope{chat};
  village.Cities[1].Owner = kOwnId, village.Cities[1].X = 3, village.Cities[1].Y = 5;
  village.Cities[2].Owner = 9, village.Cities[2].X = 1, village.Cities[2].Y = 5, village.Cities[2].Name = "c2";
  map.PlaceAllCities();
  map.StartCityWave(2, 1, false, 9, 1);
  ASSERT_EQ(map.CityWave(2, 1).Announced, 1);
  const testkit::CityBuilding radar{.Kind = kRadar, .X = 30, .Y = 40};
  const testkit::CityBuilding second{.Kind = kRadar, .X = 34, .Y = 40};
  f.Receive(testkit::CityLoadBody(kOwnId, {{1, radar}, {2, second}}));
  EXPECT_EQ(chat.Lines, std::vector<std::string>{base::Big5Text("將會受到攻擊 來自:c2 的城市  剩餘：2分24秒")});
  f.Receive(testkit::CityLoadBody(kOwnId, {{1, radar}}));
  EXPECT_EQ(chat.Lines.size(), 2u) << "every load of the own city";
  f.Receive(testkit::CityLoadBody(kOwnId + 1, {{1, radar}}));
  f.Receive(testkit::CityLoadBody(kOwnId, {{1, {.Kind = kHouse, .X = 30, .Y = 40}}}));
  EXPECT_EQ(chat.Lines.size(), 2u);
}

// A city's emblem gives way to any of the three dialogue boxes standing over
// the map, the question box among them.
class StrategicEmblemTest : public testkit::WidgetFixture {
 protected:
  struct Boxes final : seams::MainForm {
    std::string Shown;
    bool WindowShown(std::string_view name) override { return name == Shown; }
  } boxes;
  struct Emblems final : seams::Guild {
    media::TEnsign Emblem{};
    int32_t IndexOfOrg(int32_t org) override { return org == 77 ? 0 : -1; }
    const media::TEnsign* OrgEmblem(int32_t index) override { return index == 0 ? &Emblem : nullptr; }
  } emblems;
  base::ScopedService<seams::MainForm> boxScope{boxes};
  base::ScopedService<seams::Guild> emblemScope{emblems};
  testkit::LocalPlayerMaker player_;
  TWorldVillageManage village_;
  std::unique_ptr<TVillageStrategicMap> map_ = std::make_unique<TVillageStrategicMap>(village_, nullptr);
};

TEST_F(StrategicEmblemTest, TheEmblemGivesWayToADialogueBox) {
  TWorldVillageManage::City& c = village_.Cities[2];
  c.Owner = kOther, c.X = 5, c.Y = 3, c.OrgId = 77, c.Name = "c2";
  village_.CityCells[5][3] = 1;
  map_->PlaceCity(2);
  TMapVillage& marker = *map_->Cities[2];
  ASSERT_TRUE(marker.DrawEmblem()) << "no box stands";
  for (const char* box : {"TQo_TalkMsgFormPlus", "THJ_TalkMsgFormPlus", "THJ_TalkMsgFormPlus_2"}) {
    SCOPED_TRACE(box);
    boxes.Shown = box;
    EXPECT_FALSE(marker.DrawEmblem());
  }
}

}  // namespace
}  // namespace city
