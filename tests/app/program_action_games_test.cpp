// The action games over the loopback demo (--minigame ID), each as a player
// meets it: the start window over the cleared screen, play by clicks, drags
// and keys, the result the game reports and the demo's end (57/2), which
// gives the main screen back. The pipes are laid until the water runs out;
// an ice cream is built and served; a robot is shot; the brawl's figure
// walks, strikes and ducks, and "Q" reports. The hunt, the sheep, the bombs
// and the telescope start, show and are left.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/service.h"
#include "chat/input_bar.h"
#include "demo/demo_minigames.h"
#include "minigames/action/catching/clutch_sheep_game.h"
#include "minigames/action/galleries/hunter_game.h"
#include "minigames/action/galleries/kboom_game.h"
#include "minigames/action/galleries/robot_game.h"
#include "minigames/action/ice_cream/ice_cream_game.h"
#include "minigames/action/puzzles/water_man_game.h"
#include "minigames/action/striking/scotd_game.h"
#include "minigames/action/striking/sheep_dream_game.h"
#include "minigames/action/telescope_view.h"
#include "minigames/framework/game_explain.h"
#include "minigames/framework/game_start_form.h"
#include "minigames/minigame_seams.h"
#include "program_fixture.h"
#include "seams/shell.h"
#include "testkit/bytes.h"
#include "widgets/text/editor.h"

namespace {

using testkit::Bytes;

constexpr std::string_view kMainScreen[] = {"TQo_InputBar", "TWY_MainBtnForm", "TQo_MainStatus", "TTalkMsgForm"};

class ProgramActionGame : public app_tests::ProgramFixture {
 protected:
  static bool Shown(std::string_view window) { return base::Service<seams::MainForm>().WindowShown(window); }
  static minigames::TSportGame* Game(uint8_t id) {
    minigames::TMiniGameServices* games = minigames::MiniGameServices();
    return games ? games->Manager.Game(id) : nullptr;
  }
  template <typename G>
  static G* GameAs(uint8_t id) {
    return dynamic_cast<G*>(Game(id));
  }
  // The demo world with the game's start window up over the cleared screen.
  minigames::KP_GameStartForm* Enter(uint8_t id, bool startWindow = true) {
    testkit::DemoOptions options;
    options.MiniGame = id;
    EnterDemoWorld(testkit::DemoServerScript(options));
    if (HasFatalFailure()) return nullptr;
    minigames::KP_GameStartForm* start = minigames::GameStartForm();
    EXPECT_NE(start, nullptr);
    EXPECT_TRUE(RunUntil([&] { return Game(id) != nullptr; }, 4000)) << server_->TranscriptHex();
    EXPECT_TRUE(TransitionOver());
    for (std::string_view window : kMainScreen) EXPECT_FALSE(Shown(window)) << window;
    AwaitNoticeClosed();
    Frames(2);
    if (start) {
      EXPECT_EQ(start->Visible != 0, startWindow);
    }
    return start;
  }
  // The game's result went out and the demo's end gave the screen back.
  void ExpectEnded(uint8_t id, const std::vector<std::string>& results) {
    ASSERT_TRUE(RunUntil([&] { return Game(id) == nullptr; }, 600)) << server_->TranscriptHex();
    Frames(3);  // a second result sent in the same frame reaches the server too
    EXPECT_EQ(SentBodies(57, 1), results);
    for (std::string_view window : kMainScreen) EXPECT_TRUE(Shown(window)) << window;
    EXPECT_FALSE(minigames::MiniGameServices()->MiniGameRunning());
  }
  // The start window alone: the weather of the scene behind it falls
  // differently from run to run.
  std::string StartAgainstGolden(const std::string& name, const minigames::KP_GameStartForm& start) {
    return AreaAgainstGolden(name, {start.X, start.Y, start.X + start.W, start.Y + start.H});
  }
  uint16_t Pixel(int32_t x, int32_t y) {
    const auto& screen = backend_.Headless();
    return screen.Frame()[static_cast<size_t>(y * screen.Width() + x)];
  }
  void MoveTo(int32_t x, int32_t y) {
    platform::InputEvent move;
    move.X = x, move.Y = y;
    Push(move, {platform::InputKind::MouseMove});
  }
  void PressAt(int32_t x, int32_t y) {
    platform::InputEvent press;
    press.X = x, press.Y = y;
    Push(press, {platform::InputKind::MouseDown, platform::InputKind::MouseUp});
  }
  // The pointer on the figure as it is drawn next: where its last two frames
  // carry it, tried from its feet up.
  bool PointAtFigure(actors::THuman& figure) {
    for (int32_t dy : {-30, -20, -40, -10, -50}) {
      const TPoint before{figure.ScreenX, figure.ScreenY};
      Frames(1);
      const TPoint next{2 * figure.ScreenX - before.X, 2 * figure.ScreenY - before.Y};
      MoveTo(next.X, next.Y + dy);
      if (figure.UnderPointer) return true;
    }
    return false;
  }
};

TEST_F(ProgramActionGame, PipeWaterLaysTheQueuedPiecesUntilTheWaterRunsOut) {
  using namespace minigames::waterman;
  minigames::KP_GameStartForm* start = Enter(kGameId);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ((TRect{start->X, start->Y, start->X + start->W, start->Y + start->H}), (TRect{206, 59, 594, 541}));
  EXPECT_EQ(StartAgainstGolden("minigame_water_start", *start), "");
  Click(*start->StartButton);
  TWaterManForm* form = WaterManForm();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->Visible);
  TSportWaterMan& game = *GameAs<TSportWaterMan>(kGameId);
  ASSERT_TRUE(RunUntil([&] { return game.State == kRunning; }, 300));
  // The route: down the right column, then along the bottom row to the exit.
  struct Lay {
    int32_t Row, Column, Type;
  };
  std::vector<Lay> route;
  for (int32_t row = 0; row < 7; ++row) route.push_back({row, 7, 10});
  route.push_back({7, 7, 7});
  for (int32_t column = 6; column >= 0; --column) route.push_back({7, column, 11});
  for (size_t k = 0; k < route.size(); ++k) {
    const Lay& lay = route[k];
    game.Queue[kNextSlot] = lay.Type;
    const int32_t next = game.Queue[3];
    const TRect cell = game.CellRect(lay.Row, lay.Column);
    ClickAt(cell.Left + 22, cell.Top + 22);
    EXPECT_EQ(game.Board[lay.Row][lay.Column], lay.Type) << k;
    EXPECT_EQ(game.Queue[kNextSlot], next) << "the queue moves on: " << k;
    if (k == 9) {
      EXPECT_EQ(AreaAgainstGolden("minigame_water_flow", {form->X, form->Y, form->X + form->W, form->Y + form->H}), "")
          << "the water in the laid pipes";
    }
  }
  ASSERT_TRUE(RunUntil([&] { return game.State == kWon; }, 10));
  ExpectEnded(kGameId, {Bytes({57, 1, 1})});
  EXPECT_FALSE(form->Visible);
}

