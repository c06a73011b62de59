// The table games' windows over their records: the rules texts and windows,
// the stakes at their edges, the lotto's pick, bet and ticket counts, and the
// board game's result, settlement and waiting windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "minigames/table/board_windows.h"
#include "minigames/table/dice_windows.h"
#include "minigames/table/lotto_windows.h"
#include "minigames/table/readme_windows.h"
#include "minigames/table/rules_texts.h"
#include "table_fixture.h"
#include "testkit/bytes.h"
#include "testkit/cached_players.h"
#include "testkit/server_game_bodies.h"
#include "widgets/text/editor.h"

namespace minigames {
namespace {

using testkit::Bytes;

// The counts of tabs and carriage returns pin the layout of the texts. An edit that turns a tab
// into blanks or adds or drops a line has to change these numbers too.
TEST(RulesTextTest, TheLottoTextKeepsItsDoubleByteBlanksAndTabs) {
  const std::string lotto = base::Big5Text(kLottoRulesUtf8);
  // U+3000 is A1 40 in Big5; the prize table's columns are tabs.
  EXPECT_NE(lotto.find("\r\xA1\x40\xA1\x40"), std::string::npos);
  EXPECT_EQ(std::count(lotto.begin(), lotto.end(), '\t'), 3);
  EXPECT_EQ(std::count(lotto.begin(), lotto.end(), '\r'), 69);
  const std::string dice = base::Big5Text(kDiceRulesUtf8);
  EXPECT_EQ(dice.substr(0, 1), " ");
  EXPECT_EQ(std::count(dice.begin(), dice.end(), '\r'), 7);
  const std::string threeDice = base::Big5Text(kThreeDiceRulesUtf8);
  EXPECT_EQ(std::count(threeDice.begin(), threeDice.end(), '\r'), 9);
}

class TableWindowTest : public TableFixture {};

TEST_F(TableWindowTest, RulesWindowsStandWhereTheirDesignsPutThemAndOnlyRead) {
  // Two screen widths show that the window hangs on the right edge: its left side is the width
  // less its own, not a fixed place.
  for (int32_t width : {800, 1024}) {
    shell_.Width = width;
    TWY_BiDaXiaoHelp dice;
    EXPECT_EQ(dice.X, width - TWY_Readme::kWidth) << width;
    EXPECT_EQ(dice.Y, shell_.Height / 4);
    EXPECT_TRUE(dice.Text->ReadOnly);
    // The editor's text ends in one carriage return more than the rules themselves.
    EXPECT_EQ(dice.Text->Text, base::Big5Text(kDiceRulesUtf8) + "\r");
  }
  // The base window without a game's rules: it has a name of its own and an empty text.
  TWY_Readme board;
  EXPECT_EQ(board.Name, "TWY_SGHelp");
  EXPECT_EQ(board.Text->Text, "");
  TGX_LottoHelp lotto;
  EXPECT_EQ((TPoint{lotto.X, lotto.Y}), (TPoint{0, 0}));
  EXPECT_EQ(lotto.Text->Text, base::Big5Text(kLottoRulesUtf8) + "\r");
  EXPECT_GT(lotto.Text->LineCount, lotto.Text->VisibleLines) << "the lotto's rules scroll";
  lotto.Toggle();
  EXPECT_TRUE(lotto.Visible);
  lotto.SmallClose->OnClick();
  EXPECT_FALSE(lotto.Visible);
}

TEST_F(TableWindowTest, DiceStakesAtTheirEdges) {
  TWY_BackGround table;
  TWY_Bet bet;
  TBiDaXiaoState& dice = services_.Dice;
  // 1 is the state in which bets are open.
  dice.RoundState = 1;
  struct Row {
    int32_t cash, amount;
    bool stored;
    const char* notice;
  };
  // A refused stake leaves the dialog open and the record alone, so the player can correct the
  // amount; an accepted one is stored and closes it. The last two amounts with large cash sit on
  // either side of the ceiling: 9,999,000 + 1000 is refused, 9,998,999 + 1000 is not.
  const Row rows[] = {
      {5000, 10, true, nullptr},           {5000, 1000, true, nullptr},    {5000, 9, false, "請重設定賭金"},
      {5000, 1001, false, "請重設定賭金"}, {500, 600, false, "現金不足!"}, {9999000, 1000, false, "賭金太多"},
      {9998999, 1000, true, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.amount);
    dice.Cash = row.cash;
    // Cleared for each row, so a refused amount shows as 0 and not as the stake of the row before.
    dice.Stake = 0;
    notices_.Shown.clear();
    bet.Show();
    bet.AmountEditor->SetText(std::to_string(row.amount));
    bet.Confirm();
    EXPECT_EQ(dice.Stake, row.stored ? row.amount : 0);
    EXPECT_EQ(bet.Visible != 0, !row.stored);
    if (row.notice) {
      EXPECT_TRUE(notices_.Saw(row.notice));
    }
    bet.Hide();
  }
  // The dialog opens on the last stake; the arrows stop at the cash and the step.
  bet.Show();
  EXPECT_EQ(bet.AmountEditor->Text, "1000");
  // The left arrow raises and the right one lowers. From 1000 the raise ends at the cash, 1005.
  // From 15 the first click gives 5 and the second leaves it there, so the amount never falls to
  // zero or below. The arrows may thus stop under the smallest stake of 10; Confirm is what
  // refuses that.
  dice.Cash = 1005;
  bet.ArrowLeft->OnClick();
  EXPECT_EQ(bet.AmountEditor->Text, "1005");
  bet.AmountEditor->SetText("15");
  bet.ArrowRight->OnClick();
  EXPECT_EQ(bet.AmountEditor->Text, "5");
  bet.ArrowRight->OnClick();
  EXPECT_EQ(bet.AmountEditor->Text, "5");
  // Big and small need an open round and a stake that passes; the side
  // chosen is the bet, and the round waits for its dice.
  dice.Stake = 100;
  // Empties the list, so the next check sees the bet alone.
  Taken();
  table.BigClicked();
  EXPECT_EQ(dice.Side, 1);
  // The side is the sub-number of the body and the stake follows in four bytes, low byte first.
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({58, 1, 100, 0, 0, 0})});
  EXPECT_EQ(dice.RoundState, 4);
  table.QuitClicked();
  EXPECT_EQ(dice.RoundState, 4) << "no leaving while the bet waits";
  dice.RoundState = 5;
  // With the dice out the click must not change the side: it stays 1 from the bet on big.
  table.SmallClicked();
  EXPECT_EQ(dice.Side, 1);
  table.QuitClicked();
  EXPECT_EQ(dice.RoundState, 5) << "no leaving while the dice are out";
  dice.RoundState = 1;
  table.QuitClicked();
  // Leaving only marks the state; the window itself goes at a later Paint.
  EXPECT_EQ(dice.RoundState, 11);
}

