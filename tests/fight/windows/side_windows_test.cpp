// The strategy description's list of marks and the arena ranking's pages.
#include "fight/windows/side_windows.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "../actors/sprite_support.h"
#include "base/big5_text.h"
#include "gamedb/characters/mark_table.h"
#include "gamedb/table_files/table_format.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "testkit/heard_sounds.h"
#include "testkit/receive.h"
#include "testkit/side_window_rows.h"
#include "testkit/table_writer.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/lists/img_list_box.h"

namespace fight_tests {
namespace {

std::string Big5(const char* utf8) { return base::Big5Text(utf8); }

class StrategyTest : public testkit::WidgetFixture {
 protected:
  void LoadMarks(const std::vector<testkit::TableRow>& rows) {
    roots.Write("Data\\Mark.Dat", testkit::TableFile(gamedb::kMarkFormat, rows));
    marks.LoadFromFile(roots.Files());
  }
  // Row i of the file is rows[i - 1].
  std::vector<testkit::TableRow> Rows() {
    using testkit::StrategyMarkRow;
    return {
        StrategyMarkRow(501, "odd", 1, 1),           // row 1: odd, never listed
        StrategyMarkRow(502, "third", 3, 1),         // row 2
        StrategyMarkRow(503, "odd2", 2, 1),          // row 3
        StrategyMarkRow(504, "first", 1, 2),         // row 4
        StrategyMarkRow(505, "x", 0, 1),             // row 5
        StrategyMarkRow(506, "hidden", 2, 1, true),  // row 6: hidden
        StrategyMarkRow(507, "x", 5, 1),             // row 7
        StrategyMarkRow(508, "no picture", 2, 0),    // row 8
        StrategyMarkRow(509, "x", 7, 1),             // row 9
        StrategyMarkRow(510, "zero", 0, 1),          // row 10: order 0
        StrategyMarkRow(511, "x", 7, 1),             // row 11
        StrategyMarkRow(512, "big", 101, 1),         // row 12: order above 100
        StrategyMarkRow(513, "x", 7, 1),             // row 13
        StrategyMarkRow(514, "big2", 200, 1),        // row 14: order above 100
        StrategyMarkRow(515, "x", 7, 1),             // row 15
        StrategyMarkRow(516, "second", 2, 3),        // row 16
    };
  }
  testkit::TempRoots roots;
  gamedb::TFMark marks;
};

// Only even rows, by their order byte; rows outside 1..100 are logged once.
TEST_F(StrategyTest, TheListTakesEvenRowsInOrderAndLogsBadOrdersOnce) {
  LoadMarks(Rows());
  testkit::LogCapture log;
  fight::THJ_StrategyForm form(&marks);
  ASSERT_EQ(form.ListCount, 3);
  EXPECT_EQ(form.MarkList[1], 4);
  EXPECT_EQ(form.MarkList[2], 16);
  EXPECT_EQ(form.MarkList[3], 2);
  EXPECT_EQ(form.MarkList[4], 0);
  EXPECT_EQ(log.Lines().size(), 1u);
}

// Names up to and including the shown mark, in grey before it and white on
// it; a mark without a picture does not open the window.
TEST_F(StrategyTest, TheListStopsAtTheShownMark) {
  LoadMarks(Rows());
  auto* form = new fight::THJ_StrategyForm(&marks);
  h.UI.Register(form);
  net::TFConnect connect;
  fight::RegisterSideWindowMessages(connect);
  connect.DispatchMsg(testkit::StrategyMarkBody(508));
  EXPECT_FALSE(form->Visible);
  connect.DispatchMsg(testkit::StrategyMarkBody(516));
  ASSERT_TRUE(form->Visible);
  h.Texts.clear();
  h.Frame();
  std::vector<std::pair<std::string, TColor>> drawn;
  for (const media::TTextOutCall& t : h.Texts) drawn.push_back({t.Text, t.TextColor});
  EXPECT_EQ(drawn, (std::vector<std::pair<std::string, TColor>>{{"first", 0x808080}, {"second", 0xFFFFFF}}));
  // A short body names no mark; the window closes at its next frame.
  connect.DispatchMsg(std::string{static_cast<char>(net::MsgActivity), 31});
  EXPECT_EQ(form->Mark, 0);
  h.Frame();
  EXPECT_FALSE(form->Visible);
}

// Its three buttons close it without a press sound.
TEST_F(StrategyTest, ItsButtonsCloseItSilently) {
  LoadMarks(Rows());
  auto* form = new fight::THJ_StrategyForm(&marks);
  h.UI.Register(form);
  net::TFConnect connect;
  fight::RegisterSideWindowMessages(connect);
  testkit::HeardSounds sounds({"sound\\wav0151.wav"});
  for (widgets::TQo_FixedButton* b : {form->CloseButton, form->SmallCloseButton, form->OkButton}) {
    connect.DispatchMsg(testkit::StrategyMarkBody(516));
    ASSERT_TRUE(form->Visible);
    // The harness's screen is small: the window is moved so that the button
    // lies at (20, 20).
    form->SetPos(20 - b->X, 20 - b->Y);
    sounds.Heard();
    h.ClickAt(25, 25);
    EXPECT_FALSE(form->Visible) << b->X;
    EXPECT_TRUE(sounds.Heard().empty()) << b->X;
  }
}

// The figure of shape 8406 stands in the window's bottom-right corner,
// whether or not the mark's description picture could be drawn, and moves
// with the window.
TEST_F(StrategyTest, TheFigureStandsInTheCornerAndMovesWithTheWindow) {
  actors::test::FakeWorld world;
  const media::TDrawTarget t = h.Main.Target();
  world.Main = {t.Pixels, t.Width, t.Height, t.Pitch};
  testkit::TempRoots sprites;
  constexpr testkit::SpriteRgb kFigure{200, 40, 40};
  const testkit::SpriteFrame frame =
      testkit::MakeSpriteFrame(20, 30, 0, 0, 4, 6, [](uint32_t, uint32_t) { return uint8_t{1}; });
  const testkit::SpriteSetFiles files =
      testkit::WriteSpriteSet(testkit::ShapesAtRows({{406, testkit::FlatColourShape(kFigure, frame, 0, 1)}}));
  sprites.Write("jma\\008.jma", files.Jma);
  sprites.Write("jma\\008.jxa", files.Jxa);
  actors::Trole_show set(sprites.Files(), "008", 1);
  world.Sets["008"] = &set;
  LoadMarks(Rows());
  auto* form = new fight::THJ_StrategyForm(&marks);
  h.UI.Register(form);
  net::TFConnect connect;
  fight::RegisterSideWindowMessages(connect);
  connect.DispatchMsg(testkit::StrategyMarkBody(516));
  ASSERT_TRUE(form->Visible);
  const uint16_t colour = actors::test::Rgb565(kFigure);
  const auto figurePixels = [&] {
    std::vector<std::pair<int32_t, int32_t>> at;
    for (int32_t y = 0; y < h.Main.Height(); ++y)
      for (int32_t x = 0; x < h.Main.Width(); ++x)
        if (h.Main.At(x, y) == colour) at.push_back({x, y});
    return at;
  };
  struct Case {
    const char* Name;
    int32_t X, Y;
  };
  // The harness's screen is small: the window is moved up and left so that
  // its corner shows.
  for (const Case& c : {Case{"placed", -700, -450}, Case{"moved on", -690, -437}}) {
    SCOPED_TRACE(c.Name);
    form->SetPos(c.X, c.Y);
    h.Main.Fill(0);
    h.Frame();
    const auto at = figurePixels();
    ASSERT_EQ(at.size(), 4u * 6u);
    // The sprite anchored at (780, 550) of the window puts this 20 x 30
    // canvas's first pixel 10 left and 2 down.
    EXPECT_EQ(at.front(), (std::pair<int32_t, int32_t>{c.X + 780 - 10, c.Y + 550 + 2}));
  }
}

class RankTest : public testkit::WidgetFixture {
 protected:
  RankTest() {
    h.Shell.Width = 800;
    h.Shell.Height = 600;
    fight::RegisterSideWindowMessages(connect);
  }
  fight::TWY_GalaxyRankForm& Form() {
    if (!form) {
      form = new fight::TWY_GalaxyRankForm();
      h.UI.Register(form);
    }
    return *form;
  }
  void Receive(const std::string& body) { testkit::Receive(connect, body); }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int32_t i = 0; i < Form().List->Count(); ++i) {
      std::string text;
      Form().List->GetItem(i, text);
      names.push_back(text);
    }
    return names;
  }
  net::TFConnect connect;
  fight::TWY_GalaxyRankForm* form = nullptr;
};

