// Whack-a-mole over the loopback demo (--minigame 3): the start window over
// a cleared screen, the count-in, a strike on a rising creature, Leave's
// [57, 1, 0] answered with 57/2, and the main screen back. Then each of the
// other timed games through the same option: its start window, its play
// with its figures on the board, its exit and the screen back.
#include <gtest/gtest.h>

#include <ostream>
#include <string_view>

#include "base/service.h"
#include "community/team/partner_menus.h"
#include "demo/demo_minigames.h"
#include "events/event_manage.h"
#include "media/sound/music.h"
#include "minigames/action/catching/lucky_game.h"
#include "minigames/action/striking/hit_mouse_game.h"
#include "minigames/action/striking/sheep_dream_game.h"
#include "minigames/action/throw_and_chop/pumpkin_game.h"
#include "minigames/action/throw_and_chop/throw_game.h"
#include "minigames/framework/countdown_sequence.h"
#include "minigames/framework/game_explain.h"
#include "minigames/framework/game_start_form.h"
#include "minigames/minigame_seams.h"
#include "navigation/mini_map_forms.h"
#include "navigation/navigation_seams.h"
#include "program_fixture.h"
#include "seams/shell.h"
#include "testkit/bytes.h"
#include "testkit/test_roots.h"

namespace {

using minigames::hitmouse::KP_THitMouseGame;
using testkit::Bytes;

constexpr std::string_view kMainScreen[] = {"TQo_InputBar", "TWY_MainBtnForm", "TQo_MainStatus", "TTalkMsgForm"};

class ProgramMiniGame : public app_tests::ProgramFixture {
 protected:
  static bool Shown(std::string_view window) { return base::Service<seams::MainForm>().WindowShown(window); }
  static KP_THitMouseGame* Game() {
    minigames::TMiniGameServices* games = minigames::MiniGameServices();
    return games ? dynamic_cast<KP_THitMouseGame*>(games->Manager.Game(minigames::hitmouse::kGameId)) : nullptr;
  }
  // The first hole with a creature fully up, or nullptr.
  static const minigames::hitmouse::THole* RaisedCreature(const KP_THitMouseGame& game) {
    for (const minigames::hitmouse::THole& hole : game.Holes)
      if (hole.State == minigames::hitmouse::kUp && hole.Kind == minigames::hitmouse::kCreature) return &hole;
    return nullptr;
  }
};

TEST_F(ProgramMiniGame, WhackAMoleStartsScoresLeavesAndGivesTheScreenBack) {
  testkit::DemoOptions options;
  options.MiniGame = minigames::hitmouse::kGameId;
  EnterDemoWorld(testkit::DemoServerScript(options));
  ASSERT_FALSE(HasFatalFailure());
  minigames::KP_GameStartForm* start = minigames::GameStartForm();
  ASSERT_NE(start, nullptr);
  ASSERT_TRUE(RunUntil([&] { return Game() && start->Visible; }, 4000)) << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  for (std::string_view window : kMainScreen) EXPECT_FALSE(Shown(window)) << window;
  EXPECT_EQ((TPoint{start->X, start->Y}), (TPoint{206, 44}));
  // The world's entry notice closes before the picture is taken.
  AwaitNoticeClosed();
  ASSERT_FALSE(HasFatalFailure());
  Frames(2);
  EXPECT_EQ(FrameAgainstGolden("minigame_mole_start"), "");

  // Start: 3, 2, 1, "Go", then play.
  Click(*start->StartButton);
  KP_THitMouseGame& game = *Game();
  EXPECT_FALSE(start->Visible);
  ASSERT_TRUE(RunUntil([&] { return game.CountIn == 2; }, 200));
  Frames(1);
  EXPECT_EQ(FrameAgainstGolden("minigame_mole_count_in"), "");
  ASSERT_TRUE(RunUntil([&] { return game.Phase == minigames::hitmouse::kPlaying; }, 400));
  ASSERT_NE(minigames::GameExplain(), nullptr);
  EXPECT_TRUE(minigames::GameExplain()->Visible);
  EXPECT_EQ(media::CurrentMusicName, "Sound\\BGM0019.wav");

  // A strike on the first creature fully up.
  ASSERT_TRUE(RunUntil([&] { return RaisedCreature(game) != nullptr; }, 400));
  const minigames::hitmouse::THole& hole = *RaisedCreature(game);
  ClickAt(hole.X + 55, hole.Y + 30);
  EXPECT_EQ(game.Score, 1);
  EXPECT_EQ(hole.State, minigames::hitmouse::kStruck);

  // The scene's music, as a script would have chosen it, comes back at the end.
  ASSERT_NE(events::EventManage(), nullptr);
  events::EventManage()->MusicOverride = "BGM0017";
  // Leave through the exit button: 0 goes out, the demo ends the game.
  Click(*minigames::GameExplain()->ExitButton);
  ASSERT_TRUE(RunUntil([&] { return Game() == nullptr; }, 400)) << server_->TranscriptHex();
  EXPECT_EQ(SentBodies(57, 1), std::vector<std::string>{Bytes({57, 1, 0})});
  for (std::string_view window : kMainScreen) EXPECT_TRUE(Shown(window)) << window;
  // The end shows the tile-map window on the town's tile map, drawn in the
  // frame the game ends in; the world one only in a scene of the world kind.
  const navigation::TNavigation& maps = *navigation::Navigation();
  ASSERT_NE(maps.TileMiniMapForm(), nullptr);
  EXPECT_TRUE(maps.TileMiniMapForm()->Visible);
  EXPECT_FALSE(maps.WorldMiniMapForm()->Visible);
  Frames(1);
  EXPECT_FALSE(maps.TileMiniMapForm()->Visible) << "one frame only";
  EXPECT_FALSE(minigames::MiniGameServices()->MiniGameRunning());
  EXPECT_EQ(media::CurrentMusicName, "Sound\\BGM0017.wav") << "the scene's music again";
}

// The partner order menu left open holds the map's clicks, not a running
// game's: a strike on a creature still scores.
TEST_F(ProgramMiniGame, AnOpenPartnerOrderMenuLeavesTheGameItsStrikes) {
  testkit::DemoOptions options;
  options.MiniGame = minigames::hitmouse::kGameId;
  EnterDemoWorld(testkit::DemoServerScript(options));
  ASSERT_FALSE(HasFatalFailure());
  minigames::KP_GameStartForm* start = minigames::GameStartForm();
  ASSERT_NE(start, nullptr);
  ASSERT_TRUE(RunUntil([&] { return Game() && start->Visible; }, 4000)) << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  Click(*start->StartButton);
  KP_THitMouseGame& game = *Game();
  ASSERT_TRUE(RunUntil([&] { return game.Phase == minigames::hitmouse::kPlaying; }, 600));
  community::TNB_FNpcTeamMenu* order = community::FNpcTeamMenu();
  ASSERT_NE(order, nullptr);
  order->IsOpen = 1;
  ASSERT_TRUE(RunUntil([&] { return RaisedCreature(game) != nullptr; }, 400));
  const minigames::hitmouse::THole& hole = *RaisedCreature(game);
  ClickAt(hole.X + 55, hole.Y + 30);
  EXPECT_EQ(game.Score, 1);
  order->IsOpen = 0;
}

// Played to the end without a strike: time 0 and score 0 stay on the board
// with "You Lose" for three seconds; then the result 0 goes out and the demo
// ends the game.
TEST_F(ProgramMiniGame, WhackAMoleShowsItsResultWhenTheTimeIsUp) {
  testkit::DemoOptions options;
  options.MiniGame = minigames::hitmouse::kGameId;
  EnterDemoWorld(testkit::DemoServerScript(options));
  ASSERT_FALSE(HasFatalFailure());
  minigames::KP_GameStartForm* start = minigames::GameStartForm();
  ASSERT_TRUE(RunUntil([&] { return Game() && start->Visible; }, 4000)) << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  AwaitNoticeClosed();
  ASSERT_FALSE(HasFatalFailure());
  Click(*start->StartButton);
  KP_THitMouseGame& game = *Game();
  ASSERT_TRUE(RunUntil([&] { return game.Phase == minigames::hitmouse::kTimeOver; }, 2000));
  EXPECT_EQ(game.SecondsLeft, 0);
  EXPECT_TRUE(SentBodies(57, 1).empty()) << "the result waits";
  Frames(2);
  EXPECT_EQ(FrameAgainstGolden("minigame_mole_time_over"), "");
  // The word's red letters around (400, 200): nothing else on the board is red.
  const auto reddish = [](uint16_t p) { return (p >> 11) >= 24 && ((p >> 5) & 63) < 24 && (p & 31) < 12; };
  int letters = 0;
  for (int32_t y = 150; y < 280; ++y)
    for (int32_t x = 150; x < 650; ++x)
      letters += reddish(backend_.Headless().Frame()[static_cast<size_t>(y * 800 + x)]);
  EXPECT_GT(letters, 500) << "the result's letters";
  ASSERT_TRUE(RunUntil([&] { return Game() == nullptr; }, 200)) << server_->TranscriptHex();
  EXPECT_EQ(SentBodies(57, 1), std::vector<std::string>{Bytes({57, 1, 0})});
}

// A timed game as the demo starts it: where its start window stands, and
// whether its own window (the countdown games) holds the exit button.
struct TimedGame {
  const char* Name;
  uint8_t Id;
  TPoint StartWindow;
  bool OwnWindow;
};
// By name: gtest would print the raw bytes, padding and all.
void PrintTo(const TimedGame& game, std::ostream* out) { *out << game.Name; }

class ProgramTimedGame : public ProgramMiniGame, public ::testing::WithParamInterface<TimedGame> {
 protected:
  static minigames::TSportGame* Game(uint8_t id) {
    minigames::TMiniGameServices* games = minigames::MiniGameServices();
    return games ? games->Manager.Game(id) : nullptr;
  }
  // In play: the count-in over for the countdown games, Start taken for the others.
  static bool Playing(uint8_t id) {
    minigames::TSportGame* game = Game(id);
    if (auto* timed = dynamic_cast<minigames::TCountdownGame*>(game))
      return timed->Seq.State == minigames::TCountdownSequence::kPlaying;
    if (auto* throwing = dynamic_cast<minigames::throwing::KP_TThrowGame*>(game)) return throwing->PlayStarted;
    if (auto* sheep = dynamic_cast<minigames::sheepdream::Tsport_SheepDream*>(game)) return sheep->Started;
    return false;
  }
};

TEST_P(ProgramTimedGame, StartsPlaysLeavesAndGivesTheScreenBack) {
  const TimedGame& g = GetParam();
  // What the lucky and pumpkin games keep for the whole process, as a
  // program starts with it: an earlier test may have played them.
  minigames::lucky::LastDropX() = 0;
  minigames::pumpkin::ThrowState() = minigames::pumpkin::TThrowState{};
  minigames::pumpkin::GhostSet().Bomb.Active = minigames::pumpkin::GhostSet().Bomb.Hit = 0;
  testkit::DemoOptions options;
  options.MiniGame = g.Id;
  EnterDemoWorld(testkit::DemoServerScript(options));
  ASSERT_FALSE(HasFatalFailure());
  minigames::KP_GameStartForm* start = minigames::GameStartForm();
  ASSERT_NE(start, nullptr);
  ASSERT_TRUE(RunUntil([&] { return Game(g.Id) && start->Visible; }, 4000)) << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  for (std::string_view window : kMainScreen) EXPECT_FALSE(Shown(window)) << window;
  EXPECT_EQ((TPoint{start->X, start->Y}), g.StartWindow);
  AwaitNoticeClosed();
  ASSERT_FALSE(HasFatalFailure());
  Frames(2);
  EXPECT_EQ(FrameAgainstGolden(std::string("minigame_") + g.Name + "_start"), "");

  Click(*start->StartButton);
  EXPECT_FALSE(start->Visible);
  ASSERT_TRUE(RunUntil([&] { return Playing(g.Id); }, 400));
  Frames(3);
  EXPECT_EQ(FrameAgainstGolden(std::string("minigame_") + g.Name + "_play"), "");

  const minigames::TCountdownForm* own = minigames::CountdownForm(g.Id);
  if (g.OwnWindow) {
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(own->Visible);
    Click(*own->ExitButton);
  } else {
    ASSERT_NE(minigames::GameExplain(), nullptr);
    ASSERT_TRUE(minigames::GameExplain()->Visible);
    Click(*minigames::GameExplain()->ExitButton);
  }
  ASSERT_TRUE(RunUntil([&] { return Game(g.Id) == nullptr; }, 400)) << server_->TranscriptHex();
  EXPECT_EQ(SentBodies(57, 1), std::vector<std::string>{Bytes({57, 1, 0})});
  for (std::string_view window : kMainScreen) EXPECT_TRUE(Shown(window)) << window;
  if (own) {
    EXPECT_FALSE(own->Visible);
  }
  EXPECT_FALSE(minigames::MiniGameServices()->MiniGameRunning());
}

INSTANTIATE_TEST_SUITE_P(Games, ProgramTimedGame,
                         ::testing::Values(TimedGame{"throw", 1, {225, 60}, false},
                                           TimedGame{"sheep", 5, {215, 60}, false},
                                           TimedGame{"lucky", 13, {215, 60}, true},
                                           TimedGame{"pumpkin", 17, {215, 50}, true},
                                           TimedGame{"tree", 29, {215, 60}, true}),
                         [](const ::testing::TestParamInfo<TimedGame>& info) { return std::string(info.param.Name); });

// Every mini-game the demo starts finds its pictures where it keeps them (the
// "pic\" folder or the archives): its start, a few frames of its start window
// and of its play log no picture missing, and its start window has its own.
// The world's scene entry names its map blocks' small pictures, which the
// sample leaves out.
class ProgramGamePictures : public ProgramTimedGame {};

TEST_P(ProgramGamePictures, AreFoundWhereTheGameKeepsThem) {
  const uint8_t id = GetParam().Id;
  const testkit::LogCapture log;
  testkit::DemoOptions options;
  options.MiniGame = id;
  EnterDemoWorld(testkit::DemoServerScript(options));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return Game(id) != nullptr; }, 4000)) << server_->TranscriptHex();
  Frames(10);
  minigames::KP_GameStartForm* start = minigames::GameStartForm();
  if (start && start->Visible) {
    // The start window draws its explanation; without it only the buttons show.
    EXPECT_GE(start->PicIndex, 0) << "the start window's picture is missing";
    Click(*start->StartButton);
    Frames(10);
  }
  for (const std::string& line : log.Lines())
    if (line.find("不存在") != std::string::npos && line.find("_Mini_Form") == std::string::npos)
      ADD_FAILURE() << "a picture reported missing: " << line;
}

