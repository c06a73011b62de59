// The attribute give-back window in the window harness (nothing in the client
// opens it): it opens empty, and a change of the player's attributes 27..30
// empties it again while it is open; its golden frame.
#include <gtest/gtest.h>

#include "partner_services_fixture.h"
#include "player/partner_windows/attr_regress_form.h"

namespace player::test {
namespace {

using testkit::Rgb565;

// Every test starts with the window already on screen: the pictures go into the harness first,
// then the form is made and shown. The empty record list means that no partner is known here.
class AttrRegressTest : public PartnerServicesTest {
 protected:
  AttrRegressTest() : PartnerServicesTest({}) {
    h.AddPicture("form_module", testkit::MakeSkin(200, 180, 1, 64, 38, 14, 44));
    h.AddSolid("icon_Ability", 24, 24, Rgb565(30, 50, 4));
    for (const char* name : {"Btn_Close_s_1", "Btn_Close_1"}) h.AddSolid(name, 70, 75, Rgb565(20, 40, 10));
    h.Background = Rgb565(2, 4, 6);
    form = new TVH_AttrRegressForm();
    Show(form);
  }
  // Puts something in each place that opening or an attribute change must empty: one list row with
  // its second text, the text line and the chosen value.
  void Fill() {
    form->List->AddIconLine(B5("力量"), "icon_Ability");
    form->List->SecondTexts.push_back("12");
    form->TextLine = B5("可恢復點數");
    form->ChosenValue = 3;
  }
  TVH_AttrRegressForm* form = nullptr;
};

TEST_F(AttrRegressTest, OpeningShowsAnEmptyList) {
  Fill();
  form->Hide();
  form->Show();
  EXPECT_EQ(form->List->Count(), 0);
  EXPECT_TRUE(form->TextLine.empty());
  EXPECT_EQ(form->ChosenValue, 0);
}

// Codes 27 and 30 are the two ends of the range, 26 and 31 their neighbours just outside. Code 28
// lies inside the range but meets a hidden window, so its contents must stay.
TEST_F(AttrRegressTest, AChangeOfAttributes27To30EmptiesItWhileOpen) {
  struct Case {
    uint8_t code;
    bool shown;
    bool emptied;
  };
  const Case cases[] = {{27, true, true}, {30, true, true}, {31, true, false}, {26, true, false}, {28, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.code));
    if (c.shown) form->Show();
    // Filled after Show, because opening empties the list and would hide what the attribute change
    // does.
    Fill();
    if (!c.shown) form->Hide();
    Me().SetAttr(c.code, 5);
    EXPECT_EQ(form->List->Count() == 0, c.emptied);
    EXPECT_EQ(form->TextLine.empty(), c.emptied);
  }
}

TEST_F(AttrRegressTest, TheDoubleClickDoesNothingAndBothClosesHide) {
  Fill();
  form->LineDblClick(0);
  EXPECT_EQ(form->Visible, 1);
  EXPECT_EQ(form->List->Count(), 1);
  form->State = 4;
  form->CloseButton->PerformClick();
  EXPECT_EQ(form->Visible, 0);
  EXPECT_EQ(form->State, 0);
}

TEST_F(AttrRegressTest, GoldenTheEmptyWindowCentred) {
  h.Frame();
  // The left edge is 591 / 2, which whole-number division makes 295.
  EXPECT_EQ(form->X, (800 - 209) / 2);
  EXPECT_EQ(h.Main.At(form->X + 10 + 5, form->Y + 7 + 5), Rgb565(30, 50, 4));
  EXPECT_EQ(Golden("attr_regress_window"), "");
}

}  // namespace
}  // namespace player::test