TEST_F(RankTest, TitlesNameTheArenaOrServerAndTheKind) {
  const struct {
    uint8_t number, kind;
    const char* title;
  } cases[] = {
      {99, 1, "[鬥陣擂台一]  團P比賽"}, {98, 2, "[鬥陣擂台二]  亂鬥比賽"}, {97, 0, "[鬥陣擂台三]比賽"},
      {96, 1, "[鬥陣擂台四]  團P比賽"}, {12, 3, "第12伺服器比賽"},         {95, 2, "第95伺服器  亂鬥比賽"},
  };
  for (const auto& c : cases) EXPECT_EQ(fight::TWY_GalaxyRankForm::TitleOf(c.number, c.kind), Big5(c.title));
}

// Ranks 3, 1, 2 list as 1, 2, 3; equal ranks keep the message order; a
// second page of the same number and kind replaces the first.
TEST_F(RankTest, PagesSortByRankAndOneNumberAndKindKeepOnePage) {
  using testkit::RankEntry;
  Form();
  Receive(testkit::RankPage(99, 1,
                            {RankEntry(3, "c", 3), RankEntry(1, "a", 1), RankEntry(2, "b", 2), RankEntry(4, "b2", 2)}));
  EXPECT_EQ(Form().CurrentPage, 1);
  Receive(testkit::RankPage(12, 2, {RankEntry(5, "x", 1)}));
  Receive("\x24\x0A");
  ASSERT_EQ(Form().PageCount, 2);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "b2", "c"}));
  EXPECT_EQ(Form().List->SecondTexts[0], Big5("第1伺服器"));

  Receive(testkit::RankPage(99, 1, {RankEntry(7, "z", 9), RankEntry(8, "y", 4)}));
  EXPECT_EQ(Form().Pages.size(), 2u);
  EXPECT_EQ(Form().Pages[0].Count, 2);
  EXPECT_EQ(Names(), (std::vector<std::string>{"y", "z"}));

  Form().NextPage();
  EXPECT_EQ(Form().CurrentPage, 2);
  EXPECT_EQ(Names(), std::vector<std::string>{"x"});
  Form().NextPage();
  EXPECT_EQ(Form().CurrentPage, 2);
  Form().PrevPage();
  Form().PrevPage();
  EXPECT_EQ(Form().CurrentPage, 1);
}

