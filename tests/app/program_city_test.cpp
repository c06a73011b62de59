// The demo role's city in the running program: the main bar's city button
// enters it and the demo server sends the city, which stands on its grid with
// its bars, fire and labels; a right click deletes a building whose ruin
// fades; the market's trade opens the exchange; the residents walk, stroll
// and fly; and the world map's founding and wave questions send their
// requests byte for byte.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "base/user_settings.h"
#include "city/city_seams.h"
#include "city/residents/road_manage.h"
#include "city/strategic_map/strategic_map.h"
#include "city/structures/pub_struct.h"
#include "city/town_record/town_record_form.h"
#include "city/windows/city_windows.h"
#include "city/windows/selected_struct_form.h"
#include "city/windows/struct_chg_form.h"
#include "city/windows/struct_produce_form.h"
#include "demo/demo_city.h"
#include "hud/main_screen/button_bars.h"
#include "hud/main_screen/time_effect_status_form.h"
#include "mkdata/sample_city.h"
#include "mkdata/sample_tables.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "platform/system/random.h"
#include "program_fixture.h"
#include "seams/city.h"
#include "testkit/test_roots.h"
#include "widgets/boxes/talk_msg_form.h"
#include "world/world_objects.h"

namespace {

class ProgramCity : public app_tests::ProgramFixture {
 protected:
  city::TCityServices& Services() { return dynamic_cast<city::TCityServices&>(base::Service<seams::City>()); }
  city::TStructManage& City() { return Services().Struct; }
  uint32_t OwnId() const { return static_cast<uint32_t>(testkit::DemoAccount().AccountNo); }

  // Into the world, then the city button: the question's yes sends the entry.
  void EnterCity(testkit::DemoOptions options = {}) {
    EnterDemoWorld(testkit::DemoServerScript(options));
    ASSERT_FALSE(HasFatalFailure());
    hud::TWY_MainBtnForm* bar = hud::MainButtonBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(RunUntil([&] { return bar->Mode == 1 && bar->Buttons[8]->Visible; }, 4000)) << server_->TranscriptHex();
    ASSERT_TRUE(TransitionOver());
    ClickCityButton();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil(
        [&] {
          return Me().SceneNo == testkit::kDemoCityScene &&
                 City().BuildingCount == static_cast<int16_t>(testkit::DemoCityBuildings().size()) &&
                 actors::HumManage()->ShowActors == 1;
        },
        600))
        << "scene " << Me().SceneNo << " buildings " << City().BuildingCount << " shown "
        << int(actors::HumManage()->ShowActors);
    ASSERT_TRUE(TransitionOver());
  }
  void ClickCityButton() {
    Click(*hud::MainButtonBar()->Buttons[8]);
    AnswerCityQuestion();
  }
  // The question box the city asks on.
  widgets::TQo_TalkMsgFormPlus* Box() { return dynamic_cast<widgets::TQo_TalkMsgFormPlus*>(form_->Windows().AskBox()); }
  void AnswerYes() {
    widgets::TQo_TalkMsgFormPlus* box = Box();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(RunUntil([&] { return box->Visible && box->OkButton->Visible; }, 100));
    AwaitNoticeClosed();
    Click(*box->OkButton);
  }
  // The role stands below a record's building with the view on him (the
  // view follows him in the city); the screen point inside its block.
  TPoint OnBuilding(uint8_t record) {
    const housing::RecBuilding* rec = City().Record(record);
    EXPECT_NE(rec, nullptr);
    if (!rec) return {};
    const city::TGdStruct& b = City().Buildings[City().SlotOfRecord(record)];
    const TPoint top = City().Grid()->CellToScreen(rec->X(), rec->Y());
    const TPoint stand{top.X, top.Y + 25 * (b.FootCols + 1) + 60};
    PointerToMiddle();
    Me().SetPosition(stand.X, stand.Y);
    Me().PathLen = Me().PathPos = 0;
    form_->World().CenterView(stand.X, stand.Y);
    Frames(2);
    return {b.X + b.W / 2, b.Y + b.H - 45};
  }
  void Press(TPoint at, platform::MouseButton button) {
    platform::InputEvent e;
    e.X = at.X, e.Y = at.Y;
    e.Button = button;
    Push(e, {platform::InputKind::MouseMove, platform::InputKind::MouseDown, platform::InputKind::MouseUp});
  }
  // The pointer in the middle of the screen, where it scrolls nothing.
  void PointerToMiddle() {
    platform::InputEvent e;
    e.X = 400, e.Y = 300;
    Push(e, {platform::InputKind::MouseMove});
  }
  uint16_t ScreenPixel(TPoint at) { return form_->Loop().BackBuffer().Pixel(at.X, at.Y); }
  // The fortress's production list shown, the entry of the kind chosen: the
  // city then places that kind.
  void ChooseFromTheFortresssList(uint16_t kind) {
    Press(OnBuilding(testkit::kDemoFortressRecord), platform::MouseButton::Left);
    city::TStructProduceForm* produce = city::StructProduceForm();
    ASSERT_NE(produce, nullptr);
    ASSERT_TRUE(RunUntil([&] { return produce->Visible; }, 20));
    int32_t entry = 0;
    for (int32_t i = 1; i <= produce->EntryCount; ++i)
      if (produce->Entries[static_cast<size_t>(i)].Kind == kind) entry = i;
    ASSERT_NE(entry, 0) << "the list offers kind " << kind;
    produce->ChooseEntry(entry);
    ASSERT_EQ(City().PlacingMode, 1) << "its element stands in the direction the list places it";
  }
  // A press on the middle of a grid cell, with the view on it.
  void PressCell(TPoint cell) {
    const TPoint top = City().Grid()->CellToScreen(cell.X, cell.Y);
    const TPoint middle{top.X, top.Y + 25};
    PointerToMiddle();
    form_->World().CenterView(middle.X, middle.Y);
    Frames(2);
    const TPoint view = form_->World().ViewOrigin();
    Press({middle.X - view.X, middle.Y - view.Y}, platform::MouseButton::Left);
  }
  // A button of the job's notes, and yes to the question it asks.
  void ConfirmFromTheNotes(widgets::TQo_FixedButton& button) {
    AwaitNoticeClosed();
    Click(button);
    AnswerYes();
  }
  // The question box's lines joined.
  std::string Asked() {
    std::string text;
    for (const std::string& line : Box()->Lines) text += line;
    return text;
  }
};

