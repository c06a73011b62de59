// The game hall east of 溪畔 as a player walks it: through its door, each
// place clicked starts its game as the server starts it; the game answers
// once and is left, and the main screen comes back before the next place.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "demo/demo_arcade.h"
#include "demo/demo_shops.h"
#include "minigames/arcade/boxing_machine.h"
#include "minigames/arcade/capsule_machine.h"
#include "minigames/arcade/card_flip_machine.h"
#include "minigames/arcade/claw_machine.h"
#include "minigames/arcade/dig_machine.h"
#include "minigames/arcade/machine_window.h"
#include "minigames/arcade/reel_machines.h"
#include "minigames/arcade/slot_machines.h"
#include "minigames/framework/countdown_sequence.h"
#include "minigames/framework/game_explain.h"
#include "minigames/framework/game_start_form.h"
#include "minigames/minigame_seams.h"
#include "minigames/table/board_windows.h"
#include "minigames/table/gobang_game.h"
#include "mkdata/sample_game_hall.h"
#include "net/protocol.h"
#include "testkit/bytes.h"
#include "testkit/server_game_bodies.h"
#include "town_fixture.h"

namespace {

using app_tests::ProgramTown;
using testkit::Bytes;
namespace arcade = minigames::arcade;

minigames::TSportGame* HallGame(uint8_t id) { return ProgramTown::RunningGame(id); }
template <class Machine>
int32_t HallMachinePoints(uint8_t id) {
  const auto* machine = dynamic_cast<const Machine*>(HallGame(id));
  return machine ? machine->Points : -2;
}

TEST_F(ProgramTown, TheHallsSlotMachineSpinsForThePointsAndIsLeft) {
  EnterHall();
  ASSERT_FALSE(HasFatalFailure());
  OpenPlace(8);
  ASSERT_FALSE(HasFatalFailure());
  Click(*minigames::GameStartForm()->StartButton);
  auto& slot = *dynamic_cast<arcade::TSlotmachBase*>(HallGame(8));
  arcade::TTrunEggForm& window = *arcade::TrunEggForm();
  ASSERT_TRUE(RunUntil([&] { return window.Visible && slot.Points == testkit::kDemoPoints; }, 200));
  Click(*window.PlayButton);
  widgets::TQo_TalkMsgFormPlus& ask = *form_->Windows().AskBox();
  ASSERT_TRUE(RunUntil([&] { return ask.Visible && ask.ChoiceMode; }, 100));
  // The player asks himself: his portrait stands at the box's right edge,
  // its foot on the box's bottom, his name under it.
  Frames(2);
  const TPoint foot{ask.X + ask.W - 73, ask.Y + ask.H};
  EXPECT_EQ(AreaAgainstGolden("hall_slot_payment_speaker", {foot.X - 60, foot.Y - 60, foot.X + 60, foot.Y + 40}), "");
  ask.ChoiceClick(0);
  widgets::TQo_TalkMsgFormPlus& talk = *form_->Windows().TalkBox();
  ASSERT_TRUE(RunUntil([&] { return talk.Visible && talk.OkButton->Visible; }, 100));
  Click(*talk.OkButton);
  Click(*window.PlayButton);
  ASSERT_TRUE(RunUntil([&] { return slot.Blinking == 1; }, 400)) << server_->TranscriptHex();
  EXPECT_EQ(SentBodies(71, 8), std::vector<std::string>{Bytes({71, 8, 1})});
  EXPECT_TRUE(NoticeShown("得到  [翡翠]！"));
  LeaveThrough(8, *minigames::GameExplain()->ExitButton);
}

// Every machine: its start, Start, the demo's points balance on the
// machine, its exit button as the frame shows it, and out through it.
TEST_F(ProgramTown, EachArcadeMachineOfTheHallOpensWithThePointsAndIsLeft) {
  EnterHall();
  ASSERT_FALSE(HasFatalFailure());
  struct Machine {
    uint8_t Id;
    std::function<int32_t()> Points;
    std::function<const widgets::TQo_GrBasic*()> Exit;
    const char* ExitLooks;
    bool ExitAsks = false;
  };
  const auto explainExit = []() -> const widgets::TQo_GrBasic* { return minigames::GameExplain()->ExitButton; };
  const auto slot = [&](uint8_t id) {
    return Machine{id, [id] { return HallMachinePoints<arcade::TSlotmachBase>(id); }, explainExit,
                   "hall_exit_minigame"};
  };
  const auto reels = [](uint8_t id) {
    return Machine{id, [id] { return HallMachinePoints<arcade::TSportMario>(id); },
                   [id] { return arcade::MarioForm(id)->ExitButton; }, "hall_exit_hunting"};
  };
  const Machine machines[] = {
      slot(10),
      slot(19),
      reels(11),
      reels(12),
      reels(14),
      {arcade::kClawId, [] { return HallMachinePoints<arcade::TSportCatchDoll>(arcade::kClawId); },
       [] { return arcade::CatchDollForm()->ExitButton; }, "hall_exit_hunting"},
      {arcade::kBoxingId, [] { return HallMachinePoints<arcade::TSportBoxing>(arcade::kBoxingId); },
       [] { return arcade::BoxingForm()->ExitButton; }, "hall_exit_hunting"},
      {arcade::kCapsuleId, [] { return HallMachinePoints<arcade::TTrunEggGame>(arcade::kCapsuleId); }, explainExit,
       "hall_exit_minigame"},
      {arcade::kPokeId, [] { return HallMachinePoints<arcade::TPoke>(arcade::kPokeId); },
       [] { return arcade::PokeForm()->ExitButton; }, "hall_exit_poke"},
      {arcade::kDigId, [] { return HallMachinePoints<arcade::TDigHole>(arcade::kDigId); },
       [] { return arcade::DigHoleForm()->ExitButton; }, "hall_exit_hunting", true},
  };
  for (const Machine& machine : machines) {
    SCOPED_TRACE(int(machine.Id));
    OpenPlace(machine.Id);
    ASSERT_FALSE(HasFatalFailure());
    Click(*minigames::GameStartForm()->StartButton);
    ASSERT_TRUE(RunUntil([&] { return machine.Points() == testkit::kDemoPoints; }, 200)) << server_->TranscriptHex();
    const widgets::TQo_GrBasic* exit = machine.Exit();
    ASSERT_NE(exit, nullptr);
    ASSERT_TRUE(RunUntil([&] { return exit->Visible != 0; }, 100));
    Frames(1);
    EXPECT_EQ(AreaAgainstGolden(machine.ExitLooks, exit->GetScreenRect()), "");
    LeaveThrough(machine.Id, *exit, machine.ExitAsks);
    ASSERT_FALSE(HasFatalFailure());
  }
}

// Gomoku's hall lists the second player at his table; the timed games count
// down after Start and show their exit button; each is left through its own
// exit.
TEST_F(ProgramTown, TheHallsGomokuAndTimedGamesOpenAnswerAndAreLeft) {
  EnterHall();
  ASSERT_FALSE(HasFatalFailure());
  {
    SCOPED_TRACE("gomoku");
    OpenPlace(minigames::gobang::kGameId);
    ASSERT_FALSE(HasFatalFailure());
    Click(*minigames::GameStartForm()->StartButton);
    minigames::gobang::TGobangForm& hall = *minigames::gobang::Hall();
    ASSERT_TRUE(RunUntil(
        [&] { return hall.Visible && minigames::gobang::Game()->Table(testkit::kGobangOtherTable).Seat1 != 0; }, 400))
        << server_->TranscriptHex();
    EXPECT_EQ(minigames::gobang::Game()->Table(testkit::kGobangOtherTable).Seat1, testkit::kDemoSecondPlayerId);
    LeaveThrough(minigames::gobang::kGameId, *hall.LeaveButton);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(hall.Visible);
  }
  for (const uint8_t id : {29, 13, 17}) {
    SCOPED_TRACE(int(id));
    OpenPlace(id);
    ASSERT_FALSE(HasFatalFailure());
    Click(*minigames::GameStartForm()->StartButton);
    // The count-in, then play.
    ASSERT_TRUE(RunUntil(
        [&] {
          const auto* timed = dynamic_cast<const minigames::TCountdownGame*>(HallGame(id));
          return timed && timed->Seq.State == minigames::TCountdownSequence::kPlaying;
        },
        400));
    minigames::TCountdownForm* window = minigames::CountdownForm(id);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->Visible);
    EXPECT_EQ(AreaAgainstGolden(id == 17 ? "hall_exit_hunting_61x30" : "hall_exit_hunting",
                                window->ExitButton->GetScreenRect()),
              "");
    LeaveThrough(id, *window->ExitButton);
    ASSERT_FALSE(HasFatalFailure());
  }
}

