// The strategic map in the running program: in the demo city the info bar's
// map button opens it, asking for the city list after the fortress answer;
// the demo world's answer places the cities, marks the one under attack and
// starts a wave on the role's own city, whose countdown line the map draws,
// and resumes the waves already on their way, which the city's radar reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "chat/talk_msg_form.h"
#include "city/city_manage.h"
#include "city/city_seams.h"
#include "city/strategic_map/send_soldier_menu.h"
#include "city/strategic_map/strategic_map.h"
#include "city/town_record/town_record_form.h"
#include "city/windows/city_windows.h"
#include "city/windows/selected_struct_form.h"
#include "demo/demo_city.h"
#include "demo/login_scripts.h"
#include "demo/world_village_bodies.h"
#include "hud/main_screen/button_bars.h"
#include "hud/main_screen/time_effect_status_form.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/emblems/ensign.h"
#include "media/text/text_writer.h"
#include "mkdata/sample_city.h"
#include "mkdata/sample_strategic_map.h"
#include "mkdata/sample_tables.h"
#include "net/message_groups.h"
#include "program_fixture.h"
#include "seams/city.h"
#include "seams/guild.h"
#include "testkit/receive.h"
#include "widgets/boxes/talk_msg_form.h"
#include "widgets/widget_state.h"

namespace {

class ProgramStrategicMap : public app_tests::ProgramFixture {
 protected:
  city::TCityServices& Services() { return dynamic_cast<city::TCityServices&>(base::Service<seams::City>()); }

  // With the organisation's steps, so that its emblem is known.
  void EnterCity(bool siegeOrders = false) {
    testkit::DemoOptions options;
    options.Organisation = true;
    options.SiegeOrders = siegeOrders;
    EnterDemoWorld(testkit::DemoServerScript(options));
    ASSERT_FALSE(HasFatalFailure());
    EnterCityFromWorld();
  }
  // The main bar's city button, asked and confirmed, until the city stands.
  // While it flashes it opens the town log first, whose enter button asks.
  void EnterCityFromWorld() {
    hud::TWY_MainBtnForm* bar = hud::MainButtonBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(RunUntil([&] { return bar->Mode == 1 && bar->Buttons[8]->Visible; }, 4000)) << server_->TranscriptHex();
    ASSERT_TRUE(TransitionOver());
    const bool flashing = bar->Buttons[8]->Animating;
    Click(*bar->Buttons[8]);
    if (flashing) {
      city::TTownRecordForm* log = city::TownRecordForm();
      ASSERT_NE(log, nullptr);
      ASSERT_TRUE(RunUntil([&] { return log->Visible && log->EnterButton->Visible; }, 100));
      Click(*log->EnterButton);
    }
    AnswerCityQuestion();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil(
        [&] {
          return Me().SceneNo == testkit::kDemoCityScene &&
                 Services().Struct.BuildingCount == static_cast<int16_t>(testkit::DemoCityBuildings().size());
        },
        600));
    ASSERT_TRUE(TransitionOver());
  }
  // The map button of the info bar, with the pointer parked off the map.
  city::TVillageStrategicMap* OpenMap() {
    city::TVillageInfoForm* info = city::VillageInfoForm();
    EXPECT_NE(info, nullptr);
    if (!info) return nullptr;
    Click(*info->MapButton);
    Frames(1);
    platform::InputEvent e;
    e.X = 790, e.Y = 595;
    Push(e, {platform::InputKind::MouseMove});
    return city::StrategicMap();
  }
  uint16_t ScreenPixel(int32_t x, int32_t y) { return form_->Loop().BackBuffer().Pixel(x, y); }
  // The organisation's emblem is known once the demo answered its request.
  bool EmblemKnown() {
    seams::Guild& guild = base::Service<seams::Guild>();
    return RunUntil(
        [&] {
          const int32_t index = guild.IndexOfOrg(static_cast<int32_t>(testkit::kDemoOrganisationId));
          return index >= 0 && guild.OrgEmblem(index) != nullptr;
        },
        200);
  }
};