// No body's handling faulted: the log holds no dispatcher "error: " line.
void ExpectNoFaults(const testkit::LogCapture& log) {
  for (const std::string& line : log.Lines()) EXPECT_NE(line.rfind("error: ", 0), 0u) << line;
}

TEST_F(ProgramCity, TheCityButtonEntersTheDemoCity) {
  testkit::LogCapture log;
  EnterCity();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(SentBodies(net::MsgCity, 1),
            std::vector<std::string>{net::BodyWriter(net::MsgCity, 1).U32(OwnId()).Take()});
  city::TStructManage& m = City();
  EXPECT_TRUE(m.IsOwnCity());
  EXPECT_EQ(m.ZoneKind, testkit::kDemoCityZone);
  EXPECT_EQ(form_->World().Map()->Backgrounds[1].Picture, 59250);
  EXPECT_EQ(m.Gold, testkit::kDemoCityGold);
  EXPECT_EQ(m.CityFigures[5], testkit::kDemoCityProsperity);
  EXPECT_EQ(m.HasFortress, 1);
  // The walls took the pieces their neighbours give them.
  EXPECT_EQ(m.Buildings[m.SlotOfRecord(7)].Element->Number(), 20210);
  EXPECT_EQ(m.Buildings[m.SlotOfRecord(8)].Element->Number(), 20200);
  EXPECT_EQ(m.Buildings[m.SlotOfRecord(10)].Element->Number(), 20201);
  // The gate stands three columns wide and one row deep: its element's
  // record holds the rows first, then the columns.
  const city::TGdStruct& gate = m.Buildings[m.SlotOfRecord(testkit::kDemoGateRecord)];
  EXPECT_EQ(gate.FootCols, 3);
  EXPECT_EQ(gate.FootRows, 1);
  city::TVillageInfoForm* info = city::VillageInfoForm();
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->Visible);
  // The tax report and the caravan wait in the town log; the button blinks.
  ASSERT_TRUE(RunUntil([&] { return hud::MainButtonBar()->Buttons[8]->Animating != 0; }, 100));
  // The role in front of the burning house, the pointer on it: it takes the
  // hover and shows its label and bar.
  const TPoint stand = m.Grid()->CellToScreen(28, 47);
  PointerToMiddle();
  Me().SetPosition(stand.X, stand.Y + 25);
  form_->World().CenterView(stand.X, stand.Y - 100);
  Frames(2);
  const city::TGdStruct& burning = m.Buildings[m.SlotOfRecord(testkit::kDemoBurningRecord)];
  platform::InputEvent move;
  move.X = burning.X + burning.W / 2, move.Y = burning.Y + burning.H - 45;
  Push(move, {platform::InputKind::MouseMove});
  Frames(1);
  EXPECT_EQ(m.HoveredSlot, m.SlotOfRecord(testkit::kDemoBurningRecord));
  AwaitNoticeClosed();
  // The flames count their frames from the city's arrival, which the loopback
  // server's thread times: they start again here so the picture does not
  // follow the machine's load.
  for (auto& light : m.Buildings[m.SlotOfRecord(testkit::kDemoBurningRecord)].FireLights)
    if (light) light->Restart();
  Frames(1);
  EXPECT_EQ(FrameAgainstGolden("program_city"), "");
  // The blinking button opens the town messages without the enter button.
  Click(*hud::MainButtonBar()->Buttons[8]);
  city::TTownRecordForm* town = city::TownRecordForm();
  ASSERT_NE(town, nullptr);
  ASSERT_TRUE(town->Visible);
  EXPECT_FALSE(town->EnterButton->Visible);
  EXPECT_EQ(town->MessageText, base::Big5Text("獲得稅收240黃金"));
  EXPECT_FALSE(hud::MainButtonBar()->Buttons[8]->Animating);
  ExpectNoFaults(log);
}

TEST_F(ProgramCity, TheEntryNeedsTotalLevelTen) {
  EnterDemoWorld(testkit::DemoServerScript({}));
  ASSERT_FALSE(HasFatalFailure());
  hud::TWY_MainBtnForm* bar = hud::MainButtonBar();
  ASSERT_TRUE(RunUntil([&] { return bar->Mode == 1 && bar->Buttons[8]->Visible; }, 4000)) << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  Me().Level = 9;
  ClickCityButton();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(RunUntil([&] { return NoticeShown("等級未滿十級無法使用都市系統"); }, 50));
  EXPECT_TRUE(SentBodies(net::MsgCity, 1).empty());
  AwaitNoticeClosed();
  Me().Level = 10;
  // A player who may not teleport may not enter either.
  Me().ItemStallOpen = true;
  Click(*hud::MainButtonBar()->Buttons[8]);
  EXPECT_TRUE(RunUntil([&] { return NoticeShown("擺攤中，無法傳送"); }, 50));
  EXPECT_FALSE(Box() && Box()->Visible) << "nothing is asked";
  EXPECT_TRUE(SentBodies(net::MsgCity, 1).empty());
  AwaitNoticeClosed();
  Me().ItemStallOpen = false;
  ClickCityButton();
  ASSERT_TRUE(RunUntil([&] { return !SentBodies(net::MsgCity, 1).empty(); }, 50));
}

