// The battle frame in the running program over the loopback demo fight: the
// ground's picture at Scale 8 under the view's blue rectangle and the
// fighters' icons, its cache file at the fight's end; and the world frame's
// activity and forum buttons, which flash until clicked.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "demo/login_scripts.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/presentation/battle_ground.h"
#include "missions/activity_form.h"
#include "missions/forum_form.h"
#include "navigation/map_frame.h"
#include "navigation/navigation_seams.h"
#include "program_fixture.h"
#include "testkit/fight_tables.h"
#include "widgets/buttons/button.h"

namespace {

class ProgramBattleMap : public app_tests::ProgramFixture {};

TEST_F(ProgramBattleMap, TheFightShowsItsGroundFightersAndViewThenKeepsItsCache) {
  EnterDemoFight();
  ASSERT_FALSE(HasFatalFailure());
  navigation::TNavigation& owner = *navigation::Navigation();
  navigation::Tqo_MapFrame* frame = owner.BattleFrame();
  ASSERT_NE(frame, nullptr);
  navigation::TQo_SmallMap& small = owner.BattleSmallMap;
  ASSERT_TRUE(RunUntil([&] { return frame->Visible && small.BattleRegion.Complete == 1; }, 200));
  EXPECT_FALSE(owner.WorldFrameVisible());
  EXPECT_TRUE(frame->BattleMapLoaded);
  // The demo ground is one picture of 1500 x 1250: 187 x 156 at Scale 8, in
  // a frame at its limits, made at the top of the screen and held 21 pixels
  // down by its frame pass.
  EXPECT_EQ(small.BattleRegion.Kind, 2);
  EXPECT_EQ((std::pair{small.BufW, small.BufH}), (std::pair{187, 156}));
  EXPECT_EQ((std::pair{frame->W, frame->H}), (std::pair{160, 136}));
  EXPECT_EQ(frame->Y, 21);
  EXPECT_TRUE(frame->WinLoseButton->Visible);
  EXPECT_TRUE(frame->Forum2Button->Visible);
  for (widgets::TQo_FixedButton* b : frame->FunctionButtons) EXPECT_FALSE(b->Visible);
  Frames(2);
  EXPECT_EQ(WindowAgainstGolden("battle_map_frame_program", *frame), "");

  // Under 200 x 200 pixels the blue rectangle is the whole view: its left
  // edge runs 3 pixels in from the frame's, beside the border.
  const auto& screen = backend_.Headless();
  const TPoint at = frame->GetScreenPos();
  const int32_t x = at.X + 3, y = at.Y + 3 + frame->ViewH / 2;
  EXPECT_EQ(screen.Frame()[static_cast<size_t>(y * screen.Width() + x)], 0x001F);

  const std::string cache = navigation::TQo_SmallMap::BattleCacheName(small.BattleRegion);
  // Minimised in this fight, the frame is back at its size after it.
  frame->ToggleMinimise();
  ASSERT_NE(frame->W, 160);
  ASSERT_TRUE(RunUntil([] { return fight::FightManage()->Field() == nullptr; }, 6000)) << server_->TranscriptHex();
  EXPECT_EQ((std::pair{frame->W, frame->H}), (std::pair{160, 136}));
  EXPECT_EQ(frame->Minimised, 0);
  EXPECT_FALSE(frame->Visible);
  EXPECT_FALSE(frame->BattleMapLoaded);
  EXPECT_TRUE(small.BattleBuf.empty());
  const std::optional<std::vector<uint8_t>> file = files_.ReadAll(cache);
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->size(), 15u + 156u * 156u * 2u) << "the layer's height both ways";
  EXPECT_TRUE(RunUntil([&] { return owner.WorldFrameVisible(); }, 400));
}