TEST_F(ProgramActionGame, AnIceCreamIsBuiltAtTheStationsAndServed) {
  using namespace minigames::icecream;
  minigames::KP_GameStartForm* start = Enter(kGameId);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ((TPoint{start->X, start->Y}), (TPoint{206, 59}));
  EXPECT_EQ(StartAgainstGolden("minigame_icecream_start", *start), "");
  Click(*start->StartButton);
  TIceCreamGameForm* form = IceCreamGameForm();
  ASSERT_NE(form, nullptr);
  TIceCreamGame& game = *GameAs<TIceCreamGame>(kGameId);
  ASSERT_TRUE(RunUntil([&] { return game.State == kOpen; }, 300));
  TNPC* customer = nullptr;
  ASSERT_TRUE(RunUntil(
      [&] {
        for (int32_t n = 1; n <= kCustomers && !customer; ++n) {
          TNPC& c = *game.CustomersMgr.Customers[static_cast<size_t>(n)];
          if (c.State == kWaiting && c.Servable == -1) customer = &c;
        }
        return customer != nullptr;
      },
      400));
  // The counter: the customers come and order at random.
  EXPECT_EQ(AreaAgainstGolden("minigame_icecream_open", {0, 300, 800, 600}), "");
  // The order, station by station: the cone, then each scoop and its topping.
  const TIceCream order = customer->Order.Pattern.Values;
  const auto use = [&](int32_t kind) {
    const TMaterial& m = game.Stations.Stations[static_cast<size_t>(kind)];
    ClickAt(m.Box.X + m.Box.W / 2, m.Box.Y + m.Box.H / 2);
  };
  use(kConeStation);
  for (int32_t layer = 1; layer <= 3 && order[Scoop(layer)] != 0; ++layer) {
    use(order[Scoop(layer)] + 1);
    if (order[Jam(layer)]) use(kJam);
    if (order[Candy(layer)]) use(kCandy);
  }
  ASSERT_EQ(game.Model.Values, order);
  const int32_t total = game.Model.Total;
  EXPECT_GT(total, 0);
  Drag({418, 520}, {customer->X + customer->W / 2, customer->Y + customer->H / 2});
  EXPECT_EQ(customer->State, kHappy);
  EXPECT_EQ(game.Score, total);
  // Leaving reports twice, as the shop always has.
  Click(*form->ExitButton);
  ExpectEnded(kGameId, {Bytes({57, 1, 0}), Bytes({57, 1, 0})});
  EXPECT_FALSE(form->Visible);
}