TEST_F(ProgramCity, ARightClickDeletesABuildingAndItsRuinFades) {
  EnterCity();
  ASSERT_FALSE(HasFatalFailure());
  city::TStructManage& m = City();
  const TPoint house = OnBuilding(testkit::kDemoBurningRecord);
  Press(house, platform::MouseButton::Right);
  AnswerYes();
  ASSERT_FALSE(HasFatalFailure());
  const std::string removal =
      net::BodyWriter(net::MsgCity, 4).U8(testkit::kDemoBurningRecord).U16(mkdata::kCityHouse).Take();
  ASSERT_TRUE(RunUntil([&] { return m.SlotOfRecord(testkit::kDemoBurningRecord) == 0; }, 100))
      << server_->TranscriptHex();
  EXPECT_EQ(SentBodies(net::MsgCity, 4), std::vector<std::string>{removal});
  ASSERT_TRUE(m.RuinMarks[1].InUse);
  Frames(1);
  const uint32_t start = m.RuinMarks[1].StartTick;
  // Each step of the fade shows the ground through the ruin a little more.
  std::vector<uint16_t> seen;
  for (const uint32_t at : {1000u, 6000u, 11000u}) {
    clock_.Advance(at - (clock_.TickCount() - start));
    Frames(1);
    EXPECT_EQ(city::TStructManage::RuinAlpha(clock_.TickCount() - start), at < 5000 ? 255 : at < 10000 ? 180 : 100);
    seen.push_back(ScreenPixel(house));
  }
  EXPECT_NE(seen[0], seen[1]);
  EXPECT_NE(seen[1], seen[2]);
  clock_.Advance(15001 - (clock_.TickCount() - start));
  Frames(1);
  EXPECT_FALSE(m.RuinMarks[1].InUse);
}

TEST_F(ProgramCity, TheMarketsTradeOpensTheExchange) {
  EnterCity();
  ASSERT_FALSE(HasFatalFailure());
  const TPoint market = OnBuilding(testkit::kDemoMarketRecord);
  Press(market, platform::MouseButton::Left);
  city::TStructChg_HotKey* bar = city::HotKeyBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(RunUntil([&] { return bar->Visible && bar->Buttons[city::TStructChg_HotKey::kTrade]->Visible; }, 20));
  EXPECT_EQ(City().SelectedSlot, City().SlotOfRecord(testkit::kDemoMarketRecord));
  AwaitNoticeClosed();
  Click(*bar->Buttons[city::TStructChg_HotKey::kTrade]);
  city::TShopInfoForm* buy = city::ShopInfoForm();
  ASSERT_NE(buy, nullptr);
  ASSERT_TRUE(buy->Visible);
  EXPECT_FALSE(bar->Visible);
  EXPECT_EQ(WindowAgainstGolden("program_city_exchange", *buy), "");
  buy->OreInput->SetText("3");
  Frames(1);
  EXPECT_EQ(buy->Displays[5]->Text, "150");
  buy->Confirm();
  EXPECT_FALSE(buy->Visible);
  ASSERT_TRUE(RunUntil([&] { return NoticeShown("增加3 個 礦"); }, 50)) << server_->TranscriptHex();
  EXPECT_EQ(SentBodies(net::MsgResourceShop, 1),
            (std::vector<std::string>{std::string{93, 1, 3, 0, 0, 0, 0, 0, 0, 0}}));
}

TEST_F(ProgramCity, WalkersWalkTheRoadsAndAClickShowsTheBuildingsPanel) {
  EnterCity();
  ASSERT_FALSE(HasFatalFailure());
  city::TFarmerManage& farmers = Services().Farmers;
  ASSERT_TRUE(farmers.Farmers[1]->Active && farmers.Farmers[2]->Active);
  EXPECT_FALSE(farmers.Farmers[3]->Active);
  const TPoint farmerAt{farmers.Farmers[1]->MapX, farmers.Farmers[1]->MapY};
  const TPoint otherAt{farmers.Farmers[2]->MapX, farmers.Farmers[2]->MapY};
  city::TRoadManage& roads = Services().Roads;
  ASSERT_TRUE(RunUntil([&] { return roads.Count == static_cast<int32_t>(testkit::DemoRoadCells().size()); }, 100))
      << roads.Count << " pieces; missing " << [&] {
           std::string missing;
           for (const TPoint& c : testkit::DemoRoadCells())
             if (roads.PieceAt(c.X, c.Y) == 0) missing += std::to_string(c.X) + "," + std::to_string(c.Y) + " ";
           return missing;
         }();
  EXPECT_EQ(roads.PictureNumbers[roads.PieceAt(33, 38)], city::TRoadManage::kCrossing);
  EXPECT_EQ(roads.PictureNumbers[roads.PieceAt(24, 38)], 20292) << "the corner";
  EXPECT_EQ(roads.PictureNumbers[roads.PieceAt(33, 37)], 20260) << "the joint with the crossing below it";
  EXPECT_EQ(roads.WalkerCount(), 20) << "population 200";
  city::TRoadHum& walker = *roads.Walkers[1];
  ASSERT_TRUE(RunUntil([&] { return walker.Started && walker.Piece != 0; }, 100));
  Frames(1);
  const TPoint before{walker.MapX, walker.MapY};
  Frames(20);
  EXPECT_NE((TPoint{walker.MapX, walker.MapY}), before) << "the walker walks between frames";
  // Two farm clusters, a farmer for each, walking from farm to farm.
  EXPECT_TRUE(RunUntil(
      [&] {
        return TPoint{farmers.Farmers[1]->MapX, farmers.Farmers[1]->MapY} != farmerAt ||
               TPoint{farmers.Farmers[2]->MapX, farmers.Farmers[2]->MapY} != otherAt;
      },
      200))
      << "a farmer walks between frames";
  // A click on the barracks: the corner panel shows it.
  const TPoint barracks = OnBuilding(testkit::kDemoBarracksRecord);
  Press(barracks, platform::MouseButton::Left);
  city::TSelectedStructForm* selected = city::SelectedStructForm();
  ASSERT_NE(selected, nullptr);
  ASSERT_TRUE(RunUntil([&] { return selected->Visible && selected->SelectedKind() == mkdata::kCityBarracks; }, 20));
  AwaitNoticeClosed();
  Frames(2);
  EXPECT_EQ(WindowAgainstGolden("program_city_selected", *selected), "");
}

