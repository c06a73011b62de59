/*
 * Presses tabs and sets pages by code, then checks which page shows, where the tabs lie and
 * whether a control on a page gets its clicks. Pages start below the strip of tabs, so positions
 * on them are offset by kTabHeight. A tab's place depends on the visible tabs before it, while
 * page numbers stay the same when one is hidden.
 */
#include "widgets/plain/tab_pages.h"

#include <gtest/gtest.h>

#include "testkit/widget_harness.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace widgets {
namespace {

class TabPagesTest : public testkit::WidgetFixture {
 protected:
  void SetUp() override {
    window = new TQo_FixedForm();
    window->SetPicture("", 0, 0, 200, 150, 0, 0, 0, 0, 0);
    window->Draggable = 0;
    h.UI.Register(window);
    window->Show();
    tabs = new TQo_TabPages(window, 0, 0, 200, 150);
    for (const char* caption : {"ab", "cdef", "gh"}) tabs->AddPage(caption);
    tabs->OnChange = [this] { ++changes; };
  }
  TQo_FixedForm* window = nullptr;
  TQo_TabPages* tabs = nullptr;
  int changes = 0;
};

TEST_F(TabPagesTest, APressOnATabShowsItsPageOnly) {
  // Tabs of 8 pixels a byte and 12 more: "ab" 0..28, "cdef" 28..72, "gh" 72..100.
  EXPECT_EQ(tabs->TabRect(1).Left, 28);
  EXPECT_EQ(tabs->TabRect(1).Right, 72);
  EXPECT_EQ(tabs->Page(0)->Y, TQo_TabPages::kTabHeight);
  EXPECT_EQ(tabs->Page(0)->H, 150 - TQo_TabPages::kTabHeight);
  h.Frame();
  h.ClickAt(40, 10);
  EXPECT_EQ(tabs->ActivePage, 1);
  EXPECT_FALSE(tabs->Page(0)->Visible);
  EXPECT_TRUE(tabs->Page(1)->Visible);
  EXPECT_EQ(changes, 1);
  h.ClickAt(40, 10);
  EXPECT_EQ(changes, 1) << "the page shown already";
  // A hidden tab takes no press and its place goes to the next tab; code still reaches its page.
  tabs->SetTabVisible(1, false);
  // With "cdef" gone, "gh" covers 28 to 56, so the same press at x 40 now picks page 2.
  EXPECT_EQ(tabs->TabRect(2).Left, 28);
  h.ClickAt(40, 10);
  EXPECT_EQ(tabs->ActivePage, 2);
  tabs->SetActivePage(1);
  EXPECT_TRUE(tabs->Page(1)->Visible);
  // A number past the last page is ignored and page 1 stays.
  tabs->SetActivePage(7);
  EXPECT_EQ(tabs->ActivePage, 1);
}

TEST_F(TabPagesTest, ControlsOnAPageTakeTheirClicksOnlyWhileItShows) {
  h.AddSolid("solid", 40, 20, 0x1234);
  auto* button = new TQo_Button(tabs->Page(2));
  button->SetPicture("solid", 10, 10, 40, 20, 0, 0, 0, 0, 0);
  int clicks = 0;
  button->OnClick = [&] { ++clicks; };
  h.Frame();
  // The button lies on page 2 while page 0 shows, so this press must not reach it; the same press
  // after the switch does.
  h.ClickAt(20, 20 + 15);
  EXPECT_EQ(clicks, 0);
  tabs->SetActivePage(2);
  h.ClickAt(20, 20 + 15);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace widgets