TEST_F(ProgramActionGame, ARobotIsShotWhereItWasLastDrawn) {
  using namespace minigames::robot;
  minigames::KP_GameStartForm* start = Enter(kGameId);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ((TPoint{start->X, start->Y}), (TPoint{206, 59}));
  EXPECT_EQ(StartAgainstGolden("minigame_robot_start", *start), "");
  Click(*start->StartButton);
  TSport_Robot& game = *GameAs<TSport_Robot>(kGameId);
  ASSERT_TRUE(game.Started);
  Frames(20);
  ASSERT_NE(game.Robots[1], nullptr);
  TRobot_role& robot = *game.Robots[1];
  ASSERT_TRUE(PointAtFigure(robot)) << "robot at " << robot.ScreenX << "," << robot.ScreenY;
  const int32_t hp = robot.Hp;
  PressAt(robot.ScreenX, robot.ScreenY - 30);
  EXPECT_EQ(robot.Hp, hp - 50);
  EXPECT_EQ(game.Muzzle, 1);
  EXPECT_EQ(FrameAgainstGolden("minigame_robot_play"), "");
  ASSERT_TRUE(minigames::GameExplain()->Visible);
  Click(*minigames::GameExplain()->ExitButton);
  ExpectEnded(kGameId, {Bytes({57, 1, 0})});
}

TEST_F(ProgramActionGame, TheBrawlsFigureWalksStrikesAndDucksByTheKeys) {
  using namespace minigames::scotd;
  minigames::KP_GameStartForm* start = Enter(kGameId);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ((TPoint{start->X, start->Y}), (TPoint{215, 50})) << "kept on the screen";
  EXPECT_EQ(StartAgainstGolden("minigame_brawl_start", *start), "");
  Click(*start->StartButton);
  TSport_scotd& game = *GameAs<TSport_scotd>(kGameId);
  ASSERT_TRUE(game.Started);
  EXPECT_EQ(game.Hearts, 5) << "the demo's byte 0";
  TScotd_role& me = *game.Player;
  const int32_t x = me.MapX;
  Key(platform::VK_RIGHT);
  Frames(6);
  EXPECT_EQ(me.MapX, x + 60) << "five steps of 12";
  // A space is a strike and a typed character: with the chat bar still
  // taking what is typed, the strike empties it, then the space arrives.
  chat::TQo_InputBar* bar = chat::InputBar();
  ASSERT_NE(bar, nullptr);
  form_->InputDevice().SetFocus(bar->TextEditor);
  Type("ab");
  Frames(1);
  EXPECT_EQ(bar->TextEditor->Text, "ab");
  Press(platform::VK_SPACE);
  Type(" ");
  Frames(1);
  EXPECT_EQ(me.Attacking, 1);
  EXPECT_EQ(bar->TextEditor->Text, " ");
  // An enemy on the figure: no harm while it ducks. No other drops in, and
  // this one waits far off until it is put there.
  ASSERT_TRUE(RunUntil([&] { return game.Enemies[1] != nullptr && !game.Enemies[1]->Jumping; }, 200));
  game.EnemyCount = kEnemies;
  TScotd_role& enemy = *game.Enemies[1];
  enemy.MapX = me.MapX + 400;
  ASSERT_TRUE(RunUntil([&] { return !me.Hurt && !me.Attacking; }, 200));
  const int32_t hearts = game.Hearts;
  Key(platform::VK_DOWN);
  ASSERT_TRUE(me.Ducking());
  const auto onTheFigure = [&] {
    enemy.MapX = me.MapX;
    enemy.MapY = me.MapY;
    enemy.Jumping = 0;
  };
  onTheFigure();
  Frames(1);
  EXPECT_EQ(game.Hearts, hearts);
  EXPECT_EQ(FrameAgainstGolden("minigame_brawl_play"), "");
  me.ActionRow = 6;
  onTheFigure();
  Frames(1);
  EXPECT_EQ(game.Hearts, hearts - 1) << "touched standing";
  Key('Q');
  ExpectEnded(kGameId, {Bytes({57, 1, 0})});
}