// Each table comes up with the first body of its group the server sends
// while it is closed, and goes when the player leaves it, telling the server.
TEST_F(TableWindowTest, EachTableComesUpWithItsServerBodyAndGoesWhenLeft) {
  TWY_BackGround dice;
  TShiBaDoMain threeDice;
  TLottoMain lotto;
  TLottoMachineMain machine;
  struct Case {
    const char* What;
    std::string Body;
    widgets::TQo_Form& Window;
    // Runs the steps a player needs to leave, which differ from table to table.
    std::function<void()> Leave;
    // False for the dice table, which closes without the farewell notice the other three show.
    bool Farewell = true;
  };
  const Case cases[] = {
      {"big or small", testkit::DiceResult(3, 5, 6, 0, 0), dice,
       [&] {
         dice.QuitClicked();
         EXPECT_TRUE(dice.Visible) << "the dice are still out";
         // The result put the round in the state where leaving is refused. After 2500 ms one Paint
         // opens the bets again; then QuitClicked marks the leaving and the second Paint closes
         // the window. Without that last Paint it would still be visible.
         clock_.Advance(2500);
         dice.Paint();
         EXPECT_EQ(services_.Dice.RoundState, 1) << "the bets open after the dice";
         dice.QuitClicked();
         dice.Paint();
       },
       false},
      {"three dice", testkit::ThreeDicePhase(2), threeDice, [&] { threeDice.QuitClicked(); }},
      {"lotto", testkit::LottoPool(5000), lotto, [&] { lotto.ExitClicked(); }},
      {"draw", testkit::LottoDrawn({4, 9, 10, 13, 32, 37}), machine, [&] { machine.ExitClicked(); }},
  };
  // Put up beforehand, so that both its hiding by the table and its return can be seen.
  shell_.Shown.insert("TQo_InputBar");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_FALSE(c.Window.Visible);
    Receive(c.Body);
    EXPECT_TRUE(c.Window.Visible);
    EXPECT_FALSE(shell_.WindowShown("TQo_InputBar")) << "the table takes the screen";
    notices_.Shown.clear();
    c.Leave();
    EXPECT_FALSE(c.Window.Visible);
    EXPECT_TRUE(shell_.WindowShown("TQo_InputBar"));
    // Comparing the whole list also proves that opening the window and waiting for the dice sent
    // nothing.
    EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({57, 1, 0})});
    EXPECT_EQ(notices_.Saw("謝謝光臨!"), c.Farewell);
  }
  EXPECT_EQ(services_.Dice.Cash, 5000) << "the cash box holds the player's gold";
}