// A soldier unit's attack entry opens the strategic map to send from the
// unit: the map's orders then offer that unit's kind only, until it closes.
TEST_F(ProgramCity, ASoldierUnitsAttackOpensTheMapToSendFromIt) {
  EnterCity();
  ASSERT_FALSE(HasFatalFailure());
  constexpr uint8_t kSoldierRecord = 13;
  ASSERT_EQ(City().Record(kSoldierRecord)->Kind(), mkdata::kCitySoldier);
  Press(OnBuilding(kSoldierRecord), platform::MouseButton::Left);
  city::TStructProduceForm* produce = city::StructProduceForm();
  ASSERT_NE(produce, nullptr);
  ASSERT_TRUE(RunUntil([&] { return produce->Visible && produce->EntryCount == 2; }, 20));
  ASSERT_EQ(produce->Entries[1].Type, 3) << "the attack entry first";
  AwaitNoticeClosed();
  const TPoint at = produce->GetScreenPos();
  ClickAt(at.X + 40, at.Y + 45);
  city::TVillageStrategicMap* map = city::StrategicMap();
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(RunUntil([&] { return map->Visible != 0; }, 20));
  EXPECT_EQ(map->SendFromBuilding, 1);
  map->Hide();
  EXPECT_EQ(map->SendFromBuilding, 0);
}

// The corner panel's orders go out through the connection: the fortress's
// upgrade without its two parts asks nothing of the server, its repair sends
// the record and the kind and opens the job window.
TEST_F(ProgramCity, TheCornerPanelsOrdersReachTheServer) {
  EnterCity();
  ASSERT_FALSE(HasFatalFailure());
  Press(OnBuilding(testkit::kDemoFortressRecord), platform::MouseButton::Left);
  city::TSelectedStructForm* selected = city::SelectedStructForm();
  ASSERT_NE(selected, nullptr);
  ASSERT_TRUE(RunUntil([&] { return selected->SelectedKind() == mkdata::kCityFortress; }, 20));
  AwaitNoticeClosed();
  const size_t asked = SentBodies(net::MsgCity, 11).size();
  selected->ActionClick(6);
  Frames(2);
  city::TStructChgForm* change = city::StructChgForm();
  ASSERT_NE(change, nullptr);
  EXPECT_FALSE(change->Visible);
  EXPECT_EQ(SentBodies(net::MsgCity, 11).size(), asked) << "no 92/11 without the fortress's parts";
  AwaitNoticeClosed();
  selected->ActionClick(5);
  Frames(1);
  ASSERT_TRUE(change->Visible);
  change->OkClick();
  ASSERT_TRUE(RunUntil([&] { return !SentBodies(net::MsgCity, 6).empty(); }, 50));
  EXPECT_EQ(SentBodies(net::MsgCity, 6),
            (std::vector<std::string>{
                {char(net::MsgCity), 6, char(testkit::kDemoFortressRecord), char(mkdata::kCityFortress), 0}}));
  EXPECT_FALSE(change->Visible);
  EXPECT_TRUE(city::StructChgInfo()->Visible) << "the job window follows the repair";
}

// A building's job runs with the server: the handcart's upgrade starts in the
// work schedule and its notes show its progress; finishing it with points
// raises its level. The fortress's repair starts the same way, and its cancel
// leaves the fortress as it was with the schedule's slot free again.
TEST_F(ProgramCity, ABuildingsJobStartsAndEndsWithTheServersAnswers) {
  EnterCity();
  ASSERT_FALSE(HasFatalFailure());
  city::TSelectedStructForm* selected = city::SelectedStructForm();
  city::TStructChgForm* change = city::StructChgForm();
  city::TStructChgInfo* notes = city::StructChgInfo();
  ASSERT_NE(selected, nullptr);
  ASSERT_NE(change, nullptr);
  ASSERT_NE(notes, nullptr);
  const auto record = [&](uint8_t no) { return *City().Record(no); };
  // The job of a record in the schedule, 0 when none.
  const auto jobOf = [&](uint8_t no) { return City().JobSlotOf(record(no).Kind(), no); };
  // The order of the selected building through the change window's OK.
  const auto order = [&](uint8_t no, uint16_t kind, int32_t action) {
    Press(OnBuilding(no), platform::MouseButton::Left);
    ASSERT_TRUE(RunUntil([&] { return selected->SelectedKind() == kind; }, 20));
    AwaitNoticeClosed();
    selected->ActionClick(action);
    ASSERT_TRUE(RunUntil([&] { return change->Visible && change->OkButton->Visible; }, 20));
    Click(*change->OkButton);
  };

  order(testkit::kDemoHandcartRecord, mkdata::kCityHandcart, 6);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return record(testkit::kDemoHandcartRecord).State() == 6; }, 100))
      << server_->TranscriptHex();
  EXPECT_NE(jobOf(testkit::kDemoHandcartRecord), 0);
  ASSERT_TRUE(RunUntil([&] { return notes->Visible; }, 20)) << "the upgrade's notes show its progress";
  EXPECT_EQ(notes->Slot, City().SlotOfRecord(testkit::kDemoHandcartRecord));
  ConfirmFromTheNotes(*notes->CompleteButton);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return NoticeShown("手推車升級完成"); }, 100)) << server_->TranscriptHex();
  EXPECT_EQ(record(testkit::kDemoHandcartRecord).Level(), 2);
  EXPECT_EQ(record(testkit::kDemoHandcartRecord).State(), 1);
  EXPECT_EQ(jobOf(testkit::kDemoHandcartRecord), 0);
  EXPECT_FALSE(notes->Visible) << "the notes close with the job";

  AwaitNoticeClosed();
  const uint16_t hp = record(testkit::kDemoFortressRecord).HitPoints();
  order(testkit::kDemoFortressRecord, mkdata::kCityFortress, 5);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return record(testkit::kDemoFortressRecord).State() == 5 && notes->Visible; }, 100));
  EXPECT_EQ(jobOf(testkit::kDemoFortressRecord), 1) << "the finished upgrade left the first slot free";
  ConfirmFromTheNotes(*notes->CancelButton);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return NoticeShown("已中止修復要塞"); }, 100)) << server_->TranscriptHex();
  EXPECT_EQ(record(testkit::kDemoFortressRecord).State(), 1);
  EXPECT_EQ(record(testkit::kDemoFortressRecord).HitPoints(), hp);
  EXPECT_EQ(jobOf(testkit::kDemoFortressRecord), 0);
}

