// The partner chooser and the course window: the eligible partners listed in
// the order of their numbers, the timetable's three steps and the request,
// the refusals, and the server's results played back on the frame clock with
// the window's values growing, each against its golden frame; the partner's
// framed portrait and the chooser rows' figures.
#include <gtest/gtest.h>

#include <algorithm>

#include "actors/dress/look_pattern.h"
#include "gamedb/rules/rule_predicates.h"
#include "partner_services_fixture.h"
#include "player/partner_windows/pet_chose_form.h"
#include "player/partner_windows/pet_cls_menu.h"
#include "seams/fight_portrait.h"
#include "widgets/text/message_markup.h"

namespace player::test {
namespace {

using testkit::Rgb565;

// The stranger is left out of the fixture's records, to stand for a partner the table does not
// know.
constexpr uint16_t kScholar = 12002, kFencer = 12004, kWitch = 12007, kBoar = 20102, kStranger = 12015;
constexpr uint16_t kScholarFigure = 2101, kWitchFigure = 2107;
constexpr uint16_t kBack = Rgb565(4, 8, 12), kIcon = Rgb565(30, 10, 4), kScene = Rgb565(8, 50, 8),
                   kForm = Rgb565(12, 20, 24), kButton = Rgb565(20, 40, 8), kFrameSet = Rgb565(26, 52, 20);

// Holds both windows over one set of partner records. Messages from the server go in through
// Receive, requests come out of queue_, notices and HUD calls are kept in n_, and At sets the
// clock that the course show runs on.
class CoursesTest : public PartnerServicesTest {
 protected:
  CoursesTest()
      : PartnerServicesTest({{kScholar, "小書僮", 0, 0, 0, kScholarFigure, {111222333, 444555666, 777888999}, 3105},
                             {kFencer, "小劍客", 0, 1},
                             {kWitch, "小魔女", 0, 0, 0, kWitchFigure},
                             {kBoar, "山豬"}}) {
    // Adding n changes just the blue bits of the 565 colour (4 + 6 and 8 + 6 both stay below 32),
    // so each course has its own icon and scene colour, and one pixel tells which course is on
    // show.
    for (int n = 1; n <= 6; ++n) {
      h.AddSolid("icon_cls_" + std::to_string(n), 32, 32, static_cast<uint16_t>(kIcon + n));
      h.AddSolid("btn_cls_" + std::to_string(n), 32, 96, kButton);
      h.AddSolid("bg_cls_" + std::to_string(n), 240, 130, static_cast<uint16_t>(kScene + n));
    }
    h.AddSolid("bg_cls_set", 95, 48, kFrameSet);
    for (const char* name : {"Form_Train", "bg_cls_brd", "bg_cls_act", "bg_cls_msg", "Form_LoveDetail_3",
                             "Form_LoveDetail_2", "Form_class_chk"})
      h.AddSolid(name, 60, 40, kForm);
    h.AddSolid("Form_NPCMake", 240, 292, kForm);
    h.AddSolid("Icon_Forbid_1", 32, 32, Rgb565(31, 0, 0));
    for (const char* name : {"Btn_Close_S_1", "Btn_Close_1", "Hunting_Exit_Btn", "btn_ok_2", "btn_cancel_s",
                             "Btn_ArrowUp_3", "Btn_ArrowDn_3"})
      h.AddSolid(name, 17, 51, kButton);
    h.Background = kBack;
    menu = new TQK_PetClsMenu();
    chooser = new TQK_PetChoseForm();
    // Both windows are shown once and hidden again, and the log is emptied afterwards, so a test
    // finds only the lines it caused itself.
    Show(menu);
    menu->Hide();
    Show(chooser);
    chooser->Hide();
    n_.TakeLog();
  }
  // The row is set before Show because opening takes the partner's values from it. Closing puts
  // the row back to 0, so it has to be given again for each opening.
  void Open(uint8_t row) {
    menu->PartnerRow = row;
    menu->Show();
  }
  // Values are numbered from 1 and stored from 0. Course n trains value n + 6, for example course
  // 3 value 9. The reference lets a test write the stored value; an open window shows such a
  // change after it is opened again.
  uint8_t& Stat(uint16_t npc, uint8_t value) { return Me().PartnerClassStats[gamedb::PartnerIndexOf(npc)][value - 1]; }
  // A course button's centre on the screen.
  TPoint Button(int n) const { return {122 + (n % 2 == 1 ? 263 : 363) + 16, 102 + 32 + 53 * ((n - 1) / 2) + 16}; }
  // Goes through the window manager, unlike CourseClick, so it also checks where the buttons lie.
  // Odd courses stand in the left column: course 4 is in the right one, second row, at 122 + 363 +
  // 16 = 501 and 102 + 32 + 53 + 16 = 203.
  void Click(int n) { h.ClickAt(Button(n).X, Button(n).Y); }
  // Compares whole lines in the client's Big5 encoding; a line that merely contains the text does
  // not count.
  bool Drew(const std::string& big5) const {
    return std::any_of(h.Texts.begin(), h.Texts.end(), [&](const media::TTextOutCall& c) { return c.Text == big5; });
  }

