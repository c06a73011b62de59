// The main screen of the running program over the loopback demo server: the
// status panel, the two button bars at both screen sizes, and the panel
// sliding away for the demo fight and back after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "demo/demo_dig.h"
#include "fight/field/fight_manage.h"
#include "fight/windows/battle_npc_form.h"
#include "hud/main_screen/button_bars.h"
#include "hud/main_screen/main_status.h"
#include "media/effects/effect_objects.h"
#include "media/effects/weather.h"
#include "media/pictures/database/picture_database.h"
#include "net/message_groups.h"
#include "platform/system/random.h"
#include "player/player.h"
#include "program_fixture.h"
#include "widgets/buttons/button.h"
#include "widgets/widget_state.h"

namespace {

class ProgramMainScreen : public app_tests::ProgramFixture {
 protected:
  // A frame without rain drops, whose places depend on the entry's length.
  void FrameWithoutRain() {
    if (media::TWV_EffectManage* weather = media::EffectObjects().Weather) {
      for (media::TRain& drop : weather->Rain) drop.Active = 0;
      weather->RainClock = clock_.TickCount();
    }
    Frames(1);
  }
};

// After the demo login: the panel at (0, 5), the main bar's background at
// (W - 307, H - 59) with its first button 6 pixels in, the function buttons
// ending at the right edge (x 513..799 at 800 x 600), and the gold and the
// mastery the demo sends with the entry.
TEST_F(ProgramMainScreen, ThePanelAndTheBarsStandInTheirPlacesAtBothSizes) {
  // The ground items' sparkles start at random phases: the same ones every run.
  platform::Randomize(77);
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& me = Me();
  ASSERT_TRUE(RunUntil([&] { return me.CloverOn; }, 4000)) << server_->TranscriptHex();
  EXPECT_EQ(me.Gold, 4321);
  EXPECT_EQ(me.Mastery, 3500);
  EXPECT_EQ(me.ExpBonusState, 1);
  ASSERT_TRUE(TransitionOver());
  Frames(150);
  hud::TQo_MainStatus* panel = hud::MainStatus();
  hud::TWY_MainBtnForm* main = hud::MainButtonBar();
  hud::TWY_FuncBtnForm* func = hud::FunctionButtonBar();
  ASSERT_TRUE(panel && main && func) << "made by the window set-up";
  struct Size {
    int32_t Mode, W, H;
    const char* Golden;
  } sizes[] = {{0, 800, 600, "main_screen_800"}, {1, 1024, 748, "main_screen_1024"}};
  for (const Size& s : sizes) {
    if (s.Mode) {
      ASSERT_TRUE(form_->SetScreenSize(s.Mode));
    }
    Frames(2);
    EXPECT_TRUE(panel->Visible && main->Visible && func->Visible) << s.W;
    EXPECT_EQ(panel->Origin(), (TPoint{0, 5})) << s.W;
    // The role has a city: the bar makes room for its button in the fourth place.
    EXPECT_EQ(main->Mode, 1) << s.W;
    EXPECT_EQ(main->Buttons[1]->X, s.W - 301 - 43) << s.W;
    EXPECT_EQ(main->Buttons[1]->Y, s.H - 58) << s.W;
    EXPECT_EQ(main->Buttons[8]->X, s.W - 301 - 43 + 3 * 43) << s.W;
    EXPECT_EQ(main->Buttons[7]->Right(), s.W - 301 - 43 + 7 * 43 + 42) << s.W;
    EXPECT_EQ(func->Buttons[1]->X, s.W - 287) << s.W;
    EXPECT_EQ(func->Buttons[8]->Right(), s.W) << s.W;
    EXPECT_EQ(func->Buttons[1]->Y, 1);
    FrameWithoutRain();
    EXPECT_EQ(FrameAgainstGolden(s.Golden), "");
  }
}

// The role's own state comes with the entry: while the second player still
// walks his route, the panel already reads the role's level, HP, SP and gold.
TEST_F(ProgramMainScreen, ThePanelShowsTheRoleRightAfterTheEntry) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  actors::THumManage& persons = *actors::HumManage();
  ASSERT_TRUE(RunUntil([&] { return persons.FindPlayerSlot(int32_t(testkit::kDemoSecondPlayerId)) >= 0; }, 400))
      << server_->TranscriptHex();
  const actors::THuman* second = persons.Player(persons.FindPlayerSlot(int32_t(testkit::kDemoSecondPlayerId)));
  ASSERT_NE(second, nullptr);
  const TPoint start{second->MapX, second->MapY};
  Frames(10);
  const hud::TStatusValues v = hud::LocalStatusValues();
  EXPECT_EQ(int(v.Level), int(testkit::kDemoLevel));
  EXPECT_EQ(v.Hp, testkit::DefaultDemoRole().Hp);
  EXPECT_EQ(v.MaxHp, testkit::kDemoMaxHp);
  EXPECT_EQ(v.MaxSp, 80);
  EXPECT_EQ(v.Gold, testkit::DefaultDemoRole().Gold);
  EXPECT_EQ((TPoint{second->MapX, second->MapY}), start) << "his first step is still to come";
}