// The school's two students stroll in their square and the airport's two
// flyers leave it, one after the other, on their loop, drawn over the city.
TEST_F(ProgramCity, StudentsStrollByTheSchoolAndFlyersLoopOverTheAirport) {
  EnterCity();
  ASSERT_FALSE(HasFatalFailure());
  city::TStudentManage& students = Services().Students;
  city::TAirManage& air = Services().Air;
  city::TRoadManage& roads = Services().Roads;
  ASSERT_TRUE(RunUntil([&] { return roads.Count == static_cast<int32_t>(testkit::DemoRoadCells().size()); }, 100));
  // Every resident starts afresh here on a seeded draw, so that what the
  // frames show no longer follows the frame each city body arrived in.
  platform::Randomize(96);
  roads.FullReset = true;
  air.Reset();
  students.Clear();
  Services().Farmers.Rebuild();
  // The role in the free corner that holds both, the view following him.
  const TPoint school = City().Grid()->CellToScreen(25, 35), airport = City().Grid()->CellToScreen(30, 34);
  const TPoint stand{(school.X + airport.X) / 2, airport.Y + 60};
  PointerToMiddle();
  Me().SetPosition(stand.X, stand.Y);
  Me().PathLen = Me().PathPos = 0;
  form_->World().CenterView(stand.X, stand.Y - 100);
  ASSERT_TRUE(RunUntil([&] { return students.Students[1]->School != 0; }, 20));
  for (int32_t k : {1, 2}) {
    SCOPED_TRACE(k);
    const city::TStudent& s = *students.Students[static_cast<size_t>(k)];
    EXPECT_EQ(s.School, testkit::kDemoSchoolRecord);
    EXPECT_EQ((TPoint{s.HomeX, s.HomeY}), (TPoint{school.X + 155, school.Y + 5}));
  }
  EXPECT_EQ(students.Students[3]->School, 0) << "one school, two students";
  const TPoint strolling{students.Students[1]->MapX, students.Students[1]->MapY};
  EXPECT_EQ(air.Airports[1], testkit::kDemoAirportRecord);
  city::TAirHum& first = *air.Planes[1];
  city::TAirHum& second = *air.Planes[2];
  ASSERT_TRUE(RunUntil([&] { return first.Flying; }, 200)) << "the first leaves 3500 ms after the city came";
  EXPECT_FALSE(second.Started) << "the second 3500 ms later";
  const TPoint leaving{first.MapX, first.MapY};
  ASSERT_TRUE(RunUntil([&] { return second.Flying; }, 200));
  EXPECT_NE((TPoint{first.MapX, first.MapY}), leaving) << "the flyer flies between frames";
  EXPECT_EQ(second.Airport, testkit::kDemoAirportRecord);
  const city::TStudent& s = *students.Students[1];
  EXPECT_NE((TPoint{s.MapX, s.MapY}), strolling) << "the student strolls between frames";
  EXPECT_GE(s.MapX, s.HomeX - 1);
  EXPECT_LE(s.MapX, s.HomeX + 25);
  // The flyer is drawn over the city: its figure's box changes when it
  // drops out of the scene.
  Frames(1);
  const TPoint foot{first.ScreenX, first.ScreenY};
  ASSERT_TRUE(foot.X >= 20 && foot.X < 780 && foot.Y >= 80 && foot.Y < 600) << foot.X << "," << foot.Y;
  const auto box = [&] {
    std::vector<uint16_t> pixels;
    for (int32_t y = foot.Y - 80; y < foot.Y; ++y)
      for (int32_t x = foot.X - 20; x < foot.X + 20; ++x) pixels.push_back(ScreenPixel({x, y}));
    return pixels;
  };
  const std::vector<uint16_t> drawn = box();
  first.Airport = 0;
  Frames(1);
  const std::vector<uint16_t> gone = box();
  int32_t changed = 0;
  for (size_t i = 0; i < drawn.size(); ++i) changed += drawn[i] != gone[i];
  EXPECT_GT(changed, 400) << "of " << drawn.size();
}

TEST_F(ProgramCity, TheFoundingAndWaveQuestionsSendTheirRequests) {
  testkit::DemoOptions options;
  options.CityQuestions = true;
  EnterCity(options);
  ASSERT_FALSE(HasFatalFailure());
  widgets::TQo_TalkMsgFormPlus* box = Box();
  ASSERT_TRUE(RunUntil([&] { return box->Visible && box->OkButton->Visible; }, 100));
  EXPECT_EQ(Asked(), base::Big5Text("在座標 (12,14) 新建城市？"));
  Click(*box->OkButton);
  const std::string founding = net::BodyWriter(net::MsgWorldVillage, 5)
                                   .U16(testkit::kDemoSiteX)
                                   .U16(testkit::kDemoSiteY)
                                   .U16(mkdata::kCityFortress)
                                   .U8(testkit::kDemoFortressRecord)
                                   .U32(OwnId())
                                   .Take();
  ASSERT_TRUE(RunUntil([&] { return !SentBodies(net::MsgWorldVillage, 5).empty(); }, 50));
  EXPECT_EQ(SentBodies(net::MsgWorldVillage, 5), std::vector<std::string>{founding});
  ASSERT_TRUE(RunUntil([&] { return Services().Village.OwnerOf(testkit::kDemoFoundedCity) == OwnId(); }, 100))
      << server_->TranscriptHex();
  // The granted wave, then the question to enter it.
  ASSERT_TRUE(RunUntil(
      [&] {
        return box->Visible && box->OkButton->Visible && Asked().find(base::Big5Text("出擊兵力")) != std::string::npos;
      },
      100));
  const std::string expected = base::Big5Text("攻擊目標:") + "0" + base::Big5Text("的城市") + std::string(6, ' ') +
                               "\r" + base::Big5Text("出擊兵力:") + "8" + std::string(5, ' ') + "\r" +
                               base::Big5Text("玩家有出擊") + std::string(9, ' ') + "\r" +
                               base::Big5Text("此波攻擊可進行,是否攻擊?");
  // The text asked, blanks and line ends as they are; the box shows its lines.
  EXPECT_EQ(Services().Village.AttackWaveText(testkit::kDemoWaveSlot), expected);
  EXPECT_EQ(box->Lines.front(), base::Big5Text("攻擊目標:") + "0" + base::Big5Text("的城市") + std::string(6, ' '));
  // The founding's notice stands over the box until it goes.
  AwaitNoticeClosed();
  Click(*box->OkButton);
  ASSERT_TRUE(RunUntil([&] { return !SentBodies(net::MsgWorldVillage, 12).empty(); }, 50));
  EXPECT_EQ(SentBodies(net::MsgWorldVillage, 12),
            (std::vector<std::string>{std::string{90, 12, char(testkit::kDemoWaveSlot)}}));
}