  // Made after their pictures.
  TQK_PetClsMenu* menu = nullptr;
  TQK_PetChoseForm* chooser = nullptr;
};

TEST_F(CoursesTest, ThreeStepsFillTheTimetableAndOkSendsThem) {
  Open(Join(kScholar, "小書僮"));
  Click(1);
  Click(4);
  EXPECT_EQ(menu->ConfirmPanel->Visible, 0);
  Click(4);  // the same course may fill several steps
  EXPECT_EQ(menu->ConfirmPanel->Visible, 1);
  Click(6);  // the fourth click does nothing
  EXPECT_EQ(menu->StepCount, 3);
  EXPECT_EQ((std::array{menu->StepCourses[1], menu->StepCourses[2], menu->StepCourses[3]}),
            (std::array<uint8_t, 3>{1, 4, 4}));
  const int32_t one = h.Pictures().GetPicIndex("icon_cls_1"), four = h.Pictures().GetPicIndex("icon_cls_4");
  // Cells are counted from 1 and each step fills ten of them: course 1 takes cells 1 to 10, and
  // course 4, chosen twice, takes 11 to 30.
  for (size_t i = 1; i <= 30; ++i) EXPECT_EQ(menu->Cells[i]->PicIndex, i <= 10 ? one : four) << "cell " << i;
  menu->OkButton->PerformClick();
  // The partner's number goes out low byte first: 12002 is 0x2EE2, sent as E2 2E. The three
  // courses follow in the order of the steps.
  EXPECT_EQ(queue_.Take(), (std::vector<std::string>{Bytes({23, 138, 0xE2, 0x2E, 1, 4, 4})}));
  EXPECT_EQ(menu->ConfirmPanel->Visible, 0);
  EXPECT_EQ(menu->StepCount, 3) << "the timetable stays while the answer is awaited";
}

TEST_F(CoursesTest, CancelEmptiesTheTimetableForANewArrangement) {
  Open(Join(kScholar, "小書僮"));
  for (int n : {2, 3, 5}) menu->CourseClick(n);
  menu->CancelButton->PerformClick();
  EXPECT_EQ(menu->StepCount, 0);
  // A picture index of -1 marks an empty cell.
  EXPECT_EQ(menu->Cells[1]->PicIndex, -1);
  menu->CourseClick(6);
  EXPECT_EQ(menu->StepCourses[1], 6);
  EXPECT_TRUE(queue_.Take().empty());
}

TEST_F(CoursesTest, ATiredPartnerOrAFullValueIsRefused) {
  const uint8_t row = Join(kScholar, "小書僮");
  Stat(kScholar, 9) = 100;  // course 3's value
  Open(row);
  menu->CourseClick(3);
  menu->CourseClick(2);
  EXPECT_EQ(n_.Notices, (std::vector<std::string>{B5("格鬥值已達上限") + "/2000"}));
  // The refused course 3 used up no step, so course 2 lands in the first.
  EXPECT_EQ(menu->StepCourses[1], 2);
  n_.Notices.clear();
  Stat(kScholar, kFatigueValue) = 100;
  // Reopened so that the window takes in the new fatigue value.
  menu->Hide();
  Open(row);
  EXPECT_EQ(menu->CourseButtons[1]->PicIndex, -1) << "a tired partner's buttons lose their pictures";
  menu->CourseClick(1);
  EXPECT_EQ(n_.Notices, (std::vector<std::string>{B5("小書僮過度疲勞無法進行訓練") + "/2000"}));
  EXPECT_EQ(menu->StepCount, 0);
  // A name from the server opens no tag in the composed text.
  Me().PartnerFollower(row)->Name = "#R" + B5("書");
  menu->CourseClick(1);
  // The notice is composed as markup, where # opens a tag. The name must be escaped before it is
  // joined to the text, or a name could colour or break the notice.
  EXPECT_EQ(n_.Notices.back(), widgets::EscapeMarkup("#R" + B5("書")) + B5("過度疲勞無法進行訓練") + "/2000");
  EXPECT_EQ(n_.Notices.back().find('#'), std::string::npos);
}

// Each course runs for 4000 ms: its scene alone up to and including 2000, then the result line and
// the new values from 2001 on, and the next scene exactly at 4000. The table probes both sides of
// these borders.
TEST_F(CoursesTest, TheResultsPlayOnTheFrameClockAndCloseAfterTwelveSeconds) {
  const uint8_t row = Join(kScholar, "小書僮");
  Stat(kScholar, kFatigueValue) = 10;
  Open(row);
  for (int n : {1, 2, 3}) menu->CourseClick(n);
  menu->ConfirmOk();
  // The body carries one result for each step, in the order of the timetable: 0 for course 1, 1
  // for course 2 and 2 for course 3.
  ASSERT_TRUE(Receive(Bytes({23, 243, 0, 1, 2})));
  ASSERT_TRUE(menu->Animating);
  const auto frameAt = [this](uint32_t ms) {
    At(ms);
    h.Texts.clear();
    h.Frame();
  };
  struct Step {
    uint32_t ms;
    uint16_t scene;      // the course picture on show; 0 none
    const char* result;  // the result line; nullptr none
    uint8_t fatigue, value7, value8, value9;
  };
  // The common start of all result lines. Searching for it also catches a line of the wrong course
  // in a frame that should show none.
  const std::string learnt = B5("小書僮學習了");
  // Fatigue climbs from 10 by 30, 25 and 20 for the results 0, 1 and 2, giving 40, 65 and 85. The
  // trained value grows by the result itself, so value 7 stays at 0, value 8 gains 1 and value 9
  // gains 2.
  const Step steps[] = {
      {0, kScene + 1, nullptr, 10, 0, 0, 0},
      {2000, kScene + 1, nullptr, 10, 0, 0, 0},
      {2001, kScene + 1, "軍訓課程 但是沒什麼進展", 40, 0, 0, 0},
      {3999, kScene + 1, "軍訓課程 但是沒什麼進展", 40, 0, 0, 0},
      {4000, kScene + 2, nullptr, 40, 0, 0, 0},
      {6001, kScene + 2, "射擊課程 稍有成果", 65, 0, 1, 0},
      {8000, kScene + 3, nullptr, 65, 0, 1, 0},
      {10001, kScene + 3, "格鬥課程 大有展獲", 85, 0, 1, 2},
      {11999, kScene + 3, "格鬥課程 大有展獲", 85, 0, 1, 2},
      {12000, 0, nullptr, 85, 0, 1, 2},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.ms);
    frameAt(s.ms);
    EXPECT_EQ(h.Main.At(130 + 5, 325 + 5) == s.scene, s.scene != 0);
    const bool anyLine = std::any_of(h.Texts.begin(), h.Texts.end(),
                                     [&](const media::TTextOutCall& c) { return c.Text.starts_with(learnt); });
    EXPECT_EQ(anyLine, s.result != nullptr);
    if (s.result) {
      EXPECT_TRUE(Drew(learnt + B5(s.result)));
    }
    EXPECT_EQ(menu->Values[kFatigueValue], s.fatigue);
    EXPECT_EQ((std::array{menu->Values[7], menu->Values[8], menu->Values[9]}),
              (std::array{s.value7, s.value8, s.value9}));
  }
  EXPECT_EQ(menu->Visible, 1);
  // At 12000 the last scene is gone but the window is still open; it closes one millisecond later.
  frameAt(12001);
  EXPECT_EQ(menu->Visible, 0);
  EXPECT_FALSE(menu->Animating);
  EXPECT_EQ(menu->StepCount, 0);
  EXPECT_EQ(Stat(kScholar, kFatigueValue), 10) << "the stored values change only by the partner messages";
}

TEST_F(CoursesTest, ResultsAddFatigueByTableAndValuesStopAtOneHundred) {
  struct Case {
    uint8_t result;
    uint8_t fatigueBefore, valueBefore;
    uint8_t fatigueAfter, valueAfter;
  };
  // In the last row 90 + 20 and 99 + 2 would pass the limit, so both are cut to 100.
  const Case cases[] = {
      {0, 0, 5, 30, 5},      {1, 0, 5, 25, 6},
      {2, 0, 5, 20, 7},      {7, 0, 5, 30, 5},  // a result the client does not know counts as none
      {2, 90, 99, 100, 100},                    // both stop at 100
  };
  const uint8_t row = Join(kScholar, "小書僮");
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.result));
    Stat(kScholar, kFatigueValue) = c.fatigueBefore;
    Stat(kScholar, 7) = c.valueBefore;
    Open(row);
    for (int k = 0; k < 3; ++k) menu->CourseClick(1);
    // The clock is set back before the results arrive, since the previous case left it at 2001 and
    // the show counts from its start.
    At(0);
    ASSERT_TRUE(Receive(Bytes({23, 243, c.result, 0, 0})));
    At(2001);
    h.Frame();
    // A second frame at the same time must not add the gains again.
    h.Frame();  // once per step
    EXPECT_EQ(menu->Values[kFatigueValue], c.fatigueAfter);
    EXPECT_EQ(menu->Values[7], c.valueAfter);
    menu->Hide();
  }
  EXPECT_EQ(FatigueGain(255), 30);
}

