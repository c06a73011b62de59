// The crafting windows in the running program over the loopback demo: the
// role window's compound button opens the compound window; two stacks go in
// through the amount dialog, OK sends the compound, and the demo's answer
// hides the result's bag slot while the cauldron runs, the result's icon
// flying into it from the 6th frame. The button brings an open compound window
// that another window covers to the top, and hides it when nothing covers it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crafting/compound/compound_form.h"
#include "demo/demo_crafting.h"
#include "fight/skill_trees/skill_windows.h"
#include "fight/skills/skill_form.h"
#include "hud/main_screen/button_bars.h"
#include "items/item_entries.h"
#include "items/role_window/role_window.h"
#include "media/effects/light.h"
#include "mkdata/sample_tables.h"
#include "program_fixture.h"
#include "widgets/ui_handler.h"

namespace {

class ProgramCrafting : public app_tests::ProgramFixture {};

TEST_F(ProgramCrafting, TheCompoundWindowSendsTwoStacksAndTheResultFliesIntoTheBag) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& me = Me();
  ASSERT_TRUE(RunUntil([&] { return me.Bag[testkit::kDemoFireworksSlot].ItemId == mkdata::kDemoFireworksId; }))
      << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  items::ToggleRoleWindow();
  items::TQo_EquipForm2* role = items::CurrentRoleWindow();
  ASSERT_TRUE(role && role->Visible);
  Frames(2);
  ClickAt(Centre(*role->CompoundButton).X, Centre(*role->CompoundButton).Y);
  crafting::TWy_CompoundForm* form = crafting::CompoundForm();
  ASSERT_TRUE(form && form->Visible) << "the role window's button opens the compound window";
  Frames(2);
  EXPECT_EQ(form->Cauldron->FrameOffset, 0);
  EXPECT_EQ(WindowAgainstGolden("compound_window_idle", *form), "");

  // The potions: a stack, so the amount dialog asks; one step up gives 2.
  ClickAt(Centre(form->Slot(testkit::kDemoPotionSlot)).X, Centre(form->Slot(testkit::kDemoPotionSlot)).Y);
  crafting::TQK_Compound_2Menu& dialog = *form->AmountDialog;
  ASSERT_TRUE(dialog.Visible);
  ClickAt(Centre(*dialog.PlusButton).X, Centre(*dialog.PlusButton).Y);
  Frames(1);
  EXPECT_EQ(dialog.AmountText->Text, "2");
  ClickAt(Centre(*dialog.OkButton).X, Centre(*dialog.OkButton).Y);
  EXPECT_FALSE(dialog.Visible);
  EXPECT_EQ(form->MaterialBagSlots[1], testkit::kDemoPotionSlot);
  ClickAt(Centre(form->Slot(testkit::kDemoFireworksSlot)).X, Centre(form->Slot(testkit::kDemoFireworksSlot)).Y);
  ASSERT_TRUE(dialog.Visible);
  ClickAt(Centre(*dialog.OkButton).X, Centre(*dialog.OkButton).Y);
  EXPECT_EQ(form->MaterialBagSlots[2], testkit::kDemoFireworksSlot);

  const size_t before = server_->Frames().size();
  ClickAt(Centre(*form->OkButton).X, Centre(*form->OkButton).Y);
  const std::string want{
      char(net::MsgItem), 14, 2, 0, 0, char(testkit::kDemoPotionSlot), 2, char(testkit::kDemoFireworksSlot), 1};
  ASSERT_TRUE(RunUntil([&] { return SentSince(before).size() >= 1; }));
  EXPECT_EQ(SentBodies(net::MsgItem, 14), std::vector<std::string>{want});
  const uint8_t result = testkit::kDemoCompoundResultSlot;
  ASSERT_TRUE(RunUntil([&] { return me.Bag[result].ItemId == mkdata::kDemoHerbId; })) << server_->TranscriptHex();
  EXPECT_FALSE(role->Slots[result]->Visible) << "the result's slot waits for its icon";
  EXPECT_EQ(me.Bag[testkit::kDemoPotionSlot].Count, testkit::kDemoPotionCount - 2);

  // The 6th frame of the run launches the icon.
  int frames = 0;
  ASSERT_TRUE(
      RunUntil([&] { return form->Cauldron->FrameOffset == crafting::kFlyFrameOffset && form->Cauldron->Mode == 2; },
               200, [&] { ++frames; }));
  EXPECT_EQ(WindowAgainstGolden("compound_window_frame6", *form), "");
  ASSERT_TRUE(RunUntil([&] { return form->ResultLight->Id != 0; }, 5));
  EXPECT_EQ(form->ResultLight->Speed, crafting::kFlySpeed);
  ASSERT_TRUE(RunUntil([&] { return role->Slots[result]->Visible != 0; }, 400, [&] { ++frames; }));
  EXPECT_EQ(frames, 62) << "the icon arrives at a known frame";
  EXPECT_EQ(form->PendingSlot, 0);
  EXPECT_EQ(form->ResultLight->Id, 0);
}

TEST_F(ProgramCrafting, TheCompoundButtonRaisesACoveredCompoundWindowAndHidesAnUncoveredOne) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TransitionOver());
  items::ToggleRoleWindow();
  items::TQo_EquipForm2* role = items::CurrentRoleWindow();
  crafting::TWy_CompoundForm* form = crafting::CompoundForm();
  ASSERT_TRUE(role && role->Visible && form);
  // The player has moved the role window to the left and the compound window
  // beside it, clear of its buttons.
  role->SetPos(0, 0);
  Frames(1);
  const auto clickCompound = [&] {
    ClickAt(Centre(*role->CompoundButton).X, Centre(*role->CompoundButton).Y);
    Frames(1);
  };
  clickCompound();
  ASSERT_TRUE(form->Visible);
  form->SetPos(role->Right() + 20, 0);
  // The skill window, opened from the main bar, lies over the compound window.
  hud::TWY_MainBtnForm* bar = hud::MainButtonBar();
  ASSERT_NE(bar, nullptr);
  Click(*bar->Buttons[2]);
  fight::TWy_SkillForm* skills = fight::SkillWindow();
  ASSERT_TRUE(skills && skills->Visible);
  skills->SetPos(form->X + 30, 60);
  Frames(1);
  widgets::TQo_UIHandler& windows = *form->Handler;
  ASSERT_GT(windows.IndexOf(skills), windows.IndexOf(form));

  clickCompound();
  EXPECT_TRUE(form->Visible) << "a covered compound window is brought up, not closed";
  EXPECT_GT(windows.IndexOf(form), windows.IndexOf(skills));
  EXPECT_TRUE(skills->Visible);
  // Nothing but the role window, whose button it is, above it now: it closes.
  clickCompound();
  EXPECT_FALSE(form->Visible);
  clickCompound();
  EXPECT_TRUE(form->Visible);
}

}  // namespace