// A road piece takes the pointer off the ground; a press walks the role onto
// it. In the road-delete mode the piece leaves the press to the mode.
TEST_F(ProgramCity, APressOnARoadPieceWalksTheRoleOntoIt) {
  EnterCity();
  ASSERT_FALSE(HasFatalFailure());
  city::TRoadManage& roads = Services().Roads;
  ASSERT_TRUE(RunUntil([&] { return roads.Count == static_cast<int32_t>(testkit::DemoRoadCells().size()); }, 100));
  const int32_t from = roads.PieceAt(33, 46), to = roads.PieceAt(33, 42);
  const TPoint start = roads.PiecePoint(from);
  PointerToMiddle();
  Me().SetPosition(start.X, start.Y);
  Me().PathLen = Me().PathPos = 0;
  form_->World().CenterView(start.X, start.Y);
  Frames(2);
  const city::TGdRoad& road = roads.Roads[static_cast<size_t>(to)];
  const TPoint on{road.DrawX + road.Element->Width / 2, road.DrawY + road.Element->Height / 2};
  platform::InputEvent move;
  move.X = on.X, move.Y = on.Y;
  Push(move, {platform::InputKind::MouseMove});
  Frames(1);
  EXPECT_EQ(roads.HoveredPiece(), to);
  EXPECT_EQ(road.Element->Hovered, 1);
  EXPECT_EQ(form_->InputDevice().FStopObject, &road);
  const uint16_t selected = City().SelectedSlot;
  Press(on, platform::MouseButton::Left);
  ASSERT_GT(Me().PathLen, 1) << "a walk along the lane";
  const TPoint end = Me().Path[static_cast<size_t>(Me().PathLen)];
  EXPECT_EQ(City().Grid()->ScreenToCell(end), (TPoint{33, 42}));
  EXPECT_EQ(City().PendingWalk, (std::optional<TPoint>{TPoint{Me().TargetX, Me().TargetY}}));
  EXPECT_EQ(City().SelectedSlot, selected) << "a piece is not picked up as a building";
  ASSERT_TRUE(RunUntil([&] { return Me().MapX == end.X && Me().MapY == end.Y; }, 600)) << "the role walks there";
  // The delete mode: nothing hovers, the press names the piece to the server.
  City().PlacingMode = 2;
  Frames(1);
  const TPoint there{road.DrawX + road.Element->Width / 2, road.DrawY + road.Element->Height / 2};
  move.X = there.X, move.Y = there.Y;
  Push(move, {platform::InputKind::MouseMove});
  Frames(1);
  EXPECT_EQ(roads.HoveredPiece(), 0);
  Press(there, platform::MouseButton::Left);
  EXPECT_EQ(SentBodies(net::MsgCity, 13), (std::vector<std::string>{std::string{92, 13, char(to)}}));
  EXPECT_TRUE(RunUntil([&] { return roads.PieceAt(33, 42) == 0; }, 50)) << "the server takes the piece away";
}

// A road piece chosen from the fortress's production list stands where it
// was laid once the server answers, in a slot of its own.
TEST_F(ProgramCity, ARoadPieceLaidStandsWhereItWasLaid) {
  EnterCity();
  ASSERT_FALSE(HasFatalFailure());
  city::TRoadManage& roads = Services().Roads;
  const auto count = static_cast<int32_t>(testkit::DemoRoadCells().size());
  ASSERT_TRUE(RunUntil([&] { return roads.Count == count; }, 100));
  constexpr TPoint kCell{30, 39};  // beside the street, free of buildings
  ASSERT_EQ(roads.PieceAt(kCell.X, kCell.Y), 0);
  ChooseFromTheFortresssList(mkdata::kCityRoad);
  ASSERT_FALSE(HasFatalFailure());
  PressCell(kCell);
  ASSERT_TRUE(RunUntil([&] { return roads.Count == count + 1; }, 100)) << server_->TranscriptHex();
  EXPECT_EQ(SentBodies(net::MsgCity, 12), (std::vector<std::string>{std::string{92, 12, kCell.X, kCell.Y}}));
  EXPECT_EQ(roads.PieceAt(kCell.X, kCell.Y), count + 1);
}

