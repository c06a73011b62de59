// The side windows' frames against their golden images: the line-up with
// its duty states, line-up column and disabled places; its duty pop-up; the
// strategy description; the arena ranking with its ranks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fight/windows/battle_organ.h"
#include "fight/windows/side_windows.h"
#include "gamedb/characters/mark_table.h"
#include "gamedb/screen/draw_helpers.h"
#include "lineup_fixture.h"
#include "media/effects/effect_objects.h"
#include "media/effects/number_sprites.h"
#include "player/partner_windows/pet_chose_form.h"
#include "testkit/golden_image.h"
#include "testkit/side_window_rows.h"
#include "testkit/table_writer.h"
#include "widgets/lists/img_list_item.h"

namespace fight_tests {
namespace {

using testkit::Rgb565;

// A picture of W x H in three stacked looks, each a frame around a fill, so
// that a wrong look row or source rectangle shows.
testkit::SyntheticPicture Framed(int32_t w, int32_t h, uint16_t fill, uint16_t frame, int32_t looks = 3) {
  // The looks lie one below the other, so a 67 x 25 button with three looks is 67 x 75 pixels.
  testkit::SyntheticPicture p{w, h * looks, std::vector<uint16_t>(static_cast<size_t>(w) * h * looks, fill)};
  // Only the first look has the fill and the one-pixel frame. Every pixel of a later look is
  // magenta, so a button drawn from the wrong row, or reading past its own height, stands out.
  // With looks = 1 there is no magenta at all.
  for (int32_t row = 0; row < looks; ++row)
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x)
        if (x == 0 || y == 0 || x == w - 1 || y == h - 1 || row > 0)
          p.Pixels[static_cast<size_t>(row * h + y) * w + x] = row > 0 ? Rgb565(31, 0, 31) : frame;
  return p;
}

// Adds the line-up window's pictures to the partner fixture. They are synthetic, so a change of
// size or colour here also changes what the golden image must contain.
class SideWindowFrames : public LineupFixture {
 protected:
  void LineupPictures() {
    h.AddPicture("Form_BattleOrgan", Framed(666, 497, Rgb565(4, 10, 8), Rgb565(20, 40, 20), 1));
    struct Named {
      const char* name;
      int32_t w, h;
      uint16_t colour;
    };
    const Named buttons[] = {
        {"Btn_Close_s_1", 17, 17, Rgb565(28, 4, 4)},
        {"Btn_Leave_1", 67, 25, Rgb565(10, 30, 10)},
        {"Btn_OK_2", 67, 25, Rgb565(6, 50, 6)},
        {"Btn_HealAll", 88, 25, Rgb565(6, 20, 28)},
        {"btn_Await", 67, 25, Rgb565(12, 24, 12)},
        {"btn_MainPet", 67, 25, Rgb565(30, 50, 4)},
        {"btn_AssignFight_1", 67, 25, Rgb565(30, 20, 4)},
        {"Icon_AssignFight_gray", 67, 25, Rgb565(16, 32, 16)},
        {"Icon_ForbitFight", 67, 25, Rgb565(20, 4, 4)},
        {"Btn_Uncheck_1", 16, 16, Rgb565(20, 40, 20)},
        {"Btn_Check_1", 16, 16, Rgb565(4, 60, 4)},
        {"Btn_Check_2", 16, 16, Rgb565(12, 30, 12)},
        {"Icon_uncheck_gray", 16, 16, Rgb565(16, 32, 16)},
        {"Btn_Manual_s", 56, 25, Rgb565(8, 8, 24)},
        {"Btn_Auto", 56, 25, Rgb565(28, 40, 8)},
    };
    for (const Named& b : buttons) h.AddPicture(b.name, Framed(b.w, b.h, b.colour, Rgb565(31, 63, 31)));
    h.AddPicture("Form_PetStatus", Framed(73, 78, Rgb565(8, 16, 20), Rgb565(20, 40, 28), 1));
    // These names differ from three in the table above only in the case of their first letter, and
    // their pictures are 24 pixels high instead of 25 and of another colour.
    for (const char* name : {"Btn_Await", "Btn_MainPet", "Btn_AssignFight_1"})
      h.AddPicture(name, Framed(67, 24, Rgb565(14, 28, 22), Rgb565(31, 63, 31)));
    // ZeroPlacesDrawFourDisabledBars looks for this exact colour on the screen, so the two must be
    // changed together.
    h.AddSolid("Icon_DisableBar", 290, 34, Rgb565(10, 20, 10));
    h.AddSolid("Icon_Element_1_1", 14, 14, Rgb565(24, 30, 4));
    h.AddSolid("Num_MainInfo", 8, 11 * 12, Rgb565(31, 50, 0));
  }
};

// Four partners: the main pet, one assigned, one forced by the server and one
// forbidden; two places, so two bars are disabled.
TEST_F(SideWindowFrames, TheLineUpShowsItsRowStatesAndPlaces) {
  // The golden comparison takes in the whole screen, so the pixels around the window need a fixed
  // colour as well.
  h.Main.Fill(0);
  h.Background = 0;
  LineupPictures();
  AddPartner(1, 301, 1, "A");
  AddPartner(2, 302, 2, "B");
  AddPartner(3, 303, 3, "C");
  AddPartner(4, 304, 4, "D");
  // The main pet is given by both id and row, and the two must name the same partner.
  me.MainPartnerId = 301;
  me.MainPartnerRow = 1;
  Organ().FightPlaces = 2;
  // Assigned is indexed by the partner's row and holds his id, whereas the support and forbidden
  // lists below are filled from index 1 and matched by id.
  Organ().Assigned[2] = 302;
  Organ().SupportCount = 1;
  Organ().SupportNpcs[1] = {303, 1, 1, 0};
  Organ().ForbiddenIds[1] = 304;
  Organ().SetRowAuto(2, true);
  Organ().Show();
  h.Frame();
  // The click on row 2 opens the duty pop-up, and the second frame draws it, so the golden image
  // includes it.
  Organ().StateClick(2);
  h.Frame();
  EXPECT_TRUE(Organ().PetStatus->Visible);
  // The states follow from the set-up: 301 is the main pet and gets 1, 302 is assigned and gets 4,
  // 303 is in the support list and gets 6, 304 is forbidden and gets 5.
  EXPECT_EQ(Organ().Rows[1].State, 1);
  EXPECT_EQ(Organ().Rows[2].State, 4);
  EXPECT_EQ(Organ().Rows[3].State, 6);
  EXPECT_EQ(Organ().Rows[4].State, 5);
  EXPECT_EQ(testkit::CompareWithGolden("battle_organ", h.Main.Target().Pixels, h.Main.Width(), h.Main.Height()), "");
}

// Partner numbers 1, 2 and 4: the partner panels and the row list hold all
// three, in order and without gaps, while the names stop at the missing
// number 3; the line-up panels show the ticked partners' rows.
TEST_F(SideWindowFrames, ThePanelsAndRowsListEveryPartnerWhileTheNamesStopAtAGap) {
  LineupPictures();
  AddPartner(1, 301, 1, "A");
  AddPartner(2, 302, 2, "B");
  // The first argument is the row and the third the partner number, so D sits in row 3 with number
  // 4 and leaves the gap at number 3.
  AddPartner(3, 304, 4, "D");
  me.MainPartnerId = 301;
  me.MainPartnerRow = 1;
  Organ().FightPlaces = 2;
  Organ().Assigned[3] = 304;
  Organ().Show();
  h.Frame();
  // Texts pile up across frames. Clearing them after the first frame makes the counts below those
  // of a single frame.
  h.Texts.clear();
  h.Frame();
  ASSERT_NE(Organ().RowList, nullptr);
  EXPECT_EQ(Organ().RowList->Count(), 3);
  std::vector<int32_t> panels;
  // Panels count from 1, and PartnerRow holds the row, not the partner number, so D appears as 3
  // and not as 4.
  for (int32_t k = 1; k <= fight::kOrganRows; ++k)
    if (Organ().PartnerPanels[static_cast<size_t>(k)]->Visible)
      panels.push_back(Organ().PartnerPanels[static_cast<size_t>(k)]->PartnerRow);
  EXPECT_EQ(panels, (std::vector<int32_t>{1, 2, 3}));
  std::vector<std::string> names;
  for (const media::TTextOutCall& t : h.Texts) names.push_back(t.Text);
  // D comes after the gap and is missing from the names, so his one text is from the line-up
  // column. B is the opposite case: he is named, but is neither the main pet nor assigned.
  EXPECT_EQ(std::count(names.begin(), names.end(), "D"), 1) << "only in the line-up column";
  EXPECT_EQ(std::count(names.begin(), names.end(), "B"), 1);
  std::vector<int32_t> lineup;
  for (int32_t j = 1; j <= 5; ++j)
    if (Organ().LineupPanels[static_cast<size_t>(j)]->Visible)
      lineup.push_back(Organ().LineupPanels[static_cast<size_t>(j)]->PartnerRow);
  EXPECT_EQ(lineup, (std::vector<int32_t>{1, 3})) << "the main pet and the assigned one";

  // The list is rebuilt every frame: a row chosen or scrolled to does not
  // last, and a partner who leaves takes his row with him.
  widgets::TWy_ImgListItem& rows = *Organ().RowList;
  // The list's own indexes count from 0, unlike the panels, and -1 stands for no chosen row. All
  // three values are set by hand and must be back at their defaults after one frame.
  rows.Chosen = 2;
  rows.Selected[1] = 1;
  rows.SetTopIndex(1);
  h.Frame();
  EXPECT_EQ(rows.Count(), 3);
  EXPECT_EQ(rows.Chosen, -1);
  EXPECT_EQ(rows.TopIndex, 0);
  EXPECT_EQ(rows.Selected, (std::vector<uint8_t>{0, 0, 0}));
  // Clearing Present is enough to remove the partner. The remaining two close up, so the third
  // panel is the one that goes, and Selected shrinks together with the rows.
  me.Followers[2]->Present = 0;
  h.Frame();
  EXPECT_EQ(rows.Count(), 2);
  EXPECT_EQ(rows.Selected.size(), 2u);
  EXPECT_FALSE(Organ().PartnerPanels[3]->Visible);
}

// No places: four bars cover the line-up column.
TEST_F(SideWindowFrames, ZeroPlacesDrawFourDisabledBars) {
  LineupPictures();
  Organ().FightPlaces = 0;
  Organ().Show();
  h.Frame();
  const TPoint at = Organ().GetScreenPos();
  // The bars start at (26, 109) in the window and repeat every 38 pixels; each is 34 high, which
  // leaves a gap of 4. The extra 5 puts the probe inside the bar: for i = 4 it is at row 109 + 114
  // + 5 = 228.
  for (int32_t i = 1; i <= 4; ++i)
    EXPECT_EQ(h.Main.At(at.X + 26 + 5, at.Y + 109 + 38 * (i - 1) + 5), Rgb565(10, 20, 10)) << i;
  // The number of bars is four less the places, so four places leave none; the first bar's spot is
  // probed again.
  Organ().FightPlaces = 4;
  h.Frame();
  EXPECT_NE(h.Main.At(at.X + 26 + 5, at.Y + 109 + 5), Rgb565(10, 20, 10));
}

TEST_F(SideWindowFrames, TheStrategyDescriptionShowsTheMarksPicture) {
  h.AddPicture("Form_Strategy", Framed(787, 576, Rgb565(6, 12, 10), Rgb565(24, 48, 24), 1));
  for (const char* name : {"Btn_Close_2", "Btn_ok_2"})
    h.AddPicture(name, Framed(67, 25, Rgb565(10, 30, 10), Rgb565(31, 63, 31)));
  h.AddPicture("Btn_Close_s_1", Framed(17, 17, Rgb565(28, 4, 4), Rgb565(31, 63, 31)));
  h.AddSolid("BattleDesc_2", 300, 200, Rgb565(28, 40, 12));
  // The strategy list takes even rows only, so the odd mark fills row 1 to put mark 1 in row 2.
  // The last argument, 2, is the picture number that leads to BattleDesc_2.
  roots.Write("Data\\Mark.Dat", testkit::TableFile(gamedb::kMarkFormat, {testkit::StrategyMarkRow(9, "odd", 1, 1),
                                                                         testkit::StrategyMarkRow(1, "one", 1, 2)}));
  gamedb::TFMark marks;
  marks.LoadFromFile(roots.Files());
  auto* form = new fight::THJ_StrategyForm(&marks);
  h.UI.Register(form);
  // The length 4 is given because the body ends in a zero byte, at which a plain string would
  // stop. The last two bytes are mark 1, low byte first.
  form->RevShowMark(net::BodyReader(std::string_view("\x58\x1F\x01\x00", 4)));
  // A mark without a picture leaves the window closed, so this stops the test before an empty
  // screen is compared.
  ASSERT_TRUE(form->Visible);
  h.Frame();
  EXPECT_EQ(testkit::CompareWithGolden("strategy_form", h.Main.Target().Pixels, h.Main.Width(), h.Main.Height()), "");
}

TEST_F(SideWindowFrames, TheArenaRankingShowsItsPageAndRanks) {
  h.AddPicture("form_modulePlus", Framed(200, 205, Rgb565(6, 12, 16), Rgb565(24, 48, 24), 1));
  h.AddPicture("Panel22", Framed(120, 21, Rgb565(4, 8, 12), Rgb565(16, 32, 16), 1));
  for (const char* name : {"Arrow_L2", "Arrow_R2"})
    h.AddPicture(name, Framed(19, 27, Rgb565(20, 40, 8), Rgb565(31, 63, 31)));
  h.AddPicture("Btn_Close_1", Framed(70, 25, Rgb565(10, 30, 10), Rgb565(31, 63, 31)));
  h.AddPicture("Btn_Close_s_1", Framed(17, 17, Rgb565(28, 4, 4), Rgb565(31, 63, 31)));
  h.AddPicture("rail_H3", Framed(15, 201, Rgb565(8, 16, 20), Rgb565(20, 40, 24)));
  h.AddPicture("bar_H3", Framed(12, 130, Rgb565(26, 52, 10), Rgb565(31, 63, 31)));
  auto* form = new fight::TWY_GalaxyRankForm();
  h.UI.Register(form);
  // The entries arrive with ranks 3, 1 and 12, so the page has to sort them into a, c, b. Rank 12
  // also brings a two-digit number into the image.
  const std::string page = testkit::RankPage(
      99, 1, {testkit::RankEntry(3, "c", 3), testkit::RankEntry(1, "a", 1), testkit::RankEntry(2, "b", 12)});
  // The page is handed straight to the form without the protocol object, and Show then opens the
  // window.
  form->ReceiveRanking(net::BodyReader(page));
  form->Show();
  h.Frame();
  EXPECT_EQ(testkit::CompareWithGolden("galaxy_rank", h.Main.Target().Pixels, h.Main.Width(), h.Main.Height()), "");
}

}  // namespace
}  // namespace fight_tests
