// The message boxes of the running world, raised the way a player meets
// them (here by a server body): drawn over the frame, taking every input
// while shown, closed by their buttons, one after the other; and a stop
// signal ends the program while one is shown.
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>

#include "actors/hum_manage.h"
#include "net/message_groups.h"
#include "platform/devices/input.h"
#include "platform/system/stop_signals.h"
#include "program_fixture.h"
#include "shell/startup/startup_forms.h"
#include "testkit/server_hand.h"

namespace {

class ProgramWorldBox : public app_tests::ProgramFixture {
 protected:
  void Enter() {
    platform::Randomize(41);
    testkit::DemoOptions options;
    options.Beside = hand_;
    EnterDemoWorld(testkit::DemoServerScript(options));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(TransitionOver());
    AwaitNoticeClosed();
  }
  // The calculator's divide-by-zero answer: the server raises a box.
  void ServerRaisesBox() { hand_->Send(std::string{char(net::MsgComputer), 2}); }
  bool BoxShown() {
    return RunUntil([this] { return WorldBox() != nullptr; }, 100);
  }
  std::shared_ptr<testkit::ServerHand> hand_ = std::make_shared<testkit::ServerHand>();
};

TEST_F(ProgramWorldBox, AServersBoxIsDrawnTakesTheInputAndClosesOnItsButton) {
  Enter();
  ASSERT_FALSE(HasFatalFailure());
  ServerRaisesBox();
  ASSERT_TRUE(BoxShown()) << server_->TranscriptHex();
  EXPECT_EQ(WorldBox()->Caption, base::Big5Text("除數不可為零")) << "the text, the box's caption";
  Frames(1);
  EXPECT_EQ(FrameAgainstGolden("world_box_divide_by_zero"), "");
  // A click on the map and a key go to the box, not to the world.
  const TPoint at{Me().MapX, Me().MapY};
  const size_t walks = SentBodies(net::MsgMove, 1).size();
  ClickAt(200, 200);
  Key(platform::VK_LEFT);
  Frames(10);
  EXPECT_EQ((TPoint{Me().MapX, Me().MapY}), at);
  EXPECT_EQ(SentBodies(net::MsgMove, 1).size(), walks);
  ASSERT_NE(WorldBox(), nullptr) << "a click beside its button leaves it shown";
  ASSERT_TRUE(AnswerWorldBox());
  EXPECT_EQ(WorldBox(), nullptr);
  // The world takes the clicks again.
  ClickAt(200, 200);
  EXPECT_TRUE(RunUntil([&] { return Me().MapX != at.X || Me().MapY != at.Y; }, 100));
}

// Two boxes raised at once are shown one after the other; Enter closes a
// message as its button does.
TEST_F(ProgramWorldBox, BoxesRaisedTogetherAreShownInTurn) {
  Enter();
  ASSERT_FALSE(HasFatalFailure());
  ServerRaisesBox();
  ServerRaisesBox();
  ASSERT_TRUE(BoxShown()) << server_->TranscriptHex();
  const shell::TStartupForm* first = WorldBox();
  Key(platform::VK_RETURN);
  ASSERT_NE(WorldBox(), nullptr) << "the second box";
  EXPECT_NE(WorldBox(), first);
  ASSERT_TRUE(AnswerWorldBox());
  EXPECT_EQ(WorldBox(), nullptr);
}

// SIGTERM inside a shown box ends the frame loop at its next frame.
TEST_F(ProgramWorldBox, AStopSignalEndsTheProgramInsideABox) {
  Enter();
  ASSERT_FALSE(HasFatalFailure());
  ServerRaisesBox();
  ASSERT_TRUE(BoxShown()) << server_->TranscriptHex();
  ASSERT_FALSE(form_->Loop().StopRequested());
  platform::InstallStopSignals();
  std::raise(SIGTERM);
  Frames(1);
  EXPECT_TRUE(form_->Loop().StopRequested());
  EXPECT_NE(WorldBox(), nullptr) << "nothing answered the box";
  platform::ClearStopSignal();
  std::signal(SIGTERM, SIG_DFL);
  std::signal(SIGINT, SIG_DFL);
}

}  // namespace
