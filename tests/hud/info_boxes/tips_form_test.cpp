// The help window: the two files read into topics and explanation runs,
// malformed and missing files, and the window's two views.
#include "hud/info_boxes/tips_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/service.h"
#include "media/pictures/archives/archive_list.h"
#include "media/pictures/database/picture_database.h"
#include "seams/shell.h"
#include "testkit/bmp_writer.h"
#include "testkit/picture_archive_writer.h"
#include "testkit/test_roots.h"
#include "testkit/tips_writer.h"
#include "testkit/widget_harness.h"
#include "widgets/lists/select_text.h"
#include "widgets/text/memo.h"
#include "widgets/widget_state.h"

namespace hud {
namespace {

using Lines = std::vector<std::string>;

const Lines kExplanations = {"a1", "a2", "", "b1", "c1", "c2"};

TEST(TipsTest, EachTopicRunsToTheLineBeforeTheNext) {
  const TTips tips =
      ReadTips(testkit::TipTopicsFile({{1, "A"}, {4, "B"}, {5, "C"}}), testkit::TipExplanationsFile(kExplanations));
  EXPECT_EQ(tips.Titles, (Lines{"A", "B", "C"}));
  struct Case {
    int32_t Index;
    Lines Shown;
  };
  const Case cases[] = {{0, {"a1", "a2", ""}}, {1, {"b1"}}, {2, {"c1", "c2"}}, {3, {}}, {-1, {}}};
  for (const Case& c : cases) EXPECT_EQ(TopicLines(tips, c.Index), c.Shown) << c.Index;
}

TEST(TipsTest, RangesPastTheLinesAndOddFilesGiveEmptyRuns) {
  struct Case {
    const char* Name;
    std::string Topics, Explanations;
    Lines Titles;
    std::vector<Lines> Runs;
  };
  const Case cases[] = {
      {"first line beyond the explanations",
       testkit::TipTopicsFile({{2, "A"}, {9, "B"}}),
       testkit::TipExplanationsFile({"x", "y", "z"}),
       {"A", "B"},
       {{"y", "z"}, {}}},
      {"next topic before this one",
       testkit::TipTopicsFile({{3, "A"}, {2, "B"}}),
       testkit::TipExplanationsFile({"x", "y", "z"}),
       {"A", "B"},
       {{}, {"y", "z"}}},
      {"line 0", testkit::TipTopicsFile({{0, "A"}}), testkit::TipExplanationsFile({"x"}), {"A"}, {{"x"}}},
      {"no explanations", testkit::TipTopicsFile({{1, "A"}}), "", {"A"}, {{}}},
      {"no topics", "", testkit::TipExplanationsFile({"x"}), {}, {}},
      // Without three digits a line is skipped; empty lines too.
      {"malformed and empty topic lines",
       "1 A\r\nabc B\r\n\r\n002 C\r\n",
       testkit::TipExplanationsFile({"x", "y"}),
       {"C"},
       {{"y"}}},
      {"LF and CR endings",
       testkit::TipTopicsFile({{1, "A"}, {2, "B"}}, "\n"),
       testkit::TipExplanationsFile({"x", "y"}, "\r"),
       {"A", "B"},
       {{"x"}, {"y"}}},
      {"short lines", "001\r\n", "ab\r\nabcd\r\nabcde\r\n", {""}, {{"", "", "e"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const TTips tips = ReadTips(c.Topics, c.Explanations);
    EXPECT_EQ(tips.Titles, c.Titles);
    for (size_t i = 0; i < c.Runs.size(); ++i) EXPECT_EQ(TopicLines(tips, static_cast<int32_t>(i)), c.Runs[i]) << i;
  }
}

class TipsFormTest : public testkit::WidgetFixture, public seams::RoadShell {
 protected:
  platform::FileSystem* Files() override { return &roots.Files(); }
  Txw_OnLineTip& Make() {
    auto* form = new Txw_OnLineTip;
    h.UI.Register(form);
    return *form;
  }
  testkit::TempRoots roots;
  base::ScopedService<seams::RoadShell> road{*this};
};

TEST_F(TipsFormTest, TopicsOpenTheirExplanationAndBackReturns) {
  roots.Write("txt\\hotkeyt.txt", testkit::TipTopicsFile({{1, "A"}, {2, "B"}, {3, "C"}, {4, "D"}, {5, "E"}}));
  roots.Write("txt\\hotkeye.txt", testkit::TipExplanationsFile({"1", "2", "3", "4", "5", "6"}));
  Txw_OnLineTip& tips = Make();
  ASSERT_EQ(tips.TopicList->Count(), 5);
  tips.TopicList->OnClickItem(1);
  EXPECT_FALSE(tips.TopicList->Visible);
  EXPECT_TRUE(tips.Explanation->Visible && tips.BackButton->Visible && tips.ExplanationDown->Visible);
  EXPECT_EQ(tips.Explanation->Lines.front(), "2");
  tips.BackButton->OnClick();
  EXPECT_TRUE(tips.TopicList->Visible && tips.TopicUp->Visible);
  EXPECT_FALSE(tips.Explanation->Visible || tips.BackButton->Visible || tips.ExplanationUp->Visible);

  // The skill trees' help lands on the fifth topic and closes a shown window.
  tips.OpenFromSkillTree();
  EXPECT_TRUE(tips.Visible);
  EXPECT_EQ(tips.Explanation->Lines.front(), "5");
  tips.OpenFromSkillTree();
  EXPECT_FALSE(tips.Visible);
}

// The explanation view's info picture comes from the archives the first
// time it is drawn, as no other window asks for it.
TEST_F(TipsFormTest, TheExplanationViewDrawsTheInfoPictureFromTheArchives) {
  roots.Write("txt\\hotkeyt.txt", testkit::TipTopicsFile({{1, "A"}}));
  roots.Write("txt\\hotkeye.txt", testkit::TipExplanationsFile({"1"}));
  const testkit::BmpColor red{248, 0, 0};
  roots.Write("pic\\tips.Bmg",
              testkit::WritePictureArchive({{"icon_info.bmp", testkit::WriteBmp(testkit::SolidBmp(8, 8, red))}}));
  media::TQo_CachePicDB db{roots.Files()};
  media::RegisterArchive(db.Archives, db.Files, "pic\\tips.Bmg");
  std::vector<uint16_t> screen(800 * 600, 0);
  db.SetBackBuffer(screen.data());
  db.SetDXDraw({screen.data(), 800, 600, 1600, std::nullopt});
  widgets::SetPictureDatabase(&db);
  Txw_OnLineTip& tips = Make();
  tips.TopicList->OnClickItem(0);
  tips.Paint();
  widgets::SetPictureDatabase(&h.Pictures());
  const TPoint at = tips.GetScreenPos();
  EXPECT_EQ(screen[static_cast<size_t>(at.Y + 271 + 4) * 800 + static_cast<size_t>(at.X + 237 + 4)],
            testkit::Rgb565(31, 0, 0));
}

// Topic down turns whole pages while the page's end is inside the list, the
// last page left partly empty; explanation down stops where the last page
// ends at the last line.
TEST_F(TipsFormTest, ThePageButtonsStopAtTheEndOfTheirText) {
  Txw_OnLineTip& probe = Make();
  const int32_t rows = probe.TopicList->VisibleRows, lines = probe.Explanation->VisibleLines;
  ASSERT_GT(rows, 2) << rows;
  ASSERT_GT(lines, 0);
  std::vector<testkit::TipTopic> topics;
  for (int32_t i = 0; i < 2 * rows + 2; ++i) topics.push_back({1, "T" + std::to_string(i)});
  Lines explanation;
  for (int32_t i = 0; i < 2 * lines + 3; ++i) explanation.push_back("L" + std::to_string(i));
  roots.Write("txt\\hotkeyt.txt", testkit::TipTopicsFile(topics));
  roots.Write("txt\\hotkeye.txt", testkit::TipExplanationsFile(explanation));
  Txw_OnLineTip& tips = Make();
  ASSERT_EQ(tips.TopicList->Count(), 2 * rows + 2) << rows << " " << lines;

  for (int32_t expected : {rows, 2 * rows, 2 * rows}) {
    tips.TopicDown->OnClick();
    EXPECT_EQ(tips.TopicList->TopIndex, expected);
  }
  tips.TopicUp->OnClick();
  EXPECT_EQ(tips.TopicList->TopIndex, rows);

  tips.ShowTopic(tips.TopicList->Count() - 1);
  const int32_t lastTop = static_cast<int32_t>(explanation.size()) - lines;
  for (int32_t expected : {lines, lastTop, lastTop}) {
    tips.ExplanationDown->OnClick();
    EXPECT_EQ(tips.Explanation->TopLine, expected);
  }
  tips.ExplanationUp->OnClick();
  EXPECT_EQ(tips.Explanation->TopLine, lastTop - lines);
}

TEST_F(TipsFormTest, WithoutTheFilesNothingCanBeShown) {
  Txw_OnLineTip& tips = Make();
  EXPECT_EQ(tips.TopicList->Count(), 0);
  tips.OpenFromSkillTree();
  EXPECT_TRUE(tips.Visible) << "fewer than five topics: the view it was left in";
  EXPECT_TRUE(tips.TopicList->Visible);
}

}  // namespace
}  // namespace hud
