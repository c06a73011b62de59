/*
 * Clicks a check box and a radio group in a window at 0,0 and checks their state, their callbacks
 * and, for the check box, the drawn pixels. State is read right after the click, while a frame has
 * to run before the picture is looked at.
 */
#include "widgets/plain/check_box.h"

#include <gtest/gtest.h>

#include "testkit/widget_harness.h"
#include "widgets/plain/radio_group.h"
#include "widgets/windows/form.h"

namespace widgets {
namespace {

using testkit::Rgb565;

class ChoiceTest : public testkit::WidgetFixture {
 protected:
  void SetUp() override {
    window = new TQo_FixedForm();
    window->SetPicture("", 0, 0, 200, 150, 0, 0, 0, 0, 0);
    window->Draggable = 0;
    h.UI.Register(window);
    window->Show();
  }
  TQo_FixedForm* window = nullptr;
};

TEST_F(ChoiceTest, ACheckBoxFlipsOnAClickThenTellsAndShowsItsTick) {
  auto* box = new TQo_CheckBox(window, "Photo", 10, 20, 80);
  int clicks = 0;
  box->OnClick = [&] { ++clicks; };
  h.Frame();
  // The box is 12 x 12, two pixels down in its 16-pixel row.
  EXPECT_EQ(h.Main.At(10, 22), Rgb565(31, 63, 31)) << "the frame";
  EXPECT_EQ(h.Main.At(15, 27), 0) << "no tick";
  h.ClickAt(12, 25);
  EXPECT_EQ(box->Checked, 1);
  EXPECT_EQ(clicks, 1);
  h.Frame();
  EXPECT_EQ(h.Main.At(15, 27), Rgb565(31, 63, 0)) << "the tick, yellow";
  // A press elsewhere released over the box is no click; nor is one while disabled.
  h.Move(150, 100);
  h.Frame();
  h.Press(150, 100);
  h.Move(12, 25);
  h.Frame();
  h.Release(12, 25);
  // The box is still ticked from the first click, so one extra flip would show as 0 in Checked and
  // as a second call.
  box->Enabled = 0;
  h.ClickAt(12, 25);
  EXPECT_EQ(box->Checked, 1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ChoiceTest, ARadioGroupChoosesTheRowPressed) {
  auto* group = new TQo_RadioGroup(window, "role", {"one", "two"}, 10, 10, 100);
  EXPECT_EQ(group->H, TQo_RadioGroup::kTitle + 2 * TQo_RadioGroup::kRow + 4);
  int changes = 0;
  group->OnClick = [&] { ++changes; };
  h.Frame();
  // Five pixels into the second row, which is index 1 as rows count from 0. The caption press
  // below changes neither the index nor the number of calls.
  h.ClickAt(40, 10 + TQo_RadioGroup::kTitle + TQo_RadioGroup::kRow + 5);
  EXPECT_EQ(group->ItemIndex, 1);
  h.ClickAt(40, 12);  // the caption
  EXPECT_EQ(group->ItemIndex, 1);
  EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace widgets