TEST_F(ProgramStrategicMap, OpeningTheMapAsksAndDrawsTheDemoWorld) {
  EnterCity();
  ASSERT_FALSE(HasFatalFailure());
  const size_t before = server_->Frames().size();
  city::TVillageStrategicMap* map = OpenMap();
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(map->Visible);
  // The list places the cities and centres the view on the own city; the
  // city beside it shows its fight and the second player's wave marches on.
  ASSERT_TRUE(RunUntil(
      [&] {
        return map->Cities[testkit::kDemoCityUnderAttack]->Attacked == 1 &&
               map->CityWave(testkit::kDemoWaveSource, 1).Running();
      },
      200))
      << server_->TranscriptHex();
  // The fortress answer is asked for first, then the city list.
  std::vector<std::string> asked;
  for (const std::string& body : SentSince(before))
    if ((uint8_t(body[0]) == net::MsgCity && body[1] == 11) ||
        (uint8_t(body[0]) == net::MsgWorldVillage && body[1] == 1))
      asked.push_back(body);
  EXPECT_EQ(asked, (std::vector<std::string>{{char(92), char(11)}, {char(90), char(1)}}));

  EXPECT_TRUE(NoticeShown("城市將會遭受攻擊"));
  // The bases come with the list: the second one destroyed.
  EXPECT_EQ(Services().Village.BaseCount, 2);
  EXPECT_EQ(map->Bases[1]->MapX, 80 * 9);
  EXPECT_TRUE(Services().Village.BaseDestroyed(2));
  EXPECT_EQ(map->ViewCenterX, (80 * 19 + 31) / 16);
  EXPECT_EQ(map->ViewCenterY, (64 * 17 + 36) / 16);
  const city::TVillageAttacker& wave = map->CityWave(testkit::kDemoWaveSource, 1);
  EXPECT_EQ(wave.Announced, 1);
  EXPECT_EQ(wave.TargetNumber, testkit::kDemoOwnCity);
  // The waves already on their way resume half-way, near the points given
  // (they have marched on for a few frames since).
  const auto resumedAt = [](const city::TVillageAttacker& w, const testkit::VillageWaveEntry& e) {
    const auto near = [](int32_t a, uint32_t b) { return std::abs(a - int32_t(b)) <= 8; };
    return w.Running() && w.TargetNumber == e.Target && near(w.CurX, e.X) && near(w.CurY, e.Y);
  };
  EXPECT_TRUE(resumedAt(map->CityWave(testkit::kDemoWaveSource, 3), testkit::DemoWaveOnBase()))
      << map->CityWave(testkit::kDemoWaveSource, 3).CurX << "," << map->CityWave(testkit::kDemoWaveSource, 3).CurY;
  EXPECT_EQ(map->CityWave(testkit::kDemoWaveSource, 3).ToBase, 1);
  EXPECT_TRUE(resumedAt(map->CityWave(testkit::kDemoCityUnderAttack, 1), testkit::DemoWaveOnCity()));
  EXPECT_TRUE(resumedAt(map->BaseAttackers[1][1], testkit::DemoBaseWave()));
  EXPECT_EQ(map->BaseAttackers[1][1].Announced, 1);
  ASSERT_TRUE(EmblemKnown());
  seams::Guild& guild = base::Service<seams::Guild>();
  std::vector<media::TTextOutCall> texts;
  media::SetTextOutHook([&](const media::TTextOutCall& call) { texts.push_back(call); });
  Frames(1);
  media::SetTextOutHook({});

  const TPoint view = map->ViewScreen(), origin = map->ViewOrigin();
  // Terrain: a meadow pixel of the view, as the terrain file holds it.
  const TPoint meadow{view.X + 5, view.Y + 300};
  EXPECT_EQ(ScreenPixel(meadow.X, meadow.Y),
            mkdata::StrategicTerrainColour(meadow.X - view.X + origin.X, meadow.Y - view.Y + origin.Y));
  // The city under attack: its town picture at its cell.
  const city::TMapVillage& marked = *map->Cities[testkit::kDemoCityUnderAttack];
  ASSERT_TRUE(marked.Visible);
  EXPECT_EQ(marked.X, 80 * 21 - origin.X + view.X);
  EXPECT_EQ(marked.Y, 64 * 18 - origin.Y + view.Y);
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const int32_t town = db->GetPicIndex("Icon_Village");
  EXPECT_EQ(ScreenPixel(marked.X + 60, marked.Y + 45), db->GetPixel(town, 60, 45));
  // Its emblem in the corner, drawn as the emblem drawer draws it.
  const media::TEnsign* emblem = guild.OrgEmblem(guild.IndexOfOrg(static_cast<int32_t>(testkit::kDemoOrganisationId)));
  std::vector<uint16_t> drawn(24 * 24, 0x1234);
  media::DrawEnsignAt(24, 24, *emblem, drawn.data(), 48, 0, 0);
  int32_t checked = 0;
  for (int32_t y = 0; y < 24; ++y)
    for (int32_t x = 0; x < 24; ++x)
      if (const uint16_t p = drawn[static_cast<size_t>(y * 24 + x)]; p != 0x1234) {
        EXPECT_EQ(ScreenPixel(marked.X + 1 + x, marked.Y + 1 + y), p) << x << "," << y;
        ++checked;
      }
  EXPECT_GT(checked, 0);
  // The name beside the emblem.
  const auto at = [&](int32_t x, int32_t y, const std::string& text) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const media::TTextOutCall& c) { return c.X == x && c.Y == y && c.Text == text; });
  };
  EXPECT_TRUE(at(marked.X + 26, marked.Y + 1, base::Big5Text("烈火")));
  // The countdown line of the wave on the own city, in red at the map's corner.
  const TPoint corner = map->GetScreenPos();
  const std::string line = base::Big5Text("將會受到攻擊 來自:") + base::Big5Text("月影") +
                           base::Big5Text(" 的城市  剩餘：") + wave.RemainingText();
  EXPECT_TRUE(at(corner.X + 32, corner.Y + 54, line)) << wave.RemainingText();
  int32_t red = 0;
  for (int32_t y = corner.Y + 54; y < corner.Y + 66; ++y)
    for (int32_t x = corner.X + 32; x < corner.X + 250; ++x) red += ScreenPixel(x, y) == 0xF800;
  EXPECT_GT(red, 10);

  // A press on the overview at the wave of the city under attack brings it
  // into the view: a figure walking its way.
  AwaitNoticeClosed();
  city::TVillageAttacker& walker = map->CityWave(testkit::kDemoCityUnderAttack, 1);
  const TPoint overviewAt = map->OverviewScreen();
  platform::InputEvent onWave;
  onWave.X = overviewAt.X + walker.CurX / 16, onWave.Y = overviewAt.Y + walker.CurY / 16;
  Push(onWave, {platform::InputKind::MouseMove, platform::InputKind::MouseDown, platform::InputKind::MouseUp});
  platform::InputEvent aside;
  aside.X = 790, aside.Y = 595;
  Push(aside, {platform::InputKind::MouseMove});
  Frames(2);
  ASSERT_NE(walker.Figure.Body, nullptr) << "the wave is drawn in the view";
  EXPECT_EQ(walker.Figure.Facing, 5) << "down and to the right";
  EXPECT_EQ(AreaAgainstGolden("program_strategic_wave",
                              {walker.ScreenX - 32, walker.ScreenY - 80, walker.ScreenX + 32, walker.ScreenY + 16}),
            "");
  // Put at its end, it arrives at the next second's step and attacks there,
  // turned the way it walked.
  walker.PosX = walker.EndX, walker.PosY = walker.EndY;
  onWave.X = overviewAt.X + walker.EndX / 16, onWave.Y = overviewAt.Y + walker.EndY / 16;
  Push(onWave, {platform::InputKind::MouseMove, platform::InputKind::MouseDown, platform::InputKind::MouseUp});
  Push(aside, {platform::InputKind::MouseMove});
  ASSERT_TRUE(RunUntil([&] { return walker.Figure.Arrived == 1 && walker.Figure.Action == 20; }, 200));
  EXPECT_EQ(walker.Figure.Facing, 5);
  EXPECT_EQ(AreaAgainstGolden("program_strategic_wave_attack",
                              {walker.ScreenX - 32, walker.ScreenY - 80, walker.ScreenX + 32, walker.ScreenY + 16}),
            "");

  // A press at the overview's corner moves the view to the world's corner;
  // the grid and the obstacle boxes show their overlays: the numbers 1 at
  // both edges, the hills' marks, the one the view's right edge cuts
  // squeezed into its visible part.
  const TPoint overview = map->OverviewScreen();
  platform::InputEvent press;
  press.X = overview.X, press.Y = overview.Y;
  Push(press, {platform::InputKind::MouseMove, platform::InputKind::MouseDown, platform::InputKind::MouseUp});
  Frames(1);
  EXPECT_EQ(std::pair(map->ViewCenterX, map->ViewCenterY), std::pair(14, 14));
  Click(*map->GridBox);
  Click(*map->ObstacleBox);
  platform::InputEvent away;
  away.X = 790, away.Y = 595;
  Push(away, {platform::InputKind::MouseMove});
  texts.clear();
  media::SetTextOutHook([&](const media::TTextOutCall& call) { texts.push_back(call); });
  Frames(1);
  media::SetTextOutHook({});
  EXPECT_EQ(std::pair(map->ShowGrid, map->ShowObstacles), std::pair(uint8_t{1}, uint8_t{1}));
  EXPECT_TRUE(at(view.X + 28, view.Y - 10, "1"));
  EXPECT_TRUE(at(view.X - 10, view.Y + 20, "1"));
  EXPECT_TRUE(at(view.X + 80 + 28, view.Y - 10, "2"));
  // The window's part of the frame: the city walks on behind its edges.
  EXPECT_EQ(AreaAgainstGolden("program_strategic_map", {corner.X, corner.Y, corner.X + map->W, corner.Y + map->H}), "");
}