// The demo names the partner that follows the player (19/1) with the entry:
// the panel then shows it in its companion panel below the numbers, gone
// with the panel when it slides out and back once the panel is.
TEST_F(ProgramMainScreen, TheMainPartnerShowsInTheCompanionPanelBelowThePanel) {
  EnterDemoFight();
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& me = Me();
  hud::TQo_MainStatus* panel = hud::MainStatus();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(RunUntil([&] { return me.MainPartnerRow != 0 && panel->CompanionPanel; }, 400))
      << server_->TranscriptHex();
  widgets::TQo_GrBasic* companion = panel->CompanionPanel;
  EXPECT_EQ(companion->Name, "THJ_BattleNpcForm");
  EXPECT_EQ(companion->Parent, panel);
  const fight::TFightManage* manager = fight::FightManage();
  ASSERT_TRUE(RunUntil([&] { return panel->SlideMode == 3; }, 2000));
  EXPECT_EQ(companion->Visible, 0) << "out with the panel";
  ASSERT_TRUE(RunUntil([&] { return manager->Field() == nullptr; }, 20000)) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return panel->PanelShown && panel->Origin() == TPoint{0, 5}; }, 2000));
  Frames(2);
  EXPECT_EQ(companion->Visible, 1);
  EXPECT_EQ(companion->GetScreenPos(), (TPoint{12, 195}));
  const auto* npc = dynamic_cast<const fight::THJ_BattleNpcForm*>(companion);
  ASSERT_NE(npc, nullptr);
  EXPECT_EQ(npc->Slot, me.MainPartnerRow);
  EXPECT_TRUE(npc->Values().Shown) << "the partner's figure, gauges and level are drawn";

  // Its creature shows inside the head box: the panel drawn alone on the
  // cleared screen draws nothing above its level, and left of the gauges,
  // between the level and the experience bar, it draws more than the box.
  platform::Surface& back = form_->Loop().BackBuffer();
  media::TQo_CachePicDB& db = *widgets::PictureDatabase();
  const TPoint at = companion->GetScreenPos();
  const int32_t belowLevel =
      std::max({at.Y - 6 + db.GetPicHeight(npc->LevelPic), at.Y - 5 + db.GetPicHeight(npc->WhiteDigitsPic) / 10, at.Y});
  const TRect box{at.X, belowLevel, at.X + 34, at.Y + 31};
  const auto inBox = [&] {
    std::vector<uint16_t> pixels;
    for (int32_t y = box.Top; y < box.Bottom; ++y)
      for (int32_t x = box.Left; x < box.Right; ++x) pixels.push_back(back.Pixel(x, y));
    return pixels;
  };
  back.Clear();
  db.Draw(npc->HeadPic, at.X, at.Y, 1, 0);
  const std::vector<uint16_t> bare = inBox();
  back.Clear();
  companion->Paint();
  int32_t highest = back.Height();
  for (int32_t y = 0; y < back.Height() && highest == back.Height(); ++y)
    for (int32_t x = 0; x < back.Width(); ++x)
      if (back.Pixel(x, y) != 0) highest = y;
  EXPECT_GE(highest, at.Y - 6) << "the panel at " << at.X << "," << at.Y;
  EXPECT_TRUE(inBox() != bare) << "the creature in its box";
}

