// Pipe water: the flow and the possibility search over a table of boards,
// then the game on the virtual clock: the count-in, the queue, a refused
// click, the win at the exit, the losses and the one report.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "action_fixture.h"
#include "minigames/action/puzzles/water_man_game.h"
#include "testkit/bytes.h"
#include "testkit/heard_sounds.h"

namespace minigames::waterman {
namespace {

using testkit::Bytes;

// Rows of eight pieces, '.' empty, 'a'..'k' the types 1..11.
TBoard BoardOf(const std::vector<std::string>& rows) {
  // Cells start at 0, so missing rows and short rows stay empty. A letter gives its place in the
  // alphabet: 'b' is 2, 'g' is 7, 'j' is 10, 'k' is 11.
  TBoard board{};
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c) board[r][c] = rows[r][c] == '.' ? 0 : rows[r][c] - 'a' + 1;
  return board;
}

TEST(WaterFlow, TheFlowAndTheSearchOverBoards) {
  struct Case {
    const char* Name;
    std::vector<std::string> Rows;
    TFlow Flow;
    // A separate question from Flow: whether the empty cells still leave room for a route. kOpen
    // therefore appears with both answers.
    bool Possible;
  };
  // j: up-down, g: up-left, k: right-left, c: up-down-left, b: right-down-left.
  const std::vector<Case> cases = {
      {"an empty board", {}, TFlow::kDry, true},
      {"the exit reached, dead ends beside the route",
       {".....bkc", "......kj", ".......j", ".......j", ".......j", ".......j", ".......j", "kkkkkkkg"},
       TFlow::kExit,
       true},
      {"the first cell without an upper opening", {".......b"}, TFlow::kBlocked, false},
      {"every route cut below the first cell", {".......j", "kkkkkkkk"}, TFlow::kOpen, false},
      {"an open pipe with room left", {".......j"}, TFlow::kOpen, true},
      {"the bottom row ends against a piece closed to it",
       {".......j", ".......j", ".......j", ".......j", ".......j", ".......j", ".......j", "jkkkkkkg"},
       TFlow::kOpen,
       false},
  };
  for (const Case& c : cases) {
    const TBoard board = BoardOf(c.Rows);
    // Fresh marks for each board, so that wet cells of one case do not show in the next.
    TMarks reached{};
    EXPECT_EQ(RunWater(board, reached), c.Flow) << c.Name;
    EXPECT_EQ(RoutePossible(board), c.Possible) << c.Name;
  }
  // The second board again, now for its marks. Water enters (0, 7) from above, runs down column 7,
  // turns left at (7, 7) and leaves through (7, 0).
  TMarks reached{};
  RunWater(BoardOf(cases[1].Rows), reached);
  // The c at (0, 7) also opens to the left, so water passes the k at (0, 6) and ends in the b at
  // (0, 5), which has only an empty cell below it.
  EXPECT_EQ(reached[0][5], 1) << "the dead end is wet too";
  EXPECT_EQ(reached[7][0], 1);
  // The k at (1, 6) opens left and right, but the j beside it at (1, 7) opens only up and down,
  // and the k above it has no lower opening.
  EXPECT_EQ(reached[1][6], 0) << "a piece with no opening towards the water stays dry";
}

class WaterManTest : public ActionFixture {
 protected:
  // The pictures come before the form, which takes its size from the background. Dry and wet
  // pieces of a type share their red value, 20 times the type (at most 220, so it fits a byte),
  // and differ in green and blue. One pixel thus tells both the type and whether water is in it.
  WaterManTest() {
    AddPicture("WaterManBackGround2", 560, 480, {40, 60, 120});
    AddPicture("MiniGame_Exit_Btn", 67, 75, {160, 60, 50});
    AddPicture("WaterManGround", 44, 44, {90, 70, 40});
    AddPicture("WaterManChose", 52, 52, {250, 250, 120});
    for (int32_t t = 1; t <= kPieceTypes; ++t) {
      AddPicture(Name("WaterMan", t), 44, 44, {uint8_t(20 * t), 200, 40});
      AddPicture(Name("WaterFlowMan", t), 44, 44, {uint8_t(20 * t), 40, 248});
    }
    form_ = std::make_unique<TWaterManForm>();
    Register(manager_);
    StartGame(net::MiniGameStart{kGameId, 0, 0, 0}.Encode());
  }
  static std::string Name(const char* prefix, int32_t type) {
    // Picture numbers are two digits and start at 0 while types start at 1: type 1 gives 00, type
    // 10 gives 09, type 11 gives 10.
    return prefix + std::string(type <= 10 ? "0" : "") + std::to_string(type - 1);
  }
  // Needs a game that is still registered and started: after EndGame the lookup gives null, and a
  // reference taken earlier must not be used.
  TSportWaterMan& Game() { return *dynamic_cast<TSportWaterMan*>(manager_.Game(kGameId)); }
  // Start, then the 4.5 s count-in.
  TSportWaterMan& Running() {
    start_.ButtonClicked(KP_GameStartForm::kStartTag);
    EXPECT_TRUE(form_->Visible);
    // A frame is 30 ms, so 151 frames make 4.53 s, just past the count-in.
    Frames(151);
    EXPECT_EQ(Game().State, kRunning);
    return Game();
  }
  void ClickCell(int32_t row, int32_t column) {
    // Ten pixels into a 44-pixel cell, so the click lies well clear of the gaps between cells.
    const TRect r = Game().CellRect(row, column);
    manager_.MouseDown(0, 0, r.Left + 10, r.Top + 10);
  }
  std::unique_ptr<TWaterManForm> form_;
  testkit::HeardSounds sound_{{"sound\\seb0133.wav", "sound\\seb0141.wav"}};
};

TEST_F(WaterManTest, TheBoardIsCentredAndTheCellsLieOnIt) {
  TSportWaterMan& game = Game();
  // A 560 x 480 board centred on the 800 x 600 screen leaves 120 at the left and 60 at the top.
  EXPECT_EQ(game.BoardRect, (TRect{120, 60, 680, 540}));
  EXPECT_EQ((TPoint{form_->X, form_->Y}), (TPoint{120, 60}));
  EXPECT_EQ(game.CellRect(0, 7), (TRect{495, 132, 539, 176}));
  EXPECT_EQ(game.CellAt(495, 132), (TPoint{0, 7}));
  // Right and bottom edges are exclusive: 495 + 44 = 539 is the first column outside the cell.
  EXPECT_EQ(game.CellAt(538, 175), (TPoint{0, 7}));
  EXPECT_EQ(game.CellAt(539, 132), (TPoint{-1, -1})) << "between the cells";
  EXPECT_EQ(game.SlotRect(4), (TRect{583, 453, 624, 494}));
}

TEST_F(WaterManTest, NothingIsLaidBeforeTheCountInEndsAndTheQueueFillsOnTheFirstFrame) {
  start_.ButtonClicked(KP_GameStartForm::kStartTag);
  // Scripted before the first frame, which uses up the five draws. A draw of n gives type n + 1,
  // and the slots fill from 0 upwards.
  platform::ScriptRandom({0, 1, 2, 3, 4});
  Frame();
  EXPECT_EQ(Game().Queue, (std::array<int32_t, kQueue>{1, 2, 3, 4, 5}));
  ClickCell(0, 7);
  EXPECT_EQ(Game().Board[0][7], 0);
  // With the frame above this makes 149 frames, or 4470 ms; two more reach 4530 ms and cross the
  // 4.5 s limit.
  Frames(148);
  EXPECT_EQ(Game().State, kWaiting) << "4.47 s";
  Frames(2);
  EXPECT_EQ(Game().State, kRunning);
}

TEST_F(WaterManTest, ThePieceComesFromSlotFourAndAnOccupiedCellIsRefused) {
  TSportWaterMan& game = Running();
  // Slot 4 is laid and the others move up one place. The scripted draw 6 then puts type 7 into
  // slot 0, giving 7, 1, 2, 3, 4.
  game.Queue = {1, 2, 3, 4, 10};
  // Reading the sounds also empties the list, so this drops what was heard during the count-in.
  sound_.Heard();
  platform::ScriptRandom({6});
  ClickCell(0, 7);
  EXPECT_EQ(game.Board[0][7], 10);
  EXPECT_EQ(game.Queue, (std::array<int32_t, kQueue>{7, 1, 2, 3, 4}));
  EXPECT_EQ(sound_.Heard(), std::vector<std::string>{"sound\\seb0141.wav"});
  ClickCell(0, 7);
  EXPECT_EQ(game.Board[0][7], 10) << "laid pieces stay";
  EXPECT_EQ(game.Queue, (std::array<int32_t, kQueue>{7, 1, 2, 3, 4})) << "the queue is kept";
  EXPECT_EQ(sound_.Heard(), std::vector<std::string>{"sound\\seb0133.wav"});
  // The water shows in the laid piece on the next frame; the highlight shows
  // on the cell under the pointer.
  Frame();
  const TRect chosen = game.CellRect(0, 7);
  // The 52-pixel highlight reaches 4 pixels beyond the 44-pixel cell on each side, so a point 2
  // pixels outside the cell shows the highlight alone.
  EXPECT_EQ(Pixel(chosen.Left - 2, chosen.Top - 2), testkit::Pack565({250, 250, 120}));
  // The pointer leaves the board first, so that the highlight cannot colour the pixel read next.
  // Type 10 has red 20 * 10 = 200, and 40, 248 is the wet picture.
  PointAt(10, 10);
  Frame();
  const TRect r = game.CellRect(0, 7);
  EXPECT_EQ(Pixel(r.Left + 20, r.Top + 20), testkit::Pack565({200, 40, 248}));
}

TEST_F(WaterManTest, TheExitReachedWinsAndReportsOnceThreeSecondsLater) {
  TSportWaterMan& game = Running();
  // The route is set directly and lacks only its corner, so a single click decides the game.
  game.Board =
      BoardOf({".....bkc", "......kj", ".......j", ".......j", ".......j", ".......j", ".......j", "kkkkkkk."});
  game.Queue[kNextSlot] = 7;  // up-left closes the route at (7, 7)
  ClickCell(7, 7);
  Frame();
  EXPECT_EQ(game.State, kWon);
  // Drops what was sent up to the win, so that the checks below see only the delayed report.
  Taken();
  Frames(99);
  EXPECT_TRUE(Taken().empty()) << "2.97 s";
  // 101 frames after the deciding one make 3.03 s, which passes the three-second wait.
  Frames(2);
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 1, 1})});
  EXPECT_FALSE(form_->Visible);
  Frames(200);
  EXPECT_TRUE(Taken().empty()) << "reported once";
}