// A gold mine chosen from the fortress's production list and placed on free
// ground stands under construction once the server answers; finishing its
// job with points makes it whole.
TEST_F(ProgramCity, ABuildingPlacedFromTheFortresssListIsBuilt) {
  EnterCity();
  ASSERT_FALSE(HasFatalFailure());
  ChooseFromTheFortresssList(mkdata::kCityHouse);
  ASSERT_FALSE(HasFatalFailure());
  // The first cell below the street where it fits.
  std::optional<TPoint> cell;
  housing::RecBuilding placed = City().PlaceRecord;
  placed.SetLevel(1);
  for (int32_t y = 39; y <= 42 && !cell; ++y)
    for (int32_t x = 25; x <= 37 && !cell; ++x) {
      placed.SetCell(static_cast<uint8_t>(x), static_cast<uint8_t>(y));
      if (City().Grid()->CheckPlacementAt(placed, City().ZoneKind) == 0) cell = TPoint{x, y};
    }
  ASSERT_TRUE(cell);
  const int16_t count = City().BuildingCount;
  PressCell(*cell);
  ASSERT_TRUE(RunUntil([&] { return City().BuildingCount == count + 1; }, 100)) << server_->TranscriptHex();
  const auto record = static_cast<uint8_t>(testkit::DemoCityBuildings().back().first + 1);
  ASSERT_EQ(City().Record(record)->Kind(), mkdata::kCityHouse);
  EXPECT_EQ(City().Record(record)->State(), 2);
  ASSERT_NE(City().JobSlotOf(mkdata::kCityHouse, record), 0);
  city::TStructChgInfo* notes = city::StructChgInfo();
  notes->Slot = City().SlotOfRecord(record);
  notes->Show();
  ConfirmFromTheNotes(*notes->CompleteButton);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return NoticeShown("金礦場建設完成"); }, 100)) << server_->TranscriptHex();
  EXPECT_EQ(City().Record(record)->State(), 1);
  EXPECT_EQ(City().Record(record)->HitPoints(), mkdata::CityKindFullHp(mkdata::kCityHouse));
}

// The public structure beside the city's corner: its name while the pointer
// is on it, the town log at a press, nothing at a right press.
TEST_F(ProgramCity, ThePublicStructureShowsItsNameAndOpensTheTownLog) {
  EnterCity();
  ASSERT_FALSE(HasFatalFailure());
  city::TPubStruct& pub = Services().Public;
  ASSERT_TRUE(pub.Placed);
  const std::optional<TPoint> at = pub.GetPoint();
  ASSERT_TRUE(at);
  const TPoint stand{at->X + pub.Element->Width / 2, at->Y + pub.Element->Height + 60};
  PointerToMiddle();
  Me().SetPosition(stand.X, stand.Y);
  Me().PathLen = Me().PathPos = 0;
  form_->World().CenterView(stand.X, stand.Y - 100);
  Frames(2);
  const TPoint on{pub.DrawX + pub.Element->Width / 2, pub.DrawY + pub.Element->Height - 20};
  platform::InputEvent move;
  move.X = on.X, move.Y = on.Y;
  Push(move, {platform::InputKind::MouseMove});
  Frames(1);
  ASSERT_TRUE(pub.Hover);
  EXPECT_EQ(City().HoveredSlot, 0);
  AwaitNoticeClosed();
  Frames(1);
  EXPECT_EQ(FrameAgainstGolden("program_city_public"), "");
  Press(on, platform::MouseButton::Right);
  Frames(1);
  EXPECT_TRUE(Box() == nullptr || !Box()->Visible) << "a right press asks nothing";
  city::TTownRecordForm* town = city::TownRecordForm();
  ASSERT_NE(town, nullptr);
  EXPECT_FALSE(town->Visible);
  Press(on, platform::MouseButton::Left);
  ASSERT_TRUE(RunUntil([&] { return town->Visible; }, 20));
  EXPECT_FALSE(town->EnterButton->Visible);
  // The first message, its date and text each on their lines. The date is
  // the report's arrival, which the loopback server's thread times: a fixed
  // one stands in for the picture.
  EXPECT_EQ(town->MessageText, base::Big5Text("獲得稅收240黃金"));
  town->DateText = "2025/12/9 00:00:00";
  Frames(1);
  EXPECT_EQ(WindowAgainstGolden("program_city_town_log", *town), "");
}

// The developer's city panel: the siege fight waits for a second-level
// fortress, then asks for it; the city test sends its sub alone; the
// disaster sends the city's typhoon across the map; the road button enters
// the road-delete mode; the people button takes the city's people out.
TEST_F(ProgramCity, TheCityTestPanelAsksTheSiegeFightAndTheCityTestStartsTheTyphoonAndDeletesRoads) {
  const std::string_view settings = "[Developer]\r\nDeveloperMode=1\r\n";
  ASSERT_TRUE(files_.WriteAll(base::TUserSettings::PathOf(OwnId()),
                              std::span(reinterpret_cast<const uint8_t*>(settings.data()), settings.size())));
  EnterCity();
  ASSERT_FALSE(HasFatalFailure());
  const std::vector<widgets::TQo_GrBasic*> panels = form_->WindowsOf("TBuildTestForm");
  ASSERT_EQ(panels.size(), 1u);
  widgets::TQo_GrBasic& panel = *panels.front();
  panel.Show();
  Frames(1);
  const auto button = [&panel](const char* caption) -> const widgets::TQo_GrBasic& {
    for (const widgets::TQo_GrBasic* child : panel.Children)
      if (child->Caption == base::Big5Text(caption)) return *child;
    ADD_FAILURE() << caption;
    return panel;
  };
  AwaitNoticeClosed();
  Click(button("測戰鬥"));
  EXPECT_TRUE(RunUntil([&] { return NoticeShown("你的要塞等級尚未到二級"); }, 20));
  EXPECT_TRUE(SentBodies(net::MsgFight, 2).empty());
  AwaitNoticeClosed();
  City().Grid()->Records[testkit::kDemoFortressRecord].SetLevel(2);
  Click(button("測戰鬥"));
  const std::string siege = net::BodyWriter(net::MsgFight, 2).U8(9).U32(OwnId()).U16(1).Take();
  ASSERT_TRUE(RunUntil([&] { return !SentBodies(net::MsgFight, 2).empty(); }, 20));
  EXPECT_EQ(SentBodies(net::MsgFight, 2), std::vector<std::string>{siege});
  Click(button("測被打"));
  ASSERT_TRUE(RunUntil([&] { return !SentBodies(net::MsgCity, 200).empty(); }, 20));
  EXPECT_EQ(SentBodies(net::MsgCity, 200), (std::vector<std::string>{std::string{92, char(200)}}));
  Click(button("災難"));
  ASSERT_NE(City().Tornado, nullptr);
  EXPECT_TRUE(City().Tornado->Active);
  const int32_t moves = City().Tornado->Moves;
  Frames(5);
  EXPECT_GT(City().Tornado->Moves, moves) << "it crosses the map";
  Click(button("刪路Mode"));
  EXPECT_EQ(City().PlacingMode, 2) << "a click on a road now asks to delete it";
  // The people button leaves the city list's people out, and the scene's
  // own list as it was.
  actors::THumManage& people = *actors::HumManage();
  const uint8_t actors = people.ShowActors;
  Click(button("顯示人"));
  EXPECT_EQ(people.City.ShowPeople, 0);
  EXPECT_EQ(people.ShowActors, actors);
  Click(button("不秀人"));
  EXPECT_EQ(people.City.ShowPeople, 1);
}

