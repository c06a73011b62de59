// Every way out of a scene a player can take in the running program, over
// the loopback demo conversation and through the screen: the doors walked
// to by clicks, the house's exit mark, the city button and the strip's exit,
// the server moving the role, logging out and in again, and quitting. After
// each the next scene is drawn, the role walks on a click, and the
// connection still answers the server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/persons/follow_npc.h"
#include "actors/sprites/figure_cache.h"
#include "base/service.h"
#include "city/city_seams.h"
#include "city/residents/road_manage.h"
#include "demo/demo_city.h"
#include "demo/login_scripts.h"
#include "events/event_manage.h"
#include "housing/housing_owner.h"
#include "hud/main_screen/button_bars.h"
#include "hud/main_screen/time_effect_status_form.h"
#include "hud/system/system_form.h"
#include "items/items.h"
#include "mkdata/sample_house.h"
#include "mkdata/sample_tables.h"
#include "navigation/map_frame.h"
#include "navigation/navigation_seams.h"
#include "navigation/waymark_form.h"
#include "net/message_groups.h"
#include "net/messages/missions/route_messages.h"
#include "net/messages/scene/scene_change_messages.h"
#include "platform/devices/input.h"
#include "program_fixture.h"
#include "shell/connection/exit_window.h"
#include "shell/login/server_select_form.h"
#include "shell/roles/role_select_form.h"
#include "testkit/scene_doors.h"
#include "testkit/server_hand.h"
#include "testkit/test_roots.h"
#include "widgets/boxes/talk_msg_form.h"
#include "widgets/buttons/button.h"
#include "world/map_object.h"
#include "world/world_objects.h"

