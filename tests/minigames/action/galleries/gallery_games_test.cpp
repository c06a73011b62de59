// The two shooting galleries, the robots and the hunt, on the virtual clock
// and a fixed seed: how each game is decided and reported once, the walk's
// snap to the line y 300, the charge's end, the shake per attacker, the
// right button, and nothing after the leave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "action_fixture.h"
#include "minigames/action/galleries/hunter_game.h"
#include "minigames/action/galleries/robot_game.h"
#include "testkit/bytes.h"

namespace minigames {
namespace {

using testkit::Bytes;

// The typed tests reach both galleries through one set of names, so each name here needs a twin in
// HuntGame, or the shared tests no longer compile for both.
struct RobotGame {
  using Game = robot::TSport_Robot;
  using Figure = robot::TRobot_role;
  static constexpr uint8_t kId = robot::kGameId;
  static constexpr TPoint kCharge = robot::kChargePoint;
  // Counted in steps of 30 ms from the moment the outcome holds: 49 steps send nothing and the
  // fiftieth sends the result.
  static constexpr int32_t kFinishSteps = 50;
  static constexpr int32_t kPlainKind = 0;
  // The value of the game's FrameCounter at which the slot of a figure shot down is emptied.
  static constexpr int32_t kWreckSteps = 50;
  static auto& Figures(Game& game) { return game.Robots; }
  // The two figure types keep this flag under different names, Destroyed here and Dead in the
  // hunt, and Down hides the difference.
  static bool Down(const Figure& f) { return f.Destroyed != 0; }
  static void Register(TSportManage& manager) { robot::Register(manager); }
};

struct HuntGame {
  using Game = hunter::TSport_Hunter;
  using Figure = hunter::THunter_role;
  static constexpr uint8_t kId = hunter::kGameId;
  static constexpr TPoint kCharge = hunter::kChargePoint;
  static constexpr int32_t kFinishSteps = 100;
  static constexpr int32_t kPlainKind = 0;
  static constexpr int32_t kWreckSteps = 150;
  static auto& Figures(Game& game) { return game.Animals; }
  static bool Down(const Figure& f) { return f.Dead != 0; }
  static void Register(TSportManage& manager) { hunter::Register(manager); }
};

// The constructor leaves the game waiting behind the start window, and a test calls Started to set
// it going. Figure slots are used from 1, so First reads slot 1 and is valid only while that slot
// is filled.
template <typename G>
class GalleryTest : public ActionFixture {
 protected:
  using Game = typename G::Game;
  using Figure = typename G::Figure;
  GalleryTest() {
    G::Register(manager_);
    StartGame(net::MiniGameStart{G::kId, robot::kFirstStage, 0, 0}.Encode());
  }
  // The game is looked up on each call, so a test that ends one game and starts another gets the
  // new one.
  Game& TheGame() { return *dynamic_cast<Game*>(manager_.Game(G::kId)); }
  // Start pressed: the first figure comes on.
  Game& Started() {
    start_.ButtonClicked(KP_GameStartForm::kStartTag);
    Game& game = TheGame();
    EXPECT_TRUE(game.Started);
    EXPECT_NE(G::Figures(game)[1], nullptr);
    return game;
  }
  Figure& First() { return *G::Figures(TheGame())[1]; }
  // A figure standing at (x, y) with its target there too.
  static void StandAt(Figure& f, int32_t x, int32_t y) {
    // Map, screen and target agree and Arrived is set, so the figure has no walk left to finish
    // and the next step decides what it does.
    f.MapX = f.ScreenX = f.TargetX = x;
    f.MapY = f.ScreenY = f.TargetY = y;
    f.Arrived = 1;
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      clock_.Advance(30);
      manager_.Update();
    }
  }
};

using Galleries = ::testing::Types<RobotGame, HuntGame>;
TYPED_TEST_SUITE(GalleryTest, Galleries);

// In these rows the last byte of the report follows the clock alone: it is 1 when TimeLeft is 0,
// even with no lives left, and 0 while time remains, even with fifty kills.
TYPED_TEST(GalleryTest, TheOutcomeAndItsOneReport) {
  struct Case {
    const char* Name;
    int32_t Kills, Lives, TimeLeft;
    uint8_t Result;
  };
  for (const Case& c :
       {Case{"the fiftieth kill with time left", 50, 3, 12, 0}, Case{"the clock run out with lives left", 10, 2, 0, 1},
        Case{"the last life lost", 10, 0, 12, 0}, Case{"the last life lost as the clock runs out", 10, 0, 0, 1}}) {
    // Each row needs a game of its own, because a game that has sent its result sends no other.
    this->manager_.EndGame();
    TypeParam::Register(this->manager_);
    this->StartGame(net::MiniGameStart{TypeParam::kId, robot::kFirstStage, 0, 0}.Encode());
    auto& game = this->Started();
    // Messages from the start are taken out here, so the checks below see only the result.
    this->Taken();
    game.Kills = c.Kills;
    game.Lives = c.Lives;
    game.TimeLeft = c.TimeLeft;
    this->Step(TypeParam::kFinishSteps - 1);
    EXPECT_TRUE(this->Taken().empty()) << c.Name;
    EXPECT_EQ(game.TimeLeft, c.TimeLeft) << "the clock stops once decided: " << c.Name;
    this->Step();
    EXPECT_EQ(this->Taken(), std::vector<std::string>{Bytes({57, 1, c.Result})}) << c.Name;
    this->Step(200);
    EXPECT_TRUE(this->Taken().empty()) << "reported once: " << c.Name;
  }
}

// With one walk left, a figure that has arrived turns to the attack in a single step: its target
// becomes the charge point and the shaking begins at once.
TYPED_TEST(GalleryTest, AChargeEndsAtTheFrontAndEachAttackerShakesOnce) {
  auto& game = this->Started();
  auto& f = this->First();
  this->StandAt(f, 200, 400);
  f.WalksBeforeAttack = 1;
  this->Step();
  EXPECT_EQ(f.Attacking, 1);
  EXPECT_EQ((TPoint{f.TargetX, f.TargetY}), TypeParam::kCharge);
  EXPECT_EQ(game.Shaking, 1);
  // The bound of 400 frames makes a figure that never arrives fail the next check instead of
  // hanging the test.
  for (int i = 0; i < 400 && !f.AtTarget(); ++i) this->Frame();
  EXPECT_EQ((TPoint{f.MapX, f.MapY}), TypeParam::kCharge);
  // Two attackers at the front: two steps of the shake in one frame.
  auto& figures = TypeParam::Figures(game);
  figures[2] = std::make_unique<typename TypeParam::Figure>();
  auto& second = *figures[2];
  second.Attacking = 1;
  this->StandAt(second, TypeParam::kCharge.X, TypeParam::kCharge.Y);
  // Spawned is raised to cover the hand-made figure in slot 2, but never lowered if more have come
  // on already.
  game.Spawned = std::max(game.Spawned, 2);
  this->Frame();
  const uint8_t before = game.Shake.Step;
  this->Step();
  // The shake runs through steps 0 to 6 and wraps, so two attackers take it from 6 to 1.
  EXPECT_EQ(game.Shake.Step, (before + 2) % 7);
}

// The target is moved to the line along with the figure. If only MapY were held at 300, a target
// still at 200 would leave the walk unfinished.
TYPED_TEST(GalleryTest, AWanderingTargetAboveTheLineEndsOnIt) {
  this->Started();
  auto& f = this->First();
  f.KindIndex = TypeParam::kPlainKind;
  this->StandAt(f, 300, 500);
  f.TargetY = 200;
  f.Arrived = 0;
  // The way walked is worked out from the time since StepStamp, so it is set before the clock
  // moves. At the robot's 0.1 pixels a millisecond, 5000 ms would cover 500 pixels, more than the
  // 300 to the target.
  f.StepStamp = this->clock_.TickCount();
  this->clock_.Advance(5000);
  f.MoveStep();
  EXPECT_EQ(f.MapY, 300);
  EXPECT_EQ(f.TargetY, 300);
  EXPECT_EQ(f.Arrived, 1);
}

// Button 0 is the left one and 1 the right. UnderPointer decides a hit, not the click's
// coordinates, which are only kept as the place of the shot.
TYPED_TEST(GalleryTest, TheRightButtonNeverShootsAndALeftClickHitsWhatThePointerIsOn) {
  auto& game = this->Started();
  auto& f = this->First();
  const int32_t hp = f.Hp;
  f.UnderPointer = 1;
  this->manager_.MouseDown(1, 0, 10, 10);
  EXPECT_EQ(f.Hp, hp);
  this->manager_.MouseDown(0, 0, 10, 10);
  EXPECT_EQ(f.Hp, hp - 50);
  EXPECT_EQ((TPoint{game.ShotX, game.ShotY}), (TPoint{10, 10}));
  f.UnderPointer = 0;
  this->manager_.MouseDown(0, 0, 600, 10);
  EXPECT_EQ(f.Hp, hp - 50) << "a shot beside it";
}

TYPED_TEST(GalleryTest, AFigureShotDownScoresForItsKindAndItsSlotEmptiesLater) {
  auto& game = this->Started();
  auto& f = this->First();
  f.KindIndex = TypeParam::kPlainKind;
  // One shot takes 50 points, so this figure falls to a single click.
  f.Hp = f.MaxHp = 50;
  f.UnderPointer = 1;
  this->manager_.MouseDown(0, 0, 10, 10);
  this->Frame();
  EXPECT_TRUE(TypeParam::Down(f));
  EXPECT_EQ(game.Kills, 1);
  EXPECT_EQ(game.KindKills[0], 1);
  EXPECT_EQ(game.Score, 5);
  auto& figures = TypeParam::Figures(game);
  // The frame counter reached 1 at the shot's step.
  while (game.FrameCounter < TypeParam::kWreckSteps - 1) this->Frame();
  // The robots' slot is still filled at count 49 and empty at 50, the hunt's at 149 and 150.
  // Emptying it destroys the figure, so f must not be used after that.
  EXPECT_NE(figures[1], nullptr);
  this->Frame();
  EXPECT_EQ(figures[1], nullptr);
  EXPECT_EQ(game.Kills, 1);
}

TYPED_TEST(GalleryTest, AfterTheLeaveNothingScoresAndNoResultFollows) {
  auto& game = this->Started();
  this->Taken();
  game.Leave();
  EXPECT_EQ(this->Taken(), std::vector<std::string>{Bytes({57, 1, 0})});
  auto& f = this->First();
  f.UnderPointer = 1;
  const int32_t hp = f.Hp;
  this->manager_.MouseDown(0, 0, 10, 10);
  EXPECT_EQ(f.Hp, hp);
  // Fifty kills would decide a running game, and 300 frames are well past either game's
  // kFinishSteps, so silence here means the leave has ended it.
  game.Kills = 50;
  this->Frames(300);
  EXPECT_TRUE(this->Taken().empty());
  EXPECT_EQ(game.Kills, 50);
}

using WalkTest = GalleryTest<RobotGame>;

// The figures are made without a game, since MoveStep needs only their own fields and the clock.
TEST_F(WalkTest, ARobotSnapsOnlyOnArrivalAndAHuntedCreatureOnCrossingTheLine) {
  robot::TRobot_role robot;
  robot.MapX = robot.TargetX = 100;
  robot.MapY = 400;
  robot.TargetY = 200;
  robot.StepStamp = clock_.TickCount();
  clock_.Advance(50);
  robot.MoveStep();
  EXPECT_EQ(robot.MapY, 395) << "0.1 pixels a millisecond";
  struct Case {
    int32_t KindIndex;
    int32_t Y;
  };
  // Kind 17036 may stand above the line.
  for (const Case& c : {Case{0, 300}, Case{4, 297}}) {
    hunter::THunter_role animal;
    animal.KindIndex = c.KindIndex;
    animal.MapX = animal.TargetX = 100;
    animal.MapY = 302;
    animal.TargetY = 200;
    animal.StepStamp = clock_.TickCount();
    // Both creatures start 2 pixels below the line. Kind index 0 is held at 300, while index 4
    // walks 5 pixels in 36 ms, from 302 to 297, and is not stopped.
    clock_.Advance(c.KindIndex == 0 ? 50 : 36);
    animal.MoveStep();
    EXPECT_EQ(animal.MapY, c.Y) << c.KindIndex;
  }
}

}  // namespace
}  // namespace minigames