TEST_F(WaterManTest, EachLossReportsZero) {
  struct Case {
    const char* Name;
    int32_t Piece;  // laid at the first cell; 0 lays nothing
    uint32_t Wait;  // before the frame that decides
  };
  for (const Case& c : {Case{"a first piece without an upper opening", 2, 30}, Case{"the time run out", 0, 30001}}) {
    // The constructor has already started a game. Each case ends the one before and starts its
    // own, so that no state, queue or clock carries over.
    manager_.EndGame();
    Register(manager_);
    StartGame(net::MiniGameStart{kGameId, 0, 0, 0}.Encode());
    TSportWaterMan& game = Running();
    if (c.Piece != 0) {
      game.Queue[kNextSlot] = c.Piece;
      ClickCell(0, 7);
    }
    // The first case needs just one normal frame for the water to meet the closed piece; the
    // second jumps in one step past the thirty seconds of play.
    Frame(c.Wait);
    Frame();
    EXPECT_EQ(game.State, kLost) << c.Name;
    Taken();
    Frame();
    // The loss is decided but not yet sent; the report follows after the same three seconds as a
    // win.
    EXPECT_TRUE(Taken().empty()) << c.Name;
    Frame(3000);
    EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 1, 0})}) << c.Name;
  }
}

TEST_F(WaterManTest, TheExitButtonReportsZeroAtOnceAndHidesTheBoard) {
  Running();
  // Leaving skips the three-second wait, and the 200 frames below would show a second report if
  // one followed.
  form_->ExitButton->OnClick();
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 1, 0})});
  EXPECT_FALSE(form_->Visible);
  Frames(200);
  EXPECT_TRUE(Taken().empty());
  manager_.EndGame();
  EXPECT_EQ(manager_.Game(kGameId), nullptr);
}

TEST_F(WaterManTest, LeaveBeforeStartReportsZero) {
  // Here the start window is answered with leave, so the game has not begun its count-in, yet the
  // server still gets its one result.
  start_.ButtonClicked(KP_GameStartForm::kLeaveTag);
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 1, 0})});
  EXPECT_FALSE(start_.Visible);
}

}  // namespace
}  // namespace minigames::waterman
