/*
 * Drives a tree list inside a window and checks its row geometry, folding, paging, scroll bar
 * link, node bookkeeping and drawn pixels. The window sits at 0,0 and the list at 10,10 with rows
 * 18 high and gaps of 2, so line n starts 10 + (n - 1) * 20 down the screen. Lines and children
 * count from 1, and 0 stands for no line or a refused node. Looking up a child's line with LineAt
 * changes that child's fold flag, so the number of lookups matters.
 */
#include "widgets/lists/tree_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testkit/golden_image.h"
#include "testkit/widget_harness.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/windows/form.h"

namespace widgets {
namespace {

using testkit::Rgb565;

constexpr uint16_t kTreeListBackground = Rgb565(2, 4, 2);

TImgListRow TextRow(const std::string& Name, bool Item) {
  TImgListRow row;
  InitListRow(row);
  row.TextCells[2].Text = Name;
  row.TextCells[2].OffsetX = 14;
  row.TextCells[2].Width = 120;
  row.TextCells[2].Height = 18;
  row.TextCells[2].Colour = 0xFFFFFF;
  // An item row is told by a text in its third cell.
  if (Item) row.TextCells[3].Text = "*";
  row.TextCells[3].OffsetX = 130;
  row.TextCells[3].Width = 20;
  return row;
}

class TreeListTest : public testkit::WidgetFixture {
 protected:
  void SetUp() override {
    h.Background = kTreeListBackground;
    h.AddSolid("Icon_Fold_1", 10, 10, Rgb565(31, 0, 0));
    h.AddSolid("Icon_Unfold_1", 10, 10, Rgb565(0, 63, 0));
    window = new TQo_FixedForm();
    window->SetPicture("", 0, 0, 200, 150, 0, 0, 0, 0, 0);
    window->Draggable = 0;
    h.UI.Register(window);
    window->Show();
    tree = new TWy_TreeList(window);
    tree->SetBounds(10, 10, 170, 100, 18, 2);  // five rows
  }
  // Groups of the given sizes, each child an item row.
  void Fill(const std::vector<int32_t>& Groups) {
    // Parents are numbered from 1, so the children of group g name g + 1. The texts count from 0:
    // the node "i1" is Child(2).
    for (size_t g = 0; g < Groups.size(); ++g) {
      tree->AddNode(TextRow("g" + std::to_string(g), false), 1, 0, 0, 0);
      for (int32_t c = 0; c < Groups[g]; ++c)
        tree->AddNode(TextRow("i" + std::to_string(c), true), 2, static_cast<int32_t>(g) + 1, 0, 0);
    }
  }
  // A left click as the main form delivers it: the release, then the click.
  void ClickAt(int32_t X, int32_t Y) {
    h.ClickAt(X, Y);
    h.Device.Click();
  }
  int32_t HoverAt(int32_t Offset) {
    h.Move(50, 10 + Offset);
    h.Frame();
    return tree->HoverLine;
  }