// The popup's attack opens the send-soldier window with the demo city's
// soldiers, which stays above the map when the map is pressed; its send
// button runs the order's checks, which stop at the demo
// fortress's first level.
TEST_F(ProgramStrategicMap, AnAttackFromThePopupOpensTheSendWindowAndChecksTheOrder) {
  EnterCity();
  ASSERT_FALSE(HasFatalFailure());
  city::TVillageStrategicMap* map = OpenMap();
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(RunUntil([&] { return map->Cities[testkit::kDemoCityUnderAttack]->Attacked == 1; }, 200));
  AwaitNoticeClosed();
  map->ShowPopup(1, testkit::kDemoCityUnderAttack);
  ASSERT_TRUE(map->BtnAttack->Visible);
  Click(*map->BtnAttack);
  city::TSendSoldierMenu* menu = city::SendSoldierMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->Visible);
  EXPECT_FALSE(map->BtnAttack->Visible) << "the popup closed";
  EXPECT_EQ(menu->KindsPresent, 1);
  // The food cost and the target's name each on one line.
  std::vector<media::TTextOutCall> texts;
  media::SetTextOutHook([&](const media::TTextOutCall& call) { texts.push_back(call); });
  Frames(1);
  media::SetTextOutHook({});
  const TPoint corner = menu->GetScreenPos();
  // The row names its soldier kind by the building's picture.
  EXPECT_EQ(
      AreaAgainstGolden("program_send_soldier_rows", {corner.X, corner.Y, corner.X + menu->W, corner.Y + menu->H}), "");
  for (const TPoint& at : {TPoint{corner.X + 237, corner.Y + 423}, TPoint{corner.X + 112, corner.Y + 49}}) {
    const auto label = std::find_if(texts.begin(), texts.end(),
                                    [&](const media::TTextOutCall& c) { return c.X == at.X && c.Y == at.Y; });
    ASSERT_NE(label, texts.end()) << at.X << "," << at.Y;
    EXPECT_GE(label->WrapWidth, media::LineWidth16(label->Text)) << label->Text;
  }
  // A press on the map beside the window, in the overview, leaves the window
  // above the map.
  const TPoint overview = map->OverviewScreen();
  ClickAt(overview.X + 200, overview.Y + 100);
  Frames(1);
  EXPECT_EQ(form_->UIHandler().Top(), menu);
  const size_t before = server_->Frames().size();
  menu->SendPressed();
  Frames(1);
  EXPECT_TRUE(NoticeShown("你的要塞等級尚未到二級"));
  for (const std::string& body : SentSince(before))
    EXPECT_FALSE(uint8_t(body[0]) == net::MsgWorldVillage && body[1] == 4) << "refused before the march";
  EXPECT_TRUE(menu->Visible) << "a refused order leaves the window open";
}

