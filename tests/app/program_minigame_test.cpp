// Whack-a-mole over the loopback demo (--minigame 3): the start window over
// a cleared screen, the count-in, a strike on a rising creature, Leave's
// [57, 1, 0] answered with 57/2, and the main screen back.
#include <gtest/gtest.h>

#include <string_view>

#include "base/service.h"
#include "events/event_manage.h"
#include "media/sound/music.h"
#include "minigames/action/hit_mouse_game.h"
#include "minigames/framework/game_explain.h"
#include "minigames/framework/game_start_form.h"
#include "minigames/minigame_seams.h"
#include "program_fixture.h"
#include "seams/shell.h"
#include "testkit/bytes.h"
#include "testkit/demo_minigames.h"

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
  EXPECT_FALSE(minigames::MiniGameServices()->MiniGameRunning());
  EXPECT_EQ(media::CurrentMusicName, "Sound\\BGM0017.wav") << "the scene's music again";
}

}  // namespace
