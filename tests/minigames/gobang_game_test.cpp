// Gomoku over the manager: the hall's seats and stakes, the board's clicks
// at its edges, the move clock's beeps, the winning line's blinks and the
// way out of the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo/demo_minigames.h"
#include "minigames/table/gobang_game.h"
#include "table_fixture.h"
#include "testkit/bytes.h"
#include "testkit/server_game_bodies.h"
#include "testkit/talk_boxes.h"

namespace minigames::gobang {
namespace {

using testkit::Bytes;
constexpr uint32_t kOther = 7002;

// The hall and a running game under the manager. hall_ is built before the constructor body, so it
// is there when the start message makes the game, and game_ is fetched only after that. Play()
// must come before Own(), because the own table is known only once the player has a seat.
class GobangTest : public TableFixture {
 protected:
  GobangTest() {
    Receive(testkit::DemoMiniGameStart(kGameId));
    game_ = Game();
  }
  // Seated at table 1 in seat 1 against the other player, playing.
  void Play() {
    Receive(testkit::GobangSeat(1, 1, kOwnId));
    Receive(testkit::GobangSeat(1, 2, kOther));
    Receive(testkit::GobangStart(1));
    // Drops whatever was sent while sitting down, so a test sees only its own messages.
    Taken();
  }
  TGobangTable& Own() { return game_->Table(hall_.OwnTable); }
  // Taken() empties the queue, so bodies of other kinds are gone after this call too.
  std::vector<std::string> Sent(int sub) {
    std::vector<std::string> out;
    for (const std::string& body : Taken())
      if (body.size() >= 2 && body[0] == 57 && body[1] == sub) out.push_back(body);
    return out;
  }
  TGobangForm hall_;
  TGobang* game_ = nullptr;
  testkit::HeardSounds sound_{{"sound\\wav0145.wav", "Sound\\wav0154.wav"}};
};

TEST_F(GobangTest, TheGameSetsTheLoginVolumeModeOnceWhenMade) {
  // The whole list is compared, so a second call would fail the test as well as a wrong mode.
  EXPECT_EQ(shell_.VolumeModes, std::vector<uint8_t>{1});
}

TEST_F(GobangTest, ClicksOnTheBoardAndOffIt) {
  ASSERT_NE(game_, nullptr);
  Play();
  ASSERT_TRUE(game_->Playing);
  ASSERT_EQ(hall_.OwnTable, 1);
  struct Row {
    int32_t x, y;
    int point;  // -1: nothing sent
  };
  // The board starts at 123, 110 and has 16 cells of 24 pixels each way. 506 - 123 = 383 gives
  // column 15, the last, while 507 gives 16 and is off the board; 493 and 494 do the same for the
  // rows. 147, 134 is one cell in both ways and gives 0x11, one half byte for each direction.
  const Row rows[] = {{507, 300, -1},   {300, 494, -1},   {122, 300, -1},  {300, 109, -1},
                      {506, 493, 0xFF}, {123, 110, 0x00}, {147, 134, 0x11}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.x * 1000 + row.y);
    // A click that is accepted sets Waiting to 1 and blocks the next one, so each row begins with
    // the turn given back.
    Own().Waiting = 0;
    services_.Manager.MouseDown(0, 0, row.x, row.y);
    const std::vector<std::string> sent = Sent(11);
    if (row.point < 0) {
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(Own().Waiting, 0);
    } else {
      EXPECT_EQ(sent, std::vector<std::string>{Bytes({57, 11, 5, static_cast<uint8_t>(row.point)})});
      EXPECT_EQ(Own().Waiting, 1);
    }
  }
  // An occupied point: nothing, and the turn stays.
  Receive(testkit::GobangMove(2, testkit::GobangPoint(8, 8)));
  ASSERT_EQ(Own().Waiting, 0);
  // GobangPoint counts from 1 and the pixels from cell 0, so point 8 lies 7 cells in: 294, 281,
  // with 3 pixels added to be inside the cell.
  services_.Manager.MouseDown(0, 0, 123 + 24 * 7 + 3, 110 + 24 * 7 + 3);
  EXPECT_TRUE(Sent(11).empty());
  EXPECT_EQ(Own().Waiting, 0);
  // Not while waiting, not with the right button.
  services_.Manager.MouseDown(1, 0, 300, 300);
  Own().Waiting = 1;
  services_.Manager.MouseDown(0, 0, 300, 300);
  EXPECT_TRUE(Sent(11).empty());
}

TEST_F(GobangTest, AStakeAboveTheGoldCarriedKeepsThePlayerOut) {
  // Somebody has to sit at the table first: a click on an empty table opens the stake window
  // instead of joining.
  Receive(testkit::GobangSeat(3, 1, kOther));
  Receive(testkit::GobangStake(3, 4));
  EXPECT_EQ(hall_.Labels[3].Stake->Text, "100000");
  Receive(testkit::GobangStake(3, 9));
  EXPECT_EQ(hall_.Labels[3].Stake->Text, "100000") << "an unknown code changes nothing";
  me().Gold = 99999;
  hall_.TableClicked(3);
  EXPECT_TRUE(Sent(11).empty());
  EXPECT_TRUE(notices_.Saw("你身上金錢不足喔!"));
  EXPECT_EQ(hall_.JoinRefused, 1);
  // Gold equal to the stake is enough; 99999 above was one short.
  me().Gold = 100000;
  hall_.TableClicked(3);
  // Joining sends stake code 0 after the table number, as the stake was already set by the player
  // sitting there.
  EXPECT_EQ(Sent(11), std::vector<std::string>{Bytes({57, 11, 3, 3, 0})});
  EXPECT_EQ(hall_.OwnTable, 3);
}

TEST_F(GobangTest, AnEmptyTableOpensWithTheStakeChosen) {
  me().Gold = 5000;
  hall_.TableClicked(5);
  ASSERT_EQ(hall_.StakeWindowOpen, 1);
  TAnteForm& ante = *Ante();
  // Code 4 stands for 100000, more than the 5000 carried, and leaves 0 in the field. Code 2 is
  // exactly 5000 and is taken. The field is filled with blanks to six places.
  ante.SetAmount(4);
  EXPECT_EQ(ante.StakeField->Text, "     0") << "refused for lack of gold";
  ante.SetAmount(2);
  EXPECT_EQ(ante.StakeField->Text, "  5000");
  ante.Confirm();
  EXPECT_EQ(Sent(11), std::vector<std::string>{Bytes({57, 11, 3, 5, 2})});
  EXPECT_EQ(hall_.StakeWindowOpen, 0);
  // Confirm works from the text in the field and turns it back into a code, blanks included:
  // 100000 gives 4 and the padded 0 gives 0.
  for (auto [field, code] : {std::pair{"100000", 4}, std::pair{"     0", 0}}) {
    hall_.TableClicked(6);
    ante.StakeField->SetText(field);
    ante.Confirm();
    EXPECT_EQ(Sent(11), std::vector<std::string>{Bytes({57, 11, 3, 6, static_cast<uint8_t>(code)})});
  }
  hall_.TableClicked(7);
  ante.StakeField->SetText("100001");
  ante.Confirm();
  EXPECT_EQ(ante.StakeField->Text, "100000") << "the field is corrected and the window stays";
  EXPECT_TRUE(Sent(11).empty());
}

TEST_F(GobangTest, TheOwnClockBeepsOnlyAfterTheOthersMove) {
  Play();
  auto beepsOver = [&](int ms) {
    int beeps = 0;
    // Draws every 30 ms instead of jumping, since a beep belongs to the frame that first shows its
    // second.
    for (int t = 0; t < ms; t += 30) {
      clock_.Advance(30);
      services_.Manager.Draw();
      // The comparison adds 1 for a beep and 0 for any other sound heard.
      for (const std::string& s : sound_.Heard()) beeps += s == "sound\\wav0145.wav";
    }
    return beeps;
  };
  EXPECT_EQ(beepsOver(10500), 1) << "the first move of the game beeps once, at 0";
  Receive(testkit::GobangMove(2, testkit::GobangPoint(5, 5)));
  // Clears the sounds of the move itself, so that the count starts with the clock.
  sound_.Heard();
  EXPECT_EQ(beepsOver(10500), 3) << "at 2, 1 and 0 seconds left";
  Receive(testkit::GobangMove(1, testkit::GobangPoint(6, 6)));
  EXPECT_EQ(Own().Waiting, 1);
  sound_.Heard();
  EXPECT_EQ(beepsOver(10500), 0) << "the other's clock is silent here";
}

TEST_F(GobangTest, TheWinningLineBlinksThreeTimesThenTheResultShows) {
  Play();
  std::vector<uint8_t> line;
  for (int i = 1; i <= 5; ++i) {
    line.push_back(testkit::GobangPoint(i, 3));
    Receive(testkit::GobangMove(1, line.back()));
  }
  Receive(testkit::GobangOver(1, line));
  EXPECT_EQ(game_->ResultText, "You Win ");
  std::vector<int> shown;  // the first stone's value at each half second
  for (int t = 30; t <= 3300; t += 30) {
    clock_.Advance(30);
    services_.Manager.Draw();
    // The sample times are multiples of the 30 ms step, so each is hit exactly, and they keep
    // clear of the half-second borders, where one frame more or less would change the value.
    for (int at : {300, 600, 900, 1200, 1800, 2400, 2700, 3300})
      if (t == at) shown.push_back(game_->Board[1][3]);
  }
  // Hidden at 0.5-1 s, 1.5-2 s and 2.5-3 s: a hidden black stone holds 4.
  EXPECT_EQ(shown, (std::vector<int>{1, 4, 4, 1, 4, 1, 4, 1}));
  // Blinking writes over the stones on the board itself, so all five must be black again at the
  // end and not left hidden.
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(game_->Board[static_cast<size_t>(i)][3], 1);
  // A draw and a loss.
  Receive(testkit::GobangOver(0, line));
  EXPECT_EQ(game_->ResultText, "Draw Game");
  Receive(testkit::GobangOver(2, {line[0]}));
  EXPECT_EQ(game_->ResultText, "You Lose") << "a cut line still ends the game";
}

TEST_F(GobangTest, TheHallListFillsTheCacheUnlessItsCountIsTooLarge) {
  testkit::GobangPlayer a;
  a.Id = 8001;
  // Three letters longer than the 17 a name keeps, so the cut shows.
  a.Name = std::string(20, 'n');
  a.BodyKind = 3;
  a.LookA = 2;
  // The items count from 0 here and from 1 in MainEquip, so 20001 arrives in MainEquip[1] and the
  // 30 would belong in MainEquip[3].
  a.Items = {20001, 0, 30, 0, 0, 0};
  testkit::GobangPlayer b = a;
  b.Id = 8002;
  Receive(testkit::GobangHallCounted(256, {a, b}));
  // A count of 256 drops the whole list, even the two players whose data is really there.
  EXPECT_EQ(game_->FindHuman(8001), nullptr);
  Receive(testkit::GobangHall({a, b}));
  const actors::THuman* first = game_->FindHuman(8001);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Name, std::string(17, 'n'));
  EXPECT_EQ(first->MainEquip[1].ItemId, 20001);
  EXPECT_EQ(first->MainEquip[3].ItemId, 0) << "the third slot is always shown empty";
  EXPECT_NE(game_->FindHuman(8002), nullptr);
  EXPECT_EQ(game_->FindHumanSlot(8002), 2);
  // An id that is not in the cache gives the slot after the last one used, here 3 behind two
  // players.
  EXPECT_EQ(game_->FindHumanSlot(9999), 3);
}