// The demo's markers as the player sees them: the own city still under
// construction, its picture 5 pixels left and 4 up of the cell; the city
// under attack with its organisation's emblem and the owner's name moved
// beside it. Without an own city the view opens on the world's middle, the
// overview's frame around (106, 57).
TEST_F(ProgramStrategicMap, TheMarkersAndTheWorldsMiddleAsTheyAreDrawn) {
  EnterCity();
  ASSERT_FALSE(HasFatalFailure());
  city::TVillageStrategicMap* map = OpenMap();
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(RunUntil([&] { return map->Cities[testkit::kDemoCityUnderAttack]->Attacked == 1; }, 200));
  ASSERT_TRUE(EmblemKnown());
  AwaitNoticeClosed();
  Frames(1);
  const city::TMapVillage& own = *map->Cities[testkit::kDemoOwnCity];
  ASSERT_TRUE(own.Visible);
  EXPECT_EQ(Services().Village.Cities[testkit::kDemoOwnCity].Fortified, 0);
  EXPECT_EQ(AreaAgainstGolden("program_strategic_construction", {own.X - 9, own.Y - 8, own.X + 93, own.Y + 72}), "");
  // The fortress's upgrade ends at level 2 with the level-two flag set: the
  // own city stands on the map in its own picture.
  const auto update = [](uint8_t state, uint8_t level) {
    return std::string{char(net::MsgCity),
                       6,
                       char(testkit::kDemoFortressRecord),
                       char(mkdata::kCityFortress & 0xFF),
                       char(mkdata::kCityFortress >> 8),
                       char(state),
                       char(900 & 0xFF),
                       char(900 >> 8),
                       char(level),
                       0};
  };
  ASSERT_TRUE(testkit::Receive(form_->Protocol(), {net::MsgCity, 11, 1}));
  ASSERT_TRUE(testkit::Receive(form_->Protocol(), update(6, 0)));
  ASSERT_TRUE(testkit::Receive(form_->Protocol(), update(1, 2)));
  EXPECT_EQ(Services().Village.Cities[testkit::kDemoOwnCity].Fortified, 1);
  Frames(1);
  EXPECT_EQ(AreaAgainstGolden("program_strategic_own_city", {own.X - 9, own.Y - 8, own.X + 93, own.Y + 72}), "");
  const city::TMapVillage& marked = *map->Cities[testkit::kDemoCityUnderAttack];
  EXPECT_EQ(
      AreaAgainstGolden("program_strategic_emblem_name", {marked.X - 2, marked.Y - 2, marked.X + 81, marked.Y + 65}),
      "");

  // The own city removed and the fight over (the demo world's lines), the
  // opening centres on the middle.
  ASSERT_TRUE(testkit::Receive(form_->Protocol(), testkit::CityBattleMarkBody(testkit::kDemoCityUnderAttack, 0)));
  std::string removal{char(net::MsgWorldVillage), char(99), 1, 0, 0, 0, char(testkit::kDemoOwnCity), 0, 0, 0};
  ASSERT_TRUE(testkit::Receive(form_->Protocol(), removal));
  map->CenterOnOwnCity();
  Frames(1);
  EXPECT_EQ(std::pair(map->ViewCenterX, map->ViewCenterY), std::pair(106, 57));
  const TPoint overview = map->OverviewScreen();
  EXPECT_EQ(AreaAgainstGolden("program_strategic_no_own_city",
                              {overview.X, overview.Y, overview.X + city::TStrategicTerrain::kOverviewW,
                               overview.Y + city::TStrategicTerrain::kOverviewH}),
            "");
}