// The count is bounded by 100 and by the whole entries the body holds; a
// name keeps at most 14 bytes whatever its length byte says.
TEST_F(RankTest, CountsAndNamesAreBoundedByTheBody) {
  using testkit::RankEntry;
  Form();
  std::vector<std::string> many;
  for (int i = 0; i < 120; ++i) many.push_back(RankEntry(1, "n", static_cast<uint8_t>(120 - i)));
  Receive(testkit::RankPage(1, 1, many));
  ASSERT_EQ(Form().Pages.size(), 1u);
  EXPECT_EQ(Form().Pages[0].Count, 100);
  EXPECT_EQ(Form().Pages[0].Entries.size(), 100u);

  std::string cut = testkit::RankPage(2, 1, {RankEntry(1, "a", 1), RankEntry(1, "b", 2)}, 40);
  cut.resize(cut.size() - 1);
  Receive(cut);
  ASSERT_EQ(Form().Pages.size(), 2u);
  EXPECT_EQ(Form().Pages[1].Count, 1);

  Receive(testkit::RankPage(3, 1, {RankEntry(1, "0123456789ABCDEF", 1, 200)}));
  ASSERT_EQ(Form().Pages.size(), 3u);
  EXPECT_EQ(fight::TWY_GalaxyRankForm::NameOf(Form().Pages[2].Entries[0]), "0123456789ABCD");
}

// A page longer than the five rows scrolls by the bar beside the list.
TEST_F(RankTest, ABarBesideTheListScrollsALongPage) {
  using testkit::RankEntry;
  std::vector<std::string> eight;
  for (int i = 1; i <= 8; ++i) eight.push_back(RankEntry(1, "n", static_cast<uint8_t>(i)));
  Form();
  Receive(testkit::RankPage(99, 1, eight));
  Receive("\x24\x0A");
  ASSERT_NE(Form().ScrollBar, nullptr);
  const widgets::TQo_ScrollButton& bar = *Form().ScrollBar;
  EXPECT_EQ((std::array<int32_t, 4>{bar.X, bar.Y, bar.W, bar.H}), (std::array<int32_t, 4>{18 + 340 + 3, 69, 15, 200}));
  EXPECT_EQ(bar.Total, 8);
  Form().ScrollBar->SetPosition(3);
  h.Frame();
  EXPECT_EQ(Form().List->TopIndex, 3);
  Form().NextPage();  // one page only: nothing moves
  Form().ShowPage(1);
  EXPECT_EQ(Form().List->TopIndex, 0);
}

// The entrants' names and servers take the skin's colour with the window.
TEST_F(RankTest, TheListTakesTheWindowColour) {
  Form();
  Receive(testkit::RankPage(99, 1, {testkit::RankEntry(1, "n", 1)}));
  Receive("\x24\x0A");
  ASSERT_TRUE(Form().Visible);
  h.UI.SetColorAll(0x30C0F0);
  h.Frame();
  EXPECT_EQ(Form().List->Color, 0x30C0F0u);
}

TEST_F(RankTest, WithoutPagesItShowsNoRankingAndZeroOfZero) {
  Form();
  Receive("\x24\x0A");
  ASSERT_TRUE(Form().Visible);
  EXPECT_EQ(Form().CurrentPage, 0);
  EXPECT_EQ(Form().PageCount, 0);
  Form().NextPage();
  Form().PrevPage();
  EXPECT_EQ(Form().CurrentPage, 0);
  h.Texts.clear();
  h.Frame();
  ASSERT_FALSE(h.Texts.empty());
  EXPECT_EQ(h.Texts[0].Text, Big5("目前尚無比賽活動排名"));
}

}  // namespace
}  // namespace fight_tests