// The sheep's dream as the player sees it: a dream drawn as a nightmare (red)
// is struck for a point, one drawn as a good dream (green) costs a life.
TEST_F(ProgramActionGame, ADreamDrawnAsANightmareIsTheOneToStrike) {
  using namespace minigames::sheepdream;
  minigames::KP_GameStartForm* start = Enter(kGameId);
  ASSERT_NE(start, nullptr);
  Click(*start->StartButton);
  Tsport_SheepDream& game = *GameAs<Tsport_SheepDream>(kGameId);
  ASSERT_TRUE(game.Started);
  constexpr TPoint kCloud{345, 300};  // within the dream and the hammer's reach
  MoveTo(kCloud.X, kCloud.Y);
  for (int32_t type = 0; type < 6; ++type) {
    game.DreamType = type;
    game.CycleStep = 0;
    game.Struck = false;
    game.Rise = 0;
    game.HammerStep = 11;
    Frames(1);
    const uint16_t p = Pixel(kCloud.X, kCloud.Y);
    const int32_t red = (p >> 11) << 3, green = ((p >> 5) & 63) << 2;
    ASSERT_NE(red, green) << "type " << type << ": no dream drawn at the point";
    const bool drawnAsNightmare = red > green;
    const int32_t score = game.Score, lives = game.Lives;
    PressAt(kCloud.X, kCloud.Y);
    EXPECT_TRUE(game.Struck) << "type " << type;
    if (drawnAsNightmare) {
      EXPECT_EQ(game.Score, score + 1) << "type " << type << " looks a nightmare";
      EXPECT_EQ(game.Lives, lives) << "type " << type << " looks a nightmare";
    } else {
      EXPECT_EQ(game.Score, score) << "type " << type << " looks a good dream";
      EXPECT_EQ(game.Lives, lives - 1) << "type " << type << " looks a good dream";
    }
    game.Lives = 3;
  }
  Click(*minigames::GameExplain()->ExitButton);
  ExpectEnded(kGameId, {Bytes({57, 1, 0})});
}

// The other games as the demo starts them: where the start window stands,
// the play, and the way out.
struct ShownGame {
  const char* Name;
  uint8_t Id;
  TPoint StartWindow;  // {-1, -1}: none
  TRect Play;          // what the game covers of the screen
};
// By name: gtest would print the raw bytes, padding and all.
void PrintTo(const ShownGame& game, std::ostream* out) { *out << game.Name; }

constexpr TRect kWholeScreen{0, 0, 800, 600};

class ProgramShownGame : public ProgramActionGame, public ::testing::WithParamInterface<ShownGame> {};

TEST_P(ProgramShownGame, StartsShowsItsPlayAndIsLeft) {
  const ShownGame& g = GetParam();
  const bool startWindow = g.StartWindow.X >= 0;
  minigames::KP_GameStartForm* start = Enter(g.Id, startWindow);
  ASSERT_NE(start, nullptr);
  if (startWindow) {
    EXPECT_EQ((TPoint{start->X, start->Y}), g.StartWindow);
    EXPECT_EQ(StartAgainstGolden(std::string("minigame_") + g.Name + "_start", *start), "");
    Click(*start->StartButton);
    EXPECT_FALSE(start->Visible);
  }
  MoveTo(300, 250);
  Frames(40);
  EXPECT_EQ(AreaAgainstGolden(std::string("minigame_") + g.Name + "_play", g.Play), "");
  if (g.Id == minigames::telescope::kGameId) {
    // The cover's opening is round the pointer; beyond it the cover is dark.
    EXPECT_NE(Pixel(300, 250), Pixel(700, 500));
    MoveTo(600, 400);
    EXPECT_EQ(Pixel(300, 250), Pixel(700, 100)) << "the cover followed the pointer";
  }
  if (g.Id == minigames::clutchsheep::kGameId) {
    minigames::clutchsheep::TClutchsheepForm* form = minigames::clutchsheep::ClutchsheepForm();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->Visible);
    Click(*form->ExitButton);
  } else {
    ASSERT_NE(minigames::GameExplain(), nullptr);
    ASSERT_TRUE(minigames::GameExplain()->Visible);
    Click(*minigames::GameExplain()->ExitButton);
  }
  ExpectEnded(g.Id, {Bytes({57, 1, 0})});
}

