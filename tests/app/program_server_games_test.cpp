// The games the server paces over the loopback demo: gomoku's hall and
// table (--minigame 18), the quiz contest and the watermelon event in their
// scenes (30, 31), the dodge and bird games (27, 28); and the town's
// table-game corner as a player meets it: each dealer's table drawn from the
// first body his click brings, then played and left.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

#include "actors/hum_manage.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "chat/talk_msg_form.h"
#include "demo/demo_server_games.h"
#include "media/effects/light.h"
#include "minigames/action/server_joined/dodge_missile_game.h"
#include "minigames/action/server_joined/shoot_bird_game.h"
#include "minigames/framework/game_explain.h"
#include "minigames/framework/game_start_form.h"
#include "minigames/minigame_seams.h"
#include "minigames/table/board_windows.h"
#include "minigames/table/conundrum_game.h"
#include "minigames/table/dice_windows.h"
#include "minigames/table/gobang_game.h"
#include "minigames/table/lotto_windows.h"
#include "minigames/table/water_melon_game.h"
#include "mkdata/sample_events.h"
#include "mkdata/sample_table_games.h"
#include "mkdata/sample_tables.h"
#include "net/protocol.h"
#include "program_fixture.h"
#include "seams/shell.h"
#include "shell/startup/window_setup.h"
#include "testkit/bytes.h"
#include "testkit/golden_image.h"
#include "testkit/server_game_bodies.h"
#include "widgets/boxes/talk_msg_form.h"