namespace {

using testkit::BodyPattern;

class ProgramExits : public app_tests::ProgramFixture {
 protected:
  // The demo world with every door of the exits table answered.
  void Enter(testkit::DemoOptions options = {}) {
    platform::Randomize(31);
    options.Doors = testkit::LoadSceneDoors(sample_->Path());
    options.Beside = hand_;
    options.Where = where_;
    EnterDemoWorld(testkit::DemoServerScript(options));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Settled()) << server_->TranscriptHex();
  }
  // Into the house by its door, its pieces placed and its exit mark shown.
  void EnterTheHouse(navigation::TWaymarkForm*& mark) {
    Enter();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(WalkByClicks(mkdata::kHouseDoorAt));
    ASSERT_TRUE(InScene(mkdata::kHouseSceneId)) << server_->TranscriptHex();
    mark = navigation::Navigation()->Waymark();
    ASSERT_NE(mark, nullptr);
    ASSERT_TRUE(RunUntil([] { return housing::Housing() && housing::Housing()->Utensils.PlacedCount >= 8; }));
    ASSERT_TRUE(RunUntil([&] { return mark->Visible != 0; }, 50)) << "the exit mark stands on the house's exit";
  }
  // The system window's function asked from the main bar and confirmed in its box.
  void ConfirmSystemFunction(int32_t function) {
    Click(*hud::MainButtonBar()->Buttons[7]);
    hud::TQo_SystemForm* system = hud::SystemForm();
    ASSERT_TRUE(system && system->Visible);
    Click(*system->FunctionButtons[static_cast<size_t>(function)]);
    widgets::TQo_TalkMsgFormPlus* box = form_->Windows().TalkBox();
    ASSERT_TRUE(RunUntil([&] { return box->Visible && box->OkButton->Visible; }, 100));
    Click(*box->OkButton);
  }
  // 登出遊戲 asked and confirmed, the server list's first server, the demo
  // account's login and the role of the creation's slot entered again, in the
  // first scene.
  void LogOutAndEnterAgain() {
    ConfirmSystemFunction(hud::TQo_SystemForm::kLogOut);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil([] { return ServerListShown(); }, 800)) << server_->TranscriptHex();
    shell::TQo_SelectServer& servers = *shell::SelectServerWindow();
    servers.ShowGroup(0);
    ASSERT_FALSE(servers.ShownAddresses.empty());
    servers.ConnectServer(0);
    ASSERT_TRUE(RunUntil([] { return shell::IDPassored() && shell::IDPassored()->Shown; })) << server_->TranscriptHex();
    // The account the role list came for is the login window's history now.
    const std::vector<std::string>& history = shell::IDPassored()->History;
    EXPECT_NE(std::find(history.begin(), history.end(), testkit::DemoAccount().Account), history.end());
    LogIn(testkit::DemoAccount().Account, testkit::DemoAccount().Password);
    shell::TQo_SelectCharacter& select = *shell::SelectCharacter();
    ASSERT_TRUE(RunUntil([&] { return select.Visible && select.DoorDone; })) << server_->TranscriptHex();
    Frames(1);
    Click(*select.EnterButtons[2]);
    ASSERT_TRUE(RunUntil([this] { return form_->Ctrl().InWorld != 0; })) << server_->TranscriptHex();
    ASSERT_TRUE(InScene(mkdata::kFirstSceneId));
  }
  // The scene entered and shown, its screen transition over.
  bool Settled() {
    return RunUntil([this] { return actors::HumManage()->ShowActors == 1 && form_->Ctrl().RecvHold == 0; }, 800) &&
           TransitionOver();
  }
  bool InScene(uint16_t scene) {
    return RunUntil([&] { return Me().SceneNo == scene && actors::HumManage()->ShowActors == 1; }, 800) && Settled();
  }
  TPoint View() const {
    const world::TMap& map = *form_->World().Map();
    return {map.ViewX, map.ViewY};
  }
  // Clicks on the map towards a map point, as a player does: on the point
  // when it is on screen, else on the screen's edge towards it, until the
  // role stands there or the scene has changed.
  bool WalkByClicks(TPoint to, int clicks = 8) {
    const uint16_t scene = Me().SceneNo;
    for (int i = 0; i < clicks; ++i) {
      const TPoint view = View();
      const int32_t x = std::clamp(to.X - view.X, 30, 740), y = std::clamp(to.Y - view.Y, 80, 400);
      ClickAt(x, y);
      Stopped(scene);
      if (Me().SceneNo != scene || form_->Ctrl().RecvHold != 0) return true;
      if (std::abs(Me().MapX - to.X) <= 20 && std::abs(Me().MapY - to.Y) <= 20) return true;
    }
    return false;
  }
  // Frames until the role has stood still for a few frames, or has left the scene.
  void Stopped(uint16_t scene) {
    TPoint last{-1, -1};
    int still = 0;
    RunUntil(
        [&] {
          const TPoint now{Me().MapX, Me().MapY};
          still = now == last ? still + 1 : 0;
          last = now;
          return Me().SceneNo != scene || still >= 5;
        },
        1500);
  }
  // The role walks where the screen is clicked and the server hears it: a
  // click beside him, on the first side where he can go.
  void ExpectRoleWalks() {
    const TPoint from{Me().MapX, Me().MapY};
    for (const TPoint step : {TPoint{80, 0}, TPoint{-80, 0}, TPoint{0, 60}, TPoint{0, -60}}) {
      const size_t walks = SentBodies(net::MsgMove, 1).size();
      const TPoint view = View();
      ClickAt(from.X - view.X + step.X, from.Y - view.Y + step.Y);
      if (RunUntil([&] { return Me().MapX != from.X || Me().MapY != from.Y; }, 60)) {
        EXPECT_TRUE(RunUntil([&] { return SentBodies(net::MsgMove, 1).size() > walks; }, 200));
        Stopped(Me().SceneNo);
        return;
      }
    }
    ADD_FAILURE() << "the role stands at " << from.X << "," << from.Y;
  }
  // The server's disconnect notice is read and answered with [0]: nothing
  // holds the receive queue.
  void ExpectProbeAnswered() {
    const size_t before = SentCount(std::string(1, char(net::MsgControl)));
    hand_->Send(std::string{char(net::MsgControl), 60});
    EXPECT_TRUE(RunUntil([&] { return SentCount(std::string(1, char(net::MsgControl))) > before; }, 200))
        << server_->TranscriptHex();
  }
  // What each exit ends with: the scene on screen, the role walking, the
  // connection answering.
  void ExpectLiveScene(const std::string& golden) {
    ASSERT_TRUE(Settled());
    AwaitNoticeClosed();
    Frames(1);
    EXPECT_EQ(FrameAgainstGolden(golden), "");
    ExpectRoleWalks();
    ExpectProbeAnswered();
  }
  uint32_t OwnId() const { return static_cast<uint32_t>(testkit::DemoAccount().AccountNo); }
  // The server moves the role, as far as it knows.
  void ServerMoves(uint16_t scene, TPoint at) {
    for (std::string& body : where_->Move(OwnId(), scene, at)) hand_->Send(std::move(body));
  }

  std::shared_ptr<testkit::ServerHand> hand_ = std::make_shared<testkit::ServerHand>();
  std::shared_ptr<testkit::DemoWhereabouts> where_ = std::make_shared<testkit::DemoWhereabouts>();
};

