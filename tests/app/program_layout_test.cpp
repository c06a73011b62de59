// The layout a player meets over the demo conversation: the status panel on
// its picture with the live portrait and close-set digits, the role window of
// the main bar with the worn sword's values and a clean close button, the own
// birthday in the community window, the names above their own figures, and
// the portrait and the colours of the creation pages.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "actors/hum_manage.h"
#include "actors/persons/follow_npc.h"
#include "base/big5_text.h"
#include "community/window/emotion_form.h"
#include "demo/login_scripts.h"
#include "hud/main_screen/button_bars.h"
#include "hud/main_screen/main_status.h"
#include "items/role_window/role_window.h"
#include "media/effects/effect_objects.h"
#include "media/effects/weather.h"
#include "platform/devices/input.h"
#include "platform/system/random.h"
#include "program_fixture.h"
#include "shell/roles/role_create_form.h"
#include "shell/roles/role_select_form.h"
#include "widgets/text/editor.h"

namespace {

class ProgramLayout : public app_tests::ProgramFixture {
 protected:
  // The demo world settled: the gold and the mastery in, the entry's screen
  // transition over, the pointer off every window and no rain drop left.
  void EnterCalmWorld() {
    platform::Randomize(77);
    EnterDemoWorld(testkit::DemoServerScript());
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil([&] { return Me().CloverOn; }, 4000)) << server_->TranscriptHex();
    ASSERT_TRUE(TransitionOver());
    form_->InputDevice().SetMousePos(400, 590);
    Frames(150);
    if (media::TWV_EffectManage* weather = media::EffectObjects().Weather) {
      for (media::TRain& drop : weather->Rain) drop.Active = 0;
      weather->RainClock = clock_.TickCount();
    }
    Frames(1);
  }
  // Logged in, the creation window opened on the empty slot, its doors open.
  void OpenCreation() {
    ASSERT_TRUE(StartProgram(testkit::DemoServerScript())) << Failure();
    LogIn(testkit::DemoAccount().Account, testkit::DemoAccount().Password);
    shell::TQo_SelectCharacter& select = *shell::SelectCharacter();
    ASSERT_TRUE(RunUntil([&] { return select.Visible && select.DoorDone; }));
    Frames(1);
    Click(*select.CreateButtons[2]);
    shell::TWY_CreateCharacter& create = *shell::CreateCharacter();
    ASSERT_TRUE(RunUntil([&] { return create.Visible && create.DoorsDone; }));
  }
  // The creation taken to its patron page: the intro, a name, every point spent.
  void OpenCreationAtThePatrons() {
    OpenCreation();
    ASSERT_FALSE(HasFatalFailure());
    shell::TWY_CreateCharacter& create = *shell::CreateCharacter();
    Click(*create.NextButton);
    ASSERT_TRUE(RunUntil([&] { return create.IntroDone != 0; }));
    Type(base::Big5Text("新角色"));
    Click(*create.NextButton);
    ASSERT_TRUE(RunUntil([&] { return create.CreatePage == 3; })) << server_->TranscriptHex();
    while (create.PointsLeft > 0) Click(*create.PointArrows[2]);
    Click(*create.NextButton);
    ASSERT_EQ(create.CreatePage, 4);
  }
};

// The panel's picture holds the gold, HP, SP, power and experience lines; the
// player's figure stands in its well; the digits stand a few pixels apart
// with the separator between a value and its maximum.
TEST_F(ProgramLayout, TheStatusPanelShowsItsNumbersOnItsPictureAndThePortrait) {
  EnterCalmWorld();
  ASSERT_FALSE(HasFatalFailure());
  hud::TQo_MainStatus* panel = hud::MainStatus();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->Origin(), (TPoint{0, 5}));
  EXPECT_EQ(panel->Portrait->BodyKind, Me().BodyKind);
  EXPECT_EQ(AreaAgainstGolden("status_panel", {0, 0, 240, 195}), "");
}

// The main bar's first button opens the role window on its status page: the
// five derived values come from the attributes, the level and the sword's
// bonus; the close button shows one look only.
TEST_F(ProgramLayout, TheRoleWindowOfTheMainBarShowsTheWornSwordsValues) {
  EnterCalmWorld();
  ASSERT_FALSE(HasFatalFailure());
  hud::TWY_MainBtnForm* bar = hud::MainButtonBar();
  ASSERT_NE(bar, nullptr);
  Click(*bar->Buttons[1]);
  items::TQo_EquipForm2* role = items::CurrentRoleWindow();
  ASSERT_TRUE(RunUntil([&] { return role && role->Visible; }, 20));
  player::TPlayer& me = Me();
  ASSERT_NE(me.Equip210, 0) << "the sword's attack bonus of the own record";
  // attack = 2 x strength + total level + bonus, and so on (the sample growth table).
  const int32_t level = me.GetAttr(40);
  EXPECT_EQ(me.GetAttr(41), 2 * me.Stat28 + level + me.Equip210);
  EXPECT_GT(me.GetAttr(42), 0);
  EXPECT_GT(me.GetAttr(43), 0);
  EXPECT_GT(me.GetAttr(44), 0);
  EXPECT_GT(me.GetAttr(45), 0);
  form_->InputDevice().SetMousePos(790, 20);
  Frames(2);
  const TRect r = role->GetScreenRect();
  // The close button hangs below the window's bottom edge where its place puts it.
  EXPECT_EQ(AreaAgainstGolden("role_window_status", {r.Left, r.Top, r.Right, r.Bottom + 12}), "");
}