// The betting and draw windows up together: the screen comes back, with the
// mini-maps of its scene, only when the last one goes.
TEST_F(TableWindowTest, TwoTablesUpTogetherGiveTheScreenBackWhenBothHaveGone) {
  // Records the calls made to the mini-maps and has to be in place before the first table comes up
  // and hides them.
  GameMiniMaps maps;
  base::ScopedService<seams::Navigation> mapsScope(maps);
  TLottoMain lotto;
  TLottoMachineMain machine;
  shell_.Shown.insert("TQo_InputBar");
  Receive(testkit::LottoPool(5000));
  Receive(testkit::LottoDrawn({4, 9, 10, 13, 32, 37}));
  ASSERT_TRUE(lotto.Visible && machine.Visible);
  ASSERT_FALSE(maps.Calls.empty());
  EXPECT_EQ(maps.Calls.back(), "hide");
  machine.ExitClicked();
  EXPECT_FALSE(shell_.WindowShown("TQo_InputBar")) << "the betting window is still up";
  // Counts over all the calls: looking at the last one alone would miss a show that was followed
  // by another hide.
  EXPECT_EQ(std::count(maps.Calls.begin(), maps.Calls.end(), "show"), 0);
  lotto.ExitClicked();
  EXPECT_TRUE(shell_.WindowShown("TQo_InputBar"));
  EXPECT_EQ(maps.Calls.back(), "show");
}

TEST_F(TableWindowTest, TwoDiceWindowsOfTheirOwnKeepTheDropDialogOfTheShops) {
  // The shops' dialog is built first, so if a later one took its place in a shared pointer the
  // first check would fail. Each lookup has to find the dialog of its own kind.
  shops::TNB_ThrowMoenyMenu drop;
  TWY_Bet bet;
  TStakesMoeny stakes;
  EXPECT_EQ(shops::ThrowMoneyMenu(), &drop);
  EXPECT_EQ(DiceStakeDialog(), &bet);
  EXPECT_EQ(ThreeDiceStakeDialog(), &stakes);
}