TEST_F(ProgramExits, TheEastDoorLeadsIntoTheSecondSceneAndTheWestDoorBack) {
  Enter();
  ASSERT_FALSE(HasFatalFailure());
  // The location line names the scene from the world's first entry on.
  EXPECT_EQ(actors::HumManage()->SceneName, base::Big5Text("晨霧鎮"));
  const std::vector<std::string> firstObjects = form_->World().Map()->ObjectNames;
  ASSERT_TRUE(WalkByClicks(mkdata::kFirstSceneDoorAt));
  ASSERT_TRUE(InScene(mkdata::kSecondSceneId)) << server_->TranscriptHex();
  EXPECT_EQ((TPoint{Me().MapX, Me().MapY}), mkdata::kSecondSceneArrival);
  EXPECT_EQ(FrameAgainstGolden("exit_second_scene"), "");
  // And each scene a door leads into, as the frames draw it.
  EXPECT_EQ(actors::HumManage()->SceneName, base::Big5Text("溪畔"));
  ASSERT_TRUE(WalkByClicks(mkdata::kSecondSceneDoorAt));
  ASSERT_TRUE(InScene(mkdata::kFirstSceneId)) << server_->TranscriptHex();
  EXPECT_EQ((TPoint{Me().MapX, Me().MapY}), mkdata::kFirstSceneArrival);
  EXPECT_EQ(actors::HumManage()->SceneName, base::Big5Text("晨霧鎮"));
  // The maps passed let their ground objects' pictures go: the map shown
  // names only its own.
  EXPECT_EQ(form_->World().Map()->ObjectNames, firstObjects);
  ExpectLiveScene("exit_back_from_second_scene");
}

// A guided walk to a place of the first scene, asked in the second: the role
// walks through the west door and on to the place, not first towards where
// the door stood in the scene left behind.
TEST_F(ProgramExits, AGuidedWalkThroughADoorGoesOnToItsPlaceInTheNextScene) {
  Enter();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(WalkByClicks(mkdata::kFirstSceneDoorAt));
  ASSERT_TRUE(InScene(mkdata::kSecondSceneId)) << server_->TranscriptHex();
  const TPoint place{1240, 860};
  hand_->Send(net::RouteTarget{mkdata::kFirstSceneId, uint16_t(place.X), uint16_t(place.Y)}.Encode());
  ASSERT_TRUE(RunUntil([&] { return Me().SceneNo == mkdata::kFirstSceneId; }, 1500)) << server_->TranscriptHex();
  int32_t westmost = Me().MapX;
  const bool arrived = RunUntil(
      [&] {
        westmost = std::min(westmost, Me().MapX);
        return Me().Standing && std::abs(Me().MapX - place.X) < 40 && std::abs(Me().MapY - place.Y) < 40;
      },
      3000);
  EXPECT_TRUE(arrived) << "stands at " << Me().MapX << "," << Me().MapY;
  EXPECT_GT(westmost, mkdata::kFirstSceneArrival.X - 400) << "the role turned back west";
}

// The demo's guided walk ordered at the entry: its first step's point, then
// the second step the server names when the first is used up, both in the
// first scene; no door on the way, and the route asked again only once.
TEST_F(ProgramExits, TheDemosGuidedWalkTakesBothStepsInTheFirstScene) {
  testkit::DemoOptions options;
  options.GuideAndFish = true;
  Enter(options);
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& me = Me();
  ASSERT_TRUE(RunUntil([&] { return me.RouteStep == 2; }, 3000)) << server_->TranscriptHex();
  EXPECT_EQ(me.SceneNo, mkdata::kFirstSceneId);
  ASSERT_TRUE(RunUntil([&] { return me.RouteStep == 0 && !me.RouteActive; }, 3000)) << server_->TranscriptHex();
  EXPECT_EQ(me.SceneNo, mkdata::kFirstSceneId);
  EXPECT_LT(std::abs(me.MapX - 520) + std::abs(me.MapY - 560), 80) << me.MapX << "," << me.MapY;
  Frames(20);
  EXPECT_EQ(SentBodies(net::MsgActivity, 13).size(), 1u);
}