  TQo_FixedForm* window = nullptr;
  TWy_TreeList* tree = nullptr;
};

TEST_F(TreeListTest, VisibleRowsCountALastRowWithoutItsGap) {
  // The last row needs no gap below it, so the count is (height + 2) / 20 rounded down: 98 gives
  // 5, 97 gives 99 / 20 = 4. The tallest case has room for 500 rows and stops at 255.
  for (auto [height, rows] : std::vector<std::pair<int32_t, int32_t>>{{100, 5}, {98, 5}, {97, 4}, {10000, 255}}) {
    SCOPED_TRACE(height);
    tree->SetBounds(0, 0, 100, height, 18, 2);
    EXPECT_EQ(tree->VisibleRows, rows);
  }
}

TEST_F(TreeListTest, HoverSkipsTheGapsBetweenRows) {
  Fill({3, 3});
  for (const auto& [offset, line] :
       std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {1, 1}, {17, 1}, {18, 0}, {19, 0}, {20, 0}, {21, 2}}) {
    SCOPED_TRACE(offset);
    EXPECT_EQ(HoverAt(offset), line);
  }
  HoverAt(19);
  ClickAt(50, 10 + 19);  // in a gap: nothing folds
  EXPECT_EQ(tree->LineCount(), 2);
}

TEST_F(TreeListTest, AGroupClickFoldsAndAnItemClickFires) {
  Fill({3});
  std::vector<std::string> clicked;
  for (int32_t c = 1; c <= 3; ++c)
    tree->Root->Child(1)->Child(c)->OnClick = [&](TWy_TreeLine& node) {
      clicked.push_back(node.Row.TextCells[2].Text);
    };
  EXPECT_EQ(tree->LineCount(), 1);
  ClickAt(50, 15);
  EXPECT_EQ(tree->LineCount(), 4);
  ClickAt(50, 10 + 2 * 20 + 5);  // line 3: the second child
  EXPECT_EQ(clicked, std::vector<std::string>{"i1"});
  EXPECT_EQ(tree->LineCount(), 4);
  // Asking for a child's line toggles the child's flag, a group's line
  // leaves the group's: the click asked for the second child once.
  TWy_TreeLine& group = *tree->Root->Child(1);
  EXPECT_EQ(group.Child(2)->Expanded, 1);
  for (int32_t n = 0; n <= 5; ++n) tree->LineAt(static_cast<int16_t>(n));
  EXPECT_EQ(group.Child(1)->Expanded, 1);
  EXPECT_EQ(group.Child(2)->Expanded, 0);
  EXPECT_EQ(group.Expanded, 1);
  ClickAt(50, 15);
  EXPECT_EQ(tree->LineCount(), 1);
}

TEST_F(TreeListTest, PagingStopsAtTheLastFullPage) {
  Fill({11});
  tree->Root->Child(1)->Expand();
  ASSERT_EQ(tree->LineCount(), 12);
  std::vector<int32_t> tops;
  for (int i = 0; i < 3; ++i) {
    tree->PageDown();
    tops.push_back(tree->TopLine);
  }
  // With 12 lines and 5 rows the last full page starts at 12 - 5 + 1 = 8, so the second step stops
  // there instead of at 11.
  EXPECT_EQ(tops, (std::vector<int32_t>{6, 8, 8}));
  tree->PageUp();
  EXPECT_EQ(tree->TopLine, 4);
  tree->ScrollToEnd();
  EXPECT_EQ(tree->TopLine, 8);
  EXPECT_TRUE(tree->Clear());
  EXPECT_EQ(tree->TopLine, 1);
  EXPECT_EQ(tree->LineCount(), 0);
  EXPECT_EQ(tree->Root->Expanded, 1);
}

// A dragged thumb moves the list; the list's own paging moves the thumb.
TEST_F(TreeListTest, TheScrollBarAndTheListFollowEachOther) {
  Fill({11});
  tree->Root->Child(1)->Expand();
  auto* bar = new TQo_ScrollButton(window);
  tree->SetScrollBar(bar);
  // The bar counts from 0 and the list from 1, so position 5 is TopLine 6. The two are matched
  // during a frame, which is why one runs after each change.
  h.Frame();
  ASSERT_EQ(bar->Total, 12);
  EXPECT_EQ(bar->Position, 0);
  bar->SetPosition(5);  // as the thumb's drag leaves it
  h.Frame();
  EXPECT_EQ(tree->TopLine, 6);
  h.Frame();
  EXPECT_EQ(tree->TopLine, 6) << "and stays";
  tree->ScrollToTop();
  h.Frame();
  EXPECT_EQ(tree->TopLine, 1);
  EXPECT_EQ(bar->Position, 0);
  tree->ScrollDown();
  h.Frame();
  EXPECT_EQ(tree->TopLine, 2);
  EXPECT_EQ(bar->Position, 1);
}

TEST_F(TreeListTest, NodesAddOnlyUnderExistingParents) {
  Fill({1});
  // Refused nodes return 0: there is no group 2, group 1 has no second child, and a first-level
  // node naming parent 5 fails too.
  EXPECT_EQ(tree->AddNode(TextRow("x", true), 2, 2, 0, 0), 0);
  EXPECT_EQ(tree->AddNode(TextRow("x", true), 3, 1, 2, 0), 0);
  EXPECT_EQ(tree->AddNode(TextRow("x", true), 1, 5, 0, 0), 0);
  EXPECT_EQ(tree->AddNode(TextRow("x", true), 3, 1, 1, 0), 1);
  EXPECT_FALSE(tree->Root->Child(1)->DeleteChild(3));
  // Child numbers start at 1, yet 0 is accepted here and leaves the group without children.
  EXPECT_TRUE(tree->Root->Child(1)->DeleteChild(0));
  EXPECT_EQ(tree->Root->Child(1)->ChildCount(), 0);
}

// A second-level node found on its line unfolds its own children, and
// found again folds them: the drawing shows the third level as an unfolded
// node shows it.
TEST_F(TreeListTest, FindingASecondLevelLineFoldsItsChildrenInAndOut) {
  Fill({2});
  TWy_TreeLine& group = *tree->Root->Child(1);
  group.Expand();
  tree->AddNode(TextRow("deep", false), 3, 1, 1, 0);
  // Copies the pixels, since the next frame draws over the target and a kept pointer would not
  // preserve the older picture.
  const auto screen = [&] {
    h.Frame();
    const uint16_t* p = h.Main.Target().Pixels;
    return std::vector<uint16_t>(p, p + static_cast<size_t>(h.Main.Width()) * h.Main.Height());
  };
  const std::vector<uint16_t> folded = screen();
  ASSERT_EQ(tree->LineAt(2), group.Child(1));
  const std::vector<uint16_t> found = screen();
  group.Child(1)->Collapse();
  EXPECT_TRUE(screen() == folded);
  group.Child(1)->Expand();
  EXPECT_TRUE(screen() == found) << "found once: unfolded";
  EXPECT_TRUE(found != folded);
  tree->LineAt(2);
  EXPECT_TRUE(screen() == folded) << "found twice: folded again";
}

TEST_F(TreeListTest, AnExpandedTreeMatchesItsGoldenImage) {
  Fill({2, 1, 0});
  TWy_TreeLine& first = *tree->Root->Child(1);
  first.Expand();
  first.Child(1)->Indent = 12;
  first.Child(2)->Indent = 12;
  tree->AddNode(TextRow("deep", true), 3, 1, 1, 0);
  first.Child(1)->Expand();
  first.Child(1)->Child(1)->Indent = 12;
  first.Child(1)->Row.PicCells[2].Picture = h.Pictures().GetPicIndex("Icon_Fold_1");
  first.Child(1)->Row.PicCells[2].OffsetX = 150;
  h.Move(50, 10 + 20 + 5);  // hover the second line
  h.Frame();
  h.Frame();
  EXPECT_EQ(tree->HoverLine, 2);
  EXPECT_EQ(testkit::CompareWithGolden("expanded_tree", h.Main.Target().Pixels, h.Main.Width(), h.Main.Height()), "");
}

}  // namespace
}  // namespace widgets