TEST_F(CoursesTest, AnAnswerWhileTheWindowIsClosedStartsNoShow) {
  // The message is accepted as handled even though no window is there to play it.
  ASSERT_TRUE(Receive(Bytes({23, 243, 1, 1, 1})));
  EXPECT_FALSE(menu->Animating);
  EXPECT_FALSE(Receive(Bytes({23, 243, 1}))) << "a cut body is the handler's fault line";
}

TEST_F(CoursesTest, TheChooserListsTheEligiblePartnersInNumberOrder) {
  Join(kBoar, "山豬");
  const uint8_t scholar = Join(kScholar, "小書僮");
  Join(kFencer, "小劍客");  // its record keeps it out of training
  const uint8_t witch = Join(kWitch, "小魔女");
  ASSERT_TRUE(Receive(Bytes({23, 248})));
  EXPECT_EQ(chooser->Visible, 1);
  EXPECT_EQ(n_.TakeLog(), (std::vector<std::string>{"hud 2"}));
  EXPECT_EQ(chooser->List->Count(), 2);
  // The lines' partner numbers and figures are read after a frame, once the rows have been placed.
  h.Frame();
  EXPECT_EQ(chooser->LineIds[0], kScholar);
  EXPECT_EQ(chooser->LineIds[1], kWitch);
  EXPECT_EQ(chooser->InfoRows[0]->PartnerRow, scholar);
  EXPECT_EQ(chooser->InfoRows[1]->PartnerRow, witch);
  EXPECT_EQ(chooser->InfoRows[2]->Visible, 0);
  EXPECT_TRUE(Drew(B5("小魔女")));
  chooser->ChooseLine(1);
  EXPECT_EQ(chooser->Visible, 0);
  EXPECT_EQ(menu->Visible, 1);
  EXPECT_EQ(menu->PartnerRow, witch);
  menu->CloseSmall->PerformClick();
  EXPECT_EQ(menu->Visible, 0);
  EXPECT_EQ(menu->PartnerRow, 0);
}