namespace {

using testkit::Bytes;
namespace gobang = minigames::gobang;

class ProgramServerGames : public app_tests::ProgramFixture {
 protected:
  void AfterFrame() override {
    ProgramFixture::AfterFrame();
    if (afterFrame_) afterFrame_();
  }
  std::function<void()> afterFrame_;
  void EnterWith(uint8_t id) {
    testkit::DemoOptions options;
    options.MiniGame = id;
    EnterDemoWorld(testkit::DemoServerScript(options));
  }
  std::vector<std::string> Moves(int sub) { return SentBodies(57, static_cast<uint8_t>(sub)); }
  static bool MainScreenShown() { return base::Service<seams::MainForm>().WindowShown("TQo_InputBar"); }
  // A click on the first scene's dealer of this index, the role beside him.
  void ClickDealer(uint16_t index, uint16_t slot) {
    ASSERT_EQ(mkdata::FirstSceneNpcSlot(index), slot) << "the slot the demo answers";
    const actors::THuman* dealer = actors::HumManage()->EventNpc(slot);
    ASSERT_NE(dealer, nullptr) << slot;
    const TPoint near{dealer->MapX, dealer->MapY + 60};
    form_->World().CenterView(near.X, near.Y);
    Me().SetPosition(near.X, near.Y);
    Frames(2);
    ClickAt(dealer->ScreenX, dealer->ScreenY - 20);
  }
  // The table left through `button`: the manager's result line, the screen back.
  void Leave(widgets::TQo_GrBasic& table, const widgets::TQo_GrBasic& button) {
    const size_t leaves = SentBodies(57, 1).size();
    Click(button);
    ASSERT_TRUE(RunUntil([&] { return !table.Visible; }, 100));
    ASSERT_TRUE(RunUntil([&] { return SentBodies(57, 1).size() == leaves + 1; }, 100));
    EXPECT_EQ(SentBodies(57, 1).back(), Bytes({57, 1, 0}));
    EXPECT_TRUE(MainScreenShown()) << "the screen is given back";
  }
  // The part of the last frame inside the rectangle, against its golden image.
  std::string RegionAgainstGolden(const std::string& name, const TRect& r) {
    const auto& screen = backend_.Headless();
    std::vector<uint16_t> pixels;
    for (int32_t y = r.Top; y < r.Bottom; ++y)
      for (int32_t x = r.Left; x < r.Right; ++x)
        pixels.push_back(screen.Frame()[static_cast<size_t>(y * screen.Width() + x)]);
    return testkit::CompareWithGolden(name, pixels.data(), r.Right - r.Left, r.Bottom - r.Top);
  }
};

TEST_F(ProgramServerGames, GomokuFromTheHallToTheWin) {
  EnterWith(gobang::kGameId);
  ASSERT_FALSE(HasFatalFailure());
  minigames::KP_GameStartForm* start = minigames::GameStartForm();
  ASSERT_NE(start, nullptr);
  ASSERT_TRUE(RunUntil([&] { return gobang::Game() && start->Visible; }, 4000)) << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  AwaitNoticeClosed();
  ASSERT_FALSE(HasFatalFailure());
  Click(*start->StartButton);
  gobang::TGobangForm& hall = *gobang::Hall();
  gobang::TGobang& game = *gobang::Game();
  ASSERT_TRUE(RunUntil([&] { return game.Table(testkit::kGobangOtherTable).Seat1 != 0; }, 400))
      << server_->TranscriptHex();
  EXPECT_EQ(Moves(11), std::vector<std::string>{Bytes({57, 11, 1})});
  EXPECT_TRUE(hall.Visible);
  Frames(3);
  EXPECT_EQ(FrameAgainstGolden("server_games_gomoku_hall"), "");

  // An empty table: the stake window, then the seat; the other player sits
  // down and the question comes.
  Click(*hall.JoinButtons[1]);
  ASSERT_TRUE(RunUntil([&] { return hall.Ante->Visible; }, 100));
  Click(*hall.Ante->OkButton);
  widgets::TQo_TalkMsgFormPlus* ask = form_->Windows().AskBox();
  ASSERT_TRUE(RunUntil([&] { return ask->Visible && ask->OkButton->Visible; }, 400)) << server_->TranscriptHex();
  EXPECT_EQ(Moves(11).back(), Bytes({57, 11, 3, 1, 0}));
  Click(*ask->OkButton);
  ASSERT_TRUE(RunUntil([&] { return game.Playing != 0; }, 400)) << server_->TranscriptHex();
  EXPECT_EQ(Moves(11).back(), Bytes({57, 11, 4}));

  // The corner point, then the demo's answer on the board.
  ClickAt(506, 493);
  ASSERT_TRUE(RunUntil([&] { return game.Board[16][16] == 1 && game.Board[10][4] == 2; }, 200))
      << server_->TranscriptHex();
  EXPECT_EQ(Moves(11).back(), Bytes({57, 11, 5, 0xFF}));
  Frames(2);
  EXPECT_EQ(FrameAgainstGolden("server_games_gomoku_board"), "");
  // Five in a row along the bottom edge, the corner its end: the fifth wins.
  for (int i = 15; i >= 12; --i) {
    ASSERT_TRUE(RunUntil([&] { return !game.Table(1).Waiting; }, 200));
    EXPECT_EQ(game.GameOver, 0);
    ClickAt(123 + 24 * (i - 1) + 5, 493);
  }
  ASSERT_TRUE(RunUntil([&] { return game.GameOver != 0; }, 200)) << server_->TranscriptHex();
  EXPECT_EQ(game.ResultText, "You Win ");
  // Three blinks of the line, then the word.
  ASSERT_TRUE(RunUntil([&] { return game.Board[16][16] == 4; }, 50));
  ASSERT_TRUE(RunUntil([&] { return game.Board[16][16] == 1; }, 50));
  ASSERT_TRUE(RunUntil([&] { return game.Board[16][16] == 4; }, 50));
  ASSERT_TRUE(RunUntil([&] { return game.Board[16][16] == 1; }, 50));
  ASSERT_TRUE(RunUntil([&] { return game.Board[16][16] == 4; }, 50));
  ASSERT_TRUE(RunUntil([&] { return game.Board[16][16] == 1; }, 50));
  Frames(3);
  EXPECT_EQ(FrameAgainstGolden("server_games_gomoku_win"), "");

  // Back to the hall asks first, the table's stake being 0; no keeps the
  // player at the table.
  Click(*hall.BackButton);
  ASSERT_TRUE(RunUntil([&] { return ask->Visible && ask->CancelButton->Visible; }, 100));
  Click(*ask->CancelButton);
  ASSERT_TRUE(RunUntil([&] { return !ask->Visible; }, 100));
  Frames(2);
  EXPECT_NE(Moves(11).back(), Bytes({57, 11, 6}));
  EXPECT_TRUE(hall.BackButton->Visible);

  // Out of the game: 57/1 before leaving the hall; the demo ends it.
  Click(*hall.BackButton);
  ASSERT_TRUE(RunUntil([&] { return ask->Visible && ask->OkButton->Visible; }, 100));
  EXPECT_EQ(ask->Lines.empty() ? std::string() : ask->Lines[0], base::Big5Text("確定要回大廳嗎？"));
  Click(*ask->OkButton);
  ASSERT_TRUE(RunUntil([&] { return !game.Playing && Moves(11).back() == Bytes({57, 11, 6}); }, 100));
  hall.LeaveGame();
  ASSERT_TRUE(RunUntil([] { return gobang::Game() == nullptr; }, 400)) << server_->TranscriptHex();
  const std::vector<std::string> sent = SentBodies(57, 1);
  EXPECT_EQ(sent, std::vector<std::string>{Bytes({57, 1, 0})});
  EXPECT_FALSE(hall.Visible);
}

// At the second player's table the player takes seat 2: the second player
// plays first, and then the player's stone goes down.
TEST_F(ProgramServerGames, AtTheSecondPlayersTableHeMovesFirstAndThenThePlayer) {
  EnterWith(gobang::kGameId);
  ASSERT_FALSE(HasFatalFailure());
  minigames::KP_GameStartForm* start = minigames::GameStartForm();
  ASSERT_NE(start, nullptr);
  ASSERT_TRUE(RunUntil([&] { return gobang::Game() && start->Visible; }, 4000)) << server_->TranscriptHex();
  Click(*start->StartButton);
  gobang::TGobangForm& hall = *gobang::Hall();
  gobang::TGobang& game = *gobang::Game();
  ASSERT_TRUE(RunUntil([&] { return hall.Visible && game.Table(testkit::kGobangOtherTable).Seat1 != 0; }, 400))
      << server_->TranscriptHex();
  AwaitNoticeClosed();
  ASSERT_FALSE(HasFatalFailure());
  Click(*hall.JoinButtons[testkit::kGobangOtherTable]);
  ASSERT_TRUE(RunUntil([&] { return game.Playing != 0; }, 400)) << server_->TranscriptHex();
  const gobang::TGobangTable& table = game.Table(testkit::kGobangOtherTable);
  ASSERT_TRUE(RunUntil([&] { return !table.Waiting; }, 200)) << "the second player's first stone";
  ClickAt(123 + 5, 110 + 5);
  ASSERT_TRUE(RunUntil([&] { return game.Board[1][1] == 2; }, 200)) << server_->TranscriptHex();
}

// The road to a stake as a player takes it, with the world's entry notice
// still up: the start window over the notice; the stake window over the
// hall, its amount buttons answering where a join button lies beneath; the
// stake the table shows; whose move it is beside the figures; the stake paid
// for the win.
TEST_F(ProgramServerGames, GomokuIsPlayedForTheStakeChosen) {
  EnterWith(gobang::kGameId);
  ASSERT_FALSE(HasFatalFailure());
  minigames::KP_GameStartForm* start = minigames::GameStartForm();
  ASSERT_NE(start, nullptr);
  ASSERT_TRUE(RunUntil([&] { return gobang::Game() && start->Visible; }, 4000)) << server_->TranscriptHex();
  widgets::TQo_GrBasic& notice = *form_->Windows().NoticeBox();
  ASSERT_TRUE(notice.Visible) << "the entry's notice stands";
  // A point under both: the window's own pixel shows there.
  const TRect over = notice.GetScreenRect(), window = start->GetScreenRect();
  const TPoint both{(std::max(over.Left, window.Left) + std::min(over.Right, window.Right)) / 2,
                    (std::max(over.Top, window.Top) + std::min(over.Bottom, window.Bottom)) / 2};
  ASSERT_TRUE(both.X > window.Left && both.X < over.Right && both.Y > window.Top && both.Y < over.Bottom);
  Frames(1);
  const uint16_t shown = backend_.Headless().Frame()[static_cast<size_t>(both.Y * 800 + both.X)];
  const std::vector<uint16_t> alone = Drawn(*start);
  EXPECT_EQ(shown, alone[static_cast<size_t>((both.Y - window.Top) * start->W + (both.X - window.Left))]);
  Click(*start->StartButton);
  gobang::TGobangForm& hall = *gobang::Hall();
  gobang::TGobang& game = *gobang::Game();
  ASSERT_TRUE(RunUntil([&] { return hall.Visible && game.Table(testkit::kGobangOtherTable).Seat1 != 0; }, 400))
      << server_->TranscriptHex();
  EXPECT_EQ(hall.Labels[testkit::kGobangOtherTable].Stake->Text, "1000");

  // Table 1's join button; the stake window opens over the hall.
  Click(*hall.JoinButtons[1]);
  gobang::TAnteForm& ante = *hall.Ante;
  ASSERT_TRUE(RunUntil([&] { return ante.Visible != 0; }, 100));
  Frames(1);
  widgets::TQo_UIHandler& windows = form_->UIHandler();
  EXPECT_GT(windows.IndexOf(&ante), windows.IndexOf(&hall));
  // The first amount lies over table 10's join button.
  widgets::TQo_Button& none = *ante.AmountButtons[0];
  const TRect join10 = hall.JoinButtons[10]->GetScreenRect();
  const TPoint at = Centre(none);
  ASSERT_TRUE(at.X >= join10.Left && at.X < join10.Right && at.Y >= join10.Top && at.Y < join10.Bottom);
  Click(*ante.AmountButtons[1]);
  EXPECT_EQ(ante.StakeField->Text, "  1000");
  ClickAt(at.X, at.Y);
  Frames(1);
  EXPECT_EQ(ante.StakeField->Text, "     0");
  ASSERT_TRUE(ante.Visible) << "the click went to the stake window, not to the join button below";
  EXPECT_EQ(hall.StakeWindowOpen, 1);
  Click(*ante.AmountButtons[1]);
  const int32_t gold = Me().Gold;
  Click(*ante.OkButton);
  widgets::TQo_TalkMsgFormPlus* ask = form_->Windows().AskBox();
  ASSERT_TRUE(RunUntil([&] { return ask->Visible && ask->OkButton->Visible; }, 400)) << server_->TranscriptHex();
  EXPECT_EQ(Moves(11).back(), Bytes({57, 11, 3, 1, 1}));
  EXPECT_EQ(hall.Labels[1].Stake->Text, "1000") << "the table shows the stake chosen";
  EXPECT_TRUE(hall.Labels[1].Stake->Visible);
  Click(*ask->OkButton);
  ASSERT_TRUE(RunUntil([&] { return game.Playing != 0; }, 400)) << server_->TranscriptHex();

  // The player moves first: the turn stands beside his figure; after his
  // move beside the opponent's, until the answer comes.
  // The lower part of the mark: the opponent's stone covers its top.
  constexpr TRect kOwnTurn{585, 276, 605, 304}, kOtherTurn{586, 129, 606, 157};
  const auto area = [this](const TRect& r) {
    std::vector<uint16_t> pixels;
    for (int32_t y = r.Top; y < r.Bottom; ++y)
      for (int32_t x = r.Left; x < r.Right; ++x)
        pixels.push_back(backend_.Headless().Frame()[static_cast<size_t>(y * 800 + x)]);
    return pixels;
  };
  AwaitNoticeClosed();
  ASSERT_FALSE(HasFatalFailure());
  Frames(2);
  EXPECT_EQ(FrameAgainstGolden("server_games_gomoku_own_turn"), "");
  const std::vector<uint16_t> mark = area(kOwnTurn), emptyOther = area(kOtherTurn);
  EXPECT_NE(mark, emptyOther);
  bool otherShown = false;
  afterFrame_ = [&] { otherShown = otherShown || (area(kOtherTurn) == mark && area(kOwnTurn) != mark); };
  ClickAt(123 + 5, 110 + 5);
  ASSERT_TRUE(RunUntil([&] { return game.Board[1][1] == 1 && !game.Table(1).Waiting; }, 200))
      << server_->TranscriptHex();
  afterFrame_ = nullptr;
  EXPECT_TRUE(otherShown) << "the opponent's move while the player waits";
  Frames(1);
  EXPECT_EQ(area(kOwnTurn), mark) << "the player's move again";
  for (int i = 2; i <= testkit::kGobangWinningMoves; ++i) {
    ASSERT_TRUE(RunUntil([&] { return !game.Table(1).Waiting; }, 200));
    ClickAt(123 + 24 * (i - 1) + 5, 110 + 5);
  }
  ASSERT_TRUE(RunUntil([&] { return game.GameOver != 0; }, 200)) << server_->TranscriptHex();
  EXPECT_EQ(game.ResultText, "You Win ");
  ASSERT_TRUE(RunUntil([&] { return Me().Gold == gold + 1000; }, 100)) << "the stake won: " << Me().Gold;
}

TEST_F(ProgramServerGames, TheQuizContestInItsScene) {
  EnterWith(testkit::kDemoQuizId);
  ASSERT_FALSE(HasFatalFailure());
  minigames::TConundrumGame* quiz = minigames::ConundrumGame();
  ASSERT_NE(quiz, nullptr);
  ASSERT_TRUE(RunUntil([&] { return quiz->Visible && !quiz->Question.empty(); }, 4000)) << server_->TranscriptHex();
  EXPECT_EQ(Me().SceneNo, mkdata::kQuizSceneId);
  EXPECT_EQ(quiz->NameCount, 3);
  Frames(3);
  EXPECT_EQ(FrameAgainstGolden("server_games_quiz_question"), "");
  ClickAt(300, 116 + 68 * 3 + 8);
  ASSERT_TRUE(RunUntil([&] { return quiz->Correct != 0; }, 200)) << server_->TranscriptHex();
  EXPECT_EQ(Moves(8), std::vector<std::string>{Bytes({57, 8, 3, 3, 1, 0})});
  EXPECT_EQ(quiz->Result, 1);
  // The second question goes unanswered; then the end and the ranking.
  ASSERT_TRUE(RunUntil([&] { return quiz->QuestionNo == 2; }, 400));
  ASSERT_TRUE(RunUntil([&] { return quiz->RankingReceived == 1 && quiz->Names[1] == base::Big5Text("小明"); }, 1000))
      << server_->TranscriptHex();
  EXPECT_EQ(quiz->NotRanked, 0);
  EXPECT_EQ(quiz->Lives, 5);
  // The ranking's lines in the chat window.
  std::vector<std::string> chatLines;
  for (const chat::Tqo_MsgData& m : chat::TalkMsgForm()->List->Messages) chatLines.push_back(m.Text);
  for (const char* line : {"第1名: 小明", "第2名: 小華"})
    EXPECT_NE(std::find(chatLines.begin(), chatLines.end(), base::Big5Text(line)), chatLines.end()) << line;
  EXPECT_TRUE(minigames::ConundrumShown());
  // The exit button asks; the demo closes the window.
  Click(*quiz->ExitButton);
  ASSERT_TRUE(RunUntil([&] { return !quiz->Visible; }, 200)) << server_->TranscriptHex();
  EXPECT_FALSE(minigames::ConundrumShown());
}

TEST_F(ProgramServerGames, TheWatermelonEventInItsScene) {
  EnterWith(testkit::kDemoMelonId);
  ASSERT_FALSE(HasFatalFailure());
  minigames::TWaterMelonGame* melon = minigames::WaterMelonGame();
  ASSERT_NE(melon, nullptr);
  ASSERT_TRUE(RunUntil([&] { return melon->Visible && !melon->Question.empty(); }, 4000)) << server_->TranscriptHex();
  EXPECT_EQ(Me().SceneNo, mkdata::kMelonSceneId);
  Frames(40);
  EXPECT_EQ(FrameAgainstGolden("server_games_melon_question"), "");
  ASSERT_TRUE(RunUntil([&] { return melon->Answers[1].empty() || melon->Lives == 3; }, 400));
  EXPECT_TRUE(SentBodies(57, 10).empty()) << "the answer is where the player stands";
  // The event's scene has no door: after the ranking its end closes the
  // window and takes the role back to the town, the bars there again.
  ASSERT_TRUE(RunUntil([&] { return !melon->Visible; }, 1000)) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return Me().SceneNo == mkdata::kFirstSceneId; }, 400)) << server_->TranscriptHex();
  EXPECT_TRUE(base::Service<seams::MainForm>().WindowShown("TQo_HotKeyForm"));
}

