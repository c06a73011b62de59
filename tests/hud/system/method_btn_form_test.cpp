// The command-button chooser over a battle bar: OK saves the bar's
// arrangement with its places only when the arrangement changes, always takes
// the box's value over, and closing undoes nothing on the bar.
#include "hud/system/method_btn_form.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/service.h"
#include "fight/windows/battle_main_form.h"
#include "hud/system/system_form.h"
#include "seams/hud_settings.h"
#include "seams/shell.h"
#include "testkit/local_player_maker.h"
#include "testkit/method_btn_writer.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"

namespace hud {
namespace {

class MethodBtnFormTest : public testkit::WidgetFixture, public seams::RoadShell {
 protected:
  void SetUp() override {
    player.Player().Id = 5001;
    bar = new fight::TWY_BattleMainForm;
    chooser = new TQK_MethodBtn;
    h.UI.Register(bar);
    h.UI.Register(chooser);
    bar->SetLayout(1, 0);
  }
  platform::FileSystem* Files() override { return &roots.Files(); }
  std::vector<uint8_t> Saved() { return roots.Files().ReadAll(kFile).value_or(std::vector<uint8_t>{}); }

  static constexpr const char* kFile = "user\\5001MethodBtn";
  testkit::TempRoots roots;
  testkit::LocalPlayerMaker player{&roots.Files()};
  base::ScopedService<seams::RoadShell> road{*this};
  fight::TWY_BattleMainForm* bar = nullptr;
  TQK_MethodBtn* chooser = nullptr;
};

TEST_F(MethodBtnFormTest, OkWithoutAChangeWritesNothingButTakesTheBoxOver) {
  chooser->Toggle();
  ASSERT_TRUE(chooser->Visible);
  EXPECT_TRUE(chooser->Option) << "the bar's arrangement 1";
  chooser->ToggleCheck();
  chooser->OkButton->OnClick();
  EXPECT_FALSE(roots.Files().Exists(kFile));
  EXPECT_EQ(chooser->CommittedCheck, 1);
  EXPECT_FALSE(chooser->Visible);
  chooser->Show();
  EXPECT_EQ(chooser->EditedCheck, 1) << "the box shows the committed value";
  chooser->ResetCheck();
  EXPECT_EQ(chooser->CommittedCheck, 0);
}

// The fight walks by the committed box: quick steps once OK took the tick;
// a forced move keeps it and sets it, the walk's end gives it back.
TEST_F(MethodBtnFormTest, TheFightsQuickWalkIsTheCommittedBox) {
  base::ServiceSet seams;
  InstallSystemFormSeams(seams);
  seams::HudSettings& settings = base::Service<seams::HudSettings>();
  chooser->Show();
  chooser->ToggleCheck();
  EXPECT_EQ(settings.QuickWalk(), 0) << "not before OK";
  chooser->OkButton->OnClick();
  EXPECT_EQ(settings.QuickWalk(), 1);
  settings.ForceQuickWalk(false);
  settings.RestoreQuickWalk();
  EXPECT_EQ(settings.QuickWalk(), 1) << "an ordinary move keeps the player's choice";
  chooser->ResetCheck();
  EXPECT_EQ(settings.QuickWalk(), 0);
  settings.ForceQuickWalk(true);
  EXPECT_EQ(settings.QuickWalk(), 1) << "forced for the move";
  settings.RestoreQuickWalk();
  EXPECT_EQ(settings.QuickWalk(), 0) << "back after the walk";
}

TEST_F(MethodBtnFormTest, AChangedArrangementIsSavedWithThePlacesAsTheyWere) {
  testkit::MethodBtnHomes homes{};
  for (size_t i = 0; i < homes.size(); ++i) homes[i] = bar->ButtonHome[i + 1];
  chooser->Show();
  chooser->ChooseOption(2);
  chooser->OkButton->OnClick();
  const std::vector<uint8_t> saved = Saved();
  ASSERT_EQ(saved.size(), fight::kMethodBtnSize);
  EXPECT_EQ(saved, testkit::MethodBtnFile(2, homes));
  EXPECT_EQ(bar->Layout, 2) << "the bar takes the arrangement";

  // Back to 1 from the bottom row's places.
  for (size_t i = 0; i < homes.size(); ++i) homes[i] = bar->ButtonHome[i + 1];
  chooser->Show();
  EXPECT_FALSE(chooser->Option);
  chooser->ChooseOption(1);
  chooser->OkButton->OnClick();
  EXPECT_EQ(Saved(), testkit::MethodBtnFile(1, homes));
  EXPECT_EQ(bar->Layout, 1);
}

TEST_F(MethodBtnFormTest, ClosingLeavesTheBarAndReopeningFollowsIt) {
  chooser->Show();
  chooser->ChooseOption(2);
  chooser->Toggle();
  EXPECT_FALSE(chooser->Visible);
  EXPECT_EQ(bar->Layout, 1);
  EXPECT_FALSE(roots.Files().Exists(kFile));
  chooser->Show();
  EXPECT_TRUE(chooser->Option);
}

}  // namespace
}  // namespace hud