TEST_F(CoursesTest, WithoutAnEligiblePartnerTheChooserClosesAgain) {
  Join(kBoar, "山豬");
  ASSERT_TRUE(Receive(Bytes({23, 248})));
  EXPECT_EQ(chooser->Visible, 0);
  EXPECT_EQ(n_.TakeLog(), (std::vector<std::string>{"hud 2", "hud 1"}));
  // A partner the table does not know ends the list where it stands: the
  // chooser stays, showing what it found before.
  Me().AddPartner(kStranger);
  // She is eligible but joins after the stranger, so the search ends before reaching her and the
  // list stays empty.
  Join(kScholar, "小書僮");
  ASSERT_TRUE(Receive(Bytes({23, 248})));
  EXPECT_EQ(chooser->Visible, 1);
  EXPECT_EQ(chooser->List->Count(), 0);
}

TEST_F(CoursesTest, GoldenTheSecondCourseOnShow) {
  const uint8_t row = Join(kScholar, "小書僮");
  Stat(kScholar, 8) = 100;
  Open(row);
  // Course 2 is left out because its value is full and the click would be refused.
  for (int n : {3, 1, 4}) menu->CourseClick(n);
  ASSERT_TRUE(Receive(Bytes({23, 243, 2, 1, 0})));
  // 6500 is 2500 ms into the second step, past its 2000 ms mark, so the picture shows course 1
  // together with its result line.
  At(6500);
  h.Frame();
  EXPECT_EQ(h.Main.At(385 + 100 + 10, 109 + 10), Rgb565(31, 0, 0)) << "course 2's value is full: closed";
  EXPECT_EQ(Golden("partner_course_show"), "");
}