class ProgramTimedServerGame : public ProgramServerGames, public ::testing::WithParamInterface<uint8_t> {};

TEST_P(ProgramTimedServerGame, StartsPlaysAndLeaves) {
  const uint8_t id = GetParam();
  const bool birds = id == minigames::birds::kGameId;
  EnterWith(id);
  ASSERT_FALSE(HasFatalFailure());
  minigames::KP_GameStartForm* start = minigames::GameStartForm();
  minigames::TSportManage& manager = minigames::MiniGameServices()->Manager;
  ASSERT_TRUE(RunUntil([&] { return manager.Game(id) && start->Visible; }, 4000)) << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  AwaitNoticeClosed();
  ASSERT_FALSE(HasFatalFailure());
  Click(*start->StartButton);
  if (birds) {
    ASSERT_TRUE(RunUntil([] { return minigames::birds::Game()->PathsReceived == 1; }, 200)) << server_->TranscriptHex();
    ASSERT_TRUE(RunUntil([] { return minigames::birds::Game()->State == 1; }, 400));
  } else {
    ASSERT_TRUE(RunUntil([] { return minigames::dodge::Game()->Running == 1; }, 400));
  }
  Frames(20);
  if (birds) {
    // The time stands 80 pixels right of its label's corner, centred there:
    // the plate ends before it, or its tens are hidden.
    const auto& screen = backend_.Headless();
    const auto at = [&](int32_t x, int32_t y) { return screen.Frame()[static_cast<size_t>(y * screen.Width() + x)]; };
    const uint16_t plate = at(372, 50);
    int32_t covered = 0;
    for (int32_t y = 27; y < 53; ++y)
      for (int32_t x = 432; x < 470; ++x) covered += at(x, y) == plate ? 1 : 0;
    EXPECT_EQ(covered, 0) << "the time label reaches over the time";
  }
  // The bird game's board, without the world's rain round it.
  if (birds)
    EXPECT_EQ(RegionAgainstGolden("server_games_birds", minigames::birds::Game()->Rect), "");
  else
    EXPECT_EQ(FrameAgainstGolden("server_games_dodge"), "");
  // The bird game's own window holds its exit button; the dodge game's is the shared one.
  if (birds)
    Click(*minigames::birds::BirdForm()->ExitButton);
  else
    Click(*minigames::GameExplain()->ExitButton);
  ASSERT_TRUE(RunUntil([&] { return manager.Game(id) == nullptr; }, 400)) << server_->TranscriptHex();
  EXPECT_EQ(SentBodies(57, 1), std::vector<std::string>{Bytes({57, 1, 0})});
}