TEST_F(TableWindowTest, AThreeDiceThrowChecksGoldAndStakeInOrder) {
  TShiBaDoMain table;
  TShiBaDoState& state = services_.ThreeDice;
  struct Row {
    int32_t gold, stake;
    bool sent;
    const char* notice;
  };
  // Each row stops at its first failing check, with one notice. Gold of 99 is also less than the
  // stake, but gets the notice for having too little gold; 500 against 600 gets the one for the
  // stake. The ceiling counts the largest win: 9,959,999 + 4 x 10,000 is 9,999,999 and refused,
  // one gold less is sent.
  const Row rows[] = {
      {100, 100, true, nullptr},
      {99, 100, false, "你身上金錢不足喔!"},
      {500, 600, false, "賭金不夠喔！少下點吧！"},
      {9959999, 10000, false, "金錢超過最大上限"},  // gold + 4 x stake = 9,999,999
      {9959998, 10000, true, nullptr},
      {5000, 99, false, "請從新下注"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.gold);
    me().Gold = row.gold;
    state.Stake = row.stake;
    // Every row starts in the player's phase with no throw made, whatever the row before left
    // behind.
    state.Phase = TShiBaDoState::kPlayer;
    state.Thrown = 0;
    notices_.Shown.clear();
    table.DiceClicked();
    const std::vector<std::string> sent = Taken();
    EXPECT_EQ(sent.size(), row.sent ? 1u : 0u);
    if (row.sent) {
      EXPECT_EQ(sent[0], net::BodyWriter(net::MsgThreeDice, 1).U32(uint32_t(row.stake)).Take());
    }
    if (row.notice) {
      EXPECT_EQ(notices_.Shown, std::vector<std::string>{Big5(row.notice)});
    }
  }
  state.Phase = TShiBaDoState::kBanker;
  table.DiceClicked();
  EXPECT_TRUE(Taken().empty()) << "only in the player's phase";
}