// The own record's profile: the text and the birthday stand in the community
// window's friend tab.
TEST_F(ProgramLayout, TheCommunityWindowShowsTheOwnBirthday) {
  EnterCalmWorld();
  ASSERT_FALSE(HasFatalFailure());
  Press('E', platform::kCtrlDown);
  Frames(2);
  community::TQo_EmotiomForm* form = community::EmotiomForm();
  ASSERT_TRUE(form && form->Visible);
  EXPECT_EQ(form->YearEditor->Text, "1995");
  EXPECT_EQ(form->MonthEditor->Text, "6");
  EXPECT_EQ(form->DayEditor->Text, "21");
  EXPECT_EQ(form->OwnText->Text, base::Big5Text("喜歡冒險"));
  EXPECT_EQ(form->SunSign, 3) << "21 June";
}

// A name stands above its own figure: the guard's plate is his 64-pixel
// height, the small partner's its 26.
TEST_F(ProgramLayout, NamesStandAboveTheirOwnFigures) {
  EnterCalmWorld();
  ASSERT_FALSE(HasFatalFailure());
  actors::THumManage& persons = *actors::HumManage();
  actors::THuman* guard = persons.EventNpc(1);
  ASSERT_NE(guard, nullptr);
  EXPECT_EQ(guard->NpcPlateHeight(), 64);
  ASSERT_GT(Me().PartnerCount, 0);
  actors::THuman* partner = Me().PartnerFollower(1);
  ASSERT_NE(partner, nullptr);
  EXPECT_EQ(partner->NpcPlateHeight(), 26);
}

// Pages 2, 3 and 5 of the creation show the portrait of the chosen figure
// left of the preview, the same picture on each page.
TEST_F(ProgramLayout, TheCreationPagesShowTheFiguresPortrait) {
  OpenCreation();
  ASSERT_FALSE(HasFatalFailure());
  shell::TWY_CreateCharacter& create = *shell::CreateCharacter();
  form_->InputDevice().SetMousePos(10, 590);
  const TRect portrait{294, 149, 390, 293};
  Click(*create.NextButton);
  ASSERT_TRUE(RunUntil([&] { return create.IntroDone != 0; }));
  Frames(2);
  ASSERT_EQ(create.CreatePage, 2);
  EXPECT_EQ(AreaAgainstGolden("creation_portrait", portrait), "");
  Type(base::Big5Text("新角色"));
  Click(*create.NextButton);
  ASSERT_TRUE(RunUntil([&] { return create.CreatePage == 3; })) << server_->TranscriptHex();
  Frames(2);
  EXPECT_EQ(AreaAgainstGolden("creation_portrait", portrait), "") << "page 3";
  while (create.PointsLeft > 0) Click(*create.PointArrows[2]);
  Click(*create.NextButton);
  Click(*create.FirePortrait);
  Click(*create.NextButton);
  ASSERT_EQ(create.CreatePage, 5);
  form_->InputDevice().SetMousePos(10, 590);
  Frames(2);
  EXPECT_EQ(AreaAgainstGolden("creation_portrait", portrait), "") << "page 5";
}

// Page 5's arrows recolour the look part they edit on the preview: the hair
// of the first part takes the raised red at once.
TEST_F(ProgramLayout, TheColourPagesArrowsRecolourThePreview) {
  OpenCreationAtThePatrons();
  ASSERT_FALSE(HasFatalFailure());
  shell::TWY_CreateCharacter& create = *shell::CreateCharacter();
  Click(*create.FirePortrait);
  Click(*create.NextButton);
  ASSERT_EQ(create.CreatePage, 5);
  ASSERT_EQ(create.ColourPart, 1);
  form_->InputDevice().SetMousePos(10, 590);
  Frames(2);
  const auto colours = [&](const TRect& r) {
    const auto& screen = backend_.Headless();
    std::set<uint16_t> seen;
    for (int32_t y = r.Top; y < r.Bottom; ++y)
      for (int32_t x = r.Left; x < r.Right; ++x)
        seen.insert(screen.Frame()[static_cast<size_t>(y) * screen.Width() + x]);
    return seen;
  };
  const TRect figure = create.MainPreview.GetScreenRect(), portrait{294, 149, 390, 293};
  const std::set<uint16_t> figureBefore = colours(figure), portraitBefore = colours(portrait);
  for (int i = 0; i < 3; ++i) Click(*create.ColourArrows[1]);
  form_->InputDevice().SetMousePos(10, 590);
  Frames(2);
  EXPECT_EQ(create.DyeR, 7);
  EXPECT_NE(colours(figure), figureBefore);
  EXPECT_NE(colours(portrait), portraitBefore);
}

// The patron chosen with a click keeps its portrait drawn under the pointer
// that rests on it: its look under the pointer, lit, as every fixed button's.
TEST_F(ProgramLayout, TheChosenPatronStaysDrawnUnderThePointer) {
  OpenCreationAtThePatrons();
  ASSERT_FALSE(HasFatalFailure());
  shell::TWY_CreateCharacter& create = *shell::CreateCharacter();
  Click(*create.WaterPortrait);
  Frames(2);
  EXPECT_EQ(create.PatronElement, 2);
  EXPECT_EQ(create.WaterPortrait->ButtonState, 1) << "the pointer rests on it";
  EXPECT_EQ(AreaAgainstGolden("creation_water_patron_pointed", {261, 167, 596, 407}), "");
}

}  // namespace