TEST_F(ProgramBattleMap, TheViewRectangleDroppedElsewhereMovesTheFightView) {
  EnterDemoFight();
  ASSERT_FALSE(HasFatalFailure());
  navigation::TNavigation& owner = *navigation::Navigation();
  navigation::Tqo_MapFrame* frame = owner.BattleFrame();
  ASSERT_NE(frame, nullptr);
  navigation::TQo_SmallMap& small = owner.BattleSmallMap;
  ASSERT_TRUE(RunUntil([&] { return frame->Visible && small.BattleRegion.Complete == 1; }, 200));
  fight::TFightField& field = *fight::FightManage()->Field();
  // The demo ground is under 200 x 200 small-map pixels, where the rectangle
  // is the whole view and cannot be picked up: its picture is laid again
  // over a ground of 3200 x 2400 (400 x 300 at Scale 8).
  navigation::TBattleSource large;
  large.Kind = 2;
  large.Name = "drag_fixture";
  large.PicIndex = small.BattleRegion.PicIndex;
  large.MapW = 3200, large.MapH = 2400;
  large.LayerW = small.LayerW, large.LayerH = small.LayerH;
  small.LoadBattle(large, frame->W, frame->H);
  ASSERT_TRUE(RunUntil([&] { return small.BattleRegion.Complete == 1; }, 200));
  Frames(2);
  ASSERT_EQ((std::pair{small.BufW, small.BufH}), (std::pair{400, 300}));
  const TRect r = frame->ViewRectOnScreen();
  ASSERT_LT(r.Left, r.Right);
  const int32_t cameraX = field.View.CameraX;

  // Picked up and dropped 30 pixels to the right of the frame's corner: the
  // view follows the rectangle, two buffer pixels a frame pixel.
  // The fight holds the screen's presses while it waits on the server, so
  // the frame takes them straight: press, move, release.
  const TPoint at = frame->GetScreenPos();
  frame->MouseDown(0, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  EXPECT_EQ(frame->MoveFlag, -1) << "picked up";
  frame->MouseMove(0, at.X + 30, at.Y + 20);
  frame->MouseUp(0, at.X + 30, at.Y + 20);
  Frames(1);
  EXPECT_EQ(frame->MoveFlag, 0);
  EXPECT_EQ(small.ViewRectX, 60);
  EXPECT_EQ(small.ViewRectY, 40);
  EXPECT_EQ(field.View.CameraX, 60 * 8);
  EXPECT_EQ(field.View.CameraY, 40 * 8);
  EXPECT_NE(field.View.CameraX, cameraX);
  // With the ground scrolled from its origin (a close-up), the view lands
  // where the rectangle was dropped all the same.
  fight::KP_TBattleGround& ground = *field.Ground();
  const TPoint home{ground.ScrollX, ground.ScrollY};
  frame->MouseDown(0, frame->ViewRectOnScreen().Left + 2, frame->ViewRectOnScreen().Top + 2);
  frame->MouseMove(0, at.X + 30, at.Y + 20);
  ground.ScrollX = home.X - 40, ground.ScrollY = home.Y - 16;
  frame->MouseUp(0, at.X + 30, at.Y + 20);
  EXPECT_EQ(field.View.CameraX, 60 * 8 + 40);
  EXPECT_EQ(field.View.CameraY, 40 * 8 + 16);
  ground.ScrollX = home.X, ground.ScrollY = home.Y;
  field.View.CameraX = 60 * 8, field.View.CameraY = 40 * 8;

  // A press off the rectangle is the window's own: the view stays.
  const TPoint off{frame->ViewRectOnScreen().Right + 20, frame->ViewRectOnScreen().Bottom + 10};
  frame->MouseDown(0, off.X, off.Y);
  frame->MouseMove(0, off.X + 1, off.Y);
  frame->MouseUp(0, off.X + 1, off.Y);
  Frames(1);
  EXPECT_EQ(field.View.CameraX, 60 * 8);
}

TEST_F(ProgramBattleMap, TheActivityAndForumButtonsFlashUntilClicked) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  navigation::TNavigation& owner = *navigation::Navigation();
  navigation::Tqo_MapFrame& frame = *owner.WorldFrame();
  ASSERT_TRUE(RunUntil([&] { return frame.Visible; }, 200));
  struct Case {
    const char* what;
    widgets::TQo_FixedButton* button;
    std::function<void()> flash;
    std::function<bool()> opened;
  };
  const std::vector<Case> cases = {
      {"activity", frame.FunctionButtons[2], [&] { owner.FlashActivityButton(); },
       [] { return missions::ActivityForm() && missions::ActivityForm()->Visible; }},
      {"forum", frame.FunctionButtons[3], [&] { owner.FlashForumButton(); },
       [] { return missions::ForumForm() && missions::ForumForm()->Visible; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TPoint home{c.button->X, c.button->Y};
    c.flash();
    c.flash();
    EXPECT_TRUE(c.button->Animating);
    EXPECT_EQ((TPoint{c.button->X, c.button->Y}), (TPoint{home.X - 2, home.Y - 2})) << "moved once";
    Frames(3);
    Click(*c.button);
    EXPECT_FALSE(c.button->Animating);
    EXPECT_EQ((TPoint{c.button->X, c.button->Y}), home);
    EXPECT_TRUE(c.opened());
  }
  EXPECT_FALSE(owner.ActivityButtonFlashing());
}

}  // namespace