TEST_F(TableWindowTest, TheThreeDiceStakeDialogTakesWholeNumbersInItsRange) {
  TStakesMoeny dialog;
  me().Gold = 5000;
  struct Row {
    const char* text;
    bool stored;
    const char* notice;
    bool stays;
  };
  // The range is checked before the gold: 10001 is over both and gets the limit's notice, while
  // 10000 is in range and fails only against the 5000 gold. Unlike the dice table's dialog, this
  // one closes on a refused number too; only text that is no number keeps it open, with the field
  // set to 0.
  const Row rows[] = {{"100", true, nullptr, false},           {"10000", false, "你身上金錢不足喔!", false},
                      {"99", false, "賭金下限為100金", false}, {"10001", false, "賭金上限為10000金", false},
                      {"abc", false, nullptr, true},           {"4000", true, nullptr, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    // No row enters 7, so finding it afterwards proves that nothing was stored.
    services_.ThreeDice.Stake = 7;
    dialog.Show();
    // The field starts at the lowest stake each time and does not take up the 7 in the record.
    EXPECT_EQ(dialog.AmountEditor->Text, "100");
    dialog.AmountEditor->SetText(row.text);
    notices_.Shown.clear();
    dialog.Confirm();
    EXPECT_EQ(services_.ThreeDice.Stake, row.stored ? std::stoi(row.text) : 7);
    EXPECT_EQ(dialog.Visible != 0, row.stays);
    if (row.stays) {
      EXPECT_EQ(dialog.AmountEditor->Text, "0");
    }
    if (row.notice) {
      EXPECT_EQ(notices_.Shown, std::vector<std::string>{Big5(row.notice)});
    }
    dialog.Hide();
  }
}

TEST_F(TableWindowTest, TheLottoPicksFiveAndRefusesATwentyFirstTicket) {
  TLottoMain window;
  TLottoState& lotto = services_.Lotto;
  // The set drops repeats and is sorted: five entries mean five different numbers, and its two
  // ends give the lowest and the highest, which must lie in 1..42. Picking again replaces the
  // pick, so the count stays 5 through all the rounds.
  for (int round = 0; round < 50; ++round) {
    window.PickClicked();
    const std::set<uint8_t> numbers(lotto.Pick.begin(), lotto.Pick.end());
    ASSERT_EQ(lotto.PickCount, 5);
    ASSERT_EQ(numbers.size(), 5u);
    ASSERT_GE(*numbers.begin(), 1);
    ASSERT_LE(*numbers.rbegin(), 42);
  }
  window.BetClicked();
  EXPECT_EQ(Taken().size(), 1u);
  // Twenty tickets of the period, then records past them: the count stays
  // one past the twenty, and every later record goes on being read.
  for (int n = 1; n <= 300; ++n) Receive(testkit::LottoTicket(1, 1, {1, 2, 3, 4, static_cast<uint8_t>(5 + n % 30)}));
  EXPECT_EQ(lotto.TicketCount, 21);
  // The fifth number of the 20th record, 5 + 20 = 25. Had the 21st been written over it, this
  // would be 26.
  EXPECT_EQ(lotto.Tickets[19][4], 5 + 20 % 30);
  Receive(testkit::LottoPool(777));
  EXPECT_EQ(lotto.Pool, 777) << "the group goes on after the tickets";
  notices_.Shown.clear();
  window.PickClicked();
  window.BetClicked();
  // The new pick is complete, so the full set of tickets alone holds the bet back.
  EXPECT_TRUE(Taken().empty());
  EXPECT_EQ(notices_.Shown, std::vector<std::string>{Big5("最大上限囉已經不能再買了!")});
  // Below the limit again, so the other checks are reached. Each row breaks one of them: 99 gold
  // against the price of 100, flag 2 for tickets of the last period, and four numbers instead of
  // five.
  lotto.TicketCount = 3;
  for (auto [gold, flag, pick, notice] :
       {std::tuple{99, 0, 5, "你身上金錢不足喔!"}, std::tuple{100, 2, 5, "請先兌獎上ㄧ期的彩卷再下注吧"},
        std::tuple{100, 1, 4, "號碼不夠請你繼續選號!"}}) {
    me().Gold = gold;
    lotto.TicketFlag = static_cast<uint8_t>(flag);
    lotto.PickCount = static_cast<uint8_t>(pick);
    notices_.Shown.clear();
    window.BetClicked();
    EXPECT_EQ(notices_.Shown, std::vector<std::string>{Big5(notice)});
  }
  EXPECT_TRUE(Taken().empty());
}

TEST_F(TableWindowTest, TheDrawSkipsNumbersOutsideTheBalls) {
  TLottoDrawState& draw = services_.LottoDraw;
  // The nines mark the places that the draw does not write: 0 and 43 leave theirs, while 1 and 42,
  // the ends of the range, are taken.
  draw.Drawn = {9, 9, 9, 9, 9, 9};
  Receive(testkit::LottoDrawn({1, 42, 0, 43, 7, 8}));
  EXPECT_EQ(draw.Drawn, (std::array<uint8_t, 6>{1, 42, 9, 9, 7, 8}));
  // Sub-message 7 fills the draw window's own tickets, whose count stops at 21 just as the betting
  // window's does.
  for (int n = 0; n < 30; ++n) Receive(testkit::LottoTicket(7, 1, {1, 2, 3, 4, 5}));
  EXPECT_EQ(draw.TicketCount, 21);
}

TEST_F(TableWindowTest, TheResultWindowKeepsThreePagesAndSettlesThroughTheDispatcher) {
  TWY_ZMChessResult result;
  TZMChessState& table = services_.Board;
  EXPECT_EQ(result.NewPage(), 1);
  EXPECT_EQ(result.NewPage(), 2);
  EXPECT_EQ(result.NewPage(), 3);
  EXPECT_EQ(result.NewPage(), 0) << "a fourth page is refused";
  // Three steps from page 1 give 2, 3 and 3 again: the last page holds.
  table.CurrentPage = 1;
  result.NextPage();
  result.NextPage();
  result.NextPage();
  EXPECT_EQ(table.CurrentPage, 3);
  result.PrevPage();
  EXPECT_EQ(table.CurrentPage, 2);
  // What the dispatcher is handed, by a receiver of 26/1 and 26/2.
  std::vector<std::string> money;
  // Settle hands its money body to the client's own dispatcher and does not send it, so a receiver
  // has to catch it; Taken would show nothing.
  for (int sub : {1, 2})
    connect_.RegisterReceiver(net::MsgMoney, sub,
                              [&money](const net::BodyReader& body) { money.emplace_back(body.Bytes()); });
  table.Me.MySeat = 2;
  // The player's seat is 2, so only Totals[2] decides. A loss of 300 goes as sub-message 2 with
  // the positive amount 0x012C, a win of 450 as sub-message 1 with 0x01C2, and a total of 0 hands
  // over nothing.
  for (auto [total, expected] : {std::pair{-300, Bytes({26, 2, 0x2C, 1, 0, 0})},
                                 std::pair{450, Bytes({26, 1, 0xC2, 1, 0, 0})}, std::pair{0, std::string()}}) {
    money.clear();
    table.Totals = {0, 0, total, 40, 0};
    result.Settle();
    EXPECT_EQ(money, expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected});
    // The 40 of seat 3 is cleared along with the player's own total, so settling twice cannot move
    // the money twice.
    EXPECT_EQ(table.Totals, (std::array<int32_t, 5>{})) << "every seat's total goes";
    EXPECT_EQ(result.Mode(), 2);
  }
  result.Continue();
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({60, 2})});
  EXPECT_TRUE(table.ResultPages.empty());
  EXPECT_EQ(table.ContinueFlag, 1);
  EXPECT_EQ(result.Mode(), 1) << "hidden, it browses again";
}