INSTANTIATE_TEST_SUITE_P(Games, ProgramGamePictures,
                         ::testing::Values(TimedGame{"throw", 1}, TimedGame{"brawl", 2}, TimedGame{"mole", 3},
                                           TimedGame{"hunt", 4}, TimedGame{"sheep", 5}, TimedGame{"capsule", 6},
                                           TimedGame{"claw", 7}, TimedGame{"slot", 8}, TimedGame{"boxing", 9},
                                           TimedGame{"slot2", 10}, TimedGame{"reel", 11}, TimedGame{"reel2", 12},
                                           TimedGame{"lucky", 13}, TimedGame{"reel3", 14}, TimedGame{"memory", 15},
                                           TimedGame{"cards", 16}, TimedGame{"pumpkin", 17}, TimedGame{"slot3", 19},
                                           TimedGame{"dig", 20}, TimedGame{"sheepcatch", 21}, TimedGame{"icecream", 22},
                                           TimedGame{"robot", 23}, TimedGame{"telescope", 24}, TimedGame{"pipes", 25},
                                           TimedGame{"bomb", 26}, TimedGame{"dodge", 27}, TimedGame{"birds", 28},
                                           TimedGame{"tree", 29}),
                         [](const ::testing::TestParamInfo<TimedGame>& info) { return std::string(info.param.Name); });

}  // namespace
