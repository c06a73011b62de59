// The mini-game manager and the arcade answers over the loopback server: a
// game object that exists gets its messages, one that does not makes the
// message drop with one log line.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "minigame_fixture.h"
#include "missions/stage_form.h"
#include "net/messages/minigames/arcade_messages.h"

namespace minigames {
namespace {

using shell::Wire;
using testkit::BodyPattern;
using testkit::LoopbackScript;

// A game object that writes down what reaches it.
struct RecordingGame : TSportGame {
  explicit RecordingGame(std::vector<std::string>& calls) : calls_(calls) {}
  void RevMove(const net::BodyReader& body) override { Note("move", body); }
  void RevPlay(const net::BodyReader& body) override { Note("play", body); }
  void RevPrize(const net::BodyReader& body) override { Note("prize", body); }
  void RevEnd(const net::BodyReader& body) override { Note("end", body); }
  void RevEgg(uint8_t kind, uint8_t prize) override { calls_.push_back("egg " + Num(kind) + " " + Num(prize)); }
  void RevSpin(uint8_t kind, uint8_t prize, const std::array<uint8_t, 3>& reels) override {
    calls_.push_back("spin " + Num(kind) + " " + Num(prize) + " " + Num(reels[0]) + Num(reels[1]) + Num(reels[2]));
  }
  uint8_t PlayChoice() override { return 4; }
  uint8_t PlayChoice2() override { return 9; }
  static std::string Num(uint8_t v) { return std::to_string(v); }
  void Note(const char* what, const net::BodyReader& body) {
    calls_.push_back(std::string(what) + " " + Num(body.Sub()) + "/" + Num(body.U8(2)) + " " +
                     std::to_string(body.Size()));
  }
  std::vector<std::string>& calls_;
};

class ManagerWireTest : public MiniGameFixture {
 protected:
  // Every game id makes a recording object, counting the objects made.
  void MakeRecordingGames() {
    for (uint8_t id = 1; id <= kGameCount; ++id)
      games_->Manager.SetMaker(id, [this](const net::MiniGameStart& start) {
        ++made_;
        starts_.push_back(start);
        return std::make_unique<RecordingGame>(calls_);
      });
  }
  std::vector<std::string> calls_;
  std::vector<net::MiniGameStart> starts_;
  int made_ = 0;
};

TEST_F(ManagerWireTest, StartMakesTheGameOnceAndEndFreesIt) {
  MakeRecordingGames();
  Play({Wire(57, 1).U8(16).U16(300).U8(2).Body(),  // the poke game
        Wire(57, 9).U8(3).U8(1).Body(),            // its move
        Wire(57, 1).U8(24).U16(640).U16(480).Body(), Wire(57, 1).U8(16).U16(1).U8(1).Body()});
  // The second start of 16 keeps the object it had: only two were made.
  EXPECT_EQ(made_, 2);
  ASSERT_EQ(starts_.size(), 2u);
  EXPECT_EQ(starts_[0].First, 300);
  EXPECT_EQ(starts_[0].Second, 2);
  EXPECT_EQ(starts_[1].Second, 480) << "game 24 reads two 16-bit values";
  EXPECT_EQ(calls_, std::vector<std::string>{"move 9/3 4"});
  EXPECT_TRUE(games_->MiniGameRunning());
  EXPECT_EQ(games_->MiniGameId(), 16);
  EXPECT_EQ(games_->MiniGameMode(), 1) << "the person menus stay shut";
  ASSERT_NE(games_->Manager.Game(24), nullptr) << "the earlier object stays in its own place";

  calls_.clear();
  Play({Wire(57, 2).Body(), Wire(57, 9).U8(3).Body(), Wire(57, 2).Body()});
  EXPECT_FALSE(games_->MiniGameRunning());
  EXPECT_EQ(games_->MiniGameMode(), 0);
  EXPECT_EQ(games_->Manager.Game(16), nullptr);
  EXPECT_NE(games_->Manager.Game(24), nullptr) << "the end frees the current game only";
  EXPECT_TRUE(calls_.empty());
  EXPECT_EQ(DroppedLines(), 1u) << "the move after the end has no object";
  EXPECT_EQ(ErrorLines(), 0u);

  // The game left behind is current again with the object it had, and its
  // own end frees it.
  Play({Wire(57, 1).U8(24).U16(640).U16(480).Body()});
  EXPECT_EQ(made_, 2);
  EXPECT_EQ(games_->MiniGameId(), 24);
  Play({Wire(57, 2).Body()});
  EXPECT_EQ(games_->Manager.Game(24), nullptr);
}

// The game takes the screen: a start closes the stage windows (here the help
// overlay) over the world.
TEST_F(ManagerWireTest, AStartHidesTheStageWindows) {
  missions::TPF_HelpModeForm help;
  help.Show();
  MakeRecordingGames();
  Play({Wire(57, 1).U8(16).U16(300).U8(2).Body()});
  EXPECT_FALSE(help.Visible);
}

// Only the started game has an object: the messages of the others drop with
// one line each; combinations that call nothing are ignored silently.
TEST_F(ManagerWireTest, AbsentGameObjectsDropTheirMessagesWithOneLine) {
  Play({Wire(57, 1).U8(8).U16(5).U8(0).Body(),   // the slot machine, whose own answer reaches it
        Wire(57, 8).U8(1).Body(),                // the quiz contest
        Wire(57, 10).U8(2).Body(),               // the melon game
        Wire(57, 13).U8(3).U8(1).U32(9).Body(),  // the bird-shooting game
        Wire(71, 6).U8(1).U8(4).Body(),          // egg, paid
        Wire(71, 8).U8(2).Body(),                // slot, too few points: three bytes
        Wire(71, 16).U8(3).Body(), Wire(71, 11).U8(4).Body(), Wire(71, 11).U8(6).Body(), Wire(71, 7).U8(4).Body()});
  std::vector<std::string> dropped;
  for (const std::string& line : log_)
    if (auto at = line.find("mini-game message "); at != std::string::npos && line.find("dropped") != std::string::npos)
      dropped.push_back(line.substr(at + 18, line.find(" dropped") - at - 18));
  EXPECT_EQ(dropped, (std::vector<std::string>{"57/8 kind 1", "57/10 kind 2", "57/13 kind 3", "71/6 kind 1",
                                               "71/16 kind 3", "71/11 kind 4"}));
  EXPECT_EQ(ErrorLines(), 0u);
  EXPECT_EQ(games_->MiniGameId(), 8);
  EXPECT_TRUE(games_->MiniGameRunning());
}

// Ids outside 1..29 create nothing but still become the running id; after
// id 0 nothing runs, so there is nothing for 57/2 to end.
TEST_F(ManagerWireTest, IdsOutsideTheGamesStillBecomeCurrent) {
  MakeRecordingGames();
  Play({Wire(57, 1).U8(31).U16(0).U8(0).Body()});
  EXPECT_EQ(games_->MiniGameId(), 31);
  EXPECT_TRUE(games_->MiniGameRunning());
  Play({Wire(57, 2).Body(), Wire(57, 1).U8(0).U16(0).U8(0).Body(), Wire(57, 2).Body()});
  EXPECT_FALSE(games_->MiniGameRunning());
  EXPECT_EQ(made_, 0);
  EXPECT_EQ(ErrorLines(), 0u);
}

TEST_F(ManagerWireTest, BanNoticesByKind) {
  Play({Wire(57, 3).U8(3).Body(), Wire(57, 3).U8(1).Body(), Wire(57, 3).U8(0).Body(), Wire(57, 3).Body()});
  ASSERT_EQ(notices_.Shown.size(), 1u);
  EXPECT_EQ(notices_.Shown[0], (std::pair<std::string, int32_t>{base::Big5Text("目前禁止此功能"), 1200}));
  EXPECT_EQ(ErrorLines(), 1u) << "the kind byte is missing";
}

TEST_F(ManagerWireTest, ArcadeAnswersReachTheirGame) {
  MakeRecordingGames();
  std::vector<std::string> bodies;
  for (uint8_t id : {6, 7, 8, 9, 11, 19}) bodies.push_back(Wire(57, 1).U8(id).U16(0).U8(0).Body());
  const std::vector<std::string> answers = {
      Wire(71, 6).U8(1).U8(12).Body(),                   // egg paid, prize 12
      Wire(71, 6).U8(2).Body(),                          // egg refused
      Wire(71, 8).U8(1).U8(3).U8(4).U8(5).U8(6).Body(),  // spin with its reels
      Wire(71, 19).U8(2).Body(),                         // refused: reels rest on 1
      Wire(71, 7).U8(3).U8(77).Body(),                   // doll prize, whole body
      Wire(71, 9).U8(4).Body(),                          // boxing prize
      Wire(71, 11).U8(4).U8(1).U8(2).Body(),             // jump-and-run ends
      Wire(71, 11).U8(5).Body(),                         // bag full: a notice
  };
  bodies.insert(bodies.end(), answers.begin(), answers.end());
  Play(bodies);
  EXPECT_EQ(calls_, (std::vector<std::string>{"egg 1 12", "egg 2 0", "spin 1 3 456", "spin 2 0 111", "prize 7/3 4",
                                              "prize 9/4 3", "end 11/4 5"}));
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{base::Big5Text("物品欄空間不足\r請先清出空間以獲得獎品")});
  EXPECT_EQ(ErrorLines(), 0u);
}

// A body too short for the bytes its row reads faults at that byte: one
// "error: " line, the game gets nothing, the next body is handled.
TEST_F(ManagerWireTest, CutAnswersFaultAndTheNextBodyIsHandled) {
  MakeRecordingGames();
  Play({Wire(57, 1).U8(8).U16(0).U8(0).Body(), Wire(71, 8).U8(1).U8(3).U8(4).Body(), Wire(71, 8).Body(),
        Wire(57, 1).Body(), Wire(71, 8).U8(2).Body()});
  EXPECT_EQ(ErrorLines(), 3u);
  EXPECT_EQ(calls_, std::vector<std::string>{"spin 2 0 111"});
  EXPECT_EQ(games_->MiniGameId(), 8) << "the cut start changed nothing";
}

// The result and the play requests carry what the manager and its games
// answer; a game without an object answers zero choices.
TEST_F(ManagerWireTest, ResultAndPlayRequestsReadTheGames) {
  MakeRecordingGames();
  Start(LoopbackScript()
            .Send(Wire(57, 1).U8(9).U16(0).U8(0).Body())
            .Expect(BodyPattern::Exact(shell::Hex("39 01 02")))
            .Expect(BodyPattern::Exact(shell::Hex("47 09 04 09")))
            .Expect(BodyPattern::Exact(shell::Hex("47 14 00 00"))));
  ASSERT_TRUE(RunFrames([&] { return games_->MiniGameId() == 9; })) << Transcript();
  games_->Manager.ReportResult(2);
  for (uint8_t game : {net::kArcadeBoxing, net::kArcadeDigHole})
    net::SendArcadePlay(game, games_->PlayChoice(game), games_->PlayChoice2(game));
  ASSERT_TRUE(RunFrames([&] { return server_->Done(); })) << Transcript();
  EXPECT_TRUE(server_->Passed()) << Transcript();
  EXPECT_TRUE(games_->MiniGameRunning()) << "the game stays until the server ends it";
}

}  // namespace
}  // namespace minigames
