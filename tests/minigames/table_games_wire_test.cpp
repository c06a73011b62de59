// The dice, three-dice and lotto tables over the loopback server: their
// records take the server's bodies, and the bets read the records.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "minigame_fixture.h"
#include "net/messages/minigames/table_game_messages.h"
#include "platform/system/random.h"

namespace minigames {
namespace {

using shell::Hex;
using shell::Wire;
using testkit::BodyPattern;
using testkit::LoopbackScript;

class TableGamesWireTest : public MiniGameFixture {
 protected:
  // Drops leftover scripted numbers, which would otherwise feed the next test.
  ~TableGamesWireTest() override { platform::ScriptRandom({}); }
};

TEST_F(TableGamesWireTest, DiceResultStoresTheThrowAndSpreadsTheDice) {
  games_->Dice.RoundState = 1;
  // The body holds three dice, the result and a 32-bit amount: 6 + 5 + 4 gives the sum 15, then
  // result 2 and amount 300. Receiving it moves the round from 1 to 5.
  Play({Wire(58, 1).U8(6).U8(5).U8(4).U8(2).U32(300).Body()});
  const TBiDaXiaoState& dice = games_->Dice;
  EXPECT_EQ(dice.Dice, (std::array<uint8_t, 3>{6, 5, 4}));
  EXPECT_EQ(dice.DiceSum, 15);
  EXPECT_EQ(dice.Result, 2);
  EXPECT_EQ(dice.RoundAmount, 300);
  EXPECT_EQ(dice.RoundState, 5);
  EXPECT_EQ(dice.StateChanged, 1);
  // Three dice at one point end 15 pixels apart.
  EXPECT_EQ(dice.DiceAt, (std::array<TPoint, 3>{TPoint{0, 0}, TPoint{-15, 0}, TPoint{-30, 0}}));
}

// A missing result or amount reads 0; a missing die stops the handler there.
TEST_F(TableGamesWireTest, CutDiceBodies) {
  Play({Wire(58, 1).U8(1).U8(2).U8(3).Body()});
  EXPECT_EQ(games_->Dice.DiceSum, 6);
  EXPECT_EQ(games_->Dice.Result, 0);
  EXPECT_EQ(games_->Dice.RoundState, 5);
  // The whole throw above left the state at 5. Setting it back to 1 is what lets the last check
  // tell that the cut throw did not move it.
  games_->Dice.RoundState = 1;
  Play({Wire(58, 1).U8(1).U8(2).Body(), Wire(58, 2).U8(9).Body()});
  EXPECT_EQ(ErrorLines(), 1u);
  EXPECT_EQ(games_->Dice.RoundState, 1) << "the cut throw is not received";
}

TEST_F(TableGamesWireTest, StakeChecksOfTheDiceTable) {
  struct Row {
    int32_t cash, amount;
    const char* notice;  // nullptr: accepted
  };
  // The limits are 10 and 1000, both accepted. A stake of 600 is in range but over the cash of
  // 500, so it gets the cash notice. Cash and stake together must stay below 10,000,000: 9,999,000
  // + 1000 reaches it and is refused, 9,998,999 + 1000 is one short and passes.
  const Row rows[] = {
      {5000, 10, nullptr},     {5000, 1000, nullptr},       {5000, 9, "請重設定賭金"}, {5000, 1001, "請重設定賭金"},
      {500, 600, "現金不足!"}, {9999000, 1000, "賭金太多"}, {9998999, 1000, nullptr},
  };
  for (const Row& row : rows) {
    notices_.Shown.clear();
    games_->Dice.Cash = row.cash;
    EXPECT_EQ(games_->Dice.CheckStake(row.amount), row.notice == nullptr) << row.cash << " " << row.amount;
    if (row.notice) {
      EXPECT_TRUE(Noticed(row.notice)) << row.notice;
    } else {
      EXPECT_TRUE(notices_.Shown.empty());
    }
  }
}

// The player throws, the banker follows, the result pays four times the
// stake for three equal faces.
TEST_F(TableGamesWireTest, ThreeDiceRound) {
  TShiBaDoState& table = games_->ThreeDice;
  table.Stake = 500;
  table.JitterRange = 3;
  table.DieBase = {TPoint{100, 200}, TPoint{150, 200}, TPoint{200, 200}};
  // Each die takes four numbers, two for each axis. For the first die 2 and 10 give +2 across, 1
  // and 70 give -1 down, so its base (100, 200) becomes (102, 199). The zeros leave the other two
  // dice unmoved.
  platform::ScriptRandom({2, 10, 1, 70, 0, 0, 0, 0, 0, 0, 0, 0});
  // The phase comes first because the throw names no thrower: its dice and point are stored under
  // the current phase, here index 2 for the player.
  Play({Wire(59, 1).U8(2).Body(), Wire(59, 2).U8(4).U8(4).U8(4).U8(7).Body()});
  EXPECT_EQ(table.ThrowerDice[2], (std::array<uint8_t, 3>{4, 4, 4}));
  EXPECT_EQ(table.PlayerTriple, 1);
  EXPECT_EQ(table.Thrown, 1);
  EXPECT_FALSE(table.DiceButtonShown);
  EXPECT_EQ(table.DiceAt[0], (TPoint{102, 199})) << "jitter: +2, then -1";
  EXPECT_TRUE(Noticed("玩家擲骰!"));
  // Phase 1 after the player's throw marks the banker as following, and his point 5 goes under
  // index 1. The result then pays 500 x 4 = 2000, because the player's 4, 4, 4 was remembered as a
  // triple, and it clears the throw and brings the dice button back.
  Play({Wire(59, 1).U8(1).Body(), Wire(59, 2).U8(2).U8(2).U8(5).U8(5).Body(), Wire(59, 3).U8(3).Body()});
  EXPECT_EQ(table.BankerAfterPlayer, 1);
  EXPECT_EQ(table.ThrowerPoint[1], 5);
  EXPECT_EQ(table.RoundResult, 3);
  EXPECT_EQ(table.Payout, 2000);
  EXPECT_EQ(table.Thrown, 0);
  EXPECT_TRUE(table.DiceButtonShown);
  // A result without a throw leaves the payout; other results are ignored.
  Play({Wire(59, 3).U8(1).Body(), Wire(59, 3).U8(9).Body(), Wire(59, 1).U8(3).Body()});
  EXPECT_EQ(table.Payout, 2000);
  // The 1 comes from the first of the two results; the 9 after it changed nothing. In the same way
  // phase 3 leaves the banker's phase 1 in place.
  EXPECT_EQ(table.RoundResult, 1);
  EXPECT_EQ(table.Phase, 1);
  EXPECT_EQ(ErrorLines(), 0u);
}

// A die outside 1..6 or a point above 7 stops the throw: earlier dice kept,
// no animation.
TEST_F(TableGamesWireTest, ThreeDiceBadThrows) {
  TShiBaDoState& table = games_->ThreeDice;
  Play({Wire(59, 1).U8(2).Body(), Wire(59, 2).U8(3).U8(7).U8(1).U8(2).Body(),
        Wire(59, 2).U8(1).U8(1).U8(1).U8(8).Body(), Wire(59, 2).U8(1).U8(2).Body()});
  // Dice are stored one by one as they are read. The first body writes 3 and stops at the 7, the
  // second writes 1, 1, 1 and stops at the point 8, and the cut one writes 1 and 2 over the first
  // two, which leaves 1, 2, 1. An out-of-range value ends the handler quietly; only the missing
  // byte logs an error.
  EXPECT_EQ(table.ThrowerDice[2], (std::array<uint8_t, 3>{1, 2, 1}));
  EXPECT_EQ(table.ThrowerPoint[2], 0);
  EXPECT_EQ(table.Thrown, 0);
  EXPECT_EQ(NoticeTexts().size(), 0u);
  EXPECT_EQ(ErrorLines(), 1u) << "the cut throw";
}

TEST_F(TableGamesWireTest, LottoTicketsPoolAndBets) {
  std::vector<std::string> bodies;
  // Records 1 to 20 carry flag 1 and the 21st carries flag 2, so a stored 21st would show in
  // TicketFlag. The first number equals n, which makes slot 19 hold 20.
  for (uint8_t n = 1; n <= 21; ++n)
    bodies.push_back(Wire(61, 1).U8(n == 21 ? 2 : 1).U8(n).U8(2).U8(3).U8(4).U8(5).Body());
  bodies.push_back(Wire(61, 7).U8(2).U8(9).U8(8).Body());  // cut: the missing numbers are skipped
  bodies.push_back(Wire(61, 2).U32(123456).Body());
  Play(bodies);
  const TLottoState& lotto = games_->Lotto;
  EXPECT_EQ(lotto.TicketCount, 21);
  EXPECT_EQ(lotto.TicketFlag, 1) << "the 21st record stores nothing";
  EXPECT_EQ(lotto.Tickets[19], (LottoNumbers{20, 2, 3, 4, 5}));
  EXPECT_EQ(lotto.Pool, 123456);
  EXPECT_EQ(games_->LottoDraw.TicketCount, 1);
  EXPECT_EQ(games_->LottoDraw.TicketFlag, 2);
  EXPECT_EQ(games_->LottoDraw.Tickets[0], (LottoNumbers{9, 8, 0, 0, 0}));

  // With three tickets held, an accepted bet has to land in slot 3.
  games_->Lotto.TicketCount = 3;
  games_->Lotto.Pick = {7, 8, 9, 10, 11};
  games_->Lotto.PickCount = 5;
  // The replies are refused, accepted and closed, in that order. Only the accepted one turns the
  // pick into a ticket and empties it, so the count goes from 3 to 4 and not further.
  Play({Wire(61, 3).U8(2).Body(), Wire(61, 3).U8(3).Body(), Wire(61, 3).U8(1).Body()});
  EXPECT_EQ(lotto.TicketCount, 4);
  EXPECT_EQ(lotto.Tickets[3], (LottoNumbers{7, 8, 9, 10, 11}));
  EXPECT_EQ(lotto.PickCount, 0);
  EXPECT_EQ(lotto.Pick, LottoNumbers{});
  EXPECT_EQ(lotto.BettingStopped, 1);
  EXPECT_EQ(NoticeTexts(),
            (std::vector<std::string>{base::Big5Text("下注失敗了!"), base::Big5Text("下注成功 祝你重大獎!"),
                                      base::Big5Text("已經停止下注了，請下期再來吧!")}));
}

TEST_F(TableGamesWireTest, LottoDrawAndPrizes) {
  TLottoDrawState& draw = games_->LottoDraw;
  // Stands in the third place so that the 0 sent for it can be seen to leave the old number alone.
  // The 43 in the sixth place is skipped too, while 42, the highest ball, is taken.
  draw.Drawn[2] = 33;
  Play({Wire(61, 9).U8(1).U8(2).U8(0).U8(4).U8(42).U8(43).Body(), Wire(61, 8).U8(2).U32(4).U32(1000).Body(),
        Wire(61, 8).U8(3).U32(0).U32(500).Body(), Wire(61, 8).U8(6).U32(1).U32(1).Body()});
  EXPECT_EQ(draw.Drawn, (std::array<uint8_t, 6>{1, 2, 33, 4, 42, 0}));
  EXPECT_EQ(draw.ShowCounter, 100);
  // Class 2 is kept in slot 1 and shares 1000 among 4 winners, 250 each. Class 3 has no winners,
  // so its share must stay 0 instead of dividing by zero, yet its 500 still counts: 1000 + 500 =
  // 1500.
  EXPECT_EQ(draw.PrizePerWinner[1], 250u);
  EXPECT_EQ(draw.PrizePerWinner[2], 0u) << "no winners";
  EXPECT_EQ(draw.TotalPrizeMoney, 1500u) << "class 6 is not a prize class";
  EXPECT_EQ(ErrorLines(), 0u);
  // A prize cut inside a field keeps what follows it: cut in the money, the
  // winners are taken; cut in the winners, nothing.
  Play({Wire(61, 8).U8(2).U32(5).U8(1).Body(), Wire(61, 8).U8(2).U8(9).Body()});
  // The winners go from 4 to 5, but the share is not worked out again without the money: it stays
  // 250, not 1000 / 5 = 200. The total is not added to either.
  EXPECT_EQ(draw.Winners[1], 5u);
  EXPECT_EQ(draw.PrizeMoney[1], 1000u);
  EXPECT_EQ(draw.PrizePerWinner[1], 250u);
  EXPECT_EQ(draw.TotalPrizeMoney, 1500u);
  EXPECT_EQ(ErrorLines(), 2u);
  // A draw cut after three numbers is dropped whole: the last draw stays.
  Play({Wire(61, 9).U8(7).U8(8).U8(9).Body()});
  EXPECT_EQ(draw.Drawn, (std::array<uint8_t, 6>{1, 2, 33, 4, 42, 0}));
}

TEST_F(TableGamesWireTest, QuickPickNeverRepeats) {
  // Each number drawn is one below the ball. 4 gives 5, the second 4 is a repeat and is drawn
  // again, 41 gives 42, 0 gives 1, the second 41 is a repeat, and 9 and 20 give 10 and 21. Seven
  // draws make five balls.
  platform::ScriptRandom({4, 4, 41, 0, 41, 9, 20});
  games_->Lotto.QuickPick();
  EXPECT_EQ(games_->Lotto.Pick, (LottoNumbers{5, 42, 1, 10, 21}));
  EXPECT_EQ(games_->Lotto.PickCount, 5);
}

// Each bet is built from its record.
TEST_F(TableGamesWireTest, BetsReadTheRecords) {
  games_->Dice.Side = 2;
  games_->Dice.Stake = 700;
  games_->ThreeDice.Stake = 10000;
  games_->ThreeDice.BankerAfterPlayer = 1;
  games_->Lotto.Pick = {3, 14, 15, 9, 26};
  games_->Lotto.PickCount = 5;
  games_->Board.Me.ChosenSlot = 4;
  // Numbers go out with the low byte first: 700 is BC 02 00 00 and 10000 is 10 27 00 00. The dice
  // bet's side is its second byte, and the lotto numbers keep the order of the pick, unsorted.
  // Board action 5 carries the chosen slot 4 after it, action 3 stands alone.
  Start(LoopbackScript()
            .Expect(BodyPattern::Exact(Hex("3A 02 BC 02 00 00")))
            .Expect(BodyPattern::Exact(Hex("3B 01 10 27 00 00")))
            .Expect(BodyPattern::Exact(Hex("3D 01 03 0E 0F 09 1A")))
            .Expect(BodyPattern::Exact(Hex("3C 01 05 04")))
            .Expect(BodyPattern::Exact(Hex("3C 01 03"))));
  net::SendDiceBet({games_->Dice.Side, static_cast<uint32_t>(games_->Dice.Stake)});
  games_->ThreeDice.SendThrow();
  games_->Lotto.SendTicket();
  games_->Board.SendAction(5);
  EXPECT_TRUE(games_->Board.ActionText.empty());
  games_->Board.SendAction(3);
  games_->Lotto.PickCount = 0;
  games_->Lotto.SendTicket();  // no pick: nothing
  ASSERT_TRUE(RunFrames([&] { return server_->Done(); })) << Transcript();
  EXPECT_TRUE(server_->Passed()) << Transcript();
  // Sending a throw starts a new round, so the mark set above must be gone.
  EXPECT_EQ(games_->ThreeDice.BankerAfterPlayer, 0);
  EXPECT_EQ(games_->Board.Me.LastAction, 3);
}

// Every body of these groups cut at every length goes through the real
// dispatcher: it is handled or faults with one "error: " line, never reads
// outside the body (the sanitizers watch), and the next body is handled.
TEST_F(TableGamesWireTest, EveryCutIsHandledOrFaultsCleanly) {
  games_->Board.Me.MySeat = 1;
  games_->Board.CurrentSeat = 2;
  const std::vector<std::string> bodies = {
      Wire(57, 1).U8(1).U16(2).U8(3).U8(4).Body(),
      Wire(57, 9).U8(3).U8(1).Body(),
      Wire(58, 1).U8(1).U8(2).U8(3).U8(1).U32(9).Body(),
      Wire(59, 1).U8(2).Body(),
      Wire(59, 2).U8(1).U8(1).U8(2).U8(2).Body(),
      Wire(59, 3).U8(2).Body(),
      Wire(60, 1).U8(1).U8(1).U8(1).U8(4).U8(4).U8(4).U8(11).U8(2).U8(1).Body(),
      Wire(60, 1).U8(11).U8(1).U8(2).U32(7).U32(8).Body(),
      Wire(60, 2).U8(2).U8(2).U8(0).U8(6).U8(1).U8(0).Body(),
      Wire(60, 2).U8(9).U8(3).U32(7).U32(8).Body(),
      Wire(60, 3).U8(6).U8(1).U8(11).U8(0).U8(0).U8(1).U8(21).Body(),
      Wire(60, 3).U8(8).U8(2).U8(1).U8(11).U8(0).U8(0).U8(0).Body(),
      Wire(60, 4).U8(1).Body(),
      Wire(61, 1).U8(1).U8(1).U8(2).U8(3).U8(4).U8(5).Body(),
      Wire(61, 2).U32(77).Body(),
      Wire(61, 3).U8(3).Body(),
      Wire(61, 8).U8(1).U32(2).U32(10).Body(),
      Wire(61, 9).U8(1).U8(2).U8(3).U8(4).U8(5).U8(6).Body(),
      Wire(71, 6).U8(1).U8(2).Body(),
      Wire(71, 8).U8(1).U8(2).U8(3).U8(4).U8(5).Body(),
      Wire(71, 11).U8(5).Body(),
  };
  // A sound body sent after each cut one. Its notice is counted at the end, so a cut that left the
  // dispatcher unable to go on would make the count fall short.
  const std::string marker = Wire(57, 3).U8(2).Body();
  size_t markers = 0;
  for (const std::string& body : bodies)
    for (size_t size = 2; size <= body.size(); ++size) {
      SCOPED_TRACE(testing::PrintToString(body.substr(0, size)));
      const size_t errors = ErrorLines();
      const bool handled = protocol_.DispatchMsg(body.substr(0, size));
      // The return value and the log have to agree: one new error line when the body was not
      // handled, none when it was.
      EXPECT_EQ(ErrorLines(), errors + (handled ? 0 : 1));
      ASSERT_TRUE(protocol_.DispatchMsg(marker));
      ++markers;
    }
  const std::vector<std::string> texts = NoticeTexts();
  EXPECT_EQ(static_cast<size_t>(std::count(texts.begin(), texts.end(), base::Big5Text(kMarker))), markers);
}

}  // namespace
}  // namespace minigames