// The siege's war view puts the role at his zone's war point with the view
// on him and the strategic map closed, and its end brings him back.
TEST_F(ProgramCity, TheWarViewMovesTheRoleToItsWarPointAndBack) {
  EnterCity();
  ASSERT_FALSE(HasFatalFailure());
  city::TVillageStrategicMap* map = city::StrategicMap();
  ASSERT_NE(map, nullptr);
  map->Show();
  Frames(1);
  const TPoint before{Me().MapX, Me().MapY};
  static constexpr TPoint kWarPoints[] = {{1650, 1020}, {1930, 1180}, {2350, 1380}};
  const uint8_t zone = City().ZoneKind;
  ASSERT_TRUE(zone >= 1 && zone <= 3);
  ASSERT_TRUE(net::FConnect().DispatchMsg(net::BodyWriter(net::MsgCity, 35).Take()));
  Frames(2);
  EXPECT_EQ(City().WarView, 1);
  EXPECT_FALSE(map->Visible);
  EXPECT_EQ((TPoint{Me().MapX, Me().MapY}), kWarPoints[zone - 1]);
  EXPECT_EQ(Me().PathLen, Me().PathPos) << "no walk left";
  const TPoint view = world::CurrentViewOrigin();
  EXPECT_NEAR(Me().MapX - view.X, 400, 60) << "the view on him";
  EXPECT_NEAR(Me().MapY - view.Y, 300, 60);
  ASSERT_TRUE(net::FConnect().DispatchMsg(net::BodyWriter(net::MsgCity, 36).Take()));
  Frames(2);
  EXPECT_EQ(City().WarView, 0);
  EXPECT_EQ((TPoint{Me().MapX, Me().MapY}), before);
}

// An earthquake shakes the city's view for a while, then it stands still;
// meanwhile the strip's own exit keeps its place in the row and the map's
// exit shakes with the map, back on its point once the view is still.
TEST_F(ProgramCity, AnEarthquakeShakesTheViewAndTheExitsKeepTheirPlaces) {
  EnterCity();
  ASSERT_FALSE(HasFatalFailure());
  hud::TTimeEffectStatusForm* strip = hud::TimeEffectStatus();
  ASSERT_NE(strip, nullptr);
  const auto exitOf = [&](int32_t kind) -> widgets::TQo_GrBasic* {
    for (widgets::TQo_GrBasic* slot : strip->Slots)
      if (slot && slot->Tag == kind) return slot;
    return nullptr;
  };
  ASSERT_TRUE(RunUntil([&] { return exitOf(20) && exitOf(21); }, 50));
  int rowExitMoved = 0;
  std::set<int32_t> mapExitXs;
  const auto viewXs = [&](int frames) {
    std::set<int32_t> xs;
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      xs.insert(world::CurrentViewOrigin().X);
      if (exitOf(20)->GetScreenPos() != TPoint{750, 480}) ++rowExitMoved;
      mapExitXs.insert(exitOf(21)->GetScreenPos().X);
    }
    return xs;
  };
  const auto mapExitOnItsPoint = [&] {
    const TPoint view = world::CurrentViewOrigin();
    EXPECT_EQ(exitOf(21)->GetScreenPos(), (TPoint{551 - view.X, 439 - view.Y}));
  };
  EXPECT_EQ(viewXs(5).size(), 1u) << "a still view";
  mapExitOnItsPoint();
  mapExitXs.clear();
  ASSERT_TRUE(net::FConnect().DispatchMsg(net::BodyWriter(net::MsgCity, 19).U8(3).U8(2).Take()));
  EXPECT_GT(viewXs(8).size(), 1u) << "the quake shakes it";
  EXPECT_GT(mapExitXs.size(), 1u) << "the map's exit shakes with it";
  ASSERT_TRUE(RunUntil([&] { return !Me().ShakeRunning(); }, 400));
  Frames(30);  // the role's own walk settles the view
  EXPECT_EQ(viewXs(5).size(), 1u) << "and stops";
  mapExitOnItsPoint();
  EXPECT_EQ(rowExitMoved, 0) << "frames with the row's exit off its place";
}

// The building's bar goes with the city: leaving it, the role finds the
// town without the bar of the building last pressed.
TEST_F(ProgramCity, LeavingTheCityTakesTheBuildingsBarAway) {
  EnterCity();
  ASSERT_FALSE(HasFatalFailure());
  Press(OnBuilding(testkit::kDemoBurningRecord), platform::MouseButton::Left);
  city::TStructChg_HotKey* bar = city::HotKeyBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(RunUntil([&] { return bar->Visible && bar->Buttons[city::TStructChg_HotKey::kRepair]->Visible; }, 20));

  hud::TimeEffectStatus()->SlotClick(20);
  ASSERT_TRUE(RunUntil([&] { return Me().SceneNo == mkdata::kFirstSceneId; }, 600)) << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  Frames(2);
  EXPECT_FALSE(bar->Visible);
}

}  // namespace
