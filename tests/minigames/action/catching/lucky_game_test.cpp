// Lucky catch on a virtual clock and a scripted random source: the catch
// box, the catcher following the pointer, the drops and their spacing, and
// the third bad object that ends the game at once with result 0, and the
// falling objects drawn over the hearts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "action_fixture.h"
#include "game_fixture.h"
#include "minigames/action/catching/lucky_game.h"
#include "testkit/bytes.h"

namespace minigames::lucky {
namespace {

using testkit::Bytes;

class LuckyTest : public GameFixture {
 protected:
  TLuckey& Start(uint16_t dropper = kDropperA) {
    Register(manager_);
    StartGame(net::MiniGameStart{kGameId, dropper, 0, 0}.Encode());
    auto* game = dynamic_cast<TLuckey*>(manager_.Game(kGameId));
    EXPECT_NE(game, nullptr);
    start_.Hide();
    return *game;
  }
  void Step(uint32_t ms = 30) {
    clock_.Advance(ms);
    manager_.Update();
  }
  void Play(TLuckey& game) {
    for (int i = 0; i < 6 && game.Seq.State != TCountdownSequence::kPlaying; ++i) Step(1000);
    ASSERT_EQ(game.Seq.State, TCountdownSequence::kPlaying);
  }
  // An object of the kind whose hot spot is (15, 30), at (x, y).
  static void Place(TTobj& o, int32_t kind, int32_t x, int32_t y) {
    o = TTobj{};
    o.Active = 1;
    o.Kind = kind;
    o.X = x, o.Y = y;
    o.HotX = 15, o.HotY = 30;
  }
};

// The catcher at (400, 550) holds x in (375, 425) and y in (470, 570).
TEST_F(LuckyTest, TheCatchBoxAtItsEdges) {
  struct Case {
    int32_t X, Y;
    bool Caught;
  };
  for (const Case& c : {Case{376, 500, true}, Case{375, 500, false}, Case{424, 500, true}, Case{425, 500, false},
                        Case{400, 471, true}, Case{400, 470, false}, Case{400, 569, true}, Case{400, 570, false}}) {
    TobjManage set;
    Place(set.Objects[3], kGood, c.X, c.Y);
    const TobjManage::TCatch caught = set.Catch(400, 550);
    EXPECT_EQ(caught.Good, c.Caught ? 1 : 0) << c.X << "," << c.Y;
    EXPECT_EQ(set.Objects[3].Active, c.Caught ? 0 : 1) << c.X << "," << c.Y;
  }
}

TEST_F(LuckyTest, TheCatcherFollowsThePointer) {
  struct Case {
    int32_t Pointer, X;
    uint8_t Row;
  };
  // Row 40 is the row before the step: the pointer on the catcher keeps it.
  for (const Case& c : {Case{400, 400, 40}, Case{409, 409, 12}, Case{391, 391, 12}, Case{410, 410, 6},
                        Case{300, 390, 2}, Case{700, 410, 6}}) {
    manager_.EndGame();
    TLuckey& game = Start();
    game.Catcher->ActionRow = 40;
    game.StepCatcher(c.Pointer);
    EXPECT_EQ(game.CatcherAt.X, c.X) << c.Pointer;
    EXPECT_EQ(game.Catcher->ActionRow, c.Row) << c.Pointer;
  }
}

TEST_F(LuckyTest, DropsFollowTheRandomAnswerAndTheSpacing) {
  LastDropX() = 0;
  TLuckey& game = Start();
  game.DropperAt.X = 300;
  // The first drop of the process is never held back.
  platform::ScriptRandom({2, 0, 3, 9});
  game.StepDrop();
  EXPECT_EQ(game.Objects.Objects[0].Active, 1);
  EXPECT_EQ(game.Objects.Objects[0].Kind, kGood);
  EXPECT_EQ(game.Objects.Objects[0].Y, 100);
  EXPECT_EQ(LastDropX(), 300);
  // Without a picture the object is 0 wide: the next drop needs any distance.
  game.StepDrop();
  EXPECT_EQ(game.Objects.Objects[1].Active, 0) << "no distance from the last drop";
  game.DropperAt.X = 307;
  game.StepDrop();
  EXPECT_EQ(game.Objects.Objects[1].Kind, kBad);
  game.DropperAt.X = 400;
  game.StepDrop();
  EXPECT_EQ(game.Objects.Objects[2].Active, 0) << "answers above 3 drop nothing";
  // With every slot falling one more is not dropped.
  for (TTobj& o : game.Objects.Objects) o.Active = 1, o.Y = 0;
  game.Objects.Spawn(400, 150, 10, 1, -1, kGood);
  for (const TTobj& o : game.Objects.Objects) EXPECT_EQ(o.Y, 0);
}

TEST_F(LuckyTest, TheThirdBadObjectEndsAtOnceWithResultZero) {
  TLuckey& game = Start();
  Play(game);
  game.Seq.Score = 30;
  for (int32_t k = 1; k <= 3; ++k) {
    Place(game.Objects.Objects[static_cast<size_t>(k)], kBad, game.CatcherAt.X, 480);
    Step();
    EXPECT_EQ(game.Seq.Lives, 3 - k);
  }
  EXPECT_EQ(game.Seq.State, TCountdownSequence::kOver) << "at once";
  EXPECT_EQ(game.Catcher->ActionRow, 27);
  EXPECT_FALSE(game.Seq.Won());
  manager_.Draw();
  clock_.Advance(3000);
  manager_.Draw();
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 1, 0})});
  Frames(50);
  EXPECT_TRUE(Taken().empty());
}