// A result cell keeps its column's alignment also when it is wider than the
// column or higher than the row; only one as large as the window stays put.
TEST(ResultPageTest, CellsAlignInTheirColumnsUnlessTheyFillTheWindow) {
  const TWY_Page page(20, 24, TWY_ZMChessResult::kHeight - 40, TWY_ZMChessResult::kWidth - 40, 20);
  const TWY_Line& line = page.Lines[0];
  const TPoint origin{100, 50}, window{TWY_ZMChessResult::kWidth, TWY_ZMChessResult::kHeight};
  const TWY_Col& left = line.Columns[0];
  const TWY_Col& right = line.Columns[2];
  // The altered columns are copies that have to outlive the cases, which hold references to them.
  TWY_Col centred = line.Columns[1];
  centred.HAlign = 2;
  TWY_Col bottom = line.Columns[1];
  bottom.VAlign = 3;
  struct Case {
    const char* what;
    const TWY_Col& column;
    int32_t w, h;
    TPoint at;
  };
  // The row is 24 high. A cell of 15 is centred at (24 - 15) / 2 = 4, a picture of 40 at (24 - 40)
  // / 2 = -8, above its row, and a bottom cell at 24 - 15 = 9. A right-aligned number wider than
  // its column runs out on the left. The cell as wide as the window starts at the column's left
  // edge instead, but is still centred in height.
  const Case cases[] = {
      {"a short number", right, 35, 15, {100 + right.X + right.W - 35, 50 + line.Y + 4}},
      {"a number wider than its column", right, 84, 15, {100 + right.X + right.W - 84, 50 + line.Y + 4}},
      {"a long name on the left", left, 200, 15, {100 + left.X, 50 + line.Y + 4}},
      {"a wide centred cell", centred, 90, 15, {100 + centred.X + (centred.W - 90) / 2, 50 + line.Y + 4}},
      {"a picture higher than its row", left, 40, 40, {100 + left.X, 50 + line.Y - 8}},
      {"a cell at the bottom of its row", bottom, 20, 15, {100 + bottom.X, 50 + line.Y + 9}},
      {"a cell as wide as the window", right, window.X, 15, {100 + right.X, 50 + line.Y + 4}},
  };
  for (const Case& c : cases) EXPECT_EQ(TWY_Page::CellPlace(line, c.column, origin, window, c.w, c.h), c.at) << c.what;
}

TEST_F(TableWindowTest, TheWaitingWindowCountsTheMissingSeats) {
  TWY_ZMChessWait wait;
  // The board seats four, so three joined leave one missing.
  services_.Board.JoinedCount = 3;
  wait.Show();
  const std::string missing = Big5("等待其他玩家 尚缺") + "1" + Big5("位");
  EXPECT_EQ(wait.WaitText(), missing);
  // Each 500 ms and a Paint add a dot; after three the text starts again without any.
  for (const char* dots : {".", "..", "...", ""}) {
    clock_.Advance(500);
    wait.Paint();
    EXPECT_EQ(wait.WaitText(), missing + dots);
  }
  // With nobody missing both the count and the dots go, and the text changes without another
  // Paint.
  services_.Board.JoinedCount = 4;
  EXPECT_EQ(wait.WaitText(), Big5("等待其他玩家"));
}