TEST_F(CoursesTest, GoldenTheChooserOverTheCourseRoom) {
  Join(kScholar, "小書僮");
  Join(kWitch, "小魔女");
  chooser->Show();
  h.Frame();
  EXPECT_EQ(Golden("partner_chooser"), "");
}

// The fight's portrait frame as the stat panel hands it the partner.
struct PortraitFrame final : seams::PortraitFrame {
  // Keeps the arguments as one line of text, so that the order of the calls can be compared too.
  // The look bytes are stored apart because the test builds their expected value separately.
  bool SetHead(int32_t shape, int32_t frameKind, const std::string& name, const std::array<uint8_t, 45>& looks,
               bool isPlayer) override {
    Calls.push_back("head " + std::to_string(shape) + " " + std::to_string(frameKind) + " " + name + " " +
                    std::to_string(isPlayer));
    Looks = looks;
    return true;
  }
  void SetPos(TPoint at) override { Calls.push_back("at " + std::to_string(at.X) + "," + std::to_string(at.Y)); }
  void DrawHead(bool dark) override { Calls.push_back(dark ? "dark" : "drawn"); }
  std::vector<std::string> Calls;
  std::array<uint8_t, 45> Looks{};
};

TEST_F(CoursesTest, TheStatPanelFramesThePartnersPortraitDressedByItsRecord) {
  PortraitFrame frame;
  base::ScopedService<seams::PortraitFrame> scope{frame};
  Open(Join(kScholar, "小書僮"));
  h.Frame();
  EXPECT_EQ(frame.Calls, (std::vector<std::string>{"head 3105 3 " + B5("小書僮") + " 0", "at 578,125", "drawn"}));
  // The three look codes as parts 1..3; the rest keeps 4.
  std::array<uint8_t, 45> expected;
  // The expected look is built on a ground of 4 with the same function that unpacks look codes
  // elsewhere, one record code for each part.
  expected.fill(4);
  actors::SeparatePatt(expected, 111222333, 1, 255);
  actors::SeparatePatt(expected, 444555666, 2, 255);
  actors::SeparatePatt(expected, 777888999, 3, 255);
  EXPECT_EQ(frame.Looks, expected);
  // Guards the comparison above: had the codes unpacked to nothing, both sides could be plain
  // fours and still agree.
  EXPECT_NE(frame.Looks[0], 4);
  // A partner without a partner class has no stat panel, and no portrait.
  menu->Hide();
  frame.Calls.clear();
  Open(Join(kBoar, "山豬"));
  h.Frame();
  EXPECT_TRUE(frame.Calls.empty());
}

TEST_F(CoursesTest, TheChooserRowsShowTheFiguresOfTheListedPartnersFromTheTopLine) {
  Join(kScholar, "小書僮");
  Join(kBoar, "山豬");
  Join(kWitch, "小魔女");
  chooser->Show();
  h.Frame();  // the rows are placed
  // Emptied after the placing frame, so that what is compared comes from a single settled frame.
  world_.ShapesAsked.clear();
  h.Frame();
  std::sort(world_.ShapesAsked.begin(), world_.ShapesAsked.end());  // rows are passed in widget order
  EXPECT_EQ(world_.ShapesAsked, (std::vector<int32_t>{kScholarFigure, kWitchFigure}));
  chooser->List->SetTopIndex(1);
  // The figures follow the scrolled list during this frame, so the shapes are collected from the
  // next one.
  h.Frame();
  world_.ShapesAsked.clear();
  h.Frame();
  EXPECT_EQ(world_.ShapesAsked, std::vector<int32_t>{kWitchFigure});
  chooser->Hide();
  world_.ShapesAsked.clear();
  h.Frame();
  EXPECT_TRUE(world_.ShapesAsked.empty());
}

}  // namespace
}  // namespace player::test