// The own city's marker tells the prosperity and military power the city
// itself shows in its figures bar, not figures of its own.
TEST_F(ProgramStrategicMap, TheOwnCitysMarkerAgreesWithTheCitysOwnFigures) {
  EnterCity();
  ASSERT_FALSE(HasFatalFailure());
  city::TVillageStrategicMap* map = OpenMap();
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(RunUntil([&] { return map->Cities[testkit::kDemoOwnCity]->Visible; }, 200));
  const auto& figures = Services().Struct.CityFigures;
  const auto& own = Services().Village.Cities[testkit::kDemoOwnCity];
  EXPECT_EQ(own.Prosperity, figures[5]);
  EXPECT_EQ(own.Military, figures[7]);
}

// With the demo's fortress at second level, one soldier sent from the
// popup's attack goes out as 90/4; the demo accepts it and the army marches
// from the own city, its countdown drawn at the map's bottom.
TEST_F(ProgramStrategicMap, WithTheSiegeOrdersAnAttackGoesOutAndItsArmyMarches) {
  EnterCity(true);
  ASSERT_FALSE(HasFatalFailure());
  city::TVillageStrategicMap* map = OpenMap();
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(RunUntil([&] { return map->Cities[testkit::kDemoCityUnderAttack]->Attacked == 1; }, 200));
  ASSERT_TRUE(Services().Struct.CheckLevelTwo(false));
  AwaitNoticeClosed();
  map->ShowPopup(1, testkit::kDemoCityUnderAttack);
  Click(*map->BtnAttack);
  city::TSendSoldierMenu* menu = city::SendSoldierMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->Visible);
  uint8_t row = 0;
  for (uint8_t e = 1; e <= 5 && row == 0; ++e)
    if (menu->Entries[e].Present) row = e;
  ASSERT_NE(row, 0);
  if (!menu->Entries[row].Chosen) menu->ToggleKind(row);
  menu->Entries[row].Count->SetText("1");
  const size_t before = server_->Frames().size();
  menu->SendPressed();
  std::vector<std::string> marches;
  ASSERT_TRUE(RunUntil([&] { return map->Slots[1].InUse == 1; }, 200)) << server_->TranscriptHex();
  for (const std::string& body : SentSince(before))
    if (uint8_t(body[0]) == net::MsgWorldVillage && body[1] == 4) marches.push_back(body);
  ASSERT_EQ(marches.size(), 1u);
  const uint16_t kind = city::TSendSoldierMenu::kKinds[row];
  EXPECT_EQ(marches[0],
            (std::string{char(90), char(4), char(testkit::kDemoOwnCity), 0, char(testkit::kDemoCityUnderAttack), 0,
                         char(28), char(1), char(1), char(1), char(kind & 0xFF), char(kind >> 8), char(1)}));
  EXPECT_FALSE(menu->Visible);
  const city::TVillageStrategicMap::TArmySlot& army = map->Slots[1];
  EXPECT_EQ(army.Target, testkit::kDemoCityUnderAttack);
  EXPECT_GT(army.TotalSteps, 0);
  std::vector<media::TTextOutCall> texts;
  media::SetTextOutHook([&](const media::TTextOutCall& call) { texts.push_back(call); });
  Frames(1);
  media::SetTextOutHook({});
  const std::string line = map->ArmyCountdown(1);
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const media::TTextOutCall& c) { return c.Text == line; }))
      << line;
  // The army leaves the own city as a walking figure.
  ASSERT_NE(army.Figure.Body, nullptr) << "the army is drawn in the view";
  EXPECT_EQ(AreaAgainstGolden("program_strategic_army",
                              {army.ScreenX - 32, army.ScreenY - 80, army.ScreenX + 32, army.ScreenY + 16}),
            "");

  // The program's handlers drive the map: an NPC base's new army on the own
  // city shows its countdown; a wave on its way resumes at its point.
  const TPoint own{80 * 19, 64 * 17};
  ASSERT_TRUE(testkit::Receive(form_->Protocol(),
                               std::string{char(90), char(108), 1, 0, char(testkit::kDemoOwnCity), 0, 0, 0}));
  ASSERT_TRUE(testkit::Receive(
      form_->Protocol(), testkit::WavesUnderwayBody(
                             104, {{testkit::kDemoWaveSource, testkit::kDemoCityUnderAttack,
                                    static_cast<uint32_t>(own.X + 200), static_cast<uint32_t>(own.Y + 150), 2, 4}})));
  const city::TVillageAttacker& npcArmy = map->BaseAttackers[1][1];
  ASSERT_TRUE(npcArmy.Running());
  EXPECT_EQ(npcArmy.Announced, 1);
  const city::TVillageAttacker& resumed = map->CityWave(testkit::kDemoWaveSource, 2);
  ASSERT_TRUE(resumed.Running());
  EXPECT_EQ(std::pair(resumed.CurX, resumed.CurY), std::pair(own.X + 200, own.Y + 150));
  texts.clear();
  media::SetTextOutHook([&](const media::TTextOutCall& call) { texts.push_back(call); });
  Frames(1);
  media::SetTextOutHook({});
  const std::string warning = map->BaseWaveWarning(1, npcArmy);
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const media::TTextOutCall& c) { return c.Text == warning; }))
      << warning;
}