// The board game's dealer: the sign-up is answered, the player sits beside
// the second player and the new game shows the board until Esc; a round the
// second player won on his own draw then fills a result page.
TEST_F(ProgramTown, TheHallsBoardGameDealerSeatsThePlayerAtANewGame) {
  EnterHall();
  ASSERT_FALSE(HasFatalFailure());
  const mkdata::GameHallPlace& place = mkdata::GameHallPlaceOf(mkdata::kHallBoardGame);
  StandBeside(*actors::HumManage()->EventNpc(place.Index));
  ASSERT_TRUE(ClickEventNpc(place.Index));
  minigames::TWY_ZMChessBackGrd& board = *minigames::ZMChessBoard();
  ASSERT_TRUE(RunUntil([&] { return board.Visible != 0; }, 300)) << server_->TranscriptHex();
  EXPECT_TRUE(NoticeShown("報名成功"));
  minigames::TMiniGameServices& games = *minigames::MiniGameServices();
  EXPECT_EQ(games.Board.Me.MySeat, 1);
  EXPECT_EQ(games.Board.SeatIds[2], testkit::kDemoSecondPlayerId);
  EXPECT_EQ(games.Board.Dealer, 1);
  AwaitEventOver();
  Frames(2);
  EXPECT_EQ(AloneAgainstGolden("table_games_board", board), "");
  // Esc takes the board away and gives the screen back.
  Key(platform::VK_ESCAPE);
  EXPECT_FALSE(board.Visible);
  EXPECT_TRUE(MainScreenShown());
  // Its page with the sum and the table fee right-aligned, at the table's
  // stake of 100.
  net::FConnect().DispatchMsg(testkit::BoardBody(2, {2, 2, 0, 5, 0, 0}));
  minigames::TWY_ZMChessResult& result = *minigames::ZMChessResult();
  ASSERT_EQ(games.Board.ResultPages.size(), 1u);
  result.Show();
  Frames(2);
  EXPECT_EQ(AloneAgainstGolden("table_games_board_result", result), "");
}

}  // namespace