INSTANTIATE_TEST_SUITE_P(Games, ProgramTimedServerGame,
                         ::testing::Values(minigames::dodge::kGameId, minigames::birds::kGameId),
                         [](const ::testing::TestParamInfo<uint8_t>& info) {
                           return info.param == minigames::birds::kGameId ? std::string("birds") : std::string("dodge");
                         });

// The town's table-game corner as a player meets it: each dealer clicked
// brings up his table over the cleared screen; a round is played for its
// stake and the gold follows; leaving tells the server and gives the screen
// back.
TEST_F(ProgramServerGames, TheTownsTablesAreClickedPlayedAndLeft) {
  const testkit::DemoRoleMemory role = testkit::NewDemoRoleMemory();
  EnterDemoWorld(testkit::DemoServerScript(testkit::DemoOptions{}, role));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TransitionOver());
  AwaitNoticeClosed();
  ASSERT_FALSE(HasFatalFailure());
  // The world entry's gold has come.
  ASSERT_TRUE(RunUntil([&] { return Me().Gold > 1000; }, 1000)) << Me().Gold;
  minigames::TMiniGameServices& games = *minigames::MiniGameServices();
  const auto clickDealer = [&](uint16_t index, uint16_t slot) { ClickDealer(index, slot); };
  const auto mainScreenShown = [] { return MainScreenShown(); };
  const auto leave = [&](widgets::TQo_GrBasic& table, const widgets::TQo_GrBasic& button) { Leave(table, button); };

  // Big or small: the banker's last dice, then a stake of 50 on big.
  minigames::TWY_BackGround* dice = minigames::DiceTable();
  clickDealer(mkdata::kDiceDealerIndex, mkdata::kDiceDealerSlot);
  ASSERT_TRUE(RunUntil([&] { return dice->Visible; }, 200)) << server_->TranscriptHex();
  EXPECT_FALSE(mainScreenShown());
  // Esc does not close a table: only its own buttons leave it.
  Key(platform::VK_ESCAPE);
  Frames(2);
  EXPECT_TRUE(dice->Visible);
  EXPECT_TRUE(SentBodies(57, 1).empty());
  EXPECT_EQ(games.Dice.DiceSum, 10);
  ASSERT_TRUE(RunUntil([&] { return games.Dice.RoundState == 1; }, 400)) << "the bets open after the dice";
  const int32_t gold = Me().Gold;
  Click(*dice->StakeButton);
  minigames::TWY_Bet* bet = minigames::DiceStakeDialog();
  ASSERT_TRUE(RunUntil([&] { return bet->Visible; }, 50));
  for (int i = 0; i < 4; ++i) Click(*bet->ArrowLeft);
  Click(*bet->OkButton);
  ASSERT_EQ(games.Dice.Stake, 50);
  Click(*dice->BigButton);
  ASSERT_TRUE(RunUntil([&] { return Me().Gold == gold + 50; }, 200)) << server_->TranscriptHex();
  EXPECT_EQ(SentBodies(58, 1), std::vector<std::string>{Bytes({58, 1, 50, 0, 0, 0})});
  EXPECT_EQ(games.Dice.DiceSum, 15);
  EXPECT_EQ(role->Gold, Me().Gold) << "the server's purse follows the round";
  ASSERT_TRUE(RunUntil([&] { return games.Dice.RoundState == 1; }, 400));
  leave(*dice, *dice->QuitButton);
  ASSERT_FALSE(HasFatalFailure());

  // Three dice: a stake of 100, the player's throw beats the banker's.
  minigames::TShiBaDoMain* threeDice = minigames::ThreeDiceTable();
  clickDealer(mkdata::kThreeDiceDealerIndex, mkdata::kThreeDiceDealerSlot);
  ASSERT_TRUE(RunUntil([&] { return threeDice->Visible; }, 200)) << server_->TranscriptHex();
  Click(*threeDice->StakeButton);
  minigames::TStakesMoeny* stakes = minigames::ThreeDiceStakeDialog();
  ASSERT_TRUE(RunUntil([&] { return stakes->Visible; }, 50));
  Click(*stakes->OkButton);
  ASSERT_EQ(games.ThreeDice.Stake, 100);
  Click(*threeDice->DiceButton);
  ASSERT_TRUE(RunUntil([&] { return games.ThreeDice.RoundResult == 2 && games.ThreeDice.Phase == 2; }, 200))
      << server_->TranscriptHex();
  EXPECT_EQ(games.ThreeDice.Payout, 200);
  ASSERT_TRUE(RunUntil([&] { return role->Gold == Me().Gold; }, 200)) << role->Gold << " " << Me().Gold;
  EXPECT_EQ(games.ThreeDice.ThrowerPoint[2], 5);
  leave(*threeDice, *threeDice->QuitButton);
  ASSERT_FALSE(HasFatalFailure());

  // The lotto: the period's pool and ticket; a quick pick bought.
  minigames::TLottoMain* lotto = minigames::LottoTable();
  clickDealer(mkdata::kLottoSellerIndex, mkdata::kLottoSellerSlot);
  ASSERT_TRUE(RunUntil([&] { return lotto->Visible; }, 200)) << server_->TranscriptHex();
  EXPECT_EQ(games.Lotto.Pool, 123400);
  Click(*lotto->PickButton);
  Click(*lotto->BetButton);
  ASSERT_TRUE(RunUntil([&] { return games.Lotto.TicketCount == 2; }, 200)) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return role->Gold == Me().Gold; }, 200)) << role->Gold << " " << Me().Gold;
  leave(*lotto, *lotto->ExitButton);
  ASSERT_FALSE(HasFatalFailure());
  // A second visit brings the pool again, not the period's tickets.
  clickDealer(mkdata::kLottoSellerIndex, mkdata::kLottoSellerSlot);
  ASSERT_TRUE(RunUntil([&] { return lotto->Visible; }, 200)) << server_->TranscriptHex();
  Frames(10);
  EXPECT_EQ(games.Lotto.TicketCount, 2);
  leave(*lotto, *lotto->ExitButton);
  ASSERT_FALSE(HasFatalFailure());

  // The draw: the numbers, the ball thrown across, the player's tickets.
  minigames::TLottoMachineMain* machine = minigames::LottoMachine();
  clickDealer(mkdata::kLottoHostIndex, mkdata::kLottoHostSlot);
  ASSERT_TRUE(RunUntil([&] { return machine->Visible; }, 200)) << server_->TranscriptHex();
  EXPECT_EQ(games.LottoDraw.Drawn[5], 12);
  ASSERT_NE(games.LottoDraw.Ball, nullptr);
  EXPECT_NE(games.LottoDraw.Ball->Id, 0) << "the ball on its way";
  leave(*machine, *machine->ExitButton);
}