// Moved by the server out of the scene of the walk's points, the role asks
// for the route once and the demo names no step it cannot walk there: the
// walk ends, with no question and answer going round every frame.
TEST_F(ProgramExits, TheDemosGuidedWalkEndsWhenTheServerMovesTheRoleAway) {
  testkit::DemoOptions options;
  options.GuideAndFish = true;
  Enter(options);
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& me = Me();
  ASSERT_TRUE(RunUntil([&] { return me.RouteStep == 1 && me.RouteActive; }, 300)) << server_->TranscriptHex();
  ServerMoves(mkdata::kHouseSceneId, mkdata::kHouseArrival);
  ASSERT_TRUE(InScene(mkdata::kHouseSceneId)) << server_->TranscriptHex();
  Frames(60);
  EXPECT_FALSE(me.RouteActive);
  EXPECT_EQ(SentBodies(net::MsgActivity, 13).size(), 1u);
}

// The first scene rains: its scene pass paints none of its ground objects
// and still draws the role; the dry second scene shows its tree, lamp and glow.
TEST_F(ProgramExits, TheRainLeavesTheGroundObjectsUndrawnAndTheDrySceneShowsThem) {
  Enter();
  ASSERT_FALSE(HasFatalFailure());
  struct PaintedDrawer final : actors::TSceneDrawer {
    std::vector<int32_t> Objects;
    int32_t Roles = 0;
    void PaintGroundObject(int32_t index) override {
      Objects.push_back(index);
      TSceneDrawer::PaintGroundObject(index);
    }
    void DrawLocalPlayer(actors::THuman& p) override {
      ++Roles;
      TSceneDrawer::DrawLocalPlayer(p);
    }
  } painted;
  const auto paintedInAFrame = [&] {
    painted.Objects.clear(), painted.Roles = 0;
    actors::HumManage()->SetSceneDrawer(&painted);
    Frames(1);
    actors::HumManage()->SetSceneDrawer(nullptr);
    std::sort(painted.Objects.begin(), painted.Objects.end());
  };
  ASSERT_GT(form_->World().Map()->ObjectCount, 0);
  paintedInAFrame();
  EXPECT_EQ(painted.Objects, std::vector<int32_t>{});
  EXPECT_EQ(painted.Roles, 1);
  ASSERT_TRUE(WalkByClicks(mkdata::kFirstSceneDoorAt));
  ASSERT_TRUE(InScene(mkdata::kSecondSceneId)) << server_->TranscriptHex();
  paintedInAFrame();
  EXPECT_EQ(painted.Objects, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(painted.Roles, 1);
}

// The role's ground shadow: in the rain the scene pass leaves the ground under
// his feet as it is; in the dry meadow his shadow lies there.
TEST_F(ProgramExits, TheRoleCastsAShadowInTheDrySceneAndNoneInTheRain) {
  Enter();
  ASSERT_FALSE(HasFatalFailure());
  platform::Surface& screen = loop_.BackBuffer();
  const auto underFeet = [&] {
    const actors::THuman& me = Me();
    return TRect{me.ScreenX - 15, me.ScreenY - 4, me.ScreenX + 16, me.ScreenY + 13};
  };
  // The ground alone, then with the scene pass over it; the rows below the
  // feet, which the figure leaves to its shadow.
  const auto feetRows = [&](bool withScene) {
    form_->World().Map()->DrawBackground();
    if (withScene) {
      actors::HumManage()->BuildDrawList();
      actors::HumManage()->DrawScene();
    }
    const TRect r = underFeet();
    std::vector<uint16_t> pixels;
    for (int32_t y = r.Bottom - 6; y < r.Bottom; ++y)
      for (int32_t x = r.Left; x < r.Right; ++x) pixels.push_back(screen.Pixel(x, y));
    return pixels;
  };
  EXPECT_EQ(feetRows(true), feetRows(false));
  ASSERT_TRUE(WalkByClicks(mkdata::kFirstSceneDoorAt));
  ASSERT_TRUE(InScene(mkdata::kSecondSceneId)) << server_->TranscriptHex();
  EXPECT_NE(feetRows(true), feetRows(false));
  feetRows(true);
  EXPECT_EQ(AreaAgainstGolden("exit_role_shadow", underFeet()), "");
  // Standing still over his shadow, his figure is put from its kept picture.
  const uint64_t replayed = actors::FigureCache().Replayed();
  Frames(3);
  EXPECT_GT(actors::FigureCache().Replayed(), replayed);
}

// The main partner, a small creature, stands on its ground shadow in the dry
// meadow: its feet lie in the shadow's rows and its body above them, centred
// over the shadow.
TEST_F(ProgramExits, ThePartnerStandsOnItsShadowInTheDryScene) {
  Enter();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(WalkByClicks(mkdata::kFirstSceneDoorAt));
  ASSERT_TRUE(InScene(mkdata::kSecondSceneId)) << server_->TranscriptHex();
  actors::TFollowNpc& pet = *Me().Followers[1];
  ASSERT_EQ(pet.Shown, 1);
  ASSERT_TRUE(RunUntil([&] { return pet.MapX == pet.TargetX && pet.MapY == pet.TargetY; }, 200));
  Frames(2);
  const int32_t x = pet.ScreenX, y = pet.ScreenY;
  const TRect shadow{x - 15, y - 4, x + 16, y + 13};
  const TRect around{x - 32, y - 40, x + 32, y + 40};
  platform::Surface& screen = loop_.BackBuffer();
  const auto scene = [&] {
    form_->World().Map()->DrawBackground();
    actors::HumManage()->BuildDrawList();
    actors::HumManage()->DrawScene();
    std::vector<uint16_t> pixels;
    for (int32_t row = around.Top; row < around.Bottom; ++row)
      for (int32_t col = around.Left; col < around.Right; ++col) pixels.push_back(screen.Pixel(col, row));
    return pixels;
  };
  const std::vector<uint16_t> drawn = scene();
  pet.Shown = 0;
  const std::vector<uint16_t> hidden = scene();
  pet.Shown = 1;
  // The rows and the columns of the body (above the shadow) the partner changes.
  int32_t lowest = around.Top - 1, left = around.Right, right = around.Left - 1;
  const int32_t w = around.Right - around.Left;
  for (size_t i = 0; i < drawn.size(); ++i) {
    if (drawn[i] == hidden[i]) continue;
    const int32_t row = around.Top + static_cast<int32_t>(i) / w, col = around.Left + static_cast<int32_t>(i) % w;
    lowest = std::max(lowest, row);
    if (row < shadow.Top) left = std::min(left, col), right = std::max(right, col);
  }
  EXPECT_GE(lowest, shadow.Top) << "the partner at " << x << "," << y;
  EXPECT_LT(lowest, shadow.Bottom) << "its feet in its shadow, at " << x << "," << y;
  ASSERT_LE(left, right) << "its body above its shadow";
  EXPECT_LE(std::abs(left + right + 1 - 2 * x), 2) << left << ".." << right << " about " << x;
  Frames(1);
  EXPECT_EQ(AreaAgainstGolden("exit_pet_shadow", around), "");
}

// Into the house by its door, and out by the exit mark on the house's exit,
// which takes the role onto that door.
TEST_F(ProgramExits, TheHouseDoorLeadsInAndTheExitMarkOut) {
  navigation::TWaymarkForm* mark = nullptr;
  EnterTheHouse(mark);
  ASSERT_FALSE(HasFatalFailure());
  Frames(1);
  EXPECT_EQ(FrameAgainstGolden("exit_house"), "");
  ExpectRoleWalks();
  // The view on the mark, then a click on it.
  form_->World().CenterView(mkdata::kHouseExitAt.X, mkdata::kHouseExitAt.Y);
  Frames(1);
  const TPoint view = View();
  ClickAt(mark->MarkX - view.X + mark->FrameWidth / 2, mark->MarkY - view.Y + mark->FrameHeight / 2);
  ASSERT_TRUE(InScene(mkdata::kFirstSceneId)) << server_->TranscriptHex();
  EXPECT_EQ((TPoint{Me().MapX, Me().MapY}), mkdata::kHouseDoorArrival);
  ExpectLiveScene("exit_out_of_house");
}

// Each load of a house's event file places the exit mark again, shown: a
// mark clicked away (as a click on it leaves it) comes back with the next
// entry of the house.
TEST_F(ProgramExits, EachLoadOfTheHousesEventsPlacesTheExitMarkAgain) {
  navigation::TWaymarkForm* mark = nullptr;
  EnterTheHouse(mark);
  ASSERT_FALSE(HasFatalFailure());
  const TPoint placed{mark->MarkX, mark->MarkY};
  mark->Visible = 0;
  mark->MarkX = mark->MarkY = 0;
  events::EventManage()->EnterScene();
  Frames(1);
  EXPECT_NE(mark->Visible, 0);
  EXPECT_EQ((TPoint{mark->MarkX, mark->MarkY}), placed);
}

// At a piece of furniture a click on the exit mark is held: no door is
// entered. A seat alone holds nothing.
TEST_F(ProgramExits, TheExitMarkHoldsThePlayerAtTheFurnitureInUse) {
  navigation::TWaymarkForm* mark = nullptr;
  EnterTheHouse(mark);
  ASSERT_FALSE(HasFatalFailure());
  ExpectRoleWalks();  // off the door, where the mark stands
  const auto clickMark = [&] {
    form_->World().CenterView(mkdata::kHouseExitAt.X, mkdata::kHouseExitAt.Y);
    Frames(1);
    const TPoint view = View();
    ClickAt(mark->MarkX - view.X + mark->FrameWidth / 2, mark->MarkY - view.Y + mark->FrameHeight / 2);
  };
  Me().WorkUtensilNo = 1;
  clickMark();
  EXPECT_NE(mark->Visible, 0) << "held at the furniture";
  Frames(30);
  EXPECT_EQ(Me().SceneNo, mkdata::kHouseSceneId);
  Me().WorkUtensilNo = 0;
  Me().PlayerUtensilInUse = 1;
  clickMark();
  ASSERT_TRUE(InScene(mkdata::kFirstSceneId)) << server_->TranscriptHex();
  EXPECT_EQ((TPoint{Me().MapX, Me().MapY}), mkdata::kHouseDoorArrival);
}

// The main bar's city button asks, the yes enters the demo city; the timed
// strip's exit icon leaves it for the first scene.
TEST_F(ProgramExits, TheCityButtonEntersTheCityAndTheStripsExitLeavesIt) {
  Enter();
  ASSERT_FALSE(HasFatalFailure());
  hud::TWY_MainBtnForm* bar = hud::MainButtonBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(RunUntil([&] { return bar->Mode == 1 && bar->Buttons[8]->Visible; }, 4000));
  AwaitNoticeClosed();
  Click(*bar->Buttons[8]);
  AnswerCityQuestion();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(InScene(testkit::kDemoCityScene)) << server_->TranscriptHex();
  AwaitNoticeClosed();
  Frames(1);
  EXPECT_EQ(FrameAgainstGolden("exit_city"), "");
  // In the city the role walks the roads: a press on a piece on screen.
  city::TRoadManage& roads = dynamic_cast<city::TCityServices&>(base::Service<seams::City>()).Roads;
  const TPoint from{Me().MapX, Me().MapY};
  bool pressed = false;
  for (int32_t i = 1; i <= roads.Count && !pressed; ++i) {
    const city::TGdRoad& road = roads.Roads[static_cast<size_t>(i)];
    if (!road.Element) continue;
    const TPoint on{road.DrawX + road.Element->Width / 2, road.DrawY + road.Element->Height / 2};
    if (on.X < 40 || on.X > 740 || on.Y < 80 || on.Y > 400) continue;
    ClickAt(on.X, on.Y);
    pressed = true;
  }
  ASSERT_TRUE(pressed) << "a road piece on screen";
  EXPECT_TRUE(RunUntil([&] { return Me().MapX != from.X || Me().MapY != from.Y; }, 100)) << "the role walks the road";
  Stopped(testkit::kDemoCityScene);
  hud::TTimeEffectStatusForm* strip = hud::TimeEffectStatus();
  ASSERT_NE(strip, nullptr);
  const auto exitOf = [&](int32_t kind) -> widgets::TQo_GrBasic* {
    for (widgets::TQo_GrBasic* slot : strip->Slots)
      if (slot && slot->Tag == kind) return slot;
    return nullptr;
  };
  ASSERT_TRUE(RunUntil([&] { return exitOf(20) && exitOf(21) && exitOf(22); }, 50)) << "the city's exit icons";
  // The strip's own exit stands in its row; the map's exit stands on the
  // map's point, so it moves with the view; the third has no point in this
  // city and stays out of sight.
  Frames(1);
  EXPECT_EQ(exitOf(20)->GetScreenPos(), (TPoint{750, 480}));
  const TPoint view = world::CurrentViewOrigin();
  EXPECT_EQ(exitOf(21)->GetScreenPos(), (TPoint{551 - view.X, 439 - view.Y}));
  EXPECT_EQ(exitOf(21)->Visible, 1);
  EXPECT_EQ(exitOf(22)->Visible, 0);
  Click(*exitOf(21));
  ASSERT_TRUE(InScene(mkdata::kFirstSceneId)) << server_->TranscriptHex();
  ExpectLiveScene("exit_out_of_city");
}

// The server moves the role (group 12 with his own id): within the scene,
// into another, and to a scene whose map the data lacks, which is refused
// with a notice and a log line while the role stays where he is.
TEST_F(ProgramExits, TheServerMovesTheRoleWithinTheSceneIntoAnotherAndNotIntoAnUnknownOne) {
  Enter();
  ASSERT_FALSE(HasFatalFailure());
  const TPoint spot{mkdata::kFirstSceneArrival.X - 200, mkdata::kFirstSceneArrival.Y};
  ServerMoves(mkdata::kFirstSceneId, spot);
  ASSERT_TRUE(RunUntil([&] { return Me().MapX == spot.X && Me().MapY == spot.Y; }, 400)) << server_->TranscriptHex();
  ASSERT_TRUE(InScene(mkdata::kFirstSceneId));
  ExpectRoleWalks();

  ServerMoves(mkdata::kSecondSceneId, {300, 400});
  ASSERT_TRUE(InScene(mkdata::kSecondSceneId)) << server_->TranscriptHex();
  EXPECT_EQ((TPoint{Me().MapX, Me().MapY}), (TPoint{300, 400}));
  ExpectRoleWalks();

  Stopped(mkdata::kSecondSceneId);
  testkit::LogCapture log;
  const size_t ready = SentBodies(net::MsgSceneChange, 1).size();
  const TPoint before{Me().MapX, Me().MapY};
  ServerMoves(12345, {100, 100});
  ASSERT_TRUE(RunUntil([&] { return NoticeShown("無法進入該場景"); }, 200));
  EXPECT_EQ(Me().SceneNo, mkdata::kSecondSceneId);
  EXPECT_EQ((TPoint{Me().MapX, Me().MapY}), before);
  EXPECT_EQ(SentBodies(net::MsgSceneChange, 1).size(), ready) << "no arrival told";
  EXPECT_EQ(form_->Ctrl().RecvHold, 0);
  EXPECT_EQ(std::count_if(log.Lines().begin(), log.Lines().end(),
                          [](const std::string& line) {
                            return line.find("scene change to scene 12345 refused: no map for it") != std::string::npos;
                          }),
            1);
  ExpectLiveScene("exit_teleported");
}

// A film that ended in scene state 2 leaves the screen frozen on its still
// picture; the server's scene change that follows ends the freeze, and the
// new scene is drawn and walked.
TEST_F(ProgramExits, AMoveIntoAnotherSceneEndsTheStillPictureAFilmLeft) {
  Enter();
  ASSERT_FALSE(HasFatalFailure());
  form_->Ctrl().SceneState = 2;
  form_->FrozenScreen = 1;
  ServerMoves(mkdata::kSecondSceneId, {300, 400});
  ASSERT_TRUE(InScene(mkdata::kSecondSceneId)) << server_->TranscriptHex();
  EXPECT_EQ(form_->FrozenScreen, 0);
  EXPECT_EQ(form_->Ctrl().SceneState, 0);
  ExpectRoleWalks();
}

// 登出遊戲 in the system window asks, then leaves for the server list; the
// same account logs in again and the role made before enters the first
// scene.
TEST_F(ProgramExits, LoggingOutLeadsToTheServerListAndTheRoleEntersAgain) {
  const testkit::DemoRoleMemory role = testkit::NewDemoRoleMemory();
  testkit::LoopbackScript script = testkit::DemoLoginScript(role, testkit::DemoAccount(), hand_);
  // Once the world's messages are all sent (a logout then leaves none for
  // the next connection), the server waits for the logout's 23/54: the
  // world entry sent one of its own before.
  auto worldSent = std::make_shared<testkit::ServerHand>(BodyPattern(net::MsgItem, 54));
  script.Converse(worldSent).Close();
  auto second = std::make_shared<testkit::ServerHand>();
  testkit::DemoOptions again;
  again.Beside = second;
  testkit::DemoReconnectSteps(script, again, role);
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(Settled());
  ASSERT_TRUE(RunUntil([&] { return worldSent->Heard; }, 2000));
  AwaitNoticeClosed();
  // What a script chose in this session, music and home zone kinds, does
  // not outlive it.
  events::TEventManage* events = events::EventManage();
  ASSERT_NE(events, nullptr);
  events->MusicOverride = "BGM0017";
  events->ZoneKinds[0] = 5;
  LogOutAndEnterAgain();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(events->MusicOverride, "");
  EXPECT_EQ(events->ZoneKinds[0], 0);
  // The last login's gold and herb do not lie there before the server lays
  // them again.
  EXPECT_EQ(items::CurrentItems()->Ground.Count, 0);
  hand_ = second;
  ExpectLiveScene("exit_logged_in_again");
}

// The small map's activity and forum buttons flash on this session's news:
// entering again after a logout they stand still until the next server says
// there is news, and then flash again.
TEST_F(ProgramExits, TheMapFramesNewsFlashesEndWithTheSession) {
  const testkit::DemoRoleMemory role = testkit::NewDemoRoleMemory();
  testkit::LoopbackScript script = testkit::DemoLoginScript(role, testkit::DemoAccount(), hand_);
  script.Converse(std::make_shared<testkit::ServerHand>(BodyPattern(net::MsgItem, 54))).Close();
  testkit::DemoReconnectSteps(script, {}, role);
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  navigation::Tqo_MapFrame* frame = navigation::Navigation()->WorldFrame();
  ASSERT_NE(frame, nullptr);
  widgets::TQo_FixedButton& activity = *frame->FunctionButtons[2];
  widgets::TQo_FixedButton& forum = *frame->FunctionButtons[3];
  const TPoint activityAt{activity.X, activity.Y}, forumAt{forum.X, forum.Y};
  ASSERT_TRUE(RunUntil([&] { return activity.Animating && forum.Animating; }, 2000)) << server_->TranscriptHex();
  AwaitNoticeClosed();
  LogOutAndEnterAgain();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_FALSE(activity.Animating) << "the last login's running activity";
  EXPECT_FALSE(forum.Animating) << "the last login's forum news";
  EXPECT_EQ((TPoint{activity.X, activity.Y}), activityAt);
  EXPECT_EQ((TPoint{forum.X, forum.Y}), forumAt);
  EXPECT_TRUE(RunUntil([&] { return activity.Animating && forum.Animating; }, 2000))
      << "this login's news flashes anew\n"
      << server_->TranscriptHex();
}

// A stack moved in the bag before the logout lies where it went when the
// role enters again: the world's bag list is the bag the server keeps.
TEST_F(ProgramExits, TheBagListedAfterALoginAgainIsAsTheRoleLeftIt) {
  const testkit::DemoRoleMemory role = testkit::NewDemoRoleMemory();
  testkit::LoopbackScript script = testkit::DemoLoginScript(role);
  // The first connection lasts until the logout's 23/54, after the move;
  // the client closes it.
  script.Await(BodyPattern(net::MsgItem, 10).Size(5)).Await(BodyPattern(net::MsgItem, 54));
  testkit::DemoReconnectSteps(script, {}, role);
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  items::TQo_EquipForm2* bag = OpenRoleWindowAfterTheWorldSteps();
  ASSERT_NE(bag, nullptr);
  constexpr uint8_t kMovedTo = 2;
  Drag(Centre(bag->Slot(testkit::kDemoPotionSlot)), Centre(bag->Slot(kMovedTo)));
  ASSERT_TRUE(RunUntil([&] { return Me().Bag[kMovedTo].ItemId == mkdata::kDemoPotionId; }, 200))
      << server_->TranscriptHex();
  items::ToggleRoleWindow();
  Frames(2);
  LogOutAndEnterAgain();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return Me().Bag[kMovedTo].Count == testkit::kDemoPotionCount; }, 2000))
      << server_->TranscriptHex();
  EXPECT_EQ(Me().Bag[testkit::kDemoPotionSlot].ItemId, 0);
}

// 離開遊戲 in the system window asks, then ends the program's frames.
TEST_F(ProgramExits, QuittingEndsTheProgram) {
  Enter();
  ASSERT_FALSE(HasFatalFailure());
  AwaitNoticeClosed();
  ConfirmSystemFunction(hud::TQo_SystemForm::kQuit);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(RunUntil([this] { return form_->Loop().StopRequested(); }, 800)) << server_->TranscriptHex();
  EXPECT_TRUE(Sent(ItemBody(54)));
}

}  // namespace