TEST_F(GobangTest, LeavingReportsTheResultBeforeLeavingTheHall) {
  Play();
  hall_.LeaveGame();
  std::vector<std::string> games;
  for (const std::string& body : Taken())
    if (body[0] == 57) games.push_back(body);
  // The order is part of the check: the result 0 goes out before the message that leaves the hall.
  EXPECT_EQ(games, (std::vector<std::string>{Bytes({57, 1, 0}), Bytes({57, 11, 2})}));
  EXPECT_FALSE(hall_.Visible);
  // Back to the hall from the table: the round goes and the table is left.
  hall_.BackToHall();
  EXPECT_EQ(Sent(11), std::vector<std::string>{Bytes({57, 11, 6})});
  EXPECT_FALSE(game_->Playing);
}

// Back to the hall from a table with a stake asks first: the question has
// both answers, no keeps the player at the table and yes leaves it.
TEST_F(GobangTest, BackToTheHallAsksAndNoStaysAtTheTable) {
  testkit::TalkBoxes boxes;
  Play();
  // The stake shown on the table's label is what makes the hall ask before leaving.
  hall_.Labels[hall_.OwnTable].Stake->SetText("100");
  hall_.BackToHallClicked();
  ASSERT_EQ(boxes.Ask.Text(), base::Big5Text("現在離開會損失籌碼哦！\r確定要回大廳嗎？"));
  ASSERT_TRUE(boxes.Ask.OnCancel) << "the box shows no cancel button without its answer";
  boxes.Ask.CancelClick();
  EXPECT_TRUE(Sent(11).empty());
  EXPECT_TRUE(game_->Playing);
  // The no given before is not remembered: the second click asks again, and this time yes leaves.
  hall_.BackToHallClicked();
  boxes.Ask.OkClick();
  EXPECT_EQ(Sent(11), std::vector<std::string>{Bytes({57, 11, 6})});
  EXPECT_FALSE(game_->Playing);
}

TEST_F(GobangTest, TheOpponentLeavingSendsThePlayerBackToTheHall) {
  Play();
  Receive(testkit::GobangOpponentLeft());
  EXPECT_TRUE(notices_.Saw("對手離開了!"));
  // The client leaves the table by itself here, without the question about the stake.
  EXPECT_EQ(Sent(11), std::vector<std::string>{Bytes({57, 11, 6})});
  // A seat outside the tables is the body's fault; the hall stays as it was.
  Receive(testkit::GobangSeat(17, 1, kOther));
  Receive(testkit::GobangSeat(2, 3, kOther));
  // The first body names table 17, the second a real table with a seat 3 that does not exist;
  // neither may put the id into the first seat of table 2.
  EXPECT_EQ(game_->Table(2).Seat1, 0u);
}

}  // namespace
}  // namespace minigames::gobang