// The function bar's dig button: the demo starts the role digging, which
// then ends on its own; a walk while digging puts the spade away at once.
TEST_F(ProgramMainScreen, TheDigButtonDigsUntilTheDemoEndsItOrTheRoleWalks) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TransitionOver());
  hud::TWY_FuncBtnForm& func = *hud::FunctionButtonBar();
  // The demo's notices at the top take the pointer, and the bar stands under them.
  widgets::TQo_GrBasic& notices = *form_->Windows().NoticeBox();
  ASSERT_TRUE(RunUntil([&] { return !notices.Visible; }, 500));
  const std::string dig{char(net::MsgItem), 122};
  Click(*func.Buttons[8]);
  ASSERT_TRUE(RunUntil([&] { return Me().Digging == 1; }, 100)) << server_->TranscriptHex();
  EXPECT_EQ(SentCount(dig), 1u);
  EXPECT_TRUE(RunUntil([&] { return Me().Digging == 0; }, testkit::kDemoDigMs / 30 + 50)) << server_->TranscriptHex();

  Click(*func.Buttons[8]);
  ASSERT_TRUE(RunUntil([&] { return Me().Digging == 1; }, 100)) << server_->TranscriptHex();
  ClickAt(Me().ScreenX + 60, Me().ScreenY + 40);
  EXPECT_EQ(Me().Digging, 0);
  Frames(testkit::kDemoDigMs / 30 + 10);
  EXPECT_EQ(Me().Digging, 0) << "the demo's end does not come after the walk";
  EXPECT_EQ(SentCount(dig), 2u);
}

// Fight 1 (the debug panel's fight button in the running program; here the
// demo starts it itself): the panel travels out in 500 ms while the battle
// bar takes its place, and is back at its rest place once the fight is over.
TEST_F(ProgramMainScreen, ThePanelSlidesOutForTheFightAndBackAfterIt) {
  EnterDemoFight();
  ASSERT_FALSE(HasFatalFailure());
  hud::TQo_MainStatus* panel = hud::MainStatus();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(RunUntil([&] { return panel->FightMode == 1; }, 400));
  const uint32_t start = clock_.TickCount();
  std::vector<int32_t> offsets;
  ASSERT_TRUE(RunUntil([&] { return panel->SlideMode == 3; }, 400, [&] { offsets.push_back(panel->Offset.X); }));
  const uint32_t took = clock_.TickCount() - start;
  EXPECT_GE(took, 500u);
  EXPECT_LE(took, 560u) << "two frames past the half second at most";
  EXPECT_TRUE(std::is_sorted(offsets.rbegin(), offsets.rend())) << "it only travels left";
  EXPECT_EQ(panel->PanelShown, 0);
  hud::TWY_FuncBtnForm* func = hud::FunctionButtonBar();
  ASSERT_NE(func, nullptr);
  EXPECT_EQ(func->Visible, 0) << "the function bar leaves with the panel";
  ASSERT_TRUE(RunUntil([] { return fight::FightManage()->Field() == nullptr; }, 20000)) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return panel->PanelShown && panel->Origin() == TPoint{0, 5}; }, 2000));
  EXPECT_EQ(func->Visible, 1);
}

}  // namespace