TEST_F(LuckyTest, ThirtyGoodObjectsWinAtTheEndOfTheTime) {
  TLuckey& game = Start();
  Play(game);
  for (int32_t k = 0; k < 30; ++k) {
    Place(game.Objects.Objects[50], kGood, game.CatcherAt.X, 480);
    Step();
  }
  EXPECT_EQ(game.Seq.Score, 30);
  game.Seq.SecondsLeft = 0;
  Step();
  ASSERT_EQ(game.Seq.State, TCountdownSequence::kOver);
  manager_.Draw();
  clock_.Advance(3000);
  manager_.Draw();
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 1, 1})});
}

TEST_F(LuckyTest, AfterTheLeaveNothingIsCaught) {
  TLuckey& game = Start();
  Play(game);
  game.Leave();
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 1, 0})});
  Place(game.Objects.Objects[4], kGood, game.CatcherAt.X, 480);
  Step();
  EXPECT_EQ(game.Seq.Score, 0);
}

class LuckyDrawingTest : public ActionFixture {};

TEST_F(LuckyDrawingTest, AFallingObjectPassesOverTheHearts) {
  AddPicture("icon_heart", 30, 25, {40, 200, 40});
  const int32_t good = AddPicture("2302", 40, 100, {40, 40, 200});
  Register(manager_);
  StartGame(net::MiniGameStart{kGameId, kDropperA, 0, 0}.Encode());
  auto* game = dynamic_cast<TLuckey*>(manager_.Game(kGameId));
  ASSERT_NE(game, nullptr);
  start_.Hide();
  game->Seq.State = TCountdownSequence::kPlaying;
  // Just dropped at x 115: the object covers (95, 10)-(135, 110), over the
  // first heart (90, 10)-(120, 35).
  game->Objects.Spawn(115, 160, 10, 1, good, kGood);
  ClearScreen();
  manager_.Draw();
  const uint16_t objectOnly = Pixel(100, 60), heartOnly = Pixel(150, 20);
  ASSERT_NE(objectOnly, heartOnly);
  ASSERT_NE(heartOnly, 0);
  EXPECT_EQ(Pixel(100, 20), objectOnly);
}

}  // namespace
}  // namespace minigames::lucky
