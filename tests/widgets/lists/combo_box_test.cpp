/*
 * Drives a combo box with simulated clicks, frames and characters, and checks how its field,
 * arrow, list and scroll bar act together. The fixture shows a window holding the combo and a
 * second editor that can take the focus away. The tests then fill the list, open it by the arrow
 * and check what is visible and what text the field holds. The window stands at (0, 0), so window
 * and screen positions are the same.
 */
#include "widgets/lists/combo_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testkit/widget_harness.h"
#include "widgets/windows/form.h"

namespace widgets {
namespace {

using testkit::Rgb565;

class ComboBoxTest : public testkit::WidgetFixture {
 protected:
  void SetUp() override {
    h.AddSolid("Btn_ArrowDn_3", 16, 60, Rgb565(0, 0, 31));  // three looks of 16 x 20
    h.AddSolid("rail_H4", 13, 152, Rgb565(0, 31, 0));
    h.AddSolid("bar_H4", 11, 17, Rgb565(31, 31, 0));
    window = new TQo_FixedForm();
    window->SetPicture("", 0, 0, 200, 150, 0, 0, 0, 0, 0);
    window->Draggable = 0;
    h.UI.Register(window);
    window->Show();
    other = new TQo_Editor(window);
    other->SetPicture("", 10, 120, 80, 20, 0, 0, 0, 0, 0);
    combo = new THJ_ComboBox(window);
    combo->SetPicture("", 10, 10, 116, 20, 0, 0, 0, 0, 0);
    combo->SetArrowPicture("");
    combo->LayoutList();
  }
  void Add(int32_t N) {
    for (int32_t i = 0; i < N; ++i) combo->AddItem("VZ" + std::to_string(i));
  }

  TQo_FixedForm* window = nullptr;
  TQo_Editor* other = nullptr;
  THJ_ComboBox* combo = nullptr;
};

TEST_F(ComboBoxTest, ItemsAreKeptOnceAndSizeTheList) {
  struct Case {
    int32_t Items;
    int32_t Height;
    bool BarOnClick;
  };
  // Rows are 20 high, so 3 items give 3 x 20 = 60. Of these cases only the one with five items has
  // the bar shown by the click itself.
  for (const Case& c : std::vector<Case>{{1, 20, false}, {3, 60, false}, {4, 80, false}, {5, 100, true}}) {
    SCOPED_TRACE(c.Items);
    combo->List->Clear();
    Add(c.Items);
    // VZ0 is already in the list, so this addition must leave both the count and the height as
    // they were.
    combo->AddItem("VZ0");
    EXPECT_EQ(combo->List->Count(), c.Items);
    EXPECT_EQ(combo->List->H, c.Height);
    EXPECT_EQ(combo->ListBar->H, c.Height);
    EXPECT_TRUE(combo->Arrow->Visible);
    combo->ArrowClick();
    EXPECT_TRUE(combo->List->Visible);
    EXPECT_EQ(combo->ListBar->Visible != 0, c.BarOnClick);
    // From the next frame on the bar follows the open list whatever its rows.
    h.Frame();
    EXPECT_TRUE(combo->ListBar->Visible);
    combo->ArrowClick();
    EXPECT_FALSE(combo->List->Visible);
    EXPECT_FALSE(combo->ListBar->Visible);
  }
}

TEST_F(ComboBoxTest, TheArrowOpensAndAPickFillsTheField) {
  Add(3);
  h.Frame();
  // 116 - 16 = 100: the field's width less the arrow's.
  EXPECT_EQ(combo->Arrow->X, 100);
  h.ClickAt(110, 15);  // the arrow
  ASSERT_TRUE(combo->List->Visible);
  // The sum is 58: the field ends at 30, 3 more pixels lead to the rows, the first takes 20 and
  // the click lands 5 into the second.
  h.ClickAt(30, 10 + 20 + 3 + 20 + 5);  // the second row under the field
  EXPECT_EQ(combo->Text, "VZ1");
  EXPECT_FALSE(combo->List->Visible);
}

TEST_F(ComboBoxTest, AClickElsewhereClosesTheListAndKeepsTheText) {
  Add(3);
  combo->SetText("VZ2");
  h.Frame();
  h.ClickAt(110, 15);
  ASSERT_TRUE(combo->List->Visible);
  // With three items the open list ends well above y 120, where the editor starts, so the click
  // cannot land on a row.
  h.ClickAt(30, 125);  // the other field takes the focus
  h.Frame();
  EXPECT_FALSE(combo->List->Visible);
  EXPECT_EQ(combo->Text, "VZ2");
}

TEST_F(ComboBoxTest, TypingDoesNothing) {
  // The combo takes the focus first, so the characters are aimed at it and not at another control.
  h.Device.SetFocus(combo);
  for (char c : std::string("abc")) h.Char(static_cast<uint8_t>(c));
  EXPECT_EQ(combo->Text, "");
}

}  // namespace
}  // namespace widgets