// The city's radar: once the map knows the waves on their way, the next load
// of the own city writes each announced wave on it into the chat.
TEST_F(ProgramStrategicMap, TheRadarReportsTheWavesOnTheOwnCityAsItLoads) {
  EnterCity();
  ASSERT_FALSE(HasFatalFailure());
  city::TVillageStrategicMap* map = OpenMap();
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(RunUntil([&] { return map->BaseAttackers[1][1].Running(); }, 200)) << server_->TranscriptHex();
  map->Hide();
  const auto chatLines = [] {
    std::vector<std::string> lines;
    for (const chat::Tqo_MsgData& m : chat::TalkMsgForm()->List->Messages) lines.push_back(m.Text);
    return lines;
  };
  const std::string fromCity = base::Big5Text("將會受到攻擊 來自:") + base::Big5Text("月影");
  const auto saidFrom = [&](const std::string& part) {
    const std::vector<std::string> lines = chatLines();
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find(part) != std::string::npos; });
  };
  EXPECT_EQ(saidFrom(fromCity), 0) << "no radar report before the map knew the waves";

  hud::TimeEffectStatus()->SlotClick(20);
  ASSERT_TRUE(RunUntil([&] { return Me().SceneNo == mkdata::kFirstSceneId; }, 600)) << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  EnterCityFromWorld();
  ASSERT_FALSE(HasFatalFailure());
  // One line for each: the city's wave and the base's army.
  const std::string fromBase =
      base::Big5Text("將會受到攻擊 來自:") + Services().Village.ArmyName(1) + base::Big5Text(" 的基地  剩餘：");
  ASSERT_TRUE(RunUntil([&] { return saidFrom(fromBase) > 0; }, 100)) << server_->TranscriptHex();
  EXPECT_EQ(saidFrom(fromBase), 1);
  EXPECT_EQ(saidFrom(fromCity + base::Big5Text(" 的城市  剩餘：")), 1);
}