// A seated player's look, from the player cache, goes on the board's figure;
// a player the cache does not hold leaves it in the empty look.
TEST_F(TableWindowTest, TheBoardFigureTakesTheLookOfTheSeatedPlayer) {
  testkit::CachedPlayers cached;
  cached.Add(7002, "Bo");
  actors::TWorldPlayer& bo = *cached.Cache().FindPlayer(7002);
  bo.BodyKind = 3;
  bo.LookNo = 7;
  bo.LookPattern.fill(2);
  TWY_ZMChessBackGrd board;
  // The body names the player only by the id 7002; the look itself has to come from the cache
  // filled above.
  Receive(net::BodyWriter(60, 1).U8(11).U8(1).U8(2).U32(7002).U32(800).U8(0).Take());
  EXPECT_EQ(board.Figure->LookPattern, bo.LookPattern);
  EXPECT_EQ(board.Figure->BodyKind, 3);
  EXPECT_EQ(board.Figure->LookNo, 7);
  // 7003 is not in the cache. The figure still wears the look of 7002 at this point, and it must
  // not keep it for another player.
  Receive(net::BodyWriter(60, 2).U8(9).U8(3).U32(7003).U32(900).Take());
  const actors::TLookPattern& look = board.Figure->LookPattern;
  EXPECT_TRUE(std::all_of(look.begin(), look.begin() + 36, [](uint8_t b) { return b == 4; }))
      << "every part's colours left alone";
  EXPECT_EQ(board.Figure->BodyKind, 1);
}

TEST_F(TableWindowTest, TheBoardSendsTheActionsItsButtonsAllow) {
  TWY_ZMChessBackGrd board;
  TZMChessState& table = services_.Board;
  board.Show();
  table.ActionsShown = true;
  // 1 allows an action and 2 does not; the first entry belongs to button 1. Of the three clicks
  // below, the second is therefore ignored.
  table.Me.ActionStates = {1, 2, 1, 2, 2};
  board.Paint();
  board.ActionButtons[1].OnClick();
  board.ActionButtons[2].OnClick();
  board.ActionButtons[3].OnClick();
  EXPECT_EQ(Taken(), (std::vector<std::string>{Bytes({60, 1, 1}), Bytes({60, 1, 3})}));
  // A discard: the chosen piece, never the one just taken from the pile.
  table.Me.ActionStates = {2, 2, 2, 2, 1};
  // The last piece, 12, is the one just taken while LastAction is 1. Button 2 holds another 12 and
  // is refused like button 5, so the rule goes by the piece and not by its place. The 17 on button
  // 4 may go.
  table.Me.Hand = {11, 12, 13, 17, 12};
  table.Me.LastAction = 1;
  board.Paint();
  board.HandButtons[2].OnClick();
  board.HandButtons[5].OnClick();
  EXPECT_TRUE(Taken().empty());
  EXPECT_TRUE(board.HandButtons[5].Selected) << "a refused piece stays chosen";
  board.HandButtons[4].OnClick();
  // The last byte is the place in the hand, 4, and not the piece 17.
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({60, 1, 5, 4})});
  for (const TWY_SGBtn& hand : board.HandButtons) EXPECT_FALSE(hand.Selected) << "the discarded one is not raised";
  // A click on the screen finds the button under it.
  table.Me.LastAction = 0;
  table.ActionsShown = true;
  // Five pixels inside the button's corner, so the click has to find it by its position; OnClick
  // is not called directly here.
  board.MouseUp(0, board.HandButtons[1].X + 5, board.HandButtons[1].Y + 5);
  EXPECT_EQ(Taken(), std::vector<std::string>{Bytes({60, 1, 5, 1})});
}

}  // namespace
}  // namespace minigames
