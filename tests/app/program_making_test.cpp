// The making windows in the running program over the loopback demo: in the
// demo role's house the developer panel's entry opens the making window for
// the workbench; its recipes fold under the utensil, the pointer on a line
// shows the product's box, a line whose tool is nowhere only tells so, and
// a click on another opens the information window with the materials owned
// and needed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/walks/walk_command.h"
#include "base/big5_text.h"
#include "crafting/crafting_entry.h"
#include "crafting/making/making_form.h"
#include "crafting/making/making_info_form.h"
#include "demo/demo_house.h"
#include "housing/housing_owner.h"
#include "hud/info_boxes/pop_info_form.h"
#include "mkdata/sample_crafting.h"
#include "mkdata/sample_house.h"
#include "mkdata/sample_tables.h"
#include "platform/devices/input.h"
#include "player/player.h"
#include "program_fixture.h"
#include "testkit/golden_image.h"
#include "testkit/scene_doors.h"

namespace {

class ProgramMaking : public app_tests::ProgramFixture {
 protected:
  // Into the house by its door; false when the role did not arrive.
  bool WalkIn() {
    testkit::DemoOptions options;
    options.Doors = testkit::LoadSceneDoors(sample_->Path());
    EnterDemoWorld(testkit::DemoServerScript(options));
    if (HasFatalFailure() || !TransitionOver()) return false;
    player::TPlayer& me = Me();
    const TPoint near{mkdata::kHouseDoorAt.X, mkdata::kHouseDoorAt.Y + 80};
    form_->World().CenterView(near.X, near.Y);
    me.SetPosition(near.X, near.Y);
    Frames(1);
    const world::TMap& map = *form_->World().Map();
    form_->InputDevice().SetMousePos(mkdata::kHouseDoorAt.X - map.ViewX, mkdata::kHouseDoorAt.Y - map.ViewY);
    actors::WalkCommand(actors::HumManage()->LocalPlayer());
    return RunUntil(
        [&] {
          housing::THousing* house = housing::Housing();
          return me.SceneNo == mkdata::kHouseSceneId && house && actors::HumManage()->ShowActors == 1;
        },
        600);
  }
  std::vector<uint16_t> Region(const TRect& r) {
    const auto& frame = backend_.Headless().Frame();
    std::vector<uint16_t> pixels;
    for (int32_t y = r.Top; y < r.Bottom; ++y)
      for (int32_t x = r.Left; x < r.Right; ++x) pixels.push_back(frame[static_cast<size_t>(y * 800 + x)]);
    return pixels;
  }
  void MoveTo(TPoint at) {
    platform::InputEvent move;
    move.X = at.X, move.Y = at.Y;
    Push(move, {platform::InputKind::MouseMove});
  }
};

TEST_F(ProgramMaking, TheWorkbenchRecipesOpenTheInformationWindow) {
  ASSERT_TRUE(WalkIn()) << server_->TranscriptHex();
  crafting::ShowMakingRecipes(mkdata::kDemoWorkbenchId);
  crafting::TWy_MakeThingForm* making = crafting::MakeThingForm();
  ASSERT_TRUE(making && making->Visible) << "made by the window set-up";
  widgets::TWy_TreeList& tree = *making->Tree;
  ASSERT_EQ(tree.Root->ChildCount(), 1);
  widgets::TWy_TreeLine& bench = *tree.Root->Child(1);
  EXPECT_EQ(bench.Row.TextCells[1].Text, base::Big5Text("工作台"));
  EXPECT_EQ(bench.Expanded, 1) << "the one utensil unfolds";
  ASSERT_EQ(bench.ChildCount(), 2);
  EXPECT_EQ(bench.Child(1)->Row.TextCells[1].Text, base::Big5Text("紅藥水x2"));
  EXPECT_EQ(bench.Child(2)->Row.TextCells[2].Text, " 60");
  Frames(2);
  EXPECT_TRUE(making->Visible) << "in the house, in a free mode";

  // The pointer on the bracelet's line (line 3) shows the product's box.
  const TPoint at = tree.GetScreenPos();
  const TPoint line3{at.X + 60, at.Y + 2 * (crafting::kRecipeRowHeight + crafting::kRecipeRowGap) + 16};
  MoveTo(line3);
  Frames(2);
  hud::TQo_PopInfoForm* box = hud::PopInfoForm();
  ASSERT_TRUE(box && box->Visible);
  ASSERT_GE(box->Lines.size(), 2u);
  EXPECT_EQ(box->Lines[0], base::Big5Text("[ 銀手環 ]"));
  EXPECT_EQ(box->X, at.X + tree.W + 2);
  EXPECT_EQ(WindowAgainstGolden("making_window_workbench", *making), "");
  EXPECT_EQ(testkit::CompareWithGolden(
                "making_recipe_box", Region({box->X, box->Y, box->X + box->W, box->Y + box->H}).data(), box->W, box->H),
            "");

  // Without the hammer in any place the bracelet's line only tells so.
  ClickAt(line3.X, line3.Y);
  Frames(2);
  crafting::TWy_MakeThingInfoForm* info = crafting::MakeThingInfoForm();
  ASSERT_NE(info, nullptr) << "made by the window set-up";
  EXPECT_FALSE(info->Visible);
  EXPECT_EQ(making->ToolPlace, 0);
  // The potions' line (line 2) needs no tool: the information window opens.
  const TPoint line2{line3.X, line3.Y - (crafting::kRecipeRowHeight + crafting::kRecipeRowGap)};
  ClickAt(line2.X, line2.Y);
  Frames(2);
  ASSERT_TRUE(info->Visible) << "the potions' line opens the information window";
  EXPECT_EQ(info->RecipeRow, 1);
  ASSERT_EQ(info->Materials->Count(), 1);
  EXPECT_EQ(info->Materials->Rows[0].TextCells[3].Text, "  2") << "two herbs a making";
  EXPECT_EQ(WindowAgainstGolden("making_info_potions", *info), "");
}

}  // namespace
