/*
 * Checks two list boxes whose rows are taller than plain text rows: how many rows fit, which one
 * the mouse is over, and how the data kept beside the items follows a deletion. Figures are not
 * painted here; a recording service stands in for the real one and turns each drawing call into a
 * string the test can compare. Tests that need hovering or drawing put the list on the fixture's
 * window and run a frame, while the others use a list on the stack without a window.
 */
#include "widgets/lists/img_list_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "seams/actors_people.h"
#include "testkit/widget_harness.h"
#include "widgets/windows/form.h"

namespace widgets {
namespace {

// Takes the place of the figure drawing service and keeps one line per call, as "kind/look a b at
// x,y", so a single comparison covers the arguments, the order and the number of calls.
class FigureTalk : public seams::People {
 public:
  std::vector<std::string> Calls;
  void DrawListFigure(uint8_t kind, uint8_t look, uint32_t a, uint32_t b, int32_t x, int32_t y) override {
    Calls.push_back(std::to_string(kind) + "/" + std::to_string(look) + " " + std::to_string(a) + " " +
                    std::to_string(b) + " at " + std::to_string(x) + "," + std::to_string(y));
  }
};

class ImgListBoxTest : public testkit::WidgetFixture {
 protected:
  void SetUp() override {
    window = new TQo_FixedForm();
    window->SetPicture("", 0, 0, 200, 150, 0, 0, 0, 0, 0);
    window->Draggable = 0;
    h.UI.Register(window);
    window->Show();
  }
  TLookRecord Look(uint8_t Kind, uint8_t Number) {
    // Each code is spread over four bytes, lowest first: 1, 0, 0, 0 is 1, and 2, 1, 0, 0 is 2 + 1
    // x 256 = 258.
    return {Kind, Number, 1, 0, 0, 0, 2, 1, 0, 0};  // codes 1 and 258
  }

  TQo_FixedForm* window = nullptr;
  FigureTalk talk;
  // Must stay below talk: members are built in order and destroyed in reverse, so the scope starts
  // after the object it refers to exists and ends before that object goes.
  base::ScopedService<seams::People> talkScope{talk};
};

TEST_F(ImgListBoxTest, TallRowsCountAndHoverByTheIconRowHeight) {
  auto* l = new TVH_ImgListBox(window);
  l->SetIconRowHeight(60);
  l->SetBounds(0, 0, 180, 180);
  EXPECT_EQ(l->VisibleRows, 3);
  for (const char* t : {"a", "b", "c"}) l->AddIconLine(t, "");
  l->AddColoredLine("d", 0x1F);
  // 130 / 60 gives row 2, which covers y 120 to 179.
  h.Move(20, 130);
  h.Frame();
  EXPECT_EQ(l->HoverRow, 2);
  EXPECT_EQ(l->Hovered, 1);
  // A row's own colour gives way to the list's when it is drawn.
  l->SetTopIndex(1);
  // With item 1 on top the three rows show items 1 to 3, so the coloured item 3 is drawn in this
  // frame.
  h.Frame();
  EXPECT_EQ(l->Colours[3], l->Color);
}

// The rows that fit follow the row height whichever comes first, the
// height or the bounds.
TEST_F(ImgListBoxTest, TheVisibleRowsFollowTheRowHeightSetAfterTheBounds) {
  for (const bool heightFirst : {true, false}) {
    SCOPED_TRACE(heightFirst ? "height first" : "bounds first");
    TVH_ImgListBox l;
    if (heightFirst) l.SetIconRowHeight(60);
    l.SetBounds(0, 0, 337, 300);
    if (!heightFirst) l.SetIconRowHeight(60);
    EXPECT_EQ(l.VisibleRows, 5);
  }
}

TEST_F(ImgListBoxTest, TheChosenRoleFollowsDeletions) {
  struct Case {
    int32_t Chosen, Deleted, After;
  };
  // Deleting the chosen role clears the choice, deleting one before it moves the index down by one
  // (2 becomes 1), and deleting one after it or an index past the end leaves it alone.
  for (const Case& c : std::vector<Case>{{2, 2, -1}, {2, 0, 1}, {1, 3, 1}, {1, 9, 1}}) {
    SCOPED_TRACE(testing::Message() << c.Chosen << " less " << c.Deleted);
    TVH_RoleImgList l;
    for (uint8_t i = 0; i < 4; ++i) l.AddRole("r" + std::to_string(i), "", Look(3, i));
    // Filled directly with one entry per role, so this list too is as long as the items when a
    // line is deleted.
    l.SecondTexts = {"s0", "s1", "s2", "s3"};
    l.SetChosen(c.Chosen);
    l.DeleteLine(c.Deleted);
    EXPECT_EQ(l.ChosenIndex, c.After);
    EXPECT_EQ(l.Looks.size(), l.Items.size());
  }
}

TEST_F(ImgListBoxTest, OnlyPlayerBodiesDrawAFigure) {
  auto* l = new TVH_RoleImgList(window);
  l->SetIconRowHeight(60);
  // 120 / 60 = 2 rows, so both roles are in view and the missing call for kind 5 is not due to
  // scrolling.
  l->SetBounds(10, 20, 180, 120);
  l->AddRole("three", "", Look(3, 7));
  l->AddRole("five", "", Look(5, 1));
  h.Frame();
  EXPECT_EQ(talk.Calls, std::vector<std::string>{"3/7 1 258 at 38,44"});  // 10 + 26 + 2, 20 + 30 - 6
  bool fiveWritten = false;
  for (const media::TTextOutCall& t : h.Texts) fiveWritten = fiveWritten || t.Text == "five";
  EXPECT_TRUE(fiveWritten);
}

}  // namespace
}  // namespace widgets