// A scene entry lets a hidden map go of its terrain picture and colony
// flags; shown again, it reads the picture again and draws as before.
TEST_F(ProgramStrategicMap, AMapLetGoAtASceneEntryShowsAgainAsBefore) {
  EnterCity();
  ASSERT_FALSE(HasFatalFailure());
  city::TVillageStrategicMap* map = OpenMap();
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(RunUntil([&] { return map->Cities[testkit::kDemoCityUnderAttack]->Attacked == 1; }, 200));
  ASSERT_TRUE(EmblemKnown());
  AwaitNoticeClosed();
  Frames(1);
  const std::vector<uint16_t> picture = map->Terrain->MapBuffer;
  ASSERT_FALSE(picture.empty());
  EXPECT_FALSE(map->ColonyFlags.empty());

  city::ResetStrategicMap();
  EXPECT_FALSE(map->Terrain->MapBuffer.empty()) << "a shown map keeps its picture";
  Key(platform::VK_ESCAPE);
  Frames(1);
  ASSERT_FALSE(map->Visible);
  city::ResetStrategicMap();
  EXPECT_TRUE(map->Terrain->MapBuffer.empty());
  EXPECT_TRUE(map->ColonyFlags.empty());

  ASSERT_EQ(OpenMap(), map);
  ASSERT_TRUE(RunUntil([&] { return map->Cities[testkit::kDemoCityUnderAttack]->Attacked == 1; }, 200));
  AwaitNoticeClosed();
  Frames(1);
  EXPECT_EQ(map->Terrain->MapBuffer, picture);
  const city::TMapVillage& own = *map->Cities[testkit::kDemoOwnCity];
  ASSERT_TRUE(own.Visible);
  EXPECT_EQ(AreaAgainstGolden("program_strategic_construction", {own.X - 9, own.Y - 8, own.X + 93, own.Y + 72}), "");
}

// A city window shown while the map is open (a building chosen) leaves the
// map above it as it was: the view where the player moved it, no new asking.
TEST_F(ProgramStrategicMap, ACityWindowShownUnderTheMapLeavesTheMapAsItWas) {
  EnterCity();
  ASSERT_FALSE(HasFatalFailure());
  city::TVillageStrategicMap* map = OpenMap();
  ASSERT_NE(map, nullptr);
  AwaitNoticeClosed();
  const TPoint overview = map->OverviewScreen();
  ClickAt(overview.X + 200, overview.Y + 150);
  Frames(1);
  const std::pair<int32_t, int32_t> moved{map->ViewCenterX, map->ViewCenterY};
  ASSERT_EQ(moved, std::pair(200, 150));
  const size_t before = server_->Frames().size();
  city::TSelectedStructForm* selected = city::SelectedStructForm();
  ASSERT_NE(selected, nullptr);
  selected->Show();
  Frames(2);
  EXPECT_EQ(form_->UIHandler().Top(), map);
  EXPECT_EQ(std::pair(map->ViewCenterX, map->ViewCenterY), moved);
  EXPECT_TRUE(SentSince(before).empty());
}

}  // namespace
