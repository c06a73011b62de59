// The tactics window: its rows and pages outside and inside a fight, the
// order sent at once as 90/33, the retreat asked first, and closing putting
// every row back to forward.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/big5_text.h"
#include "base/service.h"
#include "city/windows/town_tactic_form.h"
#include "city_fixture.h"
#include "media/text/text_writer.h"
#include "net/field_codec.h"
#include "seams/fight.h"
#include "testkit/local_player_maker.h"
#include "testkit/talk_boxes.h"
#include "testkit/widget_harness.h"

namespace city {
namespace {

// Runs the form alone: orders land in sent, and KindOnField says yes to kinds 141 and 145 while
// onField holds. Those kinds belong to rows 2 and 5, which is why the fight test sees just these
// two.
class TownTactic : public ::testing::Test {
 protected:
  TownTactic() {
    form.Send = [this](const std::string& body) { sent.push_back(body); };
    form.KindOnField = [this](uint16_t kind) { return kind == 141 || kind == 145 ? onField : false; };
  }
  std::vector<int32_t> ShownRows() const {
    std::vector<int32_t> rows;
    // Rows count from 1, so entry 0 of RowButtons is not read.
    for (int32_t r = 1; r <= TTownTacticForm::kRows; ++r)
      if (form.RowButtons[static_cast<size_t>(r)]->Visible) rows.push_back(r);
    return rows;
  }
  testkit::LocalPlayerMaker player;
  testkit::TalkBoxes boxes;
  TTownTacticForm form;
  std::vector<std::string> sent;
  bool onField = true;
};

TEST_F(TownTactic, RowsAndPagesOutsideAndInsideAFight) {
  form.Show();
  EXPECT_EQ(ShownRows(), (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(form.PageCount, 2);
  EXPECT_TRUE(form.NextButton->Visible);
  form.NextPage();
  form.PlaceRowButtons();
  EXPECT_EQ(ShownRows(), std::vector<int32_t>{5});
  EXPECT_EQ(form.RowButtons[5]->Y, 78);
  // Five rows at four to a page make two pages, so a turn past the last one leaves Page at 2.
  form.NextPage();
  EXPECT_EQ(form.Page, 2);

  player.Player().FightState = 1;
  // The window was left on page 2. Showing it again must pick the rows afresh and return to page
  // 1, since the two rows left fill a single page.
  form.Hide();
  form.Show();
  EXPECT_EQ(ShownRows(), (std::vector<int32_t>{2, 5}));
  EXPECT_EQ(form.PageCount, 1);
  EXPECT_EQ(form.Page, 1);
  EXPECT_FALSE(form.NextButton->Visible);
}

TEST_F(TownTactic, OrdersAreSentAtOnceAndRetreatIsAskedFirst) {
  form.Show();
  form.RowClick(3);
  EXPECT_TRUE(form.ChoiceButtons[2]->Visible);
  form.ChooseTactic(TTownTacticForm::kHold);
  // The kind goes low byte first, 142 then 0, and the last byte is the tactic. The cast is needed
  // because 142 does not fit a signed char, which a braced list rejects as narrowing.
  const std::string hold{90, 33, 1, char(142), 0, 2};
  EXPECT_EQ(sent, std::vector<std::string>{hold});
  EXPECT_FALSE(form.ChoiceButtons[2]->Visible);

  form.RowClick(1);
  form.ChooseTactic(TTownTacticForm::kRetreat);
  EXPECT_EQ(boxes.Ask.Text(), base::Big5Text("是否確定要撤退？"));
  EXPECT_EQ(boxes.Ask.Modal, 1) << "no other row is chosen while it asks";
  boxes.Ask.CancelClick();
  EXPECT_EQ(sent.size(), 1u) << "cancelled: nothing sent";
  EXPECT_EQ(form.Tactics[1], TTownTacticForm::kRetreat) << "the row shows it until closed";
  // Row 1 is still the chosen row after the cancel, so no second RowClick is needed.
  form.ChooseTactic(TTownTacticForm::kRetreat);
  boxes.Ask.OkClick();
  EXPECT_EQ(sent.back(), (std::string{90, 33, 1, char(137), 0, 4}));

  form.CloseClick();
  EXPECT_EQ(form.Tactics[1], TTownTacticForm::kForward);
  EXPECT_EQ(form.Tactics[3], TTownTacticForm::kForward);
}

// The program's window over a city's building table: it asks the fight's
// field for each kind's fighter NPC, and draws each row's kind name and the
// page pair.
class TownTacticOverACity : public ::testing::Test {
 protected:
  // Matches one fighter NPC at a time, so a test can put a single kind on the field.
  struct TroopField : seams::Fight {
    bool OwnTroopOnField(uint16_t fighterNpc) override { return fighterNpc == OnField; }
    uint16_t OnField = 0;
  };
  // Num_MainInfo is one solid colour, so a single pixel tells whether the page pair was drawn,
  // whichever digits it shows. Members are built before this body runs, so fightScope has the
  // fight in place when the form is created.
  TownTacticOverACity() : h(800, 600) {
    h.AddSolid("Num_MainInfo", 8, 132, testkit::Rgb565(31, 63, 31));
    h.UI.Register(form = new TTownTacticForm);
  }
  std::vector<media::TTextOutCall> TextsAt(const std::string& big5) const {
    std::vector<media::TTextOutCall> out;
    for (const media::TTextOutCall& t : h.Texts)
      if (t.Text == big5) out.push_back(t);
    return out;
  }
  CityFixture f;
  testkit::WidgetHarness h;
  TroopField field;
  base::ScopedService<seams::Fight> fightScope{field};
  TTownTacticForm* form = nullptr;
};

TEST_F(TownTacticOverACity, AFightListsTheKindsWhoseSoldiersTheFieldHolds) {
  f.player_.Player().FightState = 1;
  form->Show();
  EXPECT_FALSE(form->RowButtons[1]->Visible) << "no soldier of the player on the field";
  field.OnField = 14100;  // the fighter NPC of kind 137
  form->Hide();
  form->Show();
  EXPECT_TRUE(form->RowButtons[1]->Visible);
  for (int32_t row = 2; row <= TTownTacticForm::kRows; ++row)
    EXPECT_FALSE(form->RowButtons[static_cast<size_t>(row)]->Visible) << "row " << row;
}

TEST_F(TownTacticOverACity, EachRowNamesItsKindAndThePagePairIsDrawn) {
  form->Show();
  h.Frame();
  // Two Big5 characters are 4 bytes, 32 pixels at 8 a byte; half of that, 16, is taken off the
  // centre 169, so the text begins at 153.
  const std::vector<media::TTextOutCall> names = TextsAt(B5("士兵"));
  ASSERT_EQ(names.size(), 1u) << "the first row's kind";
  // Centred on x 169 by its bytes, 10 below the first row's top at 48.
  EXPECT_EQ(names[0].X, form->X + 169 - 2 * 8);
  EXPECT_EQ(names[0].Y, form->Y + 48 + 10);
  EXPECT_EQ(names[0].TextColor, kWhite);
  EXPECT_EQ(names[0].Effect, 2);
  EXPECT_EQ(h.Main.At(form->X + 136, form->Y + 406), testkit::Rgb565(31, 63, 31)) << "the page pair 1/2";
}

}  // namespace
}  // namespace city