// Each dealer's table drawn alone from the first body his click brings, and
// left before the next dealer is clicked.
TEST_F(ProgramServerGames, TheDealersTablesDrawTheirFirstBodies) {
  EnterDemoWorld(testkit::DemoServerScript(testkit::DemoOptions{}));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TransitionOver());
  AwaitWorldStepsOver();
  ASSERT_FALSE(HasFatalFailure());
  minigames::TMiniGameServices& games = *minigames::MiniGameServices();
  struct Dealer {
    uint16_t Index, Slot;
    widgets::TQo_GrBasic* Window;
    const widgets::TQo_GrBasic* Quit;
    const char* Golden;
    std::function<bool()> Drawn;
  };
  const Dealer dealers[] = {
      {mkdata::kDiceDealerIndex, mkdata::kDiceDealerSlot, minigames::DiceTable(), minigames::DiceTable()->QuitButton,
       "table_games_dice", [&] { return games.Dice.DiceSum == 10 && games.Dice.RoundState == 1; }},
      {mkdata::kThreeDiceDealerIndex, mkdata::kThreeDiceDealerSlot, minigames::ThreeDiceTable(),
       minigames::ThreeDiceTable()->QuitButton, "table_games_three_dice", [&] { return games.ThreeDice.Phase == 2; }},
      {mkdata::kLottoSellerIndex, mkdata::kLottoSellerSlot, minigames::LottoTable(),
       minigames::LottoTable()->ExitButton, "table_games_lotto",
       [&] { return games.Lotto.Pool == 123400 && games.Lotto.TicketCount == 1; }},
      {mkdata::kLottoHostIndex, mkdata::kLottoHostSlot, minigames::LottoMachine(),
       minigames::LottoMachine()->ExitButton, "table_games_lotto_draw", [&] { return games.LottoDraw.Drawn[5] == 12; }},
  };
  for (const Dealer& dealer : dealers) {
    SCOPED_TRACE(dealer.Golden);
    ClickDealer(dealer.Index, dealer.Slot);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil([&] { return dealer.Window->Visible && dealer.Drawn(); }, 200)) << server_->TranscriptHex();
    Frames(2);
    EXPECT_EQ(AloneAgainstGolden(dealer.Golden, *dealer.Window), "");
    Leave(*dealer.Window, *dealer.Quit);
    ASSERT_FALSE(HasFatalFailure());
  }
}

}  // namespace
