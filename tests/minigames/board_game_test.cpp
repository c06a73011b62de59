// The board game's table: the win check and the settlement of a won round on
// the record itself, the seats, turns and results over the loopback server.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "minigame_fixture.h"
#include "minigames/table/board_windows.h"

namespace minigames {
namespace {

using shell::Wire;
using Hand = std::array<uint8_t, 5>;
using Categories = std::array<uint8_t, 3>;

std::string BoardGameBig5(std::string_view utf8) { return base::Big5Text(utf8); }

TEST(BoardWinCheckTest, HandsAndTheirCategories) {
  struct Row {
    Hand hand;
    uint8_t held, lastAction, discards, top, wall, dealer;
    bool wins;
    Categories categories;
  };
  const Row rows[] = {
      // Both generals pair, colour 2's chariot, horse and cannon are a set.
      {{11, 21, 24, 25, 26}, 5, 3, 0, 0, 20, 0, true, {5, 1, 0}},
      {{11, 21, 24, 25, 26}, 5, 1, 0, 0, 20, 0, true, {6, 1, 0}},
      {{17, 17, 17, 17, 17}, 5, 0, 0, 0, 20, 0, true, {6, 2, 0}},
      {{17, 17, 17, 17, 17}, 5, 3, 0, 0, 20, 0, true, {5, 2, 0}},
      {{12, 13, 22, 22, 22}, 5, 3, 0, 0, 20, 0, false, {}},  // a lone advisor
      // Four held: the top of the pile is the fifth piece.
      {{11, 12, 13, 27, 0}, 4, 0, 1, 27, 20, 0, true, {6, 0, 0}},
      {{11, 12, 13, 27, 0}, 4, 0, 0, 27, 20, 0, false, {}},  // an empty pile
      {{14, 15, 16, 14, 14}, 5, 3, 0, 0, 20, 0, false, {}},
      // The dealer's first draw, one colour.
      {{11, 12, 13, 17, 17}, 5, 3, 0, 0, 15, 1, true, {5, 4, 1}},
      // The wall is empty and the sixteenth discard is taken.
      {{11, 12, 13, 17, 17}, 5, 1, 16, 9, 0, 2, true, {6, 3, 1}},
      // A pair that starts at position 5 is no pair.
      {{12, 13, 11, 17, 17}, 5, 1, 0, 0, 20, 0, true, {6, 1, 0}},
      {{17, 17, 11, 12, 0}, 5, 1, 0, 0, 20, 0, false, {}},  // an empty slot
  };
  for (const Row& row : rows) {
    TZMChessState table;
    table.Me.MySeat = 1;
    table.CurrentSeat = 1;
    table.Me.Hand = row.hand;
    table.Me.Held = row.held;
    table.Me.LastAction = row.lastAction;
    table.DiscardCount = row.discards;
    table.Pile[row.discards] = row.top;
    table.WallCount = row.wall;
    table.Dealer = row.dealer;
    SCOPED_TRACE(testing::PrintToString(row.hand));
    EXPECT_EQ(table.CheckWin(), row.wins);
    if (row.wins) {
      EXPECT_EQ(table.Me.Categories, row.categories);
    }
  }
}

TEST(BoardWinCheckTest, PointsAndMultiplier) {
  struct Row {
    Categories categories;
    int32_t points, multiplier;
  };
  const Row rows[] = {
      {{5, 0, 0}, 2, 3}, {{6, 0, 0}, 1, 1}, {{6, 2, 0}, 5, 1}, {{5, 2, 0}, 6, 3},
      {{5, 4, 1}, 6, 3}, {{6, 1, 0}, 2, 1}, {{6, 3, 1}, 4, 1}, {{0, 0, 0}, 0, 0},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(TZMChessState::HandPoints(row.categories), row.points) << testing::PrintToString(row.categories);
    EXPECT_EQ(TZMChessState::HandMultiplier(row.categories), row.multiplier);
  }
}

class BoardWireTest : public MiniGameFixture {
 protected:
  TZMChessState& Table() { return games_->Board; }
  // [60, sub, kind, value, four counts, piece, next seat, slot].
  static std::string Event(uint8_t sub, uint8_t kind, uint8_t value, Hand counts, uint8_t piece, uint8_t next = 0,
                           uint8_t slot = 0) {
    return Wire(60, sub)
        .U8(kind)
        .U8(value)
        .U8(counts[0])
        .U8(counts[1])
        .U8(counts[2])
        .U8(counts[3])
        .U8(piece)
        .U8(next)
        .U8(slot)
        .Body();
  }
  // I sit at seat 1; Bo (in view) at 2, an unknown player at 3.
  void Seat() { Play({Wire(60, 1).U8(11).U8(1).U8(2).U32(7002).U32(800).U8(3).U32(7003).U32(900).U8(0).Body()}); }
};

TEST_F(BoardWireTest, PlayersSitJoinAndLeave) {
  Seat();
  EXPECT_EQ(Table().Me.MySeat, 1);
  EXPECT_EQ(Table().SeatIds, (std::array<uint32_t, 5>{0, 9001, 7002, 7003, 0}));
  EXPECT_EQ(Table().SeatMoney, (std::array<int32_t, 5>{0, 5000, 800, 900, 0}));
  EXPECT_EQ(Table().SeatNames[2], "Bo");
  EXPECT_EQ(Table().SeatNames[3], BoardGameBig5("玩家") + "3");
  EXPECT_EQ(Table().JoinedCount, 3);
  Play({Wire(60, 2).U8(9).U8(4).U32(7004).U32(100).Body(), Wire(60, 2).U8(10).U8(2).Body(),
        Wire(60, 2).U8(9).U8(5).U32(1).U32(1).Body()});
  EXPECT_EQ(NoticeTexts(), (std::vector<std::string>{BoardGameBig5("玩家") + "4" + BoardGameBig5("加入棋局"),
                                                     "Bo" + BoardGameBig5("離開棋局")}));
  EXPECT_EQ(Table().Joined, (std::array<uint8_t, 5>{0, 0, 2, 1, 1}));
  EXPECT_EQ(Table().JoinedCount, 3);
  EXPECT_EQ(ErrorLines(), 1u) << "seat 5 stops the handler";
}

// Dealing, a turn, another seat's discard that completes my hand: the win
// and decline buttons light; my draw and discard follow.
TEST_F(BoardWireTest, ATurnOffersTheWinOnTheDiscard) {
  Seat();
  Play({Wire(60, 3).U8(7).U8(1).Body(), Event(1, 7, 31, {1, 0, 0, 0}, 11), Event(1, 7, 30, {2, 0, 0, 0}, 12),
        Event(1, 7, 29, {3, 0, 0, 0}, 13), Event(1, 7, 28, {4, 0, 0, 0}, 17), Event(2, 7, 27, {4, 1, 1, 1}, 0),
        Event(2, 7, 26, {4, 2, 2, 2}, 0), Event(2, 7, 25, {4, 3, 3, 3}, 0), Event(2, 7, 24, {4, 4, 4, 4}, 0),
        Wire(60, 3).U8(3).U8(4).Body(), Event(2, 3, 23, {4, 4, 4, 5}, 0), Event(2, 5, 1, {4, 4, 4, 4}, 17, 1)});
  EXPECT_EQ(Table().Dealer, 1);
  EXPECT_EQ(Table().WallCount, 23);
  EXPECT_EQ(Table().Me.Hand, (Hand{11, 12, 13, 17, 0}));
  EXPECT_EQ(Table().Shown[1], (Hand{11, 12, 13, 17, 0}));
  constexpr uint8_t F = kFaceDown;
  EXPECT_EQ(Table().Shown[2], (Hand{F, F, F, F, 0}));
  EXPECT_EQ(Table().Shown[4], (Hand{0, F, F, F, F})) << "after a turn change the discard leaves slot 1";
  EXPECT_EQ(Table().HandButtonShown, (std::array<bool, 5>{true, true, true, true, false}));
  EXPECT_EQ(Table().CurrentSeat, 1);
  EXPECT_EQ(Table().PreviousSeat, 4);
  EXPECT_EQ(Table().Pile[1], 17);
  EXPECT_EQ(Table().Me.ActionStates, (Hand{2, 1, 2, 1, 2}));
  EXPECT_TRUE(Table().ActionsShown);
  EXPECT_EQ(Table().Me.Categories, (Categories{6, 1, 0})) << "one colour";
  EXPECT_EQ(Table().MyTurnSeconds, 7);

  // Declining: the draw is offered, then my draw and my discard of slot 2.
  Table().Me.LastAction = 4;
  Play({Wire(60, 1).U8(4).Body()});
  EXPECT_EQ(Table().Me.ActionStates, (Hand{2, 2, 1, 2, 2}));
  Play({Event(1, 3, 22, {5, 4, 4, 4}, 27)});
  EXPECT_EQ(Table().Me.Held, 5);
  EXPECT_EQ(Table().Me.ActionStates, (Hand{2, 2, 2, 2, 1})) << "five held: discard";
  Play({Event(1, 5, 2, {4, 4, 4, 4}, 12, 2, 2)});
  EXPECT_EQ(Table().Me.Hand, (Hand{11, 13, 17, 27, 0}));
  EXPECT_EQ(Table().Shown[1], (Hand{11, 0, 13, 17, 27})) << "copied before the sort";
  EXPECT_EQ(Table().Pile[2], 12);
  EXPECT_EQ(Table().CurrentSeat, 2);
  EXPECT_FALSE(Table().ActionsShown);
  const std::vector<std::string> heard = sound_.Heard();
  EXPECT_FALSE(heard.empty());
  EXPECT_EQ(heard.back(), "Sound\\SEB0010.wav");
  EXPECT_EQ(ErrorLines(), 0u);
}

// Four pieces and an empty pile: no win is checked, only the draw lights.
TEST_F(BoardWireTest, FourPiecesAndAnEmptyPileOfferOnlyTheDraw) {
  Seat();
  Table().Me.Hand = {11, 12, 13, 17, 0};
  Table().Me.Held = 4;
  Play({Wire(60, 3).U8(1).U8(2).Body(), Wire(60, 3).U8(3).U8(1).Body(), Event(2, 7, 20, {4, 4, 4, 4}, 0)});
  EXPECT_EQ(Table().Me.ActionStates, (Hand{2, 2, 1, 2, 2}));
  EXPECT_EQ(Table().Me.Categories, Categories{});
}

// A self-drawn win at stake 100: each other seat pays 200, the winner gains
// 600 less the fee of 50. A won discard: the discarder alone pays.
TEST_F(BoardWireTest, RoundResultsSettleTheTotals) {
  Seat();
  EXPECT_EQ(Table().BaseStake, 100) << "the table's own stake";
  Play({Wire(60, 2).U8(2).U8(2).U8(0).U8(5).U8(0).U8(0).Body()});
  EXPECT_EQ(Table().Totals, (std::array<int32_t, 5>{0, -200, 550, -200, -200}));
  ASSERT_EQ(Table().ResultPages.size(), 1u);
  const TResultPage& page = Table().ResultPages[0];
  EXPECT_EQ(page[0][0].Text, "Bo");
  EXPECT_EQ(page[0][2].Picture, 5) << "self-drawn";
  EXPECT_EQ(page[2][0].Picture, 5);
  EXPECT_EQ(page[8][0].Text, BoardGameBig5("共") + "       200" + BoardGameBig5(" 金"));
  EXPECT_EQ(page[9][0].Text, BoardGameBig5("東錢") + "      50" + BoardGameBig5(" 金"));
  EXPECT_EQ(Table().EffectState, 2);
  EXPECT_EQ(Table().SeatCategories[2], (Categories{5, 0, 0}));

  Table().Me.Categories = {6, 1, 0};
  Play({Event(1, 2, 3, {0, 0, 0, 0}, 0)});
  EXPECT_EQ(Table().Totals, (std::array<int32_t, 5>{0, 0, 550, -400, -200}));
  ASSERT_EQ(Table().ResultPages.size(), 2u);
  const TResultPage& second = Table().ResultPages[1];
  EXPECT_EQ(second[1][0].Text, BoardGameBig5("玩家") + "3");
  EXPECT_EQ(second[1][2].Picture, 7);
  EXPECT_EQ(second[3][0].Picture, 6);
  EXPECT_EQ(second[4][0].Picture, 1);
  EXPECT_EQ(second[9][0].Text, BoardGameBig5("共") + "       200" + BoardGameBig5(" 金"));
  EXPECT_EQ(Table().EffectState, 5) << "my discard win, on the second page";
  EXPECT_EQ(Table().CurrentPage, 1);

  // A fourth round fills the third page again; a new game clears them.
  for (int round = 0; round < 2; ++round) Play({Event(1, 2, 3, {0, 0, 0, 0}, 0)});
  EXPECT_EQ(Table().ResultPages.size(), 3u);
  EXPECT_EQ(Table().EffectState, 6);
  EXPECT_EQ(Table().Totals[3], -800);
  Play({Wire(60, 3).U8(1).U8(2).Body()});
  EXPECT_TRUE(Table().ResultPages.empty());
  EXPECT_TRUE(Table().ResultBrowsing);
  EXPECT_EQ(Table().Dealer, 2);
}

// A seat that leaves during play pays three stakes to the others; the hands
// are revealed and the totals page is made. My own seat leaving does nothing.
TEST_F(BoardWireTest, ASeatLeavingDuringPlay) {
  TWY_ZMChessResult result;
  result.Hide();
  Seat();
  Table().BaseStake = 1000;
  Play(
      {Wire(60, 3).U8(8).U8(1).Body(),
       Wire(60, 3).U8(8).U8(3).U8(1).U8(11).U8(2).U8(21).U8(22).U8(0).U8(5).U8(17).U8(17).U8(17).U8(17).U8(17).Body()});
  EXPECT_EQ(Table().LastTableKind, 8);
  EXPECT_EQ(Table().Totals, (std::array<int32_t, 5>{0, 1000, 1000, -3000, 1000}));
  ASSERT_EQ(Table().ResultPages.size(), 1u);
  EXPECT_EQ(Table().ResultPages[0][0][0].Text, BoardGameBig5("玩家") + "3" + BoardGameBig5(" 違規離線"));
  EXPECT_EQ(Table().Shown[1], (Hand{11, 0, 0, 0, 0}));
  EXPECT_EQ(Table().Shown[4], (Hand{17, 17, 17, 17, 17}));
  using Line = std::array<std::string, 3>;
  EXPECT_EQ(Table().Summary, (std::vector<Line>{{"Me", BoardGameBig5("贏了"), "1000"},
                                                {"Bo", BoardGameBig5("贏了"), "1000"},
                                                {BoardGameBig5("玩家") + "4", BoardGameBig5("贏了"), "1000"},
                                                {BoardGameBig5("玩家") + "3", BoardGameBig5("輸了"), "-3000"},
                                                {},
                                                {"Me", ":", "6000"},
                                                {"Bo", ":", "1800"},
                                                {BoardGameBig5("玩家") + "3", ":", "-2100"},
                                                {BoardGameBig5("玩家") + "4", ":", "1000"}}));
  EXPECT_TRUE(result.Visible) << "the settlement opens";
  EXPECT_EQ(ErrorLines(), 0u);
}

// The round ends with the win shown: the winner on a discard gets the top of
// the pile as a fifth piece.
TEST_F(BoardWireTest, TheRoundEndRevealsTheHands) {
  Seat();
  Table().DiscardCount = 3;
  Table().Pile[3] = 26;
  Table().SeatCategories[2] = {6, 0, 0};
  Play({Wire(60, 3)
            .U8(6)
            .U8(4)
            .U8(11)
            .U8(12)
            .U8(13)
            .U8(14)
            .U8(4)
            .U8(21)
            .U8(21)
            .U8(24)
            .U8(25)
            .U8(0)
            .U8(1)
            .U8(27)
            .Body()});
  EXPECT_EQ(Table().Me.Hand, (Hand{11, 12, 13, 14, 0}));
  EXPECT_EQ(Table().Shown[1], (Hand{11, 12, 13, 14, 0}));
  EXPECT_EQ(Table().Shown[2], (Hand{21, 21, 24, 25, 26}));
  EXPECT_EQ(Table().SeatHeld[2], 5);
  EXPECT_EQ(Table().Shown[4], (Hand{27, 0, 0, 0, 0}));
  EXPECT_EQ(Table().EffectState, 7);
  EXPECT_EQ(Table().LastTableKind, 6);
  // More than five pieces for a seat faults; the next body is handled.
  Play({Wire(60, 3).U8(5).U8(6).Body(), Wire(60, 4).U8(1).Body()});
  EXPECT_EQ(ErrorLines(), 1u);
  EXPECT_TRUE(Noticed("報名成功"));
}

TEST_F(BoardWireTest, SignUpAnswersAndCutEvents) {
  Play({Wire(60, 4).U8(4).Body(), Wire(60, 4).U8(7).Body(), Wire(60, 4).U8(16).Body(), Wire(60, 4).U8(255).Body(),
        Wire(60, 1).U8(1).U8(3).U8(1).Body(), Wire(60, 3).U8(3).Body(), Wire(60, 4).Body(),
        Wire(60, 3).U8(3).U8(9).Body()});
  EXPECT_EQ(NoticeTexts(), (std::vector<std::string>{BoardGameBig5("現金不足，至少要底金30倍"),
                                                     BoardGameBig5("組隊不能報名"), BoardGameBig5("報名失敗")}));
  EXPECT_EQ(notices_.Shown[0].second, 1500);
  EXPECT_EQ(ErrorLines(), 4u);
  // The turn passed to seat 9 is dropped whole.
  EXPECT_EQ(Table().CurrentSeat, 0);
  EXPECT_EQ(Table().LastTableKind, 0);
}

}  // namespace
}  // namespace minigames