INSTANTIATE_TEST_SUITE_P(Games, ProgramShownGame,
                         ::testing::Values(ShownGame{"hunt", 4, {235, 60}, kWholeScreen},
                                           // The weather falls beside the pens.
                                           ShownGame{"sheepcatch", 21, {235, 50}, {0, 0, 692, 600}},
                                           ShownGame{"bomb", 26, {206, 59}, kWholeScreen},
                                           ShownGame{"telescope", 24, {-1, -1}, kWholeScreen}),
                         [](const ::testing::TestParamInfo<ShownGame>& info) { return std::string(info.param.Name); });

// The exit button of the shared exit window stands where its game puts it
// once play has begun and the window framework has had its frames, and it
// takes the player out from there.
struct ExitPlace {
  const char* Name;
  uint8_t Id;
  TPoint At;
};
void PrintTo(const ExitPlace& place, std::ostream* out) { *out << place.Name; }

class ProgramExitPlace : public ProgramActionGame, public ::testing::WithParamInterface<ExitPlace> {};

TEST_P(ProgramExitPlace, TheExitButtonStandsAtItsGamesPlace) {
  const ExitPlace& g = GetParam();
  minigames::KP_GameStartForm* start = Enter(g.Id);
  ASSERT_NE(start, nullptr);
  Click(*start->StartButton);
  Frames(10);
  minigames::KP_GameExplain* explain = minigames::GameExplain();
  ASSERT_NE(explain, nullptr);
  ASSERT_TRUE(explain->Visible);
  const TRect button = explain->ExitButton->GetScreenRect();
  EXPECT_EQ((TPoint{button.Left, button.Top}), g.At);
  MoveTo(button.Left + 5, button.Top + 5);
  Frames(1);
  PressAt(button.Left + 5, button.Top + 5);
  ExpectEnded(g.Id, {Bytes({57, 1, 0})});
}

INSTANTIATE_TEST_SUITE_P(Games, ProgramExitPlace,
                         ::testing::Values(ExitPlace{"brawl", 2, {700, 20}}, ExitPlace{"mole", 3, {700, 500}},
                                           ExitPlace{"hunt", 4, {700, 40}}, ExitPlace{"dream", 5, {700, 500}},
                                           ExitPlace{"robot", 23, {700, 40}}),
                         [](const ::testing::TestParamInfo<ExitPlace>& info) { return std::string(info.param.Name); });

// A sheep taken up with the pointer follows it and is let go where the
// button comes up, over the pen of its colour: the release reaches it
// wherever on its picture the pointer lies.
TEST_F(ProgramActionGame, ASheepTakenUpIsLetGoInItsPen) {
  namespace sheep = minigames::clutchsheep;
  minigames::KP_GameStartForm* start = Enter(sheep::kGameId);
  ASSERT_NE(start, nullptr);
  Click(*start->StartButton);
  auto* game = GameAs<sheep::TSport_Clutchsheep>(sheep::kGameId);
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(RunUntil([&] { return game->State == sheep::kPlaying; }, 400));
  sheep::TClutchsheepForm* form = sheep::ClutchsheepForm();
  ASSERT_NE(form, nullptr);
  sheep::Tmaterial& s = *form->Sheep[1];
  platform::InputEvent event;
  bool taken = false;
  for (int32_t tries = 0; tries < 40 && !taken; ++tries) {
    const TRect r = s.GetScreenRect();
    event.X = r.Left + (tries % 8) * (r.Right - r.Left) / 8 + 4;
    event.Y = r.Top + (tries / 8) * (r.Bottom - r.Top) / 5 + 4;
    Push(event, {platform::InputKind::MouseMove, platform::InputKind::MouseDown});
    taken = s.Dragged != 0;
    if (!taken) Push(event, {platform::InputKind::MouseUp});
  }
  ASSERT_TRUE(taken) << "no point of the sheep took the press";
  event.X = 100 + sheep::kPenWidth * s.Kind + 70;
  event.Y = 480;
  Push(event, {platform::InputKind::MouseMove});
  Frames(2);
  Push(event, {platform::InputKind::MouseUp});
  Frames(2);
  EXPECT_EQ(s.Dragged, 0) << "the release let it go";
  EXPECT_EQ(s.Penned, 1);
}

}  // namespace
